/*
 * Builds the search form, keeps its controls and summary in step and puts it back to the start
 * state. The constructor creates the widgets, then fills the tabs and connects their signals. From
 * then on edits end in slotUpdateSelections(), which calls updateSummary() unless the summary is
 * held; that method reads the widgets afresh instead of tracking single changes. Bulk changes, as
 * in selectAllItems() and slotReset(), suppress the updates in between. The help anchors stored
 * during construction lead slotShowHelp() from the current page to its topic.
 */
#include "ktransactionfilter.h"
#include "ktransactionfilter_p.h"

#include "corvanifile.h"
#include "corvanipayee.h"
#include "corvanitag.h"
#include "daterangedlg.h"
#include "zorvekaccountselector.h"
#include "zorvekdateinput.h"
#include "zorveksettings.h"

#include <KHelpClient>
#include <KLocalizedString>

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using AccountType = eCorvani::Account::Type;

namespace
{
void setCheckState(QTreeWidgetItem *item, bool state)
{
    // On an item already in a tree a changed mark makes the view emit itemChanged, which is
    // connected to slotUpdateSelections(); selectAllItems() therefore uses QuietCheckMarks.
    item->setCheckState(0, state ? Qt::Checked : Qt::Unchecked);
}

bool isUserCheckable(const QTreeWidgetItem *item)
{
    return item->flags() & Qt::ItemIsUserCheckable;
}

// Below the top level the check marks count whatever the items' flags.
void setBranchChecked(QTreeWidgetItem *item, bool state)
{
    // Goes down to any depth but leaves the mark of the starting item to the caller; a leaf has
    // nothing to do.
    for (int i = 0; i < item->childCount(); ++i) {
        setCheckState(item->child(i), state);
        setBranchChecked(item->child(i), state);
    }
}

// Looks only at the descendants, so a leaf counts as checked. A partly checked descendant counts
// as not checked and ends the search.
bool isBranchChecked(const QTreeWidgetItem *item)
{
    for (int i = 0; i < item->childCount(); ++i) {
        if (item->child(i)->checkState(0) != Qt::Checked || !isBranchChecked(item->child(i))) {
            return false;
        }
    }
    return true;
}

// One checked item per record, in the engine's order.
template<typename Record>
void loadList(QTreeWidget *view, const QList<Record> &records)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(records.size());
    for (const Record &record : records) {
        auto *item = new QTreeWidgetItem;
        item->setText(0, record.name());
        // The id is kept beside the shown name, so that a row still leads to its record after
        // sorting.
        item->setData(0, Qt::UserRole, record.id());
        item->setCheckState(0, Qt::Checked);
        items.append(item);
    }
    // The marks were set before the items joined the view, so loading sends no itemChanged for
    // them.
    view->addTopLevelItems(items);
}
}

KTransactionFilter::KTransactionFilter(QWidget *parent, bool withEquityAccounts, bool withInvestments, bool withDataTab)
    : QWidget(parent)
    , d_ptr(new KTransactionFilterPrivate(this))
{
    Q_D(KTransactionFilter);
    d->ui.setupUi(this);

    if (withDataTab) {
        // Made without a parent; inserting it into the layout hands it to the form's widgets,
        // which delete it.
        d->m_dateRange = new DateRangeDlg;
        d->ui.dateRangeLayout->insertWidget(0, d->m_dateRange);
        connect(d->m_dateRange, &DateRangeDlg::rangeChanged, this, &KTransactionFilter::slotUpdateSelections);
        // A date typed by hand turns the preset to "User defined" without
        // rangeChanged(); the summary has to hear of it too.
        for (const char *name : {"m_fromDate", "m_toDate"}) {
            if (auto *input = d->m_dateRange->findChild<ZorvekDateInput *>(QLatin1String(name))) {
                connect(input, &ZorvekDateInput::dateChanged, this, &KTransactionFilter::slotUpdateSelections);
            }
        }
    } else {
        // removeTab() only takes the page out of the tab widget; the page itself has to be deleted
        // separately. m_dateRange is null in this case, which updateSummary() and slotReset()
        // check.
        d->ui.m_criteriaTab->removeTab(d->ui.m_criteriaTab->indexOf(d->ui.m_dateTab));
        d->ui.m_dateTab->deleteLater();
    }

    connect(d->ui.m_textEdit, &QLineEdit::textChanged, this, &KTransactionFilter::slotUpdateSelections);

    d->setupAccountsView(withEquityAccounts, withInvestments);
    d->setupCategoriesView();
    // This already computes a summary, which reads widgets of the other tabs as well, so setupUi()
    // and the creation of m_dateRange have to come before it.
    d->setupAmountTab();
    d->setupPayeesTab();
    d->setupTagsTab();
    d->setupDetailsTab();

    // Keyed by the page and not by the tab index, so that the anchors still fit when the date tab
    // is removed.
    d->m_helpAnchor[d->ui.m_accountTab] = QStringLiteral("details.search.account");
    d->m_helpAnchor[d->ui.m_dateTab] = QStringLiteral("details.search.date");
    d->m_helpAnchor[d->ui.m_amountTab] = QStringLiteral("details.search.amount");
    d->m_helpAnchor[d->ui.m_categoryTab] = QStringLiteral("details.search.category");
    d->m_helpAnchor[d->ui.m_payeeTab] = QStringLiteral("details.search.payee");
    d->m_helpAnchor[d->ui.m_tagTab] = QStringLiteral("details.search.tag");
    d->m_helpAnchor[d->ui.m_detailsTab] = QStringLiteral("details.search.details");

    slotUpdateSelections();
    d->ui.m_textEdit->setFocus(Qt::OtherFocusReason);
}

KTransactionFilter::~KTransactionFilter()
{
    Q_D(KTransactionFilter);
    // The children may still signal while they go; their slots need the
    // private part, so they go first.
    const QList<QWidget *> children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        child->disconnect(this);
    }
    // QWidget's destructor would delete the children too, but only after this body, when the
    // private part is gone.
    qDeleteAll(children);
    delete d;
}

void KTransactionFilterPrivate::setupAccountsView(bool withEquityAccounts, bool withInvestments)
{
    Q_Q(KTransactionFilter);
    ui.m_accountsView->setSelectionMode(QAbstractItemView::MultiSelection);
    m_accountSet.addAccountGroup(AccountType::Asset);
    m_accountSet.addAccountGroup(AccountType::Liability);
    if (withEquityAccounts) {
        m_accountSet.addAccountGroup(AccountType::Equity);
    }
    // Closed accounts are hidden only when hiding is on and showAllAccounts() is off; the latter
    // wins.
    m_accountSet.setHideClosedAccounts(ZorvekSettings::hideClosedAccounts() && !ZorvekSettings::showAllAccounts());
    m_accountSet.setShowInvestments(withInvestments);
    m_accountSet.load(ui.m_accountsView);
    QObject::connect(ui.m_accountsView, &ZorvekSelector::stateChanged, q, &KTransactionFilter::slotUpdateSelections);
}

void KTransactionFilterPrivate::setupCategoriesView()
{
    Q_Q(KTransactionFilter);
    ui.m_categoriesView->setSelectionMode(QAbstractItemView::MultiSelection);
    AccountSet categorySet;
    categorySet.addAccountGroup(AccountType::Income);
    categorySet.addAccountGroup(AccountType::Expense);
    categorySet.load(ui.m_categoriesView);
    QObject::connect(ui.m_categoriesView, &ZorvekSelector::stateChanged, q, &KTransactionFilter::slotUpdateSelections);
}

void KTransactionFilterPrivate::setupAmountTab()
{
    Q_Q(KTransactionFilter);
    QObject::connect(ui.m_amountButton, &QRadioButton::clicked, q, &KTransactionFilter::slotAmountSelected);
    QObject::connect(ui.m_amountRangeButton, &QRadioButton::clicked, q, &KTransactionFilter::slotAmountRangeSelected);
    for (AmountEdit *edit : {ui.m_amountEdit, ui.m_amountFromEdit, ui.m_amountToEdit}) {
        QObject::connect(edit, &QLineEdit::textChanged, q, &KTransactionFilter::slotUpdateSelections);
    }
    // setChecked() does not emit clicked, so slotAmountSelected() does not run and the edits have
    // to be switched by hand. The number buttons and slotReset() need the same.
    ui.m_amountButton->setChecked(true);
    setAmountMode(true);
    updateSummary();
}

void KTransactionFilterPrivate::setupCheckList(QTreeWidget *view, QCheckBox *emptyButton)
{
    Q_Q(KTransactionFilter);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->header()->hide();
    view->setAlternatingRowColors(true);
    // sortItems() orders the items present now and no later ones, so the callers load the list
    // first.
    view->sortItems(0, Qt::AscendingOrder);
    emptyButton->setCheckState(Qt::Unchecked);
    QObject::connect(emptyButton, &QCheckBox::stateChanged, q, &KTransactionFilter::slotUpdateSelections);
    QObject::connect(view, &QTreeWidget::itemChanged, q, &KTransactionFilter::slotUpdateSelections);
}

void KTransactionFilterPrivate::setupPayeesTab()
{
    Q_Q(KTransactionFilter);
    loadPayees();
    setupCheckList(ui.m_payeesView, ui.m_emptyPayeesButton);
    QObject::connect(ui.m_allPayeesButton, &QPushButton::clicked, q, &KTransactionFilter::slotSelectAllPayees);
    QObject::connect(ui.m_clearPayeesButton, &QPushButton::clicked, q, &KTransactionFilter::slotDeselectAllPayees);
}

void KTransactionFilterPrivate::setupTagsTab()
{
    Q_Q(KTransactionFilter);
    loadTags();
    setupCheckList(ui.m_tagsView, ui.m_emptyTagsButton);
    QObject::connect(ui.m_allTagsButton, &QPushButton::clicked, q, &KTransactionFilter::slotSelectAllTags);
    QObject::connect(ui.m_clearTagsButton, &QPushButton::clicked, q, &KTransactionFilter::slotDeselectAllTags);
}

void KTransactionFilterPrivate::setupDetailsTab()
{
    Q_Q(KTransactionFilter);
    for (KComboBox *combo : {ui.m_typeBox, ui.m_stateBox, ui.m_validityBox}) {
        // activated is sent only for a choice by the user, not for setCurrentIndex(), so
        // slotReset() causes no update through these boxes. QOverload picks the int variant, as Qt
        // 5 also has one with a string.
        QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), q, &KTransactionFilter::slotUpdateSelections);
    }
    QObject::connect(ui.m_nrButton, &QRadioButton::clicked, q, &KTransactionFilter::slotNrSelected);
    QObject::connect(ui.m_nrRangeButton, &QRadioButton::clicked, q, &KTransactionFilter::slotNrRangeSelected);
    for (ZorvekLineEdit *edit : {ui.m_nrEdit, ui.m_nrFromEdit, ui.m_nrToEdit}) {
        QObject::connect(edit, &QLineEdit::textChanged, q, &KTransactionFilter::slotUpdateSelections);
    }
    ui.m_nrButton->setChecked(true);
    setNumberMode(true);
    updateSummary();
}

void KTransactionFilterPrivate::loadPayees()
{
    loadList(ui.m_payeesView, CorvaniFile::instance()->payeeList());
}

void KTransactionFilterPrivate::loadTags()
{
    loadList(ui.m_tagsView, CorvaniFile::instance()->tagList());
}

// --- summary ------------------------------------------------------------------------

void KTransactionFilter::slotUpdateSelections()
{
    Q_D(KTransactionFilter);
    // While m_summaryHeld is not 0, a request is dropped here and not queued.
    if (d->m_summaryHeld == 0) {
        d->updateSummary();
    }
}

// Lists the criteria in a fixed order: a search text and one unchecked tag give "Text, Tags". For
// the lists it is a missing mark that counts as a criterion, since the start state has everything
// checked. It also enables or disables the controls that depend on others.
void KTransactionFilterPrivate::updateSummary()
{
    Q_Q(KTransactionFilter);
    QStringList inUse;

    const QString text = ui.m_textEdit->text();
    if (!text.isEmpty()) {
        inUse.append(i18n("Text"));
    }
    // Compiled only to test it: the regular expression switch is offered only for a text that is a
    // valid pattern. For "a(b" it is greyed out, while case and negation stay available.
    const QRegExp exp(text, Qt::CaseSensitive, QRegExp::RegExp);
    ui.m_regExp->setEnabled(!text.isEmpty() && exp.isValid());
    ui.m_caseSensitive->setEnabled(!text.isEmpty());
    ui.m_textNegate->setEnabled(!text.isEmpty());

    if (!ui.m_accountsView->allItemsSelected()) {
        inUse.append(i18n("Account"));
    }
    if (m_dateRange && m_dateRange->dateRange() != eCorvani::TransactionFilter::Date::AllDates) {
        inUse.append(i18n("Date"));
    }
    // Only the edits of the chosen mode count: a number left in m_amountToEdit is ignored while
    // m_amountButton is checked. For a range one valid end is enough.
    if ((ui.m_amountButton->isChecked() && ui.m_amountEdit->isValid())
        || (ui.m_amountRangeButton->isChecked() && (ui.m_amountFromEdit->isValid() || ui.m_amountToEdit->isValid()))) {
        inUse.append(i18n("Amount"));
    }
    const bool allCategories = ui.m_categoriesView->allItemsSelected();
    if (!allCategories) {
        inUse.append(i18n("Category"));
    }
    // The empty box is a criterion of its own, even with every tag checked; while it is on, the
    // list is disabled but keeps its marks.
    if (!allItemsSelected(ui.m_tagsView) || ui.m_emptyTagsButton->isChecked()) {
        inUse.append(i18n("Tags"));
    }
    ui.m_tagsView->setEnabled(!ui.m_emptyTagsButton->isChecked());
    if (!allItemsSelected(ui.m_payeesView) || ui.m_emptyPayeesButton->isChecked()) {
        inUse.append(i18n("Payees"));
    }
    ui.m_payeesView->setEnabled(!ui.m_emptyPayeesButton->isChecked());
    // Index 0 of each box is the start state and counts as no criterion. Numbers typed for the
    // other mode are passed over, as with the amount, but here any text counts, while an amount
    // has to be valid.
    if (ui.m_typeBox->currentIndex() != 0 || ui.m_stateBox->currentIndex() != 0 || ui.m_validityBox->currentIndex() != 0
        || (ui.m_nrButton->isChecked() && !ui.m_nrEdit->text().isEmpty())
        || (ui.m_nrRangeButton->isChecked() && (!ui.m_nrFromEdit->text().isEmpty() || !ui.m_nrToEdit->text().isEmpty()))) {
        inUse.append(i18n("Details"));
    }

    ui.m_transferWarning->setText(allCategories ? QString() : i18n("Warning: Filtering by Category will exclude all transfers from the results."));

    QString summary = inUse.join(QStringLiteral(", "));
    // Sent before "(None)" is filled in, since that text would make an empty summary look used.
    Q_EMIT q->selectionNotEmpty(!summary.isEmpty());
    if (summary.isEmpty()) {
        summary = i18nc("No selection", "(None)");
    }
    ui.m_selectedCriteria->setText(i18n("Current selections: %1", summary));
}

// --- radio buttons and check lists -------------------------------------------------------

void KTransactionFilterPrivate::setAmountMode(bool single)
{
    // Switches the edits only: the radio buttons are not touched and the edits keep their text, so
    // the caller has to keep the buttons in step.
    ui.m_amountEdit->setEnabled(single);
    ui.m_amountFromEdit->setEnabled(!single);
    ui.m_amountToEdit->setEnabled(!single);
}

void KTransactionFilterPrivate::setNumberMode(bool single)
{
    ui.m_nrEdit->setEnabled(single);
    ui.m_nrFromEdit->setEnabled(!single);
    ui.m_nrToEdit->setEnabled(!single);
}

void KTransactionFilter::slotAmountSelected()
{
    Q_D(KTransactionFilter);
    d->setAmountMode(true);
    slotUpdateSelections();
}

void KTransactionFilter::slotAmountRangeSelected()
{
    Q_D(KTransactionFilter);
    d->setAmountMode(false);
    slotUpdateSelections();
}

void KTransactionFilter::slotNrSelected()
{
    Q_D(KTransactionFilter);
    d->setNumberMode(true);
    slotUpdateSelections();
}

void KTransactionFilter::slotNrRangeSelected()
{
    Q_D(KTransactionFilter);
    d->setNumberMode(false);
    slotUpdateSelections();
}

void KTransactionFilter::slotSelectAllPayees()
{
    Q_D(KTransactionFilter);
    d->selectAllItems(d->ui.m_payeesView, true);
}

void KTransactionFilter::slotDeselectAllPayees()
{
    Q_D(KTransactionFilter);
    d->selectAllItems(d->ui.m_payeesView, false);
}

void KTransactionFilter::slotSelectAllTags()
{
    Q_D(KTransactionFilter);
    d->selectAllItems(d->ui.m_tagsView, true);
}

void KTransactionFilter::slotDeselectAllTags()
{
    Q_D(KTransactionFilter);
    d->selectAllItems(d->ui.m_tagsView, false);
}

void KTransactionFilterPrivate::selectAllItems(QTreeWidget *view, const bool state)
{
    {
        // The summary is updated once, below, not once per item.
        const QuietCheckMarks quiet(view);
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            QTreeWidgetItem *top = view->topLevelItem(i);
            // A top item without the checkable flag keeps its own mark, yet its branch is set all
            // the same.
            if (isUserCheckable(top)) {
                setCheckState(top, state);
            }
            setBranchChecked(top, state);
        }
    }
    Q_Q(KTransactionFilter);
    // Goes through the slot and not straight to updateSummary(), so that a held summary stays held
    // during slotReset().
    q->slotUpdateSelections();
}

// An empty view counts as fully selected, so without any tags there is no "Tags" criterion. A top
// item that the user cannot check is skipped along with its branch.
bool KTransactionFilterPrivate::allItemsSelected(const QTreeWidget *view)
{
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *top = view->topLevelItem(i);
        if (isUserCheckable(top) && (top->checkState(0) != Qt::Checked || !isBranchChecked(top))) {
            return false;
        }
    }
    return true;
}

// --- reset and help -------------------------------------------------------------------

void KTransactionFilter::slotReset()
{
    Q_D(KTransactionFilter);
    // The setters below send signals such as textChanged; without the hold, each would bring a
    // summary of a half reset form.
    const KTransactionFilterPrivate::SummaryHold hold(d);

    d->ui.m_textEdit->setText(QString());
    d->ui.m_regExp->setChecked(false);
    d->ui.m_caseSensitive->setChecked(false);
    d->ui.m_textNegate->setCurrentIndex(0);

    d->setAmountMode(true);
    for (AmountEdit *edit : {d->ui.m_amountEdit, d->ui.m_amountFromEdit, d->ui.m_amountToEdit}) {
        edit->setText(QString());
    }
    // This button comes first because the checked one of an exclusive group cannot be unchecked
    // directly.
    d->ui.m_amountButton->setChecked(true);
    d->ui.m_amountRangeButton->setChecked(false);

    d->ui.m_emptyPayeesButton->setChecked(false);
    d->selectAllItems(d->ui.m_payeesView, true);
    d->ui.m_emptyTagsButton->setChecked(false);
    d->selectAllItems(d->ui.m_tagsView, true);

    d->ui.m_typeBox->setCurrentIndex(0);
    d->ui.m_stateBox->setCurrentIndex(0);
    d->ui.m_validityBox->setCurrentIndex(0);

    d->setNumberMode(true);
    for (ZorvekLineEdit *edit : {d->ui.m_nrEdit, d->ui.m_nrFromEdit, d->ui.m_nrToEdit}) {
        edit->setText(QString());
    }
    d->ui.m_nrButton->setChecked(true);
    d->ui.m_nrRangeButton->setChecked(false);

    if (d->m_dateRange) {
        d->m_dateRange->slotReset();
    }

    d->ui.m_accountsView->slotSelectAllAccounts();
    d->ui.m_categoriesView->slotSelectAllAccounts();
}

void KTransactionFilter::slotShowHelp()
{
    Q_D(KTransactionFilter);
    // value() gives an empty string for a page without an anchor, and the general search topic is
    // opened instead.
    QString anchor = d->m_helpAnchor.value(d->ui.m_criteriaTab->currentWidget());
    if (anchor.isEmpty()) {
        anchor = QStringLiteral("details.search");
    }
    KHelpClient::invokeHelp(anchor, QString());
}

ZorvekAccountSelector *KTransactionFilter::categoriesView() const
{
    Q_D(const KTransactionFilter);
    return d->ui.m_categoriesView;
}

DateRangeDlg *KTransactionFilter::dateRange() const
{
    Q_D(const KTransactionFilter);
    return d->m_dateRange;
}
