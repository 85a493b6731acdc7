/*
    The date rules of schedules, whose dates, occurrences and multipliers
    come from data files. A schedule is made from the input, then every date
    function is asked about dates the input gives. No call may hang (the
    fuzzer's time limit catches one that does), and the answers must hold
    together: payment dates ascend within the range asked for (several
    moved off a weekend onto one day count each), the series lands where
    stepping it one date at a time lands, the next payment lies after the
    reference date, and steps move forward.
*/

#include "corvanischedule.h"

#include "fuzzcheck.h"
#include "fuzzinput.h"

#include <QList>

#include <cstdint>
#include <iterator>

using Occurrence = eCorvani::Schedule::Occurrence;
using WeekendOption = eCorvani::Schedule::WeekendOption;

namespace
{
const Occurrence occurrences[] = {Occurrence::Any,
                                  Occurrence::Once,
                                  Occurrence::Daily,
                                  Occurrence::Weekly,
                                  Occurrence::Fortnightly,
                                  Occurrence::EveryOtherWeek,
                                  Occurrence::EveryHalfMonth,
                                  Occurrence::EveryThreeWeeks,
                                  Occurrence::EveryThirtyDays,
                                  Occurrence::Monthly,
                                  Occurrence::EveryFourWeeks,
                                  Occurrence::EveryEightWeeks,
                                  Occurrence::EveryTwoMonths,
                                  Occurrence::EveryThreeMonths,
                                  Occurrence::TwiceYearly,
                                  Occurrence::EveryOtherYear,
                                  Occurrence::Quarterly,
                                  Occurrence::EveryFourMonths,
                                  Occurrence::Yearly};

QString show(const QDate &date)
{
    return date.isValid() ? date.toString(Qt::ISODate) + QLatin1Char('/') + QString::number(date.toJulianDay()) : QStringLiteral("invalid");
}

CorvaniSchedule scheduleFrom(FuzzInput &in)
{
    const Occurrence occurrence = in.below(8) == 0 ? static_cast<Occurrence>(in.any<int>()) : occurrences[in.below(int(std::size(occurrences)))];
    // One value at a time: the order in which arguments are evaluated is
    // the compiler's, and an input must mean the same under every one.
    const int multiplier = in.count();
    const QDate start = in.date();
    const QDate end = in.flag() ? in.date() : QDate();
    const bool fixed = in.flag();
    const bool autoEnter = in.flag();
    CorvaniSchedule s(QStringLiteral("fuzzed"),
                      eCorvani::Schedule::Type::Bill,
                      occurrence,
                      multiplier,
                      eCorvani::Schedule::PaymentType::Other,
                      start,
                      end,
                      fixed,
                      autoEnter);
    if (in.flag()) {
        // As loaded from a file: the pair as stored, unchecked.
        s.setOccurrencePeriod(occurrences[in.below(int(std::size(occurrences)))]);
        s.setOccurrenceMultiplier(in.count());
    }
    if (in.flag()) {
        s.setNextDueDate(in.date());
    }
    if (in.flag()) {
        s.setLastPayment(in.date());
    }
    for (int i = in.below(3); i > 0; --i) {
        s.recordPayment(in.date());
    }
    s.setLastDayInMonth(in.flag());
    s.setWeekendOption(static_cast<WeekendOption>(in.below(4)));
    return s;
}

// What paymentDates() gives for a schedule without an end date, worked out
// one step of the series at a time: a copy whose next due date is the date
// reached is asked for the payment after it. False when that takes more than
// @p maxSteps steps.
bool paymentDatesByStepping(const CorvaniSchedule &s, const QDate &from, const QDate &to, int maxSteps, QList<QDate> &dates)
{
    CorvaniSchedule stepper = s;
    stepper.setEndDate(QDate());
    stepper.setLastPayment(QDate());
    const WeekendOption option = s.weekendOption();
    if (s.adjustedDate(s.startDate(), option) > to) {
        return true;
    }
    QDate due = s.nextDueDate();
    for (int step = 0; step < maxSteps; ++step) {
        const QDate pay = s.adjustedDate(due, option);
        if (!pay.isValid() || pay > to) {
            return true;
        }
        if (pay >= from) {
            dates.append(pay);
        }
        stepper.setNextDueDate(due);
        due = stepper.nextPayment(due);
    }
    return false;
}

QString describe(const CorvaniSchedule &s)
{
    return QStringLiteral("occurrence %1 x %2, start %3, next due %4, end %5, last payment %6, weekend option %7")
        .arg(QString::number(int(s.occurrence())),
             QString::number(s.occurrenceMultiplier()),
             show(s.startDate()),
             show(s.nextDueDate()),
             show(s.endDate()),
             show(s.lastPayment()),
             QString::number(int(s.weekendOption())));
}

QString show(const QList<QDate> &dates)
{
    QStringList shown;
    for (const QDate &date : dates.mid(0, 5)) {
        shown.append(show(date));
    }
    return QString::number(dates.size()) + QStringLiteral(" dates: ") + shown.join(QLatin1Char(' '));
}

void checkPaymentDates(const CorvaniSchedule &s, const QDate &from, const QDate &to)
{
    const QList<QDate> dates = s.paymentDates(from, to);
    QDate previous;
    for (const QDate &date : dates) {
        FUZZ_CHECK(date.isValid() && (!from.isValid() || date >= from) && (!to.isValid() || date <= to),
                   show(date) + QStringLiteral(" outside ") + show(from) + QStringLiteral(" to ") + show(to));
        // Not strictly: dates moved off a weekend may meet on one day.
        FUZZ_CHECK(!previous.isValid() || date >= previous, show(previous) + QStringLiteral(" then ") + show(date));
        previous = date;
    }
}
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const CorvaniSchedule s = scheduleFrom(in);
    if (!qEnvironmentVariableIsEmpty("ZVK_FUZZ_LOG")) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(describe(s)));
    }

    while (!in.atEnd()) {
        switch (in.below(10)) {
        case 0: {
            // A list is as long as the range asked for; ranges of a few
            // decades, as forecasts and views ask. The counts below take
            // any span.
            const QDate from = in.date();
            checkPaymentDates(s, from, from.addDays(in.flag() ? in.below(20000) : in.below(800)));
            break;
        }
        case 1: {
            const QDate ref = in.date();
            const bool adjust = in.flag();
            const QDate next = s.nextPaymentDate(adjust, ref);
            FUZZ_CHECK(!next.isValid() || !ref.isValid() || next > ref, show(ref) + QStringLiteral(" gives ") + show(next));
            break;
        }
        case 2:
            s.transactionsRemaining();
            s.transactionsRemainingUntil(in.date());
            break;
        case 3: {
            const int n = in.count();
            const QDate after = s.dateAfter(n);
            FUZZ_CHECK(!after.isValid() || n <= 0 || !s.startDate().isValid() || after >= s.startDate(), show(after));
            break;
        }
        case 4: {
            const QDate date = in.date();
            const int count = in.count();
            const QDate moved = s.addHalfMonths(date, count);
            FUZZ_CHECK(!moved.isValid() || !date.isValid() || count == 0 || (count > 0) == (moved > date),
                       show(date) + QStringLiteral(" by ") + QString::number(count) + QStringLiteral(" half months: ") + show(moved));
            break;
        }
        case 5: {
            QDate date = in.date();
            s.fixDate(date);
            s.adjustedDate(date, static_cast<WeekendOption>(in.below(4)));
            break;
        }
        case 6:
            s.isFinished();
            s.isOverdue();
            s.adjustedNextDueDate();
            s.nextPayment();
            s.adjustedNextPayment();
            break;
        case 7:
            s.hasRecordedPayment(in.date());
            s.occurrenceToString();
            break;
        case 8: {
            // Far from the next due date whole periods are skipped: they must
            // land where stepping lands.
            CorvaniSchedule open = s;
            open.setEndDate(QDate());
            const QDate from = in.date();
            const QDate to = from.addDays(in.below(400));
            QList<QDate> expected;
            // The stored occurrences that step; the others list nothing.
            static const QList<Occurrence> stepping{Occurrence::Daily, Occurrence::Weekly, Occurrence::EveryHalfMonth, Occurrence::Monthly, Occurrence::Yearly};
            const bool stepped = stepping.contains(open.occurrence()) && paymentDatesByStepping(open, from, to, 30000, expected);
            if (stepped && from.isValid()) {
                const QList<QDate> dates = open.paymentDates(from, to);
                FUZZ_CHECK(dates == expected,
                           describe(open) + QStringLiteral("\nfrom %1 to %2: %3; stepping gives %4").arg(show(from), show(to), show(dates), show(expected)));
            }
            break;
        }
        default: {
            int multiplier = in.count();
            Occurrence occurrence = occurrences[in.below(int(std::size(occurrences)))];
            CorvaniSchedule::simpleToCompoundOccurrence(multiplier, occurrence);
            CorvaniSchedule::compoundToSimpleOccurrence(multiplier, occurrence);
            CorvaniSchedule::eventsPerYear(occurrence);
            CorvaniSchedule::daysBetweenEvents(occurrence);
            break;
        }
        }
    }
    return 0;
}
