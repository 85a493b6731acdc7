/*
 * Keeps an integer id in each entry's user data and searches that data to turn ids into positions,
 * so texts play no part in selecting or removing. Moving the highlight in the open list reports
 * the entry's id through itemSelected().
 */
#include "zorvekgeneralcombo.h"

ZorvekGeneralCombo::ZorvekGeneralCombo(QWidget *parent)
    : KComboBox(parent)
{
    connect(this, QOverload<int>::of(&QComboBox::highlighted), this, &ZorvekGeneralCombo::slotChangeItem);
}

ZorvekGeneralCombo::~ZorvekGeneralCombo() = default;

void ZorvekGeneralCombo::setCurrentItem(int id)
{
    setCurrentIndex(findData(QVariant(id), Qt::UserRole, Qt::MatchExactly));
}

int ZorvekGeneralCombo::currentItem() const
{
    // With no current entry the data is invalid and converts to 0, the same result as an entry
    // with id 0.
    return itemData(currentIndex(), Qt::UserRole).toInt();
}

void ZorvekGeneralCombo::insertItem(const QString &text, int id, int index)
{
    KComboBox::insertItem(index, text, QVariant(id));
}

void ZorvekGeneralCombo::removeItem(int id)
{
    const int index = findData(QVariant(id), Qt::UserRole, Qt::MatchExactly);
    if (index != -1) {
        KComboBox::removeItem(index);
    }
}

void ZorvekGeneralCombo::clear()
{
    KComboBox::clear();
}

void ZorvekGeneralCombo::slotChangeItem(int idx)
{
    Q_EMIT itemSelected(itemData(idx, Qt::UserRole).toInt());
}
