/*
    Shared set-up of the models' tests: the test icon theme and mappings,
    test mode for the settings, a data set built through the engine, and
    small readers of item roles.
*/

#ifndef MODELS_TESTS_MODELTESTUTILS_H
#define MODELS_TESTS_MODELTESTUTILS_H

#include "corvanifiletransaction.h"
#include "corvaniinstitution.h"
#include "corvanimoney.h"
#include "corvaniprice.h"
#include "corvanisecurity.h"
#include "enginefixture.h"
#include "icons.h"
#include "modelenums.h"
#include "testicontheme.h"

#include <QAbstractItemModel>
#include <QModelIndex>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace ModelTest
{
/// The day the tests' transactions are posted.
inline QDate day()
{
    return QDate(2020, 5, 4);
}

inline CorvaniMoney money(int numerator, unsigned denominator = 1)
{
    return CorvaniMoney(numerator, denominator);
}

/// A fresh data set with "EUR" as base currency, and builders that change
/// it through the engine, each in a commit of its own.
class Books : public EngineFixture
{
public:
    Books()
    {
        setBaseCurrency(QStringLiteral("EUR"));
    }

    QString add(const QString &name, eCorvani::Account::Type type, const QString &parent = QString(), const QString &currency = QString())
    {
        return addAccount(name, type, parent, currency);
    }
    void transfer(const QString &from, const QString &to, const CorvaniMoney &amount)
    {
        addTransfer(day(), from, to, amount);
    }
    void modify(const QString &id, const std::function<void(CorvaniAccount &)> &change)
    {
        CorvaniAccount account = engine()->account(id);
        change(account);
        CorvaniFileTransaction ft;
        engine()->modifyAccount(account);
        ft.commit();
    }
    void reparent(const QString &id, const QString &parentId)
    {
        CorvaniAccount account = engine()->account(id);
        CorvaniAccount parent = engine()->account(parentId);
        CorvaniFileTransaction ft;
        engine()->reparentAccount(account, parent);
        ft.commit();
    }
    QString institution(const QString &name)
    {
        CorvaniInstitution record;
        record.setName(name);
        CorvaniFileTransaction ft;
        engine()->addInstitution(record);
        ft.commit();
        return record.id();
    }
    /// A stock with price precision 4, traded in @p tradingCurrency.
    QString security(const QString &name,
                     const QString &symbol,
                     int fraction = 1,
                     const QString &tradingCurrency = QStringLiteral("EUR"),
                     const QString &market = QString(),
                     int pricePrecision = 4)
    {
        CorvaniSecurity record(QString(), name, symbol, fraction, fraction, pricePrecision);
        record.setSecurityType(eCorvani::Security::Type::Stock);
        record.setTradingCurrency(tradingCurrency);
        record.setTradingMarket(market);
        CorvaniFileTransaction ft;
        engine()->addSecurity(record);
        ft.commit();
        return record.id();
    }
    void setPrice(const QString &from, const QString &to, const CorvaniMoney &rate, const QDate &date = QDate(2000, 1, 1))
    {
        CorvaniFileTransaction ft;
        engine()->addPrice(CorvaniPrice(from, to, date, rate, QStringLiteral("test")));
        ft.commit();
    }
    /// @p shares bought at 10 each, paid from @p from.
    void buyShares(const QString &stock, int shares, const QString &from)
    {
        CorvaniSplit bought;
        bought.setAccountId(stock);
        bought.setShares(money(shares));
        bought.setValue(money(shares * 10));
        addTransaction(day(), {bought, split(from, money(-shares * 10))});
    }
};

/// Once per test program, before the first model is made.
inline void setUpEnvironment()
{
    QStandardPaths::setTestModeEnabled(true);
    TestIconTheme::install();
    Icons::setUpMappings(TestIconTheme::name());
}

inline int role(eAccountsModel::ItemRole role)
{
    return static_cast<int>(role);
}

/// The amount held under @p r of @p index as its stored text ("7/2").
inline QString amount(const QModelIndex &index, eAccountsModel::ItemRole r)
{
    const QVariant value = index.data(role(r));
    return value.isValid() ? value.value<CorvaniMoney>().toString() : QStringLiteral("<none>");
}

/// The display texts of the rows below @p parent, column @p column.
inline QStringList childTexts(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex(), int column = 0)
{
    QStringList result;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        result.append(model->index(row, column, parent).data().toString());
    }
    return result;
}
}

#endif
