/*
    Balances of accounts by account id and date, as the engine remembers
    them between lookups. The cache takes what it is given: any id and any
    date, the invalid one included.
*/

#ifndef CORVANIBALANCECACHE_H
#define CORVANIBALANCECACHE_H

#include "zvk_corvani_export.h"

#include "corvanibalancecacheitem.h"
#include "corvanimoney.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>

class ZVK_CORVANI_EXPORT CorvaniBalanceCache
{
public:
    /// Forgets every account.
    void clear();
    /// Forgets @p accountId with all its entries.
    void clear(const QString &accountId);
    /**
     * Drops the entry of @p accountId under the invalid date and, when
     * @p date is valid, every entry on or after @p date. The account stays
     * known even when nothing is left of it.
     */
    void clear(const QString &accountId, const QDate &date);

    /// True when no account is known, even one without entries.
    bool isEmpty() const;
    /// The number of entries of all accounts together.
    int size() const;

    /// Sets the balance of @p accountId at @p date.
    void insert(const QString &accountId, const QDate &date, const CorvaniMoney &balance);

    /// The entry of exactly @p date; else an invalid item.
    CorvaniBalanceCacheItem balance(const QString &accountId, const QDate &date) const;
    /// The latest entry on or before @p date (the invalid date counts as
    /// earlier than any); else an invalid item.
    CorvaniBalanceCacheItem mostRecentBalance(const QString &accountId, const QDate &date) const;

private:
    QHash<QString, QMap<QDate, CorvaniMoney>> m_cache;
};

#endif
