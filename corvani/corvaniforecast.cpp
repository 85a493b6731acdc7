// The forecast object: its settings, the run that chooses the period and
// dispatches to a method, and the accounts a forecast covers.

#include "corvaniforecast.h"
#include "corvaniforecast_p.h"

#include "corvaniexception.h"
#include "corvanifile.h"
#include "corvaniprice.h"
#include "corvanisecurity.h"
#include "corvanitoday_p.h"

#include <utility>

// --- private part -------------------------------------------------------------

CorvaniForecastPrivate::CorvaniForecastPrivate(CorvaniForecast *owner)
    : q_ptr(owner)
    , historyStartDate(Corvani::today().addDays(-accountsCycle * forecastCycles))
    , historyEndDate(Corvani::today().addDays(-1))
{
}

// The delegated copy also takes over the pointer to the other owner, so q_ptr is set again for the
// new one. Cached accounts belong to a run and are not carried over.
CorvaniForecastPrivate::CorvaniForecastPrivate(CorvaniForecast *owner, const CorvaniForecastPrivate &other)
    : CorvaniForecastPrivate(other)
{
    q_ptr = owner;
    m_accounts.clear();
}

CorvaniFile *CorvaniForecastPrivate::file() const
{
    return CorvaniFile::instance();
}

// Sets beginForecastDate and returns the forecast length counted from today: the days up to the
// begin date are added to forecastDays, so 90 days beginning in 5 days give 95. The caller stores
// the result.
qint64 CorvaniForecastPrivate::resolveBeginDate()
{
    const QDate today = Corvani::today();
    qint64 day = beginForecastDay;
    if (day == 0) {
        beginForecastDate = today;
        return forecastDays;
    }

    // Day 31 becomes 30 in a month of 30 days, which keeps the date valid. A day shortened this
    // way is the last of the month and so cannot lie before today; the code for next month
    // therefore sees the day as it was set.
    day = qMin<qint64>(day, today.daysInMonth());
    if (day >= today.day()) {
        beginForecastDate = QDate(today.year(), today.month(), int(day));
        return forecastDays + today.daysTo(beginForecastDate);
    }

    const QDate nextMonth = today.addMonths(1);
    day = qMin<qint64>(day, nextMonth.daysInMonth());
    const QDate inNextMonth(nextMonth.year(), nextMonth.month(), int(day));
    // The day in next month is taken when it is at most one cycle away; otherwise the start is
    // aligned to cycles counted from that day in this month.
    if (today.addDays(accountsCycle) >= inNextMonth) {
        beginForecastDate = inNextMonth;
    } else {
        // The first date after today a whole number of cycles after day B of
        // this month.
        const qint64 d = today.day();
        // With today the 20th, day 5 and a cycle of 7, 15 / 7 + 1 = 3 cycles lead from the 5th to
        // the 26th, 6 days ahead. The + 1 keeps the result after today even when the distance
        // divides evenly: on the 19th it is again the 26th.
        beginForecastDate = today.addDays(((d - day) / accountsCycle + 1) * accountsCycle + day - d);
    }
    return forecastDays + today.daysTo(beginForecastDate);
}

// Adds to the set without emptying it, so ids inserted earlier stay.
void CorvaniForecastPrivate::fillForecastAccounts()
{
    Q_Q(CorvaniForecast);
    const QList<CorvaniAccount> accounts = q->forecastAccountList();
    for (const CorvaniAccount &account : accounts) {
        forecastAccounts.insert(account.id());
    }
}

QList<CorvaniAccount> CorvaniForecastPrivate::incomeExpenseAccounts() const
{
    QList<CorvaniAccount> all;
    file()->accountList(all, QStringList(), false);
    QList<CorvaniAccount> accounts;
    // qAsConst keeps the loop from detaching the implicitly shared list.
    for (const CorvaniAccount &account : qAsConst(all)) {
        if (account.isIncomeExpense() && !account.isClosed()) {
            accounts.append(account);
        }
    }
    return accounts;
}

// Once these ids are in the set, isForecastAccount() and accountList() accept the categories as
// well.
void CorvaniForecastPrivate::fillBudgetAccounts()
{
    const QList<CorvaniAccount> accounts = incomeExpenseAccounts();
    for (const CorvaniAccount &account : accounts) {
        forecastAccounts.insert(account.id());
    }
}

// Removes the ids that have no entry in the map. erase() already returns the next position, so the
// iterator is advanced by hand only when the id is kept.
void CorvaniForecastPrivate::dropUnusedAccounts(const DailyMap &map)
{
    for (auto it = forecastAccounts.begin(); it != forecastAccounts.end();) {
        if (map.contains(*it)) {
            ++it;
        } else {
            it = forecastAccounts.erase(it);
        }
    }
}

// Fills the set on first use, so the question can be asked before a run. An empty set counts as
// not filled yet: if no account qualifies, the account list is read again on every call. A set
// that already holds ids is used as it stands.
bool CorvaniForecastPrivate::isForecastAccount(const QString &id)
{
    if (forecastAccounts.isEmpty()) {
        fillForecastAccounts();
    }
    return forecastAccounts.contains(id);
}

// Reads an account from the file on its first request and serves later ones from m_accounts until
// endRun() empties it. The returned reference must not be kept beyond that. For a stock account
// the opening date stored beside it is that of its parent account.
const CorvaniForecastPrivate::RunAccount &CorvaniForecastPrivate::runAccount(const QString &id) const
{
    const auto it = m_accounts.find(id);
    if (it != m_accounts.end()) {
        return it->second;
    }
    RunAccount entry{file()->account(id), QDate()};
    entry.opening = entry.account.accountType() == eCorvani::Account::Type::Stock ? file()->account(entry.account.parentAccountId()).openingDate()
                                                                                  : entry.account.openingDate();
    return m_accounts.emplace(id, std::move(entry)).first->second;
}

// Shares of -100 on an income account give 100; on an account of another type they stay -100.
CorvaniMoney CorvaniForecastPrivate::signedAmount(const CorvaniAccount &account, const CorvaniMoney &shares)
{
    return account.accountType() == eCorvani::Account::Type::Income ? -shares : shares;
}

// The two outputs are written only when the result is true. For an investment, currencyId() is
// looked up as a security; if that record is a plain currency, there is no security price to
// apply.
bool CorvaniForecastPrivate::pricedInvestment(const CorvaniAccount &account, QString *security, QString *currency) const
{
    if (!account.isInvest()) {
        return false;
    }
    const CorvaniSecurity record = file()->security(account.currencyId());
    if (record.isCurrency()) {
        return false;
    }
    *security = record.id();
    *currency = record.tradingCurrency();
    return true;
}

CorvaniMoney CorvaniForecastPrivate::rateAt(const QString &security, const QString &currency, const QDate &date, const CorvaniMoney &fallback) const
{
    const CorvaniPrice price = file()->price(security, currency, date, false);
    // The fallback lets the caller choose what a missing price means; ONE leaves a multiplied
    // amount unchanged.
    return price.isValid() ? CorvaniMoney(price.rate(currency)) : fallback;
}

// Multiplies the stored values in place, both end days included, so a second call over the same
// days would apply the price twice. Accounts that are not priced investments keep their values.
void CorvaniForecastPrivate::valueAtDailyPrices(DailyValues &values, const CorvaniAccount &account, const QDate &from, const QDate &to) const
{
    QString security;
    QString currency;
    if (!pricedInvestment(account, &security, &currency)) {
        return;
    }
    // The price found for a day is the latest one on or before it, so
    // pricing only the days that hold a value gives what carrying the rate
    // from day to day gives; days without value stay zero either way.
    for (auto it = values.lowerBound(from); it != values.end() && it.key() <= to; ++it) {
        it.value() = it.value() * rateAt(security, currency, it.key(), CorvaniMoney::ONE);
    }
}

// Makes the next run read the accounts afresh, so that changes made in between are seen.
void CorvaniForecastPrivate::endRun()
{
    m_accounts.clear();
}

// Turns daily changes into running balances from the first to the last day, both included,
// starting with the value stored for the day before. With 100 on the day before and changes of 10,
// none and -5, the three days become 110, 110 and 105. Entries outside the range are copied
// unchanged, so an end before the start alters nothing.
void CorvaniForecastPrivate::accumulate(DailyValues &values, const QDate &from, const QDate &to)
{
    // Rebuilt in date order, each entry appended at the end: a day costs no
    // search, and a day without change no arithmetic.
    DailyValues result;
    auto it = values.cbegin();
    const auto end = values.cend();
    for (; it != end && it.key() < from; ++it) {
        result.insert(result.cend(), it.key(), it.value());
    }
    CorvaniMoney running = values.value(from.addDays(-1));
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        // The iterator cannot fall behind the day: the first loop left it at the start date or
        // later, and a matching day moves it on, whether or not its change is zero.
        if (it != end && it.key() == day) {
            if (!it.value().isZero()) {
                running += it.value();
            }
            ++it;
        }
        result.insert(result.cend(), day, running);
    }
    for (; it != end; ++it) {
        result.insert(result.cend(), it.key(), it.value());
    }
    // Swapped in last, because the iterators walk the old map until here.
    values.swap(result);
}

// Stores a value, replacing one already held for that day. Days that arrive in ascending order are
// appended without a search. The check for an empty map must come first, as there is no last entry
// to look at then.
void CorvaniForecastPrivate::setDay(DailyValues &values, const QDate &day, const CorvaniMoney &value)
{
    if (values.isEmpty() || (values.cend() - 1).key() < day) {
        values.insert(values.cend(), day, value);
    } else {
        values[day] = value;
    }
}

// --- object -------------------------------------------------------------------

CorvaniForecast::CorvaniForecast()
    : d_ptr(new CorvaniForecastPrivate(this))
{
}

CorvaniForecast::CorvaniForecast(const CorvaniForecast &other)
    : d_ptr(new CorvaniForecastPrivate(this, *other.d_ptr))
{
}

// Starts from a complete default object, so the source receives a valid private part in the swap
// and can still be used or destroyed.
CorvaniForecast::CorvaniForecast(CorvaniForecast &&other)
    : CorvaniForecast()
{
    swapPrivate(other);
}

// The parameter is already a copy or a moved object, so assignment is one swap, the old state goes
// away with the parameter, and assigning an object to itself needs no check.
CorvaniForecast &CorvaniForecast::operator=(CorvaniForecast other)
{
    swapPrivate(other);
    return *this;
}

CorvaniForecast::~CorvaniForecast()
{
    delete d_ptr;
}

// The owner pointers must follow the swap, or each private part would call back into the wrong
// object.
void CorvaniForecast::swapPrivate(CorvaniForecast &other) noexcept
{
    std::swap(d_ptr, other.d_ptr);
    d_ptr->q_ptr = this;
    other.d_ptr->q_ptr = &other;
}

// --- run ----------------------------------------------------------------------

void CorvaniForecast::doForecast()
{
    Q_D(CorvaniForecast);
    const int method = d->forecastMethod;

    // The cycle divides when the begin date is resolved: check it first.
    const auto refuse = []() {
        throw CORVANIEXCEPTION("Illegal settings when calling doForecast. Settings must be higher than 0");
    };
    if (d->accountsCycle <= 0 || d->forecastCycles <= 0) {
        refuse();
    }
    const qint64 days = d->resolveBeginDate();
    // This throws before the balances are cleared, so results of an earlier run remain;
    // beginForecastDate has already been replaced.
    if (days <= 0) {
        refuse();
    }

    const QDate today = Corvani::today();
    d->forecastDays = days;
    // Today belongs to neither period. A cycle of 30 with 3 cycles gives a history from 90 days
    // ago up to yesterday, and the forecast begins tomorrow. Dates set through the setters are
    // overwritten here.
    d->forecastStartDate = today.addDays(1);
    d->forecastEndDate = today.addDays(days);
    d->historyStartDate = today.addDays(-(d->accountsCycle * d->forecastCycles));
    d->historyEndDate = today.addDays(-1);

    d->historyBalances.clear();
    d->forecastBalances.clear();
    d->dailyTrends.clear();

    CorvaniForecastRun run(d);
    d->fillForecastAccounts();
    // Method 0 builds on scheduled changes, method 1 on history. With another number no balances
    // are calculated, yet the run is still marked as done.
    switch (method) {
    case 0:
        d->collectScheduledChanges();
        d->accumulateScheduledBalances();
        break;
    case 1:
        d->collectHistory();
        d->projectHistoricBalances();
        break;
    default:
        break;
    }
    d->forecastDone = true;
}

// --- accounts -----------------------------------------------------------------

QList<CorvaniAccount> CorvaniForecast::forecastAccountList()
{
    QList<CorvaniAccount> all;
    CorvaniFile::instance()->accountList(all, QStringList(), false);
    QList<CorvaniAccount> accounts;
    for (const CorvaniAccount &account : qAsConst(all)) {
        // Income and expense accounts are not covered here; fillBudgetAccounts() adds them to the
        // set.
        if (!account.isClosed() && account.isAssetLiability()) {
            accounts.append(account);
        }
    }
    return accounts;
}

QList<CorvaniAccount> CorvaniForecast::accountList()
{
    Q_D(CorvaniForecast);
    QList<CorvaniAccount> all;
    CorvaniFile::instance()->accountList(all, QStringList(), false);
    QList<CorvaniAccount> accounts;
    // Filtering the file's list, instead of looking up the ids of the set, keeps the file's order
    // and leaves out ids the file no longer lists.
    for (const CorvaniAccount &account : qAsConst(all)) {
        if (d->isForecastAccount(account.id())) {
            accounts.append(account);
        }
    }
    return accounts;
}

bool CorvaniForecast::isForecastAccount(const CorvaniAccount &account)
{
    Q_D(CorvaniForecast);
    return d->isForecastAccount(account.id());
}

// --- settings -----------------------------------------------------------------

qint64 CorvaniForecast::accountsCycle() const
{
    Q_D(const CorvaniForecast);
    return d->accountsCycle;
}

qint64 CorvaniForecast::forecastCycles() const
{
    Q_D(const CorvaniForecast);
    return d->forecastCycles;
}

// After doForecast() this is the length it calculated, including the days before the begin date.
qint64 CorvaniForecast::forecastDays() const
{
    Q_D(const CorvaniForecast);
    return d->forecastDays;
}

qint64 CorvaniForecast::beginForecastDay() const
{
    Q_D(const CorvaniForecast);
    return d->beginForecastDay;
}

int CorvaniForecast::historyMethod() const
{
    Q_D(const CorvaniForecast);
    return d->historyMethod;
}

QDate CorvaniForecast::beginForecastDate() const
{
    Q_D(const CorvaniForecast);
    return d->beginForecastDate;
}

QDate CorvaniForecast::historyStartDate() const
{
    Q_D(const CorvaniForecast);
    return d->historyStartDate;
}

QDate CorvaniForecast::historyEndDate() const
{
    Q_D(const CorvaniForecast);
    return d->historyEndDate;
}

QDate CorvaniForecast::forecastStartDate() const
{
    Q_D(const CorvaniForecast);
    return d->forecastStartDate;
}

QDate CorvaniForecast::forecastEndDate() const
{
    Q_D(const CorvaniForecast);
    return d->forecastEndDate;
}

bool CorvaniForecast::skipOpeningDate() const
{
    Q_D(const CorvaniForecast);
    return d->skipOpeningDate;
}

bool CorvaniForecast::isIncludingUnusedAccounts() const
{
    Q_D(const CorvaniForecast);
    return d->includeUnusedAccounts;
}

bool CorvaniForecast::isForecastDone() const
{
    Q_D(const CorvaniForecast);
    return d->forecastDone;
}

bool CorvaniForecast::isIncludingFutureTransactions() const
{
    Q_D(const CorvaniForecast);
    return d->includeFutureTransactions;
}

bool CorvaniForecast::isIncludingScheduledTransactions() const
{
    Q_D(const CorvaniForecast);
    return d->includeScheduledTransactions;
}

qint64 CorvaniForecast::historyDays() const
{
    Q_D(const CorvaniForecast);
    // Both end days count: from 90 days ago to yesterday is a distance of 89, so 90 days.
    return d->historyStartDate.daysTo(d->historyEndDate) + 1;
}

// Stored unchecked; doForecast() throws on zero or less. The history dates follow with the next
// run.
void CorvaniForecast::setAccountsCycle(qint64 accountsCycle)
{
    Q_D(CorvaniForecast);
    d->accountsCycle = accountsCycle;
}

void CorvaniForecast::setForecastCycles(qint64 forecastCycles)
{
    Q_D(CorvaniForecast);
    d->forecastCycles = forecastCycles;
}

void CorvaniForecast::setForecastDays(qint64 forecastDays)
{
    Q_D(CorvaniForecast);
    d->forecastDays = forecastDays;
}

// A day of the month, where 0 means that the forecast begins today.
void CorvaniForecast::setBeginForecastDay(qint64 beginForecastDay)
{
    Q_D(CorvaniForecast);
    d->beginForecastDay = beginForecastDay;
}

// Holds until the next doForecast(), which works the date out again from the begin day.
void CorvaniForecast::setBeginForecastDate(const QDate &date)
{
    Q_D(CorvaniForecast);
    d->beginForecastDate = date;
}

void CorvaniForecast::setForecastMethod(qint64 forecastMethod)
{
    Q_D(CorvaniForecast);
    // Keeps the low 32 bits, so 4294967297 selects method 1.
    d->forecastMethod = static_cast<int>(static_cast<quint32>(forecastMethod));
}

void CorvaniForecast::setHistoryMethod(int historyMethod)
{
    Q_D(CorvaniForecast);
    d->historyMethod = historyMethod;
}

void CorvaniForecast::setHistoryStartDate(const QDate &date)
{
    Q_D(CorvaniForecast);
    d->historyStartDate = date;
}

void CorvaniForecast::setHistoryStartDate(qint64 days)
{
    // Counts back from today at the time of the call: 90 means 90 days ago, and the date does not
    // move on later.
    setHistoryStartDate(Corvani::today().addDays(-days));
}

void CorvaniForecast::setHistoryEndDate(const QDate &date)
{
    Q_D(CorvaniForecast);
    d->historyEndDate = date;
}

void CorvaniForecast::setHistoryEndDate(qint64 days)
{
    setHistoryEndDate(Corvani::today().addDays(-days));
}

void CorvaniForecast::setForecastStartDate(const QDate &date)
{
    Q_D(CorvaniForecast);
    d->forecastStartDate = date;
}

void CorvaniForecast::setForecastEndDate(const QDate &date)
{
    Q_D(CorvaniForecast);
    d->forecastEndDate = date;
}

void CorvaniForecast::setSkipOpeningDate(bool skip)
{
    Q_D(CorvaniForecast);
    d->skipOpeningDate = skip;
}

void CorvaniForecast::setIncludeUnusedAccounts(bool include)
{
    Q_D(CorvaniForecast);
    d->includeUnusedAccounts = include;
}

// Changes the flag alone; stored balances stay as they are.
void CorvaniForecast::setForecastDone(bool done)
{
    Q_D(CorvaniForecast);
    d->forecastDone = done;
}

void CorvaniForecast::setIncludeFutureTransactions(bool include)
{
    Q_D(CorvaniForecast);
    d->includeFutureTransactions = include;
}

void CorvaniForecast::setIncludeScheduledTransactions(bool include)
{
    Q_D(CorvaniForecast);
    d->includeScheduledTransactions = include;
}
