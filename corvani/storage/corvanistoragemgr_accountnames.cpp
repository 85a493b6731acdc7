// The store's lookups of accounts through its account indexes.

#include "corvanistoragemgr.h"
#include "corvanistoragemgr_p.h"

#include <algorithm>

// Answers id lookups from two indexes that follow the account container, so neither method walks
// the stored accounts; the currency lookup then drops the standard account groups, while the name
// lookup hands back the index's ids unfiltered.
QStringList CorvaniStorageMgr::accountIdsByName(const QString &parentId, const QString &name) const
{
    Q_D(const CorvaniStorageMgr);
    return d->accountNames.ids(parentId, name);
}

QStringList CorvaniStorageMgr::accountIdsByCurrency(const QString &currencyId) const
{
    Q_D(const CorvaniStorageMgr);
    QStringList ids = d->accountCurrencies.ids(currencyId);
    ids.erase(std::remove_if(ids.begin(),
                             ids.end(),
                             [this](const QString &id) {
                                 return isStandardAccount(id);
                             }),
              ids.end());
    return ids;
}
