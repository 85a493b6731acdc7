/*
    What the payee identifier delegates share: an identifier painted as a
    small card of two lines (a bold title with the kind on the right, below
    it two plain texts), their size hint, and the editor a view has open on
    an index.
*/

#ifndef PAYEEIDENTIFIERCARD_P_H
#define PAYEEIDENTIFIERCARD_P_H

#include "payeeidentifier.h"
#include "payeeidentifiermodel.h"
#include "payeeidentifiertyped.h"

#include <QAbstractItemDelegate>
#include <QModelIndex>
#include <QSize>
#include <QString>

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

/// The size hint of an open editor; otherwise three lines of the
/// initialised @p option's font high and @p widthInX times the width of "X"
/// wide, plus @p margins focus-frame margins and one pixel for each.
QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index, int widthInX, int margins);

/// Calls @p work with the identifier of @p index seen as @p Payload; false,
/// without calling, for a row that holds none or one of another kind (the
/// container model's empty row, say), since an exception must not leave a
/// paint event or a view's call.
template<typename Payload, typename Work>
bool withIdentifier(const QModelIndex &index, Work &&work)
{
    try {
        payeeIdentifierTyped<Payload> typed(index.data(payeeIdentifierModel::PayeeIdentifier).value<payeeIdentifier>());
        work(typed);
        return true;
    } catch (const payeeIdentifier::empty &) {
    } catch (const payeeIdentifier::badCast &) {
    }
    return false;
}

/// A new @p Editor below @p parent whose commitData and closeEditor are
/// passed on as @p delegate's own; announces the size change of @p index.
template<typename Editor>
Editor *createEditor(const QAbstractItemDelegate *delegate, QWidget *parent, const QModelIndex &index)
{
    // The signals are the delegate's own; emitting them changes nothing of it.
    auto *const self = const_cast<QAbstractItemDelegate *>(delegate);
    auto *const editor = new Editor(parent);
    QObject::connect(editor, &Editor::commitData, self, &QAbstractItemDelegate::commitData);
    QObject::connect(editor, &Editor::closeEditor, self, [self](QWidget *widget) {
        Q_EMIT self->closeEditor(widget);
    });
    Q_EMIT self->sizeHintChanged(index);
    return editor;
}

/// Shows the identifier of @p index in @p editor, when it is an @p Editor
/// and the row holds an identifier of @p Payload's kind.
template<typename Payload, typename Editor>
void setEditorData(QWidget *editor, const QModelIndex &index)
{
    if (auto *const edit = qobject_cast<Editor *>(editor)) {
        withIdentifier<Payload>(index, [edit](const payeeIdentifierTyped<Payload> &typed) {
            edit->setIdentifier(typed);
        });
    }
}
}

#endif
