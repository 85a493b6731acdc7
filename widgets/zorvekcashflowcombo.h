/*
    The non-editable combo of the direction money moves in (paid or received,
    pay to or from), with a blank don't-care entry first.
*/

#ifndef ZORVEKCASHFLOWCOMBO_H
#define ZORVEKCASHFLOWCOMBO_H

#include "widgetenums.h"
#include "zorvekmvccombo.h"
#include "zvk_widgets_export.h"

#include "corvanienums.h"

class ZorvekCashFlowComboPrivate;

class ZVK_WIDGETS_EXPORT ZorvekCashFlowCombo : public ZorvekMVCCombo
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekCashFlowCombo)

public:
    /// Categories (income and expense) say "Received" and "Paid", other
    /// accounts "Pay to" and "From".
    explicit ZorvekCashFlowCombo(eCorvani::Account::Type accountType, QWidget *parent = nullptr);
    ~ZorvekCashFlowCombo() override;

    /// Stores @p direction and selects its entry; emits nothing.
    void setDirection(eWidgets::eRegister::CashFlowDirection direction);
    eWidgets::eRegister::CashFlowDirection direction() const;
    /// Removes the blank don't-care entry.
    void removeDontCare();

Q_SIGNALS:
    void directionSelected(eWidgets::eRegister::CashFlowDirection);

protected Q_SLOTS:
    /// Stores the direction of @p id (when it names one) and announces the
    /// stored direction.
    void slotSetDirection(const QString &id);

private:
    Q_DECLARE_PRIVATE(ZorvekCashFlowCombo)
};

#endif
