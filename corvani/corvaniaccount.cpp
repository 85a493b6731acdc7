/*
 * Implements an account as two stores: typed fields in a private object (type, names, dates, tree
 * links, balance) and text pairs in the key-value container, which hold the closed mark, the
 * cost-center mark and the reconciliation history. Copying clones both stores, and moving and
 * assigning swap them. The history also has a parsed copy in the private object, so its two public
 * operations first compare that copy with the stored pair and parse again when they differ. Type
 * predicates and plain accessors work on the account alone, while the currency and payee lookups
 * go through the CorvaniFile singleton.
 */
#include "corvaniaccount.h"
#include "corvaniaccount_p.h"

#include "corvanifile.h"
#include "corvaniinstitution.h"
#include "corvanipayee.h"
#include "corvanisecurity.h"
#include "corvanisplit.h"
#include "corvanitoday_p.h"
#include "ibanbic.h"
#include "icons.h"
#include "nationalaccount.h"
#include "payeeidentifiertyped.h"

#include <KLocalizedString>

#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QVector>

using Type = eCorvani::Account::Type;

namespace
{
// The key is built on the first call and then shared, so lookups by this key do not allocate a
// string each time. The same holds for the two key functions below.
const QString &closedKey()
{
    static const QString key = QStringLiteral("cv-closed");
    return key;
}

const QString &costCenterKey()
{
    static const QString key = QStringLiteral("CostCenter");
    return key;
}

const QString &historyKey()
{
    static const QString key = QStringLiteral("reconciliationHistory");
    return key;
}

// One entry is the ISO date, a colon and the amount's text. The ISO date contains no colon, and
// parseHistory() depends on the amount's text containing neither a colon nor a semicolon.
QString historyEntry(const QDate &date, const CorvaniMoney &amount)
{
    QString entry = date.toString(Qt::ISODate);
    entry.append(QLatin1Char(':'));
    entry.append(amount.toString());
    return entry;
}

// QMap iterates in key order, so the text runs from the oldest date to the newest. An empty
// history gives an empty text. This is the canonical form that addReconciliation() may extend at
// its end.
QString historyText(const QMap<QDate, CorvaniMoney> &history)
{
    QString text;
    for (auto it = history.cbegin(); it != history.cend(); ++it) {
        if (!text.isEmpty()) {
            text.append(QLatin1Char(';'));
        }
        text.append(historyEntry(it.key(), it.value()));
    }
    return text;
}

// Reads what historyText() writes and skips entries it cannot use. From
// "2024-01-31:5;junk;2024-13-01:7" one entry remains, for 31 January: "junk" has one part instead
// of two, and month 13 is no valid date.
QMap<QDate, CorvaniMoney> parseHistory(const QString &text)
{
    QMap<QDate, CorvaniMoney> history;
    // The pieces are views into the text and copy nothing, so the text has to outlive them. An
    // empty text yields one empty piece, which the count check below drops.
    const auto entries = text.splitRef(QLatin1Char(';'));
    for (const QStringRef &entry : entries) {
        const auto parts = entry.split(QLatin1Char(':'));
        if (parts.count() != 2) {
            continue;
        }
        const QDate date = QDate::fromString(parts.at(0).toString(), Qt::ISODate);
        if (!date.isValid()) {
            continue;
        }
        // Inserting replaces an earlier amount, so when a date occurs twice the later entry in the
        // text wins.
        history.insert(date, CorvaniMoney(parts.at(1).toString()));
    }
    return history;
}

// Two texts that share one buffer are equal without looking at them.
bool sameText(const QString &a, const QString &b)
{
    // The sizes are compared too because equal start addresses alone do not prove equal length.
    // Texts in different buffers fall through to the full comparison.
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

void registerAccountMetaType()
{
    qRegisterMetaType<CorvaniAccount>("CorvaniAccount");
}
}

// Runs the registration when the library is loaded, before any account is used, so that Qt can
// find the type by its name, for instance in queued signal connections.
Q_CONSTRUCTOR_FUNCTION(registerAccountMetaType)

CorvaniAccount::CorvaniAccount()
    : CorvaniObject(*new CorvaniAccountPrivate)
{
}

CorvaniAccount::CorvaniAccount(const QString &id)
    : CorvaniObject(*new CorvaniAccountPrivate, id)
{
}

// The private object is cloned, not shared, so later changes to one account do not show in the
// other. The parsed history and its text come along and still match the copied pairs.
CorvaniAccount::CorvaniAccount(const CorvaniAccount &other)
    : CorvaniObject(*new CorvaniAccountPrivate(*other.d_func()))
    , CorvaniKeyValueContainer(other)
{
}

// Starts as an empty account and then trades contents, which leaves the source as a valid default
// account with a private object of its own.
CorvaniAccount::CorvaniAccount(CorvaniAccount &&other)
    : CorvaniAccount()
{
    swap(*this, other);
}

CorvaniAccount::CorvaniAccount(const QString &id, const CorvaniAccount &other)
    : CorvaniObject(*new CorvaniAccountPrivate(*other.d_func()), id)
    , CorvaniKeyValueContainer(other)
{
}

// The parameter is taken by value, so the copy or move is complete before this account changes.
// The old contents leave with the parameter, and assigning an account to itself needs no special
// case.
CorvaniAccount &CorvaniAccount::operator=(CorvaniAccount other)
{
    swap(*this, other);
    return *this;
}

CorvaniAccount::~CorvaniAccount() = default;

// The child list is compared in order, so the same children added in another sequence make two
// accounts unequal. The parsed history is left out, but its stored text is a pair and takes part
// through the container's comparison.
bool CorvaniAccount::operator==(const CorvaniAccount &other) const
{
    Q_D(const CorvaniAccount);
    const CorvaniAccountPrivate *o = other.d_func();
    return CorvaniKeyValueContainer::operator==(other) //
        && CorvaniObject::operator==(other) //
        && d->m_accountList == o->m_accountList //
        && d->m_accountType == o->m_accountType //
        && d->m_lastModified == o->m_lastModified //
        && d->m_lastReconciliationDate == o->m_lastReconciliationDate //
        && d->m_name == o->m_name //
        && d->m_number == o->m_number //
        && d->m_description == o->m_description //
        && d->m_openingDate == o->m_openingDate //
        && d->m_parentAccount == o->m_parentAccount //
        && d->m_currencyId == o->m_currencyId //
        && d->m_institution == o->m_institution;
}

eCorvani::Account::Type CorvaniAccount::accountType() const
{
    Q_D(const CorvaniAccount);
    return d->m_accountType;
}

void CorvaniAccount::setAccountType(eCorvani::Account::Type type)
{
    Q_D(CorvaniAccount);
    d->m_accountType = type;
}

QString CorvaniAccount::institutionId() const
{
    Q_D(const CorvaniAccount);
    return d->m_institution;
}

void CorvaniAccount::setInstitutionId(const QString &id)
{
    Q_D(CorvaniAccount);
    d->m_institution = id;
}

QString CorvaniAccount::name() const
{
    Q_D(const CorvaniAccount);
    return d->m_name;
}

void CorvaniAccount::setName(const QString &name)
{
    Q_D(CorvaniAccount);
    d->m_name = name;
}

QString CorvaniAccount::number() const
{
    Q_D(const CorvaniAccount);
    return d->m_number;
}

void CorvaniAccount::setNumber(const QString &number)
{
    Q_D(CorvaniAccount);
    d->m_number = number;
}

QString CorvaniAccount::description() const
{
    Q_D(const CorvaniAccount);
    return d->m_description;
}

void CorvaniAccount::setDescription(const QString &description)
{
    Q_D(CorvaniAccount);
    d->m_description = description;
}

QDate CorvaniAccount::lastModified() const
{
    Q_D(const CorvaniAccount);
    return d->m_lastModified;
}

void CorvaniAccount::setLastModified(const QDate &date)
{
    Q_D(CorvaniAccount);
    d->m_lastModified = date;
}

void CorvaniAccount::touch()
{
    setLastModified(Corvani::today());
}

QDate CorvaniAccount::openingDate() const
{
    Q_D(const CorvaniAccount);
    return d->m_openingDate;
}

void CorvaniAccount::setOpeningDate(const QDate &date)
{
    Q_D(CorvaniAccount);
    d->m_openingDate = date;
}

QDate CorvaniAccount::lastReconciliationDate() const
{
    Q_D(const CorvaniAccount);
    return d->m_lastReconciliationDate;
}

void CorvaniAccount::setLastReconciliationDate(const QDate &date)
{
    Q_D(CorvaniAccount);
    d->m_lastReconciliationDate = date;
}

QString CorvaniAccount::parentAccountId() const
{
    Q_D(const CorvaniAccount);
    return d->m_parentAccount;
}

void CorvaniAccount::setParentAccountId(const QString &id)
{
    Q_D(CorvaniAccount);
    d->m_parentAccount = id;
}

QString CorvaniAccount::currencyId() const
{
    Q_D(const CorvaniAccount);
    return d->m_currencyId;
}

void CorvaniAccount::setCurrencyId(const QString &id)
{
    Q_D(CorvaniAccount);
    d->m_currencyId = id;
}

// This is the stored figure. Nothing is summed up here; it changes through setBalance() and
// adjustBalance().
CorvaniMoney CorvaniAccount::balance() const
{
    Q_D(const CorvaniAccount);
    return d->m_balance;
}

void CorvaniAccount::setBalance(const CorvaniMoney &balance)
{
    Q_D(CorvaniAccount);
    d->m_balance = balance;
}

CorvaniKeyValueContainer CorvaniAccount::onlineBankingSettings() const
{
    Q_D(const CorvaniAccount);
    return d->m_onlineBankingSettings;
}

// Replaces the whole container instead of merging, so settings absent from the new one are gone
// afterwards.
void CorvaniAccount::setOnlineBankingSettings(const CorvaniKeyValueContainer &settings)
{
    Q_D(CorvaniAccount);
    d->m_onlineBankingSettings = settings;
}

// The settings are a container separate from the account's own pairs, so a "provider" pair set on
// the account itself does not count.
bool CorvaniAccount::hasOnlineMapping() const
{
    Q_D(const CorvaniAccount);
    return !d->m_onlineBankingSettings.value(QStringLiteral("provider")).isEmpty();
}

QStringList CorvaniAccount::accountList() const
{
    Q_D(const CorvaniAccount);
    return d->m_accountList;
}

int CorvaniAccount::accountCount() const
{
    Q_D(const CorvaniAccount);
    return d->m_accountList.count();
}

void CorvaniAccount::addAccountId(const QString &id)
{
    Q_D(CorvaniAccount);
    // A linear search keeps the list free of duplicates. The parent id stored in the child is not
    // touched, so callers have to keep both directions in step.
    if (!d->m_accountList.contains(id)) {
        d->m_accountList.append(id);
    }
}

void CorvaniAccount::removeAccountId(const QString &id)
{
    Q_D(CorvaniAccount);
    const int pos = d->m_accountList.indexOf(id);
    if (pos != -1) {
        d->m_accountList.removeAt(pos);
    }
}

void CorvaniAccount::removeAccountIds()
{
    Q_D(CorvaniAccount);
    d->m_accountList.clear();
}

// Folds the detailed types into Asset or Liability. An investment loan belongs to the assets,
// since it is money lent, whereas an ordinary loan is a liability.
eCorvani::Account::Type CorvaniAccount::accountGroup() const
{
    Q_D(const CorvaniAccount);
    switch (d->m_accountType) {
    case Type::Checking:
    case Type::Savings:
    case Type::Cash:
    case Type::CertificateOfDeposit:
    case Type::Investment:
    case Type::MoneyMarket:
    case Type::Currency:
    case Type::InvestmentLoan:
    case Type::Stock:
        return Type::Asset;
    case Type::CreditCard:
    case Type::Loan:
        return Type::Liability;
    default:
        // The top-level types, Unknown and values outside the enumeration
        // are groups of their own.
        return d->m_accountType;
    }
}

bool CorvaniAccount::isAssetLiability() const
{
    Q_D(const CorvaniAccount);
    // The range test depends on the numeric order of the enumeration: whatever lies between
    // Checking and Currency counts as asset or liability. A type added inside that range is
    // included without a change here, and one added outside it needs its own test, as the two loan
    // and stock types below have.
    const int type = static_cast<int>(d->m_accountType);
    return (type >= static_cast<int>(Type::Checking) && type <= static_cast<int>(Type::Currency)) //
        || d->m_accountType == Type::InvestmentLoan || d->m_accountType == Type::Stock;
}

bool CorvaniAccount::isIncomeExpense() const
{
    Q_D(const CorvaniAccount);
    return d->m_accountType == Type::Income || d->m_accountType == Type::Expense;
}

bool CorvaniAccount::isCategory() const
{
    return isIncomeExpense();
}

// Covers loans on both sides of the balance sheet, although accountGroup() places the two types in
// different groups.
bool CorvaniAccount::isLoan() const
{
    Q_D(const CorvaniAccount);
    return d->m_accountType == Type::Loan || d->m_accountType == Type::InvestmentLoan;
}

bool CorvaniAccount::isInvest() const
{
    Q_D(const CorvaniAccount);
    return d->m_accountType == Type::Stock;
}

bool CorvaniAccount::isLiquidAsset() const
{
    Q_D(const CorvaniAccount);
    return d->m_accountType == Type::Checking || d->m_accountType == Type::Savings || d->m_accountType == Type::Cash;
}

bool CorvaniAccount::isLiquidLiability() const
{
    Q_D(const CorvaniAccount);
    return d->m_accountType == Type::CreditCard;
}

bool CorvaniAccount::isClosed() const
{
    // The presence of any non-empty value means closed, whatever the text says. This is why
    // setClosed() deletes the pair to reopen an account instead of writing "no".
    return !value(closedKey()).isEmpty();
}

void CorvaniAccount::setClosed(bool closed)
{
    if (closed) {
        setValue(closedKey(), QStringLiteral("yes"));
    } else {
        deletePair(closedKey());
    }
}

bool CorvaniAccount::isCostCenterRequired() const
{
    // Unlike the closed mark, the text itself counts here: "yes" and "YES" both require a cost
    // center, and other values or a missing pair do not.
    return value(costCenterKey()).compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

void CorvaniAccount::setCostCenterRequired(bool required)
{
    if (required) {
        setValue(costCenterKey(), QStringLiteral("yes"));
    } else {
        deletePair(costCenterKey());
    }
}

int CorvaniAccount::fraction() const
{
    Q_D(const CorvaniAccount);
    return d->m_fraction;
}

int CorvaniAccount::fraction(const CorvaniSecurity &security)
{
    Q_D(CorvaniAccount);
    // The cast selects the const overload, which does the calculation. Without it the call would
    // resolve to this same method and recurse without end.
    d->m_fraction = static_cast<const CorvaniAccount *>(this)->fraction(security);
    return d->m_fraction;
}

int CorvaniAccount::fraction(const CorvaniSecurity &security) const
{
    Q_D(const CorvaniAccount);
    // Cash can have a coarser smallest unit than booked money. If a currency has a cash fraction
    // of 20 and an account fraction of 100, a cash account gets 20 and a checking account 100.
    return d->m_accountType == Type::Cash ? security.smallestCashFraction() : security.smallestAccountFraction();
}

QString CorvaniAccount::brokerageName() const
{
    Q_D(const CorvaniAccount);
    if (d->m_accountType == Type::Investment) {
        // Both texts are filled in by one call, so a name that itself contains "%1" or "%2" is not
        // expanded again. An investment account "Depot" becomes "Depot (Brokerage)" in English.
        return QStringLiteral("%1 (%2)").arg(d->m_name, i18nc("Brokerage (suffix for account names)", "Brokerage"));
    }
    return d->m_name;
}

QString CorvaniAccount::tradingCurrencyId() const
{
    const CorvaniFile *const file = CorvaniFile::instance();
    CorvaniSecurity security = file->security(currencyId());
    // The account's currency id can name a security such as a share. One further step then leads
    // to the currency it trades in, so a share quoted in USD yields the id of USD.
    if (!security.isCurrency()) {
        security = file->security(security.tradingCurrency());
    }
    return security.id();
}

bool CorvaniAccount::isForeignCurrency() const
{
    return tradingCurrencyId() != CorvaniFile::instance()->baseCurrency().id();
}

// Starting from a balance of 100, a split of -30 shares gives 70, and reversing it gives 100
// again. A stock split with 2 shares turns 100 into 200, and its reversal divides by 2.
void CorvaniAccount::adjustBalance(const CorvaniSplit &split, bool reverse)
{
    Q_D(CorvaniAccount);
    // Resolved once and kept, since this runs for each split applied to a balance.
    static const QString stockSplit = CorvaniSplit::actionName(eCorvani::Split::Action::Split);
    const CorvaniMoney shares = split.shares();
    if (split.action() == stockSplit) {
        if (!reverse) {
            // For a stock split the shares are a ratio and not a quantity, so they scale the
            // balance.
            d->m_balance *= shares;
        } else if (shares.isZero()) {
            // A data file may hold such a split; there is nothing to undo.
            qWarning("Cannot reverse the stock split '%s' of zero shares on account '%s'; balance left unchanged", qPrintable(split.id()), qPrintable(id()));
        } else {
            d->m_balance /= shares;
        }
    } else if (reverse) {
        d->m_balance -= shares;
    } else {
        d->m_balance += shares;
    }
}

namespace
{
// Brings the in-memory history in line with the stored text: it is read
// again whenever the pair was changed by other means than this account's
// own history operations.
void syncHistory(const CorvaniAccount &account, CorvaniAccountPrivate *d)
{
    const QString text = account.value(historyKey());
    if (sameText(text, d->m_reconciliationHistoryText)) {
        // Takes over the pair's own buffer even when the texts were equal by content, so the next
        // check can succeed by comparing addresses.
        d->m_reconciliationHistoryText = text;
        return;
    }
    d->m_reconciliationHistory = parseHistory(text);
    d->m_reconciliationHistoryText = text;
    // Writing the parsed history back and comparing shows whether the stored text is in canonical
    // form. Entries out of date order, duplicates or skipped pieces make this false, and the next
    // addition then rewrites the text whole.
    d->m_reconciliationHistoryTextCanonical = historyText(d->m_reconciliationHistory) == text;
}
}

// Updates the map and the stored pair together. If the last entry is 31 January, adding 29
// February appends to the text, while adding 15 January or a second amount for 31 January rewrites
// it from the map.
bool CorvaniAccount::addReconciliation(const QDate &date, const CorvaniMoney &amount)
{
    Q_D(CorvaniAccount);
    // Has to come first: the append decision and the map must reflect the pair as it is now, or
    // entries written from elsewhere would be lost in a rewrite.
    syncHistory(*this, d);
    QMap<QDate, CorvaniMoney> &history = d->m_reconciliationHistory;
    // Reconciliations usually come in date order: then the new entry goes to
    // the end of the text, so that a long history is not rewritten each time.
    const bool append = d->m_reconciliationHistoryTextCanonical && (history.isEmpty() || history.lastKey() < date);
    // Inserted after the append decision, because afterwards the last key would already be the new
    // date and the comparison would fail.
    history.insert(date, amount);
    if (append) {
        // Let go of the shared copy first so that the stored text can grow in place.
        d->m_reconciliationHistoryText = QString();
        // A reference into the container, so the append changes the stored pair directly. It must
        // not be kept across other changes to the pairs.
        QString &stored = (*this)[historyKey()];
        if (!stored.isEmpty()) {
            stored.append(QLatin1Char(';'));
        }
        stored.append(historyEntry(date, amount));
        d->m_reconciliationHistoryText = stored;
    } else {
        // The rewrite is built from the map, so pieces of the old text that could not be parsed
        // disappear here and the dates end up in order.
        setValue(historyKey(), historyText(history));
        d->m_reconciliationHistoryText = value(historyKey());
        d->m_reconciliationHistoryTextCanonical = true;
    }
    return true;
}

// Not const, because it may have to refresh the parsed copy before returning it.
QMap<QDate, CorvaniMoney> CorvaniAccount::reconciliationHistory()
{
    Q_D(CorvaniAccount);
    syncHistory(*this, d);
    return d->m_reconciliationHistory;
}

QList<payeeIdentifier> CorvaniAccount::payeeIdentifiers() const
{
    Q_D(const CorvaniAccount);
    QList<payeeIdentifier> list;
    const QString iban = value(QStringLiteral("iban"));
    // Returns before the engine is asked, so an account without bank details causes no lookup.
    if (iban.isEmpty() && d->m_number.isEmpty()) {
        return list;
    }

    const CorvaniFile *const file = CorvaniFile::instance();
    // An account need not be held by an institution; then the bank's codes
    // stay empty rather than the lookup of an empty id failing.
    const CorvaniInstitution institution = d->m_institution.isEmpty() ? CorvaniInstitution() : file->institution(d->m_institution);
    const CorvaniPayee owner = file->user();

    if (!iban.isEmpty()) {
        payeeIdentifierTyped<payeeIdentifiers::ibanBic> identifier(new payeeIdentifiers::ibanBic);
        identifier->setIban(iban);
        identifier->setBic(institution.value(QStringLiteral("bic")));
        identifier->setOwnerName(owner.name());
        list.append(identifier);
    }

    if (!d->m_number.isEmpty()) {
        payeeIdentifierTyped<payeeIdentifiers::nationalAccount> identifier(new payeeIdentifiers::nationalAccount);
        identifier->setAccountNumber(d->m_number);
        identifier->setBankCode(institution.sortcode());
        const QString state = owner.state();
        // A two-character state is taken as a country code: "de" sets the country "DE". A longer
        // text such as "Bavaria" leaves the identifier's country as it was constructed.
        if (state.length() == 2) {
            identifier->setCountry(state.toUpper());
        }
        identifier->setOwnerName(owner.name());
        list.append(identifier);
    }
    return list;
}

namespace
{
Icons::Icon typeIcon(Type type)
{
    static const QHash<int, Icons::Icon> icons = {
        {static_cast<int>(Type::Asset), Icons::Icon::AccountTypesAsset},
        {static_cast<int>(Type::Investment), Icons::Icon::AccountTypesInvestments},
        {static_cast<int>(Type::MoneyMarket), Icons::Icon::AccountTypesInvestments},
        {static_cast<int>(Type::Stock), Icons::Icon::AccountTypesInvestments},
        {static_cast<int>(Type::Checking), Icons::Icon::AccountTypesChecking},
        {static_cast<int>(Type::Savings), Icons::Icon::AccountTypesSavings},
        {static_cast<int>(Type::InvestmentLoan), Icons::Icon::AccountTypesLoanAsset},
        {static_cast<int>(Type::Loan), Icons::Icon::AccountTypesLoan},
        {static_cast<int>(Type::CreditCard), Icons::Icon::AccountTypesCreditCard},
        {static_cast<int>(Type::Cash), Icons::Icon::AccountTypesCash},
        {static_cast<int>(Type::Income), Icons::Icon::AccountTypesIncome},
        {static_cast<int>(Type::Expense), Icons::Icon::AccountTypesExpense},
        {static_cast<int>(Type::Equity), Icons::Icon::AccountTypesEquity},
    };
    // Types without an entry get the liability icon. That covers Liability itself and also
    // Currency, CertificateOfDeposit and Unknown.
    return icons.value(static_cast<int>(type), Icons::Icon::AccountTypesLiability);
}
}

QPixmap CorvaniAccount::accountPixmap(bool reconcileFlag, int size) const
{
    Q_D(const CorvaniAccount);
    // The key consists of the translated type name and the size, for example "Checking64".
    // Accounts of one type share the cached picture, so nothing specific to one account may be
    // painted into it.
    const QString key = accountTypeToString(d->m_accountType) + QString::number(size);
    QPixmap result;
    if (!QPixmapCache::find(key, &result)) {
        result = Icons::get(typeIcon(d->m_accountType)).pixmap(size, size);
        QPixmapCache::insert(key, result);
    }

    bool hasOverlay = true;
    Icons::Icon overlay = Icons::Icon::Reconciled;
    // At most one overlay is shown: closed wins over reconciled, and reconciled wins over online
    // banking.
    if (isClosed()) {
        overlay = Icons::Icon::AccountTypesClosed;
    } else if (reconcileFlag) {
        overlay = Icons::Icon::Reconciled;
    } else if (hasOnlineMapping()) {
        overlay = Icons::Icon::GoDown;
    } else {
        hasOverlay = false;
    }

    if (hasOverlay && !result.isNull()) {
        // Paint on a copy: the cached picture stays plain.
        result = result.copy();
        const int width = result.width();
        const int height = result.height();
        QPainter painter(&result);
        // The overlay is scaled into the lower right quarter. At size 64 it fills the 32 by 32
        // square that starts at (32, 32).
        painter.drawPixmap(QRect(width / 2, height / 2, width / 2, height / 2), Icons::get(overlay).pixmap(size, size));
    }
    return result;
}

// Compares ids held by this account and does not search its children. An unset field is an empty
// string and therefore equals an empty id.
bool CorvaniAccount::hasReferenceTo(const QString &id) const
{
    Q_D(const CorvaniAccount);
    return id == d->m_institution || id == d->m_parentAccount || id == d->m_currencyId;
}

QString CorvaniAccount::accountTypeToString(eCorvani::Account::Type type)
{
    switch (type) {
    // Unknown leaves the switch and shares the final return with values outside the enumeration. A
    // new type without a case here would also read "Unknown".
    case Type::Unknown:
        break;
    case Type::Checking:
        return i18nc("Account type", "Checking");
    case Type::Savings:
        return i18nc("Account type", "Savings");
    case Type::Cash:
        return i18nc("Account type", "Cash");
    case Type::CreditCard:
        return i18nc("Account type", "Credit Card");
    case Type::Loan:
        return i18nc("Account type", "Loan");
    case Type::CertificateOfDeposit:
        return i18nc("Account type", "Certificate of Deposit");
    case Type::Investment:
        return i18nc("Account type", "Investment");
    case Type::MoneyMarket:
        return i18nc("Account type", "Money Market");
    case Type::Asset:
        return i18nc("Account type", "Asset");
    case Type::Liability:
        return i18nc("Account type", "Liability");
    case Type::Currency:
        return i18nc("Account type", "Currency");
    case Type::Income:
        return i18nc("Account type", "Income");
    case Type::Expense:
        return i18nc("Account type", "Expense");
    case Type::InvestmentLoan:
        return i18nc("Account type", "Investment Loan");
    case Type::Stock:
        return i18nc("Account type", "Stock");
    case Type::Equity:
        return i18nc("Account type", "Equity");
    }
    return i18nc("Account type", "Unknown");
}

QString CorvaniAccount::stdAccName(eCorvani::Account::Standard account)
{
    // The position in the table is the enumerator's number, so the order must follow the
    // enumeration. The texts serve as ids and are not translated.
    static const QVector<QString> names = {
        QStringLiteral("AStd::Liability"),
        QStringLiteral("AStd::Asset"),
        QStringLiteral("AStd::Expense"),
        QStringLiteral("AStd::Income"),
        QStringLiteral("AStd::Equity"),
    };
    const int index = static_cast<int>(account);
    // The bounds check turns a value cast from an unrelated number, such as -1 or 5, into a null
    // string instead of reading outside the table.
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}
