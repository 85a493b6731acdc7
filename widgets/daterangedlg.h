/*
    A preset combo of date ranges coupled with two date inputs for the first
    and the last day. Choosing a preset fills the dates; editing a date turns
    the preset to "User defined".
*/

#ifndef DATERANGEDLG_H
#define DATERANGEDLG_H

#include "zvk_widgets_export.h"

#include "corvanienums.h"

#include <QDate>
#include <QWidget>

class DateRangeDlgPrivate;

class ZVK_WIDGETS_EXPORT DateRangeDlg : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(DateRangeDlg)

public:
    explicit DateRangeDlg(QWidget *parent = nullptr);
    ~DateRangeDlg() override;

    /// Selects @p range and fills the dates from it (kept for "User defined").
    void setDateRange(eCorvani::TransactionFilter::Date range);
    /// Loads both dates and shows "User defined".
    void setDateRange(const QDate &from, const QDate &to);
    eCorvani::TransactionFilter::Date dateRange() const;

    /// Invalid when the field is empty.
    QDate fromDate() const;
    QDate toDate() const;

public Q_SLOTS:
    void slotReset();
    void slotDateRangeSelectedByUser();
    void slotDateChanged();

Q_SIGNALS:
    void rangeChanged();

private:
    DateRangeDlgPrivate *const d;
};

#endif
