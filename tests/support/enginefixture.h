/*
    The engine with a fresh storage manager attached for the lifetime of the
    fixture (see StorageFixture; an engine transaction left open by a failing
    test is rolled back by the detach). Small builders add
    currencies, accounts and transactions through the engine, each in an
    engine transaction of its own unless the test holds one.

        EngineFixture engine;
        engine.setBaseCurrency(QStringLiteral("EUR"));
        const QString checking = engine.addAccount(QStringLiteral("Checking"), eCorvani::Account::Type::Checking);

    Header only, so that the test-support library does not link the core
    library; a test that includes it links libzvk_corvani.
*/

#ifndef ZVK_TESTSUPPORT_ENGINEFIXTURE_H
#define ZVK_TESTSUPPORT_ENGINEFIXTURE_H

#include "corvaniaccount.h"
#include "corvanienums.h"
#include "corvanifile.h"
#include "corvanifiletransaction.h"
#include "corvanimoney.h"
#include "corvanisecurity.h"
#include "corvanisplit.h"
#include "corvanistoragemgr.h"
#include "corvanitransaction.h"
#include "storagefixture.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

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
        for (const CorvaniSecurity &currency : engine()->currencyList()) {
            if (currency.id() == id) {
                return;
            }
        }
        CorvaniFileTransaction ft;
        engine()->addCurrency(currencyRecord(id));
        ft.commit();
    }

    /// Stores the currency @p id when needed and makes it the base currency.
    void setBaseCurrency(const QString &id)
    {
        addCurrency(id);
        CorvaniFileTransaction ft;
        engine()->setBaseCurrency(engine()->currency(id));
        ft.commit();
    }

    /**
     * Adds an account named @p name of @p type under @p parentId (for an
     * empty id the standard account of the type's group) and returns its id.
     */
    QString addAccount(const QString &name, eCorvani::Account::Type type, const QString &parentId = QString(), const QString &currencyId = QString())
    {
        CorvaniAccount account;
        account.setName(name);
        account.setAccountType(type);
        account.setCurrencyId(currencyId);
        CorvaniAccount parent = parentId.isEmpty() ? standardParent(type) : engine()->account(parentId);
        CorvaniFileTransaction ft;
        engine()->addAccount(account, parent);
        ft.commit();
        return account.id();
    }

    /// A split of @p amount (shares and value) in @p accountId.
    static CorvaniSplit split(const QString &accountId, const CorvaniMoney &amount, const QString &action = QString())
    {
        CorvaniSplit split;
        split.setAccountId(accountId);
        split.setShares(amount);
        split.setValue(amount);
        if (!action.isEmpty()) {
            split.setAction(action);
        }
        return split;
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
