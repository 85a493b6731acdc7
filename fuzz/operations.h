/*
    Long sequences of changes read from a fuzz input, run against a data set
    through a backend (the storage manager itself, or the engine in front of
    it): accounts, transactions and prices added, modified and removed, with
    refusals where the backend refuses, inside transactions committed or
    rolled back at random. After a rollback the data set must dump exactly
    as before the transaction; after a commit every account's stored balance
    must equal what its splits add up to. Transaction lists and dated
    balances are checked against a plain walk over the splits.

    A backend gives store() (read directly) and the changes: addAccount,
    modifyAccount, reparentAccount, removeAccount, addTransaction,
    modifyTransaction, removeTransaction, addPrice, removePrice, start,
    commit and rollback; extra(FuzzInput&) makes a change of its own kind.
*/

#ifndef ZVK_OPERATIONS_H
#define ZVK_OPERATIONS_H

#include "corvaniaccount.h"
#include "corvaniexception.h"
#include "corvaniprice.h"
#include "corvanisplit.h"
#include "corvanistoragemgr.h"
#include "corvanitransaction.h"
#include "corvanitransactionfilter.h"

#include "fuzzcheck.h"
#include "fuzzinput.h"
#include "storedump.h"

#include <iterator>

namespace Fuzz
{
using Type = eCorvani::Account::Type;

inline QString pick(FuzzInput &in, const QStringList &ids)
{
    return ids.isEmpty() ? QString() : ids.at(in.below(ids.size()));
}

inline QString standardParent(Type type)
{
    CorvaniAccount account;
    account.setAccountType(type);
    switch (account.accountGroup()) {
    case Type::Liability:
        return QStringLiteral("AStd::Liability");
    case Type::Income:
        return QStringLiteral("AStd::Income");
    case Type::Expense:
        return QStringLiteral("AStd::Expense");
    case Type::Equity:
        return QStringLiteral("AStd::Equity");
    default:
        return QStringLiteral("AStd::Asset");
    }
}

template<typename Backend>
class Operations
{
public:
    Operations(FuzzInput &in, Backend &backend)
        : m_in(in)
        , m_backend(backend)
        , m_store(backend.store())
    {
    }

    /// Runs the input to its end (at most @p steps changes and checks).
    void run(int steps)
    {
        for (int i = 0; i < steps && !m_in.atEnd(); ++i) {
            step();
        }
        if (m_open) {
            commit();
        }
        checkList();
    }

private:
    void step()
    {
        if (!m_open) {
            m_backend.start();
            m_open = true;
            m_before = dump(m_store);
        }
        try {
            switch (m_in.below(17)) {
            case 0:
            case 1:
                addAccount();
                break;
            case 2:
                modifyAccount();
                break;
            case 3:
                removeAccount();
                break;
            case 4:
            case 5:
            case 6:
                addTransaction();
                break;
            case 7:
                modifyTransaction();
                break;
            case 8:
                removeTransaction();
                break;
            case 9:
                changePrice();
                break;
            case 10:
                m_backend.extra(m_in);
                break;
            case 11:
                checkList();
                break;
            case 12:
                checkDatedBalance();
                break;
            case 13:
            case 14:
                commit();
                break;
            default:
                rollback();
                break;
            }
        } catch (const CorvaniException &) {
            // Refused: the checks of an operation come before its changes.
        }
    }

    QStringList accounts() const
    {
        return accountIds(m_store);
    }

    QStringList transactionIds() const
    {
        QStringList ids;
        for (const CorvaniTransaction &t : allTransactions(m_store)) {
            ids.append(t.id());
        }
        return ids;
    }

    void addAccount()
    {
        static const Type types[] = {Type::Checking,
                                     Type::Savings,
                                     Type::Cash,
                                     Type::CreditCard,
                                     Type::Loan,
                                     Type::Asset,
                                     Type::Liability,
                                     Type::Income,
                                     Type::Expense,
                                     Type::Stock,
                                     Type::Investment,
                                     Type::Equity};
        CorvaniAccount account;
        const Type type = types[m_in.below(int(std::size(types)))];
        account.setAccountType(type);
        account.setName(m_in.text(8));
        account.setCurrencyId(QStringLiteral("EUR"));
        if (m_in.flag()) {
            account.setOpeningDate(m_in.date());
        }
        CorvaniAccount parent = m_store.account(m_in.flag() ? pick(m_in, accounts()) : standardParent(type));
        m_backend.addAccount(account, parent);
    }

    void modifyAccount()
    {
        CorvaniAccount account = m_store.account(pick(m_in, accounts()));
        if (m_in.flag()) {
            account.setName(m_in.text(8));
            m_backend.modifyAccount(account);
        } else {
            CorvaniAccount parent = m_store.account(pick(m_in, accounts()));
            m_backend.reparentAccount(account, parent);
        }
    }

    void removeAccount()
    {
        m_backend.removeAccount(m_store.account(pick(m_in, accounts())));
    }

    CorvaniSplit split(const QString &accountId)
    {
        CorvaniSplit s;
        s.setAccountId(accountId);
        const CorvaniMoney shares = m_in.money();
        s.setShares(shares);
        s.setValue(m_in.flag() ? shares : m_in.money());
        // Share splits only where they belong: elsewhere the stored balance
        // follows the order of the changes, not of the dates.
        if (m_in.below(4) == 0 && !accountId.isEmpty() && m_store.account(accountId).accountType() == Type::Stock) {
            s.setAction(CorvaniSplit::actionName(eCorvani::Split::Action::Split));
        }
        return s;
    }

    void addTransaction()
    {
        CorvaniTransaction t;
        t.setPostDate(m_in.date());
        t.setCommodity(QStringLiteral("EUR"));
        const int splits = 1 + m_in.below(4);
        const QStringList ids = accounts();
        for (int i = 0; i < splits; ++i) {
            CorvaniSplit s = split(pick(m_in, ids));
            t.addSplit(s);
        }
        m_backend.addTransaction(t, m_in.flag());
    }

    void modifyTransaction()
    {
        CorvaniTransaction t = m_store.transaction(pick(m_in, transactionIds()));
        if (m_in.flag()) {
            t.setPostDate(m_in.date());
        }
        if (!t.splits().isEmpty() && m_in.flag()) {
            CorvaniSplit s = t.splits().at(m_in.below(t.splits().size()));
            const CorvaniSplit changed = split(s.accountId());
            s.setShares(changed.shares());
            s.setValue(changed.value());
            s.setAction(changed.action());
            t.modifySplit(s);
        }
        m_backend.modifyTransaction(t);
    }

    void removeTransaction()
    {
        m_backend.removeTransaction(m_store.transaction(pick(m_in, transactionIds())));
    }

    void changePrice()
    {
        static const QStringList securities{QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("E000001")};
        // One value at a time, in the order of the input, whatever order
        // the compiler evaluates arguments in.
        const QString from = pick(m_in, securities);
        const QString to = pick(m_in, securities);
        const QDate date = m_in.date();
        const CorvaniMoney rate = m_in.money();
        const CorvaniPrice price(from, to, date, rate, m_in.text(4));
        if (m_in.flag()) {
            m_backend.addPrice(price);
        } else {
            m_backend.removePrice(price);
        }
    }

    // The filter's answer against a walk over every transaction.
    void checkList()
    {
        CorvaniTransactionFilter filter;
        const QStringList ids = accounts();
        const int criteria = m_in.byte();
        if (criteria & 1) {
            filter.addAccount(pick(m_in, ids));
        }
        if (criteria & 2) {
            filter.addCategory(pick(m_in, ids));
        }
        if (criteria & 4) {
            const QDate from = m_in.date();
            filter.setDateFilter(from, m_in.date());
        }
        filter.setReportAllSplits(criteria & 8);

        QStringList expected;
        for (const CorvaniTransaction &t : allTransactions(m_store)) {
            for (uint n = filter.matchingSplitsCount(t); n > 0; --n) {
                expected.append(t.id());
            }
        }
        QStringList actual;
        for (const CorvaniTransaction &t : m_store.transactionList(filter)) {
            actual.append(t.id());
        }
        FUZZ_CHECK(actual == expected, QStringLiteral("listed %1\nmatching %2").arg(actual.join(QLatin1Char(' ')), expected.join(QLatin1Char(' '))));
    }

    void checkDatedBalance()
    {
        const QString id = pick(m_in, accounts());
        const QDate date = m_in.date();
        const CorvaniMoney expected = balancesFromSplits(allTransactions(m_store), date).value(id);
        const CorvaniMoney actual = m_store.balance(id, date);
        FUZZ_CHECK(actual == expected, QStringLiteral("%1 on %2: %3, the splits give %4").arg(id, text(date), actual.toString(), expected.toString()));
    }

    void commit()
    {
        m_backend.commit();
        m_open = false;
        const QMap<QString, CorvaniMoney> balances = balancesFromSplits(allTransactions(m_store));
        for (const QString &id : accounts()) {
            const CorvaniMoney stored = m_store.account(id).balance();
            FUZZ_CHECK(stored == balances.value(id),
                       QStringLiteral("%1 holds %2, its splits give %3\n%4").arg(id, stored.toString(), balances.value(id).toString(), dump(m_store)));
            FUZZ_CHECK(m_store.balance(id, QDate()) == stored, id);
        }
    }

    void rollback()
    {
        m_backend.rollback();
        m_open = false;
        const QString after = dump(m_store);
        FUZZ_CHECK(after == m_before, QStringLiteral("before:\n%1after the rollback:\n%2").arg(m_before, after));
    }

    FuzzInput &m_in;
    Backend &m_backend;
    const CorvaniStorageMgr &m_store;
    bool m_open = false;
    QString m_before;
};

/// The whole of a target: up to 400 changes and checks from the input.
template<typename Backend>
int runOperations(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    Backend backend;
    Operations<Backend>(in, backend).run(400);
    return 0;
}
}

#endif
