// The store's report definitions.

#include "corvanistoragemgr.h"
#include "corvanistoragemgr_p.h"

#include "corvaniexception.h"

#include <QRegularExpression>

// Keeps the report definitions in one map by id, together with a counter for new ids. Loading
// replaces the map and rebuilds the counter from the digits after the R in the ids, so it belongs
// before any adding. Adding takes the next id and hands the stored copy back through its argument,
// while modifying, removing and fetching throw for an id that is not in the map.
void CorvaniStorageMgr::loadReports(const QMap<QString, CorvaniReport> &map)
{
    Q_D(CorvaniStorageMgr);
    static const QRegularExpression idPattern(QStringLiteral("R(\\d+)$"));
    d->reports = map;
    CorvaniStorageMgrPrivate::rebuildCounter(d->reportSeq, map, idPattern);
}

void CorvaniStorageMgr::addReport(CorvaniReport &report)
{
    Q_D(CorvaniStorageMgr);
    // Refused before the counter is used, so a rejected report takes up no id. A report that
    // already has one goes through modifyReport() instead.
    if (!report.id().isEmpty()) {
        throw CORVANIEXCEPTION("report already contains an id");
    }
    const QString id = d->nextReportId();
    const CorvaniReport stored(id, report);
    d->reports.insert(id, stored);
    report = stored;
}

void CorvaniStorageMgr::modifyReport(const CorvaniReport &report)
{
    Q_D(CorvaniStorageMgr);
    if (!d->reports.contains(report.id())) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown report '%1'").arg(report.id()));
    }
    d->reports.modify(report.id(), report);
}

void CorvaniStorageMgr::removeReport(const CorvaniReport &report)
{
    Q_D(CorvaniStorageMgr);
    if (!d->reports.contains(report.id())) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown report '%1'").arg(report.id()));
    }
    // Unlike payees and tags, a report is removed without a search for records that refer to it.
    d->reports.remove(report.id());
}

CorvaniReport CorvaniStorageMgr::report(const QString &id) const
{
    Q_D(const CorvaniStorageMgr);
    const auto it = d->reports.find(id);
    if (it == d->reports.end()) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown report '%1'").arg(id));
    }
    return it.value();
}

QList<CorvaniReport> CorvaniStorageMgr::reportList() const
{
    Q_D(const CorvaniStorageMgr);
    return d->reports.values();
}

unsigned int CorvaniStorageMgr::countReports() const
{
    Q_D(const CorvaniStorageMgr);
    return d->reports.count();
}
