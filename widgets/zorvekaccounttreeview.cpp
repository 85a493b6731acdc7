#include "zorvekaccounttreeview.h"

#include "accountsviewproxymodel.h"
#include "budgetviewproxymodel.h"

#include "accountsmodel.h"
#include "institutionsmodel.h"
#include "models.h"

#include "corvaniaccount.h"
#include "corvaniinstitution.h"

#include "checkedconfigsync.h"

#include <KConfigGroup>
#include <KSharedConfig>

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVector>

using Column = eAccountsModel::Column;
using Type = eCorvani::Account::Type;

namespace
{
constexpr int accountRole = static_cast<int>(eAccountsModel::ItemRole::Account);

QString configGroupName(View view)
{
    switch (view) {
    case View::Institutions:
        return QStringLiteral("KInstitutionsView");
    case View::Accounts:
        return QStringLiteral("KAccountsView");
    case View::Categories:
        return QStringLiteral("KCategoriesView");
    case View::Budget:
        return QStringLiteral("KBudgetsView");
    default:
        return QString();
    }
}

KConfigGroup configGroup(View view)
{
    return KSharedConfig::openConfig()->group(configGroupName(view));
}

bool isKnownColumn(int number)
{
    return number >= static_cast<int>(Column::Account) && number <= static_cast<int>(Column::SortCode);
}
}

class ZorvekAccountTreeViewPrivate
{
public:
    explicit ZorvekAccountTreeViewPrivate(ZorvekAccountTreeView *qq)
        : q(qq)
    {
    }

    static QVector<Type> accountGroups(View view)
    {
        switch (view) {
        case View::Institutions:
        case View::Accounts:
            return {Type::Asset, Type::Liability, Type::Equity};
        case View::Categories:
        case View::Budget:
            return {Type::Income, Type::Expense};
        default:
            return {};
        }
    }

    /// The account column and the known columns of the view's
    /// configuration group; numbers that name no column are left out.
    static QSet<Column> readVisibleColumns(View view)
    {
        QSet<Column> columns{Column::Account};
        const QList<int> listed = configGroup(view).readEntry("ColumnsSelection", QList<int>());
        for (const int number : listed) {
            if (isKnownColumn(number)) {
                columns.insert(static_cast<Column>(number));
            }
        }
        return columns;
    }

    /// Emits selectByObject with @p intent for the account or institution
    /// held by @p index; false when it holds neither.
    bool emitObject(const QModelIndex &index, eView::Intent intent)
    {
        const QVariant held = index.data(accountRole);
        if (held.userType() == qMetaTypeId<CorvaniAccount>()) {
            Q_EMIT q->selectByObject(held.value<CorvaniAccount>(), intent);
            return true;
        }
        if (held.userType() == qMetaTypeId<CorvaniInstitution>()) {
            Q_EMIT q->selectByObject(held.value<CorvaniInstitution>(), intent);
            return true;
        }
        return false;
    }

    void openIndex(const QModelIndex &index)
    {
        if (index.isValid()) {
            emitObject(index, eView::Intent::OpenObject);
        }
    }

    /// Widens each shown column to its widest cell, rows that are still
    /// collapsed included, and at least to its header's text: Qt's own
    /// fitting sees the expanded rows only.
    void fitColumnsToContents()
    {
        const QAbstractItemModel *const model = q->model();
        if (!model) {
            return;
        }
        q->ensurePolished();
        const QStyleOptionViewItem option = q->viewOptions();
        QVector<int> widths(model->columnCount(), 0);
        measureRows(model, QModelIndex(), 0, option, widths);
        QHeaderView *const header = q->header();
        for (int column = 0; column < widths.size(); ++column) {
            if (!header->isSectionHidden(column)) {
                header->resizeSection(column, qMax(widths.at(column), header->sectionSizeHint(column)));
            }
        }
    }

    void measureRows(const QAbstractItemModel *model, const QModelIndex &parent, int level, const QStyleOptionViewItem &option, QVector<int> &widths) const
    {
        // The tree column's cells sit behind one indentation per level.
        const int indent = q->indentation() * (level + (q->rootIsDecorated() ? 1 : 0));
        const int rows = model->rowCount(parent);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < widths.size(); ++column) {
                const QModelIndex index = model->index(row, column, parent);
                int width = q->itemDelegate(index)->sizeHint(option, index).width();
                if (column == q->treePosition()) {
                    width += indent;
                }
                widths[column] = qMax(widths.at(column), width);
            }
            const QModelIndex first = model->index(row, 0, parent);
            if (model->hasChildren(first)) {
                measureRows(model, first, level + 1, option, widths);
            }
        }
    }

    /// A view the user has not arranged yet: ascending, the groups in their
    /// display order and the accounts by name, and columns as wide as their
    /// contents as soon as the model holds rows.
    void arrangeFreshView()
    {
        q->sortByColumn(0, Qt::AscendingOrder);
        if (proxy->rowCount() > 0) {
            fitColumnsToContents();
            return;
        }
        // Models load in one reset, after the view may have been set up.
        fitOnLoad = QObject::connect(proxy, &QAbstractItemModel::modelReset, q, [this]() {
            if (proxy->rowCount() > 0) {
                QObject::disconnect(fitOnLoad);
                fitColumnsToContents();
            }
        });
    }

    ZorvekAccountTreeView *const q;
    AccountsViewProxyModel *proxy = nullptr;
    View view = View::None;
    QMetaObject::Connection fitOnLoad;
};

ZorvekAccountTreeView::ZorvekAccountTreeView(QWidget *parent)
    : QTreeView(parent)
    , d(new ZorvekAccountTreeViewPrivate(this))
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &ZorvekAccountTreeView::customContextMenuRequested);
    setAllColumnsShowFocus(true);
    setAlternatingRowColors(true);
    setIconSize(QSize(22, 22));
    setSortingEnabled(true);
}

ZorvekAccountTreeView::~ZorvekAccountTreeView()
{
    if (d->view != View::None) {
        KConfigGroup group = configGroup(d->view);
        group.writeEntry("HeaderState", header()->saveState());
        QList<int> columns;
        if (d->proxy) {
            const QSet<Column> visible = d->proxy->getVisibleColumns();
            for (const Column column : visible) {
                columns.append(static_cast<int>(column));
            }
        }
        group.writeEntry("ColumnsSelection", columns);
        // Checked: a full disk must neither cut the host's file short nor
        // hang this or a later sync. No result to tell it by; the log does.
        CheckedConfigSync::sync(*group.config(), {group.name()});
    }
    delete d;
}

AccountsViewProxyModel *ZorvekAccountTreeView::init(View view)
{
    d->view = view;
    d->proxy = view == View::Budget ? new BudgetViewProxyModel(this) : new AccountsViewProxyModel(this);
    d->proxy->addAccountGroup(ZorvekAccountTreeViewPrivate::accountGroups(view));

    AccountsModel *const accounts = Models::instance()->accountsModel();
    AccountsModel *const institutions = Models::instance()->institutionsModel();
    AccountsModel *const source = view == View::Institutions ? institutions : accounts;

    // Both shared models carry the columns, whichever of them this view shows.
    const QSet<Column> visible = ZorvekAccountTreeViewPrivate::readVisibleColumns(view);
    for (const Column column : visible) {
        d->proxy->setColumnVisibility(column, true);
        accounts->setColumnVisibility(column, true);
        institutions->setColumnVisibility(column, true);
    }

    d->proxy->setSourceModel(source);
    d->proxy->setSourceColumns(source->getColumns());
    // The columns are chosen by their meaning, known only from now on.
    d->proxy->invalidate();
    setModel(d->proxy);

    connect(header(), &QWidget::customContextMenuRequested, d->proxy, &AccountsViewProxyModel::slotColumnsMenu);
    connect(d->proxy, &AccountsViewProxyModel::columnToggled, this, &ZorvekAccountTreeView::slotColumnToggled);

    if (!header()->restoreState(configGroup(view).readEntry("HeaderState", QByteArray()))) {
        d->arrangeFreshView();
    }
    return d->proxy;
}

void ZorvekAccountTreeView::customContextMenuRequested(const QPoint &)
{
    const QModelIndex current = currentIndex();
    const QModelIndex index = current.sibling(current.row(), 0);
    if (!index.isValid() || !(model()->flags(index) & Qt::ItemIsSelectable)) {
        return;
    }
    if (d->emitObject(index, eView::Intent::None)) {
        d->emitObject(index, eView::Intent::OpenContextMenu);
    }
}

void ZorvekAccountTreeView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    if (!selected.isEmpty()) {
        const QModelIndex first = selected.first().topLeft();
        const QModelIndex index = first.sibling(first.row(), 0);
        if (index.data(accountRole).isValid()) {
            d->emitObject(index, eView::Intent::None);
            return;
        }
    }
    // Nothing is selected now.
    Q_EMIT selectByObject(CorvaniAccount(), eView::Intent::None);
    Q_EMIT selectByObject(CorvaniInstitution(), eView::Intent::None);
}

void ZorvekAccountTreeView::slotColumnToggled(eAccountsModel::Column column, bool show)
{
    Q_EMIT selectByVariant(QList<QVariant>{QVariant::fromValue(column), QVariant(show)}, eView::Intent::ToggleColumn);
}

void ZorvekAccountTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Opening, not expanding or collapsing.
    d->openIndex(currentIndex());
    event->accept();
}

void ZorvekAccountTreeView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        d->openIndex(currentIndex());
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}
