/*
 * Builds the checkable column menu, runs it and reads a chosen entry back; the column number
 * travels as the object name of the action.
 */
#include "columnsmenu.h"

#include <KLocalizedString>

#include <QAction>
#include <QCursor>
#include <QMenu>

QMenu *ColumnsMenu::build(const QVector<int> &offered, const std::function<QString(int)> &name, const std::function<bool(int)> &isVisible, QWidget *parent)
{
    auto *menu = new QMenu(i18n("Displayed columns"), parent);
    for (const int column : offered) {
        QAction *action = menu->addAction(name(column));
        action->setObjectName(QString::number(column));
        action->setCheckable(true);
        action->setChecked(isVisible(column));
    }
    return menu;
}

QAction *ColumnsMenu::choose(QMenu *menu)
{
    return menu->exec(QCursor::pos());
}

bool ColumnsMenu::entry(const QAction *action, int &column, bool &checked)
{
    if (!action || !action->isCheckable()) {
        return false;
    }
    // A name that is not a number leaves ok false and column at 0, so such entries of another menu
    // are refused.
    bool ok = false;
    column = action->objectName().toInt(&ok);
    checked = action->isChecked();
    return ok;
}
