/*
 * Tests a date field with a pop-up calendar, and the date range widget that joins two such fields
 * to a combo of presets. The field keeps a current date and a date to return to, and shows "no
 * date" as a marker date at the lower end of its range. Tests drive it through setters, key
 * presses, focus changes and the calendar's signals, then compare the date, the visible text and
 * the number of change signals. The range tests follow the path from preset to dates and back from
 * an edited date to "User defined". The current day is replaced before each test, so expected
 * dates can be written as constants.
 */
#include "zorvekdateinput.h"
#include "daterangedlg.h"
#include "zorvekperiodcombo.h"
#include "zorveksettings.h"

#include "focusform.h"
#include "testclock.h"
#include "tooltipat.h"

#include <KDatePicker>

#include <QAbstractItemView>
#include <QApplication>
#include <QDateEdit>
#include <QDesktopWidget>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace
{
const QDate s_today(2024, 3, 15);
// The minimum of the date edit, standing for an empty field. The field's date() returns an invalid
// date for it, but the dateChanged signal carries the marker itself.
const QDate s_marker(1800, 1, 1);

// The parent of an input, counting the keys that reach it.
class KeyRecorder : public QWidget
{
public:
    // Keys in order of arrival. Qt offers a key press to the parent when the child ignores it, so
    // an entry here means that the date input did not consume the key.
    QList<int> keys;

protected:
    // Does not call the base class, so the event stays accepted and goes no further up.
    void keyPressEvent(QKeyEvent *event) override
    {
        keys.append(event->key());
    }
};

// Puts a ZorvekDateInput, reached as field, into a KeyRecorder, reached as window. The accessors
// find the inner widgets by type, so they depend on the field's make-up and return null if no such
// child exists.
struct Form : FocusForm<ZorvekDateInput, KeyRecorder> {
    explicit Form(Qt::AlignmentFlag alignment = Qt::AlignLeft)
        : FocusForm(alignment)
    {
    }

    QDateEdit *edit() const
    {
        return field->findChild<QDateEdit *>();
    }

    // The line edit inside the date edit holds the text as the user sees it, which is how an empty
    // field is told from one showing a date.
    QLineEdit *line() const
    {
        return edit()->findChild<QLineEdit *>();
    }

    // The frame around the calendar, not the calendar itself, is what opens, closes and gets
    // placed. It is looked up through the picker, which therefore has to exist before the first
    // opening.
    QWidget *popup() const
    {
        return field->findChild<KDatePicker *>()->parentWidget();
    }

    QPushButton *button() const
    {
        return field->findChild<QPushButton *>();
    }
};
}

class ZorvekDateInputTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row. Both values are global, so without this
    // the cursor position set by initialSection would leak into later tests.
    void init()
    {
        Corvani::setToday(s_today);
        ZorvekSettings::setInitialDateFieldCursorPosition(0);
    }

    // Runs after a failed test as well, so the fixed day does not outlast the test that used it.
    void cleanup()
    {
        Corvani::setToday(QDate());
    }

    void newInput()
    {
        Form form;
        QVERIFY(form.active());
        // A new field shows today, yet its date to return to is empty: resetDate clears it and
        // signals one change.
        QCOMPARE(form.field->date(), s_today);
        QCOMPARE(form.edit()->metaObject()->className(), "Zorvek::OldDateEdit");
        QCOMPARE(form.edit()->minimumDate(), s_marker);
        // The date edit shows this text in place of its minimum date, so the marker appears as a
        // blank instead of a day in 1800.
        QCOMPARE(form.edit()->specialValueText(), QStringLiteral(" "));
        QCOMPARE(form.field->focusWidget(), form.edit());
        QSignalSpy changed(form.field, &ZorvekDateInput::dateChanged);
        form.field->resetDate();
        QVERIFY(!form.field->date().isValid());
        QCOMPARE(form.line()->text(), QStringLiteral(" "));
        QCOMPARE(changed.count(), 1);
    }

    // Kept: receivers learn of a cleared field through the marker date.
    void clearingEmitsMarker()
    {
        Form form;
        QVERIFY(form.active());
        QSignalSpy changed(form.field, &ZorvekDateInput::dateChanged);
        form.field->setDate(QDate());
        QVERIFY(!form.field->date().isValid());
        QCOMPARE(form.line()->text(), QStringLiteral(" "));
        QCOMPARE(changed.count(), 1);
        // A receiver that compares only with an invalid date would miss this: the signal brings 1
        // January 1800 while date() is already invalid.
        QCOMPARE(changed.at(0).at(0).toDate(), s_marker);
        // An empty field cleared again changes nothing.
        form.field->setDate(QDate());
        QCOMPARE(changed.count(), 1);
        form.field->setDate(QDate(2020, 5, 6));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toDate(), QDate(2020, 5, 6));
        QCOMPARE(form.field->property("date").toDate(), QDate(2020, 5, 6));
    }

    void loadAndReset()
    {
        Form form;
        QVERIFY(form.active());
        QSignalSpy changed(form.field, &ZorvekDateInput::dateChanged);
        const QDate loaded(2023, 7, 1);
        // Loading sets both the shown date and the date to return to, and stays silent. setDate,
        // in contrast, signals the change and leaves the date to return to alone, so the reset
        // below brings back 1 July 2023.
        form.field->loadDate(loaded);
        QCOMPARE(form.field->date(), loaded);
        QCOMPARE(changed.count(), 0);
        form.field->setDate(QDate(2023, 8, 9));
        QCOMPARE(changed.count(), 1);
        form.field->resetDate();
        QCOMPARE(form.field->date(), loaded);

        // Leaving the field makes its date the one to return to.
        form.enter();
        // Set while the field has focus, 2 February 2022 becomes the date to return to on leaving.
        // The later 1 January 2021 is set without focus and is dropped by the reset.
        form.field->setDate(QDate(2022, 2, 2));
        form.leave();
        form.field->setDate(QDate(2021, 1, 1));
        form.field->resetDate();
        QCOMPARE(form.field->date(), QDate(2022, 2, 2));

        // So does leaving it empty.
        form.enter();
        form.field->setDate(QDate());
        // Drops the signals counted so far, so the next check proves that leaving an empty field
        // sends none of its own.
        changed.clear();
        form.leave();
        QCOMPARE(changed.count(), 0);
        form.field->setDate(QDate(2021, 1, 1));
        form.field->resetDate();
        QVERIFY(!form.field->date().isValid());

        form.field->loadDate(QDate());
        QVERIFY(!form.field->date().isValid());
    }

    void steps_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QDate>("result");

        const int day = QDateTimeEdit::DaySection;
        const int month = QDateTimeEdit::MonthSection;
        const int year = QDateTimeEdit::YearSection;
        QTest::newRow("day plus") << day << QDate(2024, 1, 31) << int(Qt::Key_Plus) << QDate(2024, 2, 1);
        // A step that lands on a day the month does not have stops at its last day: 31 January
        // plus a month is 29 February 2024, and 29 February plus a year is 28 February 2025.
        QTest::newRow("month plus") << month << QDate(2024, 1, 31) << int(Qt::Key_Plus) << QDate(2024, 2, 29);
        QTest::newRow("year plus") << year << QDate(2024, 2, 29) << int(Qt::Key_Plus) << QDate(2025, 2, 28);
        // On many keyboards plus is the shifted equal key, so the unshifted key steps forward too.
        QTest::newRow("equal is plus") << day << QDate(2024, 12, 31) << int(Qt::Key_Equal) << QDate(2025, 1, 1);
        QTest::newRow("day minus") << day << QDate(2024, 3, 1) << int(Qt::Key_Minus) << QDate(2024, 2, 29);
        QTest::newRow("month minus") << month << QDate(2024, 3, 31) << int(Qt::Key_Minus) << QDate(2024, 2, 29);
        QTest::newRow("year minus") << year << QDate(2024, 2, 29) << int(Qt::Key_Minus) << QDate(2023, 2, 28);
        // One day back from 2 January 1800 is the marker itself, so the field turns empty.
        QTest::newRow("to the marker") << day << QDate(1800, 1, 2) << int(Qt::Key_Minus) << QDate();
        // A year back would be 1 June 1799, below the minimum. The result is held at the marker
        // and again reads as empty.
        QTest::newRow("before the marker") << year << QDate(1800, 6, 1) << int(Qt::Key_Minus) << QDate();
        QTest::newRow("today") << day << QDate(2000, 1, 1) << int(Qt::Key_T) << s_today;
    }

    void steps()
    {
        QFETCH(int, section);
        QFETCH(QDate, start);
        QFETCH(int, key);
        QFETCH(QDate, result);
        Form form;
        QVERIFY(form.active());
        form.field->setDate(start);
        form.enter();
        // Has to come after enter, because gaining focus selects the section named in the settings
        // and would override this choice.
        form.edit()->setCurrentSection(QDateTimeEdit::Section(section));
        QTest::keyClick(form.edit(), Qt::Key(key));
        QCOMPARE(form.field->date(), result);
        // Handled keys are consumed.
        QVERIFY(form.window.keys.isEmpty());
    }

    void stepFromStoredDate()
    {
        Form form;
        QVERIFY(form.active());
        form.field->setDate(QDate(2024, 5, 10));
        form.enter();
        form.edit()->setCurrentSection(QDateTimeEdit::DaySection);
        // The second key must build on the result of the first: 10 May becomes the 11th and then
        // the 12th.
        QTest::keyClick(form.edit(), Qt::Key_Plus);
        QTest::keyClick(form.edit(), Qt::Key_Plus);
        QCOMPARE(form.field->date(), QDate(2024, 5, 12));
    }

    void otherKeysPassOn()
    {
        Form form;
        QVERIFY(form.active());
        form.enter();
        const QDate before = form.field->date();
        // Return has no meaning for the field, so it reaches the parent, where a dialog could act
        // on it, and the date stays as it was.
        QTest::keyClick(form.edit(), Qt::Key_Return);
        QCOMPARE(form.window.keys, QList<int>({Qt::Key_Return}));
        QCOMPARE(form.field->date(), before);
        // Arrow keys belong to the date edit.
        form.edit()->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(form.edit(), Qt::Key_Up);
        QCOMPARE(form.field->date(), before.addDays(1));
    }

    // A field with its whole text selected counts as empty for typing, so both rows must give the
    // same result.
    void digitIntoEmptyField_data()
    {
        QTest::addColumn<bool>("selectAll");
        QTest::newRow("empty") << false;
        QTest::newRow("all selected") << true;
    }

    void digitIntoEmptyField()
    {
        QFETCH(bool, selectAll);
        Form form;
        QVERIFY(form.active());
        form.field->setDate(selectAll ? QDate(2001, 9, 9) : QDate());
        form.enter();
        if (selectAll) {
            form.edit()->selectAll();
        }
        QTest::keyClick(form.edit(), '5');
        // The digit goes into the day, while month and year come from today: 5 gives 5 March 2024.
        // Nothing of 9 September 2001 survives in the selected case.
        QCOMPARE(form.field->date(), QDate(2024, 3, 5));
    }

    void initialSection_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("section");
        QTest::newRow("day") << 0 << int(QDateTimeEdit::DaySection);
        QTest::newRow("month") << 1 << int(QDateTimeEdit::MonthSection);
        QTest::newRow("year") << 2 << int(QDateTimeEdit::YearSection);
        // A setting outside 0 to 2 falls back to the day section.
        QTest::newRow("unknown") << 7 << int(QDateTimeEdit::DaySection);
    }

    void initialSection()
    {
        QFETCH(int, setting);
        QFETCH(int, section);
        ZorvekSettings::setInitialDateFieldCursorPosition(setting);
        Form form;
        QVERIFY(form.active());
        form.enter();
        QCOMPARE(int(form.edit()->currentSection()), section);
        // The section is also selected, not just current, so that the next typed digit replaces
        // it.
        QCOMPARE(form.line()->selectedText(), form.edit()->sectionText(QDateTimeEdit::Section(section)));
    }

    // Resting the mouse on the calendar button says what it does.
    void calendarButtonToolTip()
    {
        Form form;
        QVERIFY(form.active());
        QVERIFY(!toolTipAt(form.button()).isEmpty());
    }

    void calendarFrame()
    {
        Form form;
        QVERIFY(form.active());
        auto *picker = form.field->findChild<KDatePicker *>();
        QVERIFY(picker->hasCloseButton());
        // The frame is 22 pixels wider and 14 taller than the calendar asks for; a hint of 200 by
        // 180 gives 222 by 194. The check waits because the size may settle only once events are
        // processed.
        QTRY_COMPARE(form.popup()->size(), picker->sizeHint() + QSize(22, 14));

        form.field->setDate(QDate());
        QTest::mouseClick(form.button(), Qt::LeftButton);
        QVERIFY(form.popup()->isVisible());
        // With no date to show, the calendar opens on today instead of on the marker in 1800.
        QCOMPARE(picker->date(), s_today);
        // The button is a toggle: a second click closes the open frame.
        QTest::mouseClick(form.button(), Qt::LeftButton);
        QVERIFY(!form.popup()->isVisible());

        form.field->setDate(QDate(2019, 4, 4));
        QTest::mouseClick(form.button(), Qt::LeftButton);
        QCOMPARE(picker->date(), QDate(2019, 4, 4));

        // A date entered in the calendar keeps it open; a chosen day closes it.
        QSignalSpy changed(form.field, &ZorvekDateInput::dateChanged);
        // Emitting the picker's signals directly avoids having to find a day cell on the screen.
        // Each of the two signals must lead to one change of the field, hence the count of 2
        // below.
        Q_EMIT picker->dateEntered(QDate(2019, 4, 20));
        QVERIFY(form.popup()->isVisible());
        QCOMPARE(form.field->date(), QDate(2019, 4, 20));
        Q_EMIT picker->dateSelected(QDate(2019, 4, 21));
        QVERIFY(!form.popup()->isVisible());
        QCOMPARE(form.field->date(), QDate(2019, 4, 21));
        QCOMPARE(changed.count(), 2);
    }

    void calendarPlacement_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("bottom");
        QTest::addColumn<bool>("above");
        // True when the frame ends at the button's right edge and extends to the left; false when
        // it starts one field width to the left of that edge.
        QTest::addColumn<bool>("atButton");

        const int alignLeft = Qt::AlignLeft;
        const int alignRight = Qt::AlignRight;
        QTest::newRow("left edge") << alignLeft << true << false << false << false;
        // Near the bottom of the screen the frame opens above the button; the horizontal rule does
        // not change with it.
        QTest::newRow("left edge, bottom") << alignLeft << true << true << true << false;
        QTest::newRow("right side") << alignLeft << false << false << false << true;
        QTest::newRow("right aligned, room on the right") << alignRight << false << false << false << false;
        QTest::newRow("right aligned, no room on the right") << alignRight << false << true << true << true;
    }

    void calendarPlacement()
    {
        QFETCH(int, alignment);
        QFETCH(bool, left);
        QFETCH(bool, bottom);
        QFETCH(bool, above);
        QFETCH(bool, atButton);
        const QRect desktop = QApplication::desktop()->geometry();
        Form form{Qt::AlignmentFlag(alignment)};
        // Keeps the window narrower than the frame, which the wait below confirms. At the left
        // edge a frame ending at the button would then begin off the screen, so it has to start
        // further right.
        form.window.resize(160, form.window.sizeHint().height());
        QVERIFY(form.active());
        QTRY_VERIFY(form.popup()->width() > 160);
        const QSize size = form.popup()->size();
        // Places the window at the left edge or 10 pixels short of the right one: on a desktop
        // 1920 wide, 1920 - 160 - 10 gives 1750.
        int x = left ? 0 : desktop.width() - form.window.width() - 10;
        // For right alignment, the bottom flag also tells the two rows apart, since only the row
        // without room on the right sits at the bottom.
        if (alignment == Qt::AlignRight && !bottom) {
            // Far enough from the right edge for the frame to fit beside the anchor.
            x = desktop.width() - form.window.width() - size.width() - 20;
        }
        const int y = bottom ? desktop.height() - form.window.height() - 5 : 10;
        form.window.move(x, y);
        // A window manager may carry out the move later, and the expected position below is
        // computed from where the window really is.
        QTRY_COMPARE(form.window.pos(), QPoint(x, y));

        QTest::mouseClick(form.button(), Qt::LeftButton);
        QVERIFY(form.popup()->isVisible());
        // The button's geometry is relative to its parent; mapping it through the field relies on
        // the button lying directly in the field.
        const QPoint anchor = form.field->mapToGlobal(form.button()->geometry().bottomRight());
        const QRect geometry = form.popup()->geometry();
        QCOMPARE(geometry.size(), size);
        // Below, the frame's top is at the anchor. Above, it must clear the button too: with the
        // anchor at 1070, a frame 200 high and a button 25 high, the top is 845.
        QCOMPARE(geometry.top(), above ? anchor.y() - size.height() - form.button()->height() : anchor.y());
        // With the anchor at 1910, a frame 300 wide ending at the button starts at 1610; otherwise
        // a field 160 wide puts the start at 1750.
        QCOMPARE(geometry.left(), atButton ? anchor.x() - size.width() : anchor.x() - form.field->width());
    }

    void markAsBadDate()
    {
        Form form;
        QVERIFY(form.active());
        // Read before marking, because it is the colour that unmarking has to bring back.
        const QColor plain = form.line()->palette().color(QPalette::Text);
        form.field->markAsBadDate(true, Qt::red);
        QCOMPARE(form.line()->palette().color(QPalette::Text), QColor(Qt::red));
        // The inactive colour group is checked as well, so the mark remains visible when another
        // window has the focus.
        QCOMPARE(form.line()->palette().color(QPalette::Inactive, form.field->foregroundRole()), QColor(Qt::red));
        // The colour passed along with false has no effect on the result: the text returns to its
        // plain colour, not to red.
        form.field->markAsBadDate(false, Qt::red);
        QCOMPARE(form.line()->palette().color(QPalette::Text), plain);
    }

    void maximumDate()
    {
        Form form;
        form.field->setMaximumDate(QDate(2024, 12, 31));
        form.field->setDate(QDate(2025, 6, 1));
        // A date above the maximum is not refused but lowered to it, so 1 June 2025 becomes 31
        // December 2024.
        QCOMPARE(form.field->date(), QDate(2024, 12, 31));
    }

    void rangeStartsEmpty()
    {
        DateRangeDlg range;
        QCOMPARE(range.objectName(), QStringLiteral("DateRangeDlg"));
        // The two fields start empty although a single date input starts with today, in keeping
        // with the preset "All dates".
        QCOMPARE(range.dateRange(), eCorvani::TransactionFilter::Date::AllDates);
        QVERIFY(!range.fromDate().isValid());
        QVERIFY(!range.toDate().isValid());

        auto *grid = range.findChild<QGridLayout *>(QStringLiteral("gridLayout"));
        QVERIFY(grid);
        QCOMPARE(grid->spacing(), 6);
        QCOMPARE(grid->contentsMargins(), QMargins(11, 11, 11, 11));
        const QStringList labels = {QStringLiteral("TextLabel4"), QStringLiteral("TextLabel5"), QStringLiteral("TextLabel6")};
        const QStringList texts = {QStringLiteral("Range"), QStringLiteral("From"), QStringLiteral("To")};
        const QStringList fields = {QStringLiteral("m_dateRange"), QStringLiteral("m_fromDate"), QStringLiteral("m_toDate")};
        // A row pairs the label in column 0 with its field in column 1, so the three lists must
        // stay in the same order.
        for (int row = 0; row < 3; ++row) {
            auto *label = range.findChild<QLabel *>(labels.at(row));
            QVERIFY(label);
            QCOMPARE(label->text(), texts.at(row));
            QCOMPARE(grid->itemAtPosition(row, 0)->widget(), label);
            QCOMPARE(grid->itemAtPosition(row, 1)->widget()->objectName(), fields.at(row));
        }
    }

    void rangePresets()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *range = new DateRangeDlg(&window);
        layout->addWidget(range);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *combo = range->findChild<ZorvekPeriodCombo *>(QStringLiteral("m_dateRange"));
        auto *from = range->findChild<ZorvekDateInput *>(QStringLiteral("m_fromDate"));
        QSignalSpy changed(range, &DateRangeDlg::rangeChanged);

        // The user picks "Last month" in the open list.
        combo->setFocus(Qt::TabFocusReason);
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        // The list view shows the combo's own model, so the row found by text is also the row to
        // highlight.
        const int row = combo->findText(QStringLiteral("Last month"));
        combo->view()->setCurrentIndex(combo->model()->index(row, 0));
        // Return commits the highlight as a user's choice. That path announces the range once,
        // while setDateRange with a changed preset does so twice.
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QCOMPARE(range->dateRange(), eCorvani::TransactionFilter::Date::LastMonth);
        QCOMPARE(range->fromDate(), QDate(2024, 2, 1));
        QCOMPARE(range->toDate(), QDate(2024, 2, 29));
        QCOMPARE(changed.count(), 1);

        // Editing a date turns the preset to "User defined", silently.
        from->setFocus(Qt::TabFocusReason);
        // Comes after setFocus for the same reason as in the step tests: focus picks a section of
        // its own.
        from->findChild<QDateEdit *>()->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(from->findChild<QDateEdit *>(), Qt::Key_Plus);
        QCOMPARE(range->fromDate(), QDate(2024, 2, 2));
        QCOMPARE(range->dateRange(), eCorvani::TransactionFilter::Date::UserDefined);
        // Unlike setDateRange with two dates, which also turns the preset to "User defined", an
        // edit in the field sends no rangeChanged. Code that follows edits cannot rely on that
        // signal alone.
        QCOMPARE(changed.count(), 1);
    }

    void rangeSetters()
    {
        DateRangeDlg range;
        QSignalSpy changed(&range, &DateRangeDlg::rangeChanged);
        range.setDateRange(QDate(2020, 1, 5), QDate(2020, 2, 6));
        QCOMPARE(range.fromDate(), QDate(2020, 1, 5));
        QCOMPARE(range.toDate(), QDate(2020, 2, 6));
        QCOMPARE(int(range.dateRange()), 19);
        // Once through the combo turning to "User defined", once at the end.
        QCOMPARE(changed.count(), 2);

        // "User defined" keeps the dates.
        range.setDateRange(eCorvani::TransactionFilter::Date::UserDefined);
        QCOMPARE(range.fromDate(), QDate(2020, 1, 5));
        // The combo already stands on "User defined", so it does not change and only the closing
        // announcement is added to the earlier two.
        QCOMPARE(changed.count(), 3);

        // Another preset: once through the combo, once at the end.
        changed.clear();
        range.setDateRange(eCorvani::TransactionFilter::Date::Today);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(range.fromDate(), s_today);
        QCOMPARE(range.toDate(), s_today);
        changed.clear();
        range.setDateRange(eCorvani::TransactionFilter::Date::Today);
        // Setting the same preset again still announces the range once, since the final signal
        // does not depend on a change.
        QCOMPARE(changed.count(), 1);

        range.setDateRange(eCorvani::TransactionFilter::Date::AsOfToday);
        // "As of today" must empty the start date that "Today" left behind, not just set the end.
        QVERIFY(!range.fromDate().isValid());
        QCOMPARE(range.toDate(), s_today);

        range.setDateRange(eCorvani::TransactionFilter::Date::AllDates);
        QVERIFY(!range.fromDate().isValid());
        QVERIFY(!range.toDate().isValid());

        range.setDateRange(QDate(2020, 1, 5), QDate(2020, 2, 6));
        // Drops the signals of the setter above, so that the count at the end belongs to slotReset
        // alone.
        changed.clear();
        range.slotReset();
        QCOMPARE(range.dateRange(), eCorvani::TransactionFilter::Date::AllDates);
        QVERIFY(!range.fromDate().isValid());
        QVERIFY(!range.toDate().isValid());
        // The combo's turn to "All dates" announces the range as well.
        QCOMPARE(changed.count(), 2);
    }

    // The preset tables are filled once, on the day the widget was built.
    void rangeTablesKeepTheirDay()
    {
        // Has to be built before the day moves to 2 April, as it takes its dates from the day in
        // force at that moment. "Today" therefore still yields 15 March.
        DateRangeDlg range;
        Corvani::setToday(QDate(2024, 4, 2));
        range.setDateRange(eCorvani::TransactionFilter::Date::Today);
        QCOMPARE(range.fromDate(), s_today);
    }
};

QTEST_MAIN(ZorvekDateInputTest)
#include "zorvekdateinputtest.moc"
