/*
 * A line edit for money amounts with a pop-up calculator. Every text change runs through
 * theTextChanged(), which keeps acceptable text and puts the last accepted text back otherwise.
 * Setting a text or value, leaving the field and taking a calculator result all bring the text to
 * the editor's precision. The text last set by the program or the calculator is the baseline
 * against which valueChanged is decided. One hidden shared editor carries the standard precision
 * for the others.
 */
#include "amountedit.h"

#include "amounttext_p.h"
#include "amountvalidator.h"
#include "corvanisecurity.h"
#include "icons.h"
#include "zorvekcalculator.h"

#include <KConfigGroup>
#include <KLocalizedString>
#include <KSharedConfig>

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopWidget>
#include <QKeyEvent>
#include <QLocale>
#include <QMutex>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

namespace
{
// Editors accept -1 to 20, the standard precision only 0 to 19: setPrecision(20) takes effect,
// setStandardPrecision(20) is ignored.
constexpr int MinPrecision = -1;
constexpr int MaxPrecision = 20;
constexpr int MaxStandardPrecision = 19;
constexpr int DefaultPrecision = 2;

// Guards the creation of the shared editor, not its later use.
QBasicMutex s_globalLock;
AmountEdit *s_global = nullptr;

void deleteGlobal()
{
    // Runs as the application goes down, while widgets may still be deleted.
    delete s_global;
    s_global = nullptr;
}

/// A small pocket calculator: a light body with a dark outline, a display
/// and three rows of keys, legible on light and dark backgrounds alike.
QIcon drawnCalculatorIcon()
{
    QIcon icon;
    for (const int size : {16, 22, 32, 48}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // The drawing is laid out on a grid of 16 by 16 units. At 48 pixels a unit is 3, so the
        // body starts at 7.5 and is 33 wide.
        const qreal unit = size / 16.0;
        const QColor ink(0x23, 0x26, 0x29);
        painter.setPen(QPen(ink, unit));
        painter.setBrush(QColor(0xe0, 0xe3, 0xe6));
        painter.drawRoundedRect(QRectF(2.5 * unit, 0.5 * unit, 11 * unit, 15 * unit), unit, unit);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x7c, 0xc4, 0x7f));
        painter.drawRect(QRectF(4 * unit, 2 * unit, 8 * unit, 3 * unit));
        painter.setBrush(ink);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                painter.drawRect(QRectF((4 + 3 * column) * unit, (6.5 + 3 * row) * unit, 2 * unit, 2 * unit));
            }
        }
        // The painter has to let go of the pixmap before the icon takes it.
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}
}

class AmountEditPrivate
{
public:
    explicit AmountEditPrivate(AmountEdit *owner)
        : q(owner)
    {
    }

    void init();
    // Reads the text as money and writes it again with the editor's precision, which also evens
    // out how it was typed.
    QString reformatted(const QString &text) const
    {
        return AmountText::format(CorvaniMoney(text), precision);
    }

    AmountEdit *q;
    QFrame *calculatorFrame = nullptr;
    ZorvekCalculator *calculator = nullptr;
    QToolButton *calculatorButton = nullptr;
    int precision = DefaultPrecision;
    bool allowEmpty = false;
    // The last text that passed theTextChanged(), restored when a change is refused.
    QString previousText;
    // The baseline for valueChanged. Typing does not touch it.
    QString lastSetText;
};

void AmountEditPrivate::init()
{
    calculatorFrame = new QFrame(q);
    // The popup flag makes the frame a window of its own although the editor is its parent, so it
    // can reach beyond the editor and closes on a click outside.
    calculatorFrame->setWindowFlags(Qt::Popup);
    calculatorFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    calculatorFrame->setLineWidth(3);
    calculator = new ZorvekCalculator(calculatorFrame);
    // The frame takes the calculator's size, so that the first placement
    // already knows how much room it needs.
    calculator->adjustSize();
    calculatorFrame->resize(calculator->size());
    calculatorFrame->hide();

    q->setValidator(new AmountValidator(q));
    q->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Taken before the style sheet below adds padding, and used for both the button size and the
    // minimum height.
    const int height = q->sizeHint().height();
    const int buttonSize = height - 5;

    calculatorButton = new QToolButton(q);
    QIcon calculatorIcon = Icons::get(Icons::Icon::AccessoriesCalculator);
    if (calculatorIcon.isNull()) {
        // Without an icon theme the borderless button would not show at all.
        calculatorIcon = drawnCalculatorIcon();
    }
    calculatorButton->setIcon(calculatorIcon);
    calculatorButton->setToolTip(i18nc("@info:tooltip", "Open the calculator"));
    calculatorButton->setCursor(Qt::ArrowCursor);
    calculatorButton->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 2px}"));
    calculatorButton->setFixedSize(buttonSize, buttonSize);
    calculatorButton->setFocusPolicy(Qt::ClickFocus);
    calculatorButton->show();

    const int frameWidth = q->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // Keeps the text from running under the button. With a height of 28 and a frame width of 2,
    // the button is 23 wide and the padding 21.
    q->setStyleSheet(QStringLiteral("QLineEdit { padding-right: %1px }").arg(buttonSize - frameWidth));
    q->setMinimumHeight(height);

    QObject::connect(calculatorButton, &QToolButton::clicked, q, &AmountEdit::slotCalculatorOpen);

    const KConfigGroup group = KSharedConfig::openConfig()->group("General Options");
    if (group.readEntry("DontShowCalculatorButton", false)) {
        q->setCalculatorButtonVisible(false);
    }

    QObject::connect(q, &QLineEdit::textChanged, q, &AmountEdit::theTextChanged);
    QObject::connect(calculator, &ZorvekCalculator::signalResultAvailable, q, &AmountEdit::slotCalculatorResult);
    QObject::connect(calculator, &ZorvekCalculator::signalQuit, q, &AmountEdit::slotCalculatorClose);
}

AmountEdit::AmountEdit(QWidget *parent, const int prec)
    : QLineEdit(parent)
    , d(new AmountEditPrivate(this))
{
    // A precision out of range selects the standard one, which is read from the shared editor and
    // creates it if need be.
    d->precision = (prec >= MinPrecision && prec <= MaxPrecision) ? prec : standardPrecision();
    d->init();
}

AmountEdit::AmountEdit(const CorvaniSecurity &security, QWidget *parent)
    : QLineEdit(parent)
    , d(new AmountEditPrivate(this))
{
    d->precision = CorvaniMoney::denomToPrec(security.smallestAccountFraction());
    d->init();
}

AmountEdit::~AmountEdit()
{
    delete d;
}

AmountEdit *AmountEdit::global()
{
    QMutexLocker lock(&s_globalLock);
    if (!s_global) {
        // The precision passed here must be in range: otherwise the constructor would ask
        // standardPrecision(), which comes back to this function and would lock the non-recursive
        // mutex a second time.
        s_global = new AmountEdit(nullptr, DefaultPrecision);
        qAddPostRoutine(deleteGlobal);
    }
    return s_global;
}

int AmountEdit::standardPrecision()
{
    return global()->precision();
}

void AmountEdit::setStandardPrecision(int prec)
{
    if (prec >= 0 && prec <= MaxStandardPrecision) {
        // Editors that exist already keep their precision; it is read once, when an editor is
        // constructed.
        global()->d->precision = prec;
    }
}

void AmountEdit::setPrecision(const int prec)
{
    if (prec < MinPrecision || prec > MaxPrecision || prec == d->precision) {
        return;
    }
    d->precision = prec;
    // value() and setValue() both use the new precision, so it is stored first. Digits dropped by
    // a smaller precision do not return when it is raised again. The baseline moves along, so
    // leaving the field afterwards does not report a change.
    setValue(value());
}

int AmountEdit::precision() const
{
    return d->precision;
}

CorvaniMoney AmountEdit::value() const
{
    // Computed from the text shown at the moment, typed input included.
    return AmountText::round(CorvaniMoney(text()), d->precision);
}

void AmountEdit::setValue(const CorvaniMoney &value)
{
    d->lastSetText = AmountText::format(value, d->precision);
    if (isEnabled() && !d->lastSetText.isEmpty()) {
        d->lastSetText = d->reformatted(d->lastSetText);
    }
    // The base version is called because the overriding setText() would process the text again. It
    // still emits textChanged and so reaches theTextChanged().
    QLineEdit::setText(d->lastSetText);
}

QString AmountEdit::numericalText() const
{
    return value().reduce().toString();
}

bool AmountEdit::isValid() const
{
    return !text().isEmpty();
}

void AmountEdit::setAllowEmpty(bool allowed)
{
    d->allowEmpty = allowed;
}

bool AmountEdit::isEmptyAllowed() const
{
    return d->allowEmpty;
}

bool AmountEdit::isCalculatorButtonVisible() const
{
    // Asks relative to the editor, so the answer is right even while the editor itself is not on
    // screen yet.
    return d->calculatorButton->isVisibleTo(this);
}

void AmountEdit::setCalculatorButtonVisible(const bool show)
{
    d->calculatorButton->setVisible(show);
}

void AmountEdit::ensureFractionalPart()
{
    const QString formatted = d->reformatted(text());
    if (formatted != text()) {
        // Leaves the baseline alone, so that focusOutEvent() can still compare with it afterwards.
        QLineEdit::setText(formatted);
    }
}

void AmountEdit::setText(const QString &txt)
{
    d->lastSetText = txt;
    // A disabled editor shows the text exactly as given, and an empty text stays empty rather than
    // becoming a zero.
    if (isEnabled() && !txt.isEmpty()) {
        d->lastSetText = d->reformatted(txt);
    }
    QLineEdit::setText(d->lastSetText);
}

void AmountEdit::resetText()
{
}

void AmountEdit::theTextChanged(const QString &text)
{
    // Texts set while the editor is disabled are not checked.
    if (!isEnabled()) {
        return;
    }
    // A validator may alter the text and position it is given, so it works on a copy.
    QString copy = text;
    int position = 0;
    bool accepted = false;
    switch (validator()->validate(copy, position)) {
    case QValidator::Acceptable:
        accepted = true;
        break;
    case QValidator::Invalid:
        break;
    case QValidator::Intermediate: {
        accepted = true;
        // A single character that is not yet an amount is kept only if it can begin one in the
        // current locale, such as a minus sign. Longer unfinished texts are kept as they are.
        if (text.length() == 1) {
            const QLocale locale;
            const QChar c = text.at(0);
            accepted = (c == locale.groupSeparator() || c == locale.negativeSign() || c == locale.positiveSign());
        }
        break;
    }
    }
    if (accepted) {
        d->previousText = text;
        Q_EMIT validatedTextChanged(this->text());
    } else {
        // This emits textChanged again, so the slot is entered a second time with the earlier
        // text.
        QLineEdit::setText(d->previousText);
    }
}

void AmountEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Percent:
    case Qt::Key_Asterisk:
    case Qt::Key_Slash:
        // The selected part is removed first, so that the calculator starts with what is left.
        // Typing an asterisk after 12 opens it with 12 and that key.
        if (hasSelectedText()) {
            cut();
        }
        calculatorOpen(event);
        return;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        if (hasSelectedText()) {
            cut();
        }
        // Decides between sign and operator. In an empty field, also one just emptied by the cut,
        // plus and minus are typed as signs. A minus at the start of 5 gives -5; in front of -5,
        // or behind a number, it opens the calculator.
        if (text().isEmpty() || (event->key() == Qt::Key_Minus && cursorPosition() == 0 && !text().startsWith(QLatin1Char('-')))) {
            QLineEdit::keyPressEvent(event);
        } else {
            calculatorOpen(event);
        }
        return;
    default:
        break;
    }

    const QChar decimalPoint = QLocale().decimalPoint();
    if ((event->modifiers() & Qt::KeypadModifier) && (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma)) {
        // The keypad's decimal key types the locale's decimal point: where that is a comma, the
        // keypad period becomes a comma. Qt's key codes for such characters equal their character
        // codes, so the unicode value serves as the key.
        QKeyEvent replaced(event->type(), decimalPoint.unicode(), event->modifiers(), QString(decimalPoint), event->isAutoRepeat(), event->count());
        if (selectedText() == text()) {
            QLineEdit::setText(QStringLiteral("0"));
        }
        QLineEdit::keyPressEvent(&replaced);
        // The base class saw only the replacement, so its verdict is carried over to the real
        // event.
        event->setAccepted(replaced.isAccepted());
        return;
    }
    // True when everything is selected and also when the field is empty, as both strings are then
    // empty. The leading zero avoids a lone decimal point.
    if (event->key() == decimalPoint.unicode() && selectedText() == text()) {
        QLineEdit::setText(QStringLiteral("0"));
    }
    QLineEdit::keyPressEvent(event);
}

void AmountEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The order matters: an empty field becomes zero first, then the text is formatted, and only
    // the final text is compared.
    if (text().isEmpty() && !d->allowEmpty) {
        QLineEdit::setText(QStringLiteral("0"));
    }
    if (!text().isEmpty()) {
        ensureFractionalPart();
    }
    // Compared as amounts, so adding decimals to 5 is not a change. The baseline is not moved
    // here.
    if (CorvaniMoney(text()) != CorvaniMoney(d->lastSetText)) {
        Q_EMIT valueChanged(text());
    }
}

void AmountEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    const int frameWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // No layout manages the button. With a width of 100, a button of 23 and a frame of 2, it lands
    // at 73.
    d->calculatorButton->move(width() - d->calculatorButton->width() - frameWidth - 2, 2);
}

void AmountEdit::slotCalculatorOpen()
{
    calculatorOpen(nullptr);
}

void AmountEdit::calculatorOpen(QKeyEvent *event)
{
    // The text is written with the money type's separators, whatever the locale.
    if (!CorvaniMoney::decimalSeparator().isNull()) {
        d->calculator->setComma(CorvaniMoney::decimalSeparator());
    }
    d->calculator->setGroupSeparator(CorvaniMoney::thousandSeparator());
    // The event is null when the button opened the calculator; otherwise it is the operator key
    // that was pressed.
    d->calculator->setInitialValues(text(), event);

    const QPoint p = mapToGlobal(QPoint(0, 0));
    const QRect desktop = QApplication::desktop()->geometry();
    const int frameWidth = d->calculatorFrame->width();
    const int frameHeight = d->calculatorFrame->height();
    int y = p.y() + height();
    // Below the field if there is room, else above it. A field at 1000 with height 28 and a frame
    // of 250 would end at 1278 on a desktop of 1080, so the frame goes to 750. The horizontal
    // check likewise falls back to aligning the right edges.
    if (y + frameHeight > desktop.height()) {
        y = p.y() - frameHeight;
    }
    int x = p.x();
    if (x + frameWidth > desktop.width()) {
        x = p.x() + width() - frameWidth;
    }

    QRect geometry = d->calculator->geometry();
    geometry.moveTo(x, y);
    d->calculatorFrame->show();
    d->calculatorFrame->setGeometry(geometry);
    d->calculator->setFocus();
}

void AmountEdit::slotCalculatorResult()
{
    if (!d->calculator) {
        return;
    }
    d->calculatorFrame->hide();
    // Has to be read before the baseline is replaced. As the result becomes the new baseline,
    // leaving the field later does not announce it again.
    const CorvaniMoney before(d->lastSetText);
    d->lastSetText = d->reformatted(d->calculator->result());
    QLineEdit::setText(d->lastSetText);
    ensureFractionalPart();
    // A result is entered like a typed amount.
    if (CorvaniMoney(text()) != before) {
        Q_EMIT valueChanged(text());
    }
}

void AmountEdit::slotCalculatorClose()
{
    // Closing without a result leaves text and baseline as they were.
    d->calculatorFrame->hide();
}
