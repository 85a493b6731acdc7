// Transaction filter: matching transactions and splits.

#include "corvanitransactionfilter.h"
#include "corvanitransactionfilter_p.h"

#include "corvaniaccount.h"
#include "corvaniexception.h"
#include "corvanifile.h"
#include "corvanipayee.h"
#include "corvanisecurity.h"
#include "corvanisplit.h"
#include "corvanistoragemgr.h"
#include "corvanistoragereader.h"
#include "corvanitag.h"
#include "corvanitransaction.h"

#include <optional>

using Filter = CorvaniTransactionFilter;
using Type = eCorvani::TransactionFilter::Type;
using State = eCorvani::TransactionFilter::State;
using Validity = eCorvani::TransactionFilter::Validity;

namespace
{
// The criteria tested on each split beyond its account and category, and
// those that a category split fails while its own tests are off.
constexpr Filter::FilterSet ExtendedCriteria = Filter::TextCriterion | Filter::PayeeCriterion | Filter::TagCriterion | Filter::NumberCriterion
    | Filter::AmountCriterion | Filter::TypeCriterion | Filter::StateCriterion | Filter::ValidityCriterion;
// Text and amount are not in this set because they are tested on category splits too, and validity
// is not because it is settled for the whole transaction before the splits are walked.
constexpr Filter::FilterSet SplitDetailCriteria =
    Filter::PayeeCriterion | Filter::TagCriterion | Filter::NumberCriterion | Filter::TypeCriterion | Filter::StateCriterion;

/*
    Where the records of one matching run come from: the reader of the store
    whose transactions are being matched when that store runs the filter,
    otherwise the store attached to the engine. Either way the records are
    the stored ones themselves, looked up without a copy, so a run needs no
    cache of its own.
*/
class Lookups
{
public:
    // The reader is not owned and must outlive this object. With a null reader, the engine's store
    // is fetched at the first lookup that needs one.
    explicit Lookups(const CorvaniStorageReader *reader)
        : m_reader(reader)
    {
    }

    // Hands out a reference to a stored record or to the shared empty account, so callers must not
    // keep it beyond the matching run.
    const CorvaniAccount &account(const QString &id)
    {
        // As CorvaniFile::account(): no id, no account, and no store asked.
        static const CorvaniAccount none;
        return id.isEmpty() ? none : reader().account(id);
    }

    const CorvaniSecurity &security(const QString &id)
    {
        if (!id.isEmpty())
            return reader().security(id);
        // No currency is the base currency, which the engine keeps.
        if (!m_baseCurrency)
            m_baseCurrency = CorvaniFile::instance()->baseCurrency();
        // The reference points into this object, which holds the currency from its first use on,
        // so the engine is asked at most once per run.
        return *m_baseCurrency;
    }

    // Passes the id on unchecked, unlike account(); matchTextWith() therefore skips splits without
    // a payee before calling it.
    const CorvaniPayee &payee(const QString &id)
    {
        return reader().payee(id);
    }

    const CorvaniTag &tag(const QString &id)
    {
        return reader().tag(id);
    }

private:
    // Resolving the reader late lets a run that looks nothing up, such as an account criterion
    // that does not tell categories apart, finish without a store attached.
    const CorvaniStorageReader &reader()
    {
        if (!m_reader) {
            const CorvaniStorageMgr *storage = CorvaniFile::instance()->storage();
            if (!storage)
                throw CORVANIEXCEPTION("No storage object attached to CorvaniFile");
            // From here on m_reader points into m_engineReader, a member of this same object. A
            // copied Lookups would still point at the original's reader, which is why it is handed
            // around by reference.
            m_reader = &m_engineReader.emplace(*storage);
        }
        return *m_reader;
    }

    const CorvaniStorageReader *m_reader;
    std::optional<CorvaniStorageReader> m_engineReader;
    std::optional<CorvaniSecurity> m_baseCurrency;
};

bool isCategoryGroup(const CorvaniAccount &account)
{
    const auto group = account.accountGroup();
    return group == eCorvani::Account::Type::Income || group == eCorvani::Account::Type::Expense;
}

// Shared by matchingSplits() and the public text tests, so that a whole run uses one Lookups.
// While the criterion is off the split passes, whatever the invert flag says.
bool matchTextWith(const CorvaniTransactionFilterPrivate *d, const CorvaniSplit &split, const CorvaniAccount &account, Lookups &lookups)
{
    if (!d->m_filterSet.testFlag(Filter::TextCriterion))
        return true;

    const QRegExp &exp = d->m_text;
    auto found = [&exp](const QString &text) {
        return exp.indexIn(text) != -1;
    };

    // In this order, stopping at the first hit; the later texts cost lookups.
    bool hit = found(split.memo());
    if (!hit) {
        // Amounts are searched in their formatted form, so the pattern has to fit that text. The
        // account's fraction serves for both the shares and the value.
        const int fraction = account.fraction(lookups.security(account.currencyId()));
        hit = found(split.shares().formatMoney(fraction, true)) || found(split.value().formatMoney(fraction, true));
    }
    hit = hit || found(split.number());
    // Unlike the other texts, the transaction id must equal the whole pattern, character for
    // character and with the same case; a part of the id is no hit.
    hit = hit || exp.pattern() == split.transactionId();
    hit = hit || found(account.name());
    if (!hit) {
        const QString payeeId = split.payeeId();
        if (!payeeId.isEmpty())
            hit = found(lookups.payee(payeeId).name());
    }
    if (!hit) {
        const QList<QString> tagIds = split.tagIdList();
        for (const QString &tagId : tagIds) {
            if (found(lookups.tag(tagId).name())) {
                hit = true;
                break;
            }
        }
    }
    // Inverting applies to the combined outcome, not to each text: an inverted filter passes a
    // split only if none of its texts hit, so such a split has gone through every lookup above.
    return hit != d->m_invertText;
}

// Splits of income and expense accounts yield Type::All, so under a non-empty type set they pass
// only if that set holds Type::All itself.
int splitTypeWith(const CorvaniTransactionFilterPrivate *d,
                  const CorvaniTransaction &transaction,
                  const CorvaniSplit &split,
                  const CorvaniAccount &account,
                  Lookups &lookups)
{
    if (account.isIncomeExpense())
        return int(Type::All);

    // Only a transaction of exactly two splits can be a transfer. With three account splits, or
    // with transfers treated as income and expense, the sign of the split's value decides between
    // deposit and payment.
    if (transaction.splitCount() == 2 && !d->m_treatTransfersAsIncomeExpense) {
        const QList<CorvaniSplit> &splits = transaction.splits();
        auto accountOf = [&](const CorvaniSplit &s) -> const CorvaniAccount & {
            // The caller already has the account of the split under test; only the other side
            // needs a lookup.
            return s.id() == split.id() ? account : lookups.account(s.accountId());
        };
        const CorvaniAccount &first = accountOf(splits.at(0));
        const CorvaniAccount &second = accountOf(splits.at(1));
        if (!first.isIncomeExpense() && !second.isIncomeExpense())
            return int(Type::Transfers);
    }
    return split.value().isPositive() ? int(Type::Deposits) : int(Type::Payments);
}

// One shared tag is enough. An empty tag list gives false, so an untagged split fails against a
// non-empty set.
bool hasTagIn(const QList<QString> &tags, const QSet<QString> &set)
{
    for (const QString &tag : tags) {
        if (set.contains(tag))
            return true;
    }
    return false;
}
}

// Tests the whole transaction first (date, validity) and then walks its splits, collecting those
// that pass. The count is reset at the start and set again only where a match is reported, so
// match() can rely on zero meaning no match. While m_matchOnly is set the list stays empty and
// only the count tells the outcome.
QVector<CorvaniSplit> CorvaniTransactionFilter::matchingSplits(const CorvaniTransaction &transaction)
{
    Q_D(CorvaniTransactionFilter);
    QVector<CorvaniSplit> result;
    const FilterSet filter = d->m_filterSet;
    const QList<CorvaniSplit> &splits = transaction.splits();
    const bool buildList = !d->m_matchOnly;

    d->m_matchingSplitsCount = 0;
    // This shortcut holds only when all splits are reported. Otherwise an unfiltered transaction
    // goes on to the end, where a single split stands for it.
    if (!filter && d->m_reportAllSplits) {
        d->m_matchingSplitsCount = uint(splits.size());
        if (buildList)
            result = splits.toVector();
        return result;
    }

    if (filter.testFlag(DateCriterion)) {
        const QDate postDate = transaction.postDate();
        if (d->m_fromDate.isValid() && postDate < d->m_fromDate)
            return result;
        if (d->m_toDate.isValid() && postDate > d->m_toDate)
            return result;
    }

    // An empty validity set rejects nothing, and the split sum is worked out only if the criterion
    // is on and the set has members.
    if (filter.testFlag(ValidityCriterion) && !d->m_validity.isEmpty() && !d->m_validity.contains(validTransaction(transaction)))
        return result;

    const bool accountCriterion = filter.testFlag(AccountCriterion);
    const bool categoryCriterion = filter.testFlag(CategoryCriterion);
    const bool extended = bool(filter & ExtendedCriteria);
    // A criterion that is off counts as met. With categories told apart, the two flags can be set
    // by different splits: for account A and category C, a payment from A to C meets both, while
    // one from A to category D leaves categoryMatched false.
    bool accountMatched = !accountCriterion;
    bool categoryMatched = !categoryCriterion;
    bool noSplitPassed = true;
    uint passed = 0;

    if (!accountCriterion && !categoryCriterion && !extended) {
        // No criterion, or the date alone, which the transaction met.
        if (d->m_reportAllSplits) {
            d->m_matchingSplitsCount = uint(splits.size());
            if (buildList)
                result = splits.toVector();
            return result;
        }
        // One split is enough here, and an empty transaction is turned away, which firstSplit() at
        // the end depends on.
        noSplitPassed = splits.isEmpty();
    } else {
        Lookups lookups(d->m_reader);
        for (const CorvaniSplit &split : splits) {
            const QString accountId = split.accountId();
            // Looked up once for both tests, and only when one needs it.
            const CorvaniAccount *splitAccount = nullptr;
            const auto accountOf = [&]() -> const CorvaniAccount & {
                if (!splitAccount)
                    splitAccount = &lookups.account(accountId);
                return *splitAccount;
            };
            if (accountCriterion || categoryCriterion) {
                // With m_considerCategory off, category splits are held against the account set
                // like any other split.
                if (d->m_considerCategory && isCategoryGroup(accountOf())) {
                    // With an account criterion alone, category splits are left out: for account
                    // A, a payment from A to category C reports only the split of A.
                    if (!categoryCriterion)
                        continue;
                    // A category criterion over no category at all rejects
                    // every transaction that touches a category.
                    if (d->m_categories.isEmpty())
                        return result;
                    if (!d->m_categories.contains(accountId))
                        continue;
                    categoryMatched = true;
                } else if (accountCriterion) {
                    // Without an account criterion this test is skipped and an account split goes
                    // on to the tests below. With category C alone, a payment from A to C
                    // therefore reports both splits, though only the second one sets
                    // categoryMatched.
                    if (!d->m_accounts.contains(accountId))
                        continue;
                    accountMatched = true;
                }
            }

            // The account and category flags are already set at this point, so a split that fails
            // one of the following tests still counts towards them, and another split may be the
            // one that passes.
            if (extended) {
                const CorvaniAccount &account = accountOf();
                // Needs no lookups, so it runs ahead of the text test.
                if (!matchAmount(split))
                    continue;
                if (!matchTextWith(d, split, account, lookups))
                    continue;
                if (!isCategoryGroup(account) || d->m_considerCategorySplits) {
                    if (filter.testFlag(PayeeCriterion)) {
                        const QString &payee = split.payeeId();
                        // An empty set asks for splits without a payee, a non-empty one for a
                        // payee it holds: with P1 in the set, a split with P1 passes, and one with
                        // P2 or with no payee fails.
                        if (d->m_payees.isEmpty() ? !payee.isEmpty() : (payee.isEmpty() || !d->m_payees.contains(payee)))
                            continue;
                    }
                    if (filter.testFlag(TagCriterion)) {
                        const QList<QString> &tags = split.tagIdList();
                        if (d->m_tags.isEmpty() ? !tags.isEmpty() : !hasTagIn(tags, d->m_tags))
                            continue;
                    }
                    // An empty type set, like an empty state set below, rejects nothing, in
                    // contrast to empty payee and tag sets.
                    if (filter.testFlag(TypeCriterion) && !d->m_types.isEmpty() && !d->m_types.contains(splitTypeWith(d, transaction, split, account, lookups)))
                        continue;
                    if (filter.testFlag(StateCriterion) && !d->m_states.isEmpty() && !d->m_states.contains(splitState(split)))
                        continue;
                    if (filter.testFlag(NumberCriterion)) {
                        // Compared as text, so "10" lies before "9".
                        const QString number = split.number();
                        // An empty number sorts before any other text, so a split without a number
                        // fails a lower bound but passes an upper one.
                        if (!d->m_fromNr.isEmpty() && number < d->m_fromNr)
                            continue;
                        if (!d->m_toNr.isEmpty() && number > d->m_toNr)
                            continue;
                    }
                } else if (filter & SplitDetailCriteria) {
                    continue;
                }
            }

            noSplitPassed = false;
            // Counted even when no list is built, since matchingSplitsCount() reads this number.
            ++passed;
            if (d->m_reportAllSplits && buildList)
                result.append(split);
        }
    }

    // A transaction of one split cannot have a category split to match.
    if (!categoryMatched && splits.size() == 1 && d->m_categories.isEmpty())
        categoryMatched = true;

    // A split that passed is not enough; each criterion that is on must also have been met
    // somewhere in the transaction. Splits collected before that was known are dropped here, and
    // the count stays zero.
    if (noSplitPassed || !accountMatched || !categoryMatched) {
        result.clear();
        return result;
    }

    if (d->m_reportAllSplits) {
        d->m_matchingSplitsCount = passed;
        return result;
    }

    // The transaction is reported once however many splits passed, and by its first split, which
    // need not be one of them. At least one split exists here, because an empty transaction leaves
    // noSplitPassed true.
    d->m_matchingSplitsCount = 1;
    if (buildList)
        result.append(transaction.firstSplit());
    return result;
}

// Runs the full match with list building switched off through m_matchOnly. The flag and the count
// live in the filter, so one filter object must not match in two threads at once.
uint CorvaniTransactionFilter::matchingSplitsCount(const CorvaniTransaction &transaction)
{
    Q_D(CorvaniTransactionFilter);
    d->m_matchOnly = true;
    try {
        matchingSplits(transaction);
    } catch (...) {
        // If the flag stayed set after an exception, later calls of matchingSplits() would return
        // empty lists.
        d->m_matchOnly = false;
        throw;
    }
    d->m_matchOnly = false;
    return d->m_matchingSplitsCount;
}

bool CorvaniTransactionFilter::match(const CorvaniTransaction &transaction)
{
    return matchingSplitsCount(transaction) != 0;
}

// Leaves accounts, categories, dates and all other criteria aside, so a split can pass here while
// its transaction does not match.
bool CorvaniTransactionFilter::match(const CorvaniSplit &split) const
{
    Q_D(const CorvaniTransactionFilter);
    Lookups lookups(d->m_reader);
    const CorvaniAccount &account = lookups.account(split.accountId());
    return matchTextWith(d, split, account, lookups) && matchAmount(split);
}

// The account must be the one the split belongs to: its name is searched, and its currency sets
// how the amounts are formatted.
bool CorvaniTransactionFilter::matchText(const CorvaniSplit &split, const CorvaniAccount &account) const
{
    Q_D(const CorvaniTransactionFilter);
    Lookups lookups(d->m_reader);
    return matchTextWith(d, split, account, lookups);
}

bool CorvaniTransactionFilter::matchAmount(const CorvaniSplit &split) const
{
    Q_D(const CorvaniTransactionFilter);
    if (!d->m_filterSet.testFlag(AmountCriterion))
        return true;
    // Whether the absolute value of amount lies within the bounds.
    auto within = [d](const CorvaniMoney &amount) {
        // For negative amounts the bounds swap sides. With bounds 10 and 20, negated to -10 and
        // -20, -15 passes and -25 fails because it lies below -20. The negated members must be
        // kept in step with the plain ones.
        if (amount.isNegative())
            return !(d->m_negatedFromAmount < amount) && !(amount < d->m_negatedToAmount);
        return !(amount < d->m_fromAmount) && !(d->m_toAmount < amount);
    };
    // One of the two is enough, so a split whose shares and value differ can be found by either
    // figure.
    return within(split.value()) || within(split.shares());
}

// Sets up its own Lookups for each call; matchingSplits() calls splitTypeWith() directly to share
// the one of its run.
int CorvaniTransactionFilter::splitType(const CorvaniTransaction &transaction, const CorvaniSplit &split, const CorvaniAccount &account) const
{
    Q_D(const CorvaniTransactionFilter);
    Lookups lookups(d->m_reader);
    return splitTypeWith(d, transaction, split, account, lookups);
}

int CorvaniTransactionFilter::splitState(const CorvaniSplit &split) const
{
    switch (split.reconcileFlag()) {
    case eCorvani::Split::State::Cleared:
        return int(State::Cleared);
    case eCorvani::Split::State::Reconciled:
        return int(State::Reconciled);
    case eCorvani::Split::State::Finalized:
        return int(State::Finalized);
    // Any flag not named above counts as not reconciled, including values added to the enumeration
    // later.
    default:
        return int(State::NotReconciled);
    }
}

int CorvaniTransactionFilter::validTransaction(const CorvaniTransaction &transaction) const
{
    return transaction.splitSum().isZero() ? int(Validity::Valid) : int(Validity::Invalid);
}
