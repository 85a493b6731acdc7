// The store's online jobs.

#include "corvanistoragemgr.h"
#include "corvanistoragemgr_p.h"

#include "corvaniexception.h"

#include <QRegularExpression>

// Keeps the online jobs in a container keyed by id. Loading replaces the container and then sets
// the id counter to the largest number in the loaded jobs' own ids. Adding gives the job a new id
// and hands the stored copy back, while changing, removing and fetching throw when the id is not
// stored.
void CorvaniStorageMgr::loadOnlineJobs(const QMap<QString, onlineJob> &map)
{
    Q_D(CorvaniStorageMgr);
    static const QRegularExpression idPattern(QStringLiteral("O(\\d+)$"));
    d->onlineJobs = map;
    CorvaniStorageMgrPrivate::rebuildCounter(d->onlineJobSeq, map, idPattern);
}

void CorvaniStorageMgr::addOnlineJob(onlineJob &job)
{
    Q_D(CorvaniStorageMgr);
    const QString id = d->nextOnlineJobId();
    const onlineJob stored(id, job);
    d->onlineJobs.insert(id, stored);
    job = stored;
}

// The caller's job replaces the stored one as a whole, so fields meant to stay must be filled in.
void CorvaniStorageMgr::modifyOnlineJob(const onlineJob &job)
{
    Q_D(CorvaniStorageMgr);
    if (!d->onlineJobs.contains(job.id())) {
        throw CORVANIEXCEPTION(QStringLiteral("Got unknown onlineJob '%1' for modifying").arg(job.id()));
    }
    d->onlineJobs.modify(job.id(), job);
}

void CorvaniStorageMgr::removeOnlineJob(const onlineJob &job)
{
    Q_D(CorvaniStorageMgr);
    if (!d->onlineJobs.contains(job.id())) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown onlineJob '%1' should be removed.").arg(job.id()));
    }
    d->onlineJobs.remove(job.id());
}

onlineJob CorvaniStorageMgr::getOnlineJob(const QString &id) const
{
    Q_D(const CorvaniStorageMgr);
    const auto it = d->onlineJobs.find(id);
    if (it == d->onlineJobs.end()) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown online Job '%1'").arg(id));
    }
    return it.value();
}

// With no jobs stored this is an empty list, not an exception.
QList<onlineJob> CorvaniStorageMgr::onlineJobList() const
{
    Q_D(const CorvaniStorageMgr);
    return d->onlineJobs.values();
}

unsigned long CorvaniStorageMgr::onlineJobId() const
{
    return 1;
}
