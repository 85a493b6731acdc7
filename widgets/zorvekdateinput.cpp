/*
 * Wraps a date edit, a calendar pop-up and a button into one field whose displayed value lives in
 * the inner edit. A key press passes the event filter first, where stepping and today keys are
 * consumed and the rest falls through to the edit. Changes from keys, the calendar or setDate()
 * end in the edit, whose dateChanged() signal stores the date and reports it outward. Loading a
 * date and losing the focus take the same path with the outward signal blocked, and both fix the
 * date that resetDate() returns to.
 */
#include "zorvekdateinput.h"

#include "corvanitransactionfilter.h"
#include "icons.h"
#include "zorveksettings.h"

#include <KDatePicker>
#include <KLocalizedString>

#include <QApplication>
#include <QDateEdit>
#include <QDesktopWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// Also the edit's minimum date, because Qt shows the special-value text just at the minimum. A
// real entry of this day therefore reads as no date.
const QDate s_emptyDate(1800, 1, 1);

QDate orMarker(const QDate &date)
{
    return date.isValid() ? date : s_emptyDate;
}

// The engine's own today, which tests fix, read through its public "Today"
// preset so that the inputs and the date-range presets agree on the day.
QDate engineToday()
{
    QDate from;
    QDate to;
    CorvaniTransactionFilter::translateDateRange(eCorvani::TransactionFilter::Date::Today, from, to);
    return to;
}
}

class ZorvekDateInputPrivate
{
public:
    Zorvek::OldDateEdit *dateEdit = nullptr;
    KDatePicker *datePicker = nullptr;
    // Last value loaded or reported by the edit, and the base for stepping. It can be invalid or
    // the marker, so test for both.
    QDate date;
    // Invalid until the first loadDate() or focus loss, so an earlier resetDate() empties the
    // field.
    QDate prevDate;
    Qt::AlignmentFlag alignment = Qt::AlignLeft;
    QWidget *popupFrame = nullptr;
    QPushButton *dateButton = nullptr;
};

namespace Zorvek
{
class OldDateEdit : public QDateEdit
{
    Q_OBJECT

public:
    OldDateEdit(const QDate &date, QWidget *parent)
        : QDateEdit(date, parent)
    {
    }

    void setInitialSection(Section section)
    {
        m_initialSection = section;
    }

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *k) override;
    void focusInEvent(QFocusEvent *e) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool isEmptyOrAllSelected() const
    {
        const QString shown = lineEdit()->text();
        // The empty state shows the special-value text.
        return shown.isEmpty() || shown == specialValueText() || lineEdit()->selectedText() == shown;
    }

    Section m_initialSection = QDateTimeEdit::DaySection;
};

bool OldDateEdit::event(QEvent *e)
{
    auto *input = qobject_cast<ZorvekDateInput *>(parentWidget());
    if (e->type() != QEvent::FocusOut || !input) {
        return QDateEdit::event(e);
    }
    // Taken before the standard handling, which may turn partial input into a date; a field that
    // was empty before stays empty.
    const bool hadDate = date() != s_emptyDate;
    // The standard handling fixes up partial input.
    const bool result = QDateEdit::event(e);
    QDate left;
    if (hadDate && date() != s_emptyDate) {
        left = date();
    }
    input->d->date = left;
    input->d->prevDate = left;
    // Silences the input's dateChanged() alone: the edit's own signal still reaches
    // slotDateChosenRef(), so the stored date follows.
    const QSignalBlocker blocker(input);
    setDate(orMarker(left));
    return result;
}

void OldDateEdit::keyPressEvent(QKeyEvent *k)
{
    const QChar c(static_cast<ushort>(k->key()));
    const bool digit = k->key() < 128 ? (c >= QLatin1Char('0') && c <= QLatin1Char('9')) : c.category() == QChar::Number_DecimalDigit;
    // A digit typed into a blank or fully selected field starts from today, and the base class
    // then applies it to the initial section: if that is the day, 3 changes the day and keeps the
    // current month and year.
    if (digit && isEmptyOrAllSelected()) {
        setDate(engineToday());
        setSelectedSection(m_initialSection);
    }
    QDateEdit::keyPressEvent(k);
}

void OldDateEdit::focusInEvent(QFocusEvent *e)
{
    // The base class makes a selection of its own on focus, so the configured section has to be
    // set after it.
    QDateEdit::focusInEvent(e);
    setSelectedSection(m_initialSection);
}

// Moves neither to the next section, as QDateTimeEdit would, nor to another widget; returning true
// reports the request as handled.
bool OldDateEdit::focusNextPrevChild(bool next)
{
    Q_UNUSED(next)
    return true;
}
}

ZorvekDateInput::ZorvekDateInput(QWidget *parent, Qt::AlignmentFlag flags)
    : QWidget(parent)
    , d(new ZorvekDateInputPrivate)
{
    d->alignment = flags;
    d->date = engineToday();

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    d->dateEdit = new Zorvek::OldDateEdit(d->date, this);
    layout->addWidget(d->dateEdit, 3);
    setFocusProxy(d->dateEdit);
    d->dateEdit->installEventFilter(this);

    d->dateEdit->setMinimumDate(s_emptyDate);
    d->dateEdit->setSpecialValueText(QStringLiteral(" "));

    d->popupFrame = new QWidget(this);
    layout->addWidget(d->popupFrame, 0);
    auto *frameLayout = new QVBoxLayout(d->popupFrame);
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    // Turns the frame into a window of its own, although it keeps this input as parent.
    d->popupFrame->setWindowFlags(Qt::Popup);
    d->popupFrame->hide();

    d->dateEdit->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));

    switch (ZorvekSettings::initialDateFieldCursorPosition()) {
    case 1:
        d->dateEdit->setInitialSection(QDateTimeEdit::MonthSection);
        break;
    case 2:
        d->dateEdit->setInitialSection(QDateTimeEdit::YearSection);
        break;
    default:
        d->dateEdit->setInitialSection(QDateTimeEdit::DaySection);
        break;
    }

    d->datePicker = new KDatePicker(d->date, d->popupFrame);
    frameLayout->addWidget(d->datePicker);
    d->datePicker->setCloseButton(true);

    d->dateButton = new QPushButton(this);
    d->dateButton->setIcon(Icons::get(Icons::Icon::OfficeCalendar));
    d->dateButton->setToolTip(i18nc("@info:tooltip", "Choose the date from a calendar"));
    layout->addWidget(d->dateButton, 0);

    connect(d->dateButton, &QPushButton::clicked, this, &ZorvekDateInput::toggleDatePicker);
    // Connected after the edit is set up, so construction emits no dateChanged().
    connect(d->dateEdit, &QDateTimeEdit::dateChanged, this, &ZorvekDateInput::slotDateChosenRef);
    connect(d->datePicker, &KDatePicker::dateSelected, this, &ZorvekDateInput::slotDateChosen);
    connect(d->datePicker, &KDatePicker::dateEntered, this, &ZorvekDateInput::slotDateChosen);
    // Picking a day closes the calendar; a date typed into the picker (dateEntered) leaves it
    // open.
    connect(d->datePicker, &KDatePicker::dateSelected, d->popupFrame, &QWidget::hide);
}

ZorvekDateInput::~ZorvekDateInput()
{
    delete d->popupFrame;
    delete d;
}

QDate ZorvekDateInput::date() const
{
    const QDate shown = d->dateEdit->date();
    return shown == s_emptyDate ? QDate() : shown;
}

void ZorvekDateInput::setDate(QDate date)
{
    d->dateEdit->setDate(orMarker(date));
}

void ZorvekDateInput::loadDate(const QDate &date)
{
    d->date = date;
    d->prevDate = date;
    const QSignalBlocker blocker(this);
    d->dateEdit->setDate(orMarker(date));
}

void ZorvekDateInput::resetDate()
{
    setDate(d->prevDate);
}

void ZorvekDateInput::setMaximumDate(const QDate &date)
{
    d->dateEdit->setMaximumDate(date);
}

QWidget *ZorvekDateInput::focusWidget() const
{
    QWidget *widget = d->dateEdit;
    while (widget->focusProxy()) {
        widget = widget->focusProxy();
    }
    return widget;
}

void ZorvekDateInput::markAsBadDate(bool bad, const QColor &color)
{
    // lineEdit() is protected in the edit's base class, hence the search among its children.
    auto *lineEdit = d->dateEdit->findChild<QLineEdit *>();
    if (!lineEdit) {
        return;
    }
    // Starting from the input's own palette each time is what removes a colour set earlier.
    QPalette palette = this->palette();
    if (bad) {
        const QBrush brush(color, Qt::SolidPattern);
        palette.setBrush(foregroundRole(), brush);
        // The line edit draws its text in its own foreground role (Text),
        // which the input's (WindowText) does not reach.
        palette.setBrush(lineEdit->foregroundRole(), brush);
    }
    lineEdit->setPalette(palette);
}

bool ZorvekDateInput::eventFilter(QObject *o, QEvent *e)
{
    if (o == d->dateEdit && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        keyPressEvent(k);
        // An accepted key is swallowed here, so "-" steps the date even where it separates the
        // sections; an ignored key goes on to the edit.
        return k->isAccepted();
    }
    return QWidget::eventFilter(o, e);
}

void ZorvekDateInput::keyPressEvent(QKeyEvent *k)
{
    const QKeySequence today = QKeySequence::fromString(i18nc("Enter todays date into date input widget", "T"), QKeySequence::NativeText);

    int step = 0;
    switch (k->key()) {
    case Qt::Key_Plus:
    // Lets the plus key work without Shift on layouts that pair it with "=".
    case Qt::Key_Equal:
        step = 1;
        break;
    case Qt::Key_Minus:
        step = -1;
        break;
    default:
        break;
    }

    if (step != 0) {
        QDate stepped = d->date;
        switch (d->dateEdit->currentSection()) {
        case QDateTimeEdit::YearSection:
            stepped = d->date.addYears(step);
            break;
        case QDateTimeEdit::MonthSection:
            // QDate clamps the day: one month after 31 January is the last day of February.
            stepped = d->date.addMonths(step);
            break;
        case QDateTimeEdit::DaySection:
            stepped = d->date.addDays(step);
            break;
        default:
            break;
        }
        // The edit's signal updates d->date, so repeated presses build on each other.
        d->dateEdit->setDate(orMarker(stepped));
        k->accept();
        return;
    }
    // The translated letter and plain T both work, whatever the language.
    if (QKeySequence(k->key()) == today || k->key() == Qt::Key_T) {
        d->dateEdit->setDate(engineToday());
        k->accept();
        return;
    }
    k->ignore();
}

void ZorvekDateInput::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QTimer::singleShot(50, this, &ZorvekDateInput::fixSize);
}

void ZorvekDateInput::fixSize()
{
    // toggleDatePicker() places the popup by this size.
    d->popupFrame->setFixedSize(d->datePicker->sizeHint() + QSize(22, 14));
}

void ZorvekDateInput::slotDateChosen(QDate date)
{
    setDate(date);
}

void ZorvekDateInput::slotDateChosenRef(const QDate &date)
{
    if (!date.isValid()) {
        return;
    }
    // Receivers that call date() already get the new value, since it reads the edit and not
    // d->date.
    Q_EMIT dateChanged(date);
    d->date = date;
}

void ZorvekDateInput::toggleDatePicker()
{
    if (d->popupFrame->isVisible()) {
        d->popupFrame->hide();
        return;
    }
    const int w = d->popupFrame->width();
    const int h = d->popupFrame->height();
    const QPoint p = mapToGlobal(d->dateButton->geometry().bottomRight());
    const QRect desktop = QApplication::desktop()->geometry();

    int y = p.y();
    // Without room below, the popup's lower edge goes to the button's top: with p.y() 900, h 200,
    // a button 30 high and a desktop of 1000, y is 670.
    if (p.y() + h > desktop.height()) {
        y = p.y() - h - d->dateButton->height();
    }

    const int atButton = p.x() - w;
    const int atInput = p.x() - width();
    int x;
    // atButton lines up the right edges of popup and button, atInput the left edges of popup and
    // input. With w 250 and p.x() 180, atButton would be -70, off the screen, so a left-aligned
    // input 150 wide uses 30.
    if (d->alignment == Qt::AlignRight) {
        x = (w <= p.x() && p.x() + w > desktop.width()) ? atButton : atInput;
    } else {
        x = (w <= p.x()) ? atButton : atInput;
    }

    d->popupFrame->setGeometry(x, y, w, h);
    // d->date can hold the marker after the field was cleared; the calendar then opens at today
    // rather than in 1800.
    const QDate shown = d->date.isValid() && d->date != s_emptyDate ? d->date : engineToday();
    d->datePicker->setDate(shown);
    d->popupFrame->show();
}

#include "zorvekdateinput.moc"
