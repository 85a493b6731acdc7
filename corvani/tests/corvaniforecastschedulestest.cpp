// The scheduled method: transactions entered for later days, the payments
// of schedules (overdue, moved off weekends and holidays, ending), transfers,
// schedules without a forecast side, stock values at the price of the day,
// loan payments with their interest worked out anew, and schedules that
// fail.

#include "corvaniforecast.h"

#include "corvaniaccount.h"
#include "corvaniaccountloan.h"
#include "corvanifile.h"
#include "corvaniprice.h"
#include "corvanischedule.h"
#include "corvanisecurity.h"
#include "corvanistoragemgr.h"
#include "corvanitoday_p.h"

#include "forecasttestutils.h"
#include "logcatcher.h"

#include <QTest>

#include <memory>

using namespace ForecastTest;
using Type = eCorvani::Account::Type;
using Occurrence = eCorvani::Schedule::Occurrence;
using WeekendOption = eCorvani::Schedule::WeekendOption;

namespace
{
// A Wednesday; the forecast runs to 2024-09-10.
const QDate today(2024, 6, 12);

// Picks the balances map autoLoan() hands to calculateAutoLoan(): None leaves it empty, Loan
// enters -5000 for the loan itself, OtherOnly enters just the checking account, so the loan is
// missing from a map that isn't empty.
enum class LoanBalance { None, Loan, OtherOnly };
}
// QTest::addColumn and QFETCH carry their values in a QVariant, which needs the types declared as
// metatypes. The macro has to stand at global scope, after the type is complete, which is why it
// follows the anonymous namespace.
Q_DECLARE_METATYPE(LoanBalance)
Q_DECLARE_METATYPE(eCorvani::Account::Type)
Q_DECLARE_METATYPE(eCorvani::Schedule::Occurrence)
Q_DECLARE_METATYPE(eCorvani::Schedule::WeekendOption)
Q_DECLARE_METATYPE(CorvaniAccountLoan::interestDueE)

class CorvaniForecastSchedulesTest : public QObject
{
    Q_OBJECT

private:
    // Made anew by init() and released by cleanup(), so bookings, schedules and prices of one test
    // or data row do not reach the next.
    std::unique_ptr<ForecastData> m_data;
    // The id and not the account object: tests book and modify after init(), and account() asks
    // m_data again with this id when a CorvaniAccount is needed.
    QString m_checking;

    // Call it after the bookings and edits a test makes; the returned object is a value of its
    // own, and changing it has to go through the file, as autoLoan() does with the loan's rates.
    CorvaniAccount account(const QString &id) const
    {
        return m_data->account(id);
    }

    /// The checking account's forecast on the given days.
    static QList<CorvaniMoney> values(CorvaniForecast &forecast, const CorvaniAccount &account, const QList<qint64> &offsets)
    {
        QList<CorvaniMoney> list;
        // The qint64 type picks the overload of forecastBalance() that counts days from today, not
        // the one taking a date. Results keep the order of the offsets, so they compare position
        // by position with the expected list; an offset past the end, such as 91, adds a zero.
        for (qint64 offset : offsets) {
            list.append(forecast.forecastBalance(account, offset));
        }
        return list;
    }

private Q_SLOTS:
    // QtTest calls init() and cleanup() around each test function, and for a data-driven test
    // around each of its rows.
    void init();
    void cleanup();

    // QtTest takes the private slots from here on as tests, run in this order. A slot whose name
    // ends in _data is not a test but fills the table for the slot named like it without the
    // ending.
    void futureTransactions();
    void payments_data();
    void payments();
    void transferMovesMoneyOnOneDay();
    void schedulesWithoutForecastSide();
    void unusedAccountsAreDropped();
    void stockAtThePriceOfTheDay();
    void loanPaymentsStartFromTodaysBalance();
    void autoLoan_data();
    void autoLoan();
    void autoLoanLeavesOtherTransactionsAlone();
    void failingScheduleIsDropped();
    void storedSchedulesStayUnchanged();
};

// Builds the start shared by the tests: a checking account holding 1000 since January, well before
// the fixed today, so a forecast without any movement would read 1000 throughout.
void CorvaniForecastSchedulesTest::init()
{
    m_data = std::make_unique<ForecastData>(today);
    m_checking = m_data->addChecking(QDate(2024, 1, 2), "1000");
}

// A failed QCOMPARE returns from payments() before that test's own reset, leaving the static
// calendar pointer on a local that is gone. Clearing it here, which QtTest also does after a
// failure, keeps the next test from reading it.
void CorvaniForecastSchedulesTest::cleanup()
{
    CorvaniSchedule::setProcessingCalendar(nullptr);
    m_data.reset();
}

void CorvaniForecastSchedulesTest::futureTransactions()
{
    // Today's transaction is in today's balance; one beyond the forecast
    // does not count.
    m_data->book(today, m_checking, "-40");
    // Counts from its own day on: 960 up to day 4, 860 from day 5.
    m_data->book(today.addDays(5), m_checking, "-100");
    // Day 91 is 2024-09-11, one day after the last forecast day, so day 90 must still read 860.
    m_data->book(today.addDays(91), m_checking, "-1000");

    const QList<qint64> offsets{0, 1, 4, 5, 90, 91};
    CorvaniForecast forecast;
    forecast.doForecast();
    // The expected list sits in its own parentheses because the preprocessor does not treat braces
    // or angle brackets as grouping; without them its commas would split it into further macro
    // arguments.
    QCOMPARE(values(forecast, account(m_checking), offsets),
             (QList<CorvaniMoney>{money("960"), money("960"), money("960"), money("860"), money("860"), CorvaniMoney()}));

    forecast.setIncludeFutureTransactions(false);
    // With later transactions left out nothing moves the checking account any more. It would then
    // be dropped as unused and read zero instead of 960, so unused accounts have to be kept for
    // this second run.
    forecast.setIncludeUnusedAccounts(true);
    forecast.doForecast();
    QCOMPARE(values(forecast, account(m_checking), offsets),
             (QList<CorvaniMoney>{money("960"), money("960"), money("960"), money("960"), money("960"), CorvaniMoney()}));
}

void CorvaniForecastSchedulesTest::payments_data()
{
    // The values streamed into each row must follow the order and the exact types of these
    // columns; QtTest aborts on a mismatch, for instance an int where a qint64 list is declared.
    QTest::addColumn<Occurrence>("occurrence");
    QTest::addColumn<QDate>("due");
    // A null date stands for a schedule without an end.
    QTest::addColumn<QDate>("end");
    QTest::addColumn<WeekendOption>("option");
    // An empty list makes payments() run with no calendar at all, not with an empty one.
    QTest::addColumn<QList<QDate>>("holidays");
    // Days from today, paired by position with the amounts in "values". The rows mostly take the
    // day before a payment as well as the payment day, so one made a day early shows up too.
    QTest::addColumn<QList<qint64>>("offsets");
    QTest::addColumn<QList<CorvaniMoney>>("values");

    // Payments of 50 from a balance of 1000.
    const auto m = [](const char *text) {
        return money(text);
    };
    // Due yesterday, not entered: paid tomorrow; the next one on 2024-07-11
    // (+29), then 2024-08-11 (+60); 2024-09-11 lies after the end.
    QTest::newRow("due yesterday") << Occurrence::Monthly << QDate(2024, 6, 11) << QDate() << WeekendOption::MoveNothing << QList<QDate>()
                                   << QList<qint64>{0, 1, 28, 29, 60, 90} << QList<CorvaniMoney>{m("1000"), m("950"), m("950"), m("900"), m("850"), m("850")};
    // March, April and May are overdue: all three tomorrow, then June 20
    // (+8), July 20 (+38), August 20 (+69).
    QTest::newRow("three overdue") << Occurrence::Monthly << QDate(2024, 3, 20) << QDate() << WeekendOption::MoveNothing << QList<QDate>()
                                   << QList<qint64>{0, 1, 7, 8, 38, 69, 90}
                                   << QList<CorvaniMoney>{m("1000"), m("850"), m("850"), m("800"), m("750"), m("700"), m("700")};
    // Saturdays 2024-06-15 and 06-22 are paid on the Mondays after (+5, +12).
    QTest::newRow("Saturday, after") << Occurrence::Weekly << QDate(2024, 6, 15) << QDate(2024, 6, 25) << WeekendOption::MoveAfter << QList<QDate>()
                                     << QList<qint64>{3, 4, 5, 11, 12, 90} << QList<CorvaniMoney>{m("1000"), m("1000"), m("950"), m("950"), m("900"), m("900")};
    // Monday 2024-06-17 is a holiday: the first payment moves on to Tuesday.
    QTest::newRow("Saturday, after, holiday") << Occurrence::Weekly << QDate(2024, 6, 15) << QDate(2024, 6, 25) << WeekendOption::MoveAfter
                                              << QList<QDate>{QDate(2024, 6, 17)} << QList<qint64>{5, 6, 11, 12, 90}
                                              << QList<CorvaniMoney>{m("1000"), m("950"), m("950"), m("900"), m("900")};
    // Sundays paid the Friday before (+2, +9): the next pass steps on from
    // the Sunday, not from the Friday it was paid on, or that Sunday would
    // be paid twice.
    QTest::newRow("Sunday, before") << Occurrence::Weekly << QDate(2024, 6, 16) << QDate(2024, 6, 29) << WeekendOption::MoveBefore << QList<QDate>()
                                    << QList<qint64>{1, 2, 8, 9, 16, 90} << QList<CorvaniMoney>{m("1000"), m("950"), m("950"), m("900"), m("900"), m("900")};
    // Ends after its second payment.
    QTest::newRow("ends") << Occurrence::Monthly << QDate(2024, 6, 20) << QDate(2024, 7, 20) << WeekendOption::MoveNothing << QList<QDate>()
                          << QList<qint64>{8, 38, 69, 90} << QList<CorvaniMoney>{m("950"), m("900"), m("900"), m("900")};
    // June 20 is day 8. The balance stays at 950 up to day 90, so nothing is paid again a month
    // later.
    QTest::newRow("once") << Occurrence::Once << QDate(2024, 6, 20) << QDate() << WeekendOption::MoveNothing << QList<QDate>() << QList<qint64>{7, 8, 90}
                          << QList<CorvaniMoney>{m("1000"), m("950"), m("950")};
    // Overdue, so it is paid tomorrow like the missed monthly ones, but a single time although
    // more than three weeks have passed since its due date.
    QTest::newRow("once, overdue") << Occurrence::Once << QDate(2024, 5, 20) << QDate() << WeekendOption::MoveNothing << QList<QDate>()
                                   << QList<qint64>{0, 1, 90} << QList<CorvaniMoney>{m("1000"), m("950"), m("950")};
    // The first payment after the end of the forecast: nothing.
    QTest::newRow("after the forecast") << Occurrence::Monthly << QDate(2024, 9, 11) << QDate() << WeekendOption::MoveNothing << QList<QDate>()
                                        << QList<qint64>{1, 90} << QList<CorvaniMoney>{m("1000"), m("1000")};
}

// Stores one schedule that takes 50 from checking, runs the forecast and compares the balance on
// the row's days. A balance of 850 thus means three payments by that day.
void CorvaniForecastSchedulesTest::payments()
{
    QFETCH(Occurrence, occurrence);
    QFETCH(QDate, due);
    QFETCH(QDate, end);
    QFETCH(WeekendOption, option);
    QFETCH(QList<QDate>, holidays);
    QFETCH(QList<qint64>, offsets);
    QFETCH(QList<CorvaniMoney>, values);

    // Must stay alive until the forecast has run, since the schedule class is given its address
    // and not a copy.
    HolidayCalendar calendar(QSet<QDate>(holidays.cbegin(), holidays.cend()));
    CorvaniSchedule::setProcessingCalendar(holidays.isEmpty() ? nullptr : &calendar);
    m_data->addSchedule(QStringLiteral("Rent"),
                        occurrence,
                        due,
                        {EngineFixture::split(m_checking, money("-50")), EngineFixture::split(m_data->expense(), money("50"))},
                        option,
                        eCorvani::Schedule::Type::Bill,
                        end);

    CorvaniForecast forecast;
    // The row "after the forecast" has no payment within the 90 days; without this its account
    // would be dropped and read zero instead of 1000.
    forecast.setIncludeUnusedAccounts(true);
    forecast.doForecast();
    // The fetched column "values" hides the member function of the same name, hence the this->.
    QCOMPARE(this->values(forecast, account(m_checking), offsets), values);
    CorvaniSchedule::setProcessingCalendar(nullptr);
}

void CorvaniForecastSchedulesTest::transferMovesMoneyOnOneDay()
{
    // Opened without a booking, so its balance starts at zero and what it shows later comes from
    // the transfers.
    const QString savings = m_data->addAccount(QStringLiteral("Savings"), Type::Savings);
    m_data->addSchedule(QStringLiteral("Saving"),
                        Occurrence::Monthly,
                        QDate(2024, 6, 20),
                        {EngineFixture::split(savings, money("200")), EngineFixture::split(m_checking, money("-200"))},
                        WeekendOption::MoveNothing,
                        eCorvani::Schedule::Type::Transfer);

    CorvaniForecast forecast;
    forecast.doForecast();
    // The day before the first transfer, its day (June 20) and the day of the second (July 20). On
    // each of them both accounts together hold 1000: 1000 + 0, 800 + 200, 600 + 400.
    const QList<qint64> offsets{7, 8, 38};
    QCOMPARE(values(forecast, account(m_checking), offsets), (QList<CorvaniMoney>{money("1000"), money("800"), money("600")}));
    QCOMPARE(values(forecast, account(savings), offsets), (QList<CorvaniMoney>{CorvaniMoney(), money("200"), money("400")}));
    // A transfer between two forecast accounts touches no category, and an expense account does
    // not become part of the forecast.
    QVERIFY(!forecast.isForecastAccount(account(m_data->expense())));
}

void CorvaniForecastSchedulesTest::schedulesWithoutForecastSide()
{
    // A fee charged to the brokerage side and a schedule of categories
    // only contribute nothing and are stepped through without a word; a
    // schedule due after them is still paid.
    const QString broker = m_data->addAccount(QStringLiteral("Broker"), Type::Investment);
    // Due on day 1 and weekly from there, so it comes up before the rent and again between its
    // payments.
    m_data->addSchedule(QStringLiteral("Fee"),
                        Occurrence::Weekly,
                        QDate(2024, 6, 13),
                        {EngineFixture::split(broker, money("-5")), EngineFixture::split(m_data->expense(), money("5"))});
    m_data->addSchedule(QStringLiteral("Reclass"),
                        Occurrence::Monthly,
                        QDate(2024, 6, 14),
                        {EngineFixture::split(m_data->income(), money("-5")), EngineFixture::split(m_data->expense(), money("5"))});
    // Due on day 8, after the first dates of the two schedules above. If either of them stopped
    // the run, this payment would be missing.
    m_data->addSchedule(QStringLiteral("Rent"),
                        Occurrence::Monthly,
                        QDate(2024, 6, 20),
                        {EngineFixture::split(m_checking, money("-50")), EngineFixture::split(m_data->expense(), money("50"))});

    // Has to exist before doForecast() to catch what the run logs. A schedule that fails is
    // reported with a message, as failingScheduleIsDropped() shows, so an empty log tells skipping
    // apart from failing.
    LogCatcher log;
    CorvaniForecast forecast;
    forecast.doForecast();
    QVERIFY(log.entries().isEmpty());
    QVERIFY(!forecast.isForecastAccount(account(broker)));
    QCOMPARE(forecast.forecastBalance(account(m_checking), qint64(8)), money("950"));
    // Three rents by then, on days 8, 38 and 69: 1000 - 150.
    QCOMPARE(forecast.forecastBalance(account(m_checking), qint64(90)), money("850"));
}

void CorvaniForecastSchedulesTest::unusedAccountsAreDropped()
{
    const QString savings = m_data->addAccount(QStringLiteral("Savings"), Type::Savings);
    // Booked before today: it gives the account a balance but no movement within the forecast, and
    // a balance alone does not keep an account in it.
    m_data->book(QDate(2024, 1, 3), savings, "300");
    // One movement inside the forecast is enough to keep the checking account.
    m_data->book(today.addDays(3), m_checking, "-10");

    CorvaniForecast forecast;
    forecast.doForecast();
    QVERIFY(forecast.isForecastAccount(account(m_checking)));
    QVERIFY(!forecast.isForecastAccount(account(savings)));
    // An account that was dropped reads zero, not its real balance of 300. Callers who need to
    // tell the two apart have to ask isForecastAccount().
    QCOMPARE(forecast.forecastBalance(account(savings), qint64(1)), CorvaniMoney());

    forecast.setIncludeUnusedAccounts(true);
    forecast.doForecast();
    QCOMPARE(forecast.forecastBalance(account(savings), qint64(1)), money("300"));
}

void CorvaniForecastSchedulesTest::stockAtThePriceOfTheDay()
{
    QString acme;
    // Returns the id of the account holding the shares and fills acme with the id of the security,
    // which the prices below are entered for.
    const QString shares = m_data->addStock(&acme);
    // The latest price up to today, so it sets the starting value: 100 * 4 = 400, and not the 300
    // paid for the shares.
    m_data->addPrice(acme, QStringLiteral("EUR"), today.addDays(-5), money("4"));
    m_data->addPrice(acme, QStringLiteral("EUR"), today.addDays(10), money("5"));
    m_data->addPrice(acme, QStringLiteral("EUR"), today.addDays(20), money("7"));
    // In January, before today, so these shares belong to the starting balance.
    m_data->buy(QDate(2024, 1, 2), shares, m_checking, "100", "300");
    // Adds 10 * 5 = 50 to the 400 already there. Revaluing the whole holding would give 110 * 5 =
    // 550 on day 10 and 110 * 7 = 770 on day 20.
    m_data->buy(today.addDays(10), shares, m_checking, "10", "50");

    // 100 shares at 4 today, 10 more at 5 on day 10; the price of 7 on day
    // 20 does not revalue what was counted before.
    CorvaniForecast forecast;
    forecast.doForecast();
    QCOMPARE(values(forecast, account(shares), {0, 1, 9, 10, 19, 20, 90}),
             (QList<CorvaniMoney>{money("400"), money("400"), money("400"), money("450"), money("450"), money("450"), money("450")}));
}

// Runs three payments in a row, so an error in the balance one payment leaves behind shows in the
// interest of the next. Charging each on the original 10000 would give -9200 on day 38 instead of
// -9196.
void CorvaniForecastSchedulesTest::loanPaymentsStartFromTodaysBalance()
{
    // The interest of each payment is 1 % of what is owed before it: the
    // 10000 borrowed less what the payments before have paid back.
    const QString loan = m_data->addLoan(m_checking);
    const QString interest = m_data->addAccount(QStringLiteral("Interest"), Type::Expense);
    m_data->addSchedule(QStringLiteral("Mortgage payment"),
                        Occurrence::Monthly,
                        QDate(2024, 6, 20),
                        ForecastData::loanPaymentSplits(m_checking, loan, interest),
                        WeekendOption::MoveNothing,
                        eCorvani::Schedule::Type::LoanPayment);

    CorvaniForecast forecast;
    forecast.doForecast();
    // 100 interest, 400 paid back; 96 and 404; 91.96 and 408.04.
    QCOMPARE(values(forecast, account(loan), {0, 8, 38, 69, 90}),
             (QList<CorvaniMoney>{money("-10000"), money("-9600"), money("-9196"), money("-8787.96"), money("-8787.96")}));
    // Starts at 11000, the 1000 of init() plus the 10000 borrowed. The payment is a fixed 500;
    // what changes from month to month is how it divides into interest and repayment.
    QCOMPARE(values(forecast, account(m_checking), {0, 8, 38, 69}), (QList<CorvaniMoney>{money("11000"), money("10500"), money("10000"), money("9500")}));
}

void CorvaniForecastSchedulesTest::autoLoan_data()
{
    QTest::addColumn<Type>("type");
    QTest::addColumn<CorvaniAccountLoan::interestDueE>("calculation");
    // With 0 a month costs a twelfth of the yearly rate, 1 % at 12 %; otherwise the number of an
    // Occurrence.
    QTest::addColumn<int>("compounding");
    QTest::addColumn<QDate>("due");
    QTest::addColumn<LoanBalance>("balance");
    // The two amounts add up to the payment of 500, or to -500 for money lent out.
    QTest::addColumn<CorvaniMoney>("amortization");
    QTest::addColumn<CorvaniMoney>("interest");

    // These decide which day's interest rate applies, which matters for a late payment: the rate
    // was 12 % on its due date, June 5, but is 6 % today.
    const auto due = CorvaniAccountLoan::paymentDue;
    const auto received = CorvaniAccountLoan::paymentReceived;
    // Lies after the days at 6 %, so the rows using it are charged 12 %.
    const QDate june20(2024, 6, 20);
    // Without a balance the engine's on the day before the due date.
    QTest::newRow("engine balance") << Type::Loan << due << 0 << june20 << LoanBalance::None << money("400") << money("100");
    // The balance passed in goes before the engine's: 1 % of 5000 is 50, which leaves 450 to pay
    // back.
    QTest::newRow("balance given") << Type::Loan << due << 0 << june20 << LoanBalance::Loan << money("450") << money("50");
    // Balances of other accounts only: still the engine's, not nothing.
    QTest::newRow("balance of others only") << Type::Loan << due << 0 << june20 << LoanBalance::OtherOnly << money("400") << money("100");
    // Yearly compounding: (1.12)^(1/12) - 1 a month.
    QTest::newRow("yearly compounding") << Type::Loan << due << int(Occurrence::Yearly) << june20 << LoanBalance::None << money("405.11") << money("94.89");
    // A payment received late is charged today's rate (6 %), one due late
    // the rate of its due date.
    QTest::newRow("received late") << Type::Loan << received << 0 << QDate(2024, 6, 5) << LoanBalance::None << money("450") << money("50");
    QTest::newRow("due late") << Type::Loan << due << 0 << QDate(2024, 6, 5) << LoanBalance::None << money("400") << money("100");
    // Money lent out: both amounts turned.
    QTest::newRow("investment loan") << Type::InvestmentLoan << due << 0 << june20 << LoanBalance::None << money("-400") << money("-100");
}

// Calls calculateAutoLoan() directly, without a forecast run, and reads the amounts it wrote into
// the transaction. Each row varies the loan, the due date or the balances passed in.
void CorvaniForecastSchedulesTest::autoLoan()
{
    QFETCH(Type, type);
    QFETCH(CorvaniAccountLoan::interestDueE, calculation);
    QFETCH(int, compounding);
    QFETCH(QDate, due);
    QFETCH(LoanBalance, balance);
    QFETCH(CorvaniMoney, amortization);
    QFETCH(CorvaniMoney, interest);

    const QString loan = m_data->addLoan(m_checking, type, calculation, compounding);
    {
        // 12 % but for 6 % from 2024-06-10 to 06-14.
        CorvaniAccountLoan view(account(loan));
        // A rate holds from its date until the next one entered. Both fall around today, June 12,
        // so today and the due dates used in the table see different rates.
        view.setInterestRate(QDate(2024, 6, 10), money("6"));
        // Ends the 6 %. Without it a payment due on June 20 would be charged 50 instead of 100.
        view.setInterestRate(QDate(2024, 6, 15), money("12"));
        // Opened before the change to the file and committed after it; the rates set above are in
        // the local view until modifyAccount() hands them over.
        CorvaniFileTransaction ft;
        m_data->file()->modifyAccount(view);
        ft.commit();
    }
    const QString interestId = m_data->addAccount(QStringLiteral("Interest"), Type::Expense);
    const CorvaniSchedule schedule = m_data->addSchedule(QStringLiteral("Payment"),
                                                         Occurrence::Monthly,
                                                         due,
                                                         ForecastData::loanPaymentSplits(m_checking, loan, interestId),
                                                         WeekendOption::MoveNothing,
                                                         eCorvani::Schedule::Type::LoanPayment);

    QMap<QString, CorvaniMoney> balances;
    if (balance == LoanBalance::Loan) {
        // Negative, as a loan's balance is while money is owed.
        balances.insert(loan, money("-5000"));
    } else if (balance == LoanBalance::OtherOnly) {
        // Reading the missing loan as a balance of zero would give no interest and a repayment of
        // 500; the row expects 100 and 400.
        balances.insert(m_checking, money("11000"));
    }
    // A copy of the schedule's transaction to be changed in place; the schedule is const and keeps
    // its own.
    CorvaniTransaction transaction = schedule.transaction();
    CorvaniForecast::calculateAutoLoan(schedule, transaction, balances);

    const CorvaniSplit amortized = transaction.splitByAccount(loan, true);
    // Shares and value are two separate fields of a split. Loan and payment share one currency
    // here, so both have to be set to the same amount.
    QCOMPARE(amortized.shares(), amortization);
    QCOMPARE(amortized.value(), amortization);
    const CorvaniSplit charged = transaction.splitByAccount(interestId, true);
    QCOMPARE(charged.shares(), interest);
    QCOMPARE(charged.value(), interest);
    // The paying side keeps its 500 in each row; the calculation rewrites the loan and interest
    // splits.
    QCOMPARE(transaction.splitByAccount(m_checking, true).shares(), money("-500"));
}

void CorvaniForecastSchedulesTest::autoLoanLeavesOtherTransactionsAlone()
{
    const QString loan = m_data->addLoan(m_checking);
    const QString interestId = m_data->addAccount(QStringLiteral("Interest"), Type::Expense);
    // The same splits as a real loan payment, but added without the LoanPayment type. That type,
    // not the accounts involved, is what makes the calculation apply.
    const CorvaniSchedule bill =
        m_data->addSchedule(QStringLiteral("Bill"), Occurrence::Monthly, QDate(2024, 6, 20), ForecastData::loanPaymentSplits(m_checking, loan, interestId));
    CorvaniTransaction transaction = bill.transaction();
    CorvaniForecast::calculateAutoLoan(bill, transaction, {});
    QCOMPARE(transaction, bill.transaction());

    // A loan payment without amortization to work out.
    QList<CorvaniSplit> fixed = ForecastData::loanPaymentSplits(m_checking, loan, interestId);
    // With a fixed 450 in place, a calculation that ran all the same would show at once: 1 % of
    // the 10000 owed makes 100 interest and 400 paid back.
    fixed[1].setShares(money("450"));
    fixed[1].setValue(money("450"));
    const CorvaniSchedule payment = m_data->addSchedule(QStringLiteral("Fixed payment"),
                                                        Occurrence::Monthly,
                                                        QDate(2024, 6, 20),
                                                        fixed,
                                                        WeekendOption::MoveNothing,
                                                        eCorvani::Schedule::Type::LoanPayment);
    // Replaces the bill's transaction used above with a fresh copy for the second case.
    transaction = payment.transaction();
    CorvaniForecast::calculateAutoLoan(payment, transaction, {});
    QCOMPARE(transaction, payment.transaction());
}

void CorvaniForecastSchedulesTest::failingScheduleIsDropped()
{
    // A stored schedule naming an account that does not exist (written past
    // the engine's checks): its first payment gets as far as the split
    // before the bad one, then the schedule is dropped with a message and
    // the others go on.
    CorvaniSchedule broken = m_data->addSchedule(QStringLiteral("Broken"),
                                                 Occurrence::Monthly,
                                                 QDate(2024, 6, 20),
                                                 {EngineFixture::split(m_checking, money("-70")), EngineFixture::split(m_data->expense(), money("70"))});
    CorvaniTransaction template_ = broken.transaction();
    // An amount of zero keeps the splits summing to zero, so the unknown account is the one thing
    // wrong. Being added last, it is reached after the checking split of -70 has been counted.
    CorvaniSplit stray = EngineFixture::split(QStringLiteral("A999999"), money("0"));
    template_.addSplit(stray);
    broken.setTransaction(template_);
    {
        CorvaniFileTransaction ft;
        // Writes to the storage directly, since going through the file's checks would refuse the
        // unknown account.
        m_data->engine().storage()->modifySchedule(broken);
        ft.commit();
    }
    m_data->addSchedule(QStringLiteral("Rent"),
                        Occurrence::Monthly,
                        QDate(2024, 6, 25),
                        {EngineFixture::split(m_checking, money("-50")), EngineFixture::split(m_data->expense(), money("50"))});

    LogCatcher log;
    CorvaniForecast forecast;
    forecast.doForecast();
    // Day 8 keeps the 70 of the payment that failed halfway: 930. Rent makes it 880 on day 13. On
    // day 38 it is still 880, where a second try at the broken schedule would give 810, and day 43
    // has the next rent.
    QCOMPARE(values(forecast, account(m_checking), {8, 13, 38, 43}), (QList<CorvaniMoney>{money("930"), money("880"), money("880"), money("830")}));

    const QStringList messages = log.texts(QtDebugMsg);
    // One message although the schedule would have been due three times, so it is not tried again.
    // The check also comes before first(), which must not be called on an empty list.
    QCOMPARE(messages.size(), 1);
    // Compares the start of the text, so anything after the account id may vary. The signature of
    // addScheduledTransactions() is part of it: renaming that method or changing its parameters
    // means changing this text too.
    QVERIFY2(messages.first().startsWith(
                 QStringLiteral("void CorvaniForecastPrivate::addScheduledTransactions() Schedule %1 (Broken): Unknown account id 'A999999'").arg(broken.id())),
             qPrintable(messages.first()));
}

// The forecast pays schedules by stepping their dates on. This one was due yesterday, so the run
// has to move it at least once, and that must happen on copies.
void CorvaniForecastSchedulesTest::storedSchedulesStayUnchanged()
{
    const CorvaniSchedule rent = m_data->addSchedule(QStringLiteral("Rent"),
                                                     Occurrence::Monthly,
                                                     QDate(2024, 6, 11),
                                                     {EngineFixture::split(m_checking, money("-50")), EngineFixture::split(m_data->expense(), money("50"))});
    CorvaniForecast forecast;
    forecast.doForecast();
    // Read again from the file after the run; the local rent was returned before it and would not
    // show a change.
    const CorvaniSchedule stored = m_data->file()->schedule(rent.id());
    // A null date: no payment has been recorded.
    QCOMPARE(stored.lastPayment(), QDate());
    QCOMPARE(stored.nextDueDate(), QDate(2024, 6, 11));
    QCOMPARE(stored, rent);
}

// Supplies main() with a QCoreApplication, so no display is needed. The moc file included below it
// is required because the class with Q_OBJECT is defined in a source file, not a header.
QTEST_GUILESS_MAIN(CorvaniForecastSchedulesTest)

#include "corvaniforecastschedulestest.moc"
