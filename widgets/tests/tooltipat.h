/*
    The tool tip a user gets by resting the mouse on a widget: the help
    event the toolkit sends, and the text the tool tip then shows.
*/

#ifndef TOOLTIPAT_H
#define TOOLTIPAT_H

#include <QApplication>
#include <QHelpEvent>
#include <QPoint>
#include <QString>
#include <QToolTip>
#include <QWidget>

/// The text of the tool tip shown for @p at in @p widget; empty when none shows.
inline QString toolTipAt(QWidget *widget, const QPoint &at)
{
    QToolTip::hideText();
    QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}

inline QString toolTipAt(QWidget *widget)
{
    return toolTipAt(widget, widget->rect().center());
}

#endif
