// Budgets made from a forecast: the windows of whole months, the income and
// expense accounts covered, the amounts per month by schedules and by
// history, loan interest, and refused dates.

#include "corvaniforecast.h"

#include "corvaniaccount.h"
#include "corvaniaccountloan.h"
#include "corvanibudget.h"
#include "corvanifile.h"
#include "corvanischedule.h"
#include "corvanitoday_p.h"

#include "enginetestutils.h"
#include "forecasttestutils.h"

#include <QTest>

#include <memory>

using namespace ForecastTest;
using Type = eCorvani::Account::Type;
using Occurrence = eCorvani::Schedule::Occurrence;

namespace
{
const QDate today(2024, 6, 12);

/// The amounts of @p id's periods from @p start, one per month.
QList<CorvaniMoney> amounts(const CorvaniBudget &budget, const QString &id)
{
    QList<CorvaniMoney> list;
    const QMap<QDate, CorvaniBudget::PeriodGroup> periods = budget.account(id).getPeriods();
    for (auto it = periods.cbegin(); it != periods.cend(); ++it) {
        list.append(it.value().amount());
    }
    return list;
}

QList<CorvaniMoney> repeated(const CorvaniMoney &amount, int count)
{
    QList<CorvaniMoney> list;
    for (int i = 0; i < count; ++i) {
        list.append(amount);
    }
    return list;
}
}

class CorvaniForecastBudgetTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ForecastData> m_data;
    QString m_checking;

    CorvaniAccount account(const QString &id) const
    {
        return m_data->account(id);
    }

    /// 100 earned into the checking account every month from @p due.
    void addPay(const QDate &due)
    {
        m_data->addSchedule(QStringLiteral("Pay"),
                            Occurrence::Monthly,
                            due,
                            {EngineFixture::split(m_checking, money("100")), EngineFixture::split(m_data->income(), money("-100"))},
                            eCorvani::Schedule::WeekendOption::MoveNothing,
                            eCorvani::Schedule::Type::Deposit);
    }

private Q_SLOTS:
    void init();
    void cleanup();

    void windows_data();
    void windows();
    void scheduledIncomeAndExpense();
    void historyByMonth_data();
    void historyByMonth();
    void leapDayHasNoTrend();
    void loanInterestIsBudgeted();
    void withoutReturningTheBudget();
    void illegalDates_data();
    void illegalDates();
    void laterForecastKeepsBudgetAccounts();
};

void CorvaniForecastBudgetTest::init()
{
    m_data = std::make_unique<ForecastData>(today);
    m_checking = m_data->addChecking(QDate(2022, 1, 2), "1000");
}

void CorvaniForecastBudgetTest::cleanup()
{
    m_data.reset();
}

void CorvaniForecastBudgetTest::windows_data()
{
    QTest::addColumn<QDate>("historyStart");
    QTest::addColumn<QDate>("historyEnd");
    QTest::addColumn<QDate>("forecastStart");
    QTest::addColumn<QDate>("forecastEnd");
    QTest::addColumn<QDate>("budgetStart");
    QTest::addColumn<QDate>("budgetEnd");
    QTest::addColumn<qint64>("cycle");
    QTest::addColumn<qint64>("cycles");
    QTest::addColumn<int>("periods");

    // The dates are checked as given, then widened to whole months, which
    // may overlap.
    QTest::newRow("overlapping months") << QDate(2024, 1, 15) << QDate(2024, 3, 10) << QDate(2024, 3, 20) << QDate(2024, 5, 5) << QDate(2024, 3, 1)
                                        << QDate(2024, 5, 31) << qint64(90) << qint64(1) << 3;
    // One year on the next: the shorter span, 364 days from first to last.
    QTest::newRow("calendar years") << QDate(2023, 1, 1) << QDate(2023, 12, 31) << QDate(2024, 1, 1) << QDate(2024, 12, 31) << QDate(2024, 1, 1)
                                    << QDate(2024, 12, 31) << qint64(364) << qint64(1) << 12;
    // Two years of history for one month: cycles of 29 days, 25 of them.
    QTest::newRow("long history") << QDate(2022, 6, 1) << QDate(2024, 5, 31) << QDate(2024, 6, 1) << QDate(2024, 6, 30) << QDate(2024, 6, 1)
                                  << QDate(2024, 6, 30) << qint64(29) << qint64(25) << 1;
}

void CorvaniForecastBudgetTest::windows()
{
    QFETCH(QDate, historyStart);
    QFETCH(QDate, historyEnd);
    QFETCH(QDate, forecastStart);
    QFETCH(QDate, forecastEnd);
    QFETCH(QDate, budgetStart);
    QFETCH(QDate, budgetEnd);
    QFETCH(qint64, cycle);
    QFETCH(qint64, cycles);
    QFETCH(int, periods);

    const QString salary = m_data->income();
    addPay(QDate(2022, 1, 10));

    CorvaniForecast forecast;
    forecast.setBeginForecastDay(7);
    forecast.setBeginForecastDate(QDate(2030, 1, 1));
    CorvaniBudget budget;
    forecast.createBudget(budget, historyStart, historyEnd, forecastStart, forecastEnd, true);

    QCOMPARE(forecast.historyStartDate(), QDate(historyStart.year(), historyStart.month(), 1));
    QCOMPARE(forecast.historyEndDate(), QDate(historyEnd.year(), historyEnd.month(), historyEnd.daysInMonth()));
    QCOMPARE(forecast.forecastStartDate(), budgetStart);
    QCOMPARE(forecast.forecastEndDate(), budgetEnd);
    QCOMPARE(forecast.forecastDays(), budgetStart.daysTo(budgetEnd) + 1);
    QCOMPARE(forecast.accountsCycle(), cycle);
    QCOMPARE(forecast.forecastCycles(), cycles);
    QVERIFY(!forecast.skipOpeningDate());
    QVERIFY(forecast.isForecastDone());
    // The begin of a forecast is no business of a budget.
    QCOMPARE(forecast.beginForecastDay(), 7);
    QCOMPARE(forecast.beginForecastDate(), QDate(2030, 1, 1));

    QCOMPARE(budget.budgetStart(), budgetStart);
    QCOMPARE(budget.getaccounts().size(), 1);
    const CorvaniBudget::AccountGroup group = budget.account(salary);
    QCOMPARE(group.budgetLevel(), eCorvani::Budget::Level::MonthByMonth);
    const QMap<QDate, CorvaniBudget::PeriodGroup> months = group.getPeriods();
    QCOMPARE(months.size(), periods);
    QDate month = budgetStart;
    for (auto it = months.cbegin(); it != months.cend(); ++it, month = month.addMonths(1)) {
        QCOMPARE(it.key(), month);
        QCOMPARE(it.value().startDate(), month);
    }
}

void CorvaniForecastBudgetTest::scheduledIncomeAndExpense()
{
    // Income counts positive like an expense does; a category without any
    // change is left out, and so are asset accounts.
    const QString rent = m_data->addAccount(QStringLiteral("Rent"), Type::Expense);
    const QString unused = m_data->addAccount(QStringLiteral("Unused"), Type::Expense);
    addPay(QDate(2024, 7, 5));
    m_data->addSchedule(QStringLiteral("Rent"),
                        Occurrence::Monthly,
                        QDate(2024, 8, 1),
                        {EngineFixture::split(m_checking, money("-30")), EngineFixture::split(rent, money("30"))});
    // Entered for later: part of its month.
    m_data->engine().addTransfer(QDate(2024, 9, 17), m_checking, rent, money("12"));

    CorvaniBudget budget(QStringLiteral("B000004"));
    budget.setName(QStringLiteral("Plan"));
    CorvaniForecast forecast;
    forecast.createBudget(budget, QDate(2024, 1, 1), QDate(2024, 6, 11), QDate(2024, 7, 1), QDate(2024, 12, 31), true);

    QCOMPARE(budget.id(), QStringLiteral("B000004"));
    QCOMPARE(budget.name(), QStringLiteral("Plan"));
    QCOMPARE(amounts(budget, m_data->income()), repeated(money("100"), 6));
    QCOMPARE(amounts(budget, rent), (QList<CorvaniMoney>{CorvaniMoney(), money("30"), money("42"), money("30"), money("30"), money("30")}));
    QVERIFY(!budget.contains(unused));
    QVERIFY(!budget.contains(m_data->expense()));
    QVERIFY(!budget.contains(m_checking));
    QVERIFY(!forecast.isForecastAccount(account(unused)));
}

void CorvaniForecastBudgetTest::historyByMonth_data()
{
    QTest::addColumn<int>("method");
    // One cycle of history: every method repeats it as it was.
    QTest::newRow("simple") << 0;
    QTest::newRow("weighted") << 1;
}

void CorvaniForecastBudgetTest::historyByMonth()
{
    QFETCH(int, method);

    // 300 earned on the 5th and 40 spent on the 20th of every month of the
    // first half year: the second half year gets the same per month.
    for (int month = 1; month <= 6; ++month) {
        m_data->book(QDate(2024, month, 5), m_checking, "300");
        m_data->book(QDate(2024, month, 20), m_checking, "-40");
    }

    CorvaniBudget budget;
    CorvaniForecast forecast;
    forecast.setForecastMethod(1);
    forecast.setHistoryMethod(method);
    forecast.createBudget(budget, QDate(2024, 1, 1), QDate(2024, 6, 30), QDate(2024, 7, 1), QDate(2024, 12, 31), true);
    QCOMPARE(amounts(budget, m_data->income()), repeated(money("300"), 6));
    QCOMPARE(amounts(budget, m_data->expense()), repeated(money("40"), 6));
}

void CorvaniForecastBudgetTest::leapDayHasNoTrend()
{
    // 2023 on 2024: a cycle of 364 days. The change of 28 February falls on
    // 28 February; 29 February gets none, and that of 1 March moves there
    // with it. The cycle ends on 30 December; 31 December starts the next
    // one with the change of 1 January.
    m_data->book(QDate(2023, 1, 1), m_checking, "7");
    m_data->book(QDate(2023, 2, 28), m_checking, "10");
    m_data->book(QDate(2023, 3, 1), m_checking, "20");
    m_data->book(QDate(2023, 12, 30), m_checking, "5");

    CorvaniBudget budget;
    CorvaniForecast forecast;
    forecast.setForecastMethod(1);
    forecast.setHistoryMethod(0);
    forecast.createBudget(budget, QDate(2023, 1, 1), QDate(2023, 12, 31), QDate(2024, 1, 1), QDate(2024, 12, 31), true);
    QList<CorvaniMoney> expected = repeated(CorvaniMoney(), 12);
    expected[0] = money("7");
    expected[1] = money("10");
    expected[2] = money("20");
    expected[11] = money("12");
    QCOMPARE(amounts(budget, m_data->income()), expected);
}

void CorvaniForecastBudgetTest::loanInterestIsBudgeted()
{
    // 1 % of the 10000 owed each month. The loan itself is no budget
    // account: its balance comes from the engine.
    const QString loanId = m_data->addLoan(m_checking);
    const QString interest = m_data->addAccount(QStringLiteral("Interest"), Type::Expense);
    m_data->addSchedule(QStringLiteral("Mortgage payment"),
                        Occurrence::Monthly,
                        QDate(2024, 7, 20),
                        ForecastData::loanPaymentSplits(m_checking, loanId, interest),
                        eCorvani::Schedule::WeekendOption::MoveNothing,
                        eCorvani::Schedule::Type::LoanPayment);

    CorvaniBudget budget;
    CorvaniForecast forecast;
    forecast.createBudget(budget, QDate(2024, 1, 1), QDate(2024, 6, 11), QDate(2024, 7, 1), QDate(2024, 9, 30), true);
    QCOMPARE(amounts(budget, interest), repeated(money("100"), 3));
    QVERIFY(!budget.contains(loanId));
}

void CorvaniForecastBudgetTest::withoutReturningTheBudget()
{
    addPay(QDate(2024, 7, 5));
    CorvaniBudget budget(QStringLiteral("B000001"));
    budget.setName(QStringLiteral("Kept"));
    CorvaniBudget::AccountGroup old;
    old.setBudgetLevel(eCorvani::Budget::Level::Yearly);
    budget.setAccount(old, m_checking);

    CorvaniForecast forecast;
    forecast.createBudget(budget, QDate(2024, 1, 1), QDate(2024, 6, 11), QDate(2024, 7, 1), QDate(2024, 8, 31), false);
    // Emptied, not filled; the month totals stay in the forecast.
    QCOMPARE(budget.id(), QStringLiteral("B000001"));
    QCOMPARE(budget.name(), QStringLiteral("Kept"));
    QVERIFY(budget.getaccounts().isEmpty());
    QCOMPARE(forecast.forecastBalance(account(m_data->income()), QDate(2024, 7, 1)), money("100"));
    QCOMPARE(forecast.forecastBalance(account(m_data->income()), QDate(2024, 8, 1)), money("100"));
}

void CorvaniForecastBudgetTest::illegalDates_data()
{
    QTest::addColumn<QDate>("historyStart");
    QTest::addColumn<QDate>("historyEnd");
    QTest::addColumn<QDate>("forecastStart");
    QTest::addColumn<QDate>("forecastEnd");

    QTest::newRow("history backwards") << QDate(2024, 3, 1) << QDate(2024, 2, 1) << QDate(2024, 4, 1) << QDate(2024, 5, 1);
    QTest::newRow("forecast on the history's end") << QDate(2024, 1, 1) << QDate(2024, 2, 1) << QDate(2024, 2, 1) << QDate(2024, 5, 1);
    QTest::newRow("forecast inside the history") << QDate(2024, 1, 1) << QDate(2024, 3, 1) << QDate(2024, 2, 1) << QDate(2024, 5, 1);
    QTest::newRow("forecast backwards") << QDate(2024, 1, 1) << QDate(2024, 2, 1) << QDate(2024, 5, 1) << QDate(2024, 4, 1);
    // No history start: a history of no days would give no cycle.
    QTest::newRow("no history start") << QDate() << QDate(2024, 2, 1) << QDate(2024, 4, 1) << QDate(2024, 5, 1);
    QTest::newRow("no history end") << QDate(2024, 1, 1) << QDate() << QDate(2024, 4, 1) << QDate(2024, 5, 1);
    QTest::newRow("no forecast start") << QDate(2024, 1, 1) << QDate(2024, 2, 1) << QDate() << QDate(2024, 5, 1);
    QTest::newRow("no forecast end") << QDate(2024, 1, 1) << QDate(2024, 2, 1) << QDate(2024, 4, 1) << QDate();
}

void CorvaniForecastBudgetTest::illegalDates()
{
    QFETCH(QDate, historyStart);
    QFETCH(QDate, historyEnd);
    QFETCH(QDate, forecastStart);
    QFETCH(QDate, forecastEnd);

    CorvaniBudget budget(QStringLiteral("B000002"));
    budget.setName(QStringLiteral("Plan"));
    budget.setBudgetStart(QDate(2024, 1, 1));
    CorvaniBudget::AccountGroup group;
    group.setBudgetLevel(eCorvani::Budget::Level::Yearly);
    budget.setAccount(group, m_checking);

    CorvaniForecast forecast;
    QCOMPARE(EngineTest::failure([&]() {
                 forecast.createBudget(budget, historyStart, historyEnd, forecastStart, forecastEnd, true);
             }),
             QStringLiteral("Illegal parameters when trying to create budget"));
    // The budget is emptied first, keeping its id and name; nothing else
    // changed.
    QCOMPARE(budget.id(), QStringLiteral("B000002"));
    QCOMPARE(budget.name(), QStringLiteral("Plan"));
    QVERIFY(budget.getaccounts().isEmpty());
    QCOMPARE(budget.budgetStart(), QDate());
    QCOMPARE(forecast.accountsCycle(), 30);
    QCOMPARE(forecast.historyStartDate(), today.addDays(-90));
    QVERIFY(!forecast.isForecastDone());
}

void CorvaniForecastBudgetTest::laterForecastKeepsBudgetAccounts()
{
    addPay(QDate(2024, 7, 5));
    CorvaniBudget budget;
    CorvaniForecast forecast;
    forecast.createBudget(budget, QDate(2024, 1, 1), QDate(2024, 6, 11), QDate(2024, 7, 1), QDate(2024, 12, 31), true);
    QVERIFY(forecast.isForecastAccount(account(m_data->income())));

    // The income category stays in the set beside the asset accounts; it
    // is no asset or liability, so it has no day to cross zero.
    forecast.setAccountsCycle(30);
    forecast.setForecastCycles(3);
    forecast.setForecastDays(90);
    forecast.doForecast();
    QVERIFY(forecast.isForecastAccount(account(m_data->income())));
    QVERIFY(forecast.isForecastAccount(account(m_checking)));
    QCOMPARE(forecast.daysToZeroBalance(account(m_data->income())), qint64(-1));
    QCOMPARE(forecast.forecastBalance(account(m_checking), QDate(2024, 7, 5)), money("1100"));
}

QTEST_GUILESS_MAIN(CorvaniForecastBudgetTest)

#include "corvaniforecastbudgettest.moc"
