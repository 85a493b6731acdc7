/*
 * Exercises a tree-based selector widget through its public calls and through mouse events sent to
 * its view. Most tests fill a selector with the same small two-heading tree, act on it, then walk
 * the tree in display order and compare ids, texts or ticks. Tests that click first place the
 * selector in a shown window, because positions are only meaningful once the window is exposed.
 * Tables of rows feed the clicking, narrowing and removal tests through the paired _data
 * functions. The setting for matching from the start is shared by all selectors, so it is put back
 * after each test.
 */
#include "zorvekselector.h"
#include "zorvekaccountselector.h"
#include "zorveksettings.h"

#include "combotesthelpers.h"
#include "itemclicks.h"

#include <QApplication>
#include <QCursor>
#include <QHash>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace
{
/*
    Expenses            (heading)
      Bank              bank
      Food bank         food
      Car               car, expanded
        Fuel            fuel
    Other               (heading)
      Cash              cash
*/
struct Tree {
    // The group is put in front of the entry names to form the key. With the default empty group
    // Bank gets "B:Bank" and Fuel "B:Car:Fuel"; with "Expense" they become "BExpense:Bank" and
    // "BExpense:Car:Fuel".
    explicit Tree(ZorvekSelector *selector, QAbstractItemView::SelectionMode mode = QAbstractItemView::SingleSelection, const QString &group = QString())
        : selector(selector)
    {
        // The mode has to be set before the entries are made: a change of mode empties the view,
        // as modeChanges() shows, and items would be left with pointers to entries that are gone.
        selector->setSelectionMode(mode);
        QTreeWidgetItem *expenses = selector->newItem(QStringLiteral("Expenses"), QStringLiteral("B"));
        // Headings have an empty id, so they are stored under their text. The capital letter keeps
        // them apart from the lower-case ids that add() uses.
        items[QStringLiteral("Expenses")] = expenses;
        add(expenses, QStringLiteral("Bank"), QStringLiteral("bank"), group);
        add(expenses, QStringLiteral("Food bank"), QStringLiteral("food"), group);
        QTreeWidgetItem *car = add(expenses, QStringLiteral("Car"), QStringLiteral("car"), group);
        car->setExpanded(true);
        add(car, QStringLiteral("Fuel"), QStringLiteral("fuel"), group + QStringLiteral(":Car"));
        // Passing the first heading as the one to follow puts Other second. Without it the new
        // heading would go to index 0 and reverse the order the expected lists rely on.
        QTreeWidgetItem *other = selector->newItem(QStringLiteral("Other"), expenses, QStringLiteral("C"));
        items[QStringLiteral("Other")] = other;
        add(other, QStringLiteral("Cash"), QStringLiteral("cash"), group);
    }

    QTreeWidgetItem *add(QTreeWidgetItem *parent, const QString &name, const QString &id, const QString &path)
    {
        // The key's first letter orders the groups; the account selector
        // matches the rest.
        QTreeWidgetItem *item = selector->newItem(parent, name, QStringLiteral("B") + path + QStringLiteral(":") + name, id);
        items[id] = item;
        return item;
    }

    // Gives the ids of the selectable entries that are not hidden, parents before children.
    // isHidden() looks at the item's own state only, so Fuel under a collapsed Car still counts.
    // Headings drop out through the selectable flag.
    QStringList visible() const
    {
        QStringList ids;
        for (QTreeWidgetItemIterator it(selector->listView()); *it; ++it) {
            if (!(*it)->isHidden() && ((*it)->flags() & Qt::ItemIsSelectable)) {
                ids.append((*it)->data(0, Qt::UserRole).toString());
            }
        }
        return ids;
    }

    // Gives texts rather than ids because headings all share the empty id and could not be told
    // apart. Hidden entries are included, so this shows what exists and not what is displayed.
    QStringList all() const
    {
        QStringList texts;
        for (QTreeWidgetItemIterator it(selector->listView()); *it; ++it) {
            texts.append((*it)->text(0));
        }
        return texts;
    }

    ZorvekSelector *selector;
    // Plain pointers to items that belong to the view. After a call that removes entries some of
    // them may be stale, so look the entry up in the view again instead of using this table.
    QHash<QString, QTreeWidgetItem *> items;
};

// Holds the top-level widget for tests that need real geometry. The selector made here is a child
// of it and is destroyed with it, so a Tree over that selector must not be used after the Window
// is gone.
struct Window {
    // Call it once per Window, since a widget takes only one layout. The template argument lets a
    // derived selector be hosted in the same way.
    template<typename Selector = ZorvekSelector>
    Selector *make()
    {
        auto *layout = new QVBoxLayout(&window);
        auto *selector = new Selector(&window);
        layout->addWidget(selector);
        window.resize(300, 400);
        window.show();
        return selector;
    }
    // show() returns before the window system has displayed the window, so wait here before
    // working out click positions. The result is returned because a QVERIFY ends only the function
    // it is written in; the caller has to check it.
    bool shown()
    {
        return QTest::qWaitForWindowExposed(&window);
    }
    QWidget window;
};

// The point is in viewport coordinates, so it goes with events sent to the viewport and not to the
// tree itself. An item under a collapsed parent has no visible rectangle, and the point is then of
// no use.
QPoint centre(QTreeWidget *tree, QTreeWidgetItem *item)
{
    return tree->visualItemRect(item).center();
}

// A right press as the window system delivers it: the application's button
// state and the cursor position are those of the press.
void rightPress(QTreeWidget *tree, const QPoint &pos)
{
    QWidget *viewport = tree->viewport();
    QCursor::setPos(viewport->mapToGlobal(pos));
    // The events go to the window and not to the viewport widget, so that they pass through the
    // application's own event handling, which updates the button state. The handle exists only
    // once the window has been created, so show it first.
    QWindow *window = viewport->window()->windowHandle();
    // Three coordinate systems meet here: pos is relative to the viewport, the cursor needs screen
    // coordinates and the window events need coordinates relative to the window.
    const QPoint inWindow = viewport->mapTo(viewport->window(), pos);
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, inWindow);
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, inWindow);
}

QStringList checkStates(const Tree &tree)
{
    QStringList ticked;
    for (QTreeWidgetItemIterator it(tree.selector->listView()); *it; ++it) {
        // An item without a check box reads as unchecked, so headings never get into the list.
        if ((*it)->checkState(0) == Qt::Checked) {
            ticked.append((*it)->data(0, Qt::UserRole).toString());
        }
    }
    return ticked;
}
}

class ZorvekSelectorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        // Done here and not at the end of the tests that turn the setting on, because a failed
        // check returns from a test at once and would leave the setting on for the following ones.
        ZorvekSettings::setStringMatchFromStart(false);
    }

    void newSelector()
    {
        ZorvekSelector selector;
        QCOMPARE(selector.selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(selector.selectedItems().isEmpty());
        QVERIFY(!selector.allItemsSelected());
        QCOMPARE(selector.property("selectedItems").toStringList(), QStringList());
        QTreeWidget *tree = selector.listView();
        QCOMPARE(tree->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(tree->header()->isHidden());
        // The second column carries the entry's key as text, as entries() checks, and is not meant
        // to be seen.
        QVERIFY(tree->isColumnHidden(1));
        QCOMPARE(tree->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    void entries()
    {
        ZorvekSelector selector;
        Tree tree(&selector);
        QTreeWidgetItem *heading = tree.items[QStringLiteral("Expenses")];
        QVERIFY(heading->font(0).bold());
        // bold() is true for a range of weights, so the exact weight is compared as well.
        QCOMPARE(heading->font(0).weight(), 75);
        QVERIFY(!(heading->flags() & Qt::ItemIsSelectable));
        QVERIFY(heading->isExpanded());
        // Placed after the heading it was given.
        QCOMPARE(selector.listView()->indexOfTopLevelItem(tree.items[QStringLiteral("Other")]), 1);
        // The forms without "after" go first of all.
        QTreeWidgetItem *first = selector.newItem(QStringLiteral("First"));
        QCOMPARE(selector.listView()->indexOfTopLevelItem(first), 0);
        // Not a top-level entry: first of all as well.
        QTreeWidgetItem *notTop = selector.newItem(QStringLiteral("Also first"), tree.items[QStringLiteral("bank")], QStringLiteral("k"), QStringLiteral("x"));
        QCOMPARE(selector.listView()->indexOfTopLevelItem(notTop), 0);
        QVERIFY(notTop->flags() & Qt::ItemIsSelectable);
        QVERIFY(!notTop->font(0).bold());

        QTreeWidgetItem *bank = tree.items[QStringLiteral("bank")];
        // The key is kept twice, as data next to the id and as the text of the hidden column. Both
        // have to agree.
        QCOMPARE(bank->data(0, Qt::UserRole + 1).toString(), QStringLiteral("B:Bank"));
        QCOMPARE(bank->text(1), QStringLiteral("B:Bank"));
        QVERIFY(!(bank->flags() & Qt::ItemIsUserCheckable));
        QVERIFY(!bank->isExpanded());

        // A top-level entry with an id is an ordinary entry and not a heading: it is neither bold
        // nor expanded, and here it ends up behind both headings.
        QTreeWidgetItem *top = selector.newTopItem(QStringLiteral("Last"), QStringLiteral("Z"), QStringLiteral("last"));
        QCOMPARE(selector.listView()->indexOfTopLevelItem(top), selector.listView()->topLevelItemCount() - 1);
        QVERIFY(!top->font(0).bold());
        QVERIFY(!top->isExpanded());

        // Fuel is two levels below its heading, so the search by id has to go down the whole tree.
        QCOMPARE(selector.item(QStringLiteral("fuel")), tree.items[QStringLiteral("fuel")]);
        QCOMPARE(selector.item(QStringLiteral("nothing")), nullptr);
        // Headings have an empty id but cannot be found by it.
        QCOMPARE(selector.item(QString()), nullptr);
        // The whole text has to match, so "Food" does not find "Food bank". A heading is not found
        // even by its full text, as only entries with an id count.
        QVERIFY(selector.contains(QStringLiteral("Food bank")));
        QVERIFY(!selector.contains(QStringLiteral("Food")));
        QVERIFY(!selector.contains(QStringLiteral("Expenses")));
    }

    void modeChanges()
    {
        ZorvekSelector selector;
        Tree tree(&selector);
        // Setting the mode that is already in force keeps the entries; only a real change clears
        // them. From the next change on, the pointers in tree.items are stale and are not used
        // again.
        selector.setSelectionMode(QAbstractItemView::SingleSelection);
        QCOMPARE(selector.listView()->topLevelItemCount(), 2);
        selector.setSelectionMode(QAbstractItemView::MultiSelection);
        QCOMPARE(selector.listView()->topLevelItemCount(), 0);
        QCOMPARE(selector.selectionMode(), QAbstractItemView::MultiSelection);
        selector.newItem(QStringLiteral("Heading"));
        selector.setSelectionMode(QAbstractItemView::MultiSelection);
        QCOMPARE(selector.listView()->topLevelItemCount(), 1);
        // Every other mode is kept as single selection.
        selector.setSelectionMode(QAbstractItemView::ExtendedSelection);
        // The mode goes from multiple to single here, which is a real change, so the heading is
        // cleared as well.
        QCOMPARE(selector.listView()->topLevelItemCount(), 0);
        QCOMPARE(selector.selectionMode(), QAbstractItemView::SingleSelection);
    }

    void clicks_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QStringList>("reported");

        // Held as int because the type of a value in a row must be exactly that of its column; the
        // enumerators themselves would be refused.
        const int single = QAbstractItemView::SingleSelection;
        const int multi = QAbstractItemView::MultiSelection;
        QTest::newRow("single, entry") << single << QStringLiteral("food") << QStringList{QStringLiteral("food")};
        QTest::newRow("single, heading") << single << QStringLiteral("Expenses") << QStringList();
        QTest::newRow("multi, entry") << multi << QStringLiteral("food") << QStringList();
        // Back to single after multi: the connections are made again.
        QTest::newRow("multi then single") << -1 << QStringLiteral("bank") << QStringList{QStringLiteral("bank")};
    }

    void clicks()
    {
        QFETCH(int, mode);
        QFETCH(QString, clicked);
        QFETCH(QStringList, reported);

        Window window;
        ZorvekSelector *selector = window.make();
        // The value -1 marks the row that goes to multiple selection and back. A new selector
        // starts in single selection, so for the plain single rows the call in Tree changes
        // nothing and only this row goes through both changes.
        if (mode == -1) {
            selector->setSelectionMode(QAbstractItemView::MultiSelection);
            mode = QAbstractItemView::SingleSelection;
        }
        Tree tree(selector, QAbstractItemView::SelectionMode(mode));
        QVERIFY(window.shown());
        QSignalSpy selected(selector, &ZorvekSelector::itemSelected);
        QTreeWidget *view = selector->listView();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre(view, tree.items[clicked]));
        QStringList ids;
        for (const QList<QVariant> &arguments : selected) {
            ids.append(arguments.at(0).toString());
        }
        // Comparing the full list also catches a signal sent twice: if the connections were
        // doubled by the mode changes, the last row would give bank, bank.
        QCOMPARE(ids, reported);
    }

    void singleSelectionPicks()
    {
        Window window;
        ZorvekSelector *selector = window.make();
        Tree tree(selector);
        QVERIFY(window.shown());
        QSignalSpy changed(selector, &ZorvekSelector::stateChanged);
        QTreeWidget *view = selector->listView();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre(view, tree.items[QStringLiteral("cash")]));
        QCOMPARE(selector->selectedItems(), QStringList{QStringLiteral("cash")});
        QVERIFY(changed.count() > 0);
        // The current heading reports its empty id.
        view->setCurrentItem(tree.items[QStringLiteral("Other")]);
        // In single selection the answer comes from the current item, even when that item cannot
        // be selected. The result is therefore a list holding one empty string and not an empty
        // list, which callers have to tell apart.
        QCOMPARE(selector->selectedItems(), QStringList{QString()});
        QVERIFY(!selector->allItemsSelected());

        // In single selection this moves the current item and adds no check box. An unknown id
        // leaves the current item where it was.
        selector->setSelected(QStringLiteral("fuel"), true);
        QCOMPARE(view->currentItem(), tree.items[QStringLiteral("fuel")]);
        QVERIFY(!(tree.items[QStringLiteral("fuel")]->flags() & Qt::ItemIsUserCheckable));
        selector->setSelected(QStringLiteral("unknown"), true);
        QCOMPARE(view->currentItem(), tree.items[QStringLiteral("fuel")]);
    }

    void multiSelection()
    {
        ZorvekSelector selector;
        Tree tree(&selector, QAbstractItemView::MultiSelection);
        const QStringList everything{QStringLiteral("bank"), QStringLiteral("food"), QStringLiteral("car"), QStringLiteral("fuel"), QStringLiteral("cash")};
        QTreeWidgetItem *top = selector.newTopItem(QStringLiteral("Top"), QStringLiteral("Z"), QStringLiteral("top"));
        // Entries made in multiple selection start ticked, which is why the full list is selected
        // before anything has been clicked.
        QCOMPARE(top->checkState(0), Qt::Checked);
        QCOMPARE(selector.selectedItems(), everything + QStringList{QStringLiteral("top")});
        QVERIFY(selector.allItemsSelected());
        QVERIFY(!(tree.items[QStringLiteral("Expenses")]->flags() & Qt::ItemIsUserCheckable));

        QSignalSpy changed(&selector, &ZorvekSelector::stateChanged);
        selector.setSelected(QStringLiteral("fuel"), false);
        QVERIFY(changed.count() > 0);
        QVERIFY(!selector.allItemsSelected());
        QCOMPARE(selector.selectedItems().size(), 5);
        top->setCheckState(0, Qt::Unchecked);
        QVERIFY(!selector.allItemsSelected());

        changed.clear();
        selector.slotSelectAllItems();
        // Calls for the whole tree signal once, however many boxes they change: two here, fuel and
        // top, and six in the call below. selectAllSubItems() in branchPerLevel() signals far more
        // often.
        QCOMPARE(changed.count(), 1);
        QVERIFY(selector.allItemsSelected());
        changed.clear();
        selector.slotDeselectAllItems();
        QCOMPARE(changed.count(), 1);
        QVERIFY(selector.selectedItems().isEmpty());

        // Exact, case-sensitive ids.
        selector.selectItems({QStringLiteral("Bank"), QStringLiteral("car"), QStringLiteral("cash")}, true);
        // Everything was unticked before, so only the ids that match are on. "Bank" is the text of
        // an entry and not its id, and is passed over without effect.
        QCOMPARE(selector.selectedItems(), (strings({"car", "cash"})));
        // With false, the listed ids are unticked and the others keep their state.
        selector.selectItems({QStringLiteral("cash")}, false);
        QCOMPARE(selector.selectedItems(), QStringList{QStringLiteral("car")});

        // An entry that is not checkable is passed over with its branch.
        tree.items[QStringLiteral("car")]->setFlags(tree.items[QStringLiteral("car")]->flags() & ~Qt::ItemIsUserCheckable);
        selector.selectAllItems(true);
        tree.items[QStringLiteral("fuel")]->setCheckState(0, Qt::Unchecked);
        // Fuel is unticked but lies below Car, which can no longer be checked, so neither of them
        // counts against the result.
        QVERIFY(selector.allItemsSelected());
    }

    void branchPerLevel()
    {
        ZorvekSelector selector;
        Tree tree(&selector, QAbstractItemView::MultiSelection);
        QSignalSpy changed(&selector, &ZorvekSelector::stateChanged);
        selector.selectAllSubItems(tree.items[QStringLiteral("Expenses")], false);
        QCOMPARE(checkStates(tree), QStringList{QStringLiteral("cash")});
        // Four entries unticked, five calls made (one per entry below the heading, and its own).
        QCOMPARE(changed.count(), 4 + 5);
        changed.clear();
        selector.selectSubItems(selector.listView()->invisibleRootItem(), {QStringLiteral("fuel")}, true);
        // Cash was still ticked from before, so ticking by id adds to what is there. Fuel is
        // ticked while its parent Car stays unticked: a parent does not follow its children.
        QCOMPARE(checkStates(tree), (strings({"fuel", "cash"})));
        QVERIFY(changed.count() > 1);
    }

    void rightClickTicksBranch()
    {
        Window window;
        ZorvekSelector *selector = window.make();
        Tree tree(selector, QAbstractItemView::MultiSelection);
        QVERIFY(window.shown());
        QTreeWidget *view = selector->listView();
        QSignalSpy changed(selector, &ZorvekSelector::stateChanged);

        // All entries start ticked. The press turns Car off and gives Fuel, below it, the same
        // state, while Bank on the same level is left alone.
        rightPress(view, checkBoxCentre(view, tree.items[QStringLiteral("car")]));
        QCOMPARE(tree.items[QStringLiteral("car")]->checkState(0), Qt::Unchecked);
        QCOMPARE(tree.items[QStringLiteral("fuel")]->checkState(0), Qt::Unchecked);
        QCOMPARE(tree.items[QStringLiteral("bank")]->checkState(0), Qt::Checked);
        QVERIFY(changed.count() > 1);

        rightPress(view, checkBoxCentre(view, tree.items[QStringLiteral("car")]));
        // The second press turns Car on again and takes Fuel with it, which brings back all five
        // ticks.
        QCOMPARE(checkStates(tree).size(), 5);

        // Beside the check box a right press changes nothing.
        rightPress(view, centre(view, tree.items[QStringLiteral("car")]));
        QCOMPARE(checkStates(tree).size(), 5);

        // The left button ticks the one entry only.
        clickCheckBox(view, tree.items[QStringLiteral("car")]);
        QCOMPARE(tree.items[QStringLiteral("car")]->checkState(0), Qt::Unchecked);
        QCOMPARE(tree.items[QStringLiteral("fuel")]->checkState(0), Qt::Checked);
    }

    void completion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("fromStart");
        QTest::addColumn<bool>("collapseCar");
        QTest::addColumn<QStringList>("visible");
        // The id of the entry that should be current afterwards. An empty string means that
        // nothing should be selected.
        QTest::addColumn<QString>("current");

        const QStringList all{QStringLiteral("bank"), QStringLiteral("food"), QStringLiteral("car"), QStringLiteral("fuel"), QStringLiteral("cash")};
        QTest::newRow("nothing typed") << QString() << false << false << all << QString();
        // Case is ignored and the text may stand anywhere, so both Bank and Food bank match. The
        // first match in tree order becomes current.
        QTest::newRow("anywhere") << QStringLiteral("BAN") << false << false << strings({"bank", "food"}) << QStringLiteral("bank");
        QTest::newRow("from the start") << QStringLiteral("ban") << true << false << QStringList{QStringLiteral("bank")} << QStringLiteral("bank");
        // Car does not match but has to stay visible to show Fuel. The current entry is the real
        // match, not the parent that comes before it.
        QTest::newRow("sub-entry keeps its parent") << QStringLiteral("fue") << false << false << strings({"car", "fuel"}) << QStringLiteral("fuel");
        // An expanded Car is narrowed inside: Fuel does not match and is hidden. When Car is
        // collapsed, as in the next row, Fuel is left unhidden and is counted too.
        QTest::newRow("matching parent") << QStringLiteral("car") << false << false << QStringList{QStringLiteral("car")} << QStringLiteral("car");
        // The branch stays as it is; the entries after it are still narrowed.
        QTest::newRow("matching collapsed parent") << QStringLiteral("car") << false << true << strings({"car", "fuel"}) << QStringLiteral("car");
        QTest::newRow("no match") << QStringLiteral("xyz") << false << false << QStringList() << QString();
        // As a pattern, the dot would stand for the a and find Bank. Taken as text it finds
        // nothing.
        QTest::newRow("pattern characters are text") << QStringLiteral("b.nk") << false << false << QStringList() << QString();
    }

    void completion()
    {
        QFETCH(QString, typed);
        QFETCH(bool, fromStart);
        QFETCH(bool, collapseCar);
        QFETCH(QStringList, visible);
        QFETCH(QString, current);

        ZorvekSettings::setStringMatchFromStart(fromStart);
        Window window;
        ZorvekSelector *selector = window.make();
        Tree tree(selector);
        tree.items[QStringLiteral("car")]->setExpanded(!collapseCar);
        QVERIFY(window.shown());
        QTreeWidget *view = selector->listView();
        // An entry is made current beforehand so that the rows without a match have a selection to
        // clear.
        view->setCurrentItem(tree.items[QStringLiteral("cash")]);

        // A first narrowing that hides everything: the next one starts afresh.
        selector->slotMakeCompletion(QStringLiteral("zzz"));
        // The count includes parents kept only for a child, so "fue" gives 2, for Car and Fuel.
        // Headings are not counted, and they stay visible even when nothing matches.
        QCOMPARE(selector->slotMakeCompletion(typed), visible.size());
        QCOMPARE(tree.visible(), visible);
        QVERIFY(!tree.items[QStringLiteral("Expenses")]->isHidden());
        QVERIFY(!tree.items[QStringLiteral("Other")]->isHidden());
        if (current.isEmpty()) {
            QVERIFY(view->selectedItems().isEmpty());
        } else {
            QCOMPARE(view->currentItem(), tree.items[current]);
        }
    }

    // Only a plain selector anchors the text; an account selector matches paths.
    void derivedSelectorMatchesAnywhere()
    {
        ZorvekSettings::setStringMatchFromStart(true);
        ZorvekAccountSelector selector(nullptr, Qt::WindowFlags(), false);
        Tree tree(&selector, QAbstractItemView::SingleSelection, QStringLiteral("Expense"));
        // The setting is on, yet "ban" is found in the middle of "Expense:Bank" and "Expense:Food
        // bank". A plain selector would be held to the start of the text.
        QCOMPARE(selector.slotMakeCompletion(QStringLiteral("ban")), 2);
        QCOMPARE(tree.visible(), (strings({"bank", "food"})));
        // A colon separates the levels of a path.
        QCOMPARE(selector.slotMakeCompletion(QStringLiteral("exp:fu")), 2);
        QCOMPARE(tree.visible(), (strings({"car", "fuel"})));
        QCOMPARE(selector.slotMakeCompletion(QStringLiteral("car:ban")), 0);
    }

    void multiSelectionCompletionKeepsSelection()
    {
        ZorvekSelector selector;
        Tree tree(&selector, QAbstractItemView::MultiSelection);
        QCOMPARE(selector.slotMakeCompletion(QStringLiteral("cash")), 1);
        // Narrowing only hides entries. The four hidden ones keep their ticks and are still
        // reported as selected.
        QCOMPARE(selector.selectedItems().size(), 5);
    }

    void removeItem_data()
    {
        QTest::addColumn<QString>("removed");
        // Protected with protectItem.
        QTest::addColumn<QString>("protectedId");
        // Protected, then released again.
        QTest::addColumn<QString>("releasedId");
        // Made unpickable by setSelectable, as the account set does for an
        // account shown only for its sub-accounts.
        QTest::addColumn<QStringList>("unselectable");
        // These are texts, as Tree::all() returns them, with headings included; the columns before
        // this one hold ids.
        QTest::addColumn<QStringList>("remaining");

        // Cash was the only entry under Other, so the emptied heading goes as well.
        QTest::newRow("last entry of a heading") << QStringLiteral("cash") << QString() << QString() << QStringList()
                                                 << strings({"Expenses", "Bank", "Food bank", "Car", "Fuel"});
        // Nothing leaves the tree, as Fuel still needs its parent. Car only stops being
        // selectable, which removeItem() checks separately.
        QTest::newRow("entry with children") << QStringLiteral("car") << QString() << QString() << QStringList()
                                             << strings({"Expenses", "Bank", "Food bank", "Car", "Fuel", "Other", "Cash"});
        QTest::newRow("the child, not the parent") << QStringLiteral("fuel") << QString() << QString() << QStringList()
                                                   << strings({"Expenses", "Bank", "Food bank", "Car", "Other", "Cash"});
        // Car cannot be picked and is there only for Fuel, so it goes once Fuel is gone. In the
        // row above Car can still be picked and stays.
        QTest::newRow("an entry shown for its last child goes with it")
            << QStringLiteral("fuel") << QString() << QString() << strings({"car"}) << strings({"Expenses", "Bank", "Food bank", "Other", "Cash"});
        QTest::newRow("an unpickable entry elsewhere goes too")
            << QStringLiteral("cash") << QString() << QString() << strings({"food"}) << strings({"Expenses", "Bank", "Car", "Fuel"});
        // Removing Bank also sweeps away Fuel, which has no children and cannot be picked. Car had
        // a child when the sweep reached it, and it is not looked at again after losing it.
        QTest::newRow("a parent emptied by the sweep stays")
            << QStringLiteral("bank") << QString() << QString() << strings({"car", "fuel"}) << strings({"Expenses", "Food bank", "Car", "Other", "Cash"});
        // Protection keeps an entry from being picked, not from being shown.
        QTest::newRow("a protected entry stays") << QStringLiteral("bank") << QStringLiteral("food") << QString() << QStringList()
                                                 << strings({"Expenses", "Food bank", "Car", "Fuel", "Other", "Cash"});
        QTest::newRow("a protected parent left without children stays") << QStringLiteral("fuel") << QStringLiteral("car") << QString() << QStringList()
                                                                        << strings({"Expenses", "Bank", "Food bank", "Car", "Other", "Cash"});
        QTest::newRow("a released entry made unpickable goes")
            << QStringLiteral("bank") << QString() << QStringLiteral("food") << strings({"food"}) << strings({"Expenses", "Car", "Fuel", "Other", "Cash"});
        // Protection does not stop a removal by id. The entry is found here although item() does
        // not return it while it is protected.
        QTest::newRow("the protected entry itself") << QStringLiteral("food") << QStringLiteral("food") << QString() << QStringList()
                                                    << strings({"Expenses", "Bank", "Car", "Fuel", "Other", "Cash"});
        QTest::newRow("unknown id") << QStringLiteral("nothing") << QString() << QString() << QStringList()
                                    << strings({"Expenses", "Bank", "Food bank", "Car", "Fuel", "Other", "Cash"});
    }

    void removeItem()
    {
        QFETCH(QString, removed);
        QFETCH(QString, protectedId);
        QFETCH(QString, releasedId);
        QFETCH(QStringList, unselectable);
        QFETCH(QStringList, remaining);

        ZorvekSelector selector;
        Tree tree(&selector);
        if (!protectedId.isEmpty()) {
            selector.protectItem(protectedId, true);
        }
        if (!releasedId.isEmpty()) {
            selector.protectItem(releasedId, true);
            selector.protectItem(releasedId, false);
        }
        // The flags are changed only after the release above, because releasing an entry makes it
        // selectable again and would undo the change.
        for (const QString &id : qAsConst(unselectable)) {
            selector.setSelectable(tree.items[id], false);
        }
        selector.removeItem(removed);
        QCOMPARE(tree.all(), remaining);
        // Looked up by text, since the pointer in tree.items may be stale after the removal. In
        // rows where Car has gone there is nothing to check.
        if (QTreeWidgetItem *item = selector.listView()->findItems(QStringLiteral("Car"), Qt::MatchExactly | Qt::MatchRecursive).value(0)) {
            // Car loses the flag in three ways: by being removed while it still has a child, by
            // protection, or directly through setSelectable().
            const bool madeUnpickable = removed == QLatin1String("car") || protectedId == QLatin1String("car") || unselectable.contains(QLatin1String("car"));
            QCOMPARE(bool(item->flags() & Qt::ItemIsSelectable), !madeUnpickable);
        }
    }

    void protectItem()
    {
        ZorvekSelector selector;
        Tree tree(&selector);
        selector.protectItem(QStringLiteral("food"), true);
        QVERIFY(!selector.itemList().contains(QStringLiteral("food")));
        // A protected entry is still in the tree but can no longer be found by id. Releasing it
        // brings back the same item and not a new one.
        QCOMPARE(selector.item(QStringLiteral("food")), nullptr);
        selector.protectItem(QStringLiteral("food"), false);
        QCOMPARE(selector.item(QStringLiteral("food")), tree.items[QStringLiteral("food")]);
        selector.protectItem(QStringLiteral("nothing"), true);
        // Protecting an unknown id changes nothing: all five entries are still listed.
        QCOMPARE(selector.itemList().size(), 5);
    }

    void itemListAppends()
    {
        ZorvekSelector selector;
        Tree tree(&selector);
        QStringList list{QStringLiteral("kept")};
        // The caller's list is added to and not cleared, so lists from several selectors can be
        // joined. Pass an empty list to get only the entries of this one.
        selector.itemList(list);
        QCOMPARE(list, (strings({"kept", "bank", "food", "car", "fuel", "cash"})));
        // selectedItems() empties its list first.
        selector.listView()->setCurrentItem(tree.items[QStringLiteral("car")]);
        selector.selectedItems(list);
        QCOMPARE(list, QStringList{QStringLiteral("car")});
    }
};

// Creates the application object that the widgets need before running the tests. The generated
// file is included below because the class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_MAIN(ZorvekSelectorTest)
#include "zorvekselectortest.moc"
