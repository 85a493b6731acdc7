/*
    The period unit of a schedule: once, day, week, half-month, month, year.
*/

#ifndef ZORVEKOCCURRENCEPERIODCOMBO_H
#define ZORVEKOCCURRENCEPERIODCOMBO_H

#include "zvk_widgets_export.h"

#include "zorvekoccurrencecombo.h"

class ZVK_WIDGETS_EXPORT ZorvekOccurrencePeriodCombo : public ZorvekOccurrenceCombo
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekOccurrencePeriodCombo)

public:
    explicit ZorvekOccurrencePeriodCombo(QWidget *parent = nullptr);
    ~ZorvekOccurrencePeriodCombo() override;
};

#endif
