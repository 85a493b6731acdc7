/*
 * Builds a tree of entries inside a widget and reports what is picked by string id. New entries
 * are filled and flagged before they join the tree, because a later change to one comes back as
 * itemChanged and is passed on as stateChanged. m_selMode decides what a pick is: the current
 * entry in single selection, the ticked boxes in multi selection. It has to be set before loading,
 * as a change of mode empties the tree. Completion only hides and shows entries; it leaves their
 * check states as they were.
 */
#include "zorvekselector.h"
#include "zorvekselector_p.h"

#include "zorveksettings.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVector>

namespace
{
constexpr int KeyColumn = 1;

// Tells an entry's row without the linear search of QTreeWidgetItem::indexOfChild.
class SelectorTree : public QTreeWidget
{
public:
    using QTreeWidget::indexFromItem;
    using QTreeWidget::QTreeWidget;
};

void fill(QTreeWidgetItem *item, const QString &name, const QString &key, const QString &id)
{
    item->setText(0, name);
    item->setData(0, SelectorRole::Id, id);
    item->setData(0, SelectorRole::Key, key);
    item->setText(KeyColumn, key);
}

bool hasVisibleChild(const QTreeWidgetItem *item)
{
    // The later siblings have not been looked at yet and are still shown, so
    // looking from the end finds a visible child at once in most cases.
    for (int i = item->childCount() - 1; i >= 0; --i) {
        if (!item->child(i)->isHidden()) {
            return true;
        }
    }
    return false;
}

// The view lays out an entry when it and its ancestors are not hidden and
// every ancestor is expanded.
bool isShown(const QTreeWidgetItem *item)
{
    if (item->isHidden()) {
        return false;
    }
    for (const QTreeWidgetItem *up = item->parent(); up; up = up->parent()) {
        if (up->isHidden() || !up->isExpanded()) {
            return false;
        }
    }
    return true;
}
}

QString ZorvekSelectorPrivate::id(const QTreeWidgetItem *item)
{
    // An entry that a host adds through listView() without this role yields an invalid variant,
    // which reads as an empty id.
    return item->data(0, SelectorRole::Id).toString();
}

// Both constructors call this once the QWidget base exists, since q serves as parent here. The
// tree has to be created before setSelectionMode(), which reaches clear(). During construction
// that virtual call ends in ZorvekSelector::clear(), so an override in a derived class does not
// run.
void ZorvekSelectorPrivate::init()
{
    Q_Q(ZorvekSelector);
    q->setAutoFillBackground(true);

    m_layout = new QHBoxLayout(q);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);

    m_treeWidget = new SelectorTree(q);
    m_treeWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Entries are placed by index or appended; automatic sorting would move them away from the
    // position the caller asked for.
    m_treeWidget->setSortingEnabled(false);
    m_treeWidget->setAlternatingRowColors(true);
    m_treeWidget->setAllColumnsShowFocus(true);
    m_treeWidget->setColumnCount(2);
    // Needs the column count set above: a section that does not exist yet cannot be hidden.
    m_treeWidget->setColumnHidden(KeyColumn, true);
    m_treeWidget->header()->hide();
    m_layout->addWidget(m_treeWidget);

    // Starting from multi selection makes the switch below connect the
    // single-selection signals.
    m_selMode = QAbstractItemView::MultiSelection;
    q->setSelectionMode(QAbstractItemView::SingleSelection);

    QObject::connect(m_treeWidget, &QTreeWidget::itemPressed, q, &ZorvekSelector::slotItemPressed);
    // Connected in both modes. itemChanged covers text, data and flags as well as check states, so
    // stateChanged() may arrive without a tick having changed.
    QObject::connect(m_treeWidget, &QTreeWidget::itemChanged, q, &ZorvekSelector::stateChanged);
}

// Has to run before the item is inserted, otherwise loading a list would emit stateChanged() for
// the entries one by one. The mode is read only at this moment; entries do not adapt to a later
// change.
void ZorvekSelectorPrivate::setupCheckable(QTreeWidgetItem *item) const
{
    if (m_selMode == QAbstractItemView::MultiSelection) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The flag alone draws no box: the view shows one only when a check state is stored.
        item->setCheckState(0, Qt::Checked);
    } else {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
}

// Looks in display order: the first visible child of an expanded entry, then the later siblings,
// then the later siblings of each ancestor. With A holding A1 and A2, followed by B, the entry
// below A2 is found in two rounds: A2 in row 1 has no sibling at row 2, then A in row 0 has B at
// row 1. For a collapsed A the children are skipped and the answer is B at once.
QTreeWidgetItem *ZorvekSelectorPrivate::itemShownBelow(QTreeWidgetItem *item) const
{
    if (!isShown(item)) {
        // Inside a collapsed or hidden branch: the first entry shown after it.
        QTreeWidgetItemIterator it(item);
        for (++it; *it; ++it) {
            if (isShown(*it)) {
                return *it;
            }
        }
        return nullptr;
    }
    if (item->isExpanded()) {
        for (int i = 0; i < item->childCount(); ++i) {
            if (!item->child(i)->isHidden()) {
                return item->child(i);
            }
        }
    }
    // Valid because init() creates the tree as a SelectorTree; another widget class in
    // m_treeWidget would break this cast.
    auto *tree = static_cast<SelectorTree *>(m_treeWidget);
    for (QTreeWidgetItem *up = item; up; up = up->parent()) {
        // parent() is null for a top-level entry, so the invisible root stands in to give access
        // to its siblings.
        const QTreeWidgetItem *parent = up->parent() ? up->parent() : tree->invisibleRootItem();
        for (int i = tree->indexFromItem(up).row() + 1; i < parent->childCount(); ++i) {
            if (!parent->child(i)->isHidden()) {
                return parent->child(i);
            }
        }
    }
    return nullptr;
}

ZorvekSelector::ZorvekSelector(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , d_ptr(new ZorvekSelectorPrivate(this))
{
    Q_D(ZorvekSelector);
    d->init();
}

ZorvekSelector::ZorvekSelector(ZorvekSelectorPrivate &dd, QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , d_ptr(&dd)
{
    // The private object passed in by a derived selector belongs to this class from here on and is
    // deleted in the destructor.
    Q_D(ZorvekSelector);
    d->init();
}

ZorvekSelector::~ZorvekSelector()
{
    Q_D(ZorvekSelector);
    // The virtual destructor of the private class lets this delete an extended private object too.
    // The layout and the tree are children of the widget and are deleted by Qt.
    delete d;
}

// The mode is kept in m_selMode and not passed on to the tree widget. Switching connects or
// disconnects only the signals that matter for single selection.
void ZorvekSelector::setSelectionMode(QAbstractItemView::SelectionMode mode)
{
    Q_D(ZorvekSelector);
    if (d->m_selMode != mode) {
        // Existing entries got their checkable flag from the old mode, so they cannot be carried
        // over.
        clear();
        if (mode == QAbstractItemView::MultiSelection) {
            d->m_selMode = QAbstractItemView::MultiSelection;
            // With check boxes, moving the highlight picks nothing; ticks are reported through
            // itemChanged, which stays connected.
            disconnect(d->m_treeWidget, &QTreeWidget::itemSelectionChanged, this, &ZorvekSelector::stateChanged);
            disconnect(d->m_treeWidget, &QTreeWidget::itemActivated, this, &ZorvekSelector::slotItemSelected);
            disconnect(d->m_treeWidget, &QTreeWidget::itemClicked, this, &ZorvekSelector::slotItemSelected);
        } else if (d->m_selMode != QAbstractItemView::SingleSelection) {
            // Reached only when coming from multi selection. Asking for ExtendedSelection while in
            // single selection empties the tree but skips this branch, so the signals are not
            // connected a second time.
            d->m_selMode = QAbstractItemView::SingleSelection;
            connect(d->m_treeWidget, &QTreeWidget::itemSelectionChanged, this, &ZorvekSelector::stateChanged);
            connect(d->m_treeWidget, &QTreeWidget::itemActivated, this, &ZorvekSelector::slotItemSelected);
            connect(d->m_treeWidget, &QTreeWidget::itemClicked, this, &ZorvekSelector::slotItemSelected);
        }
    }
    update();
}

QAbstractItemView::SelectionMode ZorvekSelector::selectionMode() const
{
    Q_D(const ZorvekSelector);
    return d->m_selMode;
}

QTreeWidget *ZorvekSelector::listView() const
{
    Q_D(const ZorvekSelector);
    return d->m_treeWidget;
}

void ZorvekSelector::clear()
{
    Q_D(ZorvekSelector);
    d->m_treeWidget->clear();
}

// --- creating entries ---------------------------------------------------------

QTreeWidgetItem *ZorvekSelector::newItem(const QString &name, QTreeWidgetItem *after, const QString &key, const QString &id)
{
    Q_D(ZorvekSelector);
    auto *item = new QTreeWidgetItem;
    fill(item, name, key, id);
    // A QTreeWidgetItem is user-checkable by default. Without the flag these entries are left out
    // of ticking, of allItemsSelected() and of the ids returned in multi selection.
    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    if (id.isEmpty()) {
        QFont font = item->font(0);
        font.setWeight(QFont::Bold);
        item->setFont(0, font);
        item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    }
    // -1 for null or an entry that is not at the top level: first of all.
    const int index = after ? d->m_treeWidget->indexOfTopLevelItem(after) + 1 : 0;
    d->m_treeWidget->insertTopLevelItem(index, item);
    // Only works after the insertion: expansion is kept by the view, and an item outside a tree
    // ignores the call.
    item->setExpanded(true);
    return item;
}

QTreeWidgetItem *ZorvekSelector::newItem(const QString &name, QTreeWidgetItem *after, const QString &key)
{
    return newItem(name, after, key, QString());
}

QTreeWidgetItem *ZorvekSelector::newItem(const QString &name, QTreeWidgetItem *after)
{
    return newItem(name, after, QString(), QString());
}

QTreeWidgetItem *ZorvekSelector::newItem(const QString &name, const QString &key, const QString &id)
{
    return newItem(name, nullptr, key, id);
}

QTreeWidgetItem *ZorvekSelector::newItem(const QString &name, const QString &key)
{
    return newItem(name, nullptr, key, QString());
}

QTreeWidgetItem *ZorvekSelector::newItem(const QString &name)
{
    // With null as predecessor each new entry goes to the front, so adding A and then B leaves B
    // above A.
    return newItem(name, nullptr, QString(), QString());
}

QTreeWidgetItem *ZorvekSelector::newTopItem(const QString &name, const QString &key, const QString &id)
{
    Q_D(ZorvekSelector);
    // Filled before it joins the tree, so that loading emits no itemChanged.
    auto *item = new QTreeWidgetItem;
    fill(item, name, key, id);
    d->setupCheckable(item);
    d->m_treeWidget->addTopLevelItem(item);
    return item;
}

QTreeWidgetItem *ZorvekSelector::newItem(QTreeWidgetItem *parent, const QString &name, const QString &key, const QString &id)
{
    Q_D(ZorvekSelector);
    auto *item = new QTreeWidgetItem;
    fill(item, name, key, id);
    d->setupCheckable(item);
    // The parent takes ownership. An empty id does not make a heading here: the entry stays
    // selectable, unlike one made by the top-level newItem().
    parent->addChild(item);
    return item;
}

// --- finding, protecting and removing ---------------------------------------------

QTreeWidgetItem *ZorvekSelector::item(const QString &id) const
{
    Q_D(const ZorvekSelector);
    // Visits the tree depth first on each call, hidden and collapsed entries included. Entries
    // that cannot be picked are passed over, so a protected one is not found by its id.
    for (QTreeWidgetItemIterator it(d->m_treeWidget); *it; ++it) {
        if (d->isSelectable(*it) && d->id(*it) == id) {
            return *it;
        }
    }
    return nullptr;
}

bool ZorvekSelector::contains(const QString &txt) const
{
    Q_D(const ZorvekSelector);
    for (QTreeWidgetItemIterator it(d->m_treeWidget); *it; ++it) {
        // An exact, case-sensitive comparison, unlike the search done by slotMakeCompletion().
        if (d->isSelectable(*it) && (*it)->text(0) == txt) {
            return true;
        }
    }
    return false;
}

// For an entry already in the tree, the flag change is reported as itemChanged and so reaches the
// owner as stateChanged().
void ZorvekSelector::setSelectable(QTreeWidgetItem *item, bool selectable)
{
    if (selectable) {
        item->setFlags(item->flags() | Qt::ItemIsSelectable);
    } else {
        item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    }
}

void ZorvekSelector::protectItem(const QString &id, bool protect)
{
    Q_D(ZorvekSelector);
    for (QTreeWidgetItemIterator it(d->m_treeWidget); *it; ++it) {
        // Compares the id without asking for the selectable flag; otherwise a protected entry
        // could not be found again to lift its protection. Only the first entry with the id is
        // treated.
        if (d->id(*it) == id) {
            {
                // The mark is bookkeeping: the change of the flag below is
                // what the owner hears of.
                const QSignalBlocker quiet(d->m_treeWidget);
                (*it)->setData(0, SelectorRole::Protected, protect ? QVariant(true) : QVariant());
            }
            setSelectable(*it, !protect);
            return;
        }
    }
}

void ZorvekSelector::removeItem(const QString &id)
{
    Q_D(ZorvekSelector);
    // Items are collected first: deleting one under the iterator would
    // leave it pointing into freed memory.
    QVector<QTreeWidgetItem *> doomed;
    for (QTreeWidgetItemIterator it(d->m_treeWidget); *it; ++it) {
        if (d->id(*it) == id) {
            if ((*it)->childCount() == 0) {
                // Only childless entries are collected, so none of them owns another and
                // qDeleteAll() frees each one once.
                doomed.append(*it);
            } else {
                setSelectable(*it, false);
            }
        }
    }
    // Deleting an item also takes it out of its parent. This has to happen before the second pass,
    // which then sees a parent that has just lost its last child as empty.
    qDeleteAll(doomed);
    // The pointers are dangling now; leaving them in the list would free them again below.
    doomed.clear();

    // What is left that cannot be picked and holds nothing goes too: empty
    // headings and entries shown only for their last child. An entry the
    // host protected stays.
    for (QTreeWidgetItemIterator it(d->m_treeWidget); *it; ++it) {
        if (!d->isSelectable(*it) && (*it)->childCount() == 0 && !d->isProtected(*it)) {
            doomed.append(*it);
        }
    }
    qDeleteAll(doomed);
}

// --- picking ---------------------------------------------------------------------

void ZorvekSelector::setSelected(const QString &id, bool state)
{
    Q_D(ZorvekSelector);
    QTreeWidgetItem *first = nullptr;
    for (QTreeWidgetItemIterator it(d->m_treeWidget); *it; ++it) {
        QTreeWidgetItem *item = *it;
        if (d->isSelectable(item) && d->id(item) == id) {
            if (d->isCheckable(item)) {
                item->setCheckState(0, state ? Qt::Checked : Qt::Unchecked);
            }
            // When several entries share the id, the last one ends up current, while the view
            // scrolls to the first. This happens for a state of false as well.
            d->m_treeWidget->setCurrentItem(item);
            if (!first) {
                first = item;
            }
        }
    }
    if (first) {
        d->m_treeWidget->scrollToItem(first);
    }
}

void ZorvekSelector::selectAllItems(bool state)
{
    Q_D(ZorvekSelector);
    {
        // One stateChanged() for the whole tree instead of one per entry and
        // level keeps the receivers' work linear.
        const QSignalBlocker blocker(this);
        selectAllSubItems(d->m_treeWidget->invisibleRootItem(), state);
    }
    // Sent after the blocker is gone, and even when no box changed.
    Q_EMIT stateChanged();
}

void ZorvekSelector::selectItems(const QStringList &ids, bool state)
{
    Q_D(ZorvekSelector);
    {
        const QSignalBlocker blocker(this);
        // The blocker silences both the signals of the recursion and those relayed from the tree's
        // itemChanged.
        selectSubItems(d->m_treeWidget->invisibleRootItem(), ids, state);
    }
    Q_EMIT stateChanged();
}

void ZorvekSelector::slotSelectAllItems()
{
    selectAllItems(true);
}

void ZorvekSelector::slotDeselectAllItems()
{
    selectAllItems(false);
}

void ZorvekSelector::selectAllSubItems(QTreeWidgetItem *item, bool state)
{
    Q_D(ZorvekSelector);
    // The direct children are set first, then each branch is entered, including branches below
    // entries without a check box. Starting at the invisible root therefore covers the whole tree,
    // whereas starting at an entry leaves that entry itself untouched.
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        if (d->isCheckable(child)) {
            child->setCheckState(0, state ? Qt::Checked : Qt::Unchecked);
        }
    }
    for (int i = 0; i < item->childCount(); ++i) {
        selectAllSubItems(item->child(i), state);
    }
    // Emitted once for each entry entered, leaves included, which is why callers that handle the
    // whole tree block the signals.
    Q_EMIT stateChanged();
}

// Works like selectAllSubItems() but limited to the given ids. The set is built once by the caller
// and passed down by reference; ids that match no entry have no effect.
void ZorvekSelectorPrivate::selectSubItems(QTreeWidgetItem *item, const QSet<QString> &ids, bool state)
{
    Q_Q(ZorvekSelector);
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        if (isCheckable(child) && ids.contains(id(child))) {
            child->setCheckState(0, state ? Qt::Checked : Qt::Unchecked);
        }
    }
    for (int i = 0; i < item->childCount(); ++i) {
        selectSubItems(item->child(i), ids, state);
    }
    Q_EMIT q->stateChanged();
}

void ZorvekSelector::selectSubItems(QTreeWidgetItem *item, const QStringList &ids, bool state)
{
    Q_D(ZorvekSelector);
    // A set, so that a long list of ids costs one look-up per entry.
    d->selectSubItems(item, QSet<QString>(ids.cbegin(), ids.cend()), state);
}

bool ZorvekSelector::allItemsSelected() const
{
    Q_D(const ZorvekSelector);
    if (d->m_selMode != QAbstractItemView::MultiSelection) {
        return false;
    }
    // The top level is handled here because headings have no box but may hold entries with one: a
    // heading is not tested itself, yet its branch is examined. A tree without boxes gives true.
    const QTreeWidgetItem *root = d->m_treeWidget->invisibleRootItem();
    for (int i = 0; i < root->childCount(); ++i) {
        const QTreeWidgetItem *item = root->child(i);
        // A partially checked box counts as not ticked.
        if (d->isCheckable(item) && item->checkState(0) != Qt::Checked) {
            return false;
        }
        if (!allItemsSelected(item)) {
            return false;
        }
    }
    return true;
}

bool ZorvekSelector::allItemsSelected(const QTreeWidgetItem *item) const
{
    Q_D(const ZorvekSelector);
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem *child = item->child(i);
        if (!d->isCheckable(child)) {
            continue;
        }
        if (child->checkState(0) != Qt::Checked || !allItemsSelected(child)) {
            return false;
        }
    }
    return true;
}

void ZorvekSelector::selectedItems(QStringList &list) const
{
    Q_D(const ZorvekSelector);
    list.clear();
    // Reads the current entry, not the selection. Without a current entry the list is empty.
    if (d->m_selMode == QAbstractItemView::SingleSelection) {
        if (const QTreeWidgetItem *current = d->m_treeWidget->currentItem()) {
            list.append(d->id(current));
        }
        return;
    }
    // Hidden entries are visited too, so ticks made before a completion narrowed the tree still
    // count.
    for (QTreeWidgetItemIterator it(d->m_treeWidget); *it; ++it) {
        if (d->isCheckable(*it) && (*it)->checkState(0) == Qt::Checked) {
            list.append(d->id(*it));
        }
    }
}

QStringList ZorvekSelector::selectedItems() const
{
    QStringList list;
    selectedItems(list);
    return list;
}

void ZorvekSelector::itemList(QStringList &list) const
{
    Q_D(const ZorvekSelector);
    // The list is not cleared first, unlike in selectedItems(), so a caller can gather the ids of
    // several selectors in one list.
    for (QTreeWidgetItemIterator it(d->m_treeWidget); *it; ++it) {
        if (d->isSelectable(*it)) {
            list.append(d->id(*it));
        }
    }
}

QStringList ZorvekSelector::itemList() const
{
    QStringList list;
    itemList(list);
    return list;
}

void ZorvekSelector::slotItemSelected(QTreeWidgetItem *it_v)
{
    Q_D(ZorvekSelector);
    // Clicks on headings and protected entries arrive here as well and are dropped by the
    // selectable test.
    if (it_v && d->m_selMode == QAbstractItemView::SingleSelection && d->isSelectable(it_v)) {
        Q_EMIT itemSelected(d->id(it_v));
    }
}

void ZorvekSelector::slotItemPressed(QTreeWidgetItem *item, int col)
{
    Q_UNUSED(col)
    Q_D(ZorvekSelector);
    // Acts only when the right button is the sole one held down, and leaves left clicks to the
    // normal handling of the tree.
    if (!item || QApplication::mouseButtons() != Qt::RightButton || !d->isCheckable(item)) {
        return;
    }
    QTreeWidget *tree = d->m_treeWidget;
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    option.rect = tree->visualItemRect(item);
    // Without this feature the style assumes there is no box and returns no usable rectangle for
    // it.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect indicator = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    // The item's rectangle is in viewport coordinates, so is the cursor.
    if (indicator.contains(tree->viewport()->mapFromGlobal(QCursor::pos()))) {
        // A partially checked box becomes checked; only a fully checked one is cleared.
        const Qt::CheckState state = item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        item->setCheckState(0, state);
        // The pressed entry was set above because this call covers only what lies below it.
        selectAllSubItems(item, state == Qt::Checked);
    }
}

// --- completion ---------------------------------------------------------------------

namespace
{
// Only the plain selector anchors typed text at the start of an entry;
// derived selectors match their own way.
bool matchesFromStart(const ZorvekSelector *selector)
{
    // A derived class declared with Q_OBJECT has a meta object of its own, so this comparison
    // holds for the exact class, which a qobject_cast would not ensure.
    return selector->metaObject() == &ZorvekSelector::staticMetaObject && ZorvekSettings::stringMatchFromStart();
}
}

int ZorvekSelector::slotMakeCompletion(const QString &txt)
{
    // Typed characters are taken literally: "a.b" becomes "a\.b" and does not match "axb". A colon
    // is not escaped and keeps its special role in the overload below.
    QString pattern = QRegExp::escape(txt);
    if (matchesFromStart(this)) {
        pattern.prepend(QLatin1Char('^'));
    }
    return slotMakeCompletion(QRegExp(pattern, Qt::CaseInsensitive, QRegExp::RegExp));
}

int ZorvekSelector::slotMakeCompletion(const QRegExp &_exp)
{
    Q_D(ZorvekSelector);
    QTreeWidget *tree = d->m_treeWidget;

    // Text typed as "a:b" finds a path where a comes before a colon and b after it.
    QRegExp exp(_exp);
    if (exp.patternSyntax() == QRegExp::RegExp) {
        QString pattern = exp.pattern();
        // "food:milk" becomes "food.*:.*milk", which finds "Food and drink:Milk". When matching
        // from the start it becomes "^food.*:milk", and milk has to follow a colon directly.
        pattern.replace(QLatin1Char(':'), matchesFromStart(this) ? QStringLiteral(".*:") : QStringLiteral(".*:.*"));
        exp.setPattern(pattern);
    }

    // Undoes the previous completion, so each call filters the full tree. Headings need no reset
    // because the walk below never hides them.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (d->isSelectable(*it)) {
            (*it)->setHidden(false);
        }
    }

    QTreeWidgetItem *firstMatch = nullptr;
    // Take Food holding Bread and Milk, all selectable. For "milk", Food does not match and the
    // walk enters it; Bread is hidden, Food stays because Milk is still shown, and Milk becomes
    // the first match, so the result is 2. For "tea", hiding Milk leaves Food without a visible
    // child, so Food is hidden too and the result is 0. An empty pattern skips the walk and leaves
    // the entries shown.
    if (!exp.pattern().isEmpty()) {
        QTreeWidgetItemIterator it(tree, QTreeWidgetItemIterator::Selectable);
        while (*it) {
            QTreeWidgetItem *item = *it;
            if (item->childCount() == 0) {
                if (match(exp, item)) {
                    if (!firstMatch) {
                        firstMatch = item;
                    }
                } else {
                    item->setHidden(true);
                    QTreeWidgetItem *parent = item->parent();
                    // Hiding climbs only while an ancestor is selectable, does not match and has
                    // no visible child. A match further up or a heading stops it.
                    while (parent && d->isSelectable(parent) && !match(exp, parent) && !hasVisibleChild(parent)) {
                        parent->setHidden(true);
                        parent = parent->parent();
                    }
                }
                ++it;
            } else if (!match(exp, item)) {
                // Whether this entry stays visible is decided later, when its last childless
                // descendant has been tested.
                ++it;
            } else {
                // The entry stays whatever happens to its children. If it is expanded, the walk
                // continues with its first visible child, and children that do not match are
                // hidden. If it is collapsed, its children are skipped and stay unhidden.
                if (!firstMatch) {
                    firstMatch = item;
                }
                // A collapsed branch is left as it is: the walk goes on with
                // the entry shown below it.
                QTreeWidgetItem *successor = d->itemShownBelow(item);
                for (QTreeWidgetItem *up = item->parent(); !successor && up; up = up->parent()) {
                    if (match(exp, up)) {
                        firstMatch = up;
                    }
                    successor = d->itemShownBelow(up);
                }
                if (successor && !d->isSelectable(successor)) {
                    // A heading: the entries after it still need a look.
                    successor = *QTreeWidgetItemIterator(successor, QTreeWidgetItemIterator::Selectable);
                }
                // Ends the walk when the successor is not ahead.
                for (++it; *it && *it != successor; ++it) { }
            }
        }
    }

    if (d->m_selMode == QAbstractItemView::SingleSelection) {
        if (firstMatch) {
            // Moves the selection, so the owner receives stateChanged(); itemSelected() is not
            // emitted, as nothing was clicked or activated.
            tree->setCurrentItem(firstMatch);
            tree->scrollToItem(firstMatch);
        } else {
            tree->clearSelection();
        }
    }

    int visible = 0;
    // Tests only the entry's own hidden flag, so entries inside a collapsed branch are counted
    // although the view does not show them.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (d->isSelectable(*it) && !(*it)->isHidden()) {
            ++visible;
        }
    }
    return visible;
}

bool ZorvekSelector::match(const QRegExp &exp, QTreeWidgetItem *item) const
{
    // Searches at any position of the text unless the pattern is anchored. An override changes
    // which entries completion keeps.
    return exp.indexIn(item->text(0), 0) != -1;
}
