/*
 * Buttons and keys feed one set of click slots: digits, decimal symbol and sign edit the operand
 * as text, and an operator or "=" turns it into a double and combines it with the accumulator. One
 * addition or subtraction at most waits on a one-level stack while a multiplication or division
 * runs, which gives the usual precedence without a parser. Operand and result hold "." as the
 * point inside; the configured symbol appears just on the way in or out. Each operator or "="
 * empties the operand, which tells later slots that nothing was typed since.
 */
#include "zorvekcalculator.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

namespace
{
// Counts characters, the decimal point included, so 15 digits fit beside a point.
constexpr int MaxOperandLength = 16;
// How long a button driven from the keyboard shows as pressed.
constexpr int KeyFlashMs = 100;
}

class ZorvekCalculatorPrivate
{
public:
    QString operand;
    QString result;
    QChar comma;
    // Left side of the addition or subtraction that waits while a product or quotient is worked
    // out, as 1 in "1 + 2 X 3".
    double stackedOperand = 0.0;
    // Left operand of pendingOperation, kept at full double precision while result holds text
    // rounded to six decimals.
    double accumulator = 0.0;
    // A Button code from Plus to Multiply, or 0 for none, which no operator uses.
    int pendingOperation = 0;
    int stackedOperation = 0;
    QLabel *display = nullptr;
    QPushButton *buttons[ZorvekCalculator::ButtonCount] = {};
    bool clearFlag = false;
    QChar groupSeparator;

    double operandValue() const
    {
        bool ok = false;
        const double x = operand.toDouble(&ok);
        return ok ? x : 0.0;
    }

    // Applies a stacked addition or subtraction to @p x and forgets it.
    double foldStacked(double x)
    {
        // For "1 - 2 X 3 +" the stack holds 1 and Minus and x arrives as 6, giving -5. With
        // nothing stacked x comes back unchanged.
        if (stackedOperation == ZorvekCalculator::Plus) {
            x = stackedOperand + x;
        } else if (stackedOperation == ZorvekCalculator::Minus) {
            x = stackedOperand - x;
        }
        dropStacked();
        return x;
    }

    void dropStacked()
    {
        stackedOperation = 0;
        stackedOperand = 0.0;
    }
};

ZorvekCalculator::ZorvekCalculator(QWidget *parent)
    : QFrame(parent)
    , d(new ZorvekCalculatorPrivate)
{
    const QLocale locale;
    d->comma = locale.decimalPoint();
    d->groupSeparator = locale.groupSeparator();

    auto *grid = new QGridLayout(this);

    d->display = new QLabel(this);
    QPalette palette = d->display->palette();
    palette.setBrush(QPalette::All, d->display->backgroundRole(), QBrush(QColor(QStringLiteral("#BDFFB4"))));
    // The background stays light in every colour scheme, so the text must
    // stay dark: a dark scheme's light text would vanish on it.
    palette.setBrush(QPalette::All, d->display->foregroundRole(), QBrush(Qt::black));
    palette.setBrush(QPalette::All, QPalette::Text, QBrush(Qt::black));
    d->display->setPalette(palette);
    d->display->setAutoFillBackground(true);
    d->display->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    d->display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(d->display, 0, 0, 1, 5);

    struct Place {
        int row;
        int column;
    };
    // Digits 0..9, then the buttons from Comma to ClearAll, by code.
    static const Place places[ButtonCount] = {
        {4, 1}, {3, 0}, {3, 1}, {3, 2}, {2, 0}, {2, 1}, {2, 2}, {1, 0}, {1, 1}, {1, 2},
        {4, 0}, {3, 3}, {4, 3}, {4, 4}, {3, 4}, {4, 2}, {2, 3}, {2, 4}, {1, 3}, {1, 4},
    };
    // Indexed by code - 10. The Comma slot is null because its label is the decimal symbol, read
    // once here, so a later setComma() leaves the button's text alone.
    static const char *const labels[ButtonCount - 10] = {nullptr, "+", "-", "/", "X", "=", "+-", "%", "C", "AC"};

    // The loop and both tables rely on codes running without gaps from 0 to ButtonCount - 1: code
    // 7 goes to row 1, column 0.
    for (int code = 0; code < ButtonCount; ++code) {
        QString label;
        if (code < 10) {
            label = QString::number(code);
        } else if (code == Comma) {
            label = d->comma;
        } else {
            label = QLatin1String(labels[code - 10]);
        }
        auto *button = new QPushButton(label, this);
        button->setMinimumSize(40, 30);
        button->setMaximumSize(40, 30);
        grid->addWidget(button, places[code].row, places[code].column);
        d->buttons[code] = button;

        if (code < 10) {
            connect(button, &QPushButton::clicked, this, [this, code]() {
                digitClicked(code);
            });
        } else if (code >= Plus && code <= Equal) {
            // Plus to Equal share one slot that needs the code; the remaining buttons get slots of
            // their own below.
            connect(button, &QPushButton::clicked, this, [this, code]() {
                calculationClicked(code);
            });
        }
    }
    connect(d->buttons[Comma], &QPushButton::clicked, this, &ZorvekCalculator::commaClicked);
    connect(d->buttons[PlusMinus], &QPushButton::clicked, this, &ZorvekCalculator::plusminusClicked);
    connect(d->buttons[Percent], &QPushButton::clicked, this, &ZorvekCalculator::percentClicked);
    connect(d->buttons[Clear], &QPushButton::clicked, this, &ZorvekCalculator::clearClicked);
    connect(d->buttons[ClearAll], &QPushButton::clicked, this, &ZorvekCalculator::clearAllClicked);

    d->buttons[Equal]->setFocus();
    changeDisplay(QStringLiteral("0"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

ZorvekCalculator::~ZorvekCalculator()
{
    // Holds plain pointers to the display and buttons, which are children of this widget and are
    // deleted by Qt along with it.
    delete d;
}

QString ZorvekCalculator::result() const
{
    QString text = d->result;
    text.replace(QLatin1Char('.'), d->comma);
    return text;
}

void ZorvekCalculator::setComma(const QChar &comma)
{
    d->comma = comma;
}

void ZorvekCalculator::setGroupSeparator(const QChar &separator)
{
    d->groupSeparator = separator;
}

QString ZorvekCalculator::normalizeString(const double &value)
{
    // Six decimals are always written, so stripping zeros stops at the point at the latest: 2.5
    // goes from "2.500000" to "2.5", and 100 from "100.000000" to "100" with its own zeros intact.
    QString text = QString::number(value, 'f', 6);
    int end = text.length();
    while (end > 1 && text.at(end - 1) == QLatin1Char('0')) {
        --end;
    }
    if (end > 1 && text.at(end - 1) == QLatin1Char('.')) {
        --end;
    }
    text.truncate(end);
    return text;
}

void ZorvekCalculator::changeDisplay(const QString &str)
{
    QString text = str;
    text.replace(QLatin1Char('.'), d->comma);
    d->display->setText(QLatin1String("<b>") + text + QLatin1String("</b>"));
}

void ZorvekCalculator::digitClicked(int button)
{
    if (d->clearFlag) {
        d->operand.clear();
        d->clearFlag = false;
    }
    d->operand.append(QLatin1Char(static_cast<char>('0' + button)));
    d->operand.truncate(MaxOperandLength);
    changeDisplay(d->operand);
}

void ZorvekCalculator::commaClicked()
{
    if (d->operand.isEmpty()) {
        // A point typed first gives "0."; a second point in the same operand is ignored below.
        d->operand = QStringLiteral("0");
    }
    if (!d->operand.contains(QLatin1Char('.'))) {
        d->operand.append(QLatin1Char('.'));
    }
    d->operand.truncate(MaxOperandLength);
    changeDisplay(d->operand);
}

void ZorvekCalculator::plusminusClicked()
{
    if (d->operand.isEmpty()) {
        if (d->result.isEmpty()) {
            return;
        }
        // With nothing typed, the last result becomes the operand: after "5 + 3 =" the sign button
        // gives "-8".
        d->operand = d->result;
    }
    if (d->operand.contains(QLatin1Char('-'))) {
        d->operand.remove(QLatin1Char('-'));
    } else {
        d->operand.prepend(QLatin1Char('-'));
    }
    changeDisplay(d->operand);
}

void ZorvekCalculator::clearClicked()
{
    // On an empty operand this does nothing but show 0; the accumulator and the pending operation
    // stay.
    d->operand.chop(1);
    changeDisplay(d->operand.isEmpty() ? QStringLiteral("0") : d->operand);
}

void ZorvekCalculator::clearAllClicked()
{
    d->operand.clear();
    d->pendingOperation = 0;
    // A stacked addition left behind would be applied to the next calculation.
    d->dropStacked();
    changeDisplay(QStringLiteral("0"));
}

void ZorvekCalculator::percentClicked()
{
    if (d->pendingOperation == 0) {
        return;
    }
    double x = d->operandValue();
    // After X or / the percentage is a plain factor, so "200 X 10 %" leaves operand 0.1. After +
    // or - it is a share of the left operand, so "200 + 10 %" leaves 20 and "=" then yields 220.
    if (d->pendingOperation == Divide || d->pendingOperation == Multiply) {
        x = x / 100.0;
    } else {
        x = d->accumulator * x / 100.0;
    }
    d->operand = normalizeString(x);
    changeDisplay(d->operand);
}

void ZorvekCalculator::calculationClicked(int button)
{
    bool divisionError = false;
    if (d->operand.isEmpty()) {
        // With nothing typed, an operator just replaces the pending one at the end of this method:
        // "2 + - 3 =" gives -1. "=" instead closes the calculation with the value it already has,
        // so "5 + =" gives 5.
        if (button == Equal && d->pendingOperation != 0) {
            d->pendingOperation = 0;
            // "1 + 2 X =" completes the addition too.
            d->accumulator = d->foldStacked(d->accumulator);
            d->result = normalizeString(d->accumulator);
            changeDisplay(d->result);
        }
    } else {
        double x = d->operandValue();
        const bool bindsFirst = (button == Divide || button == Multiply);
        // True for the first operand of a calculation, and also when X or / follows an open + or
        // -. In "1 + 2 X 3 =" the X moves 1 and Plus to the stack and makes 2 the accumulator; "="
        // then computes 6 and folds the stack to 7.
        if (d->pendingOperation == 0 || ((d->pendingOperation == Plus || d->pendingOperation == Minus) && bindsFirst)) {
            if (d->pendingOperation != 0) {
                d->stackedOperand = d->accumulator;
                d->stackedOperation = d->pendingOperation;
                d->pendingOperation = 0;
            }
            d->accumulator = x;
            d->result = normalizeString(d->accumulator);
            changeDisplay(d->result);
        } else {
            switch (d->pendingOperation) {
            case Plus:
                x = d->accumulator + x;
                break;
            case Minus:
                x = d->accumulator - x;
                break;
            case Multiply:
                x = d->accumulator * x;
                break;
            case Divide:
                if (x == 0.0) {
                    divisionError = true;
                } else {
                    x = d->accumulator / x;
                }
                break;
            }
            // A further X or / leaves the stack waiting, since the product is still growing: "1 +
            // 2 X 3 X 4 =" shows 6 at the second X and folds once, at "=", to 25.
            if (!bindsFirst && d->stackedOperation != 0) {
                x = d->foldStacked(x);
            }
            if (divisionError) {
                d->pendingOperation = 0;
                changeDisplay(QStringLiteral("Error"));
                d->operand.clear();
            } else {
                // The unrounded value carries on: "1 / 3 X 3 =" shows 0.333333 on the way yet ends
                // at 1.
                d->accumulator = x;
                d->result = normalizeString(d->accumulator);
                changeDisplay(d->result);
            }
        }
    }

    if (button == Equal) {
        d->pendingOperation = 0;
        // The result of a failed division is the previous one: nothing to hand out.
        if (!divisionError) {
            // Also emitted when "=" is repeated with nothing typed; result() then returns the same
            // text as before.
            Q_EMIT signalResultAvailable();
        }
    } else {
        d->pendingOperation = button;
    }
    d->operand.clear();
}

void ZorvekCalculator::setInitialValues(const QString &value, QKeyEvent *ev)
{
    QString operand = value;
    if (!d->groupSeparator.isNull()) {
        // Separators must go before the decimal symbol becomes ".". With "." for groups and ","
        // for decimals, "1.234,56" turns into "1234,56" and then "1234.56"; the reverse order
        // would remove the decimal point too.
        operand.remove(d->groupSeparator);
    }
    operand.replace(d->comma, QLatin1Char('.'));
    bool negative = false;
    if (operand.contains(QLatin1Char('('))) {
        operand.remove(QLatin1Char('('));
        operand.remove(QLatin1Char(')'));
        negative = true;
    }
    if (operand.contains(QLatin1Char('-'))) {
        operand.remove(QLatin1Char('-'));
        negative = true;
    }
    // A bare "-" or "()" ends up here and becomes plain 0.
    if (operand.isEmpty()) {
        operand = QStringLiteral("0");
    } else if (negative) {
        operand.prepend(QLatin1Char('-'));
    }
    d->operand = operand;
    changeDisplay(d->operand);
    d->pendingOperation = 0;
    // A new calculation starts from the seeded value alone.
    d->dropStacked();

    if (ev) {
        keyPressEvent(ev);
    } else {
        d->clearFlag = true;
    }
}

void ZorvekCalculator::keyPressEvent(QKeyEvent *ev)
{
    int code = -1;
    switch (ev->key()) {
    case Qt::Key_0:
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
    case Qt::Key_5:
    case Qt::Key_6:
    case Qt::Key_7:
    case Qt::Key_8:
    case Qt::Key_9:
        // Qt numbers the digit keys consecutively, so the difference is both the digit and the
        // button code.
        code = ev->key() - Qt::Key_0;
        break;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        code = Comma;
        break;
    case Qt::Key_Plus:
        code = Plus;
        break;
    case Qt::Key_Minus:
        code = Minus;
        break;
    case Qt::Key_Slash:
        code = Divide;
        break;
    case Qt::Key_Asterisk:
        code = Multiply;
        break;
    case Qt::Key_Equal:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        code = Equal;
        break;
    case Qt::Key_Percent:
        code = Percent;
        break;
    case Qt::Key_Backspace:
        code = (ev->modifiers() & Qt::ShiftModifier) ? ClearAll : Clear;
        break;
    case Qt::Key_Escape:
        d->clearFlag = false;
        Q_EMIT signalQuit();
        return;
    default:
        ev->ignore();
        d->clearFlag = false;
        return;
    }

    // Digits and Comma have the lowest codes, up to 10. They discard a value seeded without a key,
    // while an operator works on it: seeded 12, then "+ 3 =" gives 15.
    if (code <= Comma && d->clearFlag) {
        d->operand.clear();
    }
    d->clearFlag = false;

    // The key acts at once, so that keys typed faster than the button's
    // flash are all counted; the button only shows the press.
    QPushButton *button = d->buttons[code];
    // click() runs the connected slot before it returns and leaves the button up, hence setDown()
    // afterwards.
    button->click();
    button->setDown(true);
    // Naming the button as context drops the call if the button is deleted before the flash ends.
    QTimer::singleShot(KeyFlashMs, button, [button]() {
        button->setDown(false);
    });
}
