/*
 * Fills a combo with the occurrences a schedule can recur by, each entry showing a translated text
 * and keeping its occurrence as an integer id. The id lives in the entry's user data, which the
 * inherited currentItem() turns back into an occurrence for the day and yearly counts. Index
 * changes are passed on as currentDataChanged() with that data.
 */
#include "zorvekfrequencycombo.h"

#include "corvanischedule.h"

#include <KLocalizedString>

using Occurrence = eCorvani::Schedule::Occurrence;

ZorvekFrequencyCombo::ZorvekFrequencyCombo(QWidget *parent)
    : ZorvekOccurrenceCombo(parent)
{
    // Any, Fortnightly and Quarterly are not offered.
    static const Occurrence occurrences[] = {
        Occurrence::Once,
        Occurrence::Daily,
        Occurrence::Weekly,
        Occurrence::EveryOtherWeek,
        Occurrence::EveryHalfMonth,
        Occurrence::EveryThreeWeeks,
        Occurrence::EveryThirtyDays,
        Occurrence::EveryFourWeeks,
        Occurrence::Monthly,
        Occurrence::EveryEightWeeks,
        Occurrence::EveryTwoMonths,
        Occurrence::EveryThreeMonths,
        Occurrence::EveryFourMonths,
        Occurrence::TwiceYearly,
        Occurrence::Yearly,
        Occurrence::EveryOtherYear,
    };
    for (const Occurrence occurrence : occurrences) {
        const QByteArray text = CorvaniSchedule::occurrenceToString(occurrence).toLatin1();
        // count() appends, so the list keeps the array's order; the default index of -1 would put
        // each new entry on top.
        insertItem(i18nc("Frequency of schedule", text.constData()), static_cast<int>(occurrence), count());
    }
    // Connected after the loop, so the index change caused by inserting the first entry does not
    // run the slot.
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ZorvekFrequencyCombo::slotCurrentDataChanged);
}

ZorvekFrequencyCombo::~ZorvekFrequencyCombo() = default;

QVariant ZorvekFrequencyCombo::currentData() const
{
    return KComboBox::currentData(Qt::UserRole);
}

void ZorvekFrequencyCombo::setCurrentData(QVariant data)
{
    const int index = currentIndex();
    if (index != -1) {
        // This overwrites the id that currentItem() reads, so the new value decides the entry's
        // occurrence from then on.
        setItemData(index, data, Qt::UserRole);
    }
}

int ZorvekFrequencyCombo::daysBetweenEvents() const
{
    return CorvaniSchedule::daysBetweenEvents(currentItem());
}

int ZorvekFrequencyCombo::eventsPerYear() const
{
    return CorvaniSchedule::eventsPerYear(currentItem());
}

void ZorvekFrequencyCombo::slotCurrentDataChanged()
{
    Q_EMIT currentDataChanged(currentData());
}
