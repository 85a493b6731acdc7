// The class-wide occurrence functions of CorvaniSchedule: folding named
// occurrences, their texts and their rates.

#include "corvanischedule.h"

#include <QDebug>

#include <limits>

using Occurrence = eCorvani::Schedule::Occurrence;

namespace
{
// One row per occurrence, read by info(), which serves folding, the one-argument text and both
// rates. The factors here also appear in namedMultiples and in the cases of the two-argument
// occurrenceToString(), so a changed or added multiple has to be carried through all three.
struct OccurrenceInfo {
    Occurrence occurrence;
    const char *text;
    // A base occurrence names itself here with factor 1, so folding a pair that is already folded
    // leaves it as it is.
    Occurrence base;
    // How many base periods make up one named period: TwiceYearly is Monthly with factor 6, so it
    // recurs every six months.
    int factor;
    int eventsPerYear; // 0: no fixed rate
    // Whole days by convention, with a month taken as 30 days and a year as 360. Multiplied by
    // eventsPerYear it need not give 365: EveryThreeWeeks yields 17 x 21 = 357.
    int daysBetweenEvents;
};

// clang-format off
constexpr OccurrenceInfo occurrences[] = {
    {Occurrence::Any,              "Any",                Occurrence::Any,            1,  0,   0},
    {Occurrence::Once,             "Once",               Occurrence::Once,           1,  0,   0},
    {Occurrence::Daily,            "Daily",              Occurrence::Daily,          1,  365, 1},
    {Occurrence::Weekly,           "Weekly",             Occurrence::Weekly,         1,  52,  7},
    {Occurrence::Fortnightly,      "Fortnightly",        Occurrence::Weekly,         2,  26,  14},
    {Occurrence::EveryOtherWeek,   "Every other week",   Occurrence::Weekly,         2,  26,  14},
    {Occurrence::EveryHalfMonth,   "Every half month",   Occurrence::EveryHalfMonth, 1,  24,  15},
    {Occurrence::EveryThreeWeeks,  "Every three weeks",  Occurrence::Weekly,         3,  17,  21},
    {Occurrence::EveryThirtyDays,  "Every thirty days",  Occurrence::Daily,          30, 12,  30},
    {Occurrence::Monthly,          "Monthly",            Occurrence::Monthly,        1,  12,  30},
    {Occurrence::EveryFourWeeks,   "Every four weeks",   Occurrence::Weekly,         4,  13,  28},
    {Occurrence::EveryEightWeeks,  "Every eight weeks",  Occurrence::Weekly,         8,  6,   56},
    {Occurrence::EveryTwoMonths,   "Every two months",   Occurrence::Monthly,        2,  6,   60},
    {Occurrence::EveryThreeMonths, "Every three months", Occurrence::Monthly,        3,  4,   90},
    {Occurrence::TwiceYearly,      "Twice yearly",       Occurrence::Monthly,        6,  2,   180},
    {Occurrence::EveryOtherYear,   "Every other year",   Occurrence::Yearly,         2,  0,   0},
    {Occurrence::Quarterly,        "Quarterly",          Occurrence::Monthly,        3,  4,   90},
    {Occurrence::EveryFourMonths,  "Every four months",  Occurrence::Monthly,        4,  3,   120},
    {Occurrence::Yearly,           "Yearly",             Occurrence::Yearly,         1,  1,   360},
};

// The named multiples that unfolding produces; Fortnightly and Quarterly are
// only ever folded.
constexpr struct {
    // Each pair of base and factor occurs once, so the order of the rows does not affect the
    // result. Folding and unfolding need not return the starting name: Fortnightly becomes Weekly
    // x 2 and comes back as EveryOtherWeek, Quarterly comes back as EveryThreeMonths.
    Occurrence base;
    int factor;
    Occurrence named;
} namedMultiples[] = {
    {Occurrence::Daily,   30, Occurrence::EveryThirtyDays},
    {Occurrence::Weekly,  2,  Occurrence::EveryOtherWeek},
    {Occurrence::Weekly,  3,  Occurrence::EveryThreeWeeks},
    {Occurrence::Weekly,  4,  Occurrence::EveryFourWeeks},
    {Occurrence::Weekly,  8,  Occurrence::EveryEightWeeks},
    {Occurrence::Monthly, 2,  Occurrence::EveryTwoMonths},
    {Occurrence::Monthly, 3,  Occurrence::EveryThreeMonths},
    {Occurrence::Monthly, 4,  Occurrence::EveryFourMonths},
    {Occurrence::Monthly, 6,  Occurrence::TwiceYearly},
    {Occurrence::Yearly,  2,  Occurrence::EveryOtherYear},
};
// clang-format on

const OccurrenceInfo *info(Occurrence occurrence)
{
    // Rows are matched by value and not by index, so the table does not depend on the numbering or
    // order of the enumerators.
    for (const OccurrenceInfo &entry : occurrences) {
        if (entry.occurrence == occurrence) {
            return &entry;
        }
    }
    // Null means that the value has no row; each caller has to test for it before reading the
    // entry.
    return nullptr;
}

// The member pointer selects the column, which lets both public rate functions share one lookup
// and one warning.
int rate(Occurrence occurrence, int OccurrenceInfo::*field)
{
    const OccurrenceInfo *entry = info(occurrence);
    // A missing row and a zero rate end the same way, and the null test must come first because
    // the second operand dereferences the entry. A caller that divides by the result has to handle
    // 0.
    if (!entry || entry->*field == 0) {
        qWarning() << "Occurrence not supported by financial calculator";
        return 0;
    }
    return entry->*field;
}
}

// Both arguments are read and overwritten. The factor multiplies what is already there, so
// Fortnightly with multiplier 3 becomes Weekly with 6.
void CorvaniSchedule::simpleToCompoundOccurrence(int &multiplier, eCorvani::Schedule::Occurrence &occurrence)
{
    const OccurrenceInfo *entry = info(occurrence);
    if (!entry) {
        occurrence = Occurrence::Any;
        return;
    }
    // The entry points into the constant table and not at the argument, so its factor can still be
    // read after this assignment.
    occurrence = entry->base;
    // Saturate rather than overflow on absurd multipliers.
    const qint64 product = qint64(multiplier) * entry->factor;
    // The 64-bit product is clamped before narrowing: 2000000000 x EveryThirtyDays gives
    // 60000000000 and is stored as 2147483647. Zero and negative multipliers pass through; no
    // minimum of 1 is applied here.
    multiplier = int(qBound(qint64(std::numeric_limits<int>::min()), product, qint64(std::numeric_limits<int>::max())));
}

// Only an exact pair is renamed. Weekly x 6 stays as it is, although it equals two periods of
// EveryThreeWeeks.
void CorvaniSchedule::compoundToSimpleOccurrence(int &multiplier, eCorvani::Schedule::Occurrence &occurrence)
{
    for (const auto &entry : namedMultiples) {
        if (entry.base == occurrence && entry.factor == multiplier) {
            occurrence = entry.named;
            // The factor is now part of the name, so leaving the multiplier at its old value would
            // count it twice.
            multiplier = 1;
            return;
        }
    }
}

QString CorvaniSchedule::occurrenceToString(eCorvani::Schedule::Occurrence occurrence)
{
    const OccurrenceInfo *entry = info(occurrence);
    return QString::fromLatin1(entry ? entry->text : "Any");
}

// Expects a folded pair. A named occurrence such as Fortnightly has no case and gives "Any"
// whatever the multiplier, while the one-argument overload returns its name.
QString CorvaniSchedule::occurrenceToString(int multiplier, eCorvani::Schedule::Occurrence occurrence)
{
    const QString count = QString::number(multiplier);
    switch (occurrence) {
    case Occurrence::Once:
        // For Once the multiplier is a number of times, not the length of a period: 3 gives "3
        // times".
        return multiplier == 1 ? QStringLiteral("Once") : QStringLiteral("%1 times").arg(count);
    case Occurrence::Daily:
        switch (multiplier) {
        case 1:
            return QStringLiteral("Daily");
        case 30:
            return QStringLiteral("Every thirty days");
        default:
            return QStringLiteral("Every %1 days").arg(count);
        }
    case Occurrence::Weekly:
        switch (multiplier) {
        case 1:
            return QStringLiteral("Weekly");
        case 2:
            return QStringLiteral("Every other week");
        case 3:
            return QStringLiteral("Every three weeks");
        case 4:
            return QStringLiteral("Every four weeks");
        case 8:
            return QStringLiteral("Every eight weeks");
        default:
            return QStringLiteral("Every %1 weeks").arg(count);
        }
    case Occurrence::EveryHalfMonth:
        return multiplier == 1 ? QStringLiteral("Every half month") : QStringLiteral("Every %1 half months").arg(count);
    case Occurrence::Monthly:
        switch (multiplier) {
        case 1:
            return QStringLiteral("Monthly");
        case 2:
            return QStringLiteral("Every two months");
        case 3:
            return QStringLiteral("Every three months");
        case 4:
            return QStringLiteral("Every four months");
        case 6:
            return QStringLiteral("Twice yearly");
        // Multiples are not carried over to a larger base, so Monthly x 12 reads "Every 12 months"
        // and not "Yearly".
        default:
            return QStringLiteral("Every %1 months").arg(count);
        }
    case Occurrence::Yearly:
        switch (multiplier) {
        case 1:
            return QStringLiteral("Yearly");
        case 2:
            return QStringLiteral("Every other year");
        default:
            return QStringLiteral("Every %1 years").arg(count);
        }
    default:
        return QStringLiteral("Any");
    }
}

// Names the unit that a multiplier counts, so only base occurrences have a text; EveryTwoMonths,
// for example, ends in the default and gives "Any".
QString CorvaniSchedule::occurrencePeriodToString(eCorvani::Schedule::Occurrence occurrence)
{
    switch (occurrence) {
    case Occurrence::Once:
        return QStringLiteral("Once");
    case Occurrence::Daily:
        return QStringLiteral("Day");
    case Occurrence::Weekly:
        return QStringLiteral("Week");
    case Occurrence::EveryHalfMonth:
        return QStringLiteral("Half-month");
    case Occurrence::Monthly:
        return QStringLiteral("Month");
    case Occurrence::Yearly:
        return QStringLiteral("Year");
    default:
        return QStringLiteral("Any");
    }
}

QString CorvaniSchedule::scheduleTypeToString(eCorvani::Schedule::Type type)
{
    using Type = eCorvani::Schedule::Type;
    switch (type) {
    case Type::Bill:
        return QStringLiteral("Bill");
    case Type::Deposit:
        return QStringLiteral("Deposit");
    case Type::Transfer:
        return QStringLiteral("Transfer");
    case Type::LoanPayment:
        return QStringLiteral("Loan payment");
    default:
        return QStringLiteral("Unknown");
    }
}

QString CorvaniSchedule::paymentMethodToString(eCorvani::Schedule::PaymentType paymentType)
{
    using PaymentType = eCorvani::Schedule::PaymentType;
    switch (paymentType) {
    case PaymentType::Any:
        return QStringLiteral("Any (Error)");
    case PaymentType::DirectDebit:
        return QStringLiteral("Direct debit");
    case PaymentType::DirectDeposit:
        return QStringLiteral("Direct deposit");
    case PaymentType::ManualDeposit:
        return QStringLiteral("Manual deposit");
    case PaymentType::Other:
        return QStringLiteral("Other");
    case PaymentType::WriteCheck:
        return QStringLiteral("Write check");
    case PaymentType::StandingOrder:
        return QStringLiteral("Standing order");
    case PaymentType::BankTransfer:
        return QStringLiteral("Bank transfer");
    }
    // Reached by a value without a case. The switch has no default, which lets a compiler warn
    // about an enumerator that is not handled.
    return QString();
}

QString CorvaniSchedule::weekendOptionToString(eCorvani::Schedule::WeekendOption weekendOption)
{
    using WeekendOption = eCorvani::Schedule::WeekendOption;
    switch (weekendOption) {
    case WeekendOption::MoveBefore:
        return QStringLiteral("Change the date to the previous processing day");
    case WeekendOption::MoveAfter:
        return QStringLiteral("Change the date to the next processing day");
    case WeekendOption::MoveNothing:
        return QStringLiteral("Do not change the date");
    }
    // As with the payment methods, a value without a case gives an empty string, not a placeholder
    // text.
    return QString();
}

// The multiplier is not considered. Weekly gives 52 even for a pair of Weekly x 2; unfolding the
// pair first with compoundToSimpleOccurrence() gives EveryOtherWeek and so 26.
int CorvaniSchedule::eventsPerYear(eCorvani::Schedule::Occurrence occurrence)
{
    return rate(occurrence, &OccurrenceInfo::eventsPerYear);
}

// Takes the named occurrence for the same reason: Weekly gives 7, EveryOtherWeek 14.
int CorvaniSchedule::daysBetweenEvents(eCorvani::Schedule::Occurrence occurrence)
{
    return rate(occurrence, &OccurrenceInfo::daysBetweenEvents);
}
