/*
    The engine with a fresh storage manager attached for the lifetime of the
    fixture (see StorageFixture; an engine transaction left open by a failing
    test is rolled back by the detach). Small builders add currencies,
    accounts, payees, tags and transactions through the engine, each in an
    engine transaction of its own unless the caller holds one; a benchmark
    that builds a large data set holds one around its loop.

        EngineFixture engine;
        engine.setBaseCurrency(QStringLiteral("EUR"));
        const QString checking = engine.addAccount(QStringLiteral("Checking"), eCorvani::Account::Type::Checking);

    Header only, so that the test-support library does not link the core
    library; the tests and benchmarks that include it link libzvk_corvani.
*/

#ifndef ZVK_TESTSUPPORT_ENGINEFIXTURE_H
#define ZVK_TESTSUPPORT_ENGINEFIXTURE_H

#include "corvaniaccount.h"
#include "corvanienums.h"
#include "corvanifile.h"
#include "corvanifiletransaction.h"
#include "corvanimoney.h"
#include "corvanipayee.h"
#include "corvanisecurity.h"
#include "corvanisplit.h"
#include "corvanistoragemgr.h"
#include "corvanitag.h"
#include "corvanitransaction.h"
#include "storagefixture.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class EngineFixture : public StorageFixture
{
public:
    CorvaniFile *engine() const
    {
        return CorvaniFile::instance();
    }
    CorvaniFile *operator->() const
    {
        return CorvaniFile::instance();
    }
    /// A currency with two decimals, stored under @p id.
    static CorvaniSecurity currencyRecord(const QString &id)
    {
        return CorvaniSecurity(id, id, id, 100, 100, 4);
    }

    /// Stores the currency @p id (two decimals) unless it is stored.
    void addCurrency(const QString &id)
    {
        addCurrency(currencyRecord(id));
    }

    /// Stores @p currency unless a currency of its id is stored.
    void addCurrency(const CorvaniSecurity &currency)
    {
        for (const CorvaniSecurity &stored : engine()->currencyList()) {
            if (stored.id() == currency.id()) {
                return;
            }
        }
        CorvaniFileTransaction ft;
        engine()->addCurrency(currency);
        ft.commit();
    }

    /// Stores the currency @p id when needed and makes it the base currency.
    void setBaseCurrency(const QString &id)
    {
        setBaseCurrency(currencyRecord(id));
    }

    /// Stores @p currency when needed and makes it the base currency.
    void setBaseCurrency(const CorvaniSecurity &currency)
    {
        addCurrency(currency);
        CorvaniFileTransaction ft;
        engine()->setBaseCurrency(engine()->currency(currency.id()));
        ft.commit();
    }

    /// An account named @p name of @p type, not stored.
    static CorvaniAccount accountRecord(const QString &name, eCorvani::Account::Type type, const QString &currencyId = QString())
    {
        CorvaniAccount account;
        account.setName(name);
        account.setAccountType(type);
        account.setCurrencyId(currencyId);
        return account;
    }

    /**
     * Adds an account named @p name of @p type under @p parentId (for an
     * empty id the standard account of the type's group) and returns its id.
     */
    QString addAccount(const QString &name, eCorvani::Account::Type type, const QString &parentId = QString(), const QString &currencyId = QString())
    {
        return addAccount(accountRecord(name, type, currencyId), parentId);
    }

    /// Adds @p account as it is prepared under @p parentId (for an empty id
    /// the standard account of its type's group) and returns its id.
    QString addAccount(CorvaniAccount account, const QString &parentId = QString())
    {
        CorvaniAccount parent = parentId.isEmpty() ? standardParent(account.accountType()) : engine()->account(parentId);
        CorvaniFileTransaction ft;
        engine()->addAccount(account, parent);
        ft.commit();
        return account.id();
    }

    /// Adds @p count accounts like @p like, named "@p prefix 0" and on, under
    /// @p parentId in one engine transaction, and returns their ids in order.
    QStringList addAccounts(int count, const QString &prefix, const CorvaniAccount &like, const QString &parentId = QString())
    {
        QStringList ids;
        CorvaniFileTransaction ft;
        for (int i = 0; i < count; ++i) {
            CorvaniAccount account(like);
            account.setName(QStringLiteral("%1 %2").arg(prefix).arg(i));
            ids.append(addAccount(account, parentId));
        }
        ft.commit();
        return ids;
    }

    /// Adds a payee named @p name and returns its id.
    QString addPayee(const QString &name)
    {
        CorvaniPayee payee;
        payee.setName(name);
        CorvaniFileTransaction ft;
        engine()->addPayee(payee);
        ft.commit();
        return payee.id();
    }

    /// Adds a tag named @p name and returns its id.
    QString addTag(const QString &name, const QColor &color = QColor())
    {
        CorvaniTag tag(name, color);
        CorvaniFileTransaction ft;
        engine()->addTag(tag);
        ft.commit();
        return tag.id();
    }

    /// A split of @p shares and @p value in @p accountId.
    static CorvaniSplit split(const QString &accountId, const CorvaniMoney &shares, const CorvaniMoney &value)
    {
        CorvaniSplit made;
        made.setAccountId(accountId);
        made.setShares(shares);
        made.setValue(value);
        return made;
    }

    /// A split of @p amount (shares and value) in @p accountId.
    static CorvaniSplit split(const QString &accountId, const CorvaniMoney &amount, const QString &action = QString())
    {
        CorvaniSplit made = split(accountId, amount, amount);
        if (!action.isEmpty()) {
            made.setAction(action);
        }
        return made;
    }

    /// A transaction posted on @p date with @p splits, not stored.
    static CorvaniTransaction transactionRecord(const QDate &date, QList<CorvaniSplit> splits, const QString &commodity = QString())
    {
        CorvaniTransaction transaction;
        transaction.setPostDate(date);
        transaction.setCommodity(commodity);
        for (CorvaniSplit &split : splits) {
            transaction.addSplit(split);
        }
        return transaction;
    }

    /// Adds a transaction through the engine and returns its stored form.
    CorvaniTransaction addTransaction(const QDate &date, const QList<CorvaniSplit> &splits, const QString &commodity = QString())
    {
        CorvaniTransaction transaction = transactionRecord(date, splits, commodity);
        CorvaniFileTransaction ft;
        engine()->addTransaction(transaction);
        ft.commit();
        return transaction;
    }

    /// Adds a transfer of @p amount from @p fromId to @p toId.
    CorvaniTransaction addTransfer(const QDate &date, const QString &fromId, const QString &toId, const CorvaniMoney &amount)
    {
        return addTransaction(date, {split(toId, amount), split(fromId, -amount)});
    }

    /// The standard account of the group of accounts of @p type.
    CorvaniAccount standardParent(eCorvani::Account::Type type) const
    {
        CorvaniAccount probe;
        probe.setAccountType(type);
        switch (probe.accountGroup()) {
        case eCorvani::Account::Type::Liability:
            return engine()->liability();
        case eCorvani::Account::Type::Income:
            return engine()->income();
        case eCorvani::Account::Type::Expense:
            return engine()->expense();
        case eCorvani::Account::Type::Equity:
            return engine()->equity();
        default:
            return engine()->asset();
        }
    }
};

#endif
