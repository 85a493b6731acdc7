/*
 * Exercises an amount entry field, the calculator that pops up from it, and a helper that joins
 * two such fields into one signed amount. Simulated keys, mouse clicks and focus changes go in;
 * displayed text, exact fractions and emitted signals are compared with what comes out. The
 * separators, sign positions and standard precision are static settings shared by the whole
 * process, so they are put back around the tests. Tests that type need an active window and a
 * focused field first, because formatting and change signals depend on focus leaving the field.
 * Expected amounts are often written as fractions, which shows rounding errors that a formatted
 * text would hide.
 */
#include "amountedit.h"
#include "corvanisecurity.h"
#include "creditdebithelper.h"
#include "zorvekcalculator.h"

#include "focusform.h"
#include "logcatcher.h"
#include "tooltipat.h"

#include <KConfigGroup>
#include <KSharedConfig>

#include <QApplication>
#include <QDesktopWidget>
#include <QIcon>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using SignPosition = eCorvani::Money::signPosition;

namespace QTest
{
// Lets a failed QCOMPARE print both amounts. Qt Test releases the returned text with delete[], so
// it has to be a copy made by qstrdup; the temporary byte array is gone once the statement ends.
template<>
char *toString(const CorvaniMoney &amount)
{
    return qstrdup(amount.toString().toLatin1().constData());
}
}

// Needed for the test data column of this type and for fetching it again. The macro specialises a
// Qt template, so it has to stand outside the namespaces.
Q_DECLARE_METATYPE(SignPosition)

namespace
{
// A form holding one amount edit, plus access to the calculator that belongs to it. The default
// precision of 2 matches the standard precision that cleanup() restores.
struct Form : FocusForm<AmountEdit> {
    explicit Form(int precision = 2)
        : FocusForm(precision)
    {
    }

    ZorvekCalculator *calculator() const
    {
        // The calculator is looked up in the object tree, so it has to stay a descendant of the
        // edit even though it shows up in a separate pop-up.
        return field->findChild<ZorvekCalculator *>();
    }

    QWidget *popup() const
    {
        // Visibility and placement are checked on the widget around the calculator, since that is
        // what opens and closes.
        return calculator()->parentWidget();
    }
};

// Accepts a fraction such as "5/2" as well as a whole number such as "3", so expected values can
// be stated exactly.
CorvaniMoney money(const char *text)
{
    return CorvaniMoney(QString::fromLatin1(text));
}
}

// The private slots are run by Qt Test through the meta-object. A slot ending in _data fills the
// table for the slot named like it without the ending, which then runs once per row; init() and
// cleanup() run around every such row.
class AmountEditTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A full stop as decimal separator and a comma for thousands, whatever the locale of the
        // machine, because the expected texts are literals.
        CorvaniMoney::setDecimalSeparator(QLatin1Char('.'));
        CorvaniMoney::setThousandSeparator(QLatin1Char(','));
        CorvaniMoney::setNegativeMonetarySignPosition(SignPosition::SignBeforeAmount);
        CorvaniMoney::setPositiveMonetarySignPosition(SignPosition::SignBeforeAmount);
    }

    void cleanup()
    {
        // A test that fails returns early from its own body, so settings are restored here and not
        // at the end of the test. The standard precision is reset here but not in init(), so the
        // first test still meets the class's own default.
        init();
        AmountEdit::setStandardPrecision(2);
    }

    void constructorPrecision_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("used");
        // -2 asks for the standard precision. Values outside -1 to 20 also end up there, as 21 and
        // -5 show, while -1 is kept as it is and means no fixed number of decimals.
        QTest::newRow("standard") << -2 << 2;
        QTest::newRow("too many") << 21 << 2;
        QTest::newRow("far below") << -5 << 2;
        QTest::newRow("free") << -1 << -1;
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("most") << 20 << 20;
    }

    void constructorPrecision()
    {
        QFETCH(int, given);
        QFETCH(int, used);
        AmountEdit edit(nullptr, given);
        QCOMPARE(edit.precision(), used);
    }

    void precisionFromSecurity()
    {
        // The three numbers point to different precisions: 100 would give two decimals, 1000 gives
        // three and the last argument is 4. A result of 3 therefore shows that the 1000 is the one
        // used.
        const CorvaniSecurity security(QStringLiteral("E000001"), QStringLiteral("Thing"), QStringLiteral("T"), 100, 1000, 4);
        AmountEdit edit(security);
        QCOMPARE(edit.precision(), 3);
    }

    void standardPrecision()
    {
        // The standard precision has a narrower range than a single edit: 20 and -1 are refused
        // and leave the old value, while 0 and 19 are taken. A single edit accepts both 20 and -1.
        AmountEdit::setStandardPrecision(20);
        QCOMPARE(AmountEdit::standardPrecision(), 2);
        AmountEdit::setStandardPrecision(-1);
        QCOMPARE(AmountEdit::standardPrecision(), 2);
        AmountEdit::setStandardPrecision(0);
        QCOMPARE(AmountEdit::standardPrecision(), 0);
        AmountEdit edit;
        // 5/2 lies halfway between 2 and 3 and goes to the even neighbour, hence "2". The edit is
        // created after the setting was changed, so it starts with no decimals.
        edit.setValue(money("5/2"));
        QCOMPARE(edit.text(), QStringLiteral("2"));

        AmountEdit::setStandardPrecision(19);
        AmountEdit wide;
        QCOMPARE(wide.precision(), 19);
    }

    void setPrecision()
    {
        AmountEdit edit;
        edit.setValue(money("3"));
        // A precision out of range changes neither the setting nor the text. A valid one reformats
        // the shown text at once, without waiting for a focus change: 3.00 becomes 3.000 and then
        // 3.
        edit.setPrecision(21);
        QCOMPARE(edit.precision(), 2);
        QCOMPARE(edit.text(), QStringLiteral("3.00"));
        edit.setPrecision(3);
        QCOMPARE(edit.text(), QStringLiteral("3.000"));
        edit.setPrecision(0);
        QCOMPARE(edit.text(), QStringLiteral("3"));
    }

    void typedValue_data()
    {
        // The expected value is a reduced fraction, compared as text too. Ties go to the even
        // digit: at two decimals 1.005 becomes 1.00, or 1/1, and 1.015 becomes 1.02, or 51/50.
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("value");

        QTest::newRow("half to even, down") << 2 << "1.005"
                                            << "1/1";
        QTest::newRow("half to even, up") << 2 << "1.015"
                                          << "51/50";
        QTest::newRow("negative") << 2 << "-1.015"
                                  << "-51/50";
        QTest::newRow("whole") << 0 << "2.5"
                               << "2/1";
        QTest::newRow("whole up") << 0 << "3.5"
                                  << "4/1";
        QTest::newRow("free") << -1 << "1.23456789123"
                              << "123456789123/100000000000";
        // Half a unit in the tenth decimal goes down to the even 0. In the next row one and a half
        // units go up to two, and 2/10000000000 reduces to 1/5000000000.
        QTest::newRow("ten, half even") << 10 << "0.00000000005"
                                        << "0/1";
        QTest::newRow("ten, half odd") << 10 << "0.00000000015"
                                       << "1/5000000000";
        QTest::newRow("nineteen") << 19 << "1.00000000000000000015"
                                  << "5000000000000000001/5000000000000000000";
        // The tie between a last digit of 1 and 2 goes to 2, giving 12345678901234567892 over 10
        // to the power of 20; dividing both by 4 yields the fraction in the row.
        QTest::newRow("twenty") << 20 << "0.123456789012345678915"
                                << "3086419725308641973/25000000000000000000";
        // The numerator, about 1.98e20, is beyond the range of a 64-bit integer, so this row fails
        // if the amount passes through one on the way.
        QTest::newRow("twenty, large") << 20 << "98765432109876543210.5"
                                       << "197530864219753086421/2";
    }

    void typedValue()
    {
        QFETCH(int, precision);
        QFETCH(QString, typed);
        QFETCH(QString, value);
        Form form(precision);
        QVERIFY(form.active());
        form.enter();
        QTest::keyClicks(form.field, typed);
        // While the field has the focus the text stays exactly as typed, yet the value is already
        // rounded to the precision. "1.005" is still displayed when value() gives 1.
        QCOMPARE(form.field->text(), typed);
        QCOMPARE(form.field->numericalText(), value);
        QCOMPARE(form.field->value(), CorvaniMoney(value));
    }

    void shownValue_data()
    {
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");

        QTest::newRow("three") << 2 << "3/1"
                               << "3.00";
        QTest::newRow("negative") << 2 << "-5/4"
                                  << "-1.25";
        QTest::newRow("small negative") << 2 << "-1/100"
                                        << "-0.01";
        // An amount that rounds to zero loses its minus sign: -0.001 is shown as "0.00", not
        // "-0.00".
        QTest::newRow("rounds to zero") << 2 << "-1/1000"
                                        << "0.00";
        QTest::newRow("free") << -1 << "5/4"
                              << "1.25";
        QTest::newRow("free whole") << -1 << "7/1"
                                    << "7";
        // With precision -1 a fraction without a finite decimal form is cut to nine decimals,
        // while 5/4 and 7 appear with just the digits they need.
        QTest::newRow("free nine decimals") << -1 << "1/3"
                                            << "0.333333333";
        QTest::newRow("fifteen") << 15 << "1/3"
                                 << "0.333333333333333";
        // Twenty decimals is more than a double can hold, so the final rounded 7 shows that the
        // digits come from exact arithmetic.
        QTest::newRow("twenty") << 20 << "2/3"
                                << "0.66666666666666666667";
        QTest::newRow("twenty, negative") << 20 << "-1/7"
                                          << "-0.14285714285714285714";
        // The whole part does not fit into 64 bits. The expected text also has no thousands
        // separators, although one is set in init().
        QTest::newRow("large") << 2 << "123456789012345678901/1"
                               << "123456789012345678901.00";
    }

    void shownValue()
    {
        QFETCH(int, precision);
        QFETCH(QString, value);
        QFETCH(QString, text);
        AmountEdit edit(nullptr, precision);
        edit.setValue(CorvaniMoney(value));
        QCOMPARE(edit.text(), text);
        // Reading the value back gives the amount as displayed, not the one that was set: 1/3 at
        // fifteen decimals returns as 0.333333333333333.
        QCOMPARE(edit.value(), CorvaniMoney(text));
    }

    void signPositions_data()
    {
        QTest::addColumn<SignPosition>("position");
        QTest::newRow("parentheses") << SignPosition::Parentheses;
        QTest::newRow("before amount") << SignPosition::SignBeforeAmount;
        QTest::newRow("after amount") << SignPosition::SignAfterAmount;
        QTest::newRow("before currency") << SignPosition::SignBeforeCurrency;
        QTest::newRow("after currency") << SignPosition::SignAfterCurrency;
    }

    // The edit's own text reads back as the amount it shows, whatever the
    // money type's sign positions are.
    void signPositions()
    {
        // Both signs get the same position here, so a positive amount is also checked under the
        // parentheses setting.
        QFETCH(SignPosition, position);
        CorvaniMoney::setNegativeMonetarySignPosition(position);
        CorvaniMoney::setPositiveMonetarySignPosition(position);
        AmountEdit edit;
        edit.setValue(money("25/2"));
        QCOMPARE(edit.text(), QStringLiteral("12.50"));
        QCOMPARE(edit.value(), money("25/2"));
        edit.setValue(money("-25/2"));
        QCOMPARE(edit.text(), QStringLiteral("-12.50"));
        QCOMPARE(edit.value(), money("-25/2"));
        // Parentheses are understood as a negative amount under all five positions, but the edit
        // writes it back with a leading minus.
        edit.setText(QStringLiteral("(7)"));
        QCOMPARE(edit.text(), QStringLiteral("-7.00"));
    }

    void keys_data()
    {
        // "text" is what the edit shows after one key, and "calculator" tells whether that key
        // opened the pop-up. "cursor" has no effect in rows that select everything.
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("calculator");

        // The calculator takes the focus, which reformats the edit's text.
        const int none = Qt::NoModifier;
        const int keypad = Qt::KeypadModifier;
        // A decimal point with no digit before it gets a zero, because a lone point is not
        // acceptable text; textCheck() covers the refusal. With everything selected, the selection
        // is replaced first.
        QTest::newRow("point into empty") << QString() << false << 0 << int(Qt::Key_Period) << none << "0." << false;
        QTest::newRow("point over everything") << "12" << true << 0 << int(Qt::Key_Period) << none << "0." << false;
        QTest::newRow("point after digits") << "12" << false << 2 << int(Qt::Key_Period) << none << "12." << false;
        // The comma on the keypad works as the decimal key and enters the money type's decimal
        // separator, here a point, even though the comma is the thousands separator.
        QTest::newRow("keypad comma") << "12" << false << 2 << int(Qt::Key_Comma) << keypad << "12." << false;
        QTest::newRow("keypad comma into empty") << QString() << false << 0 << int(Qt::Key_Comma) << keypad << "0." << false;
        // A minus counts as a sign when it lands at the start of text that has none. At the end,
        // or in front of an existing minus, it is an operator and opens the calculator.
        QTest::newRow("leading minus") << "12" << false << 0 << int(Qt::Key_Minus) << none << "-12" << false;
        QTest::newRow("minus into empty") << QString() << false << 0 << int(Qt::Key_Minus) << none << "-" << false;
        QTest::newRow("plus into empty") << QString() << false << 0 << int(Qt::Key_Plus) << none << "+" << false;
        QTest::newRow("minus over everything") << "12" << true << 0 << int(Qt::Key_Minus) << none << "-" << false;
        QTest::newRow("minus at the end") << "12" << false << 2 << int(Qt::Key_Minus) << none << "12.00" << true;
        QTest::newRow("second minus at the start") << "-12" << false << 0 << int(Qt::Key_Minus) << none << "-12.00" << true;
        QTest::newRow("plus after digits") << "12" << false << 2 << int(Qt::Key_Plus) << none << "12.00" << true;
        // Unlike a minus, a plus in front of digits is not taken as a sign and opens the
        // calculator. It is entered as a sign into an empty field.
        QTest::newRow("plus at the start") << "12" << false << 0 << int(Qt::Key_Plus) << none << "12.00" << true;
        QTest::newRow("times") << "12" << false << 2 << int(Qt::Key_Asterisk) << none << "12.00" << true;
        QTest::newRow("divide") << "12" << false << 1 << int(Qt::Key_Slash) << none << "12.00" << true;
        QTest::newRow("percent") << "12" << false << 2 << int(Qt::Key_Percent) << none << "12.00" << true;
        QTest::newRow("letters refused") << "12" << false << 2 << int(Qt::Key_A) << none << "12" << false;
    }

    void keys()
    {
        QFETCH(QString, start);
        QFETCH(bool, selectAll);
        QFETCH(int, cursor);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, calculator);

        Form form;
        QVERIFY(form.active());
        form.enter();
        // The start text is typed rather than set, since setting it would format "12" as "12.00"
        // and the cursor positions in the table would no longer fit.
        QTest::keyClicks(form.field, start);
        if (selectAll) {
            form.field->selectAll();
        } else {
            form.field->setCursorPosition(cursor);
        }
        QTest::keyClick(form.field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(form.field->text(), text);
        QCOMPARE(form.popup()->isVisible(), calculator);
    }

    void operatorActsInCalculator_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<char>("key");
        QTest::addColumn<QString>("text");
        // The operator key is pressed once, in the edit, and "3=" follows in the calculator. For
        // the first row that makes 12 - 3 = 9, which fails if the operator that opened the pop-up
        // is lost or entered twice.
        QTest::newRow("subtract") << "12" << '-' << "9.00";
        QTest::newRow("add") << "12" << '+' << "15.00";
        QTest::newRow("multiply") << "12" << '*' << "36.00";
        QTest::newRow("divide") << "12" << '/' << "4.00";
        QTest::newRow("negative start") << "-12" << '*' << "-36.00";
    }

    void operatorActsInCalculator()
    {
        QFETCH(QString, start);
        QFETCH(char, key);
        QFETCH(QString, text);
        Form form;
        QVERIFY(form.active());
        form.enter();
        QTest::keyClicks(form.field, start);
        QTest::keyClick(form.field, key);
        QVERIFY(form.popup()->isVisible());
        // The spy starts after the pop-up has opened, so the single signal counted below belongs
        // to the result being handed back. It carries the formatted text.
        QSignalSpy changed(form.field, &AmountEdit::valueChanged);
        QTest::keyClicks(form.calculator(), QStringLiteral("3="));
        QVERIFY(!form.popup()->isVisible());
        QCOMPARE(form.field->text(), text);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), text);
    }

    void textCheck()
    {
        Form form;
        QVERIFY(form.active());
        form.enter();
        QSignalSpy validated(form.field, &AmountEdit::validatedTextChanged);
        QTest::keyClicks(form.field, QStringLiteral("1."));
        // One signal for each accepted key, so two for "1.". The unfinished number "1." is valid
        // while typing.
        QCOMPARE(validated.count(), 2);
        QCOMPARE(validated.last().at(0).toString(), QStringLiteral("1."));

        // Deleting the digit before the point leaves a lone point: refused.
        form.field->setCursorPosition(1);
        QTest::keyClick(form.field, Qt::Key_Backspace);
        QCOMPARE(form.field->text(), QStringLiteral("1."));

        // Text given by code is checked as well.
        form.field->QLineEdit::setText(QStringLiteral("abc"));
        QCOMPARE(form.field->text(), QStringLiteral("1."));
        form.field->QLineEdit::setText(QStringLiteral("."));
        QCOMPARE(form.field->text(), QStringLiteral("1."));
        form.field->QLineEdit::setText(QStringLiteral("-"));
        QCOMPARE(form.field->text(), QStringLiteral("-"));
        QCOMPARE(validated.last().at(0).toString(), QStringLiteral("-"));
    }

    void disabledEdit()
    {
        AmountEdit edit;
        edit.setEnabled(false);
        // While disabled, the edit takes any text unchanged, even "abc". Once it is enabled again
        // the same 1.005 is rounded to even and shown as 1.00.
        edit.setText(QStringLiteral("1.005"));
        QCOMPARE(edit.text(), QStringLiteral("1.005"));
        edit.setText(QStringLiteral("abc"));
        QCOMPARE(edit.text(), QStringLiteral("abc"));
        edit.setEnabled(true);
        edit.setText(QStringLiteral("1.005"));
        QCOMPARE(edit.text(), QStringLiteral("1.00"));
    }

    void focusOut_data()
    {
        QTest::addColumn<bool>("allowEmpty");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("announced");

        // "set" is given by code before the focus arrives, "typed" replaces it by keyboard, and
        // "announced" tells whether leaving the field emits valueChanged.
        QTest::newRow("empty becomes zero") << false << "5" << QString() << "0.00" << true;
        QTest::newRow("empty allowed") << true << "5" << QString() << QString() << true;
        // An empty field counts as zero when compared with the text set before, so clearing a zero
        // is no change, although the shown text differs.
        QTest::newRow("empty allowed, zero set") << true << "0" << QString() << QString() << false;
        QTest::newRow("unchanged") << false << "5"
                                   << "5"
                                   << "5.00" << false;
        // Amounts are compared, not texts: "5.0" against a set "5" is reformatted to "5.00"
        // without a signal.
        QTest::newRow("same amount") << false << "5"
                                     << "5.0"
                                     << "5.00" << false;
        QTest::newRow("changed") << false << "5"
                                 << "6.5"
                                 << "6.50" << true;
    }

    void focusOut()
    {
        QFETCH(bool, allowEmpty);
        QFETCH(QString, set);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(bool, announced);
        Form form;
        QVERIFY(form.active());
        form.field->setAllowEmpty(allowEmpty);
        form.field->setText(set);
        form.enter();
        form.field->selectAll();
        QTest::keyClick(form.field, Qt::Key_Delete);
        QTest::keyClicks(form.field, typed);
        // Created after the typing and just before the focus leaves, so what is counted comes from
        // leaving the field.
        QSignalSpy changed(form.field, &AmountEdit::valueChanged);
        form.leave();
        QCOMPARE(form.field->text(), text);
        QCOMPARE(changed.count(), announced ? 1 : 0);
        if (announced) {
            QCOMPARE(changed.at(0).at(0).toString(), text);
        }
        // The set text stays the reference until the next set.
        form.enter();
        // Nothing was typed this time, yet a changed amount is announced again, because it still
        // differs from the text that was set. That is why the count rises to 2.
        form.leave();
        QCOMPARE(changed.count(), announced ? 2 : 0);
        // Setting the current text makes it the new reference without emitting a signal, so the
        // next round of entering and leaving is silent.
        form.field->setText(form.field->text());
        form.enter();
        form.leave();
        QCOMPARE(changed.count(), announced ? 2 : 0);
    }

    // The button says what it does, and shows a picture even where no icon
    // theme has one: it has no border of its own to show it by.
    void calculatorButtonWithoutIconTheme()
    {
        const QStringList searchPaths = QIcon::themeSearchPaths();
        const QStringList fallbackPaths = QIcon::fallbackSearchPaths();
        const QString themeName = QIcon::themeName();
        // The icon settings belong to the whole process. The guard restores them even when a
        // failed check returns early from the test.
        auto restore = qScopeGuard([&]() {
            QIcon::setThemeSearchPaths(searchPaths);
            QIcon::setFallbackSearchPaths(fallbackPaths);
            QIcon::setThemeName(themeName);
        });
        // The theme is taken away before the form is built, so the button gets its picture with no
        // theme to draw on.
        QIcon::setThemeSearchPaths({});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(QString());

        Form form;
        QVERIFY(form.active());
        auto *const button = form.field->findChild<QToolButton *>();
        QVERIFY(button);
        QVERIFY(!toolTipAt(button).isEmpty());

        // Some of the button's pixels differ from its background.
        const QImage picture = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The corner pixel stands for the background. More than an eighth of the area has to
        // differ from it: a button of 20 by 20 pixels needs over 50 such pixels, so a few stray
        // ones do not pass.
        const QRgb background = picture.pixel(0, 0);
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                drawn += picture.pixel(x, y) != background ? 1 : 0;
            }
        }
        QVERIFY2(drawn > picture.width() * picture.height() / 8, qPrintable(QString::number(drawn)));
    }

    void calculatorButton()
    {
        Form form;
        QVERIFY(form.active());
        auto *button = form.field->findChild<QToolButton *>();
        QVERIFY(button);
        QVERIFY(form.field->isCalculatorButtonVisible());
        // The button takes the focus by mouse but is left out of the tab order, so Tab goes from
        // the edit to the next field.
        QCOMPARE(button->focusPolicy(), Qt::ClickFocus);
        // The button sits inside the right frame with a gap of 2 pixels. With an edit 100 wide, a
        // button 20 wide and a frame of 1, x is 100 - 20 - 1 - 2 = 77.
        QCOMPARE(button->x(), form.field->width() - button->width() - form.field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 2);
        QCOMPARE(button->y(), 2);

        // The 10 is there to be replaced: 7+1 has to give 8, where appending the digit to the old
        // amount would give 108.
        form.field->setValue(money("10"));
        QSignalSpy changed(form.field, &AmountEdit::valueChanged);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(form.popup()->isVisible());
        // Opened by the button, the first digit starts a new number.
        QTest::keyClicks(form.calculator(), QStringLiteral("7+1"));
        QTest::keyClick(form.calculator(), Qt::Key_Return);
        QVERIFY(!form.popup()->isVisible());
        QCOMPARE(form.field->text(), QStringLiteral("8.00"));
        QCOMPARE(changed.count(), 1);

        // Escape leaves the text alone.
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClicks(form.calculator(), QStringLiteral("99"));
        QTest::keyClick(form.calculator(), Qt::Key_Escape);
        QVERIFY(!form.popup()->isVisible());
        QCOMPARE(form.field->text(), QStringLiteral("8.00"));
        QCOMPARE(changed.count(), 1);

        form.field->setCalculatorButtonVisible(false);
        QVERIFY(!form.field->isCalculatorButtonVisible());
        // The accessor and the property have to agree, and writing the property has to bring back
        // the real button, not just change a flag.
        QVERIFY(!form.field->property("calculatorButtonVisibility").toBool());
        QVERIFY(form.field->setProperty("calculatorButtonVisibility", true));
        QVERIFY(button->isVisible());
    }

    void calculatorButtonHiddenByConfig()
    {
        KConfigGroup group = KSharedConfig::openConfig()->group("General Options");
        // The entry is read when an edit is constructed, so the first edit stays without its
        // button after the entry is gone. It is deleted before any check, so that a failure cannot
        // leave it behind for later tests.
        group.writeEntry("DontShowCalculatorButton", true);
        AmountEdit hidden;
        group.deleteEntry("DontShowCalculatorButton");
        AmountEdit shown;
        QVERIFY(!hidden.isCalculatorButtonVisible());
        // Neither edit is ever shown, so the accessor reports the setting and not whether the
        // button is on screen.
        QVERIFY(shown.isCalculatorButtonVisible());
    }

    // "=" after a failed division leaves the edit as it was.
    void calculatorError()
    {
        Form form;
        QVERIFY(form.active());
        form.field->setValue(money("4"));
        QTest::mouseClick(form.field->findChild<QToolButton *>(), Qt::LeftButton);
        QSignalSpy changed(form.field, &AmountEdit::valueChanged);
        // The failed result is not handed over: no signal is emitted, and the pop-up stays open
        // instead of closing as it does after a successful "=".
        QTest::keyClicks(form.calculator(), QStringLiteral("6/0="));
        QCOMPARE(form.field->text(), QStringLiteral("4.00"));
        QCOMPARE(changed.count(), 0);
        QVERIFY(form.popup()->isVisible());
    }

    void calculatorWithMoneySeparators_data()
    {
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QChar>("thousands");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        // The edit starts at 2469/2 = 1234.5, so doubling gives 2469 and adding 0.5 gives 1235. In
        // the second row the point typed in the calculator is a decimal point although the money
        // type uses it for thousands.
        QTest::newRow("comma decimal") << QChar(QLatin1Char(',')) << QChar(QLatin1Char('.')) << "*2="
                                       << "2469,00";
        QTest::newRow("comma decimal, point key") << QChar(QLatin1Char(',')) << QChar(QLatin1Char('.')) << "+0.5="
                                                  << "1235,00";
        QTest::newRow("point decimal") << QChar(QLatin1Char('.')) << QChar(QLatin1Char(',')) << "*2="
                                       << "2469.00";
    }

    void calculatorWithMoneySeparators()
    {
        QFETCH(QChar, decimal);
        QFETCH(QChar, thousands);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        // Set before the form exists, so the edit and its calculator are created with these
        // separators; cleanup() puts the usual ones back.
        CorvaniMoney::setDecimalSeparator(decimal);
        CorvaniMoney::setThousandSeparator(thousands);
        Form form;
        QVERIFY(form.active());
        form.field->setValue(money("2469/2"));
        form.enter();
        // Moves the cursor to the end without selecting. An operator over a full selection may
        // replace the text, as the minus does in keys_data(), and not open the calculator.
        form.field->end(false);
        // The first character goes to the edit and opens the calculator; the rest has to go to the
        // calculator, which by then takes the input.
        QTest::keyClick(form.field, keys.at(0).toLatin1());
        QTest::keyClicks(form.calculator(), keys.mid(1));
        QCOMPARE(form.field->text(), text);
    }

    void popupPlacement_data()
    {
        QTest::addColumn<QString>("corner");
        QTest::addColumn<bool>("above");
        QTest::addColumn<bool>("rightAligned");
        QTest::newRow("top left") << "top left" << false << false;
        QTest::newRow("bottom left") << "bottom left" << true << false;
        QTest::newRow("top right") << "top right" << false << true;
        QTest::newRow("bottom right") << "bottom right" << true << true;
    }

    void popupPlacement()
    {
        QFETCH(QString, corner);
        QFETCH(bool, above);
        QFETCH(bool, rightAligned);
        const QRect desktop = QApplication::desktop()->geometry();
        QWidget window;
        auto *edit = new AmountEdit(&window);
        window.resize(120, edit->sizeHint().height());
        edit->resize(120, edit->sizeHint().height());
        // At the right the window starts 130 pixels from the edge and is 120 wide, which leaves
        // 10. On a desktop 1920 wide it covers 1790 to 1910, and a pop-up 200 wide that is aligned
        // right starts at 1710.
        const int x = corner.contains(QLatin1String("right")) ? desktop.width() - 130 : 20;
        const int y = corner.contains(QLatin1String("bottom")) ? desktop.height() - edit->height() - 10 : 20;
        window.move(x, y);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QWidget *popup = edit->findChild<ZorvekCalculator *>()->parentWidget();
        const QSize size = popup->size();
        // Conditions for the test to mean something: a pop-up wider than the edit makes left and
        // right alignment differ, and one higher than 20 pixels does not fit above an edit placed
        // 20 pixels from the top.
        QVERIFY(size.width() > 120);
        QVERIFY(size.height() > 20);
        QTest::mouseClick(edit->findChild<QToolButton *>(), Qt::LeftButton);
        QVERIFY(popup->isVisible());

        const QPoint p = edit->mapToGlobal(QPoint(0, 0));
        // Below the edit the pop-up's top touches the edit's lower edge; above it, the pop-up's
        // height is subtracted so that its bottom touches the upper edge. The size read before
        // opening has to survive the move.
        QCOMPARE(popup->geometry().top(), above ? p.y() - size.height() : p.y() + edit->height());
        QCOMPARE(popup->geometry().left(), rightAligned ? p.x() + edit->width() - size.width() : p.x());
        QCOMPARE(popup->size(), size);
    }

    void properties()
    {
        AmountEdit edit;
        // A fresh edit is empty and so not valid; it becomes valid once a value is written.
        QVERIFY(!edit.property("valid").toBool());
        QVERIFY(!edit.isValid());
        // The user property is the one that Qt's item delegates and data widget mappers read and
        // write, so it has to be the amount itself and not the text inherited from the line edit.
        const QMetaProperty user = edit.metaObject()->userProperty();
        QCOMPARE(user.name(), "value");
        QVERIFY(!user.isStored());
        QVERIFY(!user.isDesignable());
        QVERIFY(user.write(&edit, QVariant::fromValue(money("3/2"))));
        QCOMPARE(edit.text(), QStringLiteral("1.50"));
        QCOMPARE(edit.numericalText(), QStringLiteral("3/2"));
        QCOMPARE(user.read(&edit).value<CorvaniMoney>(), money("3/2"));
        QVERIFY(edit.property("valid").toBool());
        QVERIFY(edit.setProperty("allowEmpty", true));
        QVERIFY(edit.isEmptyAllowed());
        QVERIFY(edit.setProperty("readOnly", true));
        QVERIFY(edit.isReadOnly());
        // Read-only stops the user, not the code: setValue() still changes the amount.
        edit.setValue(money("3"));
        QCOMPARE(edit.numericalText(), QStringLiteral("3/1"));
    }

    void creditDebitCoupling()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *credit = new AmountEdit(&window);
        auto *debit = new AmountEdit(&window);
        auto *other = new QLineEdit(&window);
        layout->addWidget(credit);
        layout->addWidget(debit);
        layout->addWidget(other);
        // One side is blank whenever the other holds the amount. Without this setting an empty
        // edit turns into "0.00" when it loses the focus.
        credit->setAllowEmpty(true);
        debit->setAllowEmpty(true);
        CreditDebitHelper helper(&window, credit, debit);
        QSignalSpy changed(&helper, &CreditDebitHelper::valueChanged);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!helper.haveValue());

        credit->setFocus(Qt::TabFocusReason);
        // A negative amount on one side is a positive one on the other: -5 typed as credit moves
        // to debit as 5.00. The helper's value is positive for debit and negative for credit, and
        // the move is announced once.
        QTest::keyClicks(credit, QStringLiteral("-5"));
        // The plain line edit is there to take the focus, as the coupling acts when an amount edit
        // is left.
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(credit->text(), QString());
        QCOMPARE(debit->text(), QStringLiteral("5.00"));
        QCOMPARE(helper.value(), money("5"));
        QVERIFY(helper.haveValue());

        // A value typed into one side clears the other.
        credit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(credit, QStringLiteral("3"));
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(debit->text(), QString());
        QCOMPARE(credit->text(), QStringLiteral("3.00"));
        QCOMPARE(helper.value(), money("-3"));

        // Setting the value by code fills the matching side and clears the other, but emits
        // nothing, so the count is still 2 at the end.
        helper.setValue(money("-7"));
        QCOMPARE(credit->text(), QStringLiteral("7.00"));
        QCOMPARE(debit->text(), QString());
        QCOMPARE(helper.value(), money("-7"));
        helper.setValue(money("2"));
        QCOMPARE(credit->text(), QString());
        QCOMPARE(debit->text(), QStringLiteral("2.00"));
        QCOMPARE(helper.value(), money("2"));
        QCOMPARE(changed.count(), 2);
    }

    void creditDebitDeletedEdit_data()
    {
        QTest::addColumn<bool>("deleteCredit");
        QTest::newRow("credit deleted") << true;
        QTest::newRow("debit deleted") << false;
    }

    void creditDebitDeletedEdit()
    {
        QFETCH(bool, deleteCredit);
        auto *credit = new AmountEdit;
        auto *debit = new AmountEdit;
        // The edits and the helper have no parent here, so one edit can be deleted while the
        // helper lives on and has to notice it.
        CreditDebitHelper helper(nullptr, credit, debit);
        AmountEdit *kept = deleteCredit ? debit : credit;
        delete (deleteCredit ? credit : debit);

        // With one edit gone, haveValue() still answers from the remaining one, whereas value()
        // and setValue() need both.
        QVERIFY(!helper.haveValue());
        kept->setValue(money("4"));
        QVERIFY(helper.haveValue());

        // Catches messages from here on. The whole list is compared, so value() and setValue()
        // have to warn exactly once each, in this order, and leave the remaining edit at 4.00.
        LogCatcher log;
        QCOMPARE(helper.value(), CorvaniMoney());
        helper.setValue(money("-9"));
        QCOMPARE(kept->text(), QStringLiteral("4.00"));
        QCOMPARE(log.warnings(),
                 QStringList({QStringLiteral("CreditDebitHelper::value() called with no objects attached. Zero returned."),
                              QStringLiteral("CreditDebitHelper::setValue() called with no objects attached. Skipped.")}));

        // The remaining edit's changes reach a helper that has nothing to couple.
        Q_EMIT kept->valueChanged(kept->text());
        QCOMPARE(kept->text(), QStringLiteral("4.00"));
        // No parent owns this edit, so the test deletes it. The helper is still alive at this
        // point and sees its second edit disappear too.
        delete kept;
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and its definition has to come
// first.
QTEST_MAIN(AmountEditTest)
#include "amountedittest.moc"
