// The class-wide occurrence functions of schedules: folding named
// occurrences and back, their texts and their yearly rates.

#include "corvanischedule.h"

#include "logcatcher.h"

#include <QTest>

using Occurrence = eCorvani::Schedule::Occurrence;

// QTest stores every data column under its metatype, so the enum is declared as one before
// addColumn<Occurrence>() and QFETCH use it below.
Q_DECLARE_METATYPE(eCorvani::Schedule::Occurrence)

class CorvaniScheduleOccurrenceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest pairs slots by name: fold_data() fills the rows first, then fold() runs once for each
    // row. Renaming one of a pair without the other breaks the link.
    void fold_data();
    void fold();
    void unfold_data();
    void unfold();
    // There is no matching _data slot, so this runs exactly once.
    void foldAbsurdMultiplierSaturates();
    void occurrenceText_data();
    void occurrenceText();
    void multipleText_data();
    void multipleText();
    void periodText_data();
    void periodText();
    void otherTexts();
    void rates_data();
    void rates();
};

namespace
{
// Turns a raw number into the enum, so that rows can pass values which the tests treat as no
// occurrence at all, such as 3, -1 or 32768.
Occurrence occ(int value)
{
    return static_cast<Occurrence>(value);
}

// One entry feeds three tests: fold() takes base and factor, occurrenceText() takes the text, and
// rates() takes the two yearly figures. Changing an entry therefore changes what all three expect.
struct Row {
    Occurrence occurrence;
    // Doubles as the row name in the test log and as the expected string, which is read as
    // Latin-1.
    const char *text;
    Occurrence base;
    // One step of the occurrence equals this many steps of base, so Fortnightly is Weekly with 2
    // and Twice yearly is Monthly with 6.
    int factor;
    // Whole numbers with the fraction dropped: every three weeks gives 52 / 3 = 17.33, stored as
    // 17, and every eight weeks gives 6.5, stored as 6.
    int eventsPerYear; // 0: not supported
    // Months count as 30 days here, so Quarterly is 90 and Yearly is 360, although Daily has 365
    // events a year. An entry that is 0 here is 0 in eventsPerYear too.
    int daysBetweenEvents;
};

// The whole occurrence table.
const Row rows[] = {
    {Occurrence::Any, "Any", Occurrence::Any, 1, 0, 0},
    {Occurrence::Once, "Once", Occurrence::Once, 1, 0, 0},
    {Occurrence::Daily, "Daily", Occurrence::Daily, 1, 365, 1},
    {Occurrence::Weekly, "Weekly", Occurrence::Weekly, 1, 52, 7},
    {Occurrence::Fortnightly, "Fortnightly", Occurrence::Weekly, 2, 26, 14},
    {Occurrence::EveryOtherWeek, "Every other week", Occurrence::Weekly, 2, 26, 14},
    {Occurrence::EveryHalfMonth, "Every half month", Occurrence::EveryHalfMonth, 1, 24, 15},
    {Occurrence::EveryThreeWeeks, "Every three weeks", Occurrence::Weekly, 3, 17, 21},
    {Occurrence::EveryThirtyDays, "Every thirty days", Occurrence::Daily, 30, 12, 30},
    {Occurrence::Monthly, "Monthly", Occurrence::Monthly, 1, 12, 30},
    {Occurrence::EveryFourWeeks, "Every four weeks", Occurrence::Weekly, 4, 13, 28},
    {Occurrence::EveryEightWeeks, "Every eight weeks", Occurrence::Weekly, 8, 6, 56},
    {Occurrence::EveryTwoMonths, "Every two months", Occurrence::Monthly, 2, 6, 60},
    {Occurrence::EveryThreeMonths, "Every three months", Occurrence::Monthly, 3, 4, 90},
    {Occurrence::TwiceYearly, "Twice yearly", Occurrence::Monthly, 6, 2, 180},
    {Occurrence::EveryOtherYear, "Every other year", Occurrence::Yearly, 2, 0, 0},
    {Occurrence::Quarterly, "Quarterly", Occurrence::Monthly, 3, 4, 90},
    {Occurrence::EveryFourMonths, "Every four months", Occurrence::Monthly, 4, 3, 120},
    {Occurrence::Yearly, "Yearly", Occurrence::Yearly, 1, 1, 360},
};
}

void CorvaniScheduleOccurrenceTest::fold_data()
{
    // The values streamed into newRow() must match these columns in number, order and type. QTest
    // checks that while the test runs, not when it is compiled.
    QTest::addColumn<Occurrence>("occurrence");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<Occurrence>("base");
    QTest::addColumn<int>("folded");

    for (const Row &row : rows) {
        // With a multiplier of 1 the folded result is the plain factor, for example Every four
        // months becomes Monthly and 4.
        QTest::newRow(row.text) << row.occurrence << 1 << row.base << row.factor;
    }
    // The factor applies to the multiplier given.
    QTest::newRow("every other week x 2") << Occurrence::EveryOtherWeek << 2 << Occurrence::Weekly << 4;
    // A base occurrence has the factor 1, so both halves of the pair come back as they went in: 5
    // x 1 = 5.
    QTest::newRow("monthly x 5 stays") << Occurrence::Monthly << 5 << Occurrence::Monthly << 5;
    QTest::newRow("any keeps multiplier") << Occurrence::Any << 7 << Occurrence::Any << 7;
    // An unknown value turns into Any, but its multiplier survives: 4 stays 4 and is not reset to
    // 1.
    QTest::newRow("3 is no occurrence") << occ(3) << 4 << Occurrence::Any << 4;
    QTest::newRow("-1 is no occurrence") << occ(-1) << 2 << Occurrence::Any << 2;
}

void CorvaniScheduleOccurrenceTest::fold()
{
    QFETCH(Occurrence, occurrence);
    QFETCH(int, multiplier);
    // Both arguments are changed in place. QFETCH made local copies, so the QTEST lines compare
    // the changed locals with the untouched columns of the row.
    CorvaniSchedule::simpleToCompoundOccurrence(multiplier, occurrence);
    QTEST(occurrence, "base");
    QTEST(multiplier, "folded");
}

// The way back from fold(): a base and a count that have a name of their own become that name with
// multiplier 1. A pair without a name must come back unchanged.
void CorvaniScheduleOccurrenceTest::unfold_data()
{
    QTest::addColumn<Occurrence>("occurrence");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<Occurrence>("named");
    QTest::addColumn<int>("unfolded");

    QTest::newRow("daily x 30") << Occurrence::Daily << 30 << Occurrence::EveryThirtyDays << 1;
    // Fortnightly and Every other week both fold to Weekly x 2, so the way back can give only one
    // of them. The tests fix it as Every other week.
    QTest::newRow("weekly x 2") << Occurrence::Weekly << 2 << Occurrence::EveryOtherWeek << 1;
    QTest::newRow("weekly x 3") << Occurrence::Weekly << 3 << Occurrence::EveryThreeWeeks << 1;
    QTest::newRow("weekly x 4") << Occurrence::Weekly << 4 << Occurrence::EveryFourWeeks << 1;
    QTest::newRow("weekly x 8") << Occurrence::Weekly << 8 << Occurrence::EveryEightWeeks << 1;
    QTest::newRow("monthly x 2") << Occurrence::Monthly << 2 << Occurrence::EveryTwoMonths << 1;
    // The same holds for Monthly x 3, which comes back as Every three months and never as
    // Quarterly. Folding and unfolding Quarterly thus changes its name but not its rhythm.
    QTest::newRow("monthly x 3") << Occurrence::Monthly << 3 << Occurrence::EveryThreeMonths << 1;
    QTest::newRow("monthly x 4") << Occurrence::Monthly << 4 << Occurrence::EveryFourMonths << 1;
    QTest::newRow("monthly x 6") << Occurrence::Monthly << 6 << Occurrence::TwiceYearly << 1;
    QTest::newRow("yearly x 2") << Occurrence::Yearly << 2 << Occurrence::EveryOtherYear << 1;
    // No name exists for five weeks, so both values must stay as they are.
    QTest::newRow("weekly x 5") << Occurrence::Weekly << 5 << Occurrence::Weekly << 5;
    QTest::newRow("monthly x 5") << Occurrence::Monthly << 5 << Occurrence::Monthly << 5;
    QTest::newRow("daily x 2") << Occurrence::Daily << 2 << Occurrence::Daily << 2;
    QTest::newRow("once x 2") << Occurrence::Once << 2 << Occurrence::Once << 2;
    QTest::newRow("half month x 2") << Occurrence::EveryHalfMonth << 2 << Occurrence::EveryHalfMonth << 2;
    QTest::newRow("weekly x 1") << Occurrence::Weekly << 1 << Occurrence::Weekly << 1;
    // Named members are no pair of the reverse table.
    QTest::newRow("quarterly x 1") << Occurrence::Quarterly << 1 << Occurrence::Quarterly << 1;
}

void CorvaniScheduleOccurrenceTest::unfold()
{
    QFETCH(Occurrence, occurrence);
    QFETCH(int, multiplier);
    CorvaniSchedule::compoundToSimpleOccurrence(multiplier, occurrence);
    QTEST(occurrence, "named");
    QTEST(multiplier, "unfolded");
}

void CorvaniScheduleOccurrenceTest::foldAbsurdMultiplierSaturates()
{
    // Half of the largest int is 1073741823. Times the factor 8 that is 8589934584, far beyond
    // 2147483647, so a plain int product would overflow.
    int multiplier = std::numeric_limits<int>::max() / 2;
    Occurrence occurrence = Occurrence::EveryEightWeeks;
    CorvaniSchedule::simpleToCompoundOccurrence(multiplier, occurrence);
    // The base is still replaced when the product does not fit; only the multiplier is held at the
    // largest int.
    QCOMPARE(occurrence, Occurrence::Weekly);
    QCOMPARE(multiplier, std::numeric_limits<int>::max());
}

void CorvaniScheduleOccurrenceTest::occurrenceText_data()
{
    QTest::addColumn<Occurrence>("occurrence");
    QTest::addColumn<QString>("text");
    for (const Row &row : rows) {
        QTest::newRow(row.text) << row.occurrence << QString::fromLatin1(row.text);
    }
    // Numbers that stand for no occurrence read like Any instead of giving an empty text.
    QTest::newRow("3") << occ(3) << QStringLiteral("Any");
    QTest::newRow("32768") << occ(32768) << QStringLiteral("Any");
}

void CorvaniScheduleOccurrenceTest::occurrenceText()
{
    QFETCH(Occurrence, occurrence);
    // The overload with one argument knows every named occurrence. The one with a multiplier,
    // tested next, takes base periods only.
    QTEST(CorvaniSchedule::occurrenceToString(occurrence), "text");
}

void CorvaniScheduleOccurrenceTest::multipleText_data()
{
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<Occurrence>("occurrence");
    QTest::addColumn<QString>("text");

    QTest::newRow("once 1") << 1 << Occurrence::Once << QStringLiteral("Once");
    // Once is the one period whose multiplier counts repetitions, so it reads "3 times" and not
    // "Every 3 ...".
    QTest::newRow("once 3") << 3 << Occurrence::Once << QStringLiteral("3 times");
    QTest::newRow("daily 1") << 1 << Occurrence::Daily << QStringLiteral("Daily");
    // A pair that has a name gets the name's text, and only the others get the number: 30 days
    // read "Every thirty days", 2 days read "Every 2 days".
    QTest::newRow("daily 30") << 30 << Occurrence::Daily << QStringLiteral("Every thirty days");
    QTest::newRow("daily 2") << 2 << Occurrence::Daily << QStringLiteral("Every 2 days");
    QTest::newRow("weekly 1") << 1 << Occurrence::Weekly << QStringLiteral("Weekly");
    QTest::newRow("weekly 2") << 2 << Occurrence::Weekly << QStringLiteral("Every other week");
    QTest::newRow("weekly 3") << 3 << Occurrence::Weekly << QStringLiteral("Every three weeks");
    QTest::newRow("weekly 4") << 4 << Occurrence::Weekly << QStringLiteral("Every four weeks");
    QTest::newRow("weekly 5") << 5 << Occurrence::Weekly << QStringLiteral("Every 5 weeks");
    QTest::newRow("weekly 8") << 8 << Occurrence::Weekly << QStringLiteral("Every eight weeks");
    QTest::newRow("half month 1") << 1 << Occurrence::EveryHalfMonth << QStringLiteral("Every half month");
    QTest::newRow("half month 3") << 3 << Occurrence::EveryHalfMonth << QStringLiteral("Every 3 half months");
    QTest::newRow("monthly 1") << 1 << Occurrence::Monthly << QStringLiteral("Monthly");
    QTest::newRow("monthly 2") << 2 << Occurrence::Monthly << QStringLiteral("Every two months");
    QTest::newRow("monthly 3") << 3 << Occurrence::Monthly << QStringLiteral("Every three months");
    QTest::newRow("monthly 4") << 4 << Occurrence::Monthly << QStringLiteral("Every four months");
    QTest::newRow("monthly 5") << 5 << Occurrence::Monthly << QStringLiteral("Every 5 months");
    QTest::newRow("monthly 6") << 6 << Occurrence::Monthly << QStringLiteral("Twice yearly");
    QTest::newRow("yearly 1") << 1 << Occurrence::Yearly << QStringLiteral("Yearly");
    QTest::newRow("yearly 2") << 2 << Occurrence::Yearly << QStringLiteral("Every other year");
    QTest::newRow("yearly 10") << 10 << Occurrence::Yearly << QStringLiteral("Every 10 years");
    // Every other week is a name and not a base period, so this overload answers "Any" even for a
    // multiplier of 1. The occurrence has to be folded to Weekly x 2 first to get its text.
    QTest::newRow("named occurrence") << 1 << Occurrence::EveryOtherWeek << QStringLiteral("Any");
    QTest::newRow("any") << 1 << Occurrence::Any << QStringLiteral("Any");
}

void CorvaniScheduleOccurrenceTest::multipleText()
{
    QFETCH(int, multiplier);
    QFETCH(Occurrence, occurrence);
    QTEST(CorvaniSchedule::occurrenceToString(multiplier, occurrence), "text");
}

void CorvaniScheduleOccurrenceTest::periodText_data()
{
    QTest::addColumn<Occurrence>("occurrence");
    QTest::addColumn<QString>("text");
    QTest::newRow("once") << Occurrence::Once << QStringLiteral("Once");
    QTest::newRow("daily") << Occurrence::Daily << QStringLiteral("Day");
    QTest::newRow("weekly") << Occurrence::Weekly << QStringLiteral("Week");
    QTest::newRow("half month") << Occurrence::EveryHalfMonth << QStringLiteral("Half-month");
    QTest::newRow("monthly") << Occurrence::Monthly << QStringLiteral("Month");
    QTest::newRow("yearly") << Occurrence::Yearly << QStringLiteral("Year");
    // Quarterly has no period word of its own, as only the base periods and Once have one.
    QTest::newRow("quarterly") << Occurrence::Quarterly << QStringLiteral("Any");
    QTest::newRow("any") << Occurrence::Any << QStringLiteral("Any");
}

void CorvaniScheduleOccurrenceTest::periodText()
{
    QFETCH(Occurrence, occurrence);
    QTEST(CorvaniSchedule::occurrencePeriodToString(occurrence), "text");
}

void CorvaniScheduleOccurrenceTest::otherTexts()
{
    using Type = eCorvani::Schedule::Type;
    using PaymentType = eCorvani::Schedule::PaymentType;
    using WeekendOption = eCorvani::Schedule::WeekendOption;

    const QList<QPair<Type, QString>> types = {
        {Type::Any, QStringLiteral("Unknown")},
        {Type::Bill, QStringLiteral("Bill")},
        {Type::Deposit, QStringLiteral("Deposit")},
        {Type::Transfer, QStringLiteral("Transfer")},
        {Type::LoanPayment, QStringLiteral("Loan payment")},
        {static_cast<Type>(3), QStringLiteral("Unknown")},
    };
    // A failing QCOMPARE leaves the whole function, so the first wrong text hides the checks after
    // it. The list ends with the number 3, which must read "Unknown" just like Any.
    for (const auto &entry : types) {
        QCOMPARE(CorvaniSchedule::scheduleTypeToString(entry.first), entry.second);
    }

    const QList<QPair<PaymentType, QString>> payments = {
        {PaymentType::Any, QStringLiteral("Any (Error)")},
        {PaymentType::DirectDebit, QStringLiteral("Direct debit")},
        {PaymentType::DirectDeposit, QStringLiteral("Direct deposit")},
        {PaymentType::ManualDeposit, QStringLiteral("Manual deposit")},
        {PaymentType::Other, QStringLiteral("Other")},
        {PaymentType::WriteCheck, QStringLiteral("Write check")},
        {PaymentType::StandingOrder, QStringLiteral("Standing order")},
        {PaymentType::BankTransfer, QStringLiteral("Bank transfer")},
    };
    for (const auto &entry : payments) {
        QCOMPARE(CorvaniSchedule::paymentMethodToString(entry.first), entry.second);
    }
    // Payment methods treat a stray number differently from schedule types: the text is empty,
    // while PaymentType::Any has a text of its own.
    QVERIFY(CorvaniSchedule::paymentMethodToString(static_cast<PaymentType>(3)).isEmpty());

    QCOMPARE(CorvaniSchedule::weekendOptionToString(WeekendOption::MoveBefore), QStringLiteral("Change the date to the previous processing day"));
    QCOMPARE(CorvaniSchedule::weekendOptionToString(WeekendOption::MoveAfter), QStringLiteral("Change the date to the next processing day"));
    QCOMPARE(CorvaniSchedule::weekendOptionToString(WeekendOption::MoveNothing), QStringLiteral("Do not change the date"));
    QVERIFY(CorvaniSchedule::weekendOptionToString(static_cast<WeekendOption>(3)).isEmpty());
}

void CorvaniScheduleOccurrenceTest::rates_data()
{
    QTest::addColumn<Occurrence>("occurrence");
    QTest::addColumn<int>("eventsPerYear");
    QTest::addColumn<int>("daysBetweenEvents");
    for (const Row &row : rows) {
        QTest::newRow(row.text) << row.occurrence << row.eventsPerYear << row.daysBetweenEvents;
    }
    QTest::newRow("3") << occ(3) << 0 << 0;
}

void CorvaniScheduleOccurrenceTest::rates()
{
    QFETCH(Occurrence, occurrence);
    QFETCH(int, eventsPerYear);
    QFETCH(int, daysBetweenEvents);
    const QString warning = QStringLiteral("Occurrence not supported by financial calculator");

    // The catcher has to exist before the first call, or the warning which that call logs would
    // not be counted.
    LogCatcher log;
    QCOMPARE(CorvaniSchedule::eventsPerYear(occurrence), eventsPerYear);
    // A rate of 0 means that the occurrence is not supported, and it must come with exactly one
    // warning. Every other rate must come with none.
    QCOMPARE(log.warnings().count(warning), eventsPerYear == 0 ? 1 : 0);
    // Without clearing, the warning of eventsPerYear() would still be there and the count for
    // daysBetweenEvents() would be 2 for Once.
    log.clear();
    QCOMPARE(CorvaniSchedule::daysBetweenEvents(occurrence), daysBetweenEvents);
    QCOMPARE(log.warnings().count(warning), daysBetweenEvents == 0 ? 1 : 0);
}

QTEST_GUILESS_MAIN(CorvaniScheduleOccurrenceTest)

#include "corvanischeduleoccurrencetest.moc"
