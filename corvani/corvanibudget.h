/*
    A budget: for some accounts and categories the amounts planned for one
    year. Each account has a group that says how it is budgeted (one amount
    per month, one per month of the year, or one for the year) and holds
    its periods, a start date and an amount each. Moving the start of the
    budget year moves every period by whole months.
*/

#ifndef CORVANIBUDGET_H
#define CORVANIBUDGET_H

#include "zvk_corvani_export.h"

#include "corvanienums.h"
#include "corvanimoney.h"
#include "corvaniobject.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

class CorvaniBudgetPrivate;
class CorvaniBudgetPeriodGroupPrivate;
class CorvaniBudgetAccountGroupPrivate;

class ZVK_CORVANI_EXPORT CorvaniBudget : public CorvaniObject
{
    Q_DECLARE_PRIVATE_D(CorvaniObject::d_ptr, CorvaniBudget)

public:
    /// One budgeted amount from a start date.
    class ZVK_CORVANI_EXPORT PeriodGroup
    {
    public:
        /// No start date, amount zero.
        PeriodGroup();
        PeriodGroup(const PeriodGroup &other);
        PeriodGroup(PeriodGroup &&other) noexcept;
        PeriodGroup &operator=(PeriodGroup other);
        ~PeriodGroup();

        friend void swap(PeriodGroup &first, PeriodGroup &second) noexcept
        {
            qSwap(first.d_ptr, second.d_ptr);
        }

        QDate startDate() const;
        void setStartDate(const QDate &date);

        CorvaniMoney amount() const;
        void setAmount(const CorvaniMoney &amount);

        bool operator==(const PeriodGroup &other) const;
        bool operator!=(const PeriodGroup &other) const
        {
            return !operator==(other);
        }

    private:
        CorvaniBudgetPeriodGroupPrivate *d_ptr;
    };

    /// How one account is budgeted, with its periods by date.
    class ZVK_CORVANI_EXPORT AccountGroup
    {
    public:
        /// No id, level None, sub-accounts not budgeted, no periods.
        AccountGroup();
        AccountGroup(const AccountGroup &other);
        AccountGroup(AccountGroup &&other) noexcept;
        AccountGroup &operator=(AccountGroup other);
        ~AccountGroup();

        friend void swap(AccountGroup &first, AccountGroup &second) noexcept
        {
            qSwap(first.d_ptr, second.d_ptr);
        }

        /// The account's id.
        QString id() const;
        void setId(const QString &id);

        eCorvani::Budget::Level budgetLevel() const;
        void setBudgetLevel(eCorvani::Budget::Level level);

        /// Whether the amounts also cover the sub-accounts.
        bool budgetSubaccounts() const;
        void setBudgetSubaccounts(bool budgetSubaccounts);

        /// A monthly group of sub-accounts not budgeted whose amounts sum to
        /// zero: a budget does not keep it.
        bool isZero() const;
        /// The sum of all periods' amounts.
        CorvaniMoney balance() const;
        /// balance() for the whole year: twelve times it for a Monthly group.
        CorvaniMoney totalBalance() const;

        // Each rebuilds the periods from the first one where the level
        // differs in kind, then sets the level. A group without periods only
        // gets the level.
        void convertToMonthly();
        void convertToYearly();
        void convertToMonthByMonth();

        void clearPeriods();
        /// Stores a copy of @p period under @p date, replacing one there.
        void addPeriod(const QDate &date, PeriodGroup &period);
        /// The period stored under exactly @p date, else a new one.
        PeriodGroup period(const QDate &date) const;
        QMap<QDate, PeriodGroup> getPeriods() const;

        /**
         * Adds @p other to this group, month by month, after bringing both
         * to the same level. A group at level None takes the other's level
         * and periods; the other's periods beyond this group's are dropped.
         * Returns a copy of the result.
         */
        AccountGroup operator+=(const AccountGroup &other);

        /// Ids (null equal to empty), levels, flags and periods.
        bool operator==(const AccountGroup &other) const;
        bool operator!=(const AccountGroup &other) const
        {
            return !operator==(other);
        }

    private:
        CorvaniBudgetAccountGroupPrivate *d_ptr;
    };

    /// Named "Unconfigured Budget", without start, no accounts.
    CorvaniBudget();
    explicit CorvaniBudget(const QString &id);
    CorvaniBudget(const CorvaniBudget &other);
    CorvaniBudget(CorvaniBudget &&other);
    /// A copy of @p other under @p id.
    CorvaniBudget(const QString &id, const CorvaniBudget &other);
    CorvaniBudget &operator=(CorvaniBudget other);
    ~CorvaniBudget() override;

    friend void swap(CorvaniBudget &first, CorvaniBudget &second) noexcept
    {
        first.swapPrivate(second);
    }

    bool operator==(const CorvaniBudget &other) const;
    bool operator!=(const CorvaniBudget &other) const
    {
        return !operator==(other);
    }

    QString name() const;
    void setName(const QString &name);

    /// The first day of the budget year's first month; invalid when unset.
    QDate budgetStart() const;
    /**
     * Starts the budget year on the first of @p date's month. When it had a
     * start before, every period of every group moves by the months between
     * the old and the new start.
     */
    void setBudgetStart(const QDate &date);

    /// The group of account @p id; an empty group when there is none.
    const AccountGroup &account(const QString &id) const;
    /// Stores @p group for account @p id (with its id set to @p id); a group
    /// that isZero() removes the account's entry instead.
    void setAccount(const AccountGroup &group, const QString &id);
    bool contains(const QString &id) const;
    /// The groups in account id order.
    QList<AccountGroup> getaccounts() const;
    QMap<QString, AccountGroup> accountsMap() const;

    /// Whether account @p id is budgeted.
    bool hasReferenceTo(const QString &id) const override;
    void removeReference(const QString &id);
};

Q_DECLARE_METATYPE(CorvaniBudget)

#endif
