// The storage core: construction, ids, loading, the data-set attributes and
// the storage transaction. The record operations live in the topic files.

#include "corvanistoragemgr.h"
#include "corvanistoragemgr_p.h"

#include "corvaniexception.h"
#include "corvanipayee.h"
#include "corvanitoday_p.h"

#include <QRegularExpression>

namespace
{
// Advances the counter and returns the prefix followed by the new value, padded with zeros to at
// least width digits. Prefix "I", counter 41 and width 6 give "I000042". The width is a minimum:
// counter value 1000000 gives the seven digits of "I1000000".
QString makeId(const QString &prefix, quint64 &counter, int width)
{
    // Stepping comes first, so the counter holds the last number handed out, not the next free
    // one. The load operations rely on this when they set it to the largest loaded number.
    ++counter;
    // Written in place: one allocation per id.
    char digits[20];
    // The largest quint64, 18446744073709551615, has 20 digits, so the buffer holds any counter
    // value.
    int length = 0;
    // Digits are gathered lowest first, so 42 is kept as '2', '4'. The length == 0 test makes a
    // value of 0 still yield one digit.
    for (quint64 rest = counter; rest > 0 || length == 0; rest /= 10) {
        digits[length++] = char('0' + rest % 10);
    }
    const int padding = qMax(0, width - length);
    // The string starts out full of zeros, so the padding needs no writing of its own; the loops
    // below place just the prefix and the digits.
    QString id(prefix.size() + padding + length, QLatin1Char('0'));
    QChar *out = id.data();
    for (int i = 0; i < prefix.size(); ++i) {
        out[i] = prefix.at(i);
    }
    // Turns the digits round again. For "I", 42 and width 6 the padding is 4, so '4' goes to
    // position 5 and '2' to position 6.
    for (int i = 0; i < length; ++i) {
        out[prefix.size() + padding + i] = QLatin1Char(digits[length - 1 - i]);
    }
    return id;
}
}

// --- private part -----------------------------------------------------------

CorvaniStorageMgrPrivate::CorvaniStorageMgrPrivate(CorvaniStorageMgr *owner)
    : owner(owner)
    , creationDate(Corvani::today())
{
    // The observers are attached before CorvaniStorageMgr's constructor assigns the standard
    // accounts, because this constructor runs in its initialiser list.
    transactions.setObserver(&ledgers);
    accountIndexes.add(&accountNames);
    accountIndexes.add(&accountCurrencies);
    accounts.setObserver(&accountIndexes);
}

CorvaniStorageMgrPrivate::~CorvaniStorageMgrPrivate()
{
    // This body runs before any member is destroyed. Detaching here keeps the containers from
    // holding a pointer to an observer that is destroyed before them.
    transactions.setObserver(nullptr);
    accounts.setObserver(nullptr);
}

QString CorvaniStorageMgrPrivate::nextInstitutionId()
{
    return makeId(QStringLiteral("I"), institutionSeq, 6);
}

QString CorvaniStorageMgrPrivate::nextAccountId()
{
    return makeId(QStringLiteral("A"), accountSeq, 6);
}

QString CorvaniStorageMgrPrivate::nextTransactionId()
{
    // The 18 digits match kIdDigits of CorvaniSortKey. With another width the ids and storage keys
    // would no longer fit the packed shapes and would be kept and compared as text.
    return makeId(QStringLiteral("T"), transactionSeq, 18);
}

QString CorvaniStorageMgrPrivate::nextPayeeId()
{
    return makeId(QStringLiteral("P"), payeeSeq, 6);
}

QString CorvaniStorageMgrPrivate::nextTagId()
{
    return makeId(QStringLiteral("G"), tagSeq, 6);
}

QString CorvaniStorageMgrPrivate::nextScheduleId()
{
    return makeId(QStringLiteral("SCH"), scheduleSeq, 6);
}

QString CorvaniStorageMgrPrivate::nextSecurityId()
{
    return makeId(QStringLiteral("E"), securitySeq, 6);
}

QString CorvaniStorageMgrPrivate::nextReportId()
{
    return makeId(QStringLiteral("R"), reportSeq, 6);
}

QString CorvaniStorageMgrPrivate::nextBudgetId()
{
    return makeId(QStringLiteral("B"), budgetSeq, 6);
}

QString CorvaniStorageMgrPrivate::nextOnlineJobId()
{
    return makeId(QStringLiteral("O"), onlineJobSeq, 6);
}

// Matches from the start of the id and reads the pattern's first group as a decimal number: with
// the account pattern "A000042" gives 42, while "XA000042" gives 0. As 0 also stands for "no
// number", a foreign id cannot raise a maximum taken over the results.
quint64 CorvaniStorageMgrPrivate::extractIdNumber(const QRegularExpression &pattern, const QString &id)
{
    const QRegularExpressionMatch match = pattern.match(id, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption);
    if (!match.hasMatch()) {
        return 0;
    }
    bool ok = false;
    const quint64 number = match.captured(1).toULongLong(&ok, 10);
    // A run of digits too large for quint64 clears ok, and such an id counts as 0 too.
    return ok ? number : 0;
}

void CorvaniStorageMgrPrivate::markChanged()
{
    dirty = true;
    lastModificationDate = Corvani::today();
}

// --- construction -------------------------------------------------------------

CorvaniStorageMgr::CorvaniStorageMgr()
    : m_d(new CorvaniStorageMgrPrivate(this))
{
    Q_D(CorvaniStorageMgr);
    using Standard = eCorvani::Account::Standard;
    using Type = eCorvani::Account::Type;
    const struct {
        Standard which;
        const char *name;
        Type type;
    } standard[] = {
        {Standard::Liability, "Liability", Type::Liability},
        {Standard::Asset, "Asset", Type::Asset},
        {Standard::Expense, "Expense", Type::Expense},
        {Standard::Income, "Income", Type::Income},
        {Standard::Equity, "Equity", Type::Equity},
    };
    QMap<QString, CorvaniAccount> map;
    for (const auto &entry : standard) {
        CorvaniAccount account;
        account.setAccountType(entry.type);
        account.setName(QLatin1String(entry.name));
        const QString id = CorvaniAccount::stdAccName(entry.which);
        map.insert(id, CorvaniAccount(id, account));
    }
    // Key and record id are the same string for each entry. The map is assigned in one go, and
    // markChanged() is not called, so setting up the standard accounts does not itself count as a
    // change.
    d->accounts = map;
}

CorvaniStorageMgr::~CorvaniStorageMgr()
{
    delete m_d;
}

// --- data-set attributes ------------------------------------------------------

CorvaniPayee CorvaniStorageMgr::user() const
{
    Q_D(const CorvaniStorageMgr);
    return d->userRecord;
}

void CorvaniStorageMgr::setUser(const CorvaniPayee &user)
{
    Q_D(CorvaniStorageMgr);
    d->userRecord = user;
    d->markChanged();
}

QDate CorvaniStorageMgr::creationDate() const
{
    Q_D(const CorvaniStorageMgr);
    return d->creationDate;
}

void CorvaniStorageMgr::setCreationDate(const QDate &date)
{
    Q_D(CorvaniStorageMgr);
    d->creationDate = date;
    d->markChanged();
}

QDate CorvaniStorageMgr::lastModificationDate() const
{
    Q_D(const CorvaniStorageMgr);
    return d->lastModificationDate;
}

// Call this after the other setters when restoring a saved data set: setUser(), setCreationDate()
// and the pair operations go through markChanged(), which sets the flag again and replaces the
// date with today.
void CorvaniStorageMgr::setLastModificationDate(const QDate &date)
{
    Q_D(CorvaniStorageMgr);
    d->lastModificationDate = date;
    d->dirty = false;
}

unsigned int CorvaniStorageMgr::currentFixVersion() const
{
    Q_D(const CorvaniStorageMgr);
    return d->currentFixVersion;
}

unsigned int CorvaniStorageMgr::fileFixVersion() const
{
    Q_D(const CorvaniStorageMgr);
    return d->fileFixVersion;
}

// Unlike the setters of the owner record and the creation date, this leaves the dirty flag and the
// modification date alone.
void CorvaniStorageMgr::setFileFixVersion(unsigned int version)
{
    Q_D(CorvaniStorageMgr);
    d->fileFixVersion = version;
}

bool CorvaniStorageMgr::dirty() const
{
    Q_D(const CorvaniStorageMgr);
    return d->dirty;
}

// Sets the flag only; the modification date stays, in contrast to markChanged().
void CorvaniStorageMgr::setDirty()
{
    Q_D(CorvaniStorageMgr);
    d->dirty = true;
}

void CorvaniStorageMgr::close()
{
}

void CorvaniStorageMgr::setValue(const QString &key, const QString &value)
{
    Q_D(CorvaniStorageMgr);
    // The base class must be named here, since a plain setValue() would call this method again
    // without end. The data set is marked changed even if the value is the same as before.
    CorvaniKeyValueContainer::setValue(key, value);
    d->markChanged();
}

void CorvaniStorageMgr::deletePair(const QString &key)
{
    Q_D(CorvaniStorageMgr);
    CorvaniKeyValueContainer::deletePair(key);
    d->markChanged();
}

void CorvaniStorageMgr::setPairs(const QMap<QString, QString> &pairs)
{
    Q_D(CorvaniStorageMgr);
    CorvaniKeyValueContainer::setPairs(pairs);
    d->markChanged();
}

// --- loading ------------------------------------------------------------------
// The assignment refuses during a storage transaction before anything
// changes; the counter follows only a successful assignment.

void CorvaniStorageMgr::loadAccounts(const QMap<QString, CorvaniAccount> &map)
{
    Q_D(CorvaniStorageMgr);
    static const QRegularExpression idPattern(QStringLiteral("A(\\d+)$"));
    d->accounts = map;
    // Starts from 0 so that numbers of the replaced accounts do not linger. Loading A000003 and
    // A000017 leaves 17, and the next new account becomes A000018.
    d->accountSeq = 0;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const QString id = it.value().id();
        // Standard accounts have fixed ids from stdAccName(), not from nextAccountId(), so they
        // have no say in the counter.
        if (!isStandardAccount(id)) {
            d->accountSeq = qMax(d->accountSeq, CorvaniStorageMgrPrivate::extractIdNumber(idPattern, id));
        }
    }
}

void CorvaniStorageMgr::loadTransactions(const QMap<QString, CorvaniTransaction> &map)
{
    Q_D(CorvaniStorageMgr);
    static const QRegularExpression idPattern(QStringLiteral("T(\\d+)$"));
    // Tested up front because two containers and a counter are replaced below; a refusal leaves
    // all three as they were and saves the conversion.
    if (d->transactions.inTransaction()) {
        throw CORVANIEXCEPTION("Cannot assign whole container during transaction");
    }
    // The keys become storage keys; the map is in key order, so each goes
    // to the end.
    QMap<CorvaniSortKey, CorvaniTransaction> stored;
    // CorvaniSortKey orders like its text, so converting the keys keeps their order and the end is
    // the right insertion hint.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        stored.insert(stored.constEnd(), CorvaniSortKey(it.key()), it.value());
    }
    d->transactions = stored;
    CorvaniStorageMgrPrivate::rebuildCounter(d->transactionSeq, map, idPattern);
    // For two entries with one id the later key wins.
    QMap<QString, QString> byId;
    // Keys run by date but this map runs by id, so there is no end hint: a transaction with a
    // higher id may well have an earlier date.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        byId.insert(it.value().id(), it.key());
    }
    QMap<CorvaniSortKey, CorvaniSortKey> sortKeys;
    for (auto it = byId.constBegin(); it != byId.constEnd(); ++it) {
        sortKeys.insert(sortKeys.constEnd(), CorvaniSortKey(it.key()), CorvaniSortKey(it.value()));
    }
    // Leads from a transaction's id to its key in d->transactions. The two containers must be
    // replaced together, or ids would lead to keys that are not there.
    d->transactionSortKeys = sortKeys;
}

void CorvaniStorageMgr::loadInstitutions(const QMap<QString, CorvaniInstitution> &map)
{
    Q_D(CorvaniStorageMgr);
    static const QRegularExpression idPattern(QStringLiteral("I(\\d+)$"));
    d->institutions = map;
    CorvaniStorageMgrPrivate::rebuildCounter(d->institutionSeq, map, idPattern);
}

void CorvaniStorageMgr::loadSecurities(const QMap<QString, CorvaniSecurity> &map)
{
    Q_D(CorvaniStorageMgr);
    static const QRegularExpression idPattern(QStringLiteral("E(\\d+)$"));
    d->securities = map;
    CorvaniStorageMgrPrivate::rebuildCounter(d->securitySeq, map, idPattern);
}

// No counter to set: currencies bring their own ids, and addCurrency() takes a const record into
// which no new id could be written.
void CorvaniStorageMgr::loadCurrencies(const QMap<QString, CorvaniSecurity> &map)
{
    Q_D(CorvaniStorageMgr);
    d->currencies = map;
}

void CorvaniStorageMgr::loadPrices(const QMap<QPair<QString, QString>, QMap<QDate, CorvaniPrice>> &map)
{
    Q_D(CorvaniStorageMgr);
    d->prices = map;
}

// --- storage transaction --------------------------------------------------------

void CorvaniStorageMgr::startTransaction()
{
    Q_D(CorvaniStorageMgr);
    // Containers whose ids are numbered here get the address of their counter, so that a rollback
    // can put it back as well. Those without one are keyed by something else, or, like
    // transactionSortKeys, by ids that another container's counter covers.
    d->payees.startTransaction(&d->payeeSeq);
    d->tags.startTransaction(&d->tagSeq);
    d->institutions.startTransaction(&d->institutionSeq);
    d->accounts.startTransaction(&d->accountSeq);
    d->transactions.startTransaction(&d->transactionSeq);
    d->transactionSortKeys.startTransaction();
    d->schedules.startTransaction(&d->scheduleSeq);
    d->securities.startTransaction(&d->securitySeq);
    d->currencies.startTransaction();
    d->reports.startTransaction(&d->reportSeq);
    d->budgets.startTransaction(&d->budgetSeq);
    d->prices.startTransaction();
    d->onlineJobs.startTransaction(&d->onlineJobSeq);
}

bool CorvaniStorageMgr::commitTransaction()
{
    Q_D(CorvaniStorageMgr);
    bool changed = false;
    // Every container is committed, also after one has reported a change.
    changed = d->payees.commitTransaction() || changed;
    // The call has to stand left of ||. The other way round, short-circuiting would skip it once
    // changed is true and leave this container's transaction open.
    changed = d->tags.commitTransaction() || changed;
    changed = d->institutions.commitTransaction() || changed;
    changed = d->accounts.commitTransaction() || changed;
    changed = d->transactions.commitTransaction() || changed;
    changed = d->transactionSortKeys.commitTransaction() || changed;
    changed = d->schedules.commitTransaction() || changed;
    changed = d->securities.commitTransaction() || changed;
    changed = d->currencies.commitTransaction() || changed;
    changed = d->reports.commitTransaction() || changed;
    changed = d->budgets.commitTransaction() || changed;
    changed = d->prices.commitTransaction() || changed;
    changed = d->onlineJobs.commitTransaction() || changed;
    // A transaction that changed nothing leaves the dirty flag and the modification date as they
    // were.
    if (changed) {
        d->markChanged();
    }
    return changed;
}

// Must cover the same containers as startTransaction(). The dirty flag and the modification date
// are not touched here.
void CorvaniStorageMgr::rollbackTransaction()
{
    Q_D(CorvaniStorageMgr);
    d->payees.rollbackTransaction();
    d->tags.rollbackTransaction();
    d->institutions.rollbackTransaction();
    d->accounts.rollbackTransaction();
    d->transactions.rollbackTransaction();
    d->transactionSortKeys.rollbackTransaction();
    d->schedules.rollbackTransaction();
    d->securities.rollbackTransaction();
    d->currencies.rollbackTransaction();
    d->reports.rollbackTransaction();
    d->budgets.rollbackTransaction();
    d->prices.rollbackTransaction();
    d->onlineJobs.rollbackTransaction();
}

// --- standard accounts ------------------------------------------------------------

bool CorvaniStorageMgr::isStandardAccount(const QString &id) const
{
    using Standard = eCorvani::Account::Standard;
    // Built on the first call and kept, so later calls only compare strings.
    static const QString ids[] = {
        CorvaniAccount::stdAccName(Standard::Liability),
        CorvaniAccount::stdAccName(Standard::Asset),
        CorvaniAccount::stdAccName(Standard::Expense),
        CorvaniAccount::stdAccName(Standard::Income),
        CorvaniAccount::stdAccName(Standard::Equity),
    };
    for (const QString &standardId : ids) {
        if (id == standardId) {
            return true;
        }
    }
    return false;
}

void CorvaniStorageMgr::setAccountName(const QString &id, const QString &name)
{
    Q_D(CorvaniStorageMgr);
    if (!isStandardAccount(id)) {
        throw CORVANIEXCEPTION("Only standard accounts can be modified using setAccountName()");
    }
    const auto it = d->accounts.find(id);
    // Can happen even for a standard id, since loadAccounts() replaces the whole container and the
    // loaded map may lack it.
    if (it == d->accounts.end()) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown account id '%1'").arg(id));
    }
    // The name is changed on a copy and handed to modify(), not written in place, so that the
    // container can journal the change and undo it on a rollback.
    CorvaniAccount account = it.value();
    account.setName(name);
    d->accounts.modify(id, account);
}
