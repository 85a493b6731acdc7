// The store's scheduled transactions.

#include "corvanistoragemgr.h"
#include "corvanistoragemgr_p.h"

#include "corvaniexception.h"

#include <QRegularExpression>

#include <algorithm>

// Keeps the scheduled transactions in a map by id and answers filtered queries over them. Loading
// replaces the map and rebuilds the id counter from the digits after SCH, so it has to precede
// adding. A new schedule is validated and its accounts checked before it gets an id; later changes
// and removals are matched by that id. The two list queries walk the whole map and drop a schedule
// at the first test it fails, one taking single values and a date range, the other bit masks and a
// single day.
void CorvaniStorageMgr::loadSchedules(const QMap<QString, CorvaniSchedule> &map)
{
    Q_D(CorvaniStorageMgr);
    static const QRegularExpression idPattern(QStringLiteral("SCH(\\d+)$"));
    d->schedules = map;
    CorvaniStorageMgrPrivate::rebuildCounter(d->scheduleSeq, map, idPattern);
}

void CorvaniStorageMgr::addSchedule(CorvaniSchedule &schedule)
{
    Q_D(CorvaniStorageMgr);
    // An id is given only by the store, so a schedule that already carries one is rejected before
    // anything else is looked at.
    if (!schedule.id().isEmpty()) {
        throw CORVANIEXCEPTION("schedule already contains an id");
    }
    schedule.validate(false);
    // Each split must name an account that is already stored, so accounts have to be added before
    // the schedules that use them. The check runs before an id is drawn, and one bad split rejects
    // the whole schedule with the map unchanged.
    const QList<CorvaniSplit> splits = schedule.transaction().splits();
    for (const CorvaniSplit &split : splits) {
        if (!d->accounts.contains(split.accountId())) {
            throw CORVANIEXCEPTION("bad account id");
        }
    }
    const QString id = d->nextScheduleId();
    const CorvaniSchedule stored(id, schedule);
    d->schedules.insert(id, stored);
    schedule = stored;
}

void CorvaniStorageMgr::modifySchedule(const CorvaniSchedule &schedule)
{
    Q_D(CorvaniStorageMgr);
    if (!d->schedules.contains(schedule.id())) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown schedule '%1'").arg(schedule.id()));
    }
    d->schedules.modify(schedule.id(), schedule);
}

void CorvaniStorageMgr::removeSchedule(const CorvaniSchedule &schedule)
{
    Q_D(CorvaniStorageMgr);
    if (!d->schedules.contains(schedule.id())) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown schedule '%1'").arg(schedule.id()));
    }
    d->schedules.remove(schedule.id());
}

CorvaniSchedule CorvaniStorageMgr::schedule(const QString &id) const
{
    Q_D(const CorvaniStorageMgr);
    const auto it = d->schedules.find(id);
    if (it == d->schedules.end()) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown schedule '%1'").arg(id));
    }
    return it.value();
}

// Lists the schedules that pass every filter given. Any for an enum, an empty account id, an
// invalid date or false for overdue switches that filter off, so with all of them off the full
// list comes back.
QList<CorvaniSchedule> CorvaniStorageMgr::scheduleList(const QString &accountId,
                                                       eCorvani::Schedule::Type type,
                                                       eCorvani::Schedule::Occurrence occurrence,
                                                       eCorvani::Schedule::PaymentType paymentType,
                                                       const QDate &startDate,
                                                       const QDate &endDate,
                                                       bool overdue) const
{
    Q_D(const CorvaniStorageMgr);
    namespace Schedule = eCorvani::Schedule;
    QList<CorvaniSchedule> list;
    for (auto it = d->schedules.begin(); it != d->schedules.end(); ++it) {
        const CorvaniSchedule &schedule = it.value();
        // The cheap tests first; payment dates are computed last.
        if (type != Schedule::Type::Any && schedule.type() != type) {
            continue;
        }
        if (occurrence != Schedule::Occurrence::Any && schedule.baseOccurrence() != occurrence) {
            continue;
        }
        if (paymentType != Schedule::PaymentType::Any && schedule.paymentType() != paymentType) {
            continue;
        }
        // One matching split is enough, so a transfer between two accounts is listed for either of
        // them.
        if (!accountId.isEmpty()) {
            const QList<CorvaniSplit> splits = schedule.transaction().splits();
            const bool found = std::any_of(splits.cbegin(), splits.cend(), [&accountId](const CorvaniSplit &split) {
                return split.accountId() == accountId;
            });
            if (!found) {
                continue;
            }
        }
        // With both dates given, at least one payment must fall in the range; a schedule that
        // merely spans it without a payment is dropped.
        if (startDate.isValid() && endDate.isValid()) {
            if (schedule.paymentDates(startDate, endDate).isEmpty()) {
                continue;
            }
        } else if (startDate.isValid()) {
            // The search starts one day early so that a payment on startDate itself can count: for
            // 10 June it asks for the next payment from 9 June. An invalid result means that none
            // is left.
            if (!schedule.nextPayment(startDate.addDays(-1)).isValid()) {
                continue;
            }
        } else if (endDate.isValid()) {
            // With only an end date, the start of the schedule decides and no payment dates are
            // computed. One that starts on endDate itself is kept.
            if (schedule.startDate() > endDate) {
                continue;
            }
        }
        // With overdue false, overdue schedules are still listed along with the rest.
        if (overdue && !schedule.isOverdue()) {
            continue;
        }
        list.append(schedule);
    }
    return list;
}

QList<CorvaniSchedule>
CorvaniStorageMgr::scheduleListEx(int scheduleTypes, int scheduleOcurrences, int schedulePaymentTypes, QDate date, const QStringList &accounts) const
{
    Q_D(const CorvaniStorageMgr);
    QList<CorvaniSchedule> list;
    // This query is about one day, so without a valid date the result is empty, where
    // scheduleList() would just skip the date filter.
    if (!date.isValid()) {
        return list;
    }
    for (auto it = d->schedules.begin(); it != d->schedules.end(); ++it) {
        const CorvaniSchedule &schedule = it.value();
        // Each of the three masks is tested bit by bit against the value in the schedule, and a
        // mask of 0 lets everything pass. A mask of 6, for instance, accepts the values 2 and 4
        // but not 1.
        if (scheduleTypes && !(scheduleTypes & int(schedule.type()))) {
            continue;
        }
        if (scheduleOcurrences && !(scheduleOcurrences & int(schedule.baseOccurrence()))) {
            continue;
        }
        if (schedulePaymentTypes && !(schedulePaymentTypes & int(schedule.paymentType()))) {
            continue;
        }
        // Using the same day as start and end narrows the range to that day, so only schedules
        // with a payment due on it remain.
        if (schedule.paymentDates(date, date).isEmpty()) {
            continue;
        }
        if (schedule.isFinished()) {
            continue;
        }
        // A payment already recorded for the day takes the schedule off the list, even though the
        // day is one of its payment dates.
        if (schedule.hasRecordedPayment(date)) {
            continue;
        }
        if (!accounts.isEmpty() && accounts.contains(schedule.account(1).id())) {
            continue;
        }
        list.append(schedule);
    }
    return list;
}
