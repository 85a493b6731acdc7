/*
    The private part of the search form, shared by its sources: the form,
    the loader of the account tab, the filter setupFilter() rebuilds, the
    help anchors and the date range widget. Not installed.

    Sources by topic: ktransactionfilter.cpp builds the tabs, loads the
    lists, keeps the summary and holds the form's slots;
    ktransactionfilter_filter.cpp turns the form into a filter
    (setupFilter) and a report's criteria back into the form
    (resetFilter).
*/

#ifndef KTRANSACTIONFILTER_P_H
#define KTRANSACTIONFILTER_P_H

#include "accountset.h"
#include "corvanitransactionfilter.h"
#include "ktransactionfilter.h"
#include "ui_ktransactionfilter.h"

#include <QMap>
#include <QPointer>
#include <QSignalBlocker>
#include <QString>
#include <QTreeWidget>

class DateRangeDlg;
class QCheckBox;

class KTransactionFilterPrivate
{
    Q_DISABLE_COPY(KTransactionFilterPrivate)
    Q_DECLARE_PUBLIC(KTransactionFilter)

public:
    /// The kinds of addItemsToFilter.
    enum ItemKind { AccountItems = 0, CategoryItems = 1, PayeeItems = 2, TagItems = 3 };

    explicit KTransactionFilterPrivate(KTransactionFilter *qq)
        : q_ptr(qq)
    {
    }

    // --- tabs and lists (ktransactionfilter.cpp) ---------------------------------

    void setupAccountsView(bool withEquityAccounts, bool withInvestments);
    void setupCategoriesView();
    void setupAmountTab();
    void setupPayeesTab();
    /// The common part of the payee and tag tabs, after loading.
    void setupCheckList(QTreeWidget *view, QCheckBox *emptyButton);
    void setupTagsTab();
    void setupDetailsTab();
    void loadPayees();
    void loadTags();

    /// Checks or unchecks every item of a check list, then updates the summary.
    void selectAllItems(QTreeWidget *view, const bool state);
    /// Every checkable top-level item and everything below it is checked.
    static bool allItemsSelected(const QTreeWidget *view);
    void setAmountMode(bool single);
    void setNumberMode(bool single);
    void updateSummary();

    // --- criteria (ktransactionfilter_filter.cpp) --------------------------------

    /// Checks or unchecks the items of @p ids, then updates the summary.
    void selectItems(QTreeWidget *view, const QStringList &ids, const bool state);
    /// Adds the ids of the checked items to the filter as @p kind.
    void addItemsToFilter(const QTreeWidget *view, const int kind);
    /// Shows a report's payee or tag criterion in the check list.
    void showListCriterion(bool on, const QStringList &ids, QTreeWidget *view, QCheckBox *emptyButton);

    /**
     * Bulk changes hold the summary back and update it once at the end, so
     * that a change of n check marks costs one look at the lists, not n.
     */
    class SummaryHold
    {
    public:
        explicit SummaryHold(KTransactionFilterPrivate *d)
            : d(d)
        {
            ++d->m_summaryHeld;
        }
        ~SummaryHold()
        {
            if (--d->m_summaryHeld == 0) {
                d->updateSummary();
            }
        }
        Q_DISABLE_COPY(SummaryHold)

    private:
        KTransactionFilterPrivate *d;
    };

    /**
     * Changes many check marks of a check list quietly: the list's model
     * tells nobody (so neither the list's itemChanged nor the view's
     * per-item update run), and the view is repainted once at the end.
     * Telling the model of each item would also look each one up by a
     * linear search on the first pass over a freshly loaded list.
     */
    class QuietCheckMarks
    {
    public:
        explicit QuietCheckMarks(QTreeWidget *view)
            : m_view(view)
            , m_blocker(view->model())
        {
        }
        ~QuietCheckMarks()
        {
            m_view->viewport()->update();
        }
        Q_DISABLE_COPY(QuietCheckMarks)

    private:
        QTreeWidget *m_view;
        QSignalBlocker m_blocker;
    };

    // --- state ------------------------------------------------------------------

    AccountSet m_accountSet;
    KTransactionFilter *q_ptr;
    Ui::KTransactionFilter ui;
    CorvaniTransactionFilter m_filter;
    QMap<QWidget *, QString> m_helpAnchor;
    QPointer<DateRangeDlg> m_dateRange;
    int m_summaryHeld = 0;
};

#endif
