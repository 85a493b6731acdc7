// The tag entry: tags picked in the combo become chips when the combo is
// left, chips give their tag back when their button is clicked, closed and
// chosen tags are refused by name, and new tags are created through the
// owner.

#include "ktagcontainer.h"
#include "zorvektagcombo.h"

#include "combotesthelpers.h"
#include "modalboxcloser.h"

#include "corvanitag.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace
{
// Fixed ids let the tests expect values such as T1 literally. A tag is open unless the last
// argument says otherwise.
CorvaniTag tag(const QString &id, const QString &name, bool closed = false)
{
    CorvaniTag result(id);
    result.setName(name);
    result.setClosed(closed);
    return result;
}

// The chips in layout order; a removed chip leaves the layout at once.
QList<QWidget *> chips(KTagContainer *container)
{
    QList<QWidget *> result;
    // The layout holds the combo as well, so its items are filtered by class name. An item that is
    // not a widget gives null here and is skipped. The check goes through the meta-object, so the
    // chip class need not be declared to this test.
    for (int i = 0; i < container->layout()->count(); ++i) {
        QWidget *widget = container->layout()->itemAt(i)->widget();
        if (widget && widget->inherits("KTagLabel")) {
            result.append(widget);
        }
    }
    return result;
}

QStringList chipNames(KTagContainer *container)
{
    QStringList names;
    const auto shown = chips(container);
    for (QWidget *chip : shown) {
        // The first label inside a chip is taken as its name. findChild() gives null when there is
        // none, so a chip must hold a QLabel for this helper to work.
        names.append(chip->findChild<QLabel *>()->text());
    }
    return names;
}

// A window with the tag entry above a plain line edit, which gives the focus somewhere to go when
// the combo is left. Three tags are loaded: T1 "A" and T3 "C" are open, T2 "B" is closed. Tests
// that type or move the focus must call show() first and check its result.
struct TagForm {
    // Declared before the window and so destroyed after it: the log outlives the combo whose
    // signals it records.
    ComboSignalLog announced;
    QWidget window;
    // The window owns the entry and the edit as their parent, and the combo comes out of the
    // entry, so none of these three pointers is deleted here.
    KTagContainer *container;
    ZorvekTagCombo *combo;
    QLineEdit *next;

    TagForm()
    {
        auto *layout = new QVBoxLayout(&window);
        container = new KTagContainer(&window);
        next = new QLineEdit(&window);
        layout->addWidget(container);
        layout->addWidget(next);
        combo = container->tagCombo();
        container->loadTags({tag(QStringLiteral("T1"), QStringLiteral("A")),
                             tag(QStringLiteral("T2"), QStringLiteral("B"), true),
                             tag(QStringLiteral("T3"), QStringLiteral("C"))});
        // The id that a creation is answered with. It differs from the loaded ids, so T9 among the
        // selected tags can only come from a new tag.
        announced.createdId = QStringLiteral("T9");
        announced.watchCreation(combo);
    }

    // Kept apart from the constructor, which only records the signals, so that a test can also run
    // the entry with nobody there to create tags.
    void connectCreator()
    {
        announced.answerCreation(combo);
    }

    bool show()
    {
        return showActive(&window, container);
    }

    // Leaving the combo is what makes the entry act on the typed text, so the Tab belongs to the
    // input. The focus is set first because an earlier step may have left it elsewhere.
    void typeAndLeave(const QString &text)
    {
        combo->setFocus(Qt::OtherFocusReason);
        typeKeys(combo, text);
        pressKey(combo, Qt::Key_Tab);
    }
};
}

// Each test builds its own TagForm, so chips and list entries never carry over from one test or
// data row to the next. A function ending in _data supplies the rows for its namesake.
class KTagContainerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void closedTagsNotOffered();
    void refusedNames_data();
    void refusedNames();
    void pickedTagBecomesChip();
    void selectedTagsTakesPickedTag();
    void chipButtonGivesTagBack();
    void removeAllChips();
    void newTagCreated();
    void declinedCreationAddsNothing();
    void addTagWidget_data();
    void addTagWidget();
    void chipsWrap_data();
    void chipsWrap();
};

void KTagContainerTest::initTestCase()
{
    // Points the standard paths at test locations, so that a run neither reads nor changes the
    // user's own settings.
    QStandardPaths::setTestModeEnabled(true);
}

void KTagContainerTest::closedTagsNotOffered()
{
    TagForm form;
    // The additional parentheses keep the commas inside the braces from being read as separate
    // macro arguments.
    QCOMPARE(entryTexts(form.combo), (QStringList{QString(), QStringLiteral("A"), QStringLiteral("C")}));
    QCOMPARE(form.combo->currentIndex(), 0);
    // isNull() is stricter than isEmpty(): the first entry must carry no id at all, not one that
    // is merely blank.
    QVERIFY(form.combo->itemData(0).toString().isNull());
    QVERIFY(form.combo->isEditable());
    QVERIFY(form.combo->completer());
}

// The test adds a chip for T1 before typing, so "A" is the chosen tag in these rows and "B" the
// closed one. With nobody to create tags no message is expected, yet the name is refused all the
// same.
void KTagContainerTest::refusedNames_data()
{
    QTest::addColumn<bool>("creator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("closed tag") << true << "B" << strings({"Closed tag"}) << strings({"<qt>Closed tags cannot be used.</qt>"});
    QTest::newRow("chosen tag") << true << "A" << strings({"Duplicate tag"}) << strings({"<qt>The tag is already present.</qt>"});
    QTest::newRow("chosen tag, nobody creates") << false << "A" << QStringList() << QStringList();
    QTest::newRow("closed tag, nobody creates") << false << "B" << QStringList() << QStringList();
}

void KTagContainerTest::refusedNames()
{
    QFETCH(bool, creator);
    QFETCH(QString, typed);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, texts);
    TagForm form;
    if (creator) {
        form.connectCreator();
    }
    QVERIFY(form.show());
    form.container->addTagWidget(QStringLiteral("T1"));

    // Has to exist before the combo is left, since a modal box holds up the key press that opened
    // it until somebody answers.
    ModalBoxCloser closer(ModalBoxCloser::Answer::Accept);
    form.typeAndLeave(typed);
    QCOMPARE(closer.titles(), titles);
    QCOMPARE(closer.texts(), texts);
    // A refusal comes before any creation signal, so the log stays empty even with a creator
    // connected.
    QVERIFY(form.announced.entries.isEmpty());
    QVERIFY(form.combo->currentText().isEmpty());
    QCOMPARE(chipNames(form.container), QStringList{QStringLiteral("A")});
    QCOMPARE(form.container->selectedTags(), QList<QString>{QStringLiteral("T1")});
    // "A" is missing because its chip holds it, "B" because it is closed. The refused name has not
    // changed the list.
    QCOMPARE(entryTexts(form.combo), (QStringList{QString(), QStringLiteral("C")}));
}

void KTagContainerTest::pickedTagBecomesChip()
{
    TagForm form;
    QVERIFY(form.show());
    form.typeAndLeave(QStringLiteral("A"));

    const auto shown = chips(form.container);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(chipNames(form.container), QStringList{QStringLiteral("A")});
    QVERIFY(shown.at(0)->findChild<QToolButton *>()->autoRaise());
    // To the right of the combo.
    QTRY_VERIFY(shown.at(0)->isVisible());
    // right() is the last column inside a rectangle, so a chip directly beside the combo passes: a
    // combo 100 wide at 0 ends at 99, and the chip may start at 100.
    QVERIFY(shown.at(0)->geometry().left() >= form.combo->geometry().right());
    QCOMPARE(entryTexts(form.combo), (QStringList{QString(), QStringLiteral("C")}));
    QCOMPARE(form.combo->currentIndex(), 0);
    // The Tab that turned the text into a chip did not move the focus on, so another tag can be
    // entered at once. Only a Tab on the empty entry leaves.
    QVERIFY(form.combo->hasFocus());
    QCOMPARE(form.container->selectedTags(), QList<QString>{QStringLiteral("T1")});

    // Leaving on the empty entry adds nothing.
    pressKey(form.combo, Qt::Key_Tab);
    QCOMPARE(chips(form.container).size(), 1);
    QVERIFY(form.next->hasFocus());
}

void KTagContainerTest::selectedTagsTakesPickedTag()
{
    TagForm form;
    QVERIFY(form.show());
    // C picked from the list, the combo not left yet.
    pressKey(form.combo, Qt::Key_Down);
    // From the empty entry the first Down reaches "A" and this one "C".
    pressKey(form.combo, Qt::Key_Down);
    QCOMPARE(form.combo->currentText(), QStringLiteral("C"));
    QVERIFY(chips(form.container).isEmpty());
    // Asking for the selected tags has a side effect: a tag still waiting in the combo becomes a
    // chip first. That is why the chips are checked as empty before this call and as holding "C"
    // after it.
    QCOMPARE(form.container->selectedTags(), QList<QString>{QStringLiteral("T3")});
    QCOMPARE(chipNames(form.container), QStringList{QStringLiteral("C")});
}

void KTagContainerTest::chipButtonGivesTagBack()
{
    TagForm form;
    QVERIFY(form.show());
    form.container->addTagWidget(QStringLiteral("T1"));
    form.container->addTagWidget(QStringLiteral("T3"));
    QCOMPARE(chipNames(form.container), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    // Takes the focus away from the combo, so that finding it there after the click shows that the
    // click brought it back.
    form.next->setFocus(Qt::TabFocusReason);

    // A QPointer turns null when its object is destroyed, which lets the test tell a removed chip
    // from a deleted one.
    QPointer<QWidget> chip = chips(form.container).at(0);
    QTest::mouseClick(chip->findChild<QToolButton *>(), Qt::LeftButton);
    // Gone from the entry at once, destroyed once its signal is over.
    QVERIFY(chip);
    QCOMPARE(chipNames(form.container), QStringList{QStringLiteral("C")});
    QCOMPARE(form.container->selectedTags(), QList<QString>{QStringLiteral("T3")});
    QCOMPARE(entryTexts(form.combo), (QStringList{QString(), QStringLiteral("A")}));
    QVERIFY(form.combo->hasFocus());
    // Deferred deletes wait for an event loop, and none runs here, so they are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!chip);
}

void KTagContainerTest::removeAllChips()
{
    TagForm form;
    // Added in the reverse of list order, so the final check also shows that the tags return to
    // their own places and not in the order of use.
    form.container->addTagWidget(QStringLiteral("T3"));
    form.container->addTagWidget(QStringLiteral("T1"));
    QCOMPARE(entryTexts(form.combo), QStringList{QString()});
    form.container->RemoveAllTagWidgets();
    QVERIFY(chips(form.container).isEmpty());
    // Looks at the children and not at the layout, because a chip that has left the layout may
    // still be waiting for its deletion. Here none may be left, unlike after a click on a chip's
    // button.
    const auto children = form.container->children();
    for (const QObject *child : children) {
        QVERIFY(!child->inherits("KTagLabel"));
    }
    QCOMPARE(entryTexts(form.combo), (QStringList{QString(), QStringLiteral("A"), QStringLiteral("C")}));
    QCOMPARE(form.combo->currentIndex(), 0);
    QVERIFY(form.container->selectedTags().isEmpty());
}

void KTagContainerTest::newTagCreated()
{
    TagForm form;
    form.connectCreator();
    QVERIFY(form.show());
    form.container->addTagWidget(QStringLiteral("T1"));
    form.typeAndLeave(QStringLiteral("D"));
    // The true and false signals enclose the request for the new tag, and each comes once.
    QCOMPARE(form.announced.entries, (strings({"objectCreation:true", "createItem:D", "objectCreation:false"})));
    QCOMPARE(chipNames(form.container), (QStringList{QStringLiteral("A"), QStringLiteral("D")}));
    QCOMPARE(form.container->selectedTags(), (QList<QString>{QStringLiteral("T1"), QStringLiteral("T9")}));
}

void KTagContainerTest::declinedCreationAddsNothing()
{
    TagForm form;
    // An empty id is the answer of an owner that declined. It must be cleared before the combo is
    // left, as that is when the answer is used. The signals are the same as for an accepted tag.
    form.announced.createdId.clear();
    form.connectCreator();
    QVERIFY(form.show());
    form.typeAndLeave(QStringLiteral("D"));
    QCOMPARE(form.announced.entries, (strings({"objectCreation:true", "createItem:D", "objectCreation:false"})));
    QCOMPARE(entryTexts(form.combo), (QStringList{QString(), QStringLiteral("A"), QStringLiteral("C")}));
    QVERIFY(chips(form.container).isEmpty());
    QVERIFY(form.container->selectedTags().isEmpty());
}

void KTagContainerTest::addTagWidget_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("entries");
    // The full list, expected wherever the added id takes nothing out of the combo.
    const QStringList all{QString(), QStringLiteral("A"), QStringLiteral("C")};
    QTest::newRow("open tag") << "T3" << strings({"C"}) << strings({"", "A"});
    // "B" was never on offer, so its chip leaves the list as it was.
    QTest::newRow("closed tag keeps its name") << "T2" << strings({"B"}) << all;
    QTest::newRow("null id") << QString() << QStringList() << all;
    QTest::newRow("empty id") << "" << QStringList() << all;
    // An id that matches no loaded tag still gets a chip, with an empty name. The expected list
    // therefore holds one empty string, whereas the null and empty ids expect no chip at all.
    QTest::newRow("unknown id") << "T7" << QStringList{QString()} << all;
}

void KTagContainerTest::addTagWidget()
{
    QFETCH(QString, id);
    QFETCH(QStringList, names);
    QFETCH(QStringList, entries);
    TagForm form;
    form.container->addTagWidget(id);
    // A second time changes nothing.
    form.container->addTagWidget(id);
    QCOMPARE(chipNames(form.container), names);
    QCOMPARE(entryTexts(form.combo), entries);
    // Counts the ids against the chips, so the chip without a name must still report its id.
    QCOMPARE(form.container->selectedTags().size(), names.size());
}

void KTagContainerTest::chipsWrap_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::newRow("narrow window") << 300;
    QTest::newRow("wide window") << 700;
}

// Ten chips do not make the entry wider than one of them: they wrap to
// further rows, each chip whole and inside the entry, and the window can
// still be made narrow.
void KTagContainerTest::chipsWrap()
{
    QFETCH(int, windowWidth);

    TagForm form;
    QList<CorvaniTag> tags;
    for (int i = 0; i < 10; ++i) {
        tags.append(tag(QStringLiteral("T%1").arg(i), QStringLiteral("Holiday %1 abroad").arg(i)));
    }
    form.container->loadTags(tags);
    QVERIFY(form.show());
    // Both widths have to be taken before the chips are added, as they are the measure for the
    // entry without any.
    const int alone = form.container->minimumSizeHint().width();
    const int windowAlone = form.window.minimumSizeHint().width();
    for (const CorvaniTag &t : qAsConst(tags)) {
        form.container->addTagWidget(t.id());
    }
    const auto shown = chips(form.container);
    QCOMPARE(shown.size(), 10);
    // Chips added to a shown entry appear once the event loop runs.
    QTRY_VERIFY(std::all_of(shown.cbegin(), shown.cend(), [](QWidget *chip) {
        return chip->isVisible();
    }));

    int widestChip = 0;
    for (QWidget *chip : shown) {
        widestChip = qMax(widestChip, chip->minimumSizeHint().width());
    }
    // If the entry alone needs 150 and the widest chip 160, the limit is 165, while ten such chips
    // in one row would need 1600.
    QVERIFY(form.container->minimumSizeHint().width() <= qMax(alone, widestChip + 5));
    QVERIFY(form.window.minimumSizeHint().width() <= qMax(windowAlone, widestChip + 50));

    form.window.resize(windowWidth, 400);
    // A window system may apply the new size later, so the geometry is read only once the width
    // has arrived.
    QTRY_COMPARE(form.window.width(), windowWidth);
    // rect() starts at the entry's own origin, and a child's geometry is relative to its parent,
    // so the two can be compared directly.
    const QRect inside = form.container->rect();
    QSet<int> rows;
    for (QWidget *chip : shown) {
        QVERIFY2(inside.contains(chip->geometry()), qPrintable(chip->findChild<QLabel *>()->text()));
        QVERIFY(chip->width() >= chip->minimumSizeHint().width());
        // Chips in one row share their top edge, so the number of different values stands for the
        // number of rows.
        rows.insert(chip->y());
    }
    QVERIFY(rows.size() > 1);
    // The combo comes first, and the edit below the entry is not covered.
    QCOMPARE(form.combo->geometry().left(), 0);
    QVERIFY(form.combo->geometry().top() < shown.first()->geometry().bottom());
    // Both widgets are children of the window, so their positions share one origin.
    QVERIFY(form.next->geometry().top() > form.container->geometry().bottom());
}

QTEST_MAIN(KTagContainerTest)

#include "ktagcontainertest.moc"
