/*
 * Offers a blank entry and two directions whose wording depends on the account type while the
 * stored values stay the same. Entry ids are the enum values as decimal text, by which
 * setDirection() selects an entry and slotSetDirection() maps a choice back to a direction before
 * announcing it.
 */
#include "zorvekcashflowcombo.h"
#include "zorvekmvccombo_p.h"

#include <KLocalizedString>

using Direction = eWidgets::eRegister::CashFlowDirection;

class ZorvekCashFlowComboPrivate : public ZorvekMVCComboPrivate
{
public:
    Direction direction = Direction::Unknown;
};

ZorvekCashFlowCombo::ZorvekCashFlowCombo(eCorvani::Account::Type accountType, QWidget *parent)
    : ZorvekMVCCombo(*new ZorvekCashFlowComboPrivate, false, parent)
{
    addItem(QStringLiteral(" "), static_cast<int>(Direction::Unknown));
    if (accountType == eCorvani::Account::Type::Income || accountType == eCorvani::Account::Type::Expense) {
        // Payment reads "Received" for a category but "Pay to" otherwise, so callers must compare
        // directions, not labels.
        addItem(i18nc("Activity for income categories", "Received"), static_cast<int>(Direction::Payment));
        addItem(i18nc("Activity for expense categories", "Paid"), static_cast<int>(Direction::Deposit));
    } else {
        addItem(i18nc("Payee", "Pay to"), static_cast<int>(Direction::Payment));
        addItem(i18nc("Payer", "From"), static_cast<int>(Direction::Deposit));
    }
    connect(this, &ZorvekMVCCombo::itemSelected, this, &ZorvekCashFlowCombo::slotSetDirection);
}

ZorvekCashFlowCombo::~ZorvekCashFlowCombo() = default;

void ZorvekCashFlowCombo::setDirection(Direction direction)
{
    Q_D(ZorvekCashFlowCombo);
    d->direction = direction;
    setSelectedItem(QString::number(static_cast<int>(direction)));
}

Direction ZorvekCashFlowCombo::direction() const
{
    Q_D(const ZorvekCashFlowCombo);
    return d->direction;
}

void ZorvekCashFlowCombo::removeDontCare()
{
    const int row = indexOfId(QString::number(static_cast<int>(Direction::Unknown)));
    // The check keeps a repeated call from removing anything once the entry is gone.
    if (row >= 0) {
        removeItem(row);
    }
}

void ZorvekCashFlowCombo::slotSetDirection(const QString &id)
{
    Q_D(ZorvekCashFlowCombo);
    // Unknown is accepted too, so choosing the blank entry replaces an earlier direction.
    for (const Direction direction : {Direction::Deposit, Direction::Payment, Direction::Unknown}) {
        if (id == QString::number(static_cast<int>(direction))) {
            d->direction = direction;
            break;
        }
    }
    Q_EMIT directionSelected(d->direction);
    update();
}
