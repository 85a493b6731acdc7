// References between the records of the store: the check before a record
// is removed, and the clean-up of reports and budgets after.

#include "corvanistoragemgr.h"
#include "corvanistoragemgr_p.h"

#include "storagereference.h"

#include <QBitArray>

namespace
{
// Works for containers whose iterators give a value() with hasReferenceTo(), and stops at the
// first record that refers to the id. An empty container gives false.
template<class Container>
bool anyRefersTo(const Container &container, const QString &id)
{
    for (auto it = container.begin(); it != container.end(); ++it) {
        if (it.value().hasReferenceTo(id)) {
            return true;
        }
    }
    return false;
}
}

// Names the first kind of record that refers to the id, or returns an empty string if there is
// none, which callers test with isEmpty(). Transactions are searched first, so an id used by both
// kinds is reported as "transaction".
QString CorvaniStorageMgrPrivate::referringTransactionOrSchedule(const QString &id) const
{
    if (anyRefersTo(transactions, id)) {
        return QStringLiteral("transaction");
    }
    if (anyRefersTo(schedules, id)) {
        return QStringLiteral("schedule");
    }
    return QString();
}

// Takes the id out of reports and budgets only. The record that owns the id stays, and the caller
// removes it afterwards.
void CorvaniStorageMgrPrivate::removeReferences(const QString &id)
{
    // Every report and budget is stored again, whether it held the id or not.
    const QStringList reportIds = reports.keys();
    // The loop runs over a list of keys taken beforehand, so replacing reports does not disturb
    // the iteration. Each report is copied, changed and put back through modify().
    for (const QString &reportId : reportIds) {
        CorvaniReport report = reports.value(reportId);
        report.removeReference(id);
        reports.modify(reportId, report);
    }
    const QStringList budgetIds = budgets.keys();
    for (const QString &budgetId : budgetIds) {
        CorvaniBudget budget = budgets.value(budgetId);
        budget.removeReference(id);
        budgets.modify(budgetId, budget);
    }
}

// Tells whether a stored record refers to the object, leaving out the kinds marked in skipCheck.
// Kinds are tried in turn and the first hit ends the search. Reports are not among the kinds
// searched.
bool CorvaniStorageMgr::isReferenced(const CorvaniObject &object, const QBitArray &skipCheck) const
{
    Q_D(const CorvaniStorageMgr);
    const QString id = object.id();
    auto searched = [&skipCheck](StorageReference kind) {
        return !storageReferenceSkipped(skipCheck, kind);
    };
    if (searched(StorageReference::Transaction) && anyRefersTo(d->transactions, id)) {
        return true;
    }
    if (searched(StorageReference::Account) && anyRefersTo(d->accounts, id)) {
        return true;
    }
    if (searched(StorageReference::Institution) && anyRefersTo(d->institutions, id)) {
        return true;
    }
    if (searched(StorageReference::Payee) && anyRefersTo(d->payees, id)) {
        return true;
    }
    if (searched(StorageReference::Tag) && anyRefersTo(d->tags, id)) {
        return true;
    }
    if (searched(StorageReference::Budget) && anyRefersTo(d->budgets, id)) {
        return true;
    }
    if (searched(StorageReference::Schedule) && anyRefersTo(d->schedules, id)) {
        return true;
    }
    if (searched(StorageReference::Security) && anyRefersTo(d->securities, id)) {
        return true;
    }
    if (searched(StorageReference::Currency) && anyRefersTo(d->currencies, id)) {
        return true;
    }
    // Prices carry their ids in the map key, a from/to pair, so anyRefersTo() cannot be used.
    // Either side counts: a price from EUR to USD refers to both EUR and USD.
    if (searched(StorageReference::Price)) {
        for (auto it = d->prices.begin(); it != d->prices.end(); ++it) {
            if (it.key().first == id || it.key().second == id) {
                return true;
            }
        }
    }
    return false;
}
