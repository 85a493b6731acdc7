/*
    The accounts of the store by the currency or security they are held in.
    It follows the account container through its observer, so it stays
    exact through journaled changes, rollbacks and loads, and it lets a
    price change find the accounts it concerns without visiting the others.
    Not installed.
*/

#ifndef CORVANIACCOUNTCURRENCYINDEX_H
#define CORVANIACCOUNTCURRENCYINDEX_H

#include "corvaniaccount.h"
#include "corvanimap.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <set>

class CorvaniAccountCurrencyIndex : public CorvaniMapObserver<QString, CorvaniAccount>
{
public:
    /// The ids of the accounts held in @p currencyId, in ascending id order.
    QStringList ids(const QString &currencyId) const;

    void entryChanging(const QString &key, const CorvaniAccount *before, const CorvaniAccount *after) override;
    void contentReplaced(const QMap<QString, CorvaniAccount> &content) override;

private:
    QHash<QString, std::set<QString>> m_ids;
};

#endif
