/*
 * Plans amounts per account for a budget year, as account groups that each hold periods in a map
 * sorted by date. The conversions rebuild a group's periods from their sum, and operator+= relies
 * on them to bring two groups to one level before it adds. setAccount() files groups in the budget
 * and setBudgetStart() shifts their periods. Groups are handed out as copies or const references,
 * so a changed copy takes effect only when it is passed to setAccount() again.
 */
#include "corvanibudget.h"
#include "corvanibudget_p.h"

#include "corvanidates_p.h"

using Level = eCorvani::Budget::Level;

namespace
{
const CorvaniMoney twelve(12);

// Months from @p from to @p to, both valid; QDate has no year 0.
qint64 monthsBetween(const QDate &from, const QDate &to)
{
    // Moves the years before year 1 up by one so that the count has no gap: December of year -1
    // gives 0 * 12 + 12 = 12 and January of year 1 gives 13, one month apart.
    const auto index = [](const QDate &date) {
        const qint64 year = date.year();
        return (year > 0 ? year : year + 1) * 12 + date.month();
    };
    return index(to) - index(from);
}
}

// --- PeriodGroup --------------------------------------------------------------

CorvaniBudget::PeriodGroup::PeriodGroup()
    : d_ptr(new CorvaniBudgetPeriodGroupPrivate)
{
}

CorvaniBudget::PeriodGroup::PeriodGroup(const PeriodGroup &other)
    : d_ptr(new CorvaniBudgetPeriodGroupPrivate(*other.d_ptr))
{
}

// Starts with private data of its own, so the swap leaves other as an empty group rather than with
// a null pointer, which its methods would dereference unchecked.
CorvaniBudget::PeriodGroup::PeriodGroup(PeriodGroup &&other) noexcept
    : d_ptr(new CorvaniBudgetPeriodGroupPrivate)
{
    swap(*this, other);
}

CorvaniBudget::PeriodGroup &CorvaniBudget::PeriodGroup::operator=(PeriodGroup other)
{
    // The old data leaves with the by-value parameter, so assigning an object to itself works too.
    swap(*this, other);
    return *this;
}

CorvaniBudget::PeriodGroup::~PeriodGroup()
{
    delete d_ptr;
}

QDate CorvaniBudget::PeriodGroup::startDate() const
{
    return d_ptr->m_startDate;
}

void CorvaniBudget::PeriodGroup::setStartDate(const QDate &date)
{
    d_ptr->m_startDate = date;
}

CorvaniMoney CorvaniBudget::PeriodGroup::amount() const
{
    return d_ptr->m_amount;
}

void CorvaniBudget::PeriodGroup::setAmount(const CorvaniMoney &amount)
{
    d_ptr->m_amount = amount;
}

bool CorvaniBudget::PeriodGroup::operator==(const PeriodGroup &other) const
{
    return d_ptr->m_startDate == other.d_ptr->m_startDate && d_ptr->m_amount == other.d_ptr->m_amount;
}

// --- AccountGroup -------------------------------------------------------------

CorvaniBudget::AccountGroup::AccountGroup()
    : d_ptr(new CorvaniBudgetAccountGroupPrivate)
{
}

CorvaniBudget::AccountGroup::AccountGroup(const AccountGroup &other)
    : d_ptr(new CorvaniBudgetAccountGroupPrivate(*other.d_ptr))
{
}

CorvaniBudget::AccountGroup::AccountGroup(AccountGroup &&other) noexcept
    : d_ptr(new CorvaniBudgetAccountGroupPrivate)
{
    swap(*this, other);
}

CorvaniBudget::AccountGroup &CorvaniBudget::AccountGroup::operator=(AccountGroup other)
{
    swap(*this, other);
    return *this;
}

CorvaniBudget::AccountGroup::~AccountGroup()
{
    delete d_ptr;
}

QString CorvaniBudget::AccountGroup::id() const
{
    return d_ptr->m_id;
}

void CorvaniBudget::AccountGroup::setId(const QString &id)
{
    d_ptr->m_id = id;
}

eCorvani::Budget::Level CorvaniBudget::AccountGroup::budgetLevel() const
{
    return d_ptr->m_budgetLevel;
}

void CorvaniBudget::AccountGroup::setBudgetLevel(eCorvani::Budget::Level level)
{
    d_ptr->m_budgetLevel = level;
}

bool CorvaniBudget::AccountGroup::budgetSubaccounts() const
{
    return d_ptr->m_budgetSubaccounts;
}

void CorvaniBudget::AccountGroup::setBudgetSubaccounts(bool budgetSubaccounts)
{
    d_ptr->m_budgetSubaccounts = budgetSubaccounts;
}

bool CorvaniBudget::AccountGroup::isZero() const
{
    // The level matters: a group at None or Yearly is not zero even without amounts, so a budget
    // keeps it. Amounts of 50 and -50 in a Monthly group do count as zero.
    return !d_ptr->m_budgetSubaccounts && d_ptr->m_budgetLevel == Level::Monthly && balance().isZero();
}

CorvaniMoney CorvaniBudget::AccountGroup::balance() const
{
    CorvaniMoney sum;
    for (auto it = d_ptr->m_periods.constBegin(); it != d_ptr->m_periods.constEnd(); ++it) {
        sum += it.value().amount();
    }
    return sum;
}

CorvaniMoney CorvaniBudget::AccountGroup::totalBalance() const
{
    const CorvaniMoney sum = balance();
    return d_ptr->m_budgetLevel == Level::Monthly ? sum * twelve : sum;
}

void CorvaniBudget::AccountGroup::convertToMonthly()
{
    auto &periods = d_ptr->m_periods;
    const Level level = d_ptr->m_budgetLevel;
    if ((level == Level::MonthByMonth || level == Level::Yearly) && !periods.isEmpty()) {
        // The first period gives the start date and the amount becomes a twelfth of the whole sum:
        // twelve months of 100, or 1200 for the year, become one period of 100. The sum has to be
        // read before the periods are cleared.
        PeriodGroup pattern = periods.constBegin().value();
        pattern.setAmount(balance() / twelve);
        periods.clear();
        periods.insert(pattern.startDate(), pattern);
    }
    d_ptr->m_budgetLevel = Level::Monthly;
}

void CorvaniBudget::AccountGroup::convertToYearly()
{
    auto &periods = d_ptr->m_periods;
    const Level level = d_ptr->m_budgetLevel;
    if ((level == Level::Monthly || level == Level::MonthByMonth) && !periods.isEmpty()) {
        PeriodGroup pattern = periods.constBegin().value();
        pattern.setAmount(totalBalance());
        periods.clear();
        periods.insert(pattern.startDate(), pattern);
    }
    // Set only now, as totalBalance() above needs the old level: changed earlier, a Monthly 100
    // would become 100 for the year instead of 1200.
    d_ptr->m_budgetLevel = Level::Yearly;
}

void CorvaniBudget::AccountGroup::convertToMonthByMonth()
{
    auto &periods = d_ptr->m_periods;
    const Level level = d_ptr->m_budgetLevel;
    if ((level == Level::Monthly || level == Level::Yearly) && !periods.isEmpty()) {
        const PeriodGroup pattern = periods.constBegin().value();
        // The year's amount in twelve equal parts: Yearly 1200 gives 100 a month, and Monthly 100
        // gives 1200 / 12, again 100.
        const CorvaniMoney amount = totalBalance() / twelve;
        periods.clear();
        for (int month = 0; month < 12; ++month) {
            PeriodGroup period = pattern;
            // Counted from the first start each time, not from the previous month, since
            // addMonths() shortens a day that a month lacks: from 31 January this gives the last
            // of February, then 31 March.
            period.setStartDate(pattern.startDate().addMonths(month));
            period.setAmount(amount);
            periods.insert(period.startDate(), period);
        }
    }
    d_ptr->m_budgetLevel = Level::MonthByMonth;
}

void CorvaniBudget::AccountGroup::clearPeriods()
{
    d_ptr->m_periods.clear();
}

void CorvaniBudget::AccountGroup::addPeriod(const QDate &date, PeriodGroup &period)
{
    d_ptr->m_periods.insert(date, period);
}

CorvaniBudget::PeriodGroup CorvaniBudget::AccountGroup::period(const QDate &date) const
{
    return d_ptr->m_periods.value(date);
}

QMap<QDate, CorvaniBudget::PeriodGroup> CorvaniBudget::AccountGroup::getPeriods() const
{
    return d_ptr->m_periods;
}

CorvaniBudget::AccountGroup CorvaniBudget::AccountGroup::operator+=(const AccountGroup &other)
{
    if (other.d_ptr->m_budgetLevel == Level::None) {
        return *this;
    }

    // A copy, so that converting it leaves other alone and adding a group to itself still reads
    // the amounts from before the sum.
    AccountGroup theirs(other);
    const Level mine = d_ptr->m_budgetLevel;
    const Level their = theirs.d_ptr->m_budgetLevel;
    // When one side is MonthByMonth the other becomes so too; between Monthly and Yearly this
    // group's level stays. Yearly 1200 plus Monthly 100 turns theirs into 1200 and gives 2400;
    // Monthly 100 plus Yearly 600 turns theirs into 50 and gives 150.
    if (mine != their) {
        if (mine == Level::Yearly && their == Level::MonthByMonth) {
            convertToMonthByMonth();
        } else if (mine == Level::Yearly && their == Level::Monthly) {
            theirs.convertToYearly();
        } else if (mine == Level::MonthByMonth) {
            theirs.convertToMonthByMonth();
        } else if (mine == Level::Monthly && their == Level::MonthByMonth) {
            convertToMonthByMonth();
        } else if (mine == Level::Monthly && their == Level::Yearly) {
            theirs.convertToMonthly();
        }
    }

    auto &periods = d_ptr->m_periods;
    const QList<PeriodGroup> theirPeriods = theirs.d_ptr->m_periods.values();

    // A group without level, and one whose periods were removed, counts as
    // zero in each of the other's months.
    if (mine == Level::None || periods.isEmpty()) {
        if (!theirPeriods.isEmpty()) {
            // One zero period for each of the other's, keyed by consecutive months from its first
            // start, gives the addition below something to add to.
            QDate date = theirPeriods.first().startDate();
            for (const PeriodGroup &pattern : theirPeriods) {
                PeriodGroup zero;
                zero.setStartDate(pattern.startDate());
                periods.insert(date, zero);
                date = date.addMonths(1);
            }
        }
        if (mine == Level::None) {
            d_ptr->m_budgetLevel = theirs.d_ptr->m_budgetLevel;
        }
    }

    // Periods are paired by position, not by date: this group's January takes the other's first
    // period even when that starts in July. The periods keep this group's start dates, while the
    // keys are laid out anew, a month apart from the first start.
    QList<PeriodGroup> ours = periods.values();
    periods.clear();
    if (!ours.isEmpty()) {
        QDate date = ours.first().startDate();
        for (int i = 0; i < ours.size(); ++i) {
            if (i < theirPeriods.size()) {
                ours[i].setAmount(ours[i].amount() + theirPeriods[i].amount());
            }
            periods.insert(date, ours[i]);
            date = date.addMonths(1);
        }
    }
    return *this;
}

bool CorvaniBudget::AccountGroup::operator==(const AccountGroup &other) const
{
    return d_ptr->m_id == other.d_ptr->m_id //
        && d_ptr->m_budgetLevel == other.d_ptr->m_budgetLevel //
        && d_ptr->m_budgetSubaccounts == other.d_ptr->m_budgetSubaccounts //
        && d_ptr->m_periods == other.d_ptr->m_periods;
}

// --- CorvaniBudget ----------------------------------------------------------------

CorvaniBudget::CorvaniBudget()
    : CorvaniObject(*new CorvaniBudgetPrivate)
{
}

CorvaniBudget::CorvaniBudget(const QString &id)
    : CorvaniObject(*new CorvaniBudgetPrivate, id)
{
}

CorvaniBudget::CorvaniBudget(const CorvaniBudget &other)
    : CorvaniObject(*new CorvaniBudgetPrivate(*other.d_func()))
{
}

CorvaniBudget::CorvaniBudget(CorvaniBudget &&other)
    : CorvaniBudget()
{
    // The default budget built first goes to other, which so stays usable.
    swap(*this, other);
}

CorvaniBudget::CorvaniBudget(const QString &id, const CorvaniBudget &other)
    : CorvaniObject(*new CorvaniBudgetPrivate(*other.d_func()), id)
{
}

CorvaniBudget &CorvaniBudget::operator=(CorvaniBudget other)
{
    swap(*this, other);
    return *this;
}

CorvaniBudget::~CorvaniBudget() = default;

bool CorvaniBudget::operator==(const CorvaniBudget &other) const
{
    Q_D(const CorvaniBudget);
    const CorvaniBudgetPrivate *o = other.d_func();
    return CorvaniObject::operator==(other) //
        && d->m_accounts == o->m_accounts //
        && d->m_name == o->m_name //
        && d->m_budgetStart == o->m_budgetStart;
}

QString CorvaniBudget::name() const
{
    Q_D(const CorvaniBudget);
    return d->m_name;
}

void CorvaniBudget::setName(const QString &name)
{
    Q_D(CorvaniBudget);
    d->m_name = name;
}

QDate CorvaniBudget::budgetStart() const
{
    Q_D(const CorvaniBudget);
    return d->m_budgetStart;
}

void CorvaniBudget::setBudgetStart(const QDate &date)
{
    Q_D(CorvaniBudget);
    const QDate &current = d->m_budgetStart;
    // Taken before the member is overwritten, since current refers to it.
    const QDate old = current.isValid() ? QDate(current.year(), current.month(), 1) : QDate();
    d->m_budgetStart = date.isValid() ? QDate(date.year(), date.month(), 1) : QDate();
    // Without both starts there is no distance to move the periods by.
    if (!old.isValid() || !d->m_budgetStart.isValid()) {
        return;
    }
    // Even without a move every period is stored again under its start date.
    const qint64 months = monthsBetween(old, d->m_budgetStart);
    // From 15 January 2023 to 20 March 2024 the starts are 1 January and 1 March, so the periods
    // move by 14 months; a move to an earlier month gives a negative count.
    for (auto group = d->m_accounts.begin(); group != d->m_accounts.end(); ++group) {
        AccountGroup &g = group.value();
        // Copied out first, as the group is emptied and refilled under the new dates; moving
        // entries in place could overwrite one not yet moved. Of periods with the same new start
        // date the last one remains.
        const QList<PeriodGroup> periods = g.getPeriods().values();
        g.clearPeriods();
        for (PeriodGroup period : periods) {
            period.setStartDate(Corvani::addMonths(period.startDate(), months));
            g.addPeriod(period.startDate(), period);
        }
    }
}

const CorvaniBudget::AccountGroup &CorvaniBudget::account(const QString &id) const
{
    Q_D(const CorvaniBudget);
    // One shared empty group serves every miss, so a reference can be returned without adding an
    // entry. A reference to a real group points into the map and must not be used after that
    // account's entry is removed.
    static const AccountGroup empty;
    const auto it = d->m_accounts.constFind(id);
    return it != d->m_accounts.constEnd() ? it.value() : empty;
}

void CorvaniBudget::setAccount(const AccountGroup &group, const QString &id)
{
    Q_D(CorvaniBudget);
    if (group.isZero()) {
        d->m_accounts.remove(id);
        return;
    }
    AccountGroup stored(group);
    // The id is set in the copy, so that map key and group id agree and the caller's group stays
    // as it is.
    if (stored.id() != id) {
        stored.setId(id);
    }
    d->m_accounts.insert(id, stored);
}

bool CorvaniBudget::contains(const QString &id) const
{
    Q_D(const CorvaniBudget);
    return d->m_accounts.contains(id);
}

QList<CorvaniBudget::AccountGroup> CorvaniBudget::getaccounts() const
{
    Q_D(const CorvaniBudget);
    return d->m_accounts.values();
}

QMap<QString, CorvaniBudget::AccountGroup> CorvaniBudget::accountsMap() const
{
    Q_D(const CorvaniBudget);
    return d->m_accounts;
}

bool CorvaniBudget::hasReferenceTo(const QString &id) const
{
    return contains(id);
}

void CorvaniBudget::removeReference(const QString &id)
{
    Q_D(CorvaniBudget);
    d->m_accounts.remove(id);
}
