/*
 * Offers the units of a schedule's period in array order, each entry carrying its occurrence as
 * the id that the base class reads back.
 */
#include "zorvekoccurrenceperiodcombo.h"

#include "corvanischedule.h"

#include <KLocalizedString>

using Occurrence = eCorvani::Schedule::Occurrence;

ZorvekOccurrencePeriodCombo::ZorvekOccurrencePeriodCombo(QWidget *parent)
    : ZorvekOccurrenceCombo(parent)
{
    static const Occurrence units[] = {
        Occurrence::Once,
        Occurrence::Daily,
        Occurrence::Weekly,
        Occurrence::EveryHalfMonth,
        Occurrence::Monthly,
        Occurrence::Yearly,
    };
    for (const Occurrence unit : units) {
        const QByteArray text = CorvaniSchedule::occurrencePeriodToString(unit).toLatin1();
        // Inserting at count() appends; the default index would reverse the order.
        insertItem(i18nc("Schedule occurrence period", text.constData()), static_cast<int>(unit), count());
    }
}

ZorvekOccurrencePeriodCombo::~ZorvekOccurrencePeriodCombo() = default;
