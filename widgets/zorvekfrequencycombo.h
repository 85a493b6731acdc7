/*
    How often a schedule recurs: the occurrences a schedule can use, from
    "Once" to "Every other year".
*/

#ifndef ZORVEKFREQUENCYCOMBO_H
#define ZORVEKFREQUENCYCOMBO_H

#include "zvk_widgets_export.h"

#include "zorvekoccurrencecombo.h"

#include <QVariant>

class ZVK_WIDGETS_EXPORT ZorvekFrequencyCombo : public ZorvekOccurrenceCombo
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekFrequencyCombo)
    Q_PROPERTY(QVariant data READ currentData WRITE setCurrentData STORED false)

public:
    explicit ZorvekFrequencyCombo(QWidget *parent = nullptr);
    ~ZorvekFrequencyCombo() override;

    /// The user data of the current entry; invalid when none is current.
    QVariant currentData() const;
    /// Replaces the user data of the current entry, if there is one.
    void setCurrentData(QVariant data);

    /// The days between two events of the current occurrence (0 when unsupported).
    int daysBetweenEvents() const;
    /// The events per year of the current occurrence (0 when unsupported).
    int eventsPerYear() const;

Q_SIGNALS:
    void currentDataChanged(QVariant data);

protected Q_SLOTS:
    void slotCurrentDataChanged();
};

#endif
