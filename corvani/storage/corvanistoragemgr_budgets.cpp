// The store's budgets.

#include "corvanistoragemgr.h"
#include "corvanistoragemgr_p.h"

#include "corvaniexception.h"

#include <QRegularExpression>

// Keeps the budgets in a container keyed by id. Loading replaces the whole container and then sets
// the id counter from the loaded records. Adding makes a new id and hands the stored copy back to
// the caller, while changing, removing and fetching throw when the id is not stored.
void CorvaniStorageMgr::loadBudgets(const QMap<QString, CorvaniBudget> &map)
{
    Q_D(CorvaniStorageMgr);
    static const QRegularExpression idPattern(QStringLiteral("B(\\d+)$"));
    d->budgets = map;
    // The counter restarts at zero and takes the largest number found in the records' own ids: B2
    // and B10 give 10.
    CorvaniStorageMgrPrivate::rebuildCounter(d->budgetSeq, map, idPattern);
}

void CorvaniStorageMgr::addBudget(CorvaniBudget &budget)
{
    Q_D(CorvaniStorageMgr);
    const QString id = d->nextBudgetId();
    const CorvaniBudget stored(id, budget);
    d->budgets.insert(id, stored);
    budget = stored;
}

void CorvaniStorageMgr::modifyBudget(const CorvaniBudget &budget)
{
    Q_D(CorvaniStorageMgr);
    if (!d->budgets.contains(budget.id())) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown budget '%1'").arg(budget.id()));
    }
    d->budgets.modify(budget.id(), budget);
}

// Only the id of the argument matters; its other fields are not compared with the stored budget.
void CorvaniStorageMgr::removeBudget(const CorvaniBudget &budget)
{
    Q_D(CorvaniStorageMgr);
    if (!d->budgets.contains(budget.id())) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown budget '%1'").arg(budget.id()));
    }
    d->budgets.remove(budget.id());
}

CorvaniBudget CorvaniStorageMgr::budget(const QString &id) const
{
    Q_D(const CorvaniStorageMgr);
    const auto it = d->budgets.find(id);
    if (it == d->budgets.end()) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown budget '%1'").arg(id));
    }
    return it.value();
}

// With duplicate names the first match in container order wins. An empty name is searched for like
// another, unlike in accountByName().
CorvaniBudget CorvaniStorageMgr::budgetByName(const QString &name) const
{
    Q_D(const CorvaniStorageMgr);
    for (auto it = d->budgets.begin(); it != d->budgets.end(); ++it) {
        if (it.value().name() == name) {
            return it.value();
        }
    }
    throw CORVANIEXCEPTION(QStringLiteral("Unknown budget '%1'").arg(name));
}

QList<CorvaniBudget> CorvaniStorageMgr::budgetList() const
{
    Q_D(const CorvaniStorageMgr);
    return d->budgets.values();
}

unsigned int CorvaniStorageMgr::countBudgets() const
{
    Q_D(const CorvaniStorageMgr);
    return d->budgets.count();
}
