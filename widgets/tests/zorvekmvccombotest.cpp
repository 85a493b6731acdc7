// The completing combo base, driven through a payee combo in a small form:
// typing, leaving by tab, click, window change and pop-up, creation through
// the owner, selection by id.

#include "zorvekmvccombo.h"
#include "zorvekpayeecombo.h"

#include "combotesthelpers.h"
#include "modalboxcloser.h"

#include "corvanipayee.h"

#include <KLineEdit>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

namespace
{
CorvaniPayee payee(const QString &id, const QString &name)
{
    CorvaniPayee result(id);
    result.setName(name);
    return result;
}

// A form as an editor lays it out: the combo with a sibling field, a group
// of other fields further away, and a field named "register" among them.
struct Form {
    // Before the window: leaving the combo while the window goes still logs.
    ComboSignalLog announced;
    QWidget window;
    // The window owns these widgets, directly or through the group box, and deletes them with
    // itself. The pointers are valid only as long as the form lives.
    ZorvekPayeeCombo *combo;
    QLineEdit *sibling;
    QLineEdit *outside;
    QLineEdit *registerField;
    // A second top-level window, used only to take the activation away from the first one.
    QWidget otherWindow;

    Form()
    {
        auto *layout = new QVBoxLayout(&window);
        combo = new ZorvekPayeeCombo(&window);
        sibling = new QLineEdit(&window);
        auto *group = new QGroupBox(&window);
        auto *groupLayout = new QVBoxLayout(group);
        outside = new QLineEdit(group);
        registerField = new QLineEdit(group);
        // The object name is the only thing that sets this field apart from "outside" in the same
        // group, yet clicking it completes the entry and clicking the other does not.
        registerField->setObjectName(QStringLiteral("register"));
        groupLayout->addWidget(outside);
        groupLayout->addWidget(registerField);
        layout->addWidget(combo);
        layout->addWidget(sibling);
        layout->addWidget(group);
        // Gives three rows that the tests address by number: 0 is the empty entry, 1 is Alice with
        // P1, 2 is Bob with P2.
        combo->loadPayees({payee(QStringLiteral("P1"), QStringLiteral("Alice")), payee(QStringLiteral("P2"), QStringLiteral("Bob"))});

        // The id a created payee gets unless a test replaces it; an empty id stands for a declined
        // creation.
        announced.createdId = QStringLiteral("P9");
        // Watching alone does not count as a creator: without connectCreator() an unknown name is
        // discarded, and the log holds no createItem.
        announced.watchSelection(combo);
        announced.watchCreation(combo);
    }

    // Kept out of the constructor because the combo behaves differently once somebody answers
    // createItem. It has to be called before the combo is left.
    void connectCreator()
    {
        announced.answerCreation(combo);
    }

    bool show()
    {
        return showActive(&window, combo);
    }

    // Leaves the combo the way the row names.
    void leave(const QString &how)
    {
        // The branches differ in the focus reason Qt reports: Tab, mouse, change of active window,
        // or pop-up. The expected results in leavingTheCombo_data() depend on that difference, so
        // calling clearFocus() instead would not do.
        if (how == QLatin1String("tab")) {
            pressKey(combo, Qt::Key_Tab);
        } else if (how == QLatin1String("click sibling")) {
            QTest::mouseClick(sibling, Qt::LeftButton);
        } else if (how == QLatin1String("click outside")) {
            QTest::mouseClick(outside, Qt::LeftButton);
        } else if (how == QLatin1String("click register")) {
            QTest::mouseClick(registerField, Qt::LeftButton);
        } else if (how == QLatin1String("other window")) {
            otherWindow.show();
            otherWindow.activateWindow();
            // On failure QVERIFY returns from leave() only. The test is marked as failed, but its
            // caller carries on with the next statement.
            QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
        } else if (how == QLatin1String("pop-up")) {
            combo->showPopup();
            QTRY_VERIFY(combo->view()->isVisible());
        } else {
            QFAIL("unknown way of leaving");
        }
    }
};
}

// The class has no data members, and the tests build their own form or combo, so none depends on
// what another left behind. Functions ending in _data supply the rows for the test of the same
// name.
class ZorvekMVCComboTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void leavingTheCombo_data();
    void leavingTheCombo();
    void erasedSelectionAnnouncedOnce();
    void creationFollowsConnections();
    void nestedFocusOutDuringCreation();
    void mouseFocusOutWithoutFocusWidget();
    void completionFromThePopup();
    void userPicksFromTheList();
    void selectionById_data();
    void selectionById();
    void currentTextById_data();
    void currentTextById();
    void addEntryKeepsOrder_data();
    void addEntryKeepsOrder();
    void loadPayees_data();
    void loadPayees();
    void substringSearch_data();
    void substringSearch();
    void substringSearchWithoutCompleter();
    void protectItem_data();
    void protectItem();
    void currentEntryText();
    void placeholderText();
};

// Points QStandardPaths to separate test locations, so that the run neither reads nor changes the
// settings of the user who starts it.
void ZorvekMVCComboTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// A row names what is typed, whether a creator is connected and with which id it answers, and how
// the combo is left. The remaining columns are the complete signal log in order, the text left in
// the field, the entries and the selected id.
void ZorvekMVCComboTest::leavingTheCombo_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("creator");
    QTest::addColumn<QString>("createdId");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("selected");

    const QStringList loaded{QString(), QStringLiteral("Alice"), QStringLiteral("Bob")};
    // "Zed" sorts behind "Bob", so a created entry is expected at the end of the list.
    const QStringList withZed = loaded + QStringList{QStringLiteral("Zed")};
    const QString lost = QStringLiteral("lostFocus");
    // The two objectCreation signals enclose the request, and lostFocus comes last, when the new
    // entry is already in place. A created payee is selected without an itemSelected in this log,
    // so owners learn of it through createItem.
    const QStringList created{QStringLiteral("objectCreation:true"), QStringLiteral("createItem:Zed"), QStringLiteral("objectCreation:false"), lost};

    // With no creator the name cannot become an entry, so the field is emptied rather than left
    // showing a payee that does not exist.
    QTest::newRow("unknown name, nobody creates") << "Zed" << false << QString() << "tab" << QStringList{lost} << QString() << loaded << QString();
    QTest::newRow("unknown name, created") << "Zed" << true << "P9"
                                           << "tab" << created << "Zed" << withZed << "P9";
    // Same signals as a successful creation, because the refusal is known only after asking. The
    // outcome differs: the field is cleared and no entry is added.
    QTest::newRow("unknown name, creation declined") << "Zed" << true << QString() << "tab" << created << QString() << loaded << QString();
    QTest::newRow("known name") << "Bob" << false << QString() << "tab" << QStringList{QStringLiteral("itemSelected:P2"), lost} << "Bob" << loaded << "P2";
    // A name that exists is selected directly; the creator is not asked even though it is
    // connected.
    QTest::newRow("known name, creator connected") << "Bob" << true << "P9"
                                                   << "tab" << QStringList{QStringLiteral("itemSelected:P2"), lost} << "Bob" << loaded << "P2";
    QTest::newRow("names are case-sensitive") << "bob" << false << QString() << "tab" << QStringList{lost} << QString() << loaded << QString();
    QTest::newRow("click on a sibling") << "Zed" << true << "P9"
                                        << "click sibling" << created << "Zed" << withZed << "P9";
    // Nothing is logged and "Zed" stays in the field without a selection: the click left the
    // surrounding editor, so the entry is neither completed nor thrown away.
    QTest::newRow("click outside the editor") << "Zed" << true << "P9"
                                              << "click outside" << QStringList() << "Zed" << loaded << QString();
    QTest::newRow("click on the register") << "Zed" << true << "P9"
                                           << "click register" << created << "Zed" << withZed << "P9";
    // Only lostFocus is announced. The typed text survives and no creation starts, so switching
    // windows does not confront the user with a question about a half-typed name.
    QTest::newRow("window deactivated") << "Zed" << true << "P9"
                                        << "other window" << QStringList{lost} << "Zed" << loaded << QString();
    // Opening the combo's own list takes the focus from the field but is not leaving it, hence the
    // empty log.
    QTest::newRow("drop-down list opened") << "Zed" << true << "P9"
                                           << "pop-up" << QStringList() << "Zed" << loaded << QString();
}

void ZorvekMVCComboTest::leavingTheCombo()
{
    QFETCH(QString, typed);
    QFETCH(bool, creator);
    QFETCH(QString, createdId);
    QFETCH(QString, how);
    QFETCH(QStringList, log);
    QFETCH(QString, editText);
    QFETCH(QStringList, entries);
    QFETCH(QString, selected);

    Form form;
    if (creator) {
        form.connectCreator();
        form.announced.createdId = createdId;
    }
    QVERIFY(form.show());
    typeKeys(form.combo, typed);
    // Makes sure the keys arrived before the combo is left; otherwise a row that expects an empty
    // field could pass without having tested anything.
    QCOMPARE(form.combo->currentText(), typed);
    form.leave(how);

    QCOMPARE(form.announced.entries, log);
    QCOMPARE(form.combo->currentText(), editText);
    QCOMPARE(entryTexts(form.combo), entries);
    // Row 0 is the empty entry and has no id by design, so it is skipped. Any later row without an
    // id would be a payee that was added but never created.
    QVERIFY(!entryIds(form.combo).mid(1).contains(QString()));
    QCOMPARE(form.combo->selectedItem(), selected);
    if (how == QLatin1String("pop-up")) {
        form.combo->hidePopup();
    }
}

void ZorvekMVCComboTest::erasedSelectionAnnouncedOnce()
{
    Form form;
    QVERIFY(form.show());
    typeKeys(form.combo, QStringLiteral("Alice"));
    pressKey(form.combo, Qt::Key_Tab);
    QCOMPARE(form.combo->selectedItem(), QStringLiteral("P1"));
    form.announced.entries.clear();

    // Created after Alice has been chosen, so that only the loss of the selection is counted.
    QSignalSpy selected(form.combo, &ZorvekMVCCombo::itemSelected);
    form.combo->setFocus(Qt::TabFocusReason);
    form.combo->lineEdit()->selectAll();
    pressKey(form.combo, Qt::Key_Backspace);
    QVERIFY(form.combo->currentText().isEmpty());
    pressKey(form.combo, Qt::Key_Tab);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toString(), QString());
    // Erasing the text means no selection, index -1, and not the empty entry in row 0, although
    // both show an empty field.
    QCOMPARE(form.combo->currentIndex(), -1);
    QVERIFY(form.combo->selectedItem().isEmpty());

    // Nothing was selected any more: leaving again announces nothing.
    form.combo->setFocus(Qt::TabFocusReason);
    pressKey(form.combo, Qt::Key_Tab);
    QCOMPARE(selected.count(), 1);
}

void ZorvekMVCComboTest::creationFollowsConnections()
{
    Form form;
    QVERIFY(form.show());
    // One offer emits objectCreation twice, with true and then false, so the counts below rise by
    // two per offered name.
    QSignalSpy creating(form.combo, &ZorvekMVCCombo::objectCreation);
    // The focus returns with Tab as its reason because QLineEdit then selects its text, and the
    // typed name replaces the one left by the previous call.
    auto typeAndLeave = [&form](const QString &text) {
        form.combo->setFocus(Qt::TabFocusReason);
        typeKeys(form.combo, text);
        pressKey(form.combo, Qt::Key_Tab);
    };

    // The receiver answers by writing to the reference, so it has to run during the emission, as a
    // direct connection within one thread does.
    const QMetaObject::Connection first = connect(form.combo, &ZorvekMVCCombo::createItem, this, [](const QString &, QString &id) {
        id = QStringLiteral("P7");
    });
    // A second receiver that leaves the id alone. Two receivers still cause only one offer, and
    // the id written by the first one survives.
    const QMetaObject::Connection second = connect(form.combo, &ZorvekMVCCombo::createItem, this, [](const QString &, QString &) {});
    typeAndLeave(QStringLiteral("Carol"));
    QCOMPARE(creating.count(), 2);

    // One receiver left: still offered.
    disconnect(second);
    typeAndLeave(QStringLiteral("Dave"));
    QCOMPARE(creating.count(), 4);

    // None left: discarded.
    disconnect(first);
    typeAndLeave(QStringLiteral("Eve"));
    QCOMPARE(creating.count(), 4);
    QCOMPARE(form.combo->findText(QStringLiteral("Eve")), -1);
    QVERIFY(form.combo->currentText().isEmpty());

    // Other connections do not count.
    connect(form.combo, &ZorvekMVCCombo::lostFocus, this, [] {});
    typeAndLeave(QStringLiteral("Fay"));
    QCOMPARE(creating.count(), 4);
}

void ZorvekMVCComboTest::nestedFocusOutDuringCreation()
{
    // The owner asks the user in a modal box before creating; the box takes
    // the focus while the first focus-out is still being handled.
    Form form;
    QVERIFY(form.show());
    int asked = 0;
    connect(form.combo, &ZorvekMVCCombo::createItem, this, [&asked](const QString &, QString &id) {
        ++asked;
        // Has to exist before the box opens, because QMessageBox::question() blocks in its own
        // event loop until somebody answers.
        ModalBoxCloser closer(ModalBoxCloser::Answer::Accept);
        QMessageBox::question(nullptr, QStringLiteral("New payee"), QStringLiteral("Create it?"));
        // A failing QCOMPARE returns from the lambda only, which would leave the id unset and make
        // the checks at the end fail as well.
        QCOMPARE(closer.count(), 1);
        id = QStringLiteral("P8");
    });
    typeKeys(form.combo, QStringLiteral("Zed"));
    pressKey(form.combo, Qt::Key_Tab);
    QCOMPARE(asked, 1);
    // Although the box interferes with the focus during the first focus-out, the owner hears of a
    // single departure and is asked only once.
    QCOMPARE(form.announced.entries.count(QStringLiteral("lostFocus")), 1);
    QCOMPARE(form.combo->selectedItem(), QStringLiteral("P8"));
    QCOMPARE(form.combo->currentText(), QStringLiteral("Zed"));
}

void ZorvekMVCComboTest::mouseFocusOutWithoutFocusWidget()
{
    // A combo in a window that was never shown: no widget holds the focus,
    // so there is no parent chain to walk; it counts as leaving the editor.
    Form form;
    form.connectCreator();
    // No window to type through: straight to the combo.
    QTest::keyClicks(form.combo, QStringLiteral("Zed"));
    // States the precondition of the case: with a focus widget the combo could look at its parents
    // and decide differently.
    QCOMPARE(QApplication::focusWidget(), nullptr);
    // Sent by hand, since an unshown window gets no focus events. sendEvent() returns after the
    // event has been handled and does not take ownership, so an event on the stack is enough.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(form.combo, &out);
    // The result is the opposite of "click outside the editor" in leavingTheCombo_data(), which
    // logs nothing for the same focus reason.
    QCOMPARE(form.announced.entries.count(QStringLiteral("createItem:Zed")), 1);
    QCOMPARE(form.announced.entries.last(), QStringLiteral("lostFocus"));
}

void ZorvekMVCComboTest::completionFromThePopup()
{
    // Tabbing away while the completion pop-up shows takes its completion.
    Form form;
    // A creator is connected so that a request for "ali" would appear in the log if the completion
    // were not taken.
    form.connectCreator();
    QVERIFY(form.show());
    typeKeys(form.combo, QStringLiteral("ali"));
    // The pop-up has to be visible before Tab is pressed, because the case under test is leaving
    // while it shows.
    QTRY_VERIFY(form.combo->completer()->popup()->isVisible());
    pressKey(form.combo, Qt::Key_Tab);
    QCOMPARE(form.combo->currentText(), QStringLiteral("Alice"));
    QCOMPARE(form.combo->selectedItem(), QStringLiteral("P1"));
    QVERIFY(!form.announced.entries.contains(QStringLiteral("createItem:ali")));
    QVERIFY(form.announced.entries.contains(QStringLiteral("itemSelected:P1")));
}

void ZorvekMVCComboTest::userPicksFromTheList()
{
    Form form;
    QVERIFY(form.show());
    QSignalSpy selected(form.combo, &ZorvekMVCCombo::itemSelected);
    // The form starts on the empty entry in row 0, so the first Down reaches Alice and the second
    // one Bob.
    pressKey(form.combo, Qt::Key_Down);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toString(), QStringLiteral("P1"));
    pressKey(form.combo, Qt::Key_Down);
    QCOMPARE(selected.at(1).at(0).toString(), QStringLiteral("P2"));
    // Reads the same id through the Qt property, the route that generic form code takes.
    QCOMPARE(form.combo->property("selectedItem").toString(), QStringLiteral("P2"));
}

void ZorvekMVCComboTest::selectionById_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("current");
    QTest::newRow("existing id") << "P2" << 2;
    QTest::newRow("unknown id") << "P5" << -1;
    QTest::newRow("case differs") << "p2" << -1;
    QTest::newRow("empty id selects the empty entry") << QString() << 0;
}

void ZorvekMVCComboTest::selectionById()
{
    QFETCH(QString, id);
    QFETCH(int, current);
    Form form;
    // Starts on row 1, which no data row expects at the end, so every case has to move the
    // selection to pass.
    form.combo->setCurrentIndex(1);
    QSignalSpy selected(form.combo, &ZorvekMVCCombo::itemSelected);
    // setProperty() returns true only for a property declared with Q_PROPERTY that accepts the
    // value. A misspelt name would merely create a dynamic property and return false.
    QVERIFY(form.combo->setProperty("selectedItem", id));
    QCOMPARE(form.combo->currentIndex(), current);
    QCOMPARE(selected.count(), 0);
    QCOMPARE(form.combo->selectedItem(), current < 0 ? QString() : id);
}

// An id that is not found, or is empty, clears the visible text but leaves the index on row 2,
// where the test put it. Setting the selectedItem property differs: an unknown id there gives
// index -1, and an empty one selects row 0.
void ZorvekMVCComboTest::currentTextById_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<int>("current");
    QTest::newRow("existing id") << "P1"
                                 << "Alice" << 1;
    QTest::newRow("unknown id only clears") << "P5" << QString() << 2;
    QTest::newRow("empty id only clears") << QString() << QString() << 2;
}

void ZorvekMVCComboTest::currentTextById()
{
    QFETCH(QString, id);
    QFETCH(QString, editText);
    QFETCH(int, current);
    Form form;
    form.combo->setCurrentIndex(2);
    form.combo->setCurrentTextById(id);
    QCOMPARE(form.combo->currentText(), editText);
    QCOMPARE(form.combo->currentIndex(), current);
}

// Texts are ordered by character code, not by the rules of a language: "b" goes behind "Z" because
// lower-case letters have higher codes than upper-case ones.
void ZorvekMVCComboTest::addEntryKeepsOrder_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("between") << strings({"", "A", "C", "E"}) << "D" << strings({"", "A", "C", "D", "E"});
    QTest::newRow("only entry") << QStringList() << "D" << strings({"D"});
    QTest::newRow("greater than all") << strings({"", "A", "C"}) << "Z" << strings({"", "A", "C", "Z"});
    QTest::newRow("lower case after every upper case") << strings({"", "A", "Z"}) << "b" << strings({"", "A", "Z", "b"});
    QTest::newRow("equal text goes after") << strings({"", "A", "C"}) << "A" << strings({"", "A", "A", "C"});
}

void ZorvekMVCComboTest::addEntryKeepsOrder()
{
    QFETCH(QStringList, before);
    QFETCH(QString, text);
    QFETCH(QStringList, after);
    ZorvekMVCCombo combo(true);
    for (const QString &entry : before) {
        combo.addItem(entry, QString(entry + QLatin1String("-id")));
    }
    combo.addEntry(text, QStringLiteral("new"));
    QCOMPARE(entryTexts(&combo), after);
    // Looks the entry up by its id. If the id had not been stored, findData() would return -1 and
    // the data would be empty, so this also shows that the entry can be found again.
    QCOMPARE(combo.itemData(combo.findData(QStringLiteral("new"))).toString(), QStringLiteral("new"));
    QCOMPARE(combo.itemIcon(combo.findData(QStringLiteral("new"))).isNull(), true);
}

// The ids carry the position in the input, which makes the sorting traceable: "Bob" was given
// last, as id3, and comes first after the empty entry, while "bob" was first, as id0, and ends
// last.
void ZorvekMVCComboTest::loadPayees_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("none") << QStringList() << QStringList{QString()} << QStringList{QString()};
    QTest::newRow("sorted by character codes") << strings({"bob", "Carol", "alice", "Bob"}) << strings({"", "Bob", "Carol", "alice", "bob"})
                                               << strings({"", "id3", "id1", "id2", "id0"});
    // The nameless payee shows the same empty text as row 0; only its id, id1, tells the two
    // apart.
    QTest::newRow("a payee without name after the empty entry") << strings({"Bob", ""}) << strings({"", "", "Bob"}) << strings({"", "id1", "id0"});
}

void ZorvekMVCComboTest::loadPayees()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, ids);
    ZorvekPayeeCombo combo;
    // Loading replaces the contents, so this entry must be gone afterwards.
    combo.addItem(QStringLiteral("stale"), QStringLiteral("old"));
    QList<CorvaniPayee> payees;
    for (int i = 0; i < names.size(); ++i) {
        payees.append(payee(QStringLiteral("id%1").arg(i), names.at(i)));
    }
    combo.loadPayees(payees);
    QCOMPARE(entryTexts(&combo), texts);
    QCOMPARE(entryIds(&combo), ids);
    // The empty entry does carry data, a null string. An entry without data would give an invalid
    // QVariant and fail here.
    QVERIFY(combo.itemData(0).isValid());
    QVERIFY(combo.itemData(0).toString().isNull());
    QCOMPARE(combo.currentIndex(), 0);
    QVERIFY(combo.currentText().isEmpty());
}

void ZorvekMVCComboTest::substringSearch_data()
{
    QTest::addColumn<bool>("substring");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("start, case-insensitive") << false << "b" << strings({"Bob"});
    QTest::newRow("start misses the middle") << false << "li" << QStringList();
    QTest::newRow("anywhere") << true << "li" << strings({"Alice"});
    QTest::newRow("anywhere, case-insensitive") << true << "O" << strings({"Bob"});
}

void ZorvekMVCComboTest::substringSearch()
{
    QFETCH(bool, substring);
    QFETCH(QString, typed);
    QFETCH(QStringList, offered);
    Form form;
    // Applied from the form, as a dialog does for all its combos.
    ZorvekMVCCombo::setSubstringSearchForChildren(&form.window, substring);
    QVERIFY(form.show());
    typeKeys(form.combo, typed);
    QCompleter *completer = form.combo->completer();
    QCOMPARE(completer->completionMode(), QCompleter::PopupCompletion);
    QStringList shown;
    // The completer exposes one match at a time, so the rows are stepped through to collect what
    // the pop-up would list.
    for (int row = 0; row < completer->completionCount(); ++row) {
        completer->setCurrentRow(row);
        shown.append(completer->currentCompletion());
    }
    QCOMPARE(shown, offered);
    // The pop-up appears exactly when there is something to offer, as with "b", and stays closed
    // for "li" when matching from the start.
    QCOMPARE(completer->popup()->isVisible(), !offered.isEmpty());
}

// QComboBox has a completer only together with a line edit. The three calls below, one of them
// with a null parent, have to get along without one.
void ZorvekMVCComboTest::substringSearchWithoutCompleter()
{
    QWidget window;
    auto *plain = new ZorvekMVCCombo(&window);
    plain->addItem(QStringLiteral("Alice"), QStringLiteral("P1"));
    plain->setSubstringSearch(true);
    ZorvekMVCCombo::setSubstringSearchForChildren(&window, true);
    ZorvekMVCCombo::setSubstringSearchForChildren(nullptr, true);
    QCOMPARE(plain->completer(), nullptr);
    QVERIFY(!plain->isEditable());

    // Turning editable brings the completer.
    plain->setEditable(true);
    QVERIFY(plain->completer());
    QCOMPARE(plain->completer()->caseSensitivity(), Qt::CaseInsensitive);
    QCOMPARE(plain->completer()->model(), plain->model());
    // Set again now that a completer exists, and the filter mode is checked only after this call.
    plain->setSubstringSearch(true);
    QCOMPARE(plain->completer()->filterMode(), Qt::MatchContains);
}

// The form has the rows 0 to 2, so 3 is the first row past the end.
void ZorvekMVCComboTest::protectItem_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("exists");
    QTest::newRow("existing row") << 1 << true;
    QTest::newRow("negative row") << -1 << false;
    QTest::newRow("past the end") << 3 << false;
}

void ZorvekMVCComboTest::protectItem()
{
    QFETCH(int, row);
    QFETCH(bool, exists);
    Form form;
    // QComboBox uses a QStandardItemModel by default, and its items show whether a row can be
    // selected. Giving the combo another kind of model would make this cast yield null.
    auto *items = qobject_cast<QStandardItemModel *>(form.combo->model());
    form.combo->protectItem(row, true);
    for (int i = 0; i < form.combo->count(); ++i) {
        // With a row that does not exist, the right side is true for all entries: the call must
        // not touch a neighbouring one.
        QCOMPARE(items->item(i)->isSelectable(), !(exists && i == row));
    }
    form.combo->protectItem(row, false);
    for (int i = 0; i < form.combo->count(); ++i) {
        QVERIFY(items->item(i)->isSelectable());
    }
}

void ZorvekMVCComboTest::currentEntryText()
{
    Form form;
    form.combo->setCurrentIndex(1);
    // Changes the stored text of the current entry, not just what the field shows, so the list
    // itself now contains "Alicia".
    form.combo->setCurrentText(QStringLiteral("Alicia"));
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    QCOMPARE(entryTexts(form.combo), (QStringList{QString(), QStringLiteral("Alicia"), QStringLiteral("Bob")}));
    QCOMPARE(form.combo->currentText(), QStringLiteral("Alicia"));
    // Without an argument the text becomes empty, but the row stays and keeps its id P1.
    form.combo->setCurrentText();
    QCOMPARE(form.combo->itemText(1), QString());
    QCOMPARE(form.combo->currentText(), QString());
    QCOMPARE(form.combo->itemData(1).toString(), QStringLiteral("P1"));
}

void ZorvekMVCComboTest::placeholderText()
{
    ZorvekPayeeCombo editable;
    editable.setPlaceholderText(QStringLiteral("Payee"));
    QVERIFY(qobject_cast<KLineEdit *>(editable.lineEdit()));
    QCOMPARE(editable.lineEdit()->placeholderText(), QStringLiteral("Payee"));

    ZorvekMVCCombo plain;
    plain.setPlaceholderText(QStringLiteral("Payee"));
    // A combo that is not editable has no line edit to hold the text; setting it must neither fail
    // nor create one.
    QCOMPARE(plain.lineEdit(), nullptr);
}

QTEST_MAIN(ZorvekMVCComboTest)

#include "zorvekmvccombotest.moc"
