/*
 * Adds an action at the trailing end of a line edit and drives it with two signals: textChanged
 * decides whether it is visible, triggered switches the echo mode. Icon and echo mode are changed
 * together.
 */
#include "passwordtoggle.h"

#include "icons.h"

#include <KLocalizedString>

#include <QAction>
#include <QLineEdit>

PasswordToggle::PasswordToggle(QLineEdit *parent)
    : QObject(parent)
    , m_lineEdit(parent)
{
    m_toggleAction = m_lineEdit->addAction(Icons::get(Icons::Icon::Visibility), QLineEdit::TrailingPosition);
    m_toggleAction->setVisible(false);
    m_toggleAction->setToolTip(i18n("Change the visibility of the password"));
    connect(m_lineEdit, &QLineEdit::textChanged, this, &PasswordToggle::toggleEchoModeAction);
    connect(m_toggleAction, &QAction::triggered, this, &PasswordToggle::toggleEchoMode);
}

PasswordToggle::~PasswordToggle() = default;

void PasswordToggle::toggleEchoModeAction(const QString &text)
{
    if (m_toggleAction) {
        m_toggleAction->setVisible(!text.isEmpty());
    }
}

void PasswordToggle::toggleEchoMode()
{
    // Both are QPointers, which turn null when the edit or the action is destroyed.
    if (!m_lineEdit || !m_toggleAction) {
        return;
    }
    if (m_lineEdit->echoMode() == QLineEdit::Password) {
        m_lineEdit->setEchoMode(QLineEdit::Normal);
        m_toggleAction->setIcon(Icons::get(Icons::Icon::Hint));
    } else if (m_lineEdit->echoMode() == QLineEdit::Normal) {
        // Only Normal turns back to Password; another mode, such as NoEcho, is left alone.
        m_lineEdit->setEchoMode(QLineEdit::Password);
        m_toggleAction->setIcon(Icons::get(Icons::Icon::Visibility));
    }
}
