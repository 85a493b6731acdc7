#include "nationalaccountdelegate.h"

#include "nationalaccountedit.h"
#include "payeeidentifiercard_p.h"

#include "nationalaccount.h"
#include "payeeidentifiermodel.h"

#include <KLocalizedString>

using payeeIdentifiers::nationalAccount;

namespace
{
constexpr int identifierRole = payeeIdentifierModel::PayeeIdentifier;

payeeIdentifier identifierAt(const QModelIndex &index)
{
    return index.data(identifierRole).value<payeeIdentifier>();
}
}

nationalAccountDelegate::nationalAccountDelegate(QObject *parent, const QList<QVariant> &args)
    : QStyledItemDelegate(parent)
{
    Q_UNUSED(args)
}

void nationalAccountDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (!PayeeIdentifierCard::drawPanel(painter, opt, index)) {
        return;
    }
    // An exception must not leave a paint event: other rows get the panel only.
    try {
        const payeeIdentifierTyped<nationalAccount> typed(identifierAt(index));
        PayeeIdentifierCard::drawTexts(painter, opt, {typed->accountNumber(), i18n("National Account"), typed->bankCode(), QString()});
    } catch (const payeeIdentifier::empty &) {
    } catch (const payeeIdentifier::badCast &) {
    }
}

QSize nationalAccountDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (const QWidget *const editor = PayeeIdentifierCard::openEditor(option, index)) {
        return editor->sizeHint();
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    return PayeeIdentifierCard::sizeHint(opt, 28, 2);
}

QWidget *nationalAccountDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(option)
    auto *const self = const_cast<nationalAccountDelegate *>(this);
    auto *const editor = new nationalAccountEdit(parent);
    connect(editor, &nationalAccountEdit::commitData, self, &QAbstractItemDelegate::commitData);
    connect(editor, &nationalAccountEdit::closeEditor, self, [self](QWidget *widget) {
        Q_EMIT self->closeEditor(widget);
    });
    Q_EMIT self->sizeHintChanged(index);
    return editor;
}

void nationalAccountDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *const edit = qobject_cast<nationalAccountEdit *>(editor);
    if (!edit) {
        return;
    }
    try {
        edit->setIdentifier(payeeIdentifierTyped<nationalAccount>(identifierAt(index)));
    } catch (const payeeIdentifier::empty &) {
    } catch (const payeeIdentifier::badCast &) {
    }
}

void nationalAccountDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *const edit = qobject_cast<nationalAccountEdit *>(editor);
    if (!edit || !model) {
        return;
    }
    try {
        payeeIdentifierTyped<nationalAccount> typed(identifierAt(index));
        typed->setAccountNumber(edit->accountNumber());
        typed->setBankCode(edit->institutionCode());
        model->setData(index, QVariant::fromValue<payeeIdentifier>(typed), identifierRole);
    } catch (const payeeIdentifier::empty &) {
    } catch (const payeeIdentifier::badCast &) {
    }
}

void nationalAccountDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(index)
    editor->setGeometry(option.rect);
}
