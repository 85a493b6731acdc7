/*
 * Types keys and clicks buttons on a real, shown calculator widget, then compares the display
 * text, the stored result and the number of signals with expected values. A new widget is built
 * before each test row and deleted after it, so nothing carries over between rows. Most tests are
 * table-driven: a data function fills the rows and its partner plays them through drive() and
 * reads the display back through shown(). The contrast test builds its own widgets and changes the
 * application palette, which it must put back.
 */
#include "zorvekcalculator.h"

#include "amountedit.h"
#include "colourschemes.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

// Test keys beyond the printable ones: B Backspace, A Shift+Backspace,
// E Escape, R Return, n a click on "+-".
static void drive(ZorvekCalculator *calculator, const QString &keys)
{
    // Keys go out one after another with no wait for a button flash to finish. The five code
    // letters cannot be typed as themselves; any other character goes through as a plain key
    // click.
    for (const QChar c : keys) {
        switch (c.unicode()) {
        case 'B':
            QTest::keyClick(calculator, Qt::Key_Backspace);
            break;
        case 'A':
            QTest::keyClick(calculator, Qt::Key_Backspace, Qt::ShiftModifier);
            break;
        case 'E':
            QTest::keyClick(calculator, Qt::Key_Escape);
            break;
        case 'R':
            QTest::keyClick(calculator, Qt::Key_Return);
            break;
        case 'n': {
            const auto buttons = calculator->findChildren<QPushButton *>();
            for (QPushButton *button : buttons) {
                // The sign change is reached through its button, found by label. If no button had
                // that label, nothing would be clicked and the comparison in the calling test
                // would fail.
                if (button->text() == QLatin1String("+-")) {
                    QTest::mouseClick(button, Qt::LeftButton);
                }
            }
            break;
        }
        default:
            QTest::keyClick(calculator, c.toLatin1());
        }
    }
}

// Strips the bold tags from the label: 3 characters in front and 4 behind, hence the 7, so
// "<b>12</b>" gives "12". Text without the tags comes back with a prefix that no expected value
// has, so the comparison fails and prints the raw text. The calculator must have a QLabel child.
static QString shown(ZorvekCalculator *calculator)
{
    QString text = calculator->findChild<QLabel *>()->text();
    if (!text.startsWith(QLatin1String("<b>")) || !text.endsWith(QLatin1String("</b>"))) {
        return QStringLiteral("unexpected display: ") + text;
    }
    return text.mid(3, text.length() - 7);
}

// Qt Test calls init() and cleanup() around each test function, and around each row when a
// matching _data function exists. Columns are fetched by name, so the names in a _data function
// and in its QFETCH calls must agree.
class ZorvekCalculatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_calculator = new ZorvekCalculator;
        m_calculator->show();
        m_calculator->activateWindow();
        m_calculator->setFocus(Qt::OtherFocusReason);
        // Waits until the window is really on screen before any key or click is sent to it.
        QVERIFY(QTest::qWaitForWindowExposed(m_calculator));
    }

    void cleanup()
    {
        // The widget was created without a parent, so nothing else deletes it.
        delete m_calculator;
        m_calculator = nullptr;
    }

    // The display and result() are checked apart because they can differ: after "50+10%" the
    // display holds the percentage while the result is still the first operand. The last column
    // counts signalResultAvailable over the whole row.
    void keys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("resultsAnnounced");

        QTest::newRow("fresh") << QString() << "0" << QString() << 0;
        // The 1 and its addition wait while 2*3 gives 6, then 1+6 gives 7. Working from left to
        // right would give 9.
        QTest::newRow("multiplication binds first") << "1+2*3="
                                                    << "7"
                                                    << "7" << 1;
        QTest::newRow("division binds first") << "10-4/2="
                                              << "8"
                                              << "8" << 1;
        QTest::newRow("chained multiplication") << "2*3*4="
                                                << "24"
                                                << "24" << 1;
        QTest::newRow("Return is equal") << "6/4R"
                                         << "1.5"
                                         << "1.5" << 1;
        QTest::newRow("six decimals at most") << "1/3="
                                              << "0.333333"
                                              << "0.333333" << 1;
        // With an addition pending, percent takes its share of the first operand: 10% of 50 is 5.
        // The addition itself waits for equal, so the result stays 50 and nothing is announced.
        QTest::newRow("percent of the accumulator") << "50+10%"
                                                    << "5"
                                                    << "50" << 0;
        QTest::newRow("percent then equal") << "50+10%="
                                            << "55"
                                            << "55" << 1;
        // With a multiplication pending, percent divides by 100 instead, so 10 becomes the factor
        // 0.1 and not 10% of 200.
        QTest::newRow("percent with multiplication") << "200*10%"
                                                     << "0.1"
                                                     << "200" << 0;
        // With nothing pending there is no base for a percentage, so the operand stays as typed
        // and no result is stored.
        QTest::newRow("percent without operation") << "50%"
                                                   << "50" << QString() << 0;
        // Typing the zero is not yet an error. The 8 was stored as the result when the operator
        // was pressed, without a signal.
        QTest::newRow("division by zero") << "8/0"
                                          << "0"
                                          << "8" << 0;
        QTest::newRow("division by zero then equal") << "8/0="
                                                     << "Error"
                                                     << "8" << 0;
        // The one signal belongs to "5=". The following "8/" replaces the result with 8, and the
        // failed division neither changes nor announces it.
        QTest::newRow("old result kept after error") << "5=8/0="
                                                     << "Error"
                                                     << "8" << 1;
        // The calculation goes on from the 8 stored before the error: 8+1 is 9. Going on from the
        // first 9 would give 10. The error adds no signal, so the count is 2.
        QTest::newRow("next operator after error") << "9=8/0=+1="
                                                   << "9"
                                                   << "9" << 2;
        QTest::newRow("16 digits at most") << "12345678901234567"
                                           << "1234567890123456" << QString() << 0;
        QTest::newRow("one decimal point") << "1.2.3"
                                           << "1.23" << QString() << 0;
        QTest::newRow("leading decimal point") << ".5*2="
                                               << "1"
                                               << "1" << 1;
        QTest::newRow("repeated digits typed fast") << "100+1000="
                                                    << "1100"
                                                    << "1100" << 1;
        // The second equal announces 5 again but does not repeat the addition, which would give 8.
        QTest::newRow("equal twice") << "2+3=="
                                     << "5"
                                     << "5" << 2;
        // No operand was typed between the two operators, so the multiplication takes the place of
        // the addition: 5*3.
        QTest::newRow("second operator replaces first") << "5+*3="
                                                        << "15"
                                                        << "15" << 1;
        // Changing the sign after equal alters the display alone; result() keeps 5 and no further
        // signal is sent.
        QTest::newRow("sign of the result") << "2+3=n"
                                            << "-5"
                                            << "5" << 1;
        QTest::newRow("sign change back") << "7nn"
                                          << "7" << QString() << 0;
        QTest::newRow("sign of empty calculator") << "n"
                                                  << "0" << QString() << 0;
        QTest::newRow("negated operand computes") << "7n+2="
                                                  << "-5"
                                                  << "-5" << 1;
        QTest::newRow("backspace") << "123B"
                                   << "12" << QString() << 0;
        QTest::newRow("backspace to empty") << "1B"
                                            << "0" << QString() << 0;
        // Clearing empties the display but leaves the result stored by the plus key.
        QTest::newRow("shift backspace clears all") << "12+3A"
                                                    << "0"
                                                    << "12" << 0;
        // If the addition survived the clearing, this would give 16 instead of 4.
        QTest::newRow("clear all forgets the operation") << "12+3A4="
                                                         << "4"
                                                         << "4" << 1;
        // A stacked addition left behind by these must not reach the next calculation.
        QTest::newRow("equal with empty operand completes addition") << "1+2*="
                                                                     << "3"
                                                                     << "3" << 1;
        // The unfinished multiplication is dropped and 1+2 is announced as 3. The next digit
        // starts afresh; a leftover 1 would turn 7 into 8.
        QTest::newRow("then a new calculation") << "1+2*=3+4="
                                                << "7"
                                                << "7" << 2;
        QTest::newRow("clear all drops addition") << "1+2*A3+4="
                                                  << "7"
                                                  << "7" << 1;
        // The error must also discard the stacked 1. Only the second equal announces a result.
        QTest::newRow("division error with addition") << "1+8/0=3+4="
                                                      << "7"
                                                      << "7" << 1;
        // The key for multiplication is "*", although its button is labelled "X".
        QTest::newRow("other keys ignored") << "1x2"
                                            << "12" << QString() << 0;
    }

    void keys()
    {
        QFETCH(QString, keys);
        // Both spies must exist before the first key is sent, or early signals would not be
        // counted.
        QSignalSpy results(m_calculator, &ZorvekCalculator::signalResultAvailable);
        QSignalSpy quits(m_calculator, &ZorvekCalculator::signalQuit);
        drive(m_calculator, keys);
        QFETCH(QString, display);
        QCOMPARE(shown(m_calculator), display);
        QFETCH(QString, result);
        QCOMPARE(m_calculator->result(), result);
        QFETCH(int, resultsAnnounced);
        QCOMPARE(results.count(), resultsAnnounced);
        // No row of this table uses E, so a quit signal here would come from some other key.
        QCOMPARE(quits.count(), 0);
    }

    void keyFlashesButton()
    {
        QPushButton *seven = nullptr;
        const auto buttons = m_calculator->findChildren<QPushButton *>();
        for (QPushButton *button : buttons) {
            if (button->text() == QLatin1String("7")) {
                seven = button;
            }
        }
        QVERIFY(seven);
        QTest::keyClick(m_calculator, '7');
        // The button is still down when the key click returns and comes up later, so the next line
        // keeps the event loop running until then or until it times out.
        QVERIFY(seven->isDown());
        QTRY_VERIFY(!seven->isDown());
        QCOMPARE(shown(m_calculator), QStringLiteral("7"));
    }

    void buttonsByMouse()
    {
        QSignalSpy results(m_calculator, &ZorvekCalculator::signalResultAvailable);
        // Multiplies before adding: 2*3.5 is 7, plus 1 is 8. Losing the decimal point would give
        // 71.
        const QStringList labels = {QStringLiteral("1"),
                                    QStringLiteral("+"),
                                    QStringLiteral("2"),
                                    QStringLiteral("X"),
                                    QStringLiteral("3"),
                                    QStringLiteral("."),
                                    QStringLiteral("5"),
                                    QStringLiteral("=")};
        const auto buttons = m_calculator->findChildren<QPushButton *>();
        // Adding or removing a button in the widget means changing this number.
        QCOMPARE(buttons.size(), 20);
        for (const QString &label : labels) {
            QPushButton *target = nullptr;
            for (QPushButton *button : buttons) {
                if (button->text() == label) {
                    target = button;
                }
            }
            // Leaves the test when a label is missing, so the click below is not given a null
            // pointer.
            QVERIFY2(target, qPrintable(label));
            QTest::mouseClick(target, Qt::LeftButton);
        }
        QCOMPARE(m_calculator->result(), QStringLiteral("8"));
        QCOMPARE(results.count(), 1);
    }

    void escapeQuits()
    {
        QSignalSpy quits(m_calculator, &ZorvekCalculator::signalQuit);
        QSignalSpy results(m_calculator, &ZorvekCalculator::signalResultAvailable);
        drive(m_calculator, QStringLiteral("12E"));
        QCOMPARE(quits.count(), 1);
        QCOMPARE(results.count(), 0);
        // Escape leaves the typed operand on the display and announces no result.
        QCOMPARE(shown(m_calculator), QStringLiteral("12"));
    }

    void comma()
    {
        // The comma character applies to typed input, the display and result() alike, and a sign
        // change must keep it.
        m_calculator->setComma(QLatin1Char(','));
        drive(m_calculator, QStringLiteral("5/2="));
        QCOMPARE(shown(m_calculator), QStringLiteral("2,5"));
        QCOMPARE(m_calculator->result(), QStringLiteral("2,5"));
        drive(m_calculator, QStringLiteral("1,25"));
        QCOMPARE(shown(m_calculator), QStringLiteral("1,25"));
        drive(m_calculator, QStringLiteral("n"));
        QCOMPARE(shown(m_calculator), QStringLiteral("-1,25"));
    }

    // The value is seeded first and the keys are typed after it. An empty group leaves the
    // separator unset, and an empty result is not compared.
    void seeding_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("comma");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("result");

        // The tests run in the C locale: "," groups, "." is the point.
        QTest::newRow("parentheses and groups") << "(1,234.50)"
                                                << "." << QString() << QString() << "-1234.50" << QString();
        // Equal alone confirms the seeded value. If the earlier "1+2*" were still pending, it
        // would give -24.
        QTest::newRow("minus") << "-12.5"
                               << "." << QString() << "="
                               << "-12.5"
                               << "-12.5";
        QTest::newRow("empty") << QString() << "." << QString() << QString() << "0" << QString();
        // A seeded value behaves like a finished result: the first digit starts a new number, so
        // this gives 7 and not 457.
        QTest::newRow("first digit replaces") << "45"
                                              << "." << QString() << "7"
                                              << "7" << QString();
        QTest::newRow("decimal point replaces") << "45"
                                                << "." << QString() << ".5"
                                                << "0.5" << QString();
        // An operator takes the seeded value as its first operand: 45+5.
        QTest::newRow("operator keeps") << "45"
                                        << "." << QString() << "+5="
                                        << "50"
                                        << "50";
        QTest::newRow("comma and dot groups") << "1.234,5"
                                              << ","
                                              << "."
                                              << "="
                                              << "1234,5"
                                              << "1234,5";
        // Here the comma is the decimal point although the locale uses it for grouping. Read as a
        // group separator, it would make 125 and a result of 250.
        QTest::newRow("comma with locale groups kept apart") << "12,5"
                                                             << ","
                                                             << "."
                                                             << "*2="
                                                             << "25"
                                                             << "25";
    }

    void seeding()
    {
        QFETCH(QString, value);
        QFETCH(QString, comma);
        QFETCH(QString, group);
        // Each row must give a comma, since its first character is read without a check.
        m_calculator->setComma(comma.at(0));
        if (!group.isEmpty()) {
            m_calculator->setGroupSeparator(group.at(0));
        }
        // A calculation in progress is not continued by the seeded value.
        drive(m_calculator, QStringLiteral("1+2*"));
        m_calculator->setInitialValues(value, nullptr);
        QFETCH(QString, keys);
        drive(m_calculator, keys);
        QFETCH(QString, display);
        QCOMPARE(shown(m_calculator), display);
        QFETCH(QString, result);
        // An earlier result may still be stored from the keys typed before seeding, so rows
        // without an expected result skip this comparison.
        if (!result.isEmpty()) {
            QCOMPARE(m_calculator->result(), result);
        }
    }

    void seedingWithKey_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("result");

        QTest::newRow("plus") << "5" << int(Qt::Key_Plus) << "3="
                              << "8";
        QTest::newRow("minus") << "5" << int(Qt::Key_Minus) << "3="
                               << "2";
        // The parentheses mean a negative value, so -2*3 gives -6. A leftover "1+" would make it
        // -5.
        QTest::newRow("times") << "(2)" << int(Qt::Key_Asterisk) << "3="
                               << "-6";
        QTest::newRow("divide") << "9" << int(Qt::Key_Slash) << "2="
                                << "4.5";
        // Percent has no pending operation to work with, so the 9 is kept and equal confirms it.
        QTest::newRow("percent with nothing pending") << "9" << int(Qt::Key_Percent) << "="
                                                      << "9";
        QTest::newRow("times alone") << "2" << int(Qt::Key_Asterisk) << "5="
                                     << "10";
    }

    void seedingWithKey()
    {
        QFETCH(QString, value);
        QFETCH(int, key);
        // Leaves an addition stacked behind the multiplication.
        drive(m_calculator, QStringLiteral("1+3*"));
        // For these keys the Qt key code equals the character code, so the event text can be made
        // from it.
        const QString text = QString(QChar(key));
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        // The operator arrives with the seeded value, as if pressed right after it; the keys that
        // follow supply the second operand.
        m_calculator->setInitialValues(value, &event);
        QFETCH(QString, keys);
        drive(m_calculator, keys);
        QFETCH(QString, result);
        QCOMPARE(m_calculator->result(), result);
    }

    void normalize_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("2.5") << 2.5 << "2.5";
        QTest::newRow("whole") << 3.0 << "3";
        QTest::newRow("zero") << 0.0 << "0";
        // Rounds to 0.000000, which must shrink to "0" and not to an empty string or a bare point.
        QTest::newRow("below six decimals") << 0.0000001 << "0";
        QTest::newRow("negative") << -2.25 << "-2.25";
        QTest::newRow("rounded") << 2.0 / 3.0 << "0.666667";
        // Zeros may be trimmed only behind the decimal point, or 100 would become "1".
        QTest::newRow("tens kept") << 100.0 << "100";
    }

    void normalize()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(m_calculator->normalizeString(value), text);
    }

    // The display keeps its light background in every scheme; its text
    // must stay readable on it, also when the scheme changes while it is
    // open and in the amount input's popup.
    void displayLegible_data()
    {
        // darkScheme sets the palette before the widgets are built, switchAfterwards once they are
        // on screen, and inAmountInput picks the calculator inside the AmountEdit.
        QTest::addColumn<bool>("darkScheme");
        QTest::addColumn<bool>("switchAfterwards");
        QTest::addColumn<bool>("inAmountInput");

        QTest::newRow("light") << false << false << false;
        QTest::newRow("dark") << true << false << false;
        QTest::newRow("turned dark while shown") << false << true << false;
        QTest::newRow("dark, amount input's popup") << true << false << true;
    }

    void displayLegible()
    {
        QFETCH(bool, darkScheme);
        QFETCH(bool, switchAfterwards);
        QFETCH(bool, inAmountInput);

        const QPalette original = QApplication::palette();
        // The palette belongs to the whole application, and a failing check returns early, so a
        // guard restores it for later tests. It is declared before the widgets and therefore runs
        // after they are destroyed.
        auto restore = qScopeGuard([&original]() {
            QApplication::setPalette(original);
        });
        if (darkScheme) {
            QApplication::setPalette(ColourSchemes::dark());
        }
        AmountEdit edit(nullptr, 2);
        ZorvekCalculator own;
        // The AmountEdit is built in each row, but its calculator is used only in the popup row;
        // it must not be deleted here.
        ZorvekCalculator *const calculator = inAmountInput ? edit.findChild<ZorvekCalculator *>() : &own;
        QVERIFY(calculator);
        // The popup's calculator may sit inside another top-level widget, so the enclosing window
        // is the one to show and wait for.
        QWidget *const window = calculator->window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (switchAfterwards) {
            QApplication::setPalette(ColourSchemes::dark());
        }
        drive(calculator, QStringLiteral("808"));
        auto *const display = calculator->findChild<QLabel *>();
        // Makes sure there is text to measure before the display is grabbed as an image.
        QCOMPARE(shown(calculator), QStringLiteral("808"));
        // Inside the frame: its shadow lines are no text.
        const double contrast = ColourSchemes::textContrast(display->grab(display->contentsRect()).toImage());
        QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
    }

private:
    // Set only between init() and cleanup().
    ZorvekCalculator *m_calculator = nullptr;
};

// Supplies main() with the application object that widgets need. The moc include has to follow
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(ZorvekCalculatorTest)
#include "zorvekcalculatortest.moc"
