/*
    Data builders for the forecast's tests: accounts with opening dates,
    income and expense bookings, scheduled transactions and a processing
    calendar with holidays, over the engine fixture.
*/

#ifndef CORVANI_TESTS_FORECASTTESTUTILS_H
#define CORVANI_TESTS_FORECASTTESTUTILS_H

#include "corvaniaccount.h"
#include "corvanifiletransaction.h"
#include "corvanimoney.h"
#include "corvanischedule.h"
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

    /// Stores @p account (with its pairs) under @p parentId or the standard
    /// account of its group.
    QString store(CorvaniAccount account, const QString &parentId = QString())
    {
        CorvaniAccount parent = parentId.isEmpty() ? standardParent(account) : file()->account(parentId);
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

private:
    CorvaniAccount standardParent(const CorvaniAccount &account) const
    {
        switch (account.accountGroup()) {
        case eCorvani::Account::Type::Liability:
            return file()->liability();
        case eCorvani::Account::Type::Income:
            return file()->income();
        case eCorvani::Account::Type::Expense:
            return file()->expense();
        case eCorvani::Account::Type::Equity:
            return file()->equity();
        default:
            return file()->asset();
        }
    }

    Corvani::ScopedToday m_today;
    EngineFixture m_engine;
    QString m_income;
    QString m_expense;
};
}

#endif
