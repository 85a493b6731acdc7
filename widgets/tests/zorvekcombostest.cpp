/*
 * Checks the combo boxes that offer period and frequency presets, and the general combo in which
 * an entry pairs a text with an integer id. Tests work mostly through the id: they select with
 * setCurrentItem, read back with currentItem and compare the text or row as a cross-check. Two
 * helpers flatten a combo into its ids or texts in row order, so one comparison covers both
 * content and order. Tests that depend on the day fix it first, and those that expect a warning
 * listen to the log while the calculation runs.
 */
#include "zorvekfrequencycombo.h"
#include "zorvekoccurrenceperiodcombo.h"
#include "zorvekperiodcombo.h"

#include "logcatcher.h"
#include "testclock.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTest>

using Date = eCorvani::TransactionFilter::Date;
using Occurrence = eCorvani::Schedule::Occurrence;

namespace
{
// Reads the id from Qt::UserRole row by row. An entry without a usable number there would read as
// 0, which is also the id of "All dates".
QList<int> ids(const QComboBox &combo)
{
    QList<int> result;
    for (int i = 0; i < combo.count(); ++i) {
        result.append(combo.itemData(i, Qt::UserRole).toInt());
    }
    return result;
}

QStringList texts(const QComboBox &combo)
{
    QStringList result;
    for (int i = 0; i < combo.count(); ++i) {
        result.append(combo.itemText(i));
    }
    return result;
}
}

// Qt Test calls the private slots in order of declaration; a slot ending in _data fills a table,
// and the slot of the same name then runs once per row. The combos are local to each test, so no
// selection carries over.
class ZorvekCombosTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void periodComboEntries()
    {
        ZorvekPeriodCombo combo;
        // The ids 0 to 28 appear once each, but not in numerical order, so a row must not be taken
        // for an id: row 0 holds id 19 and row 2 holds id 28.
        QCOMPARE(ids(combo), QList<int>({19, 20, 28, 18, 17, 24, 16, 15, 14, 13, 21, 12, 23, 11, 10, 9, 26, 8, 7, 6, 5, 4, 25, 3, 22, 2, 27, 1, 0}));
        const QStringList shown = texts(combo);
        QCOMPARE(shown.first(), QStringLiteral("User defined"));
        QCOMPARE(shown.at(1), QStringLiteral("Last 3 months to next 3 months"));
        QCOMPARE(shown.at(10), QStringLiteral("Last 11 months"));
        QCOMPARE(shown.last(), QStringLiteral("All dates"));
        // A new combo stands on its last row, 28, whose id is 0. Comparing both row and id catches
        // a mix-up of the two.
        QCOMPARE(combo.currentIndex(), 28);
        QCOMPARE(combo.currentItem(), Date::AllDates);
        QVERIFY(!combo.isEditable());
        for (int i = 0; i < combo.count(); ++i) {
            QVERIFY(combo.itemIcon(i).isNull());
        }
    }

    void periodComboSetCurrentItem_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("text");
        QTest::newRow("last month") << 7 << 7 << "Last month";
        QTest::newRow("last preset") << 28 << 28 << "Next 18 months";
        // 28 is the highest id in the list, so 29 is the first one above it. Such ids select "User
        // defined", 19, instead of leaving the combo without a selection.
        QTest::newRow("just past") << 29 << 19 << "User defined";
        QTest::newRow("far past") << 40 << 19 << "User defined";
        QTest::newRow("huge") << 100000 << 19 << "User defined";
        // A negative id selects no row. currentItem then reads 0, the same number as "All dates",
        // so only the empty text tells the two cases apart.
        QTest::newRow("negative") << -1 << 0 << QString();
    }

    void periodComboSetCurrentItem()
    {
        QFETCH(int, id);
        ZorvekPeriodCombo combo;
        combo.setCurrentItem(static_cast<Date>(id));
        QFETCH(int, current);
        QCOMPARE(static_cast<int>(combo.currentItem()), current);
        QFETCH(QString, text);
        QCOMPARE(combo.currentText(), text);
        // The property reads the same id.
        QCOMPARE(combo.property("currentItem").toInt(), current);
    }

    void periodDates_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        // An invalid date means that side of the period is open. "As of today" is open only at its
        // start, while "All dates", "User defined" and an unknown id give no bounds.
        QTest::newRow("all dates") << 0 << QDate() << QDate();
        QTest::newRow("user defined") << 19 << QDate() << QDate();
        QTest::newRow("as of today") << 1 << QDate() << QDate(2024, 3, 15);
        QTest::newRow("today") << 27 << QDate(2024, 3, 15) << QDate(2024, 3, 15);
        // Seen from 15 March 2024, last month is February of a leap year, so it ends on the 29th.
        QTest::newRow("last month") << 7 << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("unknown") << 40 << QDate() << QDate();
    }

    void periodDates()
    {
        QFETCH(int, id);
        // Relative presets are worked out from this day; with the real clock the expected dates
        // would hold on one day only.
        const Corvani::ScopedToday today(QDate(2024, 3, 15));
        LogCatcher log;
        QFETCH(QDate, start);
        QCOMPARE(ZorvekPeriodCombo::start(static_cast<Date>(id)), start);
        QFETCH(QDate, end);
        QCOMPARE(ZorvekPeriodCombo::end(static_cast<Date>(id)), end);
    }

    void frequencyComboEntries()
    {
        ZorvekFrequencyCombo combo;
        // The ids do not rise with the rows: 64, "Every four weeks", stands before 32, "Monthly",
        // and 8192 before 1024. An entry has to be looked up by id, not by position.
        QCOMPARE(ids(combo), QList<int>({1, 2, 4, 16, 18, 20, 30, 64, 32, 126, 128, 256, 8192, 1024, 16384, 2048}));
        QCOMPARE(texts(combo),
                 QStringList({QStringLiteral("Once"),
                              QStringLiteral("Daily"),
                              QStringLiteral("Weekly"),
                              QStringLiteral("Every other week"),
                              QStringLiteral("Every half month"),
                              QStringLiteral("Every three weeks"),
                              QStringLiteral("Every thirty days"),
                              QStringLiteral("Every four weeks"),
                              QStringLiteral("Monthly"),
                              QStringLiteral("Every eight weeks"),
                              QStringLiteral("Every two months"),
                              QStringLiteral("Every three months"),
                              QStringLiteral("Every four months"),
                              QStringLiteral("Twice yearly"),
                              QStringLiteral("Yearly"),
                              QStringLiteral("Every other year")}));
        QCOMPARE(combo.currentItem(), Occurrence::Once);
    }

    void occurrencePeriodComboEntries()
    {
        ZorvekOccurrencePeriodCombo combo;
        // These six ids also occur in the frequency combo, but the texts here name the unit alone:
        // 18 is "Half-month" here and "Every half month" there.
        QCOMPARE(ids(combo), QList<int>({1, 2, 4, 18, 32, 16384}));
        QCOMPARE(texts(combo),
                 QStringList({QStringLiteral("Once"),
                              QStringLiteral("Day"),
                              QStringLiteral("Week"),
                              QStringLiteral("Half-month"),
                              QStringLiteral("Month"),
                              QStringLiteral("Year")}));
        QCOMPARE(combo.currentItem(), Occurrence::Once);
    }

    void frequencyCalculations_data()
    {
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("perYear");
        QTest::addColumn<bool>("warned");
        // "Once" and "Every other year" have no whole number of events per year to offer, so both
        // results are 0 and a warning is logged.
        QTest::newRow("once") << 1 << 0 << 0 << true;
        QTest::newRow("every other year") << 2048 << 0 << 0 << true;
        // The day counts follow a year of 360 days: 15 times 24, 30 times 12 and 360 times 1 give
        // the same total.
        QTest::newRow("every half month") << 18 << 15 << 24 << false;
        QTest::newRow("monthly") << 32 << 30 << 12 << false;
        QTest::newRow("yearly") << 16384 << 360 << 1 << false;
    }

    void frequencyCalculations()
    {
        ZorvekFrequencyCombo combo;
        QFETCH(int, occurrence);
        combo.setCurrentItem(occurrence);
        // Must exist before the two calculations below, since their warning is what the final
        // check looks for. That check does not tell which of the two calls logged it.
        LogCatcher log;
        QFETCH(int, days);
        QCOMPARE(combo.daysBetweenEvents(), days);
        QFETCH(int, perYear);
        QCOMPARE(combo.eventsPerYear(), perYear);
        QFETCH(bool, warned);
        QCOMPARE(log.contains(QStringLiteral("Occurrence not supported by financial calculator")), warned);
    }

    void frequencyData()
    {
        ZorvekFrequencyCombo combo;
        QSignalSpy changed(&combo, &ZorvekFrequencyCombo::currentDataChanged);
        combo.setCurrentItem(int(Occurrence::Monthly));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QVariant>().toInt(), 32);

        // Writing the "data" property replaces the id stored in the current row instead of
        // selecting another row. The text stays "Monthly" and no change is signalled, although
        // currentItem now returns 999.
        QVERIFY(combo.setProperty("data", QVariant(999)));
        QCOMPARE(combo.property("data").toInt(), 999);
        QCOMPARE(int(combo.currentItem()), 999);
        QCOMPARE(combo.currentText(), QStringLiteral("Monthly"));
        QCOMPARE(changed.count(), 1);

        // The old id is gone.
        combo.setCurrentItem(int(Occurrence::Monthly));
        // No row carries 32 any more, so the selection is dropped. That counts as a change: the
        // signal fires with an invalid value, and currentItem falls back to Occurrence::Any.
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(changed.count(), 2);
        QVERIFY(!changed.at(1).at(0).value<QVariant>().isValid());
        QVERIFY(!combo.currentData().isValid());
        QCOMPARE(combo.currentItem(), Occurrence::Any);

        // Nothing to write into.
        combo.setCurrentData(QVariant(5));
        QCOMPARE(ids(combo).count(5), 0);
    }

    void userHighlightsInOpenList()
    {
        ZorvekFrequencyCombo combo;
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        combo.setFocus(Qt::OtherFocusReason);
        QSignalSpy selected(&combo, &ZorvekGeneralCombo::itemSelected);
        QSignalSpy changed(&combo, &ZorvekFrequencyCombo::currentDataChanged);

        combo.setCurrentItem(int(Occurrence::Weekly));
        // A selection made by code reports currentDataChanged but not itemSelected, which is kept
        // for highlights in the open list.
        QCOMPARE(selected.count(), 0);
        QCOMPARE(changed.count(), 1);

        combo.showPopup();
        QAbstractItemView *view = combo.view();
        QTRY_VERIFY(view->isVisible());
        // Opening marks the current entry; the user has not moved yet.
        selected.clear();
        // "Weekly" is row 2, so two steps down pass row 3, id 16, and row 4, id 18. Both are
        // announced as highlights while the chosen value stays put.
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(selected.count(), 2);
        QCOMPARE(selected.at(0).at(0).toInt(), 16);
        QCOMPARE(selected.at(1).at(0).toInt(), 18);
        QCOMPARE(changed.count(), 1);

        // Return commits the highlighted row, and only now does currentDataChanged fire for the
        // second time.
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(combo.currentItem(), Occurrence::EveryHalfMonth);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).value<QVariant>().toInt(), 18);
    }

    void generalInsertAndRemove_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("order");
        // The starting order is 1, 2, 3. An index below zero is treated as the top and one past
        // the end as the end, so -5 acts like 0 and 100 like 3.
        QTest::newRow("top") << 0 << QList<int>({9, 1, 2, 3});
        QTest::newRow("below zero") << -5 << QList<int>({9, 1, 2, 3});
        QTest::newRow("middle") << 2 << QList<int>({1, 2, 9, 3});
        QTest::newRow("end") << 3 << QList<int>({1, 2, 3, 9});
        QTest::newRow("past end") << 100 << QList<int>({1, 2, 3, 9});
    }

    void generalInsertAndRemove()
    {
        ZorvekGeneralCombo combo;
        // An empty combo also answers 0, so 0 cannot serve as proof that an entry is selected.
        QCOMPARE(combo.currentItem(), 0);
        combo.insertItem(QStringLiteral("one"), 1, 100);
        combo.insertItem(QStringLiteral("two"), 2, 100);
        combo.insertItem(QStringLiteral("three"), 3, 100);
        QFETCH(int, index);
        combo.insertItem(QStringLiteral("nine"), 9, index);
        QFETCH(QList<int>, order);
        QCOMPARE(ids(combo), order);

        // Removing an id that is not in the list leaves the entries untouched.
        combo.removeItem(42);
        QCOMPARE(ids(combo).size(), 4);
        combo.removeItem(2);
        QVERIFY(!ids(combo).contains(2));
        QCOMPARE(ids(combo).size(), 3);

        combo.setCurrentItem(42);
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.currentItem(), 0);
        combo.setCurrentItem(3);
        QCOMPARE(combo.currentText(), QStringLiteral("three"));

        // Calls clear by name through the meta-object, which works only for slots and invokable
        // methods; otherwise invokeMethod returns false.
        QVERIFY(QMetaObject::invokeMethod(&combo, "clear"));
        QCOMPARE(combo.count(), 0);
    }

    // Ids need not be unique. Selecting and removing both act on the first match, so "a" is
    // selected and then removed, and "b" stays behind with the same id.
    void duplicateIdsFindFirst()
    {
        ZorvekGeneralCombo combo;
        combo.insertItem(QStringLiteral("a"), 5, 100);
        combo.insertItem(QStringLiteral("b"), 5, 100);
        combo.setCurrentItem(5);
        QCOMPARE(combo.currentText(), QStringLiteral("a"));
        combo.removeItem(5);
        QCOMPARE(texts(combo), QStringList({QStringLiteral("b")}));
    }
};

// Supplies main with the application object that widgets need. The moc include has to follow
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(ZorvekCombosTest)
#include "zorvekcombostest.moc"
