// The engine's report definitions and budgets. They queue no notice; the
// store journals them, so a commit that changed one emits dataChanged.

#include "corvanifile.h"
#include "corvanifile_p.h"

#include "corvanibudget.h"
#include "corvanireport.h"
#include "corvanistoragemgr.h"

// Passes report and budget changes and lookups straight to the storage manager, adding only a
// guard in front of each. The methods that change something first call checkTransaction() with
// their own signature as text, so a changed signature needs its string changed too. The reads call
// requireStorage() instead, before the storage pointer is used. No result is cached here, so each
// read asks the store again.
void CorvaniFile::addReport(CorvaniReport &report)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::addReport(CorvaniReport &)");
    d->storage->addReport(report);
}

// The record goes to the store whole, and nothing is compared with the stored report here.
void CorvaniFile::modifyReport(const CorvaniReport &report)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::modifyReport(const CorvaniReport &)");
    d->storage->modifyReport(report);
}

void CorvaniFile::removeReport(const CorvaniReport &report)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::removeReport(const CorvaniReport &)");
    d->storage->removeReport(report);
}

QList<CorvaniReport> CorvaniFile::reportList() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->reportList();
}

// Asks the store for the number instead of building reportList() just to take its size.
unsigned int CorvaniFile::countReports() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->countReports();
}

// The id is passed on unchecked, even when empty, so the outcome for an unknown id is the store's
// to decide.
CorvaniReport CorvaniFile::report(const QString &id) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->report(id);
}

// The budget is taken by non-const reference and handed on as such, so what the store writes into
// it, such as an id, reaches the caller.
void CorvaniFile::addBudget(CorvaniBudget &budget)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::addBudget(CorvaniBudget &)");
    d->storage->addBudget(budget);
}

void CorvaniFile::modifyBudget(const CorvaniBudget &budget)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::modifyBudget(const CorvaniBudget &)");
    d->storage->modifyBudget(budget);
}

void CorvaniFile::removeBudget(const CorvaniBudget &budget)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::removeBudget(const CorvaniBudget &)");
    d->storage->removeBudget(budget);
}

QList<CorvaniBudget> CorvaniFile::budgetList() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->budgetList();
}

unsigned int CorvaniFile::countBudgets() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->countBudgets();
}

CorvaniBudget CorvaniFile::budget(const QString &id) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->budget(id);
}

// Names are matched by the store, and no rule on duplicate names is applied here.
CorvaniBudget CorvaniFile::budgetByName(const QString &name) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->budgetByName(name);
}
