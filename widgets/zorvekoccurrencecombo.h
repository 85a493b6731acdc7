/*
    An id combo whose ids are schedule occurrences. The filled variants are
    ZorvekFrequencyCombo and ZorvekOccurrencePeriodCombo.
*/

#ifndef ZORVEKOCCURRENCECOMBO_H
#define ZORVEKOCCURRENCECOMBO_H

#include "zvk_widgets_export.h"

#include "corvanienums.h"
#include "zorvekgeneralcombo.h"

class ZVK_WIDGETS_EXPORT ZorvekOccurrenceCombo : public ZorvekGeneralCombo
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekOccurrenceCombo)

public:
    explicit ZorvekOccurrenceCombo(QWidget *parent = nullptr);
    ~ZorvekOccurrenceCombo() override;

    eCorvani::Schedule::Occurrence currentItem() const;
};

#endif
