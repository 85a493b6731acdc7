// The combos with fixed entries: investment activities, cash-flow directions
// and reconciliation states, chosen by id, by value and by the user.

#include "zorvekactivitycombo.h"
#include "zorvekcashflowcombo.h"
#include "zorvekreconcilecombo.h"

#include "combotesthelpers.h"
#include "logcatcher.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Activity = eCorvani::Split::InvestmentTransactionType;
using Direction = eWidgets::eRegister::CashFlowDirection;
using State = eCorvani::Split::State;
using AccountType = eCorvani::Account::Type;

// Full names: signal arguments are looked up by the names moc wrote.
Q_DECLARE_METATYPE(eCorvani::Split::InvestmentTransactionType)
Q_DECLARE_METATYPE(eWidgets::eRegister::CashFlowDirection)
Q_DECLARE_METATYPE(eCorvani::Split::State)
Q_DECLARE_METATYPE(eCorvani::Account::Type)

class ZorvekFixedEntryCombosTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void activityEntries();
    void activityChosenByUser();
    // Qt Test runs activityFromId() once for each row added by the function of the same name with
    // _data appended, so the two names have to change together.
    void activityFromId_data();
    void activityFromId();
    void setActivityEmitsNothing();
    void cashFlowEntries_data();
    void cashFlowEntries();
    void cashFlowDirections();
    void reconcileStates_data();
    void reconcileStates();
    void reconcileUnknownState();
    void reconcileChosenByUser();
    void completerWhileNotEditable_data();
    void completerWhileNotEditable();
};

// Qt Test calls this once before the first test. QSignalSpy keeps signal arguments as QVariant, so
// the enum types carried by the spied signals have to be known to the meta-type system before a
// spy is built on them.
void ZorvekFixedEntryCombosTest::initTestCase()
{
    qRegisterMetaType<Activity>();
    qRegisterMetaType<Direction>();
}

// Pins the table the other activity tests lean on: the id of an entry is its row number in
// decimal, so "Yield" in row 4 has id "4".
void ZorvekFixedEntryCombosTest::activityEntries()
{
    ZorvekActivityCombo combo;
    QVERIFY(!combo.isEditable());
    QCOMPARE(
        entryTexts(&combo),
        (strings({"Buy shares", "Sell shares", "Dividend", "Reinvest dividend", "Yield", "Add shares", "Remove shares", "Split shares", "Interest Income"})));
    QCOMPARE(entryIds(&combo), (strings({"0", "1", "2", "3", "4", "5", "6", "7", "8"})));
    // The entries store a plain int, although selectedItem() and itemSelected hand the id out as
    // text.
    QCOMPARE(combo.itemData(3).userType(), int(QMetaType::Int));
    // A combo nobody has touched reports -1, which matches none of the ids 0 to 8. The cast to int
    // makes that comparison possible.
    QCOMPARE(static_cast<int>(combo.activity()), -1);
}

// Two Down keys end on "Dividend", row 2, so the walk starts at row 0 and passes row 1. Each step
// is announced twice over: once as an id by itemSelected and once as an enum value by
// activitySelected.
void ZorvekFixedEntryCombosTest::activityChosenByUser()
{
    ZorvekActivityCombo combo;
    QVERIFY(showActive(&combo, &combo));
    QSignalSpy selected(&combo, &ZorvekMVCCombo::itemSelected);
    QSignalSpy activity(&combo, &ZorvekActivityCombo::activitySelected);
    QTest::keyClick(&combo, Qt::Key_Down);
    QTest::keyClick(&combo, Qt::Key_Down);
    QCOMPARE(selected.count(), 2);
    QCOMPARE(selected.at(1).at(0).toString(), QStringLiteral("2"));
    QCOMPARE(activity.count(), 2);
    QCOMPARE(activity.at(1).at(0).value<Activity>(), Activity::Dividend);
    QCOMPARE(combo.activity(), Activity::Dividend);
}

// The column "announced" serves as both the signal argument and the value read back afterwards.
// With setFirst the combo holds Yield, which is 4, so a rejected id shows up as 4 instead of -1.
void ZorvekFixedEntryCombosTest::activityFromId_data()
{
    QTest::addColumn<bool>("setFirst");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("announced");
    QTest::newRow("first value") << false << "0" << 0;
    QTest::newRow("last value") << false << "8" << 8;
    QTest::newRow("past the values, fresh") << false << "9" << -1;
    QTest::newRow("not a number, fresh") << false << "x" << -1;
    QTest::newRow("past the values, after a choice") << true << "9" << 4;
    // "03" would parse as 3, yet the stored 4 is expected: an id counts only in the exact form in
    // which the combo writes it.
    QTest::newRow("leading zero is no decimal form") << true << "03" << 4;
}

void ZorvekFixedEntryCombosTest::activityFromId()
{
    QFETCH(bool, setFirst);
    QFETCH(QString, id);
    QFETCH(int, announced);
    ZorvekActivityCombo combo;
    if (setFirst) {
        combo.setActivity(Activity::Yield);
    }
    // Built after setActivity(), so the single emission counted below can come only from the slot.
    QSignalSpy activity(&combo, &ZorvekActivityCombo::activitySelected);
    // The slot is looked up by name at run time. Renaming it or changing its parameter type still
    // compiles, but makes invokeMethod() return false here.
    QVERIFY(QMetaObject::invokeMethod(&combo, "slotSetActivity", Q_ARG(QString, id)));
    // A rejected id is announced too, with the value the combo already had, so a listener gets
    // exactly one signal per call.
    QCOMPARE(activity.count(), 1);
    QCOMPARE(static_cast<int>(activity.at(0).at(0).value<Activity>()), announced);
    QCOMPARE(static_cast<int>(combo.activity()), announced);
}

// Setting the value from code moves the selection without a signal; only a user's choice or
// slotSetActivity() is announced in these tests. An owner can therefore fill the combo without
// triggering its own handlers.
void ZorvekFixedEntryCombosTest::setActivityEmitsNothing()
{
    ZorvekActivityCombo combo;
    QSignalSpy activity(&combo, &ZorvekActivityCombo::activitySelected);
    QSignalSpy selected(&combo, &ZorvekMVCCombo::itemSelected);
    combo.setActivity(Activity::SplitShares);
    QCOMPARE(combo.currentIndex(), 7);
    QCOMPARE(combo.selectedItem(), QStringLiteral("7"));
    QCOMPARE(activity.count(), 0);
    QCOMPARE(selected.count(), 0);
}

// The account type given to the constructor decides the wording: income and expense get "Received"
// and "Paid", the other types listed here get "Pay to" and "From". The first entry is a single
// space, not an empty string.
void ZorvekFixedEntryCombosTest::cashFlowEntries_data()
{
    QTest::addColumn<AccountType>("type");
    QTest::addColumn<QStringList>("texts");
    const QStringList category = strings({" ", "Received", "Paid"});
    const QStringList account = strings({" ", "Pay to", "From"});
    QTest::newRow("income") << AccountType::Income << category;
    QTest::newRow("expense") << AccountType::Expense << category;
    QTest::newRow("checking") << AccountType::Checking << account;
    QTest::newRow("equity") << AccountType::Equity << account;
    QTest::newRow("stock") << AccountType::Stock << account;
}

void ZorvekFixedEntryCombosTest::cashFlowEntries()
{
    QFETCH(AccountType, type);
    QFETCH(QStringList, texts);
    ZorvekCashFlowCombo combo(type);
    QCOMPARE(entryTexts(&combo), texts);
    // The ids run against the row order: the blank entry has "2" and the last row has "0". For a
    // checking account that last row is "From", which reads as Deposit, so a row number must not
    // be used as a direction.
    QCOMPARE(entryIds(&combo), (strings({"2", "1", "0"})));
    QCOMPARE(combo.direction(), Direction::Unknown);
    // Takes away the blank entry in row 0, so the other two move up one row and keep their order.
    combo.removeDontCare();
    QCOMPARE(entryTexts(&combo), texts.mid(1));
}

void ZorvekFixedEntryCombosTest::cashFlowDirections()
{
    ZorvekCashFlowCombo combo(AccountType::Checking);
    QSignalSpy direction(&combo, &ZorvekCashFlowCombo::directionSelected);
    // Selects row 2, "From", silently. The Up key further down depends on this starting point, as
    // it moves to row 1, "Pay to".
    combo.setDirection(Direction::Deposit);
    QCOMPARE(combo.currentText(), QStringLiteral("From"));
    QCOMPARE(combo.direction(), Direction::Deposit);
    QCOMPARE(direction.count(), 0);

    // The user picks "Pay to".
    QVERIFY(showActive(&combo, &combo));
    QTest::keyClick(&combo, Qt::Key_Up);
    QCOMPARE(direction.count(), 1);
    QCOMPARE(direction.at(0).at(0).value<Direction>(), Direction::Payment);

    // An id that names no direction announces the stored one again.
    QVERIFY(QMetaObject::invokeMethod(&combo, "slotSetDirection", Q_ARG(QString, QStringLiteral("3"))));
    QCOMPARE(direction.count(), 2);
    QCOMPARE(direction.at(1).at(0).value<Direction>(), Direction::Payment);

    // Without the blank entry, don't-care selects nothing.
    combo.removeDontCare();
    // With its entry gone, Unknown leads to index -1, and direction() still answers Unknown.
    // ZorvekReconcileCombo behaves differently here: without a selection it reads as
    // NotReconciled.
    combo.setDirection(Direction::Unknown);
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.direction(), Direction::Unknown);
}

// "current" is the row expected after setState() and "read" is what state() then returns. They are
// separate columns because a state without an entry gives row -1, which reads back as
// NotReconciled and not as the state that was set.
void ZorvekFixedEntryCombosTest::reconcileStates_data()
{
    QTest::addColumn<bool>("dontCareRemoved");
    QTest::addColumn<State>("state");
    QTest::addColumn<int>("current");
    QTest::addColumn<State>("read");
    QTest::newRow("reconciled") << false << State::Reconciled << 0 << State::Reconciled;
    QTest::newRow("cleared") << false << State::Cleared << 1 << State::Cleared;
    QTest::newRow("not reconciled") << false << State::NotReconciled << 2 << State::NotReconciled;
    QTest::newRow("finalized has no entry") << false << State::Finalized << -1 << State::NotReconciled;
    QTest::newRow("unknown is the blank entry") << false << State::Unknown << 3 << State::Unknown;
    QTest::newRow("unknown without the blank entry") << true << State::Unknown << -1 << State::NotReconciled;
    QTest::newRow("cleared without the blank entry") << true << State::Cleared << 1 << State::Cleared;
}

void ZorvekFixedEntryCombosTest::reconcileStates()
{
    QFETCH(bool, dontCareRemoved);
    QFETCH(State, state);
    QFETCH(int, current);
    QFETCH(State, read);
    ZorvekReconcileCombo combo;
    QCOMPARE(entryTexts(&combo), (strings({"Reconciled", "Cleared", "Not reconciled", " "})));
    // Two blanks are easily confused here: the id " " belongs to "Not reconciled" in row 2, while
    // the entry whose text is " " sits in row 3 and has the id "U".
    QCOMPARE(entryIds(&combo), (strings({"R", "C", " ", "U"})));
    if (dontCareRemoved) {
        // The blank entry is the last row, so removing it leaves rows 0 to 2 where they were;
        // Cleared is still row 1.
        combo.removeDontCare();
        QCOMPARE(combo.count(), 3);
    }
    QSignalSpy selected(&combo, &ZorvekMVCCombo::itemSelected);
    combo.setState(state);
    QCOMPARE(combo.currentIndex(), current);
    QCOMPARE(combo.state(), read);
    QCOMPARE(selected.count(), 0);
}

void ZorvekFixedEntryCombosTest::reconcileUnknownState()
{
    ZorvekReconcileCombo combo;
    // Starts from a real selection, so that index -1 at the end proves the unknown value dropped
    // it.
    combo.setState(State::Cleared);
    // Created after the first setState(), so that only messages from the second call are counted.
    LogCatcher log;
    combo.setState(static_cast<State>(7));
    const QStringList debug = log.texts(QtDebugMsg);
    QCOMPARE(debug.size(), 1);
    // The text is compared exactly, including the blanks around the 7 and the one before the line
    // break. Streaming the pieces differently in setState() would fail here.
    QCOMPARE(debug.at(0), QStringLiteral("Unknown reconcile state ' 7 ' in ZorvekReconcileCombo::setState() \n"));
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.state(), State::NotReconciled);
}

// End jumps to the last row, the blank entry with id "U", and Home to row 0. This covers the
// user's way to Unknown, which setState() reaches in reconcileStates().
void ZorvekFixedEntryCombosTest::reconcileChosenByUser()
{
    ZorvekReconcileCombo combo;
    QVERIFY(showActive(&combo, &combo));
    QSignalSpy selected(&combo, &ZorvekMVCCombo::itemSelected);
    QTest::keyClick(&combo, Qt::Key_End);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toString(), QStringLiteral("U"));
    QCOMPARE(combo.state(), State::Unknown);
    QTest::keyClick(&combo, Qt::Key_Home);
    QCOMPARE(combo.state(), State::Reconciled);
    QCOMPARE(combo.selectedItem(), QStringLiteral("R"));
}

// The typed pieces come from the middle of the entries, so a search from the start of the text
// would offer none of them. "onc" occurs in two entries, which are expected in row order.
void ZorvekFixedEntryCombosTest::completerWhileNotEditable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("activity") << "activity"
                              << "ell" << strings({"Sell shares"});
    QTest::newRow("cash flow") << "cash flow"
                               << "ay" << strings({"Pay to"});
    QTest::newRow("reconcile") << "reconcile"
                               << "onc" << strings({"Reconciled", "Not reconciled"});
    QTest::newRow("base, not editable") << "base"
                                        << "li" << strings({"Alice"});
}

// The completer comes with the combo, editable or not: searching is set up
// before the owner lets the user type, and typed text still adds no entry.
void ZorvekFixedEntryCombosTest::completerWhileNotEditable()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QStringList, offered);
    std::unique_ptr<ZorvekMVCCombo> combo;
    if (kind == QLatin1String("activity")) {
        combo = std::make_unique<ZorvekActivityCombo>();
    } else if (kind == QLatin1String("cash flow")) {
        combo = std::make_unique<ZorvekCashFlowCombo>(AccountType::Checking);
    } else if (kind == QLatin1String("reconcile")) {
        combo = std::make_unique<ZorvekReconcileCombo>();
    } else {
        // The base class brings no entries of its own, so two are added by hand.
        combo = std::make_unique<ZorvekMVCCombo>(false);
        combo->addItem(QStringLiteral("Alice"), QStringLiteral("P1"));
        combo->addItem(QStringLiteral("Bob"), QStringLiteral("P2"));
    }
    QVERIFY(!combo->isEditable());
    QCOMPARE(combo->insertPolicy(), QComboBox::NoInsert);
    // Called before setEditable() on purpose: the checks below expect the completer to still match
    // anywhere in the text after the line edit has been created.
    combo->setSubstringSearch(true);
    combo->setEditable(true);

    QCompleter *completer = combo->completer();
    QVERIFY(completer);
    QCOMPARE(completer->caseSensitivity(), Qt::CaseInsensitive);
    QCOMPARE(completer->model(), combo->model());
    QCOMPARE(completer->completionMode(), QCompleter::PopupCompletion);
    QCOMPARE(completer->filterMode(), Qt::MatchContains);

    QVERIFY(showActive(combo.get(), combo.get()));
    // An editable combo shows the text of its current entry, and the typed keys would otherwise be
    // added to that.
    combo->clearEditText();
    typeKeys(combo.get(), typed);
    QStringList shown;
    for (int row = 0; row < completer->completionCount(); ++row) {
        completer->setCurrentRow(row);
        shown.append(completer->currentCompletion());
    }
    QCOMPARE(shown, offered);
    QTRY_VERIFY(completer->popup()->isVisible());
    // Closes the completion pop-up, so that the second round of typing starts without it.
    pressKey(combo.get(), Qt::Key_Escape);

    const QStringList entries = entryTexts(combo.get());
    combo->clearEditText();
    typeKeys(combo.get(), QStringLiteral("Zq"));
    // Return in an editable QComboBox adds the typed text as an entry unless the policy is
    // NoInsert, so unchanged entries show the policy at work.
    pressKey(combo.get(), Qt::Key_Return);
    QCOMPARE(entryTexts(combo.get()), entries);
}

// Supplies main() with a QApplication, which widgets need. The include below it is required
// because a Q_OBJECT class defined in a .cpp file has its moc output compiled in the same unit.
QTEST_MAIN(ZorvekFixedEntryCombosTest)

#include "zorvekfixedentrycombostest.moc"
