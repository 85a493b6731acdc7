// The required-field group over every kind of field it knows, filled and
// emptied with real events, with its OK button, the outside condition, and
// fields or buttons that go away while the group lives.

#include "kmandatoryfieldgroup.h"

#include "amountedit.h"
#include "zorvekdateinput.h"
#include "zorvekpayeecombo.h"
#include "zorvektextedit.h"

#include "logcatcher.h"
#include "testonlinejobedit.h"

#include "corvanipayee.h"
#include "zorveksettings.h"

#include <KComboBox>
#include <KLineEdit>
#include <KUrlRequester>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

namespace
{
// The colour is read from the settings at each call instead of being written down here, so the
// tests follow the scheme in use.
QColor requiredColour()
{
    return ZorvekSettings::schemeColor(SchemeColor::FieldRequired);
}

// True only if the base brush is the required colour in all three colour groups. A field coloured
// just for the active window does not count.
bool painted(const QWidget *widget)
{
    const QPalette palette = widget->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (palette.brush(group, QPalette::Base) != QBrush(requiredColour())) {
            return false;
        }
    }
    return true;
}

// One field of each kind the group knows, with the user's way of filling it.
QWidget *makeField(const QString &kind, QWidget *parent)
{
    // The kind strings link this function with fill() and the test tables, so a new kind needs an
    // entry in each. An unknown one gives a null pointer at the end.
    if (kind == QLatin1String("line edit")) {
        return new QLineEdit(parent);
    }
    if (kind == QLatin1String("money input")) {
        return new AmountEdit(parent, 2);
    }
    if (kind == QLatin1String("payee combo")) {
        auto *combo = new ZorvekPayeeCombo(parent);
        CorvaniPayee payee(QStringLiteral("P1"));
        payee.setName(QStringLiteral("Alice"));
        // The only payee starts with the "Al" that fill() types into this field.
        combo->loadPayees({payee});
        return combo;
    }
    if (kind == QLatin1String("editable combo")) {
        return new KComboBox(true, parent);
    }
    if (kind == QLatin1String("choice combo")) {
        auto *combo = new KComboBox(parent);
        // The empty entry comes first and is therefore the current one, so the combo box starts as
        // missing; one Down leads to "Weekly".
        combo->addItems({QString(), QStringLiteral("Weekly"), QStringLiteral("Monthly")});
        return combo;
    }
    if (kind == QLatin1String("list")) {
        auto *list = new QListWidget(parent);
        list->addItems({QStringLiteral("one"), QStringLiteral("two")});
        return list;
    }
    if (kind == QLatin1String("URL requester")) {
        return new KUrlRequester(parent);
    }
    if (kind == QLatin1String("text edit")) {
        auto *text = new ZorvekTextEdit(parent);
        text->setAllowedChars(QStringLiteral("abcdef"));
        text->setMaxLength(3);
        // Six characters against a limit of three: the field is not empty, yet it counts as
        // missing. fill() deletes three and brings it down to the limit.
        text->setPlainText(QStringLiteral("abcdef"));
        return text;
    }
    if (kind == QLatin1String("spin box")) {
        return new QSpinBox(parent);
    }
    if (kind == QLatin1String("online-job editor")) {
        return new TestOnlineJobEdit(parent);
    }
    return nullptr;
}

// Uses key and mouse events, so the group has to learn of the change from the field's own signals.
// The casts rely on the kind being the one the field was made with.
void fill(const QString &kind, QWidget *field)
{
    if (kind == QLatin1String("money input")) {
        // Zero is an amount like any other.
        QTest::keyClicks(field, QStringLiteral("0"));
    } else if (kind == QLatin1String("choice combo") || kind == QLatin1String("spin box")) {
        // The combo box goes from the empty entry to "Weekly", back and to "Weekly" again, so it
        // is filled, emptied and filled. The spin box starts at its minimum 0, where the first
        // Down changes nothing; Up and Down then give 1 and 0, so there is a change to report.
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Up);
        QTest::keyClick(field, Qt::Key_Down);
    } else if (kind == QLatin1String("list")) {
        auto *list = static_cast<QListWidget *>(field);
        // Item views get their mouse events through the viewport, and visualItemRect() uses its
        // coordinates. The click selects the second row; before it nothing is selected.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    } else if (kind == QLatin1String("URL requester")) {
        // The requester is a compound widget, and the text belongs in its inner line edit.
        QTest::keyClicks(static_cast<KUrlRequester *>(field)->lineEdit(), QStringLiteral("/tmp"));
    } else if (kind == QLatin1String("text edit")) {
        // Within the limit again.
        QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(field, Qt::Key_Backspace);
        }
    } else if (kind == QLatin1String("online-job editor")) {
        QTest::keyClicks(static_cast<TestOnlineJobEdit *>(field)->field(), QStringLiteral("job"));
    } else {
        QTest::keyClicks(field, QStringLiteral("Al"));
    }
}

// A window with an OK button and a group, plus a log of the group's signals in the order they
// arrive. The window is declared first because the layout and the button are built on it, and the
// group is destroyed before the window takes its fields along. The button is not handed to the
// group here; the tests that need it do so.
struct GroupForm {
    QWidget window;
    QVBoxLayout *layout;
    QPushButton *ok;
    KMandatoryFieldGroup group;
    QStringList log;

    GroupForm()
        : layout(new QVBoxLayout(&window))
        , ok(new QPushButton(QStringLiteral("OK"), &window))
    {
        layout->addWidget(ok);
        // stateChanged has two overloads, one without argument and one with the state, so each
        // connection has to name the one it means.
        QObject::connect(&group, QOverload<>::of(&KMandatoryFieldGroup::stateChanged), [this] {
            log.append(QStringLiteral("stateChanged()"));
        });
        QObject::connect(&group, QOverload<bool>::of(&KMandatoryFieldGroup::stateChanged), [this](bool state) {
            log.append(state ? QStringLiteral("stateChanged(true)") : QStringLiteral("stateChanged(false)"));
        });
    }

    // Returns the field with its own type, so that a test can create, add and keep it in one
    // statement. The group already checks its fields while one is added; no changed() is needed
    // after it.
    template<typename T>
    T *add(T *field)
    {
        layout->addWidget(field);
        group.add(field);
        return field;
    }

    // Hands the result back instead of verifying it, since a QVERIFY here would leave only this
    // helper and let the test run on.
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};
}

// Each test builds a GroupForm of its own, so no fields, buttons or log entries pass from one to
// the next.
class KMandatoryFieldGroupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fillingEnablesOk_data();
    void fillingEnablesOk();
    void triStateCheckBox();
    void disabledFieldsAreSkipped();
    void externalState();
    void replacingTheOkButton();
    void clear_data();
    void clear();
    void removeRestoresPalette();
    void addedTwiceCountsOnce();
    void unsupportedClass();
    void destroyedFieldsAndButton();
    void requiredColourIsPainted_data();
    void requiredColourIsPainted();
};

void KMandatoryFieldGroupTest::initTestCase()
{
    // Moves the standard paths to separate test directories before the tests read a setting, so
    // that the user's own configuration is neither read nor changed.
    QStandardPaths::setTestModeEnabled(true);
}

// filledAtFirst is the group's state with the untouched field in it, coloured tells whether the
// group paints the field's base. The plain literals suit the QString column because QtTest
// converts them.
void KMandatoryFieldGroupTest::fillingEnablesOk_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("filledAtFirst");
    QTest::addColumn<bool>("coloured");
    QTest::newRow("line edit") << "line edit" << false << true;
    QTest::newRow("money input") << "money input" << false << true;
    QTest::newRow("payee combo") << "payee combo" << false << true;
    QTest::newRow("editable combo") << "editable combo" << false << true;
    QTest::newRow("choice combo") << "choice combo" << false << true;
    QTest::newRow("list") << "list" << false << true;
    QTest::newRow("URL requester") << "URL requester" << false << true;
    QTest::newRow("text edit over its limit") << "text edit" << false << true;
    // A spin box has a value at any time and never holds the button back, yet it is painted. The
    // colour marks a field that is required, not one that is missing.
    QTest::newRow("spin box is never missing") << "spin box" << true << true;
    // This editor takes part in the check but keeps its own palette.
    QTest::newRow("online-job editor") << "online-job editor" << false << false;
}

void KMandatoryFieldGroupTest::fillingEnablesOk()
{
    QFETCH(QString, kind);
    QFETCH(bool, filledAtFirst);
    QFETCH(bool, coloured);
    GroupForm form;
    form.group.setOkButton(form.ok);
    QWidget *field = form.add(makeField(kind, &form.window));
    QVERIFY(form.show());
    field->setFocus(Qt::OtherFocusReason);
    // The button and the group's own state have to agree, before the field is filled and after.
    QCOMPARE(form.ok->isEnabled(), filledAtFirst);
    QCOMPARE(form.group.isEnabled(), filledAtFirst);
    QCOMPARE(painted(field), coloured);

    form.log.clear();
    fill(kind, field);
    QVERIFY(form.ok->isEnabled());
    QVERIFY(form.group.isEnabled());
    // Every check announces itself twice, the plain signal first.
    QVERIFY(!form.log.isEmpty());
    // Filling may take several events and so several checks. Only the last pair is compared, which
    // has to report the final state.
    QCOMPARE(form.log.mid(form.log.size() - 2), (QStringList{QStringLiteral("stateChanged()"), QStringLiteral("stateChanged(true)")}));
}

void KMandatoryFieldGroupTest::triStateCheckBox()
{
    GroupForm form;
    form.group.setOkButton(form.ok);
    auto *box = form.add(new QCheckBox(QStringLiteral("Agreed"), &form.window));
    box->setTristate(true);
    QVERIFY(form.show());
    // An unchecked box is a valid answer and leaves the button enabled. Only the partially checked
    // state, where nothing is decided, counts as missing.
    QVERIFY(form.ok->isEnabled());
    // Unchecked, then partially checked, then checked.
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(box->checkState(), Qt::PartiallyChecked);
    QVERIFY(!form.ok->isEnabled());
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(box->checkState(), Qt::Checked);
    QVERIFY(form.ok->isEnabled());
}

void KMandatoryFieldGroupTest::disabledFieldsAreSkipped()
{
    GroupForm form;
    form.group.setOkButton(form.ok);
    auto *filled = form.add(new QLineEdit(QStringLiteral("x"), &form.window));
    auto *empty = form.add(new QLineEdit(&form.window));
    QVERIFY(!form.ok->isEnabled());
    // With the empty field disabled only the filled one is left to judge. The check is started by
    // hand through changed() after the switch.
    empty->setEnabled(false);
    form.group.changed();
    QVERIFY(form.ok->isEnabled());
    // A filled field later in the order does not hide an earlier empty one.
    empty->setEnabled(true);
    filled->clear();
    QVERIFY(!form.ok->isEnabled());
}

void KMandatoryFieldGroupTest::externalState()
{
    GroupForm form;
    form.group.setOkButton(form.ok);
    // The field is filled, so the condition set from outside is the only thing that can disable
    // the button.
    form.add(new QLineEdit(QStringLiteral("filled"), &form.window));
    QVERIFY(form.ok->isEnabled());
    form.log.clear();

    form.group.setExternalMandatoryState(false);
    QVERIFY(!form.ok->isEnabled());
    QCOMPARE(form.log, (QStringList{QStringLiteral("stateChanged()"), QStringLiteral("stateChanged(false)")}));
    form.group.setExternalMandatoryState(false);
    // Setting the value it already has starts no check: the log stays at 2 entries and grows to 4
    // only with the real change that follows.
    QCOMPARE(form.log.size(), 2);
    form.group.setExternalMandatoryState(true);
    QVERIFY(form.ok->isEnabled());
    QCOMPARE(form.log.size(), 4);

    // It outlives clear().
    form.group.setExternalMandatoryState(false);
    // After this the group has no field left, so the false state can come only from the outside
    // condition.
    form.group.clear();
    form.group.changed();
    QVERIFY(!form.group.isEnabled());
}

void KMandatoryFieldGroupTest::replacingTheOkButton()
{
    GroupForm form;
    auto *second = new QPushButton(QStringLiteral("Apply"), &form.window);
    form.group.setOkButton(form.ok);
    form.add(new QLineEdit(&form.window));
    QVERIFY(!form.ok->isEnabled());
    form.group.setOkButton(second);
    // The old button is enabled again when the group lets go of it, and the new one takes over the
    // current state at once, without a call to changed().
    QVERIFY(form.ok->isEnabled());
    QVERIFY(!second->isEnabled());
}

// With a button, clear() also sets the group's state to enabled. Without one the result of the
// last check stands until the next changed().
void KMandatoryFieldGroupTest::clear_data()
{
    QTest::addColumn<bool>("withButton");
    QTest::addColumn<bool>("enabledAfter");
    QTest::newRow("with a button") << true << true;
    QTest::newRow("without a button") << false << false;
}

void KMandatoryFieldGroupTest::clear()
{
    QFETCH(bool, withButton);
    QFETCH(bool, enabledAfter);
    GroupForm form;
    if (withButton) {
        form.group.setOkButton(form.ok);
    }
    auto *field = form.add(new QLineEdit(&form.window));
    QVERIFY(!form.group.isEnabled());
    form.log.clear();
    form.group.clear();
    // Clearing is silent, even where it changes the state; code that waits for the signal does not
    // hear of it.
    QVERIFY(form.log.isEmpty());
    QCOMPARE(form.group.isEnabled(), enabledAfter);
    // Holds in both rows: a button that belonged to the group is enabled when it is released, and
    // one that never did was not touched.
    QVERIFY(form.ok->isEnabled());
    QVERIFY(!painted(field));
    QCOMPARE(field->palette(), QApplication::palette());

    // Neither the field nor the button belongs to the group any more.
    form.group.changed();
    // With no field left, a check finds nothing missing and the state becomes true in both rows.
    QVERIFY(form.group.isEnabled());
    // The state is true now, so a button still known to the group would be enabled by the next
    // check. It stays disabled, which proves that it was released.
    form.ok->setEnabled(false);
    form.group.changed();
    QVERIFY(!form.ok->isEnabled());
}

void KMandatoryFieldGroupTest::removeRestoresPalette()
{
    GroupForm form;
    form.group.setOkButton(form.ok);
    auto *first = form.add(new QLineEdit(&form.window));
    auto *second = form.add(new QLineEdit(&form.window));
    // This field is never added to the group, and it has a base colour of its own.
    auto *outsider = new QLineEdit(&form.window);
    QPalette own = outsider->palette();
    own.setColor(QPalette::Base, Qt::yellow);
    outsider->setPalette(own);

    form.group.remove(first);
    QCOMPARE(first->palette(), QApplication::palette());
    QVERIFY(painted(second));
    // The second field is still in the group and empty, so removing the first is not enough.
    QVERIFY(!form.ok->isEnabled());

    form.log.clear();
    // Removing a field the group does not know still resets its palette, so the yellow is lost,
    // and still runs a check with its two signals.
    form.group.remove(outsider);
    QCOMPARE(outsider->palette(), QApplication::palette());
    QCOMPARE(form.log.size(), 2);

    // Unlike clear(), this is followed by no call to changed(), and the button is enabled with no
    // field left.
    form.group.removeAll();
    QCOMPARE(second->palette(), QApplication::palette());
    QVERIFY(form.ok->isEnabled());
    // A removed field no longer counts.
    QTest::keyClicks(second, QStringLiteral("x"));
    // The field is empty again after a change, which would disable the button if the group were
    // still listening.
    second->clear();
    QVERIFY(form.ok->isEnabled());
}

void KMandatoryFieldGroupTest::addedTwiceCountsOnce()
{
    GroupForm form;
    auto *field = form.add(new QLineEdit(&form.window));
    form.group.add(field);
    form.log.clear();
    QTest::keyClicks(field, QStringLiteral("x"));
    // One key leads to one check and so to two entries. If the second add() had connected the
    // field again, there would be four.
    QCOMPARE(form.log, (QStringList{QStringLiteral("stateChanged()"), QStringLiteral("stateChanged(true)")}));
    // One removal is enough although the field was added twice; the empty field no longer counts
    // in the check below.
    form.group.remove(field);
    field->clear();
    form.group.changed();
    QVERIFY(form.group.isEnabled());
}

void KMandatoryFieldGroupTest::unsupportedClass()
{
    GroupForm form;
    form.group.setOkButton(form.ok);
    // An empty line edit keeps the button disabled, so a change of state caused by the unsupported
    // field would show.
    form.add(new QLineEdit(&form.window));
    auto *date = new ZorvekDateInput(&form.window);
    const QPalette before = date->palette();
    form.log.clear();
    // Has to exist before the call whose warning it is to catch. The signals are recorded
    // separately in form.log.
    LogCatcher log;
    form.group.add(date);
    QCOMPARE(log.warnings(), QStringList{QStringLiteral("MandatoryFieldGroup: unsupported class ZorvekDateInput")});
    // A rejected field starts no check, and its palette stays as it was.
    QVERIFY(form.log.isEmpty());
    QCOMPARE(date->palette(), before);
    QVERIFY(!form.ok->isEnabled());
    // Null is accepted by both calls and has no effect that needs checking; getting past them is
    // the test.
    form.group.add(nullptr);
    form.group.remove(nullptr);
}

void KMandatoryFieldGroupTest::destroyedFieldsAndButton()
{
    GroupForm form;
    // A separate button, since this test deletes it while the form's own one is needed later.
    auto *button = new QPushButton(QStringLiteral("Save"), &form.window);
    form.group.setOkButton(button);
    auto *kept = form.add(new QLineEdit(&form.window));
    auto *going = form.add(new QLineEdit(&form.window));
    QTest::keyClicks(kept, QStringLiteral("x"));
    // The other field is still empty at this point, so text in the first does not suffice.
    QVERIFY(!button->isEnabled());

    // The empty field goes first: the group checks the one that is left.
    delete going;
    // Typing starts the next check, which must leave the deleted field out. Had it still counted
    // as empty, the button would stay disabled.
    QTest::keyClicks(kept, QStringLiteral("y"));
    QVERIFY(button->isEnabled());
    QVERIFY(form.group.isEnabled());

    // Then the button; checks and a new button go on without it.
    delete button;
    kept->clear();
    // The state goes on being computed without a button to apply it to.
    QVERIFY(!form.group.isEnabled());
    // The group has to know that its previous button is gone, because replacing a button normally
    // enables the old one. The new one gets the false state right away.
    form.group.setOkButton(form.ok);
    QVERIFY(!form.ok->isEnabled());

    delete kept;
    form.group.changed();
    QVERIFY(form.ok->isEnabled());
    // Both calls have to cope with a group whose fields were destroyed rather than removed.
    form.group.removeAll();
    form.group.clear();
}

// The role is the one whose ordinary colour fills the inside of that kind of field: Base where
// text is edited, Button for a combo box that only offers a choice.
void KMandatoryFieldGroupTest::requiredColourIsPainted_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("paintedRole");
    QTest::newRow("line edit") << "line edit" << int(QPalette::Base);
    QTest::newRow("editable combo") << "editable combo" << int(QPalette::Base);
    QTest::newRow("read-only combo") << "choice combo" << int(QPalette::Button);
}

// What the user sees: the empty field's inside shows the required colour,
// whichever role its style paints it with.
void KMandatoryFieldGroupTest::requiredColourIsPainted()
{
    QFETCH(QString, kind);
    QFETCH(int, paintedRole);

    GroupForm form;
    form.group.setOkButton(form.ok);
    QWidget *const field = form.add(makeField(kind, &form.window));
    QVERIFY(form.show());
    QVERIFY(!form.ok->isEnabled());
    const QColor plain = QApplication::palette().color(static_cast<QPalette::ColorRole>(paintedRole));
    // If both colours were the same, the comparison below could not tell a painted field from a
    // plain one.
    QVERIFY(plain != requiredColour());

    // Left of the middle: neither text (there is none) nor the arrow.
    const QImage picture = field->grab().toImage();
    // In a picture of 120 by 30 pixels this is the pixel at 40, 15.
    const QColor painted = picture.pixelColor(picture.width() / 3, picture.height() / 2);
    // Adds up the differences of the three channels: from 255, 255, 255 to 240, 250, 255 it is 15
    // + 5 + 0 = 20.
    const auto distance = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
    };
    // A style may shade or blend the colour it is given, so the pixel only has to be nearer to the
    // required colour than to the plain one. An equal distance fails, and the message then names
    // all three colours.
    QVERIFY2(distance(painted, requiredColour()) < distance(painted, plain),
             qPrintable(QStringLiteral("%1 painted, %2 required, %3 plain").arg(painted.name(), requiredColour().name(), plain.name())));
}

// The tests need a QApplication, which this macro creates before it runs them.
QTEST_MAIN(KMandatoryFieldGroupTest)

#include "kmandatoryfieldgrouptest.moc"
