// The engine's scheduled transactions.

#include "corvanifile.h"
#include "corvanifile_p.h"

#include "corvaniexception.h"
#include "corvanischedule.h"
#include "corvanistoragemgr.h"

namespace
{
// Selects only the verb in the error messages of checkScheduleSplits(): Add gives "Cannot add
// split", Store gives "Cannot store split". The checks themselves are the same for both.
enum class Wording { Add, Store };

/// The splits of a schedule's transaction must name accounts that exist and
/// are not standard accounts.
void checkScheduleSplits(const CorvaniFile &file, const CorvaniStorageMgr &storage, const CorvaniSchedule &schedule, Wording wording)
{
    // A transaction without splits passes, as the loop has nothing to reject. Otherwise the first
    // offending split ends the check with an exception, and later splits are not looked at.
    const QList<CorvaniSplit> splits = schedule.transaction().splits();
    for (const CorvaniSplit &split : splits) {
        const CorvaniAccount account = file.account(split.accountId());
        // Tested before the standard account rule, so a split whose lookup yields an account
        // without an id is reported as having no account.
        if (account.id().isEmpty()) {
            if (wording == Wording::Add) {
                throw CORVANIEXCEPTION("Cannot add split with no account assigned");
            }
            throw CORVANIEXCEPTION("Cannot store split with no account assigned");
        }
        if (storage.isStandardAccount(split.accountId())) {
            if (wording == Wording::Add) {
                throw CORVANIEXCEPTION("Cannot add split referencing standard account");
            }
            throw CORVANIEXCEPTION("Cannot store split referencing standard account");
        }
    }
}
}

void CorvaniFile::addSchedule(CorvaniSchedule &sched)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::addSchedule(CorvaniSchedule &)");
    // Runs before the store is touched, so a schedule with a bad split is neither stored nor
    // announced. The schedule itself is only read here.
    checkScheduleSplits(*this, *d->storage, sched, Wording::Add);
    d->storage->addSchedule(sched);
    d->queueNotification(eCorvani::File::Object::Schedule, eCorvani::File::Mode::Add, sched.id());
}

void CorvaniFile::modifySchedule(const CorvaniSchedule &sched)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::modifySchedule(const CorvaniSchedule &)");
    // A modified schedule meets the same split rules as a new one; otherwise a change could bring
    // in an account that addSchedule() would have refused.
    checkScheduleSplits(*this, *d->storage, sched, Wording::Store);
    d->storage->modifySchedule(sched);
    d->queueNotification(eCorvani::File::Object::Schedule, eCorvani::File::Mode::Modify, sched.id());
}

void CorvaniFile::removeSchedule(const CorvaniSchedule &sched)
{
    // Removal does not check the splits, so a schedule can be removed whatever accounts its
    // transaction names.
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::removeSchedule(const CorvaniSchedule &)");
    d->storage->removeSchedule(sched);
    d->queueNotification(eCorvani::File::Object::Schedule, eCorvani::File::Mode::Remove, sched.id());
}

CorvaniSchedule CorvaniFile::schedule(const QString &id) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->schedule(id);
}

QList<CorvaniSchedule> CorvaniFile::scheduleList(const QString &accountId,
                                                 eCorvani::Schedule::Type type,
                                                 eCorvani::Schedule::Occurrence occurrence,
                                                 eCorvani::Schedule::PaymentType paymentType,
                                                 const QDate &startDate,
                                                 const QDate &endDate,
                                                 bool overdue) const
{
    // The other two overloads end up here, which is why only this one needs the storage guard.
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->scheduleList(accountId, type, occurrence, paymentType, startDate, endDate, overdue);
}

QList<CorvaniSchedule> CorvaniFile::scheduleList(const QString &accountId) const
{
    // Narrows by account alone: every enum is Any, both dates are null and overdue is false.
    return scheduleList(accountId,
                        eCorvani::Schedule::Type::Any,
                        eCorvani::Schedule::Occurrence::Any,
                        eCorvani::Schedule::PaymentType::Any,
                        QDate(),
                        QDate(),
                        false);
}

QList<CorvaniSchedule> CorvaniFile::scheduleList() const
{
    // Goes through the one-account overload with a null account id, so its defaults are written
    // down in one place.
    return scheduleList(QString());
}
