/*
    Data builders for the forecast's tests: accounts with opening dates,
    income and expense bookings, scheduled transactions and a processing
    calendar with holidays, over the engine fixture.
*/

#ifndef CORVANI_TESTS_FORECASTTESTUTILS_H
#define CORVANI_TESTS_FORECASTTESTUTILS_H

#include "corvaniaccount.h"
#include "corvaniaccountloan.h"
#include "corvanifiletransaction.h"
#include "corvanimoney.h"
#include "corvaniprice.h"
#include "corvanischedule.h"
#include "corvanisecurity.h"
#include "corvanitoday_p.h"
#include "icorvaniprocessingcalendar.h"

#include "enginefixture.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QTest>

#include <memory>

namespace QTest
{
/// Money in failure messages: decimal and exact.
template<>
inline char *toString(const CorvaniMoney &value)
{
    return qstrdup(QStringLiteral("%1 (%2)").arg(value.toDouble(), 0, 'f', 6).arg(value.toString()).toUtf8().constData());
}
}

namespace ForecastTest
{
/// Money from its decimal text ("12.34", "-0.005").
inline CorvaniMoney money(const char *text)
{
    return CorvaniMoney(QString::fromLatin1(text));
}

/// Monday to Friday without the listed holidays.
class HolidayCalendar : public ICorvaniProcessingCalendar
{
public:
    explicit HolidayCalendar(const QSet<QDate> &holidays)
        : m_holidays(holidays)
    {
    }
    bool isProcessingDate(const QDate &date) const override
    {
        return date.dayOfWeek() <= 5 && !m_holidays.contains(date);
    }

private:
    QSet<QDate> m_holidays;
};

/// The engine with a base currency, an income and an expense category, and
/// today fixed for the fixture's lifetime.
class ForecastData
{
public:
    explicit ForecastData(const QDate &today)
        : m_today(today)
    {
        m_engine.setBaseCurrency(QStringLiteral("EUR"));
        m_income = addAccount(QStringLiteral("Salary"), eCorvani::Account::Type::Income);
        m_expense = addAccount(QStringLiteral("Spending"), eCorvani::Account::Type::Expense);
    }

    EngineFixture &engine()
    {
        return m_engine;
    }
    CorvaniFile *file() const
    {
        return m_engine.engine();
    }
    QString income() const
    {
        return m_income;
    }
    QString expense() const
    {
        return m_expense;
    }
    CorvaniAccount account(const QString &id) const
    {
        return file()->account(id);
    }

    /// Stores an account opened on @p opened (the engine's default, today,
    /// for an invalid date) and returns its id.
    QString addAccount(const QString &name,
                       eCorvani::Account::Type type,
                       const QDate &opened = QDate(2000, 1, 1),
                       const QString &parentId = QString(),
                       const QString &currencyId = QString())
    {
        CorvaniAccount account;
        account.setName(name);
        account.setAccountType(type);
        account.setOpeningDate(opened);
        account.setCurrencyId(currencyId);
        return store(account, parentId);
    }

    /// A checking account opened long ago with @p balance booked on @p date.
    QString addChecking(const QDate &date, const char *balance)
    {
        const QString id = addAccount(QStringLiteral("Checking"), eCorvani::Account::Type::Checking);
        book(date, id, balance);
        return id;
    }

    /// Stores @p account (with its pairs) under @p parentId or the standard
    /// account of its group.
    QString store(CorvaniAccount account, const QString &parentId = QString())
    {
        CorvaniAccount parent = parentId.isEmpty() ? m_engine.standardParent(account.accountType()) : file()->account(parentId);
        CorvaniFileTransaction ft;
        file()->addAccount(account, parent);
        ft.commit();
        return account.id();
    }

    /// Books @p amount into @p accountId from the income category (a
    /// negative amount goes to the expense category).
    CorvaniTransaction book(const QDate &date, const QString &accountId, const CorvaniMoney &amount)
    {
        const QString other = amount.isNegative() ? m_expense : m_income;
        return m_engine.addTransfer(date, other, accountId, amount);
    }
    CorvaniTransaction book(const QDate &date, const QString &accountId, const char *amount)
    {
        return book(date, accountId, money(amount));
    }

    /**
     * Stores a schedule of @p type due next on @p due with the splits
     * @p splits; it ends on @p end when that is valid. Returns its stored
     * form.
     */
    CorvaniSchedule addSchedule(const QString &name,
                                eCorvani::Schedule::Occurrence occurrence,
                                const QDate &due,
                                const QList<CorvaniSplit> &splits,
                                eCorvani::Schedule::WeekendOption option = eCorvani::Schedule::WeekendOption::MoveNothing,
                                eCorvani::Schedule::Type type = eCorvani::Schedule::Type::Bill,
                                const QDate &end = QDate())
    {
        CorvaniSchedule schedule(name, type, occurrence, 1, eCorvani::Schedule::PaymentType::Other, due, end, true, false);
        schedule.setWeekendOption(option);
        schedule.setTransaction(EngineFixture::transactionRecord(due, splits));
        CorvaniFileTransaction ft;
        file()->addSchedule(schedule);
        ft.commit();
        return schedule;
    }

    /**
     * Stores the stock "Acme" (traded in EUR, in hundredths of shares) and
     * an account for it under a new investment account; returns the stock
     * account's id, the security's in @p security.
     */
    QString addStock(QString *security)
    {
        CorvaniSecurity acme;
        acme.setName(QStringLiteral("Acme"));
        acme.setTradingSymbol(QStringLiteral("ACME"));
        acme.setSecurityType(eCorvani::Security::Type::Stock);
        acme.setTradingCurrency(QStringLiteral("EUR"));
        acme.setSmallestAccountFraction(100);
        {
            CorvaniFileTransaction ft;
            file()->addSecurity(acme);
            ft.commit();
        }
        *security = acme.id();
        const QString broker = addAccount(QStringLiteral("Broker"), eCorvani::Account::Type::Investment);
        return addAccount(QStringLiteral("Acme shares"), eCorvani::Account::Type::Stock, QDate(), broker, acme.id());
    }

    /// One unit of @p from is worth @p rate of @p to from @p date on.
    void addPrice(const QString &from, const QString &to, const QDate &date, const CorvaniMoney &rate)
    {
        CorvaniFileTransaction ft;
        file()->addPrice(CorvaniPrice(from, to, date, rate, QString()));
        ft.commit();
    }

    /// Buys @p count shares into @p sharesId for @p value paid from @p cashId.
    void buy(const QDate &date, const QString &sharesId, const QString &cashId, const char *count, const char *value)
    {
        CorvaniSplit bought;
        bought.setAccountId(sharesId);
        bought.setShares(money(count));
        bought.setValue(money(value));
        m_engine.addTransaction(date, {bought, EngineFixture::split(cashId, -money(value))});
    }

    /// A loan of 10000 at 12 % a year from 2024, paid back by 500 a month,
    /// borrowed on 2024-01-02 into @p borrowerId (lent from it for an
    /// investment loan); returns its id.
    QString addLoan(const QString &borrowerId,
                    eCorvani::Account::Type type = eCorvani::Account::Type::Loan,
                    CorvaniAccountLoan::interestDueE calculation = CorvaniAccountLoan::paymentDue,
                    int compounding = 0)
    {
        CorvaniAccountLoan loan;
        loan.setName(QStringLiteral("Mortgage"));
        loan.setAccountType(type);
        loan.setOpeningDate(QDate(2024, 1, 1));
        loan.setInterestRate(QDate(2024, 1, 1), money("12"));
        loan.setPeriodicPayment(money("500"));
        loan.setInterestCalculation(calculation);
        if (compounding != 0) {
            loan.setInterestCompounding(compounding);
        }
        const QString id = store(loan);
        const CorvaniMoney borrowed = type == eCorvani::Account::Type::InvestmentLoan ? money("10000") : money("-10000");
        m_engine.addTransaction(QDate(2024, 1, 2), {EngineFixture::split(id, borrowed), EngineFixture::split(borrowerId, -borrowed)});
        return id;
    }

    /// The splits of a loan payment: 500 from @p payerId, the amortization
    /// of @p loanId and the interest into @p interestId to be worked out.
    static QList<CorvaniSplit> loanPaymentSplits(const QString &payerId, const QString &loanId, const QString &interestId)
    {
        const CorvaniSplit amortization = EngineFixture::split(loanId, CorvaniMoney::autoCalc, CorvaniSplit::actionName(eCorvani::Split::Action::Amortization));
        const CorvaniSplit interest = EngineFixture::split(interestId, CorvaniMoney::autoCalc, CorvaniSplit::actionName(eCorvani::Split::Action::Interest));
        return {EngineFixture::split(payerId, money("-500")), amortization, interest};
    }

private:
    Corvani::ScopedToday m_today;
    EngineFixture m_engine;
    QString m_income;
    QString m_expense;
};
}

#endif
