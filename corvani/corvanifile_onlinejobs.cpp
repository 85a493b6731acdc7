// The engine's online jobs. A locked job (one being sent, for example) is
// never removed.

#include "corvanifile.h"
#include "corvanifile_p.h"

#include "corvanistoragemgr.h"
#include "onlinejob.h"

// Changes online jobs in the attached store and reads them back. Adding, modifying and removing
// need an open engine transaction; each writes to the store first and queues its notice after, so
// a store call that throws leaves no notice behind. The reads need only an attached store.
void CorvaniFile::addOnlineJob(onlineJob &job)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::addOnlineJob(onlineJob &)");
    d->storage->addOnlineJob(job);
    d->queueNotification(eCorvani::File::Object::OnlineJob, eCorvani::File::Mode::Add, job.id());
}

void CorvaniFile::modifyOnlineJob(const onlineJob job)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::modifyOnlineJob(const onlineJob)");
    d->storage->modifyOnlineJob(job);
    d->queueNotification(eCorvani::File::Object::OnlineJob, eCorvani::File::Mode::Modify, job.id());
}

void CorvaniFile::removeOnlineJob(const onlineJob &job)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::removeOnlineJob(const onlineJob &)");
    // Tested after the transaction check, so the call throws outside a transaction even for a
    // locked job; inside one the job is skipped without telling the caller.
    if (job.isLocked()) {
        return;
    }
    // Queued only once the store has removed the job.
    d->storage->removeOnlineJob(job);
    d->queueNotification(eCorvani::File::Object::OnlineJob, eCorvani::File::Mode::Remove, job.id());
}

void CorvaniFile::removeOnlineJob(const QStringList onlineJobIds)
{
    Q_D(CorvaniFile);
    for (const QString &id : onlineJobIds) {
        // The store is used on the next line, before the other overload makes its own check. An
        // empty list checks nothing.
        d->requireStorage();
        const onlineJob job = d->storage->getOnlineJob(id);
        removeOnlineJob(job);
    }
}

onlineJob CorvaniFile::getOnlineJob(const QString &jobId) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->getOnlineJob(jobId);
}

QList<onlineJob> CorvaniFile::onlineJobList() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->onlineJobList();
}

int CorvaniFile::countOnlineJobs() const
{
    return onlineJobList().size();
}
