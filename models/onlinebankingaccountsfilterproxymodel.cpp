/*
 * Narrows an account tree to the rows whose account supports an online job, along with the rows
 * above them. The row filter and the item flags both read the id from the source row and put the
 * same question to the administration. A row that is kept only for what lies below it therefore
 * shows up without its selectable flag.
 */
#include "onlinebankingaccountsfilterproxymodel.h"

#include "corvaniexception.h"
#include "modelenums.h"
#include "onlinejobadministration.h"
#include "roleof_p.h"

namespace
{
QString idOf(const QModelIndex &source)
{
    return source.data(roleOf(eAccountsModel::ItemRole::Id)).toString();
}

/// Asks the administration; an engine exception in a plug-in's answer
/// (an id that is no account) is reported to the caller as @p failed.
bool isSupported(const QString &id, bool *failed = nullptr)
{
    try {
        return onlineJobAdministration::instance()->isAnyJobSupported(id);
    } catch (const CorvaniException &e) {
        qWarning("OnlineBankingAccountsFilterProxyModel: %s", e.what());
        if (failed) {
            *failed = true;
        }
    }
    return false;
}
}

OnlineBankingAccountsFilterProxyModel::OnlineBankingAccountsFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

Qt::ItemFlags OnlineBankingAccountsFilterProxyModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QSortFilterProxyModel::flags(index);
    if (isSupported(idOf(mapToSource(index)))) {
        return flags;
    }
    return flags & ~Qt::ItemIsSelectable;
}

bool OnlineBankingAccountsFilterProxyModel::filterAcceptsRow(int source_row, const QModelIndex &source_parent) const
{
    const QModelIndex source = sourceModel()->index(source_row, 0, source_parent);
    const QString id = idOf(source);
    // A row without an id is dropped before anything below it is searched.
    if (id.isEmpty()) {
        return false;
    }
    // A row whose answer failed stays visible rather than vanish unexplained.
    bool failed = false;
    return isSupported(id, &failed) || failed || filterAcceptsParent(source);
}

// Searches depth first and stops at the first supported item. An item without children skips the
// loop and gives false, which ends the recursion.
bool OnlineBankingAccountsFilterProxyModel::filterAcceptsParent(const QModelIndex &source) const
{
    const int rows = sourceModel()->rowCount(source);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = sourceModel()->index(row, 0, source);
        if (isSupported(idOf(child)) || filterAcceptsParent(child)) {
            return true;
        }
    }
    return false;
}
