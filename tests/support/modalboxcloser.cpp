/*
 * Answers modal boxes from inside their own event loop, while the code that opened them is
 * blocked. A timer runs poll(), which spots a new active modal widget, records its title and text,
 * shows it to the inspector and queues the answer. answerActive() then looks for a fitting button
 * and clicks it, or falls back to accepting, rejecting or closing the box. It is static and can
 * also be called directly, in which case nothing is recorded.
 */
#include "modalboxcloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>

namespace
{
QString plainText(QString text)
{
    text.remove(QLatin1Char('&'));
    return text;
}

// Roles are tried in the order given, each over all buttons, so an accepting button wins over a
// "Yes" button wherever they stand. Null means no match and leaves the fallback to the caller.
QAbstractButton *buttonWithRole(QWidget *box, const QList<QDialogButtonBox::ButtonRole> &roles)
{
    if (auto *message = qobject_cast<QMessageBox *>(box)) {
        for (QDialogButtonBox::ButtonRole role : roles) {
            const auto buttons = message->buttons();
            for (QAbstractButton *button : buttons) {
                // The two classes have separate role enums with the same values, so they are
                // compared as numbers.
                if (static_cast<int>(message->buttonRole(button)) == static_cast<int>(role)) {
                    return button;
                }
            }
        }
        return nullptr;
    }
    const auto boxes = box->findChildren<QDialogButtonBox *>();
    for (QDialogButtonBox::ButtonRole role : roles) {
        for (QDialogButtonBox *buttonBox : boxes) {
            const auto buttons = buttonBox->buttons();
            for (QAbstractButton *button : buttons) {
                if (buttonBox->buttonRole(button) == role && button->isVisible() && button->isEnabled()) {
                    return button;
                }
            }
        }
    }
    return nullptr;
}

QAbstractButton *buttonWithText(QWidget *box, const QString &text)
{
    const auto buttons = box->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        // Both sides lose their mnemonic marks, so "&Save" and "Save" are equal.
        if (plainText(button->text()) == plainText(text)) {
            return button;
        }
    }
    return nullptr;
}
}

ModalBoxCloser::ModalBoxCloser(Answer answer, const QString &buttonText, QObject *parent)
    : QObject(parent)
    , m_answer(answer)
    , m_buttonText(buttonText)
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalBoxCloser::poll);
    m_timer.start();
}

ModalBoxCloser::~ModalBoxCloser() = default;

void ModalBoxCloser::setInspector(std::function<void(QWidget *)> inspector)
{
    m_inspector = std::move(inspector);
}

void ModalBoxCloser::setLimit(int limit)
{
    m_limit = limit;
}

int ModalBoxCloser::count() const
{
    return m_titles.size();
}

QStringList ModalBoxCloser::titles() const
{
    return m_titles;
}

QStringList ModalBoxCloser::texts() const
{
    return m_texts;
}

QString ModalBoxCloser::mainText(QWidget *box)
{
    if (auto *message = qobject_cast<QMessageBox *>(box)) {
        return message->text();
    }
    // Dialogs built from a label and buttons: their first non-empty label.
    const auto labels = box->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (!label->text().isEmpty()) {
            return label->text();
        }
    }
    return QString();
}

void ModalBoxCloser::poll()
{
    // m_lastBox is a QPointer and turns null when its box is destroyed, so a new box at the same
    // address is not taken for the old one.
    QWidget *box = QApplication::activeModalWidget();
    // The box answered last may still be on its way out.
    if (!box || box == m_lastBox || !box->isVisible()) {
        return;
    }
    // Reached only when a further box shows up: with a limit of 1, the second box stays open and
    // polling ends for good.
    if (m_limit > 0 && count() >= m_limit) {
        m_timer.stop();
        return;
    }
    // Recorded before the inspector runs and before the answer is given, so the title and text are
    // those the box opened with, and count() already includes a box still waiting for its answer.
    m_lastBox = box;
    m_titles.append(box->windowTitle());
    m_texts.append(mainText(box));
    if (m_inspector) {
        m_inspector(box);
    }
    // Answered from a queued call, not from the timer's own slot: an answer
    // that opens a further box (a file dialog's "File not found") runs that
    // box's event loop, and Qt does not fire a timer again while its slot is
    // still running, so the further box could never be answered.
    QPointer<QWidget> answered(box);
    QMetaObject::invokeMethod(
        this,
        [this, answered]() {
            // Between the poll and this call the box may have been closed, destroyed or covered by
            // another one, which must not get the answer meant for this box.
            if (answered && QApplication::activeModalWidget() == answered) {
                answerActive(m_answer, m_buttonText);
            }
        },
        Qt::QueuedConnection);
}

// The result tells whether there was a box, not whether the wanted button was found.
bool ModalBoxCloser::answerActive(Answer answer, const QString &buttonText)
{
    QWidget *box = QApplication::activeModalWidget();
    if (!box) {
        return false;
    }
    QAbstractButton *button = nullptr;
    switch (answer) {
    case Answer::Accept:
        button = buttonWithRole(box, {QDialogButtonBox::AcceptRole, QDialogButtonBox::YesRole});
        break;
    case Answer::Reject:
        button = buttonWithRole(box, {QDialogButtonBox::RejectRole, QDialogButtonBox::NoRole});
        break;
    case Answer::Button:
        button = buttonWithText(box, buttonText);
        if (!button) {
            qWarning("ModalBoxCloser: no button \"%s\" in the modal box", qUtf8Printable(buttonText));
            // Closing the box ends its event loop, so a wrong button text leaves a warning instead
            // of a test that hangs.
            box->close();
            return true;
        }
        break;
    case Answer::Close:
        box->close();
        return true;
    }
    if (button) {
        button->click();
        return true;
    }
    // Only Accept and Reject get here, as the other two answers have returned or found their
    // button.
    if (auto *dialog = qobject_cast<QDialog *>(box)) {
        if (answer == Answer::Accept) {
            dialog->accept();
        } else {
            dialog->reject();
        }
    } else {
        box->close();
    }
    return true;
}
