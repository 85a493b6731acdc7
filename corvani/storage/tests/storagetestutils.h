/*
    Small helpers for the storage manager's tests.
*/

#ifndef STORAGETESTUTILS_H
#define STORAGETESTUTILS_H

#include "corvaniaccount.h"
#include "corvanisplit.h"
#include "corvanistoragemgr.h"
#include "corvanitransaction.h"
#include "exceptionmessage.h"

#include <QDate>
#include <QString>

namespace StorageTest
{
using ZvkTest::failure;

/// An account of @p type named @p name, stored and linked under @p parentId,
/// inside an open storage transaction.
inline CorvaniAccount
addAccount(CorvaniStorageMgr &store, const QString &name, eCorvani::Account::Type type, const QString &parentId, const QString &currency = QString())
{
    CorvaniAccount account;
    account.setName(name);
    account.setAccountType(type);
    account.setCurrencyId(currency);
    store.addAccount(account);
    CorvaniAccount parent = store.account(parentId);
    store.addAccount(parent, account);
    return account;
}

inline CorvaniSplit split(const QString &accountId, const CorvaniMoney &shares, const QString &action = QString())
{
    CorvaniSplit s;
    s.setAccountId(accountId);
    s.setShares(shares);
    s.setValue(shares);
    if (!action.isEmpty()) {
        s.setAction(action);
    }
    return s;
}

/// A transaction posted on @p date with the given splits, not yet stored.
inline CorvaniTransaction transaction(const QDate &date, QList<CorvaniSplit> splits)
{
    CorvaniTransaction t;
    t.setPostDate(date);
    t.setCommodity(QStringLiteral("EUR"));
    for (CorvaniSplit &s : splits) {
        t.addSplit(s);
    }
    return t;
}

/// Stores a transfer of @p amount from @p fromId to @p toId and returns it.
inline CorvaniTransaction transfer(CorvaniStorageMgr &store, const QDate &date, const QString &fromId, const QString &toId, const CorvaniMoney &amount)
{
    CorvaniTransaction t = transaction(date, {split(toId, amount), split(fromId, -amount)});
    store.addTransaction(t);
    return t;
}

inline QString shareSplitAction()
{
    return CorvaniSplit::actionName(eCorvani::Split::Action::Split);
}
}

#endif
