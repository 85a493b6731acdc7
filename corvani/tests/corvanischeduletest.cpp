// Schedules: fields and folding, equality, the half-month and day-anchor
// rules, moving dates to processing days, next payments, payment dates,
// finished and overdue series, and validation. Everything that needs no
// engine lookup.

#include "corvanischedule.h"
#include "exceptionmessage.h"

#include "corvaniaccount.h"
#include "corvaniexception.h"
#include "corvanisplit.h"
#include "corvanitoday_p.h"
#include "icorvaniprocessingcalendar.h"
#include "logcatcher.h"
#include "timebound.h"

#include <QSet>
#include <QTest>

#include <functional>
#include <limits>
#include <tuple>

using Occurrence = eCorvani::Schedule::Occurrence;
using WeekendOption = eCorvani::Schedule::WeekendOption;
using PaymentType = eCorvani::Schedule::PaymentType;
using Type = eCorvani::Schedule::Type;

// The four enums become metatypes because the data functions below use them as columns, and QTest
// keeps columns under their metatype.
Q_DECLARE_METATYPE(eCorvani::Schedule::Occurrence)
Q_DECLARE_METATYPE(eCorvani::Schedule::WeekendOption)
Q_DECLARE_METATYPE(eCorvani::Schedule::PaymentType)
Q_DECLARE_METATYPE(eCorvani::Schedule::Type)
using ScheduleChange = std::function<void(CorvaniSchedule &)>;
// Lets equality_data() put a function into a column, so that every row brings its own change to a
// schedule.
Q_DECLARE_METATYPE(ScheduleChange)

namespace
{
QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

// Monday to Friday, installed explicitly.
class WeekdayCalendar : public ICorvaniProcessingCalendar
{
public:
    bool isProcessingDate(const QDate &date) const override
    {
        // Counts each question, which lets processingDaysWithoutCalendar() prove that the
        // installed calendar was really asked.
        ++calls;
        // QDate numbers the days from 1 for Monday to 7 for Sunday, so 5 is Friday.
        return date.dayOfWeek() <= 5;
    }
    // Mutable because the interface declares isProcessingDate() const.
    mutable int calls = 0;
};

// Weekdays that are not holidays.
class HolidayCalendar : public ICorvaniProcessingCalendar
{
public:
    explicit HolidayCalendar(const QList<QDate> &holidays)
        : m_holidays(holidays.begin(), holidays.end())
    {
    }
    bool isProcessingDate(const QDate &date) const override
    {
        return date.dayOfWeek() <= 5 && !m_holidays.contains(date);
    }

private:
    QSet<QDate> m_holidays;
};

// A broken calendar that never offers a processing day.
class NeverCalendar : public ICorvaniProcessingCalendar
{
public:
    // Whatever date is asked about, the answer is no, so a search for a processing day that has no
    // limit of its own would run forever.
    bool isProcessingDate(const QDate &) const override
    {
        return false;
    }
};

// Installs a calendar for the lifetime of the object.
class ScopedCalendar
{
public:
    // The calendar is class-wide state. The member initializer saves the old pointer before the
    // body replaces it. The calendar is not owned, so it must be declared before this object in
    // order to outlive it.
    explicit ScopedCalendar(ICorvaniProcessingCalendar *calendar)
        : m_previous(CorvaniSchedule::processingCalendar())
    {
        CorvaniSchedule::setProcessingCalendar(calendar);
    }
    // Runs also when a failing QCOMPARE leaves the test early, so the next test does not find a
    // pointer to a destroyed local calendar.
    ~ScopedCalendar()
    {
        CorvaniSchedule::setProcessingCalendar(m_previous);
    }

private:
    ICorvaniProcessingCalendar *m_previous;
};

// Shorthand for most tests: a bill named Rent, with start and end left unset unless given. The
// occurrence passes through the folding of the full constructor.
CorvaniSchedule series(Occurrence occurrence, int multiplier, const QDate &due, const QDate &start = QDate(), const QDate &end = QDate())
{
    CorvaniSchedule s(QStringLiteral("Rent"), Type::Bill, occurrence, multiplier, PaymentType::StandingOrder, start, end, true, false);
    // The constructor leaves the schedule without a next due date, so it has to be set afterwards.
    s.setNextDueDate(due);
    return s;
}

// The half-month rule applied one half month at a time, as written, to
// check the shortcuts of the implementation against.
QDate halfMonthsByTheRule(QDate date, int count)
{
    // Up to the 12th, two steps are exactly one month, because the 15 days added end on the 27th
    // at the latest and every month has that day. From 10 Jan, 3 steps are 10 Feb and then 25 Feb.
    // The 13th is left out: 13 Feb 2023 leads to 28 Feb, the month's last day, and from there to
    // 15 Mar.
    if (count > 0 && date.day() <= 12) {
        date = date.addMonths(count / 2);
        return count % 2 ? date.addDays(15) : date;
    }
    for (; count > 0; --count) {
        const int day = date.day();
        const int last = date.daysInMonth();
        if (day <= 13) {
            date = date.addDays(15);
        } else if (day == 14) {
            // From the 14th the step is 15 days only if the month has at least 30. February ends
            // the step on its last day: 28 - 14 = 14 days in 2023, 29 - 14 = 15 days in 2024.
            date = last >= 30 ? date.addDays(15) : date.addDays(last - 14);
        } else if (day == 15) {
            // The 15th and the last day form a pair: one leads to the other, whatever the length
            // of the month.
            date = QDate(date.year(), date.month(), last);
        } else if (day == last) {
            // Only year and month of this date are used, so it does not matter that 31 Jan plus a
            // month is cut to the end of February. The result is 15 Feb.
            const QDate next = date.addMonths(1);
            date = QDate(next.year(), next.month(), 15);
        } else {
            // The days are taken off before the month is added. That leaves a day of 15 or less,
            // which exists in every month: 20 Jan becomes 5 Jan and then 5 Feb.
            date = date.addDays(-15).addMonths(1);
        }
    }
    for (; count < 0; ++count) {
        const int day = date.day();
        if (day >= 16) {
            // Backwards the last day again belongs to the 15th, so 31 Mar gives 15 Mar, while 20
            // Mar simply loses 15 days and gives 5 Mar.
            date = day == date.daysInMonth() ? QDate(date.year(), date.month(), 15) : date.addDays(-15);
        } else if (day <= 13) {
            // The month is taken off first: 10 Mar 2024 becomes 10 Feb and then 25 Feb. Even the
            // 13th reaches only the 28th, so the result stays within the month.
            date = date.addMonths(-1).addDays(15);
        } else if (day == 15) {
            // Fifteen days before the 15th is the last day of the previous month, for example 29
            // Feb for 15 Mar 2024.
            date = date.addDays(-15);
        } else {
            const QDate previous = date.addMonths(-1);
            // Mirrors the forward case of the 14th. 14 May gives 14 Apr and then 29 Apr, as April
            // has 30 days; 14 Mar 2023 gives 14 Feb plus 14 days, which is 28 Feb.
            date = previous.daysInMonth() >= 30 ? previous.addDays(15) : previous.addDays(previous.daysInMonth() - 14);
        }
    }
    return date;
}

// Unpacks the text that validate() compares. A local variable there has the same name, so the call
// needs the leading colons.
QString message(const CorvaniException &e)
{
    return ZvkTest::exceptionMessage(e);
}
}

class CorvaniScheduleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void fullConstructorFolds();
    void fullConstructorStoresAtLeastOneStep_data();
    void fullConstructorStoresAtLeastOneStep();
    void occurrenceSetters();
    void clampingSetters();
    void plainFields();
    void copies();
    void equality_data();
    void equality();
    void orderPutsFinishedFirst();
    void references();

    void addHalfMonths_data();
    void addHalfMonths();
    void addHalfMonthsAgreesWithTheRule();
    void addHalfMonthsLargeCounts();
    void fixDate_data();
    void fixDate();
    void monthlyOnTheLastDays();

    void adjustedDate_data();
    void adjustedDate();
    void processingDaysWithoutCalendar();
    void holidayCalendar();
    void calendarWithoutProcessingDaysEnds();
    void adjustedNextDueDate();

    void nextPaymentOnWeekend_data();
    void nextPaymentOnWeekend();
    void nextPaymentSkipsRecordedPayments();
    void nextPaymentOnce();
    void nextPaymentEnds();
    void nextPaymentUsesToday();

    void paymentDatesWeeklyMovedAfter();
    void paymentDatesOnce();
    void paymentDatesRanges();
    void paymentDatesWithHalfMonths();
    void transactionsRemaining();
    void seriesFarFromTheDatesAsked_data();
    void seriesFarFromTheDatesAsked();
    void farSeriesCostsFewSteps_data();
    void farSeriesCostsFewSteps();
    void transactionsRemainingOverHugeSpans_data();
    void transactionsRemainingOverHugeSpans();

    void dateAfter_data();
    void dateAfter();
    void dateAfterAgreesWithStepping();
    void dateAfterLargeCounts();

    void finished_data();
    void finished();
    void overdue();
    void recordedPayments();
    void setLastPayment();

    void setTransactionWithoutStorage();
    void accountWithoutStorageWarns();

    void validate_data();
    void validate();
    void validateAcceptsEveryOtherPaymentType();
};

void CorvaniScheduleTest::defaults()
{
    // An empty schedule must already be consistent: the multiplier is 1, the lowest value any
    // setter lets through, and the variation is 10 because the amount is not fixed.
    const CorvaniSchedule s;
    QVERIFY(s.id().isEmpty());
    QCOMPARE(s.occurrence(), Occurrence::Any);
    QCOMPARE(s.occurrenceMultiplier(), 1);
    QCOMPARE(s.type(), Type::Any);
    QVERIFY(!s.startDate().isValid());
    QCOMPARE(s.paymentType(), PaymentType::Any);
    QVERIFY(!s.isFixed());
    QCOMPARE(s.transaction().splitCount(), 0u);
    QVERIFY(!s.nextDueDate().isValid());
    QVERIFY(!s.endDate().isValid());
    QVERIFY(!s.willEnd());
    QVERIFY(!s.lastDayInMonth());
    QVERIFY(!s.autoEnter());
    QVERIFY(!s.lastPayment().isValid());
    QVERIFY(s.name().isEmpty());
    QVERIFY(s.recordedPayments().isEmpty());
    QCOMPARE(s.weekendOption(), WeekendOption::MoveNothing);
    QCOMPARE(s.variation(), 10);
    QCOMPARE(CorvaniSchedule(QStringLiteral("SCH000001")).id(), QStringLiteral("SCH000001"));
}

void CorvaniScheduleTest::fullConstructorFolds()
{
    // Every other week with multiplier 2 has to be stored as Weekly x 4, since the name stands for
    // two weeks: 2 x 2 = 4. baseOccurrence() then finds the name for that pair, Every four weeks.
    const CorvaniSchedule
        s(QStringLiteral("Rent"), Type::Bill, Occurrence::EveryOtherWeek, 2, PaymentType::StandingOrder, d(2024, 1, 5), d(2024, 12, 31), true, true);
    QCOMPARE(s.name(), QStringLiteral("Rent"));
    QCOMPARE(s.type(), Type::Bill);
    QCOMPARE(s.occurrence(), Occurrence::Weekly);
    QCOMPARE(s.occurrenceMultiplier(), 4);
    QCOMPARE(s.baseOccurrence(), Occurrence::EveryFourWeeks);
    QCOMPARE(s.paymentType(), PaymentType::StandingOrder);
    QCOMPARE(s.startDate(), d(2024, 1, 5));
    QCOMPARE(s.endDate(), d(2024, 12, 31));
    QVERIFY(s.isFixed());
    QVERIFY(s.autoEnter());
    // The variation follows from the fixed flag, so a fixed amount reports 0.
    QCOMPARE(s.variation(), 0);
    // No template yet, so no next due date.
    QVERIFY(!s.nextDueDate().isValid());
    QVERIFY(!s.adjustedNextDueDate().isValid());
}

void CorvaniScheduleTest::fullConstructorStoresAtLeastOneStep_data()
{
    QTest::addColumn<Occurrence>("occurrence");
    QTest::addColumn<int>("multiplier");
    QTest::newRow("daily 0") << Occurrence::Daily << 0;
    QTest::newRow("weekly -3") << Occurrence::Weekly << -3;
    QTest::newRow("half month 0") << Occurrence::EveryHalfMonth << 0;
    QTest::newRow("monthly -1") << Occurrence::Monthly << -1;
    QTest::newRow("yearly min") << Occurrence::Yearly << std::numeric_limits<int>::min();
    // Shows the order of the work: folding gives 0 x 30 = 0, and only then is the result raised to
    // 1. Raising the multiplier first would give 30, but the test expects 1.
    QTest::newRow("every thirty days 0") << Occurrence::EveryThirtyDays << 0;
}

void CorvaniScheduleTest::fullConstructorStoresAtLeastOneStep()
{
    QFETCH(Occurrence, occurrence);
    QFETCH(int, multiplier);
    CorvaniSchedule s = series(occurrence, multiplier, d(2024, 6, 10));
    QCOMPARE(s.occurrenceMultiplier(), 1);
    // With the first date recorded, nextPayment() cannot answer with the due date and has to take
    // at least one step.
    s.recordPayment(d(2024, 6, 10));

    // Every walk along the series must end; a step of no units used to
    // repeat the same date forever.
    QList<QDate> dates;
    QDate next;
    // Starts at a value that no count can have, so that a call which never ran is not mistaken for
    // a result.
    int remaining = -1;
    s.setEndDate(d(2030, 12, 31));
    // The lambda only stores results and the checks follow outside. A failing check inside would
    // leave the lambda, not the test.
    QVERIFY_FINISHES_WITHIN(10000, [&]() {
        dates = s.paymentDates(d(2024, 6, 1), d(2024, 7, 31));
        next = s.nextPayment(d(2024, 6, 1));
        remaining = s.transactionsRemainingUntil(d(2024, 7, 31));
    });
    QVERIFY(!dates.isEmpty());
    QCOMPARE(dates.first(), d(2024, 6, 10));
    QVERIFY(next > d(2024, 6, 10));
    // Nothing has been set as last payment, so the count starts at the due date just as the list
    // does. Daily gives 21 days in June and 31 in July, 52 both ways.
    QCOMPARE(remaining, dates.size());
}

void CorvaniScheduleTest::occurrenceSetters()
{
    CorvaniSchedule s;
    s.setOccurrenceMultiplier(7);
    // The earlier 7 must not be multiplied in: the result is 30 and not 7 x 30 = 210.
    s.setOccurrence(Occurrence::EveryThirtyDays);
    QCOMPARE(s.occurrence(), Occurrence::Daily);
    QCOMPARE(s.occurrenceMultiplier(), 30);
    QCOMPARE(s.baseOccurrence(), Occurrence::EveryThirtyDays);
    QCOMPARE(s.occurrenceToString(), QStringLiteral("Every thirty days"));
    // baseOccurrence() leaves the stored pair alone.
    QCOMPARE(s.occurrence(), Occurrence::Daily);

    // Quarterly is stored as Monthly x 3, and that pair unfolds to Every three months. The
    // original name cannot be read back from the schedule.
    s.setOccurrence(Occurrence::Quarterly);
    QCOMPARE(s.occurrence(), Occurrence::Monthly);
    QCOMPARE(s.occurrenceMultiplier(), 3);
    QCOMPARE(s.baseOccurrence(), Occurrence::EveryThreeMonths);

    // The previous multiplier is dropped.
    s.setOccurrence(Occurrence::Weekly);
    QCOMPARE(s.occurrenceMultiplier(), 1);
    s.setOccurrenceMultiplier(5);
    QCOMPARE(s.baseOccurrence(), Occurrence::Weekly);
    QCOMPARE(s.occurrenceToString(), QStringLiteral("Every 5 weeks"));

    // A number that is no occurrence resets the pair to Any and 1.
    s.setOccurrence(static_cast<Occurrence>(3));
    QCOMPARE(s.occurrence(), Occurrence::Any);
    QCOMPARE(s.occurrenceMultiplier(), 1);

    // The period setter stores any value and keeps the multiplier.
    s.setOccurrenceMultiplier(2);
    // No folding takes place here, otherwise the result would be Weekly x 4. Later tests use this
    // setter to get occurrences that have no step.
    s.setOccurrencePeriod(Occurrence::EveryOtherWeek);
    QCOMPARE(s.occurrence(), Occurrence::EveryOtherWeek);
    QCOMPARE(s.occurrenceMultiplier(), 2);
}

void CorvaniScheduleTest::clampingSetters()
{
    CorvaniSchedule s;
    // The smallest int is included because it cannot be negated, so a clamp that worked through
    // the absolute value would fail on it.
    for (int multiplier : {0, -1, std::numeric_limits<int>::min()}) {
        s.setOccurrenceMultiplier(multiplier);
        QCOMPARE(s.occurrenceMultiplier(), 1);
    }
    s.setOccurrenceMultiplier(12);
    QCOMPARE(s.occurrenceMultiplier(), 12);

    const QList<QPair<int, WeekendOption>> options = {
        {0, WeekendOption::MoveBefore},
        {1, WeekendOption::MoveAfter},
        {2, WeekendOption::MoveNothing},
        {5, WeekendOption::MoveNothing},
        {-1, WeekendOption::MoveNothing},
    };
    for (const auto &option : options) {
        // Sets a different option first, so that MoveNothing for the values 5 and -1 is seen to
        // come from the call and not from an earlier round.
        s.setWeekendOption(WeekendOption::MoveAfter);
        s.setWeekendOption(static_cast<WeekendOption>(option.first));
        QCOMPARE(s.weekendOption(), option.second);
    }
}

void CorvaniScheduleTest::plainFields()
{
    CorvaniSchedule s;
    s.setName(QStringLiteral("Insurance"));
    s.setType(Type::Transfer);
    s.setPaymentType(PaymentType::BankTransfer);
    s.setFixed(true);
    s.setAutoEnter(true);
    s.setLastDayInMonth(true);
    s.setVariation(3);
    QCOMPARE(s.name(), QStringLiteral("Insurance"));
    QCOMPARE(s.type(), Type::Transfer);
    QCOMPARE(s.paymentType(), PaymentType::BankTransfer);
    QVERIFY(s.isFixed());
    QVERIFY(s.autoEnter());
    QVERIFY(s.lastDayInMonth());
    // The 3 given to setVariation() has no effect. The value depends on the fixed flag alone: 0
    // now and 10 once the flag is cleared.
    QCOMPARE(s.variation(), 0);
    s.setFixed(false);
    QCOMPARE(s.variation(), 10);

    // The start falls back to the next due date.
    s.setNextDueDate(d(2024, 3, 1));
    QCOMPARE(s.startDate(), d(2024, 3, 1));
    s.setStartDate(d(2024, 1, 1));
    QCOMPARE(s.startDate(), d(2024, 1, 1));

    // An invalid next due date is ignored.
    s.setNextDueDate(QDate());
    QCOMPARE(s.nextDueDate(), d(2024, 3, 1));
    // The next due date is the post date of the template, so ignoring the invalid date must leave
    // both the same.
    QCOMPARE(s.transaction().postDate(), d(2024, 3, 1));

    s.setEndDate(d(2025, 1, 1));
    QVERIFY(s.willEnd());
    s.setEndDate(QDate());
    QVERIFY(!s.willEnd());
}

void CorvaniScheduleTest::copies()
{
    CorvaniSchedule s = series(Occurrence::Monthly, 1, d(2024, 1, 31));
    s.recordPayment(d(2024, 2, 29));
    s.setWeekendOption(WeekendOption::MoveAfter);
    // This constructor takes everything from the other schedule except the id. Recorded payments
    // and weekend option are checked one by one because operator== does not look at them.
    const CorvaniSchedule under(QStringLiteral("SCH000007"), s);
    QCOMPARE(under.id(), QStringLiteral("SCH000007"));
    QCOMPARE(under.nextDueDate(), d(2024, 1, 31));
    QCOMPARE(under.recordedPayments(), s.recordedPayments());
    QCOMPARE(under.weekendOption(), WeekendOption::MoveAfter);

    CorvaniSchedule copy(under);
    // Changing the copy must not reach the schedule it was made from.
    copy.setName(QStringLiteral("Other"));
    QCOMPARE(under.name(), QStringLiteral("Rent"));
    CorvaniSchedule assigned;
    assigned = copy;
    QCOMPARE(assigned, copy);
    CorvaniSchedule moved(std::move(copy));
    QCOMPARE(moved, assigned);
}

void CorvaniScheduleTest::equality_data()
{
    QTest::addColumn<ScheduleChange>("change");
    QTest::addColumn<bool>("equal");

    using Change = ScheduleChange;
    QTest::newRow("same") << Change([](CorvaniSchedule &) {}) << true;
    // Neither this option nor the recorded payments count for equality. Two schedules that compare
    // equal can therefore still move their dates differently.
    QTest::newRow("weekend option") << Change([](CorvaniSchedule &s) {
        s.setWeekendOption(WeekendOption::MoveBefore);
    }) << true;
    QTest::newRow("recorded payment") << Change([](CorvaniSchedule &s) {
        s.recordPayment(d(2024, 7, 1));
    }) << true;
    // The name of a is a null string and this one is empty but not null. The two have to compare
    // equal.
    QTest::newRow("empty name") << Change([](CorvaniSchedule &s) {
        s.setName(QLatin1String(""));
    }) << true;
    QTest::newRow("id") << Change([](CorvaniSchedule &s) {
        s = CorvaniSchedule(QStringLiteral("SCH000002"), s);
    }) << false;
    QTest::newRow("name") << Change([](CorvaniSchedule &s) {
        s.setName(QStringLiteral("Other"));
    }) << false;
    QTest::newRow("occurrence") << Change([](CorvaniSchedule &s) {
        s.setOccurrencePeriod(Occurrence::Weekly);
    }) << false;
    QTest::newRow("multiplier") << Change([](CorvaniSchedule &s) {
        s.setOccurrenceMultiplier(2);
    }) << false;
    QTest::newRow("type") << Change([](CorvaniSchedule &s) {
        s.setType(Type::Deposit);
    }) << false;
    QTest::newRow("start") << Change([](CorvaniSchedule &s) {
        s.setStartDate(d(2024, 1, 1));
    }) << false;
    QTest::newRow("payment type") << Change([](CorvaniSchedule &s) {
        s.setPaymentType(PaymentType::Other);
    }) << false;
    QTest::newRow("fixed") << Change([](CorvaniSchedule &s) {
        s.setFixed(true);
    }) << false;
    // The due date is kept in the template transaction, so moving it makes the templates differ.
    QTest::newRow("template") << Change([](CorvaniSchedule &s) {
        s.setNextDueDate(d(2024, 7, 1));
    }) << false;
    QTest::newRow("end") << Change([](CorvaniSchedule &s) {
        s.setEndDate(d(2025, 1, 1));
    }) << false;
    QTest::newRow("last day in month") << Change([](CorvaniSchedule &s) {
        s.setLastDayInMonth(true);
    }) << false;
    QTest::newRow("auto enter") << Change([](CorvaniSchedule &s) {
        s.setAutoEnter(true);
    }) << false;
    QTest::newRow("last payment") << Change([](CorvaniSchedule &s) {
        s.setLastPayment(d(2024, 5, 1));
    }) << false;
}

void CorvaniScheduleTest::equality()
{
    QFETCH(ScheduleChange, change);
    QFETCH(bool, equal);
    CorvaniSchedule a;
    a.setName(QString());
    a.setOccurrence(Occurrence::Monthly);
    a.setNextDueDate(d(2024, 6, 1));
    // b begins as a full copy of a, so the change of the row is the only possible difference.
    CorvaniSchedule b(a);
    change(b);
    QCOMPARE(a == b, equal);
    QCOMPARE(a != b, !equal);
}

void CorvaniScheduleTest::orderPutsFinishedFirst()
{
    CorvaniSchedule early = series(Occurrence::Monthly, 1, d(2024, 3, 1));
    CorvaniSchedule late = series(Occurrence::Monthly, 1, d(2024, 4, 1));
    CorvaniSchedule finished = series(Occurrence::Once, 1, d(2024, 9, 1));
    // A single payment that has been made ends the schedule. It is due later than the other two,
    // so only its finished state can put it in front.
    finished.setLastPayment(d(2024, 9, 1));
    QVERIFY(early < late);
    QVERIFY(!(late < early));
    QVERIFY(finished < early);
    QVERIFY(!(early < finished));
    // Nothing may come before itself; sorting algorithms of the standard library rely on that.
    QVERIFY(!(early < early));
}

void CorvaniScheduleTest::references()
{
    CorvaniTransaction t;
    t.setPostDate(d(2024, 6, 1));
    CorvaniSplit split;
    split.setAccountId(QStringLiteral("A000001"));
    split.setPayeeId(QStringLiteral("P000001"));
    t.addSplit(split);
    CorvaniSchedule s;
    s.setTransaction(t);
    QVERIFY(s.hasReferenceTo(QStringLiteral("A000001")));
    QVERIFY(s.hasReferenceTo(QStringLiteral("P000001")));
    QVERIFY(!s.hasReferenceTo(QStringLiteral("A000002")));

    // The new id comes first and the old one second. Swapped, the call would find nothing to
    // replace and return false, as in the last check.
    QVERIFY(s.replaceId(QStringLiteral("A000002"), QStringLiteral("A000001")));
    QVERIFY(s.hasReferenceTo(QStringLiteral("A000002")));
    QVERIFY(!s.hasReferenceTo(QStringLiteral("A000001")));
    QVERIFY(!s.replaceId(QStringLiteral("A000003"), QStringLiteral("A000009")));
}

void CorvaniScheduleTest::addHalfMonths_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("count");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("10 Jan +1") << d(2023, 1, 10) << 1 << d(2023, 1, 25);
    QTest::newRow("10 Jan +3") << d(2023, 1, 10) << 3 << d(2023, 2, 25);
    QTest::newRow("10 Jan +4") << d(2023, 1, 10) << 4 << d(2023, 3, 10);
    QTest::newRow("13 Jan +1") << d(2023, 1, 13) << 1 << d(2023, 1, 28);
    QTest::newRow("14 Jan +1") << d(2023, 1, 14) << 1 << d(2023, 1, 29);
    QTest::newRow("14 Feb 2023 +1") << d(2023, 2, 14) << 1 << d(2023, 2, 28);
    QTest::newRow("14 Feb 2024 +1") << d(2024, 2, 14) << 1 << d(2024, 2, 29);
    QTest::newRow("15 Jan +1") << d(2023, 1, 15) << 1 << d(2023, 1, 31);
    QTest::newRow("31 Jan +1") << d(2023, 1, 31) << 1 << d(2023, 2, 15);
    QTest::newRow("20 Jan +1") << d(2023, 1, 20) << 1 << d(2023, 2, 5);
    QTest::newRow("16 Jan +1") << d(2023, 1, 16) << 1 << d(2023, 2, 1);
    // Goes through four different branches of the rule: 14 Jan, 29 Jan, 14 Feb, 29 Feb and then 15
    // Mar, because 29 Feb is the last day of its month.
    QTest::newRow("14 Jan 2024 +4") << d(2024, 1, 14) << 4 << d(2024, 3, 15);
    QTest::newRow("31 Mar -1") << d(2023, 3, 31) << -1 << d(2023, 3, 15);
    QTest::newRow("20 Mar -1") << d(2023, 3, 20) << -1 << d(2023, 3, 5);
    QTest::newRow("10 Mar 2024 -1") << d(2024, 3, 10) << -1 << d(2024, 2, 25);
    // From the 15th a step back always reaches the last day of the month before, here 29 February
    // as 2024 is a leap year.
    QTest::newRow("15 Mar 2024 -1") << d(2024, 3, 15) << -1 << d(2024, 2, 29);
    QTest::newRow("14 Mar 2023 -1") << d(2023, 3, 14) << -1 << d(2023, 2, 28);
    QTest::newRow("14 Mar 2024 -1") << d(2024, 3, 14) << -1 << d(2024, 2, 29);
    QTest::newRow("14 May -1") << d(2023, 5, 14) << -1 << d(2023, 4, 29);
    QTest::newRow("16 Mar -1") << d(2023, 3, 16) << -1 << d(2023, 3, 1);
    // The first step back gives 15 Jan, the second the last day of the previous month, and so the
    // year changes too.
    QTest::newRow("31 Jan 2024 -2") << d(2024, 1, 31) << -2 << d(2023, 12, 31);
    QTest::newRow("count 0") << d(2023, 1, 20) << 0 << d(2023, 1, 20);
    QTest::newRow("invalid") << QDate() << 3 << QDate();
}

void CorvaniScheduleTest::addHalfMonths()
{
    QFETCH(QDate, date);
    QFETCH(int, count);
    const CorvaniSchedule s;
    QTEST(s.addHalfMonths(date, count), "expected");
}

void CorvaniScheduleTest::addHalfMonthsAgreesWithTheRule()
{
    // Whole months are taken at once where the rule repeats; every start
    // day of a leap and a common year, forwards and backwards.
    const CorvaniSchedule s;
    // The two years have 731 days and each is tried with 101 counts, which makes 73831
    // comparisons. A plain if is used so that the message is built only for a mismatch.
    for (QDate date = d(2023, 1, 1); date <= d(2024, 12, 31); date = date.addDays(1)) {
        for (int count = -50; count <= 50; ++count) {
            const QDate expected = halfMonthsByTheRule(date, count);
            if (s.addHalfMonths(date, count) != expected) {
                QFAIL(qPrintable(QStringLiteral("%1 %2: %3 instead of %4")
                                     .arg(date.toString(Qt::ISODate),
                                          QString::number(count),
                                          s.addHalfMonths(date, count).toString(Qt::ISODate),
                                          expected.toString(Qt::ISODate))));
            }
        }
    }
}

void CorvaniScheduleTest::addHalfMonthsLargeCounts()
{
    const CorvaniSchedule s;
    QDate forward, backward, far;
    QVERIFY_FINISHES_WITHIN(5000, [&]() {
        // 2400 half months are 100 years, so the 20th must come out as the 20th again in 2124.
        forward = s.addHalfMonths(d(2024, 1, 20), 2400);
        backward = s.addHalfMonths(d(2024, 1, 13), -2401);
        // Far too many steps to check with halfMonthsByTheRule() one at a time, so only the form
        // of the result is tested below.
        far = s.addHalfMonths(d(2024, 1, 14), std::numeric_limits<int>::max());
    });
    QCOMPARE(forward, halfMonthsByTheRule(d(2024, 1, 20), 2400));
    QCOMPARE(forward, d(2124, 1, 20));
    QCOMPARE(backward, halfMonthsByTheRule(d(2024, 1, 13), -2401));
    // An odd count from the 15th ends on a month's last day.
    QVERIFY(far.isValid());
    // 14 Jan 2024 reaches 15 Mar after 4 steps and from then on alternates between the 15th and
    // the last day. The largest int less 4 is odd, so the walk stops on a last day.
    QCOMPARE(far.day(), far.daysInMonth());
}

void CorvaniScheduleTest::fixDate_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("day exists") << d(2024, 1, 31) << d(2024, 3, 29) << d(2024, 3, 31);
    // April has no 31st, so the date stays where it is and does not run over into May.
    QTest::newRow("day missing") << d(2024, 1, 31) << d(2024, 4, 30) << d(2024, 4, 30);
    QTest::newRow("february") << d(2024, 1, 30) << d(2024, 2, 29) << d(2024, 2, 29);
    // The day can also move back: only the day number comes from the start date, month and year
    // stay those of the date given.
    QTest::newRow("earlier day") << d(2024, 1, 10) << d(2024, 5, 28) << d(2024, 5, 10);
    QTest::newRow("no start") << QDate() << d(2024, 3, 29) << d(2024, 3, 29);
}

void CorvaniScheduleTest::fixDate()
{
    QFETCH(QDate, start);
    QFETCH(QDate, date);
    CorvaniSchedule s;
    s.setStartDate(start);
    // Changes its argument in place, and QTEST then compares the local variable with the column.
    s.fixDate(date);
    QTEST(date, "expected");
}

void CorvaniScheduleTest::monthlyOnTheLastDays()
{
    // The start date keeps the series on the 31st. February cuts it to the 29th, but March is back
    // on the 31st, and the months with 30 days use their last day.
    const CorvaniSchedule anchored = series(Occurrence::Monthly, 1, d(2024, 1, 31), d(2024, 1, 31));
    QCOMPARE(anchored.paymentDates(d(2024, 1, 1), d(2024, 6, 30)),
             (QList<QDate>{d(2024, 1, 31), d(2024, 2, 29), d(2024, 3, 31), d(2024, 4, 30), d(2024, 5, 31), d(2024, 6, 30)}));

    // Without a start the day drifts to the shortest month met.
    CorvaniSchedule drifting = series(Occurrence::Monthly, 1, d(2024, 1, 31));
    QCOMPARE(drifting.paymentDates(d(2024, 1, 1), d(2024, 6, 30)),
             (QList<QDate>{d(2024, 1, 31), d(2024, 2, 29), d(2024, 3, 29), d(2024, 4, 29), d(2024, 5, 29), d(2024, 6, 29)}));

    // Yearly on 29 February: 28 February in common years, back to the 29th
    // in the next leap year thanks to the start date.
    const CorvaniSchedule leap = series(Occurrence::Yearly, 1, d(2024, 2, 29), d(2024, 2, 29));
    QCOMPARE(leap.paymentDates(d(2024, 1, 1), d(2028, 12, 31)), (QList<QDate>{d(2024, 2, 29), d(2025, 2, 28), d(2026, 2, 28), d(2027, 2, 28), d(2028, 2, 29)}));
}

void CorvaniScheduleTest::adjustedDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<WeekendOption>("option");
    QTest::addColumn<QDate>("expected");

    // 1 Jun 2024 is a Saturday.
    QTest::newRow("saturday before") << d(2024, 6, 1) << WeekendOption::MoveBefore << d(2024, 5, 31);
    QTest::newRow("saturday after") << d(2024, 6, 1) << WeekendOption::MoveAfter << d(2024, 6, 3);
    QTest::newRow("saturday nothing") << d(2024, 6, 1) << WeekendOption::MoveNothing << d(2024, 6, 1);
    QTest::newRow("sunday before") << d(2024, 6, 2) << WeekendOption::MoveBefore << d(2024, 5, 31);
    QTest::newRow("sunday after") << d(2024, 6, 2) << WeekendOption::MoveAfter << d(2024, 6, 3);
    QTest::newRow("weekday stays") << d(2024, 6, 4) << WeekendOption::MoveBefore << d(2024, 6, 4);
    // An unknown option given directly moves forward. That differs from setWeekendOption(), which
    // stores MoveNothing for such a value.
    QTest::newRow("other option moves forward") << d(2024, 6, 1) << static_cast<WeekendOption>(7) << d(2024, 6, 3);
    QTest::newRow("invalid") << QDate() << WeekendOption::MoveAfter << QDate();
}

void CorvaniScheduleTest::adjustedDate()
{
    QFETCH(QDate, date);
    QFETCH(WeekendOption, option);
    const CorvaniSchedule s;
    QTEST(s.adjustedDate(date, option), "expected");

    WeekdayCalendar calendar;
    // Each row is checked a second time with an explicit Monday to Friday calendar. The same
    // results must come out, so the rule used without a calendar has to be the same one.
    ScopedCalendar installed(&calendar);
    QTEST(s.adjustedDate(date, option), "expected");
}

void CorvaniScheduleTest::processingDaysWithoutCalendar()
{
    // Also makes sure that no earlier test has left its calendar installed.
    QVERIFY(!CorvaniSchedule::processingCalendar());
    const CorvaniSchedule s;
    for (int day = 3; day <= 9; ++day) { // Monday 3 Jun 2024 to Sunday 9 Jun
        QCOMPARE(s.isProcessingDate(d(2024, 6, day)), day <= 7);
    }

    WeekdayCalendar calendar;
    {
        ScopedCalendar installed(&calendar);
        QCOMPARE(CorvaniSchedule::processingCalendar(), &calendar);
        QVERIFY(s.isProcessingDate(d(2024, 6, 3)));
        // One question to the schedule must lead to exactly one question to the calendar.
        QCOMPARE(calendar.calls, 1);
    }
    // The inner block has ended, so ScopedCalendar has put back the null pointer from before.
    QVERIFY(!CorvaniSchedule::processingCalendar());
}

void CorvaniScheduleTest::holidayCalendar()
{
    // Whit Monday 2024 (20 May) and the Friday before it are holidays.
    HolidayCalendar calendar({d(2024, 5, 17), d(2024, 5, 20)});
    ScopedCalendar installed(&calendar);
    const CorvaniSchedule s;
    // Saturday the 18th passes over Sunday and the holiday on Monday and ends on Tuesday the 21st.
    QCOMPARE(s.adjustedDate(d(2024, 5, 18), WeekendOption::MoveAfter), d(2024, 5, 21));
    // Backwards from the holiday, Sunday, Saturday and the second holiday on Friday are all passed
    // over, which leaves Thursday the 16th.
    QCOMPARE(s.adjustedDate(d(2024, 5, 20), WeekendOption::MoveBefore), d(2024, 5, 16));

    // The moves must not add up: each date is worked out from the unmoved 20th. Stepping from the
    // moved 22 Apr would give 22 May.
    CorvaniSchedule monthly = series(Occurrence::Monthly, 1, d(2024, 4, 20), d(2024, 4, 20));
    monthly.setWeekendOption(WeekendOption::MoveAfter);
    // 20 Apr is a Saturday, 20 May a holiday; the series keeps to the 20th.
    QCOMPARE(monthly.paymentDates(d(2024, 4, 1), d(2024, 6, 30)), (QList<QDate>{d(2024, 4, 22), d(2024, 5, 21), d(2024, 6, 20)}));
}

void CorvaniScheduleTest::calendarWithoutProcessingDaysEnds()
{
    NeverCalendar calendar;
    ScopedCalendar installed(&calendar);
    LogCatcher log;
    // 1 June 2024 is a Saturday, and with this calendar no other day is any better, so each of the
    // calls below searches in vain.
    CorvaniSchedule s = series(Occurrence::Weekly, 1, d(2024, 6, 1));
    s.setWeekendOption(WeekendOption::MoveBefore);
    QDate moved, after, next;
    QList<QDate> dates;
    QVERIFY_FINISHES_WITHIN(10000, [&]() {
        moved = s.adjustedDate(d(2024, 6, 1), WeekendOption::MoveBefore);
        after = s.adjustedDate(d(2024, 6, 1), WeekendOption::MoveAfter);
        next = s.adjustedNextPayment(d(2024, 5, 1));
        dates = s.paymentDates(d(2024, 6, 1), d(2024, 6, 15));
    });
    // Left where they were, with a warning.
    QCOMPARE(moved, d(2024, 6, 1));
    QCOMPARE(after, d(2024, 6, 1));
    QCOMPARE(next, d(2024, 6, 1));
    // The weekly dates all stay on their Saturdays. A failed move neither drops a date nor ends
    // the series.
    QCOMPARE(dates, (QList<QDate>{d(2024, 6, 1), d(2024, 6, 8), d(2024, 6, 15)}));
    QVERIFY(log.contains(QStringLiteral("2024-06-01")));
    QVERIFY(!log.warnings().isEmpty());
}

void CorvaniScheduleTest::adjustedNextDueDate()
{
    CorvaniSchedule s = series(Occurrence::Monthly, 1, d(2024, 6, 10));
    QCOMPARE(s.adjustedNextDueDate(), d(2024, 6, 10));
    // 30 Jun 2024 is a Sunday.
    s.setLastDayInMonth(true);
    // The flag replaces the day of the 10th with the last of the month. The weekend option is
    // applied after that, so MoveBefore gives Friday the 28th.
    QCOMPARE(s.adjustedNextDueDate(), d(2024, 6, 30));
    s.setWeekendOption(WeekendOption::MoveBefore);
    QCOMPARE(s.adjustedNextDueDate(), d(2024, 6, 28));
    // The template keeps its own date.
    QCOMPARE(s.nextDueDate(), d(2024, 6, 10));

    CorvaniSchedule once = series(Occurrence::Once, 1, d(2024, 6, 10));
    once.setLastPayment(d(2024, 6, 10));
    // The only payment has been made, so there is no due date left to adjust and the result is
    // invalid.
    QVERIFY(!once.adjustedNextDueDate().isValid());
}

void CorvaniScheduleTest::nextPaymentOnWeekend_data()
{
    QTest::addColumn<WeekendOption>("option");
    QTest::addColumn<QDate>("adjusted");
    // The moved date falls into the month before but is still after the reference date of 20 May
    // that the test uses.
    QTest::newRow("before") << WeekendOption::MoveBefore << d(2024, 5, 31);
    QTest::newRow("after") << WeekendOption::MoveAfter << d(2024, 6, 3);
    QTest::newRow("nothing") << WeekendOption::MoveNothing << d(2024, 6, 1);
}

void CorvaniScheduleTest::nextPaymentOnWeekend()
{
    QFETCH(WeekendOption, option);
    CorvaniSchedule s = series(Occurrence::Monthly, 1, d(2024, 6, 1));
    s.setWeekendOption(option);
    QTEST(s.adjustedNextPayment(d(2024, 5, 20)), "adjusted");
    // nextPayment() always gives the date of the series itself, whatever the option. Only the
    // adjusted form and nextPaymentDate(true, ...) apply the move.
    QCOMPARE(s.nextPayment(d(2024, 5, 20)), d(2024, 6, 1));
    QTEST(s.nextPaymentDate(true, d(2024, 5, 20)), "adjusted");
}

void CorvaniScheduleTest::nextPaymentSkipsRecordedPayments()
{
    CorvaniSchedule s = series(Occurrence::Monthly, 1, d(2024, 6, 10));
    QCOMPARE(s.nextPayment(d(2024, 6, 1)), d(2024, 6, 10));
    s.recordPayment(d(2024, 6, 10));
    // A recorded date is passed over although it is still after the reference date, so the answer
    // goes one month further with each recording.
    QCOMPARE(s.nextPayment(d(2024, 6, 1)), d(2024, 7, 10));
    s.recordPayment(d(2024, 7, 10));
    QCOMPARE(s.nextPayment(d(2024, 6, 1)), d(2024, 8, 10));
    // The reference date itself is not after itself.
    QCOMPARE(s.nextPayment(d(2024, 8, 10)), d(2024, 9, 10));
    s.setEndDate(d(2024, 6, 30));
    // Within the new end date only 10 June is left, and that one is recorded, so nothing remains.
    QVERIFY(!s.nextPayment(d(2024, 6, 1)).isValid());

    // Recorded payments are unmoved dates: a moved due date is not one.
    CorvaniSchedule moved = series(Occurrence::Monthly, 1, d(2024, 6, 1));
    moved.setWeekendOption(WeekendOption::MoveAfter);
    // 3 June is the moved date of the payment due on Saturday 1 June. Recording it has no effect;
    // only recording 1 June itself lets the series go on to July.
    moved.recordPayment(d(2024, 6, 3));
    QCOMPARE(moved.adjustedNextPayment(d(2024, 5, 20)), d(2024, 6, 3));
    moved.recordPayment(d(2024, 6, 1));
    QCOMPARE(moved.adjustedNextPayment(d(2024, 5, 20)), d(2024, 7, 1));
}

void CorvaniScheduleTest::nextPaymentOnce()
{
    CorvaniSchedule once = series(Occurrence::Once, 1, d(2024, 6, 10));
    QCOMPARE(once.nextPayment(d(2024, 6, 1)), d(2024, 6, 10));
    // Payments must lie strictly after the reference date, so the day of the payment itself
    // already gives nothing.
    QVERIFY(!once.nextPayment(d(2024, 6, 10)).isValid());
    QVERIFY(!once.nextPayment(d(2024, 7, 1)).isValid());
    // A date that has gone by does not finish a schedule. It takes a last payment to do that.
    QVERIFY(!once.isFinished());
    once.setLastPayment(d(2024, 6, 10));
    QVERIFY(once.isFinished());
}

void CorvaniScheduleTest::nextPaymentEnds()
{
    // The end date belongs to the series: 17 June is still returned when asked from the 10th, and
    // nothing comes after it.
    CorvaniSchedule s = series(Occurrence::Weekly, 1, d(2024, 6, 3), QDate(), d(2024, 6, 17));
    QCOMPARE(s.nextPayment(d(2024, 6, 10)), d(2024, 6, 17));
    QVERIFY(!s.nextPayment(d(2024, 6, 17)).isValid());
    QVERIFY(!s.nextPayment(d(2024, 6, 20)).isValid());

    // An occurrence without a step has no further payment.
    CorvaniSchedule named = series(Occurrence::Monthly, 1, d(2024, 6, 3));
    // Stored without folding, this occurrence has no step. The due date itself can still be given,
    // but nothing can be worked out after it.
    named.setOccurrencePeriod(Occurrence::EveryOtherWeek);
    QCOMPARE(named.nextPayment(d(2024, 6, 1)), d(2024, 6, 3));
    QVERIFY(!named.nextPayment(d(2024, 6, 3)).isValid());

    // Every date is after an invalid reference date.
    QCOMPARE(s.nextPayment(QDate()), d(2024, 6, 3));
}

void CorvaniScheduleTest::nextPaymentUsesToday()
{
    Corvani::ScopedToday today(d(2024, 6, 12));
    const CorvaniSchedule s = series(Occurrence::Monthly, 1, d(2024, 6, 1));
    // Without an argument the reference date is today, fixed above as 12 June. The payment of 1
    // June lies before it, so 1 July follows.
    QCOMPARE(s.nextPayment(), d(2024, 7, 1));
    QCOMPARE(s.adjustedNextPayment(), d(2024, 7, 1));
    QCOMPARE(s.nextPaymentDate(false), d(2024, 7, 1));
}

void CorvaniScheduleTest::paymentDatesWeeklyMovedAfter()
{
    // Start and end are both Saturdays. Moved after, 1 June becomes Monday the 3rd and 8 June
    // becomes Monday the 10th.
    CorvaniSchedule s = series(Occurrence::Weekly, 1, d(2024, 6, 1), d(2024, 6, 1), d(2024, 6, 8));
    s.setWeekendOption(WeekendOption::MoveAfter);
    // The last one lies after the range: the moved end date bounds the walk.
    QCOMPARE(s.paymentDates(d(2024, 6, 1), d(2024, 6, 9)), (QList<QDate>{d(2024, 6, 3), d(2024, 6, 10)}));
}

void CorvaniScheduleTest::paymentDatesOnce()
{
    // Start and due date differ on purpose. For a single payment paymentDates() works from the
    // start, so the result is 3 June, the moved 1 June, and not the due 10 June.
    CorvaniSchedule once = series(Occurrence::Once, 1, d(2024, 6, 10), d(2024, 6, 1));
    // 1 Jun 2024 is a Saturday.
    once.setWeekendOption(WeekendOption::MoveAfter);
    QCOMPARE(once.paymentDates(d(2024, 5, 1), d(2024, 6, 30)), QList<QDate>{d(2024, 6, 3)});
    // The range is compared with the moved date: 3 June lies one day before it begins.
    QVERIFY(once.paymentDates(d(2024, 6, 4), d(2024, 6, 30)).isEmpty());
    QVERIFY(once.paymentDates(d(2024, 5, 1), d(2024, 5, 31)).isEmpty());
}

void CorvaniScheduleTest::paymentDatesRanges()
{
    // Start, next due date and end are three different dates, so each check below shows which of
    // them limits the result.
    CorvaniSchedule s = series(Occurrence::Monthly, 1, d(2024, 3, 10), d(2024, 1, 10), d(2024, 8, 10));
    QCOMPARE(s.paymentDates(d(2024, 4, 1), d(2024, 6, 30)), (QList<QDate>{d(2024, 4, 10), d(2024, 5, 10), d(2024, 6, 10)}));
    // The walk starts at the next due date, not at the start.
    QCOMPARE(s.paymentDates(d(2024, 1, 1), d(2024, 3, 31)), QList<QDate>{d(2024, 3, 10)});
    // The end date ends the series.
    QCOMPARE(s.paymentDates(d(2024, 7, 1), d(2024, 12, 31)), (QList<QDate>{d(2024, 7, 10), d(2024, 8, 10)}));
    QVERIFY(s.paymentDates(d(2024, 9, 1), d(2024, 12, 31)).isEmpty());
    // A range before the start.
    QVERIFY(s.paymentDates(d(2023, 1, 1), d(2023, 12, 31)).isEmpty());
    // Recorded payments are not consulted.
    s.recordPayment(d(2024, 4, 10));
    QCOMPARE(s.paymentDates(d(2024, 4, 1), d(2024, 4, 30)), QList<QDate>{d(2024, 4, 10)});
    // Occurrences without a step have no dates.
    s.setOccurrencePeriod(Occurrence::Quarterly);
    QVERIFY(s.paymentDates(d(2024, 1, 1), d(2024, 12, 31)).isEmpty());
    s.setOccurrencePeriod(Occurrence::Any);
    QVERIFY(s.paymentDates(d(2024, 1, 1), d(2024, 12, 31)).isEmpty());
}

void CorvaniScheduleTest::paymentDatesWithHalfMonths()
{
    const CorvaniSchedule s = series(Occurrence::EveryHalfMonth, 1, d(2024, 1, 15), d(2024, 1, 15));
    // Beginning on the 15th, the series alternates with the last day of each month, including 29
    // February.
    QCOMPARE(s.paymentDates(d(2024, 1, 1), d(2024, 3, 15)), (QList<QDate>{d(2024, 1, 15), d(2024, 1, 31), d(2024, 2, 15), d(2024, 2, 29), d(2024, 3, 15)}));
}

void CorvaniScheduleTest::transactionsRemaining()
{
    CorvaniSchedule s = series(Occurrence::Monthly, 1, d(2024, 1, 10), d(2024, 1, 10));
    // Without an end date there is nothing to count up to, and the answer is 0.
    QCOMPARE(s.transactionsRemaining(), 0);
    s.setEndDate(d(2024, 12, 10));
    // Both ends count: 10 January to 10 December are 12 payments.
    QCOMPARE(s.transactionsRemaining(), 12);
    QCOMPARE(s.transactionsRemainingUntil(d(2024, 3, 31)), 3);
    QCOMPARE(s.transactionsRemainingUntil(QDate()), 0);
    // Counted from the last payment on.
    s.setLastPayment(d(2024, 2, 10));
    s.setNextDueDate(d(2024, 3, 10));
    // The payment of 10 February is made and not counted again, so March to December remain, which
    // are 10.
    QCOMPARE(s.transactionsRemaining(), 10);
}

void CorvaniScheduleTest::seriesFarFromTheDatesAsked_data()
{
    QTest::addColumn<Occurrence>("occurrence");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<QDate>("due");
    QTest::addColumn<QDate>("expected");
    QTest::addColumn<QDate>("near");

    // Asked about 15 June 2024; "near" is a date of the same series shortly
    // before, from which the step-by-step walk is short.
    QTest::newRow("daily, two billion years before") << Occurrence::Daily << 1 << d(-2000000000, 1, 1) << d(2024, 6, 16) << d(2024, 6, 15);
    // The distance is a multiple of 3 days, so 16 June 2024 lies on the series. The LL suffix is
    // needed because the number of days does not fit an int.
    QTest::newRow("every third day") << Occurrence::Daily << 3 << d(2024, 6, 16).addDays(-3LL * 100000000000) << d(2024, 6, 16) << d(2024, 6, 13);
    // A multiple of 7 days before Monday 17 June 2024 is again a Monday.
    QTest::newRow("weekly on Mondays") << Occurrence::Weekly << 1 << d(2024, 6, 17).addDays(-7LL * 50000000000) << d(2024, 6, 17) << d(2024, 6, 10);
    QTest::newRow("half months from the 10th") << Occurrence::EveryHalfMonth << 1 << d(-5000000, 3, 10) << d(2024, 6, 25) << d(2024, 6, 10);
    QTest::newRow("monthly on the 31st") << Occurrence::Monthly << 1 << d(-300000000, 1, 31) << d(2024, 6, 30) << d(2024, 5, 31);
    // Counted from December, the quarters end in March, June, September and December. June has 30
    // days, so the 31st is cut to the 30th.
    QTest::newRow("every three months on the 31st") << Occurrence::Monthly << 3 << d(-1000000, 12, 31) << d(2024, 6, 30) << d(2024, 3, 31);
    // Year -400000001 is a leap year (there is no year 0).
    QTest::newRow("yearly on 29 February") << Occurrence::Yearly << 1 << d(-400000001, 2, 29) << d(2025, 2, 28) << d(2024, 2, 29);
}

void CorvaniScheduleTest::seriesFarFromTheDatesAsked()
{
    // A data file's next due date can lie ages before the dates asked about:
    // the answer must come at once and be the one the series steps to.
    QFETCH(Occurrence, occurrence);
    QFETCH(int, multiplier);
    QFETCH(QDate, due);
    QFETCH(QDate, expected);
    QFETCH(QDate, near);
    // Guards the data itself: an invalid due date would make the comparisons below meaningless.
    QVERIFY(due.isValid());
    const CorvaniSchedule far = series(occurrence, multiplier, due, due);
    // Only the next due date is closer. The start stays the far one, so both series keep to the
    // same day of the month, such as the 31st or 29 February.
    const CorvaniSchedule close = series(occurrence, multiplier, near, due);

    QDate next;
    QList<QDate> farDates;
    QVERIFY_FINISHES_WITHIN(5000, [&]() {
        next = far.nextPayment(d(2024, 6, 15));
        farDates = far.paymentDates(near, d(2027, 6, 15));
    });
    QCOMPARE(next, expected);
    QCOMPARE(close.nextPayment(d(2024, 6, 15)), expected);
    QCOMPARE(farDates, close.paymentDates(near, d(2027, 6, 15)));
    // Two empty lists would be equal as well, so the result must hold some dates.
    QVERIFY(farDates.size() >= 3);
}

void CorvaniScheduleTest::farSeriesCostsFewSteps_data()
{
    QTest::addColumn<Occurrence>("occurrence");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<int>("longestStep");
    QTest::newRow("every fourth day") << Occurrence::Daily << 4 << 4;
    QTest::newRow("every third week") << Occurrence::Weekly << 3 << 21;
    // Half a month is at most 16 days long, for instance from the 15th to the 31st. The other rows
    // use the longest month and the leap year in the same way.
    QTest::newRow("every fifth half month") << Occurrence::EveryHalfMonth << 5 << 5 * 16;
    QTest::newRow("every seventh month") << Occurrence::Monthly << 7 << 7 * 31;
    QTest::newRow("every other year") << Occurrence::Yearly << 2 << 2 * 366;
}

void CorvaniScheduleTest::farSeriesCostsFewSteps()
{
    // Views and forecasts ask again and again: from the earliest date QDate
    // holds, each answer may cost a few hundred steps at most, not a walk of
    // centuries.
    QFETCH(Occurrence, occurrence);
    QFETCH(int, multiplier);
    QFETCH(int, longestStep);
    // The first day of the smallest year an int can hold.
    const QDate earliest(std::numeric_limits<int>::min(), 1, 1);
    const CorvaniSchedule s = series(occurrence, multiplier, earliest, earliest);
    QDate last;
    QVERIFY_FINISHES_WITHIN(10000, [&]() {
        // The last question is asked for 1 January 2024 plus 1999 days, which is 22 June 2029. The
        // two checks below use that date.
        for (int day = 0; day < 2000; ++day) {
            last = s.nextPayment(d(2024, 1, 1).addDays(day));
        }
    });
    QVERIFY(last > d(2029, 6, 22));
    // The next payment can be at most one full step after the date asked about. A larger gap would
    // mean that a date had been jumped over.
    QVERIFY(last <= d(2029, 6, 22).addDays(longestStep));
}

void CorvaniScheduleTest::transactionsRemainingOverHugeSpans_data()
{
    QTest::addColumn<Occurrence>("occurrence");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<int>("expected");

    // January of year 1 to December of year 1000000 are a million full years of 12 payments each.
    QTest::newRow("monthly for a million years") << Occurrence::Monthly << d(1, 1, 1) << d(1000000, 12, 1) << 12000000;
    // 5000000 weeks lie between start and end, and the first date counts too, hence the 1 at the
    // end.
    QTest::newRow("weekly for 100,000 years") << Occurrence::Weekly << d(2024, 1, 1) << d(2024, 1, 1).addDays(7 * 5000000) << 5000001;
    // The years 2024 to 6023 are 4000, each with one payment, on the 28th in common years.
    QTest::newRow("yearly on 29 February for 4,000 years") << Occurrence::Yearly << d(2024, 2, 29) << d(6023, 12, 31) << 4000;
    // About 730 billion days cannot be counted in an int. The result has to stop at the largest
    // int and not wrap around.
    QTest::newRow("daily for longer than an int counts") << Occurrence::Daily << d(-2000000000, 1, 1) << d(2024, 12, 31) << std::numeric_limits<int>::max();
}

void CorvaniScheduleTest::transactionsRemainingOverHugeSpans()
{
    // Counted, not listed and not walked day by day.
    QFETCH(Occurrence, occurrence);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(int, expected);
    const CorvaniSchedule s = series(occurrence, 1, start, start, end);
    int remaining = -1;
    QVERIFY_FINISHES_WITHIN(5000, [&]() {
        remaining = s.transactionsRemaining();
    });
    QCOMPARE(remaining, expected);
}

void CorvaniScheduleTest::dateAfter_data()
{
    QTest::addColumn<Occurrence>("occurrence");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("n");
    QTest::addColumn<QDate>("expected");

    // Counting starts at 1: n = 1 is the start date itself, so n means n - 1 steps. Zero and
    // negative values also give the start.
    QTest::newRow("first") << Occurrence::Monthly << 1 << d(2024, 1, 31) << 1 << d(2024, 1, 31);
    QTest::newRow("zero") << Occurrence::Monthly << 1 << d(2024, 1, 31) << 0 << d(2024, 1, 31);
    QTest::newRow("negative") << Occurrence::Daily << 1 << d(2024, 1, 31) << -4 << d(2024, 1, 31);
    // No day anchor: the day stays at the end of February.
    QTest::newRow("monthly third") << Occurrence::Monthly << 1 << d(2024, 1, 31) << 3 << d(2024, 3, 29);
    QTest::newRow("every two months") << Occurrence::Monthly << 2 << d(2024, 1, 10) << 4 << d(2024, 7, 10);
    // Ten steps of 3 days are 30 days, from 1 to 31 January.
    QTest::newRow("daily") << Occurrence::Daily << 3 << d(2024, 1, 1) << 11 << d(2024, 1, 31);
    QTest::newRow("weekly") << Occurrence::Weekly << 2 << d(2024, 1, 1) << 3 << d(2024, 1, 29);
    // Four steps: 29 Jan, 14 Feb, 29 Feb and 15 Mar.
    QTest::newRow("half months") << Occurrence::EveryHalfMonth << 1 << d(2024, 1, 14) << 5 << d(2024, 3, 15);
    // The year 2028 has a 29 February, but the day was already lost in 2025 and is not brought
    // back.
    QTest::newRow("yearly") << Occurrence::Yearly << 1 << d(2024, 2, 29) << 5 << d(2028, 2, 28);
    // Once has no step, so every n gives the start date.
    QTest::newRow("once") << Occurrence::Once << 1 << d(2024, 2, 29) << 5 << d(2024, 2, 29);
}

void CorvaniScheduleTest::dateAfter()
{
    QFETCH(Occurrence, occurrence);
    QFETCH(int, multiplier);
    QFETCH(QDate, start);
    QFETCH(int, n);
    // The start date counts, not the next due date.
    CorvaniSchedule s = series(occurrence, multiplier, start.addDays(40), start);
    QTEST(s.dateAfter(n), "expected");
    // Without a start date the next due date is the start.
    CorvaniSchedule due = series(occurrence, multiplier, start);
    QTEST(due.dateAfter(n), "expected");
}

void CorvaniScheduleTest::dateAfterAgreesWithStepping()
{
    // The computed results equal stepping one event at a time.
    const QList<QPair<Occurrence, int>> kinds = {
        {Occurrence::Monthly, 1},
        {Occurrence::Monthly, 5},
        {Occurrence::Monthly, 12},
        {Occurrence::Monthly, 48},
        {Occurrence::Yearly, 1},
        {Occurrence::Yearly, 4},
        {Occurrence::Yearly, 100},
    };
    // Mostly days that short months or common years cut. Four-year steps from 29 Feb 2024 reach
    // 2100, a common year, at n = 20 and stay on the 28th after that. Steps of 100 years only meet
    // leap years, such as 2124.
    const QList<QDate> starts = {d(2024, 1, 31), d(2024, 2, 29), d(2024, 3, 30), d(2023, 8, 31), d(2024, 5, 15)};
    for (const auto &kind : kinds) {
        for (const QDate &start : starts) {
            const CorvaniSchedule s = series(kind.first, kind.second, start);
            QDate stepped = start;
            for (int n = 1; n <= 80; ++n) {
                // Compared before stepping, because n = 1 is the start date itself.
                QCOMPARE(s.dateAfter(n), stepped);
                stepped = kind.first == Occurrence::Monthly ? stepped.addMonths(kind.second) : stepped.addYears(kind.second);
            }
        }
    }
}

void CorvaniScheduleTest::dateAfterLargeCounts()
{
    // Each row: occurrence, multiplier, whether the date still exists.
    const int max = std::numeric_limits<int>::max();
    // Daily, weekly, half-monthly and monthly steps stay within what QDate can hold if taken one
    // at a time. Yearly steps do not: 2024 + 2147483646 is beyond the largest int year. With the
    // largest multiplier no date is left for any of them.
    const QList<std::tuple<Occurrence, int, bool>> rows = {
        {Occurrence::Daily, 1, true},
        {Occurrence::Daily, max, false},
        {Occurrence::Weekly, 1, true},
        {Occurrence::Weekly, max, false},
        {Occurrence::EveryHalfMonth, 1, true},
        {Occurrence::EveryHalfMonth, max, false},
        {Occurrence::Monthly, 1, true},
        {Occurrence::Monthly, max, false},
        {Occurrence::Yearly, 1, false},
        {Occurrence::Yearly, max, false},
    };
    QList<QDate> results;
    QVERIFY_FINISHES_WITHIN(5000, [&]() {
        for (const auto &row : rows) {
            // No start date is given, so dateAfter() counts from the next due date.
            results.append(series(std::get<0>(row), std::get<1>(row), d(2024, 1, 31)).dateAfter(max));
        }
    });
    for (int i = 0; i < rows.size(); ++i) {
        QVERIFY2(results.at(i).isValid() == std::get<2>(rows.at(i)), qPrintable(QString::number(i)));
    }
    // The largest n means one step less than its value. The product with 7 on the next line does
    // not fit an int, so the calculation is done in 64 bits.
    QCOMPARE(results.at(0), d(2024, 1, 31).addDays(qint64(max) - 1));
    QCOMPARE(results.at(2), d(2024, 1, 31).addDays((qint64(max) - 1) * 7));
    // Stepping month by month from 31 January 2024 sticks to 28 February 2025.
    QCOMPARE(results.at(6).day(), 28);
}

void CorvaniScheduleTest::finished_data()
{
    QTest::addColumn<Occurrence>("occurrence");
    QTest::addColumn<QDate>("due");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QDate>("lastPayment");
    QTest::addColumn<bool>("finished");

    // Being past the end date is not enough. Without a last payment the schedule still has
    // something open.
    QTest::newRow("past end, no payment") << Occurrence::Monthly << d(2020, 1, 1) << d(2020, 6, 1) << QDate() << false;
    QTest::newRow("paid up to the end") << Occurrence::Monthly << d(2020, 7, 1) << d(2020, 6, 1) << d(2020, 6, 1) << true;
    QTest::newRow("next due after end") << Occurrence::Monthly << d(2020, 7, 1) << d(2020, 6, 15) << d(2020, 6, 1) << true;
    // A due date equal to the end date is still part of the series and waits to be paid.
    QTest::newRow("next due on end") << Occurrence::Monthly << d(2020, 6, 15) << d(2020, 6, 15) << d(2020, 5, 15) << false;
    QTest::newRow("no end") << Occurrence::Monthly << d(2020, 7, 1) << QDate() << d(2020, 6, 1) << false;
    QTest::newRow("once paid") << Occurrence::Once << d(2020, 7, 1) << QDate() << d(2020, 6, 1) << true;
    // For a single payment the end date plays no part: one payment finishes it even if the end is
    // still to come.
    QTest::newRow("once paid, end later") << Occurrence::Once << d(2020, 7, 1) << d(2021, 1, 1) << d(2020, 6, 1) << true;
    QTest::newRow("once unpaid") << Occurrence::Once << d(2020, 7, 1) << QDate() << QDate() << false;
}

void CorvaniScheduleTest::finished()
{
    QFETCH(Occurrence, occurrence);
    QFETCH(QDate, due);
    QFETCH(QDate, end);
    QFETCH(QDate, lastPayment);
    CorvaniSchedule s = series(occurrence, 1, due, d(2020, 1, 1), end);
    // Rows without a payment pass an invalid date here, which leaves the schedule without a last
    // payment.
    s.setLastPayment(lastPayment);
    QTEST(s.isFinished(), "finished");
}

void CorvaniScheduleTest::overdue()
{
    Corvani::ScopedToday today(d(2024, 6, 4));
    CorvaniSchedule s = series(Occurrence::Monthly, 1, d(2024, 6, 3));
    QVERIFY(s.isOverdue());
    s.setNextDueDate(d(2024, 6, 4));
    // Due today is not late yet; the due date must lie before today.
    QVERIFY(!s.isOverdue());
    // Saturday 1 Jun moved after is Monday 3 Jun, still overdue; moved
    // after from Sunday 2 Jun it is not.
    s.setNextDueDate(d(2024, 6, 1));
    s.setWeekendOption(WeekendOption::MoveAfter);
    QVERIFY(s.isOverdue());
    // Today is now the moved date itself, Monday 3 June, so the payment is due and not overdue
    // although Saturday the 1st has passed.
    Corvani::setToday(d(2024, 6, 3));
    QVERIFY(!s.isOverdue());

    // A finished schedule is never overdue.
    CorvaniSchedule once = series(Occurrence::Once, 1, d(2024, 1, 1));
    QVERIFY(once.isOverdue());
    once.setLastPayment(d(2024, 1, 1));
    QVERIFY(!once.isOverdue());
}

void CorvaniScheduleTest::recordedPayments()
{
    CorvaniSchedule s = series(Occurrence::Monthly, 1, d(2024, 6, 10));
    QVERIFY(!s.hasRecordedPayment(d(2024, 6, 10)));
    s.recordPayment(d(2024, 7, 10));
    s.recordPayment(d(2024, 7, 10));
    // The list keeps repeated dates and does not work as a set.
    QCOMPARE(s.recordedPayments(), (QList<QDate>{d(2024, 7, 10), d(2024, 7, 10)}));
    QVERIFY(s.hasRecordedPayment(d(2024, 7, 10)));
    QVERIFY(!s.hasRecordedPayment(d(2024, 8, 10)));
    s.setLastPayment(d(2024, 6, 10));
    // This date was never recorded. Every date up to and including the last payment counts as
    // paid, while 11 June, one day later, does not.
    QVERIFY(s.hasRecordedPayment(d(2024, 5, 10)));
    QVERIFY(s.hasRecordedPayment(d(2024, 6, 10)));
    QVERIFY(!s.hasRecordedPayment(d(2024, 6, 11)));
}

void CorvaniScheduleTest::setLastPayment()
{
    CorvaniSchedule s = series(Occurrence::Monthly, 1, d(2024, 6, 10));
    s.recordPayment(d(2024, 7, 10));
    s.recordPayment(d(2024, 8, 10));
    s.recordPayment(d(2024, 7, 10));
    s.recordPayment(d(2024, 9, 10));
    s.setLastPayment(d(2024, 8, 10));
    // Dates before the new last payment are dropped, both entries for 10 July included. The entry
    // for the day itself stays along with the later one.
    QCOMPARE(s.recordedPayments(), (QList<QDate>{d(2024, 8, 10), d(2024, 9, 10)}));
    QCOMPARE(s.lastPayment(), d(2024, 8, 10));
    // An unset start becomes the payment.
    QCOMPARE(s.startDate(), d(2024, 8, 10));
    s.setLastPayment(d(2024, 9, 1));
    // The start was filled in by the first call, so the second one leaves it alone.
    QCOMPARE(s.startDate(), d(2024, 8, 10));

    CorvaniSchedule none = series(Occurrence::Monthly, 1, d(2024, 6, 10));
    none.recordPayment(d(2024, 7, 10));
    // An invalid date clears the last payment and empties the whole list of recorded payments.
    none.setLastPayment(QDate());
    QVERIFY(none.recordedPayments().isEmpty());
    QVERIFY(!none.lastPayment().isValid());
    QCOMPARE(none.startDate(), d(2024, 6, 10)); // still unset, falls back
}

void CorvaniScheduleTest::setTransactionWithoutStorage()
{
    CorvaniTransaction t(QStringLiteral("T000000000000000001"));
    t.setPostDate(d(2024, 6, 1));
    t.setBankID(QStringLiteral("B1"));
    for (const char *account : {"A000001", "A000002", "A000003"}) {
        CorvaniSplit split;
        split.setAccountId(QString::fromLatin1(account));
        split.setPayeeId(QStringLiteral("P000001"));
        split.setBankID(QStringLiteral("bank-") + QString::fromLatin1(account));
        t.addSplit(split);
    }

    CorvaniSchedule s;
    s.setTransaction(t);
    const CorvaniTransaction stored = s.transaction();
    // The template is no entry of the ledger, so it must not keep the id of the transaction it was
    // made from.
    QVERIFY(stored.id().isEmpty());
    QCOMPARE(stored.postDate(), d(2024, 6, 1));
    QCOMPARE(stored.splitCount(), 3u);
    for (const CorvaniSplit &split : stored.splits()) {
        // Bank ids go from every split even without a store, as no account lookup is needed for
        // that.
        QVERIFY(split.bankID().isEmpty());
        // Without a data set the category test is skipped.
        QCOMPARE(split.payeeId(), QStringLiteral("P000001"));
    }
    QCOMPARE(s.nextDueDate(), d(2024, 6, 1));

    // Without post date the template takes the current next due date.
    CorvaniTransaction undated;
    CorvaniSplit split;
    split.setAccountId(QStringLiteral("A000009"));
    undated.addSplit(split);
    s.setTransaction(undated);
    QCOMPARE(s.nextDueDate(), d(2024, 6, 1));
    QCOMPARE(s.transaction().splitCount(), 1u);

    // ... and nothing changes when there is none either.
    CorvaniSchedule empty;
    // With no date on either side the call is ignored and the template stays empty.
    empty.setTransaction(undated);
    QCOMPARE(empty.transaction().splitCount(), 0u);
    // The second argument stores the transaction even without a date. validate() below depends on
    // that to build faulty schedules.
    empty.setTransaction(undated, true);
    QCOMPARE(empty.transaction().splitCount(), 1u);
    QVERIFY(!empty.nextDueDate().isValid());
}

void CorvaniScheduleTest::accountWithoutStorageWarns()
{
    CorvaniSchedule s(QStringLiteral("SCH000003"));
    QVERIFY(s.account().id().isEmpty()); // no splits, nothing to look up

    CorvaniTransaction t;
    t.setPostDate(d(2024, 6, 1));
    CorvaniSplit split;
    split.setAccountId(QStringLiteral("A000001"));
    t.addSplit(split);
    s.setTransaction(t);

    // Set up after the template, so only the two lookups that follow are counted.
    LogCatcher log;
    QVERIFY(s.account(1).id().isEmpty());
    QVERIFY(s.transferAccount().id().isEmpty());
    // Both calls run into the same unknown account, and each one logs its own warning.
    QCOMPARE(log.warnings().count(QStringLiteral("Schedule 'SCH000003' references unknown account 'A000001'")), 2);
}

void CorvaniScheduleTest::validate_data()
{
    QTest::addColumn<bool>("idMustBeEmpty");
    QTest::addColumn<QString>("id");
    QTest::addColumn<Occurrence>("occurrence");
    QTest::addColumn<Type>("type");
    QTest::addColumn<QDate>("due");
    QTest::addColumn<PaymentType>("payment");
    QTest::addColumn<bool>("splits");
    QTest::addColumn<QString>("message");

    const QDate due = d(2024, 6, 1);
    const QString sch = QStringLiteral("SCH000001");
    QTest::newRow("valid") << false << sch << Occurrence::Monthly << Type::Bill << due << PaymentType::DirectDebit << true << QString();
    QTest::newRow("valid without id") << true << QString() << Occurrence::Monthly << Type::Bill << due << PaymentType::DirectDebit << true << QString();
    QTest::newRow("id") << true << sch << Occurrence::Monthly << Type::Bill << due << PaymentType::DirectDebit << true
                        << QStringLiteral("ID for schedule not empty when required");
    // Type, due date, payment type and splits are wrong here too, yet only the occurrence is
    // reported. The rows after it correct one field at a time and so fix the order of the checks.
    QTest::newRow("occurrence") << false << sch << Occurrence::Any << Type::Any << QDate() << PaymentType::Any << false
                                << QStringLiteral("Invalid occurrence type for schedule");
    QTest::newRow("type") << false << sch << Occurrence::Monthly << Type::Any << QDate() << PaymentType::Any << false
                          << QStringLiteral("Invalid type for schedule");
    QTest::newRow("due") << false << sch << Occurrence::Monthly << Type::Bill << QDate() << PaymentType::Any << false
                         << QStringLiteral("Invalid next due date for schedule");
    QTest::newRow("payment type") << false << sch << Occurrence::Monthly << Type::Bill << due << PaymentType::Any << false
                                  << QStringLiteral("Invalid payment type for schedule");
    // A manual deposit is also wrong for a bill, but the missing splits must be reported first.
    // The check of payment type against schedule type therefore comes last.
    QTest::newRow("splits") << false << sch << Occurrence::Monthly << Type::Bill << due << PaymentType::ManualDeposit << false
                            << QStringLiteral("Scheduled transaction does not contain splits");
    QTest::newRow("bill direct deposit") << false << sch << Occurrence::Monthly << Type::Bill << due << PaymentType::DirectDeposit << true
                                         << QStringLiteral("Invalid payment type for bills");
    QTest::newRow("bill manual deposit") << false << sch << Occurrence::Monthly << Type::Bill << due << PaymentType::ManualDeposit << true
                                         << QStringLiteral("Invalid payment type for bills");
    QTest::newRow("deposit write check") << false << sch << Occurrence::Monthly << Type::Deposit << due << PaymentType::WriteCheck << true
                                         << QStringLiteral("Invalid payment type for deposits");
    QTest::newRow("deposit direct debit") << false << sch << Occurrence::Monthly << Type::Deposit << due << PaymentType::DirectDebit << true
                                          << QStringLiteral("Invalid payment type for deposits");
    // The counterpart of the bill rows: the payment type refused for a bill is accepted for a
    // deposit.
    QTest::newRow("deposit direct deposit") << false << sch << Occurrence::Monthly << Type::Deposit << due << PaymentType::DirectDeposit << true << QString();
}

void CorvaniScheduleTest::validate()
{
    QFETCH(bool, idMustBeEmpty);
    QFETCH(QString, id);
    QFETCH(Occurrence, occurrence);
    QFETCH(Type, type);
    QFETCH(QDate, due);
    QFETCH(PaymentType, payment);
    QFETCH(bool, splits);
    QFETCH(QString, message);

    CorvaniSchedule s(id);
    s.setOccurrence(occurrence);
    s.setType(type);
    s.setPaymentType(payment);
    CorvaniTransaction t;
    t.setPostDate(due);
    if (splits) {
        CorvaniSplit split;
        split.setAccountId(QStringLiteral("A000001"));
        t.addSplit(split);
    }
    // The second argument keeps a template that has no date or no splits. Without it the row with
    // the invalid due date could not be set up as written.
    s.setTransaction(t, true);

    try {
        s.validate(idMustBeEmpty);
        // Returning without an exception is right only for rows whose expected message is empty.
        QVERIFY2(message.isEmpty(), "no exception");
    } catch (const CorvaniException &e) {
        // The leading colons pick the helper function, since the local variable with the expected
        // text hides its name.
        QCOMPARE(::message(e), message);
    }
}

void CorvaniScheduleTest::validateAcceptsEveryOtherPaymentType()
{
    // The restrictions in validate_data() concern bills and deposits. Transfers and loan payments
    // must take all seven payment types, which makes 14 combinations.
    for (Type type : {Type::Transfer, Type::LoanPayment}) {
        for (PaymentType payment : {PaymentType::DirectDebit,
                                    PaymentType::DirectDeposit,
                                    PaymentType::ManualDeposit,
                                    PaymentType::Other,
                                    PaymentType::WriteCheck,
                                    PaymentType::StandingOrder,
                                    PaymentType::BankTransfer}) {
            CorvaniSchedule s = series(Occurrence::Monthly, 1, d(2024, 6, 1));
            s.setType(type);
            s.setPaymentType(payment);
            // series() sets a due date but no splits, and validate() refuses a template without
            // any. The template is therefore taken out, given one split and put back.
            CorvaniTransaction t = s.transaction();
            CorvaniSplit split;
            split.setAccountId(QStringLiteral("A000001"));
            t.addSplit(split);
            s.setTransaction(t);
            // The schedule has no id, so it must pass whether or not an empty id is required. An
            // exception from either call would fail the test.
            s.validate(false);
            s.validate();
        }
    }
}

QTEST_GUILESS_MAIN(CorvaniScheduleTest)

#include "corvanischeduletest.moc"
