/*
    What the store and engine targets compare: everything of a data set the
    operations they run can change, read through the store's public
    interface, as text; and the balances worked out again from the stored
    splits alone.
*/

#ifndef ZVK_STOREDUMP_H
#define ZVK_STOREDUMP_H

#include "corvaniaccount.h"
#include "corvaniprice.h"
#include "corvanisplit.h"
#include "corvanistoragemgr.h"
#include "corvanitransaction.h"
#include "corvanitransactionfilter.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace Fuzz
{
inline QString text(const QDate &date)
{
    return date.isValid() ? QString::number(date.toJulianDay()) : QStringLiteral("-");
}

inline QString text(const CorvaniTransaction &t)
{
    QString result = t.id() + QLatin1Char(' ') + text(t.postDate()) + QLatin1Char(' ') + text(t.entryDate()) + QLatin1Char(' ') + t.commodity()
        + QLatin1Char(' ') + t.memo();
    for (const CorvaniSplit &s : t.splits()) {
        result += QStringLiteral(" [%1 %2 %3 %4 %5 %6]").arg(s.id(), s.accountId(), s.shares().toString(), s.value().toString(), s.action(), s.memo());
    }
    return result;
}

inline QString text(const CorvaniAccount &a)
{
    return QStringLiteral("%1 %2 type=%3 parent=%4 children=%5 currency=%6 balance=%7 modified=%8 opened=%9")
        .arg(a.id(),
             a.name(),
             QString::number(int(a.accountType())),
             a.parentAccountId(),
             a.accountList().join(QLatin1Char(',')),
             a.currencyId(),
             a.balance().toString(),
             text(a.lastModified()),
             text(a.openingDate()));
}

/// Every stored transaction once, in storage order.
inline QList<CorvaniTransaction> allTransactions(const CorvaniStorageMgr &store)
{
    CorvaniTransactionFilter all;
    all.setReportAllSplits(false);
    return store.transactionList(all);
}

/// The ids of every account, the standard ones first.
inline QStringList accountIds(const CorvaniStorageMgr &store)
{
    QStringList ids{QStringLiteral("AStd::Asset"),
                    QStringLiteral("AStd::Liability"),
                    QStringLiteral("AStd::Income"),
                    QStringLiteral("AStd::Expense"),
                    QStringLiteral("AStd::Equity")};
    QList<CorvaniAccount> list;
    store.accountList(list);
    for (const CorvaniAccount &account : qAsConst(list)) {
        ids.append(account.id());
    }
    return ids;
}

inline QString dump(const CorvaniStorageMgr &store)
{
    QString out = QStringLiteral("dirty=%1 accounts=%2 transactions=%3\n").arg(store.dirty()).arg(store.accountCount()).arg(store.transactionCount());
    for (const QString &id : accountIds(store)) {
        out += text(store.account(id)) + QStringLiteral(" splits=") + QString::number(store.transactionCount(id)) + QLatin1Char('\n');
    }
    for (const CorvaniTransaction &t : allTransactions(store)) {
        out += text(t) + QLatin1Char('\n');
    }
    const auto prices = store.priceList();
    for (auto pair = prices.constBegin(); pair != prices.constEnd(); ++pair) {
        for (auto price = pair.value().constBegin(); price != pair.value().constEnd(); ++price) {
            out += QStringLiteral("price %1>%2 %3 %4 %5\n")
                       .arg(pair.key().first, pair.key().second, text(price.key()), price.value().rate(QString()).toString(), price.value().source());
        }
    }
    return out;
}

/// Whether @p split multiplies the balance of a stock account.
inline bool isShareSplit(const CorvaniSplit &split)
{
    return split.action() == CorvaniSplit::actionName(eCorvani::Split::Action::Split) && !split.shares().isZero();
}

/**
 * The balance of every account from the splits of @p transactions (in
 * storage order) posted up to @p date (all for an invalid date): the sum of
 * the shares, where a share split of a stock account multiplies what came
 * before.
 */
inline QMap<QString, CorvaniMoney> balancesFromSplits(const QList<CorvaniTransaction> &transactions, const QDate &date = QDate())
{
    QMap<QString, CorvaniMoney> balances;
    for (const CorvaniTransaction &t : transactions) {
        if (date.isValid() && t.postDate() > date) {
            continue;
        }
        for (const CorvaniSplit &split : t.splits()) {
            CorvaniMoney &balance = balances[split.accountId()];
            if (isShareSplit(split)) {
                balance = balance * split.shares();
            } else {
                balance = balance + split.shares();
            }
        }
    }
    return balances;
}
}

#endif
