// The store's lookup of accounts by parent and name.

#include "corvanistoragemgr.h"
#include "corvanistoragemgr_p.h"

QStringList CorvaniStorageMgr::accountIdsByName(const QString &parentId, const QString &name) const
{
    Q_D(const CorvaniStorageMgr);
    return d->accountNames.ids(parentId, name);
}
