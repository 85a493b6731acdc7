/*
    Closes the modal box a widget under test opens. A test arms a closer
    before the action that runs the box's own event loop; the closer polls
    for the active modal widget, lets the test look at it, then accepts,
    rejects or clicks the button with a given text, and records what it saw.

    Message boxes and dialogs with a button box are answered through their
    buttons, so the box returns what a user's click would return.
*/

#ifndef ZVK_TESTSUPPORT_MODALBOXCLOSER_H
#define ZVK_TESTSUPPORT_MODALBOXCLOSER_H

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

class ModalBoxCloser : public QObject
{
    Q_OBJECT

public:
    enum class Answer {
        Accept, ///< the accepting (or "Yes") button, else QDialog::accept
        Reject, ///< the rejecting (or "No") button, else QDialog::reject
        Close, ///< the window's close, as the title bar's button
        Button, ///< the button whose text (mnemonic marks removed) is given
    };

    /// Answers every modal box that shows while the closer lives, until
    /// setLimit() boxes were answered.
    explicit ModalBoxCloser(Answer answer = Answer::Accept, const QString &buttonText = QString(), QObject *parent = nullptr);
    ~ModalBoxCloser() override;

    /// Called with each box before it is answered (to fill in fields).
    void setInspector(std::function<void(QWidget *)> inspector);
    /// How many boxes to answer; 0 (the default) for no limit.
    void setLimit(int limit);

    /// The number of boxes answered.
    int count() const;
    /// The window titles of the boxes answered, in order.
    QStringList titles() const;
    /// The main texts of the message boxes answered (label text otherwise).
    QStringList texts() const;

    /// Answers the active modal widget now; false when there is none.
    static bool answerActive(Answer answer, const QString &buttonText = QString());

private:
    void poll();
    static QString mainText(QWidget *box);

    Answer m_answer;
    QString m_buttonText;
    std::function<void(QWidget *)> m_inspector;
    int m_limit = 0;
    QStringList m_titles;
    QStringList m_texts;
    QPointer<QWidget> m_lastBox;
    QTimer m_timer;
};

#endif
