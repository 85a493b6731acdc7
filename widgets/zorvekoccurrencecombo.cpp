/*
 * Casts the integer id of the base combo back to an occurrence; no current entry gives the value
 * 0.
 */
#include "zorvekoccurrencecombo.h"

ZorvekOccurrenceCombo::ZorvekOccurrenceCombo(QWidget *parent)
    : ZorvekGeneralCombo(parent)
{
}

ZorvekOccurrenceCombo::~ZorvekOccurrenceCombo() = default;

eCorvani::Schedule::Occurrence ZorvekOccurrenceCombo::currentItem() const
{
    return static_cast<eCorvani::Schedule::Occurrence>(ZorvekGeneralCombo::currentItem());
}
