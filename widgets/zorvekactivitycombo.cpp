/*
 * Offers the investment transaction types in a combo box and keeps the chosen one as an enum
 * value. Entries are identified by the enum's number, which travels as a decimal string:
 * setActivity turns the value into such an id, and slotSetActivity turns a picked id back and
 * announces it.
 */
#include "zorvekactivitycombo.h"
#include "zorvekmvccombo_p.h"

#include <KLocalizedString>

using Activity = eCorvani::Split::InvestmentTransactionType;

class ZorvekActivityComboPrivate : public ZorvekMVCComboPrivate
{
public:
    // Matches no entry, and is what activity() returns until one is set or picked.
    Activity activity = static_cast<Activity>(-1);
};

ZorvekActivityCombo::ZorvekActivityCombo(QWidget *parent)
    : ZorvekMVCCombo(*new ZorvekActivityComboPrivate, false, parent)
{
    const struct {
        Activity activity;
        QString text;
    } entries[] = {
        {Activity::BuyShares, i18n("Buy shares")},
        {Activity::SellShares, i18n("Sell shares")},
        {Activity::Dividend, i18n("Dividend")},
        {Activity::ReinvestDividend, i18n("Reinvest dividend")},
        {Activity::Yield, i18n("Yield")},
        {Activity::AddShares, i18n("Add shares")},
        {Activity::RemoveShares, i18n("Remove shares")},
        {Activity::SplitShares, i18n("Split shares")},
        {Activity::InterestIncome, i18n("Interest Income")},
    };
    for (const auto &entry : entries) {
        addItem(entry.text, static_cast<int>(entry.activity));
    }
    // Connected after the entries are added, so filling the combo can't reach the slot.
    connect(this, &ZorvekMVCCombo::itemSelected, this, &ZorvekActivityCombo::slotSetActivity);
}

ZorvekActivityCombo::~ZorvekActivityCombo() = default;

void ZorvekActivityCombo::setActivity(Activity activity)
{
    Q_D(ZorvekActivityCombo);
    d->activity = activity;
    setSelectedItem(QString::number(static_cast<int>(activity)));
}

Activity ZorvekActivityCombo::activity() const
{
    Q_D(const ZorvekActivityCombo);
    return d->activity;
}

void ZorvekActivityCombo::slotSetActivity(const QString &id)
{
    Q_D(ZorvekActivityCombo);
    // Relies on the enum's values running without gaps from BuyShares to InterestIncome. An id
    // outside that range leaves the stored activity unchanged, and that old value is then emitted.
    for (int value = static_cast<int>(Activity::BuyShares); value <= static_cast<int>(Activity::InterestIncome); ++value) {
        if (id == QString::number(value)) {
            d->activity = static_cast<Activity>(value);
            break;
        }
    }
    Q_EMIT activitySelected(d->activity);
    update();
}
