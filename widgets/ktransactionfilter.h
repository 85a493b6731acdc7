/*
    The form in which the user states the criteria of a transaction search
    or a report, one tab per kind: text, accounts, dates, amount, categories,
    tags, payees and details. It keeps a one-line summary of the criteria in
    use, turns them into a CorvaniTransactionFilter and loads a report's
    criteria back into the form.
*/

#ifndef KTRANSACTIONFILTER_H
#define KTRANSACTIONFILTER_H

#include "zvk_widgets_export.h"

#include "corvanitransactionfilter.h"

#include <QWidget>

class CorvaniReport;
class DateRangeDlg;
class KTransactionFilterPrivate;
class ZorvekAccountSelector;

class ZVK_WIDGETS_EXPORT KTransactionFilter : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(KTransactionFilter)

public:
    /**
     * @p withEquityAccounts offers the equity accounts on the account tab,
     * @p withInvestments shows the investment accounts' stocks there and
     * @p withDataTab keeps the date tab.
     */
    explicit KTransactionFilter(QWidget *parent = nullptr, bool withEquityAccounts = false, bool withInvestments = false, bool withDataTab = true);
    ~KTransactionFilter() override;

    /// The criteria of the form. Passes on the engine's exception for a
    /// picked account it no longer holds.
    CorvaniTransactionFilter setupFilter();
    /// Shows the criteria of @p report; only its date filter is brought up to date.
    void resetFilter(CorvaniReport &report);

    /// Back to the start state: no criterion in use.
    void slotReset();
    /// Opens the help page of the current tab.
    void slotShowHelp();

    ZorvekAccountSelector *categoriesView() const;
    /// Null when built without the date tab.
    DateRangeDlg *dateRange() const;

Q_SIGNALS:
    /// After every update of the summary: whether any criterion is in use.
    void selectionNotEmpty(bool);

private Q_SLOTS:
    void slotUpdateSelections();
    void slotAmountSelected();
    void slotAmountRangeSelected();
    void slotSelectAllPayees();
    void slotDeselectAllPayees();
    void slotSelectAllTags();
    void slotDeselectAllTags();
    void slotNrSelected();
    void slotNrRangeSelected();

private:
    KTransactionFilterPrivate *const d_ptr;
    Q_DECLARE_PRIVATE(KTransactionFilter)
};

#endif
