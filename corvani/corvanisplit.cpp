/*
 * Keeps the data of one transaction leg in a private object held by the CorvaniObject base, with
 * key-value pairs in a second base, so copies, swaps and comparisons cover both. Amounts exist
 * twice, as shares and as value, and price() derives a rate from them when none is stored. Actions
 * are kept as text: actionName() supplies the wording that setAction() stores and the split tests
 * compare with. A matched transaction hangs on a shared pointer and is replaced as a whole, not
 * edited in place.
 */
#include "corvanisplit.h"
#include "corvanisplit_p.h"

#include "corvanitransaction.h"

#include <array>

CorvaniSplit::CorvaniSplit()
    : CorvaniObject(*new CorvaniSplitPrivate)
{
}

CorvaniSplit::CorvaniSplit(const QString &id)
    : CorvaniObject(*new CorvaniSplitPrivate, id)
{
}

// Copying the private object copies the pointer to the match, not necessarily the transaction
// behind it, so code that alters a match has to work on its own copy, as replaceId() does.
CorvaniSplit::CorvaniSplit(const CorvaniSplit &other)
    : CorvaniObject(*new CorvaniSplitPrivate(*other.d_func()))
    , CorvaniKeyValueContainer(other)
{
}

// Swapping with a default-constructed split leaves the source valid and empty instead of without a
// private object.
CorvaniSplit::CorvaniSplit(CorvaniSplit &&other)
    : CorvaniSplit()
{
    swap(*this, other);
}

CorvaniSplit::CorvaniSplit(const QString &id, const CorvaniSplit &other)
    : CorvaniObject(*new CorvaniSplitPrivate(*other.d_func()), id)
    , CorvaniKeyValueContainer(other)
{
}

// The by-value parameter is already a finished copy or a moved-in split, so the swap cannot leave
// this object half assigned, and assigning a split to itself is harmless.
CorvaniSplit &CorvaniSplit::operator=(CorvaniSplit other)
{
    swap(*this, other);
    return *this;
}

CorvaniSplit::~CorvaniSplit() = default;

// The transaction id takes part, so otherwise identical splits of two different transactions are
// unequal.
bool CorvaniSplit::operator==(const CorvaniSplit &other) const
{
    Q_D(const CorvaniSplit);
    const CorvaniSplitPrivate *o = other.d_func();
    // The bank id and the match are not part of a split's identity.
    return CorvaniObject::operator==(other) //
        && CorvaniKeyValueContainer::operator==(other) //
        && d->m_account == o->m_account //
        && d->m_costCenter == o->m_costCenter //
        && d->m_payee == o->m_payee //
        && d->m_tagList == o->m_tagList //
        && d->m_memo == o->m_memo //
        && d->m_action == o->m_action //
        && d->m_reconcileDate == o->m_reconcileDate //
        && d->m_reconcileFlag == o->m_reconcileFlag //
        && d->m_number == o->m_number //
        && d->m_shares == o->m_shares //
        && d->m_value == o->m_value //
        && d->m_price == o->m_price //
        && d->m_transactionId == o->m_transactionId;
}

// Both amounts change sign together, so a derived price stays the same: 150 / 10 and -150 / -10
// both give 15. The stored price and all other fields are carried over as they are.
CorvaniSplit CorvaniSplit::operator-() const
{
    CorvaniSplit result(*this);
    result.negateShares();
    result.negateValue();
    return result;
}

QString CorvaniSplit::payeeId() const
{
    Q_D(const CorvaniSplit);
    return d->m_payee;
}

void CorvaniSplit::setPayeeId(const QString &payee)
{
    Q_D(CorvaniSplit);
    d->m_payee = payee;
}

QList<QString> CorvaniSplit::tagIdList() const
{
    Q_D(const CorvaniSplit);
    return d->m_tagList;
}

void CorvaniSplit::setTagIdList(const QList<QString> &tagList)
{
    Q_D(CorvaniSplit);
    d->m_tagList = tagList;
}

QString CorvaniSplit::accountId() const
{
    Q_D(const CorvaniSplit);
    return d->m_account;
}

void CorvaniSplit::setAccountId(const QString &account)
{
    Q_D(CorvaniSplit);
    d->m_account = account;
}

QString CorvaniSplit::costCenterId() const
{
    Q_D(const CorvaniSplit);
    return d->m_costCenter;
}

void CorvaniSplit::setCostCenterId(const QString &costCenter)
{
    Q_D(CorvaniSplit);
    d->m_costCenter = costCenter;
}

CorvaniMoney CorvaniSplit::shares() const
{
    Q_D(const CorvaniSplit);
    return d->m_shares;
}

void CorvaniSplit::setShares(const CorvaniMoney &shares)
{
    Q_D(CorvaniSplit);
    d->m_shares = shares;
}

CorvaniMoney CorvaniSplit::value() const
{
    Q_D(const CorvaniSplit);
    return d->m_value;
}

void CorvaniSplit::setValue(const CorvaniMoney &value)
{
    Q_D(CorvaniSplit);
    d->m_value = value;
}

// With equal ids the split's account is in the transaction's commodity, and the value is the
// amount wanted. With USD for the transaction and EUR for the split, the shares are returned.
CorvaniMoney CorvaniSplit::value(const QString &transactionCurrencyId, const QString &splitSecurityId) const
{
    Q_D(const CorvaniSplit);
    return transactionCurrencyId == splitSecurityId ? d->m_value : d->m_shares;
}

// Only one of the two amounts is written. The other keeps its old number, so a caller that needs
// both in step has to set both.
void CorvaniSplit::setValue(const CorvaniMoney &amount, const QString &transactionCurrencyId, const QString &splitSecurityId)
{
    Q_D(CorvaniSplit);
    if (transactionCurrencyId == splitSecurityId) {
        d->m_value = amount;
    } else {
        d->m_shares = amount;
    }
}

QString CorvaniSplit::value(const QString &key) const
{
    // The class name is needed: an unqualified call would pick this same overload again and
    // recurse without end.
    return CorvaniKeyValueContainer::value(key);
}

void CorvaniSplit::setValue(const QString &key, const QString &value)
{
    CorvaniKeyValueContainer::setValue(key, value);
}

CorvaniMoney CorvaniSplit::actualPrice() const
{
    Q_D(const CorvaniSplit);
    return d->m_price;
}

void CorvaniSplit::setPrice(const CorvaniMoney &price)
{
    Q_D(CorvaniSplit);
    d->m_price = price;
}

// A stored price of 12 is returned whatever the amounts are. Without one, a value of 150 and 10
// shares give 15.
CorvaniMoney CorvaniSplit::price() const
{
    Q_D(const CorvaniSplit);
    if (!d->m_price.isZero()) {
        return d->m_price;
    }
    // Zero shares would make the division below impossible. A zero value also yields 1, so the
    // result is not 0 even when shares are present.
    if (d->m_value.isZero() || d->m_shares.isZero()) {
        return CorvaniMoney::ONE;
    }
    return d->m_value / d->m_shares;
}

QString CorvaniSplit::memo() const
{
    Q_D(const CorvaniSplit);
    return d->m_memo;
}

void CorvaniSplit::setMemo(const QString &memo)
{
    Q_D(CorvaniSplit);
    d->m_memo = memo;
}

eCorvani::Split::State CorvaniSplit::reconcileFlag() const
{
    Q_D(const CorvaniSplit);
    return d->m_reconcileFlag;
}

// The reconcile date is independent of the flag and has to be set separately.
void CorvaniSplit::setReconcileFlag(eCorvani::Split::State flag)
{
    Q_D(CorvaniSplit);
    d->m_reconcileFlag = flag;
}

QDate CorvaniSplit::reconcileDate() const
{
    Q_D(const CorvaniSplit);
    return d->m_reconcileDate;
}

void CorvaniSplit::setReconcileDate(const QDate &date)
{
    Q_D(CorvaniSplit);
    d->m_reconcileDate = date;
}

QString CorvaniSplit::action() const
{
    Q_D(const CorvaniSplit);
    return d->m_action;
}

void CorvaniSplit::setAction(const QString &action)
{
    Q_D(CorvaniSplit);
    d->m_action = action;
}

void CorvaniSplit::setAction(eCorvani::Split::InvestmentTransactionType type)
{
    using Type = eCorvani::Split::InvestmentTransactionType;
    using Action = eCorvani::Split::Action;
    switch (type) {
    // Buying and selling share one action text, as do adding and removing shares below. The
    // direction cannot be read back from the action alone.
    case Type::BuyShares:
    case Type::SellShares:
        setAction(actionName(Action::Buy));
        break;
    case Type::Dividend:
        setAction(actionName(Action::Dividend));
        break;
    case Type::ReinvestDividend:
        setAction(actionName(Action::Reinvest));
        break;
    case Type::Yield:
        setAction(actionName(Action::Yield));
        break;
    case Type::AddShares:
    case Type::RemoveShares:
        setAction(actionName(Action::Add));
        break;
    case Type::SplitShares:
        setAction(actionName(Action::Split));
        break;
    case Type::InterestIncome:
        setAction(actionName(Action::IntIncome));
        break;
    }
}

QString CorvaniSplit::number() const
{
    Q_D(const CorvaniSplit);
    return d->m_number;
}

void CorvaniSplit::setNumber(const QString &number)
{
    Q_D(CorvaniSplit);
    d->m_number = number;
}

QString CorvaniSplit::bankID() const
{
    Q_D(const CorvaniSplit);
    return d->m_bankID;
}

void CorvaniSplit::setBankID(const QString &bankID)
{
    Q_D(CorvaniSplit);
    d->m_bankID = bankID;
}

QString CorvaniSplit::transactionId() const
{
    Q_D(const CorvaniSplit);
    return d->m_transactionId;
}

void CorvaniSplit::setTransactionId(const QString &id)
{
    Q_D(CorvaniSplit);
    d->m_transactionId = id;
}

void CorvaniSplit::negateShares()
{
    Q_D(CorvaniSplit);
    d->m_shares = -d->m_shares;
}

void CorvaniSplit::negateValue()
{
    Q_D(CorvaniSplit);
    d->m_value = -d->m_value;
}

// The test is an exact, case-sensitive comparison with the stored text, so it also holds for an
// action set as a plain string, provided the wording is the same.
bool CorvaniSplit::isAmortizationSplit() const
{
    Q_D(const CorvaniSplit);
    return d->m_action == actionName(eCorvani::Split::Action::Amortization);
}

bool CorvaniSplit::isInterestSplit() const
{
    Q_D(const CorvaniSplit);
    return d->m_action == actionName(eCorvani::Split::Action::Interest);
}

bool CorvaniSplit::isAutoCalc() const
{
    Q_D(const CorvaniSplit);
    return d->m_shares.isAutoCalc() || d->m_value.isAutoCalc();
}

bool CorvaniSplit::isMatched() const
{
    Q_D(const CorvaniSplit);
    return d->m_match != nullptr;
}

// The result is a copy, so changes to it do not reach the split until they are passed to
// addMatch(). Use isMatched() to tell an empty result from a real match.
CorvaniTransaction CorvaniSplit::matchedTransaction() const
{
    Q_D(const CorvaniSplit);
    return d->m_match ? *d->m_match : CorvaniTransaction();
}

// An earlier match is replaced.
void CorvaniSplit::addMatch(const CorvaniTransaction &transaction)
{
    Q_D(CorvaniSplit);
    auto match = std::make_shared<CorvaniTransaction>(transaction);
    // The id is cleared on the private copy before it is stored, so the caller's transaction keeps
    // its id.
    match->clearId();
    d->m_match = std::move(match);
}

void CorvaniSplit::removeMatch()
{
    Q_D(CorvaniSplit);
    d->m_match.reset();
}

bool CorvaniSplit::hasReferenceTo(const QString &id) const
{
    Q_D(const CorvaniSplit);
    if (id == d->m_account || id == d->m_payee || id == d->m_costCenter || d->m_tagList.contains(id)) {
        return true;
    }
    // References inside the match count as well, so an id used only there is still reported. The
    // pointer is tested first because an unmatched split has nothing to ask.
    return d->m_match && d->m_match->hasReferenceTo(id);
}

bool CorvaniSplit::replaceId(const QString &newId, const QString &oldId)
{
    Q_D(CorvaniSplit);
    bool changed = false;
    // The chain stops at the first hit: if payee and account both hold the old id, only the payee
    // changes in this call.
    if (d->m_payee == oldId) {
        d->m_payee = newId;
        changed = true;
    } else if (d->m_account == oldId) {
        d->m_account = newId;
        changed = true;
    } else if (d->m_costCenter == oldId) {
        d->m_costCenter = newId;
        changed = true;
    }
    if (d->m_match) {
        // The replacement runs on a copy because other splits may share the current match. The
        // copy is stored only if something in it changed; otherwise it is dropped and the sharing
        // remains.
        auto match = std::make_shared<CorvaniTransaction>(*d->m_match);
        if (match->replaceId(newId, oldId)) {
            match->clearId();
            d->m_match = std::move(match);
            changed = true;
        }
    }
    return changed;
}

// The enumerator's number is the index into the table, so the order of the entries must follow the
// enum. Index 5 gives Amortization; -1 and 14 are out of range.
QString CorvaniSplit::actionName(eCorvani::Split::Action action)
{
    // Made once, on first use; C++ guards the initialisation.
    static const std::array<QString, 14> names = {
        QStringLiteral("Check"),
        QStringLiteral("Deposit"),
        QStringLiteral("Transfer"),
        QStringLiteral("Withdrawal"),
        QStringLiteral("ATM"),
        QStringLiteral("Amortization"),
        QStringLiteral("Interest"),
        QStringLiteral("Buy"),
        QStringLiteral("Dividend"),
        QStringLiteral("Reinvest"),
        QStringLiteral("Yield"),
        QStringLiteral("Add"),
        QStringLiteral("Split"),
        QStringLiteral("IntIncome"),
    };
    const int index = static_cast<int>(action);
    // The size is cast to int so that the comparison stays signed, and the negative check guards
    // values cast from arbitrary integers.
    if (index < 0 || index >= static_cast<int>(names.size())) {
        return QString();
    }
    return names[index];
}
