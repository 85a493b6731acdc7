/*
 * Couples a combo of presets with two date inputs and reports new ranges through rangeChanged().
 * The first and last days of the presets are worked out once, in the constructor, and kept in two
 * arrays indexed by the enumerator's value. A choice in the combo goes through
 * slotDateRangeSelectedByUser() to setDateRange(), which loads the inputs; a change in an input
 * comes back through slotDateChanged(), which moves the combo.
 */
#include "daterangedlg.h"

#include "corvanitransactionfilter.h"
#include "ui_daterangedlg.h"
#include "zorvekdateinput.h"
#include "zorvekperiodcombo.h"

using Date = eCorvani::TransactionFilter::Date;

namespace
{
// The arrays hold one slot for each value from 0 to Next18Months, so a value beyond it must not be
// used as an index.
constexpr int PresetCount = static_cast<int>(Date::Next18Months) + 1;
}

class DateRangeDlgPrivate
{
public:
    Ui::DateRangeDlg ui;
    QDate startDates[PresetCount];
    QDate endDates[PresetCount];
};

DateRangeDlg::DateRangeDlg(QWidget *parent)
    : QWidget(parent)
    , d(new DateRangeDlgPrivate)
{
    d->ui.setupUi(this);

    // Presets relative to today keep the day the widget was built on.
    for (int preset = 0; preset < PresetCount; ++preset) {
        CorvaniTransactionFilter::translateDateRange(static_cast<Date>(preset), d->startDates[preset], d->endDates[preset]);
    }

    connect(d->ui.m_dateRange, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &DateRangeDlg::slotDateRangeSelectedByUser);
    connect(d->ui.m_fromDate, &ZorvekDateInput::dateChanged, this, &DateRangeDlg::slotDateChanged);
    connect(d->ui.m_toDate, &ZorvekDateInput::dateChanged, this, &DateRangeDlg::slotDateChanged);

    d->ui.m_dateRange->setCurrentItem(Date::AllDates);
    d->ui.m_fromDate->loadDate(QDate());
    d->ui.m_toDate->loadDate(QDate());
    Q_EMIT rangeChanged();
}

DateRangeDlg::~DateRangeDlg()
{
    delete d;
}

void DateRangeDlg::slotReset()
{
    d->ui.m_dateRange->setCurrentItem(Date::AllDates);
    d->ui.m_fromDate->loadDate(QDate());
    d->ui.m_toDate->loadDate(QDate());
    Q_EMIT rangeChanged();
}

void DateRangeDlg::slotDateRangeSelectedByUser()
{
    setDateRange(d->ui.m_dateRange->currentItem());
}

void DateRangeDlg::setDateRange(const QDate &from, const QDate &to)
{
    d->ui.m_fromDate->loadDate(from);
    d->ui.m_toDate->loadDate(to);
    // When this changes the combo, its signal runs setDateRange(UserDefined), which leaves the
    // dates just loaded alone.
    d->ui.m_dateRange->setCurrentItem(Date::UserDefined);
    Q_EMIT rangeChanged();
}

void DateRangeDlg::setDateRange(Date range)
{
    d->ui.m_dateRange->setCurrentItem(range);
    const int preset = static_cast<int>(range);
    if (range == Date::AllDates) {
        d->ui.m_fromDate->loadDate(QDate());
        d->ui.m_toDate->loadDate(QDate());
    } else if (range != Date::UserDefined && preset >= 0 && preset < PresetCount) {
        // A dateChanged from these loads would reach slotDateChanged() and turn the chosen preset
        // into UserDefined.
        const QSignalBlocker fromBlocker(d->ui.m_fromDate);
        const QSignalBlocker toBlocker(d->ui.m_toDate);
        d->ui.m_fromDate->loadDate(d->startDates[preset]);
        d->ui.m_toDate->loadDate(d->endDates[preset]);
    }
    Q_EMIT rangeChanged();
}

Date DateRangeDlg::dateRange() const
{
    return d->ui.m_dateRange->currentItem();
}

QDate DateRangeDlg::fromDate() const
{
    return d->ui.m_fromDate->date();
}

QDate DateRangeDlg::toDate() const
{
    return d->ui.m_toDate->date();
}

void DateRangeDlg::slotDateChanged()
{
    // The combo has to move silently, or slotDateRangeSelectedByUser() would run as if the user
    // had picked UserDefined.
    const QSignalBlocker blocker(d->ui.m_dateRange);
    d->ui.m_dateRange->setCurrentItem(Date::UserDefined);
}
