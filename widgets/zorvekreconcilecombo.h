/*
    The non-editable combo of reconciliation states: reconciled, cleared,
    not reconciled and a blank don't-care entry (any state).
*/

#ifndef ZORVEKRECONCILECOMBO_H
#define ZORVEKRECONCILECOMBO_H

#include "zorvekmvccombo.h"
#include "zvk_widgets_export.h"

#include "corvanienums.h"

class ZVK_WIDGETS_EXPORT ZorvekReconcileCombo : public ZorvekMVCCombo
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekReconcileCombo)

public:
    explicit ZorvekReconcileCombo(QWidget *parent = nullptr);
    ~ZorvekReconcileCombo() override;

    /// Selects the entry of @p state; Finalized has none, so no entry is
    /// current then.
    void setState(eCorvani::Split::State state);
    /// The state of the current entry; NotReconciled when there is none.
    eCorvani::Split::State state() const;
    /// Removes the blank don't-care entry.
    void removeDontCare();

protected Q_SLOTS:
    void slotSetState(const QString &id);
};

#endif
