/*
    What the payee identifier delegates share: an identifier painted as a
    small card of two lines (a bold title with the kind on the right, below
    it two plain texts), their size hint, and the editor a view has open on
    an index.
*/

#ifndef PAYEEIDENTIFIERCARD_P_H
#define PAYEEIDENTIFIERCARD_P_H

#include <QSize>
#include <QString>

class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class QWidget;

namespace PayeeIdentifierCard
{
struct Texts {
    QString title;
    QString kind;
    QString lowerLeft;
    QString lowerRight;
};

/// The editor that the view of @p option has open on @p index, or null.
QWidget *openEditor(const QStyleOptionViewItem &option, const QModelIndex &index);

/// Draws the item panel of the initialised @p option; false when an editor
/// covers the index, so that nothing more should be painted.
bool drawPanel(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index);

/// Draws the card's texts inside the initialised @p option's rectangle.
void drawTexts(QPainter *painter, const QStyleOptionViewItem &option, const Texts &texts);

/// Three lines of @p option's font high; @p widthInX times the width of "X"
/// wide, plus @p margins focus-frame margins and one pixel for each.
QSize sizeHint(const QStyleOptionViewItem &option, int widthInX, int margins);
}

#endif
