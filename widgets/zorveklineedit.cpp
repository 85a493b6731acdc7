/*
 * Compares the shown text with the text last loaded to report edits at focus-out, and can restore
 * the loaded one. Key events pass through a translation of the keypad's decimal key before they
 * reach the base classes. Focus-in selects the text unless a one-shot flag or the focus reason
 * prevents it.
 */
#include "zorveklineedit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>

class ZorvekLineEditPrivate
{
public:
    explicit ZorvekLineEditPrivate(bool forceDecimal)
        : forceDecimalSymbol(forceDecimal)
    {
    }

    /// The event for the locale's decimal key in place of @p ev, or null
    /// when @p ev is not a keypad decimal key to translate.
    QKeyEvent *decimalReplacement(const QKeyEvent *ev) const
    {
        if (!forceDecimalSymbol || !(ev->modifiers() & Qt::KeypadModifier) || (ev->key() != Qt::Key_Comma && ev->key() != Qt::Key_Period)) {
            return nullptr;
        }
        // In a locale with a decimal comma, "1.5" typed on the keypad arrives as "1,5". A locale
        // whose decimal point is some other character gives null, and the key passes unchanged.
        const QChar point = QLocale().decimalPoint();
        if (point == QLatin1Char(',')) {
            return new QKeyEvent(ev->type(), Qt::Key_Comma, ev->modifiers(), QStringLiteral(","), ev->isAutoRepeat(), ev->count());
        }
        if (point == QLatin1Char('.')) {
            return new QKeyEvent(ev->type(), Qt::Key_Period, ev->modifiers(), QStringLiteral("."), ev->isAutoRepeat(), ev->count());
        }
        return nullptr;
    }

    QString text;
    bool forceDecimalSymbol;
    bool skipSelectAll = false;
};

ZorvekLineEdit::ZorvekLineEdit(QWidget *parent, bool forceDecimalSymbol, Qt::Alignment alignment)
    : KLineEdit(parent)
    , d(new ZorvekLineEditPrivate(forceDecimalSymbol))
{
    setAlignment(alignment);
}

ZorvekLineEdit::~ZorvekLineEdit()
{
    delete d;
}

void ZorvekLineEdit::loadText(const QString &text)
{
    d->text = text;
    setText(text);
}

void ZorvekLineEdit::resetText()
{
    setText(d->text);
}

void ZorvekLineEdit::skipSelectAll(bool skipIt)
{
    d->skipSelectAll = skipIt;
}

void ZorvekLineEdit::focusOutEvent(QFocusEvent *ev)
{
    // Only loadText() moves the text compared with, so a text that stays different is reported at
    // each focus-out. The signal goes out before the base handler emits editingFinished().
    if (d->text != text()) {
        Q_EMIT lineChanged(text());
    }
    KLineEdit::focusOutEvent(ev);
    if (text().isEmpty()) {
        repaint();
    }
}

void ZorvekLineEdit::focusInEvent(QFocusEvent *ev)
{
    KLineEdit::focusInEvent(ev);
    // Coming back from a pop-up or another window keeps the selection, and the early return leaves
    // skipSelectAll set for the next real focus-in.
    if (ev->reason() == Qt::PopupFocusReason || ev->reason() == Qt::ActiveWindowFocusReason) {
        return;
    }
    if (!d->skipSelectAll) {
        // After the focus-in is done; bound to the edit, so that an edit
        // deleted meanwhile is never touched.
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
    d->skipSelectAll = false;
}

void ZorvekLineEdit::keyPressEvent(QKeyEvent *ev)
{
    // The replacement is a new event owned here and freed on return.
    const QScopedPointer<QKeyEvent> replacement(d->decimalReplacement(ev));
    if (replacement) {
        KLineEdit::keyPressEvent(replacement.data());
        // Only the replacement went to the base class, so the original is accepted by hand to stop
        // it at this widget.
        ev->accept();
        return;
    }
    KLineEdit::keyPressEvent(ev);
}

void ZorvekLineEdit::keyReleaseEvent(QKeyEvent *ev)
{
    const QScopedPointer<QKeyEvent> replacement(d->decimalReplacement(ev));
    if (replacement) {
        QWidget::keyReleaseEvent(replacement.data());
        ev->accept();
        return;
    }
    QWidget::keyReleaseEvent(ev);
}
