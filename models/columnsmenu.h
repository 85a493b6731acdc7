/*
    The "Displayed columns" menu of the proxies and views that let the user
    choose columns: one checkable entry per optional column. Building the
    menu and reading the chosen entry are apart, so that views and tests
    drive them without a modal exec.
*/

#ifndef COLUMNSMENU_H
#define COLUMNSMENU_H

#include "zvk_models_export.h"

#include <QString>
#include <QVector>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace ColumnsMenu
{
/// A menu titled "Displayed columns" with one checkable entry per column
/// of @p offered, in that order: text @p name of the column, object name
/// its number, checked when @p isVisible says so.
ZVK_MODELS_EXPORT QMenu *
build(const QVector<int> &offered, const std::function<QString(int)> &name, const std::function<bool(int)> &isVisible, QWidget *parent);

/// Shows @p menu at the mouse cursor and waits; the chosen entry or null.
ZVK_MODELS_EXPORT QAction *choose(QMenu *menu);

/// The column number and check state of a menu entry; false for null or
/// an entry of another menu.
ZVK_MODELS_EXPORT bool entry(const QAction *action, int &column, bool &checked);
}

#endif
