#include "corvanischedule.h"
#include "corvanischedule_p.h"

#include "corvaniaccount.h"
#include "corvanidates_p.h"
#include "corvaniexception.h"
#include "corvanifile.h"
#include "corvanitoday_p.h"
#include "icorvaniprocessingcalendar.h"

#include <QDebug>

#include <algorithm>
#include <limits>

using Occurrence = eCorvani::Schedule::Occurrence;
using WeekendOption = eCorvani::Schedule::WeekendOption;
using PaymentType = eCorvani::Schedule::PaymentType;
using ScheduleType = eCorvani::Schedule::Type;

namespace
{
// Set by the host before schedules are used; not owned.
ICorvaniProcessingCalendar *s_calendar = nullptr;

// A calendar that offers no processing day within a year is broken; the
// date is then left where it is rather than searched for forever.
constexpr int maxAdjustDays = 366;

// Beyond this many days no QDate exists, so longer steps need no arithmetic.
constexpr qint64 maxDaySpan = qint64(1) << 40;

bool hasStep(Occurrence occurrence)
{
    switch (occurrence) {
    case Occurrence::Daily:
    case Occurrence::Weekly:
    case Occurrence::EveryHalfMonth:
    case Occurrence::Monthly:
    case Occurrence::Yearly:
        return true;
    default:
        return false;
    }
}

QDate addDays(const QDate &date, qint64 days)
{
    if (days > maxDaySpan || days < -maxDaySpan) {
        return QDate();
    }
    return date.addDays(days);
}

QDate lastDayOfMonth(const QDate &date)
{
    return QDate(date.year(), date.month(), date.daysInMonth());
}

QDate halfMonthForward(const QDate &date)
{
    const int day = date.day();
    if (day <= 13) {
        return date.addDays(15);
    }
    if (day == 14) {
        return date.daysInMonth() >= 30 ? date.addDays(15) : date.addDays(date.daysInMonth() - 14);
    }
    if (day == 15) {
        return lastDayOfMonth(date);
    }
    if (day == date.daysInMonth()) {
        const QDate next = Corvani::addMonths(date, 1);
        return next.isValid() ? QDate(next.year(), next.month(), 15) : QDate();
    }
    return Corvani::addMonths(date.addDays(-15), 1);
}

QDate halfMonthBackward(const QDate &date)
{
    const int day = date.day();
    if (day >= 16) {
        return day == date.daysInMonth() ? QDate(date.year(), date.month(), 15) : date.addDays(-15);
    }
    if (day <= 13) {
        const QDate previous = Corvani::addMonths(date, -1);
        return previous.isValid() ? previous.addDays(15) : QDate();
    }
    if (day == 15) {
        return date.addDays(-15);
    }
    const QDate previous = Corvani::addMonths(date, -1);
    if (!previous.isValid()) {
        return QDate();
    }
    return previous.daysInMonth() >= 30 ? previous.addDays(15) : previous.addDays(previous.daysInMonth() - 14);
}

QDate addHalfMonths(QDate date, qint64 count)
{
    if (!date.isValid() || count == 0) {
        return date;
    }
    if (count > 0 && date.day() <= 12) {
        date = Corvani::addMonths(date, count / 2);
        return (count % 2 != 0 && date.isValid()) ? date.addDays(15) : date;
    }
    // Step by step, but from a day up to the 12th, or the 15th, two steps
    // always come back to the same day one month on (or back), so whole
    // months are taken at once. Every other day reaches one of those within
    // a few dozen steps, which keeps large counts fast.
    while (count != 0 && date.isValid()) {
        const int day = date.day();
        if ((count >= 2 || count <= -2) && (day <= 12 || day == 15)) {
            const qint64 months = count / 2;
            date = Corvani::addMonths(date, months);
            count -= months * 2;
            continue;
        }
        if (count > 0) {
            date = halfMonthForward(date);
            --count;
        } else {
            date = halfMonthBackward(date);
            ++count;
        }
    }
    return date;
}

// n steps of addMonths(m) one after the other: unlike one addMonths(n x m)
// the day sticks to the shortest month met on the way.
QDate repeatAddMonths(QDate date, qint64 months, qint64 steps)
{
    // Month lengths repeat every 4800 months, so after as many steps every
    // month the series will ever meet has been met; and a day up to the
    // 28th is never clamped. Either way the rest is one jump.
    for (int i = 0; steps > 0 && date.isValid() && date.day() > 28 && i < 4800; ++i, --steps) {
        date = Corvani::addMonths(date, months);
    }
    if (steps > 0 && date.isValid()) {
        date = Corvani::addMonths(date, steps * months);
    }
    return date;
}

// The same for addYears(m): only 29 February changes, and leap years repeat
// every 400 years.
QDate repeatAddYears(QDate date, qint64 years, qint64 steps)
{
    for (int i = 0; steps > 0 && date.isValid() && date.month() == 2 && date.day() == 29 && i < 400; ++i, --steps) {
        date = Corvani::addYears(date, years);
    }
    if (steps > 0 && date.isValid()) {
        date = Corvani::addYears(date, steps * years);
    }
    return date;
}
}

// --- private part ------------------------------------------------------------

void CorvaniSchedulePrivate::fixDate(QDate &date) const
{
    if (!m_startDate.isValid() || !date.isValid()) {
        return;
    }
    const int day = m_startDate.day();
    if (day != date.day() && day <= date.daysInMonth()) {
        date.setDate(date.year(), date.month(), day);
    }
}

QDate CorvaniSchedulePrivate::nextInSeries(const QDate &date) const
{
    if (!date.isValid()) {
        return QDate();
    }
    const qint64 m = m_occurrenceMultiplier;
    QDate next;
    switch (m_occurrence) {
    case Occurrence::Daily:
        next = addDays(date, m);
        break;
    case Occurrence::Weekly:
        next = addDays(date, 7 * m);
        break;
    case Occurrence::EveryHalfMonth:
        next = ::addHalfMonths(date, m);
        break;
    case Occurrence::Monthly:
        next = Corvani::addMonths(date, m);
        fixDate(next);
        break;
    case Occurrence::Yearly:
        next = Corvani::addYears(date, m);
        fixDate(next);
        break;
    default:
        return QDate();
    }
    // The series only ever moves forward; anything else ends it.
    return next > date ? next : QDate();
}

namespace
{
// The calendar repeats itself every 400 years, 4800 months.
qint64 unitsPer400Years(Occurrence occurrence)
{
    switch (occurrence) {
    case Occurrence::Monthly:
        return 4800;
    case Occurrence::Yearly:
        return 400;
    default:
        return 0;
    }
}

qint64 gcd(qint64 a, qint64 b)
{
    while (b != 0) {
        const qint64 r = a % b;
        a = b;
        b = r;
    }
    return a;
}
}

qint64 CorvaniSchedulePrivate::periodSteps() const
{
    const qint64 units = unitsPer400Years(m_occurrence);
    return units == 0 ? 0 : units / gcd(units, m_occurrenceMultiplier);
}

qint64 CorvaniSchedulePrivate::periodYears() const
{
    const qint64 units = unitsPer400Years(m_occurrence);
    return units == 0 ? 0 : 400 * (m_occurrenceMultiplier / gcd(units, m_occurrenceMultiplier));
}

namespace
{
/*
    Steps a series of due dates. Data files may hold a next due date
    thousands of millennia away from the dates asked about; walking there
    step by step would never end, so the walk skips ahead where it can land
    exactly on a date of the series:
    - days and weeks: the series is its first date plus whole steps;
    - half months: addHalfMonths by n steps is n single steps, so many steps
      are one call;
    - months and years on a day up to the 28th, which no month clamps: the
      series is its first date plus whole steps as well;
    - months and years on a later day, which the start date's day and short
      months decide: one period of steps brings the series back to the same
      place of the 400-year cycle. A period maps the day it starts with
      either to one day whatever it was (a month on the way took the start
      date's day back) or to the smaller of it and the shortest month met;
      either way a second period changes it no more. So from the end of the
      first period each period repeats the one before, 400 years on, and
      once the walk has gone through one, whole periods are skipped with one
      addYears.
*/
class SeriesWalk
{
public:
    SeriesWalk(const CorvaniSchedulePrivate *d, const QDate &due)
        : m_d(d)
        , m_due(due)
    {
    }
    const QDate &due() const
    {
        return m_due;
    }
    void step()
    {
        m_due = m_d->nextInSeries(m_due);
        ++m_steps;
    }
    /// Skips as many steps as keep the due date before @p limit (or fewer);
    /// the number of steps skipped.
    qint64 skipBefore(const QDate &limit)
    {
        if (!m_due.isValid() || !limit.isValid() || !(m_due < limit)) {
            return 0;
        }
        const qint64 multiplier = m_d->m_occurrenceMultiplier;
        switch (m_d->m_occurrence) {
        case Occurrence::Daily:
        case Occurrence::Weekly: {
            const qint64 days = multiplier * (m_d->m_occurrence == Occurrence::Weekly ? 7 : 1);
            const qint64 steps = (limit.toJulianDay() - m_due.toJulianDay()) / days;
            m_due = m_due.addDays(steps * days);
            return steps;
        }
        case Occurrence::EveryHalfMonth: {
            // Months between the two, with a year to spare for the missing
            // year 0 and the days within the months.
            const qint64 months = (qint64(limit.year()) - m_due.year() - 1) * 12 + limit.month() - m_due.month() - 2;
            const qint64 steps = months > 0 ? months * 2 / multiplier : 0;
            if (steps > 0) {
                m_due = ::addHalfMonths(m_due, steps * multiplier);
            }
            return steps;
        }
        default:
            break;
        }
        const QDate &start = m_d->m_startDate;
        const int anchor = start.isValid() ? start.day() : m_due.day();
        if (anchor <= 28 && m_due.day() == anchor) {
            // No month clamps such a day and fixDate keeps it: whole steps
            // at once, with a year to spare as above.
            const qint64 units = m_d->m_occurrence == Occurrence::Monthly ? (qint64(limit.year()) - m_due.year() - 1) * 12 + limit.month() - m_due.month() - 2
                                                                          : qint64(limit.year()) - m_due.year() - 2;
            const qint64 steps = units > 0 ? units / multiplier : 0;
            if (steps > 0) {
                m_due = m_d->m_occurrence == Occurrence::Monthly ? Corvani::addMonths(m_due, steps * multiplier) : Corvani::addYears(m_due, steps * multiplier);
            }
            return steps;
        }
        const qint64 period = m_d->periodSteps();
        if (period == 0 || m_steps < period) {
            return 0;
        }
        // Two years to spare cover the missing year 0 and the day within the year.
        const qint64 years = m_d->periodYears();
        const qint64 periods = (qint64(limit.year()) - m_due.year() - 2) / years;
        if (periods <= 0) {
            return 0;
        }
        m_due = Corvani::addYears(m_due, periods * years);
        return periods * period;
    }

private:
    const CorvaniSchedulePrivate *m_d;
    QDate m_due;
    qint64 m_steps = 0;
};

// Moving a date to a processing day takes it at most this far, so a due
// date further before a day is paid before that day whatever the option.
constexpr int adjustMargin = maxAdjustDays + 2;
}

// --- construction ----------------------------------------------------------------

CorvaniSchedule::CorvaniSchedule()
    : CorvaniObject(*new CorvaniSchedulePrivate)
{
}

CorvaniSchedule::CorvaniSchedule(const QString &id)
    : CorvaniObject(*new CorvaniSchedulePrivate, id)
{
}

CorvaniSchedule::CorvaniSchedule(const QString &name,
                                 eCorvani::Schedule::Type type,
                                 eCorvani::Schedule::Occurrence occurrence,
                                 int occurrenceMultiplier,
                                 eCorvani::Schedule::PaymentType paymentType,
                                 const QDate &startDate,
                                 const QDate &endDate,
                                 bool fixed,
                                 bool autoEnter)
    : CorvaniObject(*new CorvaniSchedulePrivate)
{
    Q_D(CorvaniSchedule);
    simpleToCompoundOccurrence(occurrenceMultiplier, occurrence);
    d->m_name = name;
    d->m_type = type;
    d->m_occurrence = occurrence;
    // A step of zero or less units would never move the series on.
    d->m_occurrenceMultiplier = qMax(1, occurrenceMultiplier);
    d->m_paymentType = paymentType;
    d->m_startDate = startDate;
    d->m_endDate = endDate;
    d->m_fixed = fixed;
    d->m_autoEnter = autoEnter;
}

CorvaniSchedule::CorvaniSchedule(const CorvaniSchedule &other)
    : CorvaniObject(*new CorvaniSchedulePrivate(*other.d_func()))
{
}

CorvaniSchedule::CorvaniSchedule(CorvaniSchedule &&other)
    : CorvaniSchedule()
{
    swap(*this, other);
}

CorvaniSchedule::CorvaniSchedule(const QString &id, const CorvaniSchedule &other)
    : CorvaniObject(*new CorvaniSchedulePrivate(*other.d_func()), id)
{
}

CorvaniSchedule &CorvaniSchedule::operator=(CorvaniSchedule other)
{
    swap(*this, other);
    return *this;
}

CorvaniSchedule::~CorvaniSchedule() = default;

bool CorvaniSchedule::operator==(const CorvaniSchedule &other) const
{
    Q_D(const CorvaniSchedule);
    const CorvaniSchedulePrivate *o = other.d_func();
    return CorvaniObject::operator==(other) //
        && d->m_occurrence == o->m_occurrence //
        && d->m_occurrenceMultiplier == o->m_occurrenceMultiplier //
        && d->m_type == o->m_type //
        && d->m_startDate == o->m_startDate //
        && d->m_paymentType == o->m_paymentType //
        && d->m_fixed == o->m_fixed //
        && d->m_transaction == o->m_transaction //
        && d->m_endDate == o->m_endDate //
        && d->m_lastDayInMonth == o->m_lastDayInMonth //
        && d->m_autoEnter == o->m_autoEnter //
        && d->m_lastPayment == o->m_lastPayment //
        && d->m_name == o->m_name;
}

bool CorvaniSchedule::operator<(const CorvaniSchedule &other) const
{
    return adjustedNextDueDate() < other.adjustedNextDueDate();
}

bool CorvaniSchedule::hasReferenceTo(const QString &id) const
{
    Q_D(const CorvaniSchedule);
    return d->m_transaction.hasReferenceTo(id);
}

bool CorvaniSchedule::replaceId(const QString &newId, const QString &oldId)
{
    Q_D(CorvaniSchedule);
    return d->m_transaction.replaceId(newId, oldId);
}

// --- plain fields ---------------------------------------------------------------------

QString CorvaniSchedule::name() const
{
    Q_D(const CorvaniSchedule);
    return d->m_name;
}

void CorvaniSchedule::setName(const QString &name)
{
    Q_D(CorvaniSchedule);
    d->m_name = name;
}

eCorvani::Schedule::Type CorvaniSchedule::type() const
{
    Q_D(const CorvaniSchedule);
    return d->m_type;
}

void CorvaniSchedule::setType(eCorvani::Schedule::Type type)
{
    Q_D(CorvaniSchedule);
    d->m_type = type;
}

eCorvani::Schedule::Occurrence CorvaniSchedule::occurrence() const
{
    Q_D(const CorvaniSchedule);
    return d->m_occurrence;
}

void CorvaniSchedule::setOccurrence(eCorvani::Schedule::Occurrence occurrence)
{
    Q_D(CorvaniSchedule);
    int multiplier = 1;
    simpleToCompoundOccurrence(multiplier, occurrence);
    d->m_occurrence = occurrence;
    d->m_occurrenceMultiplier = qMax(1, multiplier);
}

void CorvaniSchedule::setOccurrencePeriod(eCorvani::Schedule::Occurrence occurrence)
{
    Q_D(CorvaniSchedule);
    d->m_occurrence = occurrence;
}

int CorvaniSchedule::occurrenceMultiplier() const
{
    Q_D(const CorvaniSchedule);
    return d->m_occurrenceMultiplier;
}

void CorvaniSchedule::setOccurrenceMultiplier(int multiplier)
{
    Q_D(CorvaniSchedule);
    d->m_occurrenceMultiplier = qMax(1, multiplier);
}

eCorvani::Schedule::Occurrence CorvaniSchedule::baseOccurrence() const
{
    Q_D(const CorvaniSchedule);
    int multiplier = d->m_occurrenceMultiplier;
    Occurrence occurrence = d->m_occurrence;
    compoundToSimpleOccurrence(multiplier, occurrence);
    return occurrence;
}

eCorvani::Schedule::PaymentType CorvaniSchedule::paymentType() const
{
    Q_D(const CorvaniSchedule);
    return d->m_paymentType;
}

void CorvaniSchedule::setPaymentType(eCorvani::Schedule::PaymentType type)
{
    Q_D(CorvaniSchedule);
    d->m_paymentType = type;
}

QDate CorvaniSchedule::startDate() const
{
    Q_D(const CorvaniSchedule);
    return d->m_startDate.isValid() ? d->m_startDate : nextDueDate();
}

void CorvaniSchedule::setStartDate(const QDate &date)
{
    Q_D(CorvaniSchedule);
    d->m_startDate = date;
}

QDate CorvaniSchedule::nextDueDate() const
{
    Q_D(const CorvaniSchedule);
    return d->m_transaction.postDate();
}

void CorvaniSchedule::setNextDueDate(const QDate &date)
{
    Q_D(CorvaniSchedule);
    if (date.isValid()) {
        d->m_transaction.setPostDate(date);
    }
}

QDate CorvaniSchedule::endDate() const
{
    Q_D(const CorvaniSchedule);
    return d->m_endDate;
}

void CorvaniSchedule::setEndDate(const QDate &date)
{
    Q_D(CorvaniSchedule);
    d->m_endDate = date;
}

bool CorvaniSchedule::willEnd() const
{
    Q_D(const CorvaniSchedule);
    return d->m_endDate.isValid();
}

QDate CorvaniSchedule::lastPayment() const
{
    Q_D(const CorvaniSchedule);
    return d->m_lastPayment;
}

void CorvaniSchedule::setLastPayment(const QDate &date)
{
    Q_D(CorvaniSchedule);
    // Payments recorded out of turn are only kept while they are later than
    // the last payment.
    auto &recorded = d->m_recordedPayments;
    recorded.erase(std::remove_if(recorded.begin(),
                                  recorded.end(),
                                  [&date](const QDate &payment) {
                                      return !date.isValid() || payment < date;
                                  }),
                   recorded.end());
    d->m_lastPayment = date;
    if (!d->m_startDate.isValid()) {
        d->m_startDate = date;
    }
}

bool CorvaniSchedule::isFixed() const
{
    Q_D(const CorvaniSchedule);
    return d->m_fixed;
}

void CorvaniSchedule::setFixed(bool fixed)
{
    Q_D(CorvaniSchedule);
    d->m_fixed = fixed;
}

bool CorvaniSchedule::autoEnter() const
{
    Q_D(const CorvaniSchedule);
    return d->m_autoEnter;
}

void CorvaniSchedule::setAutoEnter(bool autoEnter)
{
    Q_D(CorvaniSchedule);
    d->m_autoEnter = autoEnter;
}

bool CorvaniSchedule::lastDayInMonth() const
{
    Q_D(const CorvaniSchedule);
    return d->m_lastDayInMonth;
}

void CorvaniSchedule::setLastDayInMonth(bool lastDayInMonth)
{
    Q_D(CorvaniSchedule);
    d->m_lastDayInMonth = lastDayInMonth;
}

eCorvani::Schedule::WeekendOption CorvaniSchedule::weekendOption() const
{
    Q_D(const CorvaniSchedule);
    return d->m_weekendOption;
}

void CorvaniSchedule::setWeekendOption(eCorvani::Schedule::WeekendOption option)
{
    Q_D(CorvaniSchedule);
    const bool moves = option == WeekendOption::MoveBefore || option == WeekendOption::MoveAfter;
    d->m_weekendOption = moves ? option : WeekendOption::MoveNothing;
}

CorvaniTransaction CorvaniSchedule::transaction() const
{
    Q_D(const CorvaniSchedule);
    return d->m_transaction;
}

void CorvaniSchedule::setTransaction(const CorvaniTransaction &transaction)
{
    setTransaction(transaction, false);
}

void CorvaniSchedule::setTransaction(const CorvaniTransaction &transaction, bool noDateCheck)
{
    Q_D(CorvaniSchedule);
    CorvaniTransaction t(transaction);
    if (!noDateCheck) {
        if (!t.postDate().isValid()) {
            t.setPostDate(nextDueDate());
        }
        if (!t.postDate().isValid()) {
            return;
        }
    }

    // A template is not tied to one bank statement line, and the payee of a
    // category split is that of the transfer, not of the category.
    const CorvaniFile *file = CorvaniFile::instance();
    QList<CorvaniSplit> &splits = t.splits();
    for (int i = 0; i < splits.size(); ++i) {
        CorvaniSplit &split = splits[i];
        if (!split.bankID().isEmpty()) {
            split.setBankID(QString());
        }
        if (i > 0 && !split.payeeId().isEmpty() && file->storageAttached() && split.accountId() != QLatin1String("Phony-ID")) {
            if (file->account(split.accountId()).isIncomeExpense()) {
                split.setPayeeId(QString());
            }
        }
    }

    d->m_transaction = t;
    d->m_transaction.clearId();
}

QList<QDate> CorvaniSchedule::recordedPayments() const
{
    Q_D(const CorvaniSchedule);
    return d->m_recordedPayments;
}

void CorvaniSchedule::recordPayment(const QDate &date)
{
    Q_D(CorvaniSchedule);
    d->m_recordedPayments.append(date);
}

int CorvaniSchedule::variation() const
{
    Q_D(const CorvaniSchedule);
    return d->m_fixed ? 0 : 10;
}

void CorvaniSchedule::setVariation(int variation)
{
    Q_UNUSED(variation)
}

// --- dates ------------------------------------------------------------------------------

QDate CorvaniSchedule::adjustedDate(QDate date, eCorvani::Schedule::WeekendOption option) const
{
    if (option == WeekendOption::MoveNothing || !date.isValid() || isProcessingDate(date)) {
        return date;
    }
    const int step = option == WeekendOption::MoveBefore ? -1 : 1;
    QDate candidate = date;
    for (int i = 0; i < maxAdjustDays; ++i) {
        candidate = candidate.addDays(step);
        if (!candidate.isValid()) {
            break;
        }
        if (isProcessingDate(candidate)) {
            return candidate;
        }
    }
    qWarning("No processing day within a year of %s, the date stays unchanged", qPrintable(date.toString(Qt::ISODate)));
    return date;
}

bool CorvaniSchedule::isProcessingDate(const QDate &date) const
{
    if (s_calendar) {
        return s_calendar->isProcessingDate(date);
    }
    const int day = date.dayOfWeek();
    return day >= 1 && day <= 5;
}

QDate CorvaniSchedule::adjustedNextDueDate() const
{
    Q_D(const CorvaniSchedule);
    if (isFinished()) {
        return QDate();
    }
    QDate due = nextDueDate();
    if (d->m_lastDayInMonth && due.isValid()) {
        due = lastDayOfMonth(due);
    }
    return adjustedDate(due, d->m_weekendOption);
}

QDate CorvaniSchedule::nextPaymentDate(const bool &adjust, const QDate &refDate) const
{
    Q_D(const CorvaniSchedule);
    const WeekendOption option = adjust ? d->m_weekendOption : WeekendOption::MoveNothing;

    const QDate end = adjustedDate(d->m_endDate, option);
    if (end.isValid() && end < refDate) {
        return QDate();
    }

    QDate due = nextDueDate();
    QDate pay = adjustedDate(due, option);
    const auto open = [&]() {
        return pay > refDate && !d->m_recordedPayments.contains(due);
    };

    if (pay.isValid() && !open()) {
        if (d->m_occurrence == Occurrence::Once) {
            if (pay <= refDate || d->m_lastPayment.isValid()) {
                return QDate();
            }
        } else if (hasStep(d->m_occurrence)) {
            SeriesWalk walk(d, due);
            do {
                walk.step();
                walk.skipBefore(refDate.addDays(-adjustMargin));
                due = walk.due();
                pay = adjustedDate(due, option);
                // Moved dates never go back as the series goes on, so once
                // past the end nothing later can be due.
                if (end.isValid() && pay > end) {
                    return QDate();
                }
            } while (pay.isValid() && !open());
        } else {
            return QDate();
        }
    }

    if (pay.isValid() && end.isValid() && pay > end) {
        return QDate();
    }
    return pay;
}

QDate CorvaniSchedule::nextPaymentDate(const bool &adjust) const
{
    return nextPaymentDate(adjust, Corvani::today());
}

QDate CorvaniSchedule::adjustedNextPayment(const QDate &refDate) const
{
    return nextPaymentDate(true, refDate);
}

QDate CorvaniSchedule::adjustedNextPayment() const
{
    return nextPaymentDate(true);
}

QDate CorvaniSchedule::nextPayment(const QDate &refDate) const
{
    return nextPaymentDate(false, refDate);
}

QDate CorvaniSchedule::nextPayment() const
{
    return nextPaymentDate(false);
}

namespace
{
/*
    Hands the moved payment dates from @p from to @p to, ascending, to
    @p visit: visit.add(date) for each; a visitor that only counts
    (visit.counts) is told of whole periods at once, visit.addMany(n).
*/
template<typename Visitor>
void visitPayments(const CorvaniSchedule &s, const CorvaniSchedulePrivate *d, const QDate &from, const QDate &to, Visitor &visit)
{
    const WeekendOption option = d->m_weekendOption;

    const QDate end = s.adjustedDate(d->m_endDate, option);
    QDate last = to;
    if (d->m_endDate.isValid() && d->m_endDate < to) {
        last = end;
    }
    const QDate begin = s.adjustedDate(s.startDate(), option);

    if ((d->m_endDate.isValid() && end < from) || begin > last) {
        return;
    }

    if (d->m_occurrence == Occurrence::Once) {
        // The one event is the start, not the next due date.
        if (begin.isValid() && begin >= from) {
            visit.add(begin);
        }
        return;
    }
    if (!hasStep(d->m_occurrence)) {
        return;
    }

    SeriesWalk walk(d, s.nextDueDate());
    QDate pay = s.adjustedDate(walk.due(), option);
    const QDate beforeFrom = from.addDays(-adjustMargin);
    const QDate beforeLast = last.addDays(-adjustMargin);
    while (pay.isValid() && pay <= last) {
        if (pay >= from) {
            visit.add(pay);
        }
        walk.step();
        if (walk.due() < beforeFrom) {
            walk.skipBefore(beforeFrom);
        } else if (visit.counts && walk.due() > from.addDays(adjustMargin)) {
            // Every date of a skipped period lies within the range.
            visit.addMany(walk.skipBefore(beforeLast));
        }
        pay = s.adjustedDate(walk.due(), option);
    }
}

struct DateList {
    static constexpr bool counts = false;
    QList<QDate> dates;
    void add(const QDate &date)
    {
        dates.append(date);
    }
    void addMany(qint64)
    {
    }
};

struct DateCount {
    static constexpr bool counts = true;
    qint64 count = 0;
    void add(const QDate &)
    {
        ++count;
    }
    void addMany(qint64 n)
    {
        count += n;
    }
};
}

QList<QDate> CorvaniSchedule::paymentDates(const QDate &startDate, const QDate &endDate) const
{
    Q_D(const CorvaniSchedule);
    DateList list;
    visitPayments(*this, d, startDate, endDate, list);
    return list.dates;
}

int CorvaniSchedule::transactionsRemaining() const
{
    Q_D(const CorvaniSchedule);
    return transactionsRemainingUntil(adjustedDate(d->m_endDate, d->m_weekendOption));
}

int CorvaniSchedule::transactionsRemainingUntil(const QDate &endDate) const
{
    Q_D(const CorvaniSchedule);
    const QDate start = d->m_lastPayment.isValid() ? d->m_lastPayment : startDate();
    if (!start.isValid() || !endDate.isValid()) {
        return 0;
    }
    // Counted, not listed: the dates of a file may span more payments than
    // a list can hold.
    DateCount count;
    visitPayments(*this, d, start, endDate, count);
    return int(qMin<qint64>(count.count, std::numeric_limits<int>::max()));
}

QDate CorvaniSchedule::dateAfter(int transactions) const
{
    Q_D(const CorvaniSchedule);
    const QDate start = startDate();
    if (transactions <= 0 || !start.isValid() || !hasStep(d->m_occurrence)) {
        return start;
    }
    // Computed rather than stepped, so that no count takes long; the results
    // equal stepping (n - 1) times without the day anchor.
    const qint64 steps = qint64(transactions) - 1;
    const qint64 m = d->m_occurrenceMultiplier;
    switch (d->m_occurrence) {
    case Occurrence::Daily:
        return addDays(start, steps * m);
    case Occurrence::Weekly:
        return steps * m > maxDaySpan ? QDate() : addDays(start, 7 * steps * m);
    case Occurrence::EveryHalfMonth:
        return ::addHalfMonths(start, steps * m);
    case Occurrence::Monthly:
        return repeatAddMonths(start, m, steps);
    case Occurrence::Yearly:
        return repeatAddYears(start, m, steps);
    default:
        return start;
    }
}

bool CorvaniSchedule::isFinished() const
{
    Q_D(const CorvaniSchedule);
    if (!d->m_lastPayment.isValid()) {
        return false;
    }
    if (d->m_endDate.isValid()) {
        const QDate due = nextDueDate();
        if (d->m_lastPayment >= d->m_endDate || !due.isValid() || due > d->m_endDate) {
            return true;
        }
    }
    return d->m_occurrence == Occurrence::Once;
}

bool CorvaniSchedule::isOverdue() const
{
    return !isFinished() && adjustedNextDueDate() < Corvani::today();
}

bool CorvaniSchedule::hasRecordedPayment(const QDate &date) const
{
    Q_D(const CorvaniSchedule);
    if (d->m_lastPayment.isValid() && d->m_lastPayment >= date) {
        return true;
    }
    return d->m_recordedPayments.contains(date);
}

QDate CorvaniSchedule::addHalfMonths(QDate date, int count) const
{
    return ::addHalfMonths(date, count);
}

void CorvaniSchedule::fixDate(QDate &date) const
{
    Q_D(const CorvaniSchedule);
    d->fixDate(date);
}

// --- accounts --------------------------------------------------------------------------

CorvaniAccount CorvaniSchedule::account(int count) const
{
    Q_D(const CorvaniSchedule);
    const CorvaniFile *file = CorvaniFile::instance();
    for (const CorvaniSplit &split : d->m_transaction.splits()) {
        try {
            CorvaniAccount account = file->account(split.accountId());
            if (account.isAssetLiability() && --count == 0) {
                return account;
            }
        } catch (const CorvaniException &) {
            qWarning("Schedule '%s' references unknown account '%s'", qPrintable(id()), qPrintable(split.accountId()));
            return CorvaniAccount();
        }
    }
    return CorvaniAccount();
}

CorvaniAccount CorvaniSchedule::transferAccount() const
{
    return account(2);
}

void CorvaniSchedule::validate(bool idMustBeEmpty) const
{
    Q_D(const CorvaniSchedule);
    if (idMustBeEmpty && !id().isEmpty()) {
        throw CORVANIEXCEPTION("ID for schedule not empty when required");
    }
    if (d->m_occurrence == Occurrence::Any) {
        throw CORVANIEXCEPTION("Invalid occurrence type for schedule");
    }
    if (d->m_type == ScheduleType::Any) {
        throw CORVANIEXCEPTION("Invalid type for schedule");
    }
    if (!nextDueDate().isValid()) {
        throw CORVANIEXCEPTION("Invalid next due date for schedule");
    }
    if (d->m_paymentType == PaymentType::Any) {
        throw CORVANIEXCEPTION("Invalid payment type for schedule");
    }
    if (d->m_transaction.splitCount() == 0) {
        throw CORVANIEXCEPTION("Scheduled transaction does not contain splits");
    }
    if (d->m_type == ScheduleType::Bill && (d->m_paymentType == PaymentType::DirectDeposit || d->m_paymentType == PaymentType::ManualDeposit)) {
        throw CORVANIEXCEPTION("Invalid payment type for bills");
    }
    if (d->m_type == ScheduleType::Deposit && (d->m_paymentType == PaymentType::WriteCheck || d->m_paymentType == PaymentType::DirectDebit)) {
        throw CORVANIEXCEPTION("Invalid payment type for deposits");
    }
}

QString CorvaniSchedule::occurrenceToString() const
{
    Q_D(const CorvaniSchedule);
    return occurrenceToString(d->m_occurrenceMultiplier, d->m_occurrence);
}

// --- class-wide -----------------------------------------------------------------------------

void CorvaniSchedule::setProcessingCalendar(ICorvaniProcessingCalendar *calendar)
{
    s_calendar = calendar;
}

ICorvaniProcessingCalendar *CorvaniSchedule::processingCalendar()
{
    return s_calendar;
}
