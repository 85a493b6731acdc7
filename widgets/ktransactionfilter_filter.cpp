// The search form to a CorvaniTransactionFilter and a report's criteria back
// into the form.

#include "ktransactionfilter.h"
#include "ktransactionfilter_p.h"

#include "corvaniaccount.h"
#include "corvaniexception.h"
#include "corvanifile.h"
#include "corvanireport.h"
#include "daterangedlg.h"
#include "zorvekaccountselector.h"
#include "zorveksettings.h"

#include <QSet>
#include <QSignalBlocker>
#include <QTreeWidget>

using Date = eCorvani::TransactionFilter::Date;

namespace
{
// Moves criteria between the form's widgets and a filter, in both directions. setupFilter() clears
// m_filter and then adds a criterion only where a part of the form restricts something.
// resetFilter() goes the other way and writes a report's criteria into the widgets in a shape that
// setupFilter() can read back. The check lists share walk() and find each item's id in the
// Qt::UserRole data of column 0. Both directions must agree on the conventions: equal ends mean a
// single value, and CorvaniMoney::maxValue means an open upper end.
QString idOf(const QTreeWidgetItem *item)
{
    return item->data(0, Qt::UserRole).toString();
}

bool isUserCheckable(const QTreeWidgetItem *item)
{
    return item->flags() & Qt::ItemIsUserCheckable;
}

// Depth first, each item before the items below it.
template<typename Visit>
void walk(QTreeWidgetItem *item, const Visit &visit)
{
    // The given item itself is not visited, so the invisible root can be passed in. The child
    // count is read again on each turn: a visitor must not add or remove items.
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        visit(child);
        walk(child, visit);
    }
}

// The combo's entry for a criterion value; the first entry ("all") for a
// value it has no entry for, so that the form never holds index -1.
void showEntry(QComboBox *combo, int value)
{
    // With 4 entries, 3 is shown as it is, while 4 and -1 both show entry 0.
    combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : 0);
}

// A value of a combo that means a criterion; 0 ("all") or none means none.
bool criterionOf(const QComboBox *combo, int &value)
{
    // The value is overwritten even when the result is false, so callers may use it only after a
    // true result.
    value = combo->currentIndex();
    return value > 0;
}
}

// Clearing m_filter first keeps the criteria of an earlier call out of this one. The caller gets a
// copy, so later changes in the form reach it only through another call.
CorvaniTransactionFilter KTransactionFilter::setupFilter()
{
    Q_D(KTransactionFilter);
    auto &ui = d->ui;
    CorvaniTransactionFilter &filter = d->m_filter;
    filter.clear();

    const QString text = ui.m_textEdit->text();
    if (!text.isEmpty()) {
        // Without the regular expression box the text is a wildcard pattern, in which * and ? keep
        // their special meaning.
        const QRegExp exp(text,
                          ui.m_caseSensitive->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive,
                          ui.m_regExp->isChecked() ? QRegExp::RegExp : QRegExp::Wildcard);
        filter.setTextFilter(exp, ui.m_textNegate->currentIndex() != 0);
    }

    if (!ui.m_accountsView->allItemsSelected()) {
        QStringList list;
        ui.m_accountsView->selectedItems(list);
        if (!ZorvekSettings::expertMode()) {
            // The stocks of a picked investment account go with it.
            const QSet<QString> picked(list.cbegin(), list.cend());
            // Collected apart, because appending to the list while the loop runs over it could
            // invalidate its iterators.
            QStringList stocks;
            const CorvaniFile *file = CorvaniFile::instance();
            for (const QString &id : qAsConst(list)) {
                const CorvaniAccount account = file->account(id);
                if (account.accountType() == eCorvani::Account::Type::Investment) {
                    for (const QString &subId : account.accountList()) {
                        if (!picked.contains(subId)) {
                            stocks.append(subId);
                        }
                    }
                }
            }
            list.append(stocks);
        }
        filter.addAccount(list);
    }

    // The pointer is null when there is no date range widget; then, as with AllDates, no date
    // criterion is set.
    if (d->m_dateRange && d->m_dateRange->dateRange() != Date::AllDates) {
        filter.setDateFilter(d->m_dateRange->fromDate(), d->m_dateRange->toDate());
    }

    if (ui.m_amountButton->isChecked() && ui.m_amountEdit->isValid()) {
        // A single amount is a range with equal ends, 25 to 25, which resetFilter() recognizes by
        // that equality.
        const CorvaniMoney value = ui.m_amountEdit->value();
        filter.setAmountFilter(value, value);
    } else if (ui.m_amountRangeButton->isChecked() && (ui.m_amountFromEdit->isValid() || ui.m_amountToEdit->isValid())) {
        // The filter compares absolute values, so an open lower end is zero:
        // the smallest money value would turn into a huge lower bound.
        const CorvaniMoney lower = ui.m_amountFromEdit->isValid() ? ui.m_amountFromEdit->value() : CorvaniMoney();
        // An empty upper edit becomes the largest value: from 10 with nothing after it gives 10 to
        // maxValue.
        const CorvaniMoney upper = ui.m_amountToEdit->isValid() ? ui.m_amountToEdit->value() : CorvaniMoney::maxValue;
        filter.setAmountFilter(lower, upper);
    }

    if (!ui.m_categoriesView->allItemsSelected()) {
        filter.addCategory(ui.m_categoriesView->selectedItems());
    }

    // This button outranks the check marks: while it is on, the marks in the list are not read.
    if (ui.m_emptyTagsButton->isChecked()) {
        filter.addTag(QString());
    } else if (!d->allItemsSelected(ui.m_tagsView)) {
        d->addItemsToFilter(ui.m_tagsView, KTransactionFilterPrivate::TagItems);
    }

    if (ui.m_emptyPayeesButton->isChecked()) {
        filter.addPayee(QString());
    } else if (!d->allItemsSelected(ui.m_payeesView)) {
        d->addItemsToFilter(ui.m_payeesView, KTransactionFilterPrivate::PayeeItems);
    }

    int value = 0;
    // The entry's index is itself the criterion value, so the order of the entries in the three
    // combos has to match the filter's values.
    if (criterionOf(ui.m_typeBox, value)) {
        filter.addType(value);
    }
    if (criterionOf(ui.m_stateBox, value)) {
        filter.addState(value);
    }
    if (criterionOf(ui.m_validityBox, value)) {
        filter.addValidity(value);
    }

    if (ui.m_nrButton->isChecked() && !ui.m_nrEdit->text().isEmpty()) {
        filter.setNumberFilter(ui.m_nrEdit->text(), ui.m_nrEdit->text());
    } else if (ui.m_nrRangeButton->isChecked() && (!ui.m_nrFromEdit->text().isEmpty() || !ui.m_nrToEdit->text().isEmpty())) {
        // One filled end is enough; the other is passed on as the empty text of its edit.
        filter.setNumberFilter(ui.m_nrFromEdit->text(), ui.m_nrToEdit->text());
    }

    return filter;
}

void KTransactionFilterPrivate::addItemsToFilter(const QTreeWidget *view, const int kind)
{
    walk(view->invisibleRootItem(), [this, kind](const QTreeWidgetItem *item) {
        // Leaves only this item's visit: walk() still goes on to the items below it, so checked
        // children of an uncheckable item are added.
        if (!isUserCheckable(item) || item->checkState(0) != Qt::Checked) {
            return;
        }
        const QString id = idOf(item);
        switch (kind) {
        case AccountItems:
            m_filter.addAccount(id);
            break;
        case CategoryItems:
            m_filter.addCategory(id);
            break;
        case PayeeItems:
            m_filter.addPayee(id);
            break;
        case TagItems:
            m_filter.addTag(id);
            break;
        default:
            break;
        }
    });
}

// Touches only the items whose ids are listed and leaves the other marks alone, so a caller who
// wants exactly these ids has to uncheck everything first.
void KTransactionFilterPrivate::selectItems(QTreeWidget *view, const QStringList &ids, const bool state)
{
    const QSet<QString> idSet(ids.cbegin(), ids.cend());
    {
        // The inner block ends before slotUpdateSelections() is called, so by then the model can
        // send signals again.
        const QuietCheckMarks quiet(view);
        walk(view->invisibleRootItem(), [&idSet, state](QTreeWidgetItem *item) {
            // Top-level items count only when the user may check them.
            if ((item->parent() || isUserCheckable(item)) && idSet.contains(idOf(item))) {
                item->setCheckState(0, state ? Qt::Checked : Qt::Unchecked);
            }
        });
    }
    Q_Q(KTransactionFilter);
    // The quiet pass sent no itemChanged, so the update has to be asked for here.
    q->slotUpdateSelections();
}

// Tells three cases apart: no criterion checks every item, a criterion with an empty list turns on
// the button for transactions without any, and a list of ids checks just those.
void KTransactionFilterPrivate::showListCriterion(bool on, const QStringList &ids, QTreeWidget *view, QCheckBox *emptyButton)
{
    if (!on) {
        selectAllItems(view, true);
    } else if (ids.isEmpty()) {
        // Transactions without any: the marks stay as they are.
        emptyButton->setChecked(true);
    } else {
        selectAllItems(view, false);
        selectItems(view, ids, true);
    }
}

// The report is not const because updateDateFilter() is called on it before its dates are read.
void KTransactionFilter::resetFilter(CorvaniReport &report)
{
    Q_D(KTransactionFilter);
    auto &ui = d->ui;
    // Destroyed at the end of the method, after the widgets are filled. The calls below may take
    // holds of their own; only the release of the outermost one updates the summary.
    const KTransactionFilterPrivate::SummaryHold hold(d);

    QRegExp exp;
    if (report.textFilter(exp)) {
        ui.m_textEdit->setText(exp.pattern());
        ui.m_caseSensitive->setChecked(exp.caseSensitivity() == Qt::CaseSensitive);
        ui.m_regExp->setChecked(exp.patternSyntax() == QRegExp::RegExp);
        ui.m_textNegate->setCurrentIndex(report.isInvertingText() ? 1 : 0);
    }

    int value = 0;
    if (report.firstType(value)) {
        showEntry(ui.m_typeBox, value);
    }
    if (report.firstState(value)) {
        showEntry(ui.m_stateBox, value);
    }
    if (report.firstValidity(value)) {
        showEntry(ui.m_validityBox, value);
    }

    QString from;
    QString to;
    // Equal ends go into the single edit: 100 to 100 shows as one number, 100 to 200 fills the two
    // range edits.
    const bool numberRange = report.numberFilter(from, to) && from != to;
    d->setNumberMode(!numberRange);
    ui.m_nrEdit->setText(numberRange ? QString() : from);
    ui.m_nrFromEdit->setText(numberRange ? from : QString());
    ui.m_nrToEdit->setText(numberRange ? to : QString());
    ui.m_nrButton->setChecked(!numberRange);
    ui.m_nrRangeButton->setChecked(numberRange);

    // The edits get the exact amounts (as far as their precision goes); an
    // open end of a range stays empty, so that setupFilter() gives the same
    // range back.
    CorvaniMoney lower;
    CorvaniMoney upper;
    // Emptied first, because the branches below write only the ends that the criterion really has.
    for (AmountEdit *edit : {ui.m_amountEdit, ui.m_amountFromEdit, ui.m_amountToEdit}) {
        edit->setText(QString());
    }
    if (report.amountFilter(lower, upper) && lower != upper) {
        d->setAmountMode(false);
        // setupFilter() puts maxValue where the upper edit is empty, so that value is read back as
        // an open end.
        const bool openTop = !(upper < CorvaniMoney::maxValue);
        // A zero lower end stays empty if there is an upper end: 0 to 50 shows as nothing and 50,
        // and setupFilter() makes the empty edit zero again. If the top is open too, the zero is
        // written out, since two empty edits would give no amount criterion at all.
        if (!(lower.isZero() && !openTop)) {
            ui.m_amountFromEdit->setValue(lower);
        }
        if (!openTop) {
            ui.m_amountToEdit->setValue(upper);
        }
        ui.m_amountButton->setChecked(false);
        ui.m_amountRangeButton->setChecked(true);
    } else {
        d->setAmountMode(true);
        if (report.amountFilter(lower, upper)) {
            ui.m_amountEdit->setValue(lower);
        }
        ui.m_amountButton->setChecked(true);
        ui.m_amountRangeButton->setChecked(false);
    }

    QStringList list;
    const bool payees = report.payees(list);
    d->showListCriterion(payees, list, ui.m_payeesView, ui.m_emptyPayeesButton);
    // One list serves all four criteria, so it is emptied before each further use.
    list.clear();
    const bool tags = report.tags(list);
    d->showListCriterion(tags, list, ui.m_tagsView, ui.m_emptyTagsButton);

    list.clear();
    if (report.accounts(list)) {
        // A closed account that the view hides could not be checked there. One closed account in
        // the report is enough to stop hiding them and load the view again, which has to happen
        // before the marks are set.
        if (d->m_accountSet.isHidingClosedAccounts()) {
            const CorvaniFile *file = CorvaniFile::instance();
            for (const QString &id : qAsConst(list)) {
                bool closed = false;
                try {
                    closed = file->account(id).isClosed();
                } catch (const CorvaniException &) {
                    // An id whose lookup throws is passed over, and the search for a closed
                    // account goes on.
                    continue;
                }
                if (closed) {
                    d->m_accountSet.setHideClosedAccounts(false);
                    const QSignalBlocker blocker(ui.m_accountsView);
                    d->m_accountSet.load(ui.m_accountsView);
                    break;
                }
            }
        }
        ui.m_accountsView->selectAllItems(false);
        ui.m_accountsView->selectItems(list, true);
    } else {
        ui.m_accountsView->selectAllItems(true);
    }

    list.clear();
    if (report.categories(list)) {
        ui.m_categoriesView->selectAllItems(false);
        ui.m_categoriesView->selectItems(list, true);
    } else {
        ui.m_categoriesView->selectAllItems(true);
    }

    if (d->m_dateRange) {
        // Has to run before dateFilter(), so that the dates read below are the updated ones.
        report.updateDateFilter();
        QDate fromDate;
        QDate toDate;
        if (report.dateFilter(fromDate, toDate)) {
            // User-defined dates are shown as dates; otherwise the report's range setting is
            // selected, not the dates it currently comes to.
            if (report.isDateUserDefined()) {
                d->m_dateRange->setDateRange(fromDate, toDate);
            } else {
                d->m_dateRange->setDateRange(report.dateRange());
            }
        } else {
            d->m_dateRange->setDateRange(Date::AllDates);
        }
    }
}
