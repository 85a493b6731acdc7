/*
 * Draws an IBAN/BIC identifier and carries the edited one back to the model. Painting, size and
 * the creation and filling of the editor are handed to PayeeIdentifierCard; the rules for writing
 * are in setModelData(). One open editor can bring many writes, since ibanBicItemEdit asks for a
 * commit after each change, so the delegate has to remember which row the first write on an empty
 * row added. It keeps that in a dynamic property of the editor, which ends with the editor.
 */
#include "ibanbicitemdelegate.h"

#include "ibanbicitemedit.h"
#include "payeeidentifiercard_p.h"

#include "ibanbic.h"
#include "payeeidentifiermodel.h"

#include <KLocalizedString>

#include <QPersistentModelIndex>

using payeeIdentifiers::ibanBic;

namespace
{
constexpr int identifierRole = payeeIdentifierModel::PayeeIdentifier;

// Where an editor opened on an empty row put the identifier it added.
const char addedRowProperty[] = "zvkAddedIdentifierRow";

// A row without stored data gives a default identifier; setModelData() takes an empty iid() as the
// mark of an empty row.
payeeIdentifier identifierAt(const QModelIndex &index)
{
    return index.data(identifierRole).value<payeeIdentifier>();
}
}

ibanBicItemDelegate::ibanBicItemDelegate(QObject *parent, const QList<QVariant> &args)
    : QStyledItemDelegate(parent)
{
    Q_UNUSED(args)
}

void ibanBicItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (PayeeIdentifierCard::drawPanel(painter, opt, index)) {
        PayeeIdentifierCard::withIdentifier<ibanBic>(index, [&](const payeeIdentifierTyped<ibanBic> &typed) {
            PayeeIdentifierCard::drawTexts(painter,
                                           opt,
                                           {typed->paperformatIban(QStringLiteral(" ")), i18n("IBAN & BIC"), typed->institutionName(), typed->storedBic()});
        });
    }
}

QSize ibanBicItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    return PayeeIdentifierCard::sizeHint(opt, index, 43, 3);
}

QWidget *ibanBicItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(option)
    return PayeeIdentifierCard::createEditor<ibanBicItemEdit>(this, parent, index);
}

void ibanBicItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    PayeeIdentifierCard::setEditorData<ibanBic, ibanBicItemEdit>(editor, index);
}

void ibanBicItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *const edit = qobject_cast<ibanBicItemEdit *>(editor);
    if (!edit || !model) {
        return;
    }
    const payeeIdentifier identifier = edit->identifier();
    if (identifier.iid().isEmpty()) {
        return; // nothing was typed on an empty row
    }
    const QVariant value = QVariant::fromValue(identifier);

    const QString kind = identifierAt(index).iid();
    if (!kind.isEmpty()) {
        if (kind == ibanBic::staticPayeeIdentifierIid()) {
            model->setData(index, value, identifierRole);
        }
        return; // an identifier of another kind is not ours to replace
    }

    // The empty row: writing there appends, and the editor stays on the new
    // empty row below. Its next writes belong to the identifier it added.
    const QPersistentModelIndex added = editor->property(addedRowProperty).value<QPersistentModelIndex>();
    // The remembered index turns invalid when its row is removed, and the next write then goes to
    // the empty row again.
    if (added.isValid()) {
        model->setData(added, value, identifierRole);
        return;
    }
    // A grown row count shows that the write appended. With 3 rows and the empty one at row 2, the
    // write leaves 4 rows and the new identifier at row 2. The index is made after the write,
    // because a persistent index made before it could have moved down with the empty row.
    const int rows = model->rowCount(index.parent());
    if (model->setData(index, value, identifierRole) && model->rowCount(index.parent()) > rows) {
        editor->setProperty(addedRowProperty, QVariant::fromValue(QPersistentModelIndex(model->index(index.row(), index.column(), index.parent()))));
    }
}

void ibanBicItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(index)
    editor->setGeometry(option.rect);
}
