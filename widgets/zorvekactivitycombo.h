/*
    The non-editable combo of investment activities (buy, sell, dividend ...),
    whose ids are the values of eCorvani::Split::InvestmentTransactionType.
*/

#ifndef ZORVEKACTIVITYCOMBO_H
#define ZORVEKACTIVITYCOMBO_H

#include "zorvekmvccombo.h"
#include "zvk_widgets_export.h"

#include "corvanienums.h"

class ZorvekActivityComboPrivate;

class ZVK_WIDGETS_EXPORT ZorvekActivityCombo : public ZorvekMVCCombo
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekActivityCombo)

public:
    explicit ZorvekActivityCombo(QWidget *parent = nullptr);
    ~ZorvekActivityCombo() override;

    /// Stores @p activity and selects its entry; emits nothing.
    void setActivity(eCorvani::Split::InvestmentTransactionType activity);
    /// The stored activity; -1 until one is set or chosen.
    eCorvani::Split::InvestmentTransactionType activity() const;

Q_SIGNALS:
    void activitySelected(eCorvani::Split::InvestmentTransactionType);

protected Q_SLOTS:
    /// Stores the activity of @p id (when it names one) and announces the
    /// stored activity.
    void slotSetActivity(const QString &id);

private:
    Q_DECLARE_PRIVATE(ZorvekActivityCombo)
};

#endif
