// The engine's check-and-repair pass over the whole data set: the account
// tree, payee ids, the splits of transactions and schedules, reports,
// prices and budgets. Repairs go straight into the store, inside the
// caller's engine transaction; the report says what was found and done.

#include "corvanifile.h"
#include "corvanifile_p.h"

#include "corvaniaccountloan.h"
#include "corvanibudget.h"
#include "corvaniexception.h"
#include "corvanireport.h"
#include "corvanischedule.h"
#include "corvanistoragemgr.h"
#include "corvanitoday_p.h"
#include "corvanitransactionfilter.h"

#include <KLocalizedString>

#include <QHash>
#include <QLocale>
#include <QSet>

using Type = eCorvani::Account::Type;

namespace
{
// Fixed opening date of income and expense accounts: checkAccounts writes it to those that carry
// another one. It lies far back so that bookings from 1900 on do not fall before the opening of
// their category.
const QDate categoryOpeningDate(1900, 1, 1);

// Gives the same text in every locale, e.g. 2020-05-01, whereas shortDate follows the user's
// locale. A message that compares two dates should use one of the two for both.
QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

QString shortDate(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

/// An ordered list of ids in which each id appears once.
class IdList
{
public:
    // An empty id is dropped, so contains() is false for it. rebuildChildLists relies on that: an
    // account without a parent id must not match an entry and be taken for somebody's child.
    void add(const QString &id)
    {
        if (!id.isEmpty() && !m_set.contains(id)) {
            m_set.insert(id);
            m_list.append(id);
        }
    }
    bool contains(const QString &id) const
    {
        return m_set.contains(id);
    }
    bool isEmpty() const
    {
        return m_list.isEmpty();
    }

private:
    QStringList m_list;
    QSet<QString> m_set;
};

// Holds the state of a single run. The phases talk to each other through the members:
// checkAccounts collects in rebuild what rebuildChildLists works off, and recreatePayees fills
// payeeIds, which the split, schedule and report phases look up and removeOldPayees finally
// empties from the store. Nothing resets the counters and caches, so a second run() needs a new
// object.
class ConsistencyCheck
{
public:
    ConsistencyCheck(CorvaniFile *file, CorvaniFilePrivate *d)
        : q(file)
        , d(d)
        , storage(d->storage)
    {
    }

    // The order of the phases is part of the logic. Parents have to be right before child lists
    // are derived from them, new payees must exist before references are moved to them, and old
    // payees may go only after that. The price check comes after the transactions because those
    // can move opening dates.
    QStringList run()
    {
        buildAccountList();
        // When an account cannot be written, the report ends here without a summary. The later
        // phases would build on parents that are not in the store. Repairs written up to this
        // point stay in the caller's transaction, which decides what becomes of them.
        if (!checkAccounts()) {
            return lines;
        }
        rebuildChildLists();
        recreatePayees();
        checkTransactions();
        checkSchedules();
        checkReports();
        removeOldPayees();
        checkPrices();
        checkBudgets();
        summary();
        return lines;
    }

private:
    void append(const KLocalizedString &text)
    {
        lines.append(text.toString());
    }

    /// One header for the cases of one account, and for consecutive
    /// problem accounts of the same name.
    void accountHeader(const CorvaniAccount &account)
    {
        if (account.name() != lastAccountName) {
            lastAccountName = account.name();
            append(ki18n("* Problem with account '%1'").subs(lastAccountName));
        }
    }

    // --- accounts ----------------------------------------------------------

    void buildAccountList()
    {
        // These copies are the working set of the first three phases. Phase 1 repairs them in
        // place, phase 2 derives the child lists from their parent ids, and phase 3 updates loan
        // payees in them. The standard accounts are added so that their child lists can be
        // refilled as well.
        q->accountList(accounts);
        accounts.append(q->asset());
        accounts.append(q->liability());
        accounts.append(q->income());
        accounts.append(q->expense());
        // Without it an equity account moved to the top level would never
        // be entered in the standard account's child list.
        accounts.append(q->equity());
    }

    // Gives the standard account under which an account of this group belongs. For any other group
    // known becomes false and the returned account is empty, so the caller has to test known
    // before it uses the result as a new parent.
    CorvaniAccount topLevelOf(const CorvaniAccount &account, bool &known) const
    {
        known = true;
        switch (account.accountGroup()) {
        case Type::Asset:
            return q->asset();
        case Type::Liability:
            return q->liability();
        case Type::Income:
            return q->income();
        case Type::Expense:
            return q->expense();
        case Type::Equity:
            return q->equity();
        default:
            known = false;
            return CorvaniAccount();
        }
    }

    /// Whether the stored account @p parentId lists @p childId. The pass
    /// never changes a stored child list before the rebuild, so each list
    /// is read once.
    bool listsChild(const CorvaniAccount &parent, const QString &childId)
    {
        auto it = childSets.find(parent.id());
        if (it == childSets.end()) {
            const QStringList children = parent.accountList();
            it = childSets.insert(parent.id(), QSet<QString>(children.cbegin(), children.cend()));
        }
        return it->contains(childId);
    }

    /// Phase 1; false when the pass has to end.
    bool checkAccounts()
    {
        // The loop takes references on purpose: a repaired parent id has to remain in the list,
        // because the rebuild reads it from there and not from the store.
        for (CorvaniAccount &account : accounts) {
            // Standard accounts are the roots of the tree and have no parent to be judged by. They
            // are in the list for the rebuild.
            if (q->isStandardAccount(account.id())) {
                continue;
            }

            bool knownGroup;
            const CorvaniAccount top = topLevelOf(account, knownGroup);
            // Without a known group there is no top level account to move to, so the ancestry and
            // parent checks are left out. The child, loan payee and opening date steps below still
            // run for such an account.
            if (knownGroup) {
                topLevel = top;
                // The circle is broken before the parent is judged, so checkParent already sees
                // the account at its new place below topLevel. Both read topLevel, which therefore
                // has to be set for this account first.
                checkAncestry(account);
                checkParent(account);
            } else {
                qWarning("%s:%d This should never happen!", __FILE__, __LINE__);
                // Its place cannot be judged: no standard account is its root.
                accountHeader(account);
                append(ki18n("  * The account '%1' is of unknown type and was left in place.").subs(account.name()));
                append(ki18n("    Please fix its type and place manually."));
                ++unfixed;
            }

            checkChildren(account);
            checkLoanPayee(account);

            // This happens without a report line and without a count. A run that does nothing else
            // still ends with the message that the data is consistent.
            if (account.isIncomeExpense() && account.openingDate() != categoryOpeningDate) {
                account.setOpeningDate(categoryOpeningDate);
            }

            // The value itself never goes anywhere: not into the report, not
            // into the log.
            if (!account.onlineBankingSettings().value(QStringLiteral("password")).isEmpty()) {
                accountHeader(account);
                append(ki18n("  * Older versions of Zorvek stored an OFX password for this account in cleartext."));
                append(ki18n("    Please open it in the account editor (Account/Edit account) once and press OK."));
                append(ki18n("    This will store the password in the Orrin wallet and remove the cleartext version."));
                ++unfixed;
            }

            // The comparison with the stored copy avoids writes for accounts that were left alone.
            // A changed one is written before the next account is checked, so the later walks and
            // parent checks meet repaired data instead of moving the members of one circle one
            // after the other.
            if (account != storage->account(account.id())) {
                try {
                    storage->modifyAccount(account, true);
                } catch (const CorvaniException &) {
                    append(ki18n("  * Unable to update account data in engine."));
                    return false;
                }
            }
        }
        return true;
    }

    // Walks up from the parent towards a standard account and looks for the account itself on the
    // way. Example: A has parent B and B has parent A. Checking A visits B, then meets A, and A
    // moves below the top level account. When B is checked, its walk goes over A to the standard
    // account and ends, so B stays below A.
    void checkAncestry(CorvaniAccount &account)
    {
        QString id = account.parentAccountId();
        // The walk also ends at an empty id and at a circle above the
        // account, which is found when one of its members is checked.
        QSet<QString> visited;
        while (!id.isEmpty() && !q->isStandardAccount(id) && !visited.contains(id)) {
            visited.insert(id);
            CorvaniAccount ancestor;
            try {
                ancestor = q->account(id);
            } catch (const CorvaniException &) {
                // The parent check reports it.
                return;
            }
            if (ancestor.id() == account.id()) {
                ++problems;
                accountHeader(account);
                append(ki18n("  * Loop detected between this account and account '%1'.").subs(account.name()));
                // The subs() calls fill the placeholders in the order of their numbers, not of
                // their place in the text: the first call supplies %1, the top level account, the
                // second supplies %2.
                append(ki18n("    Reparenting account '%2' to top level account '%1'.").subs(topLevel.name()).subs(account.name()));
                account.setParentAccountId(topLevel.id());
                // The top level account has to gain the entry. The moved account gets its own list
                // rebuilt too, since the circle ran through it; accounts that still name it as
                // parent are entered again.
                rebuild.add(topLevel.id());
                rebuild.add(account.id());
                return;
            }
            id = ancestor.parentAccountId();
        }
    }

    void checkParent(CorvaniAccount &account)
    {
        CorvaniAccount parent;
        try {
            // Three outcomes are told apart: the parent does not exist, it belongs to another
            // group, or it is right but does not list the account. In the first two the account
            // moves to the top level; in the third the parent id is believed and the parent's list
            // is rebuilt.
            parent = q->account(account.parentAccountId());
        } catch (const CorvaniException &) {
            accountHeader(account);
            append(ki18n("  * The parent with id %1 does not exist anymore.").subs(account.parentAccountId()));
            append(ki18n("    New parent account is the top level account '%1'.").subs(topLevel.name()));
            account.setParentAccountId(topLevel.id());
            rebuild.add(topLevel.id());
            ++problems;
            return;
        }

        if (parent.accountGroup() != account.accountGroup()) {
            ++problems;
            accountHeader(account);
            append(ki18n("  * Parent account '%1' belongs to a different group.").subs(parent.name()));
            append(ki18n("    New parent account is the top level account '%1'.").subs(topLevel.name()));
            account.setParentAccountId(topLevel.id());
            rebuild.add(topLevel.id());
            // The old parent still lists the account and has to lose the entry. It cannot be left
            // to checkChildren, because the old parent may have been checked before this account
            // or may be a standard account, which is skipped there.
            rebuild.add(parent.id());
        } else if (!listsChild(parent, account.id())) {
            ++problems;
            accountHeader(account);
            append(ki18n("  * Parent account '%1' does not contain '%2' as sub-account.").subs(parent.name()).subs(account.name()));
            rebuild.add(parent.id());
        }
    }

    void checkChildren(const CorvaniAccount &account)
    {
        // This is the opposite direction of checkParent. An entry is broken when the child is
        // missing, and also when the child exists but names another parent. Both give the same
        // message and the same cure, because the rebuild goes by the parent ids of the children.
        const QStringList children = account.accountList();
        for (const QString &childId : children) {
            bool broken = false;
            try {
                broken = q->account(childId).parentAccountId() != account.id();
            } catch (const CorvaniException &) {
                broken = true;
            }
            if (broken) {
                accountHeader(account);
                append(ki18n("  * Child account with id %1 does not exist anymore.").subs(childId));
                append(ki18n("    The child account list will be reconstructed."));
                rebuild.add(account.id());
                ++problems;
            }
        }
    }

    void checkLoanPayee(CorvaniAccount &account)
    {
        if (!account.isLoan()) {
            return;
        }
        // Runs before recreatePayees, so a loan whose payee is gone has lost the reference by the
        // time ids are replaced. The pair is removed from the working copy here; checkAccounts
        // stores it with the other changes.
        const QString payeeId = CorvaniAccountLoan(account).payee();
        try {
            q->payee(payeeId);
        } catch (const CorvaniException &) {
            accountHeader(account);
            append(ki18n("  * The payee with id %1 referenced by the loan does not exist anymore.").subs(payeeId));
            append(ki18n("    The payee will be removed."));
            account.deletePair(QStringLiteral("payee"));
            ++problems;
        }
    }

    /// Phase 2.
    void rebuildChildLists()
    {
        if (!rebuild.isEmpty()) {
            append(ki18n("* Reconstructing the child lists for"));
        }
        // Maps an account id to its index in accounts, so that a child reaches its parent's entry
        // with one lookup instead of a search through the list.
        QHash<QString, int> positions;
        for (int i = 0; i < accounts.size(); ++i) {
            CorvaniAccount &account = accounts[i];
            if (!positions.contains(account.id())) {
                positions.insert(account.id(), i);
            }
            if (rebuild.contains(account.id())) {
                lines.append(QStringLiteral("  %1").arg(account.name()));
                // All marked lists are emptied in this loop before the next one fills them. In a
                // single loop a child that stands before its parent in accounts would be added
                // first and then wiped out with the parent's old list.
                account.removeAccountIds();
            }
        }
        // The parent ids are the source of truth, and the new lists take the order of accounts.
        // Entries are changed in place while the loop runs; adding or removing entries of accounts
        // here would invalidate its iterators.
        for (const CorvaniAccount &child : qAsConst(accounts)) {
            if (rebuild.contains(child.parentAccountId())) {
                const auto it = positions.constFind(child.parentAccountId());
                if (it != positions.constEnd()) {
                    accounts[it.value()].addAccountId(child.id());
                }
            }
        }
        for (const CorvaniAccount &account : qAsConst(accounts)) {
            if (rebuild.contains(account.id())) {
                // A failed write is reported and the loop goes on with the other accounts, unlike
                // in checkAccounts, where it ends the pass.
                try {
                    storage->modifyAccount(account, true);
                } catch (const CorvaniException &) {
                    append(ki18n("  * Unable to update account data for account %1 in engine").subs(account.name()));
                }
            }
        }
    }

    // --- payees ------------------------------------------------------------

    /// Phase 3: payees whose ids are too long get new ones.
    void recreatePayees()
    {
        // The list is taken before the first payee is added, so the new payees are not visited by
        // this loop.
        const QList<CorvaniPayee> payees = storage->payeeList();
        for (const CorvaniPayee &payee : payees) {
            // An id of seven characters is kept, one of eight or more is replaced.
            if (payee.id().length() <= 7) {
                continue;
            }
            // The copy without id is added as a new payee and has its new id after addPayee, which
            // is why the pair is entered only then. The old payee stays in the store for now:
            // splits, schedules, reports and loans still name it until their phases have run.
            CorvaniPayee copy(payee);
            copy.clearId();
            storage->addPayee(copy);
            payeeIds.insert(payee.id(), copy.id());
            append(ki18n("  * Payee %1 recreated with fixed id").subs(payee.name()));
            ++problems;
        }
        if (payeeIds.isEmpty()) {
            return;
        }

        // Loans name their payee too; the old one is removed below.
        for (CorvaniAccount &account : accounts) {
            if (!account.isLoan()) {
                continue;
            }
            const auto it = payeeIds.constFind(CorvaniAccountLoan(account).payee());
            if (it == payeeIds.constEnd()) {
                continue;
            }
            account.setValue(QStringLiteral("payee"), it.value());
            append(ki18n("  * Payee id updated in loan account '%1'.").subs(account.name()));
            ++problems;
            try {
                // Stores the whole working copy, which already carries the parent of phase 1 and
                // the child list of phase 2. An account taken from before those phases would undo
                // them here.
                storage->modifyAccount(account, true);
            } catch (const CorvaniException &) {
                append(ki18n("  * Unable to update account data for account %1 in engine").subs(account.name()));
            }
        }
    }

    /// Phase 7.
    void removeOldPayees()
    {
        // Comes after the loans, splits, schedules and reports have been moved to the new ids.
        // Calling it earlier would leave references to payees that are gone. The keys are the old
        // ids, so the new payees are not touched.
        for (auto it = payeeIds.constBegin(); it != payeeIds.constEnd(); ++it) {
            q->removePayee(q->payee(it.key()));
            append(ki18n("  * Payee '%1' removed.").subs(it.key()));
            ++problems;
        }
    }

    // --- transactions and schedules ---------------------------------------

    /// The stored account @p id, remembered for the phase; null when none
    /// is stored. An empty id gives an empty account.
    const CorvaniAccount *splitAccount(const QString &id)
    {
        if (id.isEmpty()) {
            return &emptyAccount;
        }
        auto it = accountCache.find(id);
        if (it == accountCache.end()) {
            if (missingAccounts.contains(id)) {
                return nullptr;
            }
            try {
                it = accountCache.insert(id, storage->account(id));
            } catch (const CorvaniException &) {
                missingAccounts.insert(id);
                return nullptr;
            }
        }
        return &it.value();
    }

    // Both amounts are brought to lowest terms before they are compared, so 150/100 and 3/2 count
    // as the same amount and cause no repair.
    static bool sharesDifferFromValue(const CorvaniSplit &split)
    {
        return split.shares().reduce() != split.value().reduce();
    }

    /// Phase 4.
    void checkTransactions()
    {
        CorvaniTransactionFilter filter;
        filter.setReportAllSplits(false);
        const QList<CorvaniTransaction> transactions = storage->transactionList(filter);

        const QString interest = CorvaniSplit::actionName(eCorvani::Split::Action::Interest);
        // Collects the accounts that have at least one split marked as interest. It needs a loop
        // of its own, because the marked split may sit in a later transaction than an unmarked one
        // of the same account.
        QSet<QString> interestAccounts;
        for (const CorvaniTransaction &transaction : transactions) {
            for (const CorvaniSplit &split : transaction.splits()) {
                if (split.action() == interest) {
                    interestAccounts.insert(split.accountId());
                }
            }
        }

        QSet<QString> reportedAccounts;
        for (const CorvaniTransaction &stored : transactions) {
            CorvaniTransaction transaction(stored);
            bool changed = false;
            QDate latestOpening;
            QStringList referenced;

            // An invalid post date is repaired below; the accounts are
            // judged by the date it will get, never by an invalid one.
            QDate postDate = transaction.postDate();
            // Example: with no valid post date and an entry date of 2021-03-04 the accounts are
            // judged by 2021-03-04. If the entry date is invalid as well, today is used. The
            // transaction itself receives the date after its splits are done.
            if (!postDate.isValid()) {
                postDate = transaction.entryDate().isValid() ? transaction.entryDate() : Corvani::today();
            }

            // A copy, so modifySplit() on the transaction does not disturb the loop.
            const QList<CorvaniSplit> splits = transaction.splits();
            for (CorvaniSplit split : splits) {
                bool splitChanged = false;

                // Empty payee ids are not found here, since the keys of payeeIds have more than
                // seven characters.
                const auto payee = payeeIds.constFind(split.payeeId());
                if (payee != payeeIds.constEnd()) {
                    split.setPayeeId(payee.value());
                    append(ki18n("  * Payee id updated in split of transaction '%1'.").subs(transaction.id()));
                    ++problems;
                    splitChanged = true;
                }

                // The try block covers just the checks that need the account. A split with an
                // unknown account still gets its payee and interest repairs, and these are stored
                // with the transaction.
                try {
                    const CorvaniAccount *found = splitAccount(split.accountId());
                    if (!found) {
                        // Thrown to reach the handler below, so that an unknown account and an
                        // engine failure during the account checks end in the same report line.
                        throw CORVANIEXCEPTION(QStringLiteral("Unknown account id '%1'").arg(split.accountId()));
                    }
                    // A copy and not a reference, because the cache entry behind the pointer is
                    // replaced below when the opening date moves.
                    const CorvaniAccount account = *found;

                    if (postDate < account.openingDate()) {
                        const QString path = q->accountToCategory(account.id());
                        // For categories and investments the account gives way and opens on the
                        // post date. For other accounts nothing is changed; the conflict is
                        // collected here and reported once for the transaction after the loop over
                        // its splits.
                        if (account.isIncomeExpense() || account.isInvest()) {
                            // The third argument is the path, which fills %3 at the end of the
                            // text; the fourth is the opening date, which fills %4 before it.
                            // Reordering the calls to match the text would swap the two.
                            append(ki18n("  * Transaction '%1' post date '%2' is older than opening date '%4' of account '%3'.")
                                       .subs(transaction.id())
                                       .subs(isoDate(postDate))
                                       .subs(path)
                                       .subs(isoDate(account.openingDate())));
                            append(ki18n("    Account opening date updated."));
                            CorvaniAccount moved(account);
                            moved.setOpeningDate(postDate);
                            q->modifyAccount(moved);
                            // Replaces the remembered account by the stored one. With the old
                            // entry the next split on this account would be compared with the old
                            // opening date and the repair reported again.
                            accountCache.insert(moved.id(), storage->account(moved.id()));
                            ++problems;
                        } else {
                            // Keeps the latest of the opening dates. With accounts opened on
                            // 2020-03-01 and 2021-06-15 and a post date of 2020-01-10 it ends as
                            // 2021-06-15, the first day on which both are open.
                            if (!latestOpening.isValid() || latestOpening < account.openingDate()) {
                                latestOpening = account.openingDate();
                            }
                            referenced.append(path);
                            // The listed types are covered by the message for the transaction.
                            // Other types also get a line of their own, once per account however
                            // many transactions are too early, and it counts once as unfixed.
                            switch (account.accountType()) {
                            case Type::Checking:
                            case Type::Savings:
                            case Type::Cash:
                            case Type::CreditCard:
                            case Type::Asset:
                            case Type::Liability:
                                break;
                            default:
                                if (!reportedAccounts.contains(account.id())) {
                                    append(ki18n("  * Opening date of Account '%1' cannot be changed to support transaction '%2' post date.")
                                               .subs(path)
                                               .subs(transaction.id()));
                                    reportedAccounts.insert(account.id());
                                    ++unfixed;
                                }
                            }
                        }
                    }

                    // In one and the same currency shares and value are the same amount and have
                    // to agree. Where the currencies differ, a difference is normal, e.g. a value
                    // of 100 against 110 shares, and is left alone.
                    if (transaction.commodity() == account.currencyId() && sharesDifferFromValue(split)) {
                        // A zero sum means the values balance, so they win. Values 100 and -100
                        // with shares 100 and -90: the second split gets shares -100. With values
                        // 100 and -90 and shares 100 and -100 the sum is 10, so the second split
                        // takes its value from the shares and the transaction balances. Splits
                        // repaired earlier in the loop already count in the sum.
                        if (transaction.splitSum().isZero()) {
                            split.setShares(split.value());
                            append(ki18n("  * shares set to value in split of transaction '%1'.").subs(transaction.id()));
                        } else {
                            split.setValue(split.shares());
                            append(ki18n("  * value set to shares in split of transaction '%1'.").subs(transaction.id()));
                        }
                        ++problems;
                        splitChanged = true;
                    }
                } catch (const CorvaniException &) {
                    append(ki18n("  * Split %2 in transaction '%1' contains a reference to invalid account %3. Please fix manually.")
                               .subs(transaction.id())
                               .subs(split.id())
                               .subs(split.accountId()));
                    ++unfixed;
                }

                if (interestAccounts.contains(split.accountId()) && split.action() != interest) {
                    split.setAction(interest);
                    append(ki18n("  * action marked as interest in split of transaction '%1'.").subs(transaction.id()));
                    ++problems;
                    splitChanged = true;
                }

                if (splitChanged) {
                    transaction.modifySplit(split);
                    changed = true;
                }
            }

            if (!transaction.postDate().isValid()) {
                transaction.setPostDate(postDate);
                append(ki18n("  * Transaction '%1' has an invalid post date.").subs(transaction.id()));
                append(ki18n("    The post date was updated to '%1'.").subs(shortDate(postDate)));
                ++problems;
                changed = true;
            }

            // Uses the post date as it is after the repair above. The transaction is only
            // reported: choosing between its date and the opening dates is left to the user, so it
            // counts as unfixed.
            if (latestOpening.isValid() && transaction.postDate() < latestOpening) {
                append(ki18n("  * Transaction '%1' has a post date '%2' before one of the referenced account's opening date.")
                           .subs(transaction.id())
                           .subs(shortDate(transaction.postDate())));
                append(ki18n("    Referenced accounts: %1").subs(referenced.join(QLatin1Char(','))));
                append(ki18n("    The post date was not updated to '%1'.").subs(shortDate(latestOpening)));
                ++unfixed;
            }

            if (changed) {
                storage->modifyTransaction(transaction);
                // The store's balances follow; the remembered ones must go.
                for (const CorvaniSplit &split : splits) {
                    d->balanceCache.clear(split.accountId());
                }
                for (const CorvaniSplit &split : transaction.splits()) {
                    d->balanceCache.clear(split.accountId());
                }
            }
        }
    }

    /// Phase 5.
    void checkSchedules()
    {
        const QList<CorvaniSchedule> schedules = q->scheduleList();
        // Works on copies and goes through the split repairs known from checkTransactions, using
        // the same payee map and account cache. Opening dates and interest actions are not looked
        // at for schedules.
        for (CorvaniSchedule schedule : schedules) {
            CorvaniTransaction transaction = schedule.transaction();
            bool changed = false;

            const QList<CorvaniSplit> splits = transaction.splits();
            for (CorvaniSplit split : splits) {
                bool splitChanged = false;

                const auto payee = payeeIds.constFind(split.payeeId());
                if (payee != payeeIds.constEnd()) {
                    split.setPayeeId(payee.value());
                    append(ki18n("  * Payee id updated in split of schedule '%1'.").subs(schedule.name()));
                    ++problems;
                    splitChanged = true;
                }

                // Comes before the comparison by currency and applies to any currency. A value of
                // 25 with 0 shares becomes 25 and 25, so the check below finds nothing more to do
                // for this split.
                if (!split.value().isZero() && split.shares().isZero()) {
                    split.setShares(split.value());
                    append(ki18n("  * Split in scheduled transaction '%1' contained value != 0 and shares == 0.").subs(schedule.name()));
                    append(ki18n("    Shares set to value."));
                    ++problems;
                    splitChanged = true;
                }

                if (!split.bankID().isEmpty()) {
                    split.setBankID(QString());
                    append(ki18n("  * Removed bankid from split in scheduled transaction '%1'.").subs(schedule.name()));
                    ++problems;
                    splitChanged = true;
                }

                const CorvaniAccount *account = splitAccount(split.accountId());
                if (!account) {
                    append(ki18n("  * Split %2 in schedule '%1' contains a reference to invalid account %3. Please fix manually.")
                               .subs(schedule.name())
                               .subs(split.id())
                               .subs(split.accountId()));
                    ++unfixed;
                } else if (transaction.commodity() == account->currencyId() && sharesDifferFromValue(split)) {
                    if (transaction.splitSum().isZero()) {
                        split.setShares(split.value());
                        append(ki18n("  * shares set to value in split in schedule '%1'.").subs(schedule.name()));
                    } else {
                        split.setValue(split.shares());
                        append(ki18n("  * value set to shares in split in schedule '%1'.").subs(schedule.name()));
                    }
                    ++problems;
                    splitChanged = true;
                }

                if (splitChanged) {
                    transaction.modifySplit(split);
                    changed = true;
                }
            }

            if (changed) {
                // The transaction edited above is a copy, so it has to be put back into the
                // schedule before the schedule is stored.
                schedule.setTransaction(transaction);
                storage->modifySchedule(schedule);
            }
        }
    }

    // --- reports, prices and budgets ---------------------------------------

    /// Phase 6.
    void checkReports()
    {
        // Replaced payee ids are the one thing repaired in reports, so without any there is no
        // need to load them.
        if (payeeIds.isEmpty()) {
            return;
        }
        const QList<CorvaniReport> reports = storage->reportList();
        for (const CorvaniReport &report : reports) {
            CorvaniReport repaired(report);
            bool changed = false;
            QStringList payees;
            report.payees(payees);
            // The ids come from the original report while the copy is edited. The old id is taken
            // out and the new one put in, so the report keeps selecting the same payee after the
            // old one is removed.
            for (const QString &payeeId : qAsConst(payees)) {
                const auto it = payeeIds.constFind(payeeId);
                if (it == payeeIds.constEnd()) {
                    continue;
                }
                append(ki18n("  * Payee id updated in report '%1'.").subs(report.name()));
                repaired.removeReference(payeeId);
                repaired.addPayee(it.value());
                ++problems;
                changed = true;
            }
            if (changed) {
                storage->modifyReport(repaired);
            }
        }
    }

    /// Phase 8: accounts whose currency or security has no price at their
    /// opening date. Nothing is changed.
    void checkPrices()
    {
        // Read anew, because checkTransactions may have moved opening dates in the store after the
        // member list was filled. The comparison with the price dates needs the present ones.
        QList<CorvaniAccount> current;
        q->accountList(current);
        const QString base = q->baseCurrency().id();

        QStringList currencies;
        QSet<QString> currencySet;
        QList<CorvaniAccount> toCheck;
        for (const CorvaniAccount &account : qAsConst(current)) {
            const QString currency = account.currencyId();
            // Categories and accounts in the base currency need no price here. The first account
            // met with a currency or security stands for it; further ones with the same id are
            // passed over.
            if (account.isIncomeExpense() || currency.isEmpty() || currency == base || currencySet.contains(currency)) {
                continue;
            }
            currencies.append(currency);
            currencySet.insert(currency);
            toCheck.append(account);
        }
        if (toCheck.isEmpty()) {
            return;
        }

        QHash<QPair<QString, QString>, QDate> earliest;
        const auto prices = storage->priceList();
        for (auto it = prices.constBegin(); it != prices.constEnd(); ++it) {
            if (it.value().isEmpty()) {
                continue;
            }
            // The first entry of a pair serves as its earliest price. This relies on the entries
            // being ordered by date.
            const CorvaniPrice &price = it.value().constBegin().value();
            if (currencySet.contains(price.from()) || currencySet.contains(price.to())) {
                earliest.insert(qMakePair(price.from(), price.to()), price.date());
            }
        }

        bool headed = false;
        for (const CorvaniAccount &account : qAsConst(toCheck)) {
            const QString currency = account.currencyId();
            // An investment account has a security as its currency, and that is priced in its
            // trading currency. A share traded in USD is looked up against USD even if the base
            // currency is EUR; an ordinary USD account is looked up against EUR.
            const QString counterpart = account.isInvest() ? storage->security(currency).tradingCurrency() : base;
            // The earliest price decides: if that one is too late, so are the others. For an
            // opening date of 2020-05-01 a first price of 2020-05-01 is enough, one of 2020-05-02
            // is not. A pair without prices fails as well.
            const auto pricedBefore = [&](const QString &from, const QString &to) {
                const auto it = earliest.constFind(qMakePair(from, to));
                return it != earliest.constEnd() && it.value() <= account.openingDate();
            };
            // A price may be stored in either direction, so USD to EUR serves as well as EUR to
            // USD.
            if (pricedBefore(currency, counterpart) || pricedBefore(counterpart, currency)) {
                continue;
            }

            if (!headed) {
                append(ki18n("* Potential problem with securities/currencies"));
                headed = true;
            }
            if (account.isInvest()) {
                append(ki18n("  * The security '%1' has no price set for the opening date '%2'.").subs(account.name()).subs(isoDate(account.openingDate())));
                append(ki18n("    Please enter a price for the security on or before the opening date."));
            } else {
                append(ki18n("  * The account '%1' in currency '%2' has no price set for the opening date '%3'.")
                           .subs(account.name())
                           .subs(storage->security(currency).name())
                           .subs(isoDate(account.openingDate())));
                append(ki18n("    Please enter a price for the currency on or before the opening date."));
            }
            ++unfixed;
        }
    }

    /// Phase 9.
    void checkBudgets()
    {
        QString lastBudgetName;
        const QList<CorvaniBudget> budgets = storage->budgetList();
        for (const CorvaniBudget &budget : budgets) {
            CorvaniBudget repaired(budget);
            bool changed = false;
            const QList<CorvaniBudget::AccountGroup> groups = budget.getaccounts();
            for (const CorvaniBudget::AccountGroup &group : groups) {
                try {
                    // The call is made only to learn whether the account exists. If it does, the
                    // loop goes on with the next group; if it throws, the empty handler lets
                    // control fall through to the repair below.
                    q->account(group.id());
                    continue;
                } catch (const CorvaniException &) {
                }
                if (budget.name() != lastBudgetName) {
                    lastBudgetName = budget.name();
                    append(ki18n("* Problem with budget '%1'").subs(lastBudgetName));
                }
                append(ki18n("  * The account with id %1 referenced by the budget does not exist anymore.").subs(group.id()));
                append(ki18n("    The account reference will be removed."));
                repaired.removeReference(group.id());
                ++problems;
                changed = true;
            }
            if (changed) {
                storage->modifyBudget(repaired);
            }
        }
    }

    void summary()
    {
        if (problems == 0 && unfixed == 0) {
            append(ki18n("Finished: data is consistent."));
            return;
        }
        // The two sentences are translated apart, since each needs the plural form for its own
        // number. Both appear even if one number is zero, e.g. 3 problems corrected and 0 problems
        // still present.
        lines.append(QString());
        append(ki18nc("%1 is a string, e.g. 7 problems corrected; %2 is a string, e.g. 3 problems still present", "Finished: %1 %2")
                   .subs(ki18np("%1 problem corrected.", "%1 problems corrected.").subs(problems).toString())
                   .subs(ki18np("%1 problem still present.", "%1 problems still present.").subs(unfixed).toString()));
    }

    CorvaniFile *const q;
    CorvaniFilePrivate *const d;
    CorvaniStorageMgr *const storage;

    QStringList lines;
    // Counts what the pass has repaired, while unfixed counts what is left to the user. The
    // summary calls the data consistent only when both are zero, so a new check has to raise the
    // one that fits.
    int problems = 0;
    int unfixed = 0;

    // Up to date through phase 3. Opening dates moved by checkTransactions are not written back to
    // it, so later phases must read accounts from the store.
    QList<CorvaniAccount> accounts;
    QString lastAccountName;
    // The standard account for the account that checkAccounts is working on; it is replaced for
    // each account of a known group.
    CorvaniAccount topLevel;
    // Ids of accounts whose child lists are to be derived anew. The checks only add to it, and the
    // lists are touched after the last account has been judged.
    IdList rebuild;
    QHash<QString, QSet<QString>> childSets;

    // Old payee id to new payee id. It stays empty when no id was too long, and then the lookups
    // in the later phases find nothing.
    QMap<QString, QString> payeeIds;

    QHash<QString, CorvaniAccount> accountCache;
    QSet<QString> missingAccounts;
    const CorvaniAccount emptyAccount;
};
}

QStringList CorvaniFile::consistencyCheck()
{
    Q_D(CorvaniFile);
    // The check writes to the store while it runs, so the caller has to open the engine
    // transaction beforehand and end it afterwards. A new object for each call starts with empty
    // caches and zero counters.
    d->checkTransaction("QStringList CorvaniFile::consistencyCheck()");
    return ConsistencyCheck(this, d).run();
}
