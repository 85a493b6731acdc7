/*
 * Hands the work of an item delegate to the PayeeIdentifierCard helpers and supplies what is
 * particular to this kind: the texts, the card's size and the editor type. Painting and writing
 * both go through withIdentifier(), which passes the row's typed identifier to a callback. For an
 * edit the view asks for an editor, fills it with setEditorData() and calls setModelData() on
 * commit.
 */
#include "nationalaccountdelegate.h"

#include "nationalaccountedit.h"
#include "payeeidentifiercard_p.h"

#include "nationalaccount.h"
#include "payeeidentifiermodel.h"

#include <KLocalizedString>

using payeeIdentifiers::nationalAccount;

nationalAccountDelegate::nationalAccountDelegate(QObject *parent, const QList<QVariant> &args)
    : QStyledItemDelegate(parent)
{
    Q_UNUSED(args)
}

void nationalAccountDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // False while an editor sits on the row, so that no text is painted beneath it.
    if (PayeeIdentifierCard::drawPanel(painter, opt, index)) {
        PayeeIdentifierCard::withIdentifier<nationalAccount>(index, [&](const payeeIdentifierTyped<nationalAccount> &typed) {
            PayeeIdentifierCard::drawTexts(painter, opt, {typed->accountNumber(), i18n("National Account"), typed->bankCode(), QString()});
        });
    }
}

QSize nationalAccountDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Asks for a width of 28 letters X, with 2 margins added.
    return PayeeIdentifierCard::sizeHint(opt, index, 28, 2);
}

QWidget *nationalAccountDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(option)
    return PayeeIdentifierCard::createEditor<nationalAccountEdit>(this, parent, index);
}

void nationalAccountDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    PayeeIdentifierCard::setEditorData<nationalAccount, nationalAccountEdit>(editor, index);
}

void nationalAccountDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // The cast gives null for an editor of another class, and nothing is written then.
    auto *const edit = qobject_cast<nationalAccountEdit *>(editor);
    if (!edit || !model) {
        return;
    }
    // Starts from the identifier in the model at commit time and replaces only these two fields.
    PayeeIdentifierCard::withIdentifier<nationalAccount>(index, [&](payeeIdentifierTyped<nationalAccount> &typed) {
        typed->setAccountNumber(edit->accountNumber());
        typed->setBankCode(edit->institutionCode());
        model->setData(index, QVariant::fromValue<payeeIdentifier>(typed), payeeIdentifierModel::PayeeIdentifier);
    });
}

void nationalAccountDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(index)
    editor->setGeometry(option.rect);
}
