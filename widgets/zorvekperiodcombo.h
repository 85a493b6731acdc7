/*
    The date-range presets of the transaction filter, from "User defined" at
    the top to "All dates" at the bottom, and the dates a preset stands for.
*/

#ifndef ZORVEKPERIODCOMBO_H
#define ZORVEKPERIODCOMBO_H

#include "zvk_widgets_export.h"

#include "corvanienums.h"
#include "zorvekgeneralcombo.h"

#include <QDate>

class ZVK_WIDGETS_EXPORT ZorvekPeriodCombo : public ZorvekGeneralCombo
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekPeriodCombo)

public:
    explicit ZorvekPeriodCombo(QWidget *parent = nullptr);
    ~ZorvekPeriodCombo() override;

    /// A value past the last preset selects "User defined".
    void setCurrentItem(eCorvani::TransactionFilter::Date id);
    eCorvani::TransactionFilter::Date currentItem() const;

    /// The first day of the preset's range as of today; invalid when open or unknown.
    static QDate start(eCorvani::TransactionFilter::Date id);
    /// The last day of the preset's range as of today; invalid when open or unknown.
    static QDate end(eCorvani::TransactionFilter::Date id);
};

#endif
