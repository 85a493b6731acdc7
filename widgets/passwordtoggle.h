/*
    Adds a show/hide button to a password line edit. The toggle is a child
    of the edit it serves.
*/

#ifndef PASSWORDTOGGLE_H
#define PASSWORDTOGGLE_H

#include "zvk_widgets_export.h"

#include <QObject>
#include <QPointer>

class QAction;
class QLineEdit;

class ZVK_WIDGETS_EXPORT PasswordToggle : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PasswordToggle)

public:
    explicit PasswordToggle(QLineEdit *parent);
    ~PasswordToggle() override;

protected Q_SLOTS:
    /// The button shows exactly while the edit holds text.
    void toggleEchoModeAction(const QString &text);
    /// Switches between password and normal echo.
    void toggleEchoMode();

private:
    QPointer<QLineEdit> m_lineEdit;
    QPointer<QAction> m_toggleAction;
};

#endif
