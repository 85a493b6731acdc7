#include "zorvekpayeecombo.h"

#include "zorvekcomboentries.h"

#include "corvanipayee.h"

ZorvekPayeeCombo::ZorvekPayeeCombo(QWidget *parent)
    : ZorvekMVCCombo(true, parent)
{
}

ZorvekPayeeCombo::~ZorvekPayeeCombo() = default;

void ZorvekPayeeCombo::loadPayees(const QList<CorvaniPayee> &list)
{
    QVector<ZorvekComboEntry> entries;
    entries.reserve(list.size());
    for (const CorvaniPayee &payee : list) {
        entries.append({payee.name(), payee.id()});
    }
    // The empty entry goes first whatever the names: sort the payees alone.
    sortComboEntries(entries);
    fillCombo(this, entries);
}
