/*
    One node of the account tree: an asset or liability account, a category
    (income or expense), the stock account of an investment or one of the
    five standard top-level accounts. Besides its place in the tree it keeps
    the balance the storage manager maintains, online-banking settings and
    a history of reconciled balances.

    Operations that need other records (the currency, the institution, the
    owner) look them up through the engine and so need an attached storage
    manager.
*/

#ifndef CORVANIACCOUNT_H
#define CORVANIACCOUNT_H

#include "zvk_corvani_export.h"

#include "corvanienums.h"
#include "corvanikeyvaluecontainer.h"
#include "corvanimoney.h"
#include "corvaniobject.h"
#include "payeeidentifier.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPixmap>
#include <QString>
#include <QStringList>

class CorvaniAccountPrivate;
class CorvaniSecurity;
class CorvaniSplit;

class ZVK_CORVANI_EXPORT CorvaniAccount : public CorvaniObject, public CorvaniKeyValueContainer
{
    Q_DECLARE_PRIVATE_D(CorvaniObject::d_ptr, CorvaniAccount)

public:
    CorvaniAccount();
    explicit CorvaniAccount(const QString &id);
    CorvaniAccount(const CorvaniAccount &other);
    CorvaniAccount(CorvaniAccount &&other);
    /// A copy of @p other under @p id.
    CorvaniAccount(const QString &id, const CorvaniAccount &other);
    CorvaniAccount &operator=(CorvaniAccount other);
    ~CorvaniAccount() override;

    friend void swap(CorvaniAccount &first, CorvaniAccount &second) noexcept
    {
        first.swapPrivate(second);
        first.swapPairs(second);
    }

    /// Pairs, id, children and the descriptive fields; balance, online
    /// banking settings, fraction and reconciliation history are ignored.
    bool operator==(const CorvaniAccount &other) const;
    bool operator!=(const CorvaniAccount &other) const
    {
        return !operator==(other);
    }

    eCorvani::Account::Type accountType() const;
    void setAccountType(eCorvani::Account::Type type);

    QString institutionId() const;
    void setInstitutionId(const QString &id);

    QString name() const;
    void setName(const QString &name);

    QString number() const;
    void setNumber(const QString &number);

    QString description() const;
    void setDescription(const QString &description);

    QDate lastModified() const;
    void setLastModified(const QDate &date);
    /// Sets the last modification to today.
    void touch();

    QDate openingDate() const;
    void setOpeningDate(const QDate &date);

    QDate lastReconciliationDate() const;
    void setLastReconciliationDate(const QDate &date);

    QString parentAccountId() const;
    void setParentAccountId(const QString &id);

    /// Id of the currency, or for a stock account of the security, in which
    /// the account holds its amounts.
    QString currencyId() const;
    void setCurrencyId(const QString &id);

    CorvaniMoney balance() const;
    void setBalance(const CorvaniMoney &balance);

    CorvaniKeyValueContainer onlineBankingSettings() const;
    void setOnlineBankingSettings(const CorvaniKeyValueContainer &settings);
    /// Whether an online-banking plug-in ("provider") is set.
    bool hasOnlineMapping() const;

    // Children, in insertion order and without duplicates.
    QStringList accountList() const;
    int accountCount() const;
    void addAccountId(const QString &id);
    /// Removes the first occurrence of @p id, if any.
    void removeAccountId(const QString &id);
    void removeAccountIds();

    /// The top-level type the account is shown under.
    eCorvani::Account::Type accountGroup() const;

    bool isAssetLiability() const;
    bool isIncomeExpense() const;
    /// The same as isIncomeExpense().
    bool isCategory() const;
    bool isLoan() const;
    /// True for stock accounts only, not for the brokerage side.
    bool isInvest() const;
    bool isLiquidAsset() const;
    bool isLiquidLiability() const;

    bool isClosed() const;
    void setClosed(bool closed);

    bool isCostCenterRequired() const;
    void setCostCenterRequired(bool required);

    /// The smallest fraction of the account's values; -1 when not set.
    int fraction() const;
    /// The smallest fraction @p security gives this account (its cash
    /// fraction for cash accounts); also kept as the account's fraction.
    int fraction(const CorvaniSecurity &security);
    /// As above without keeping it.
    int fraction(const CorvaniSecurity &security) const;

    /// The name; for an investment account with the word "Brokerage" added.
    QString brokerageName() const;

    /**
     * The id of the currency the account's amounts trade in: the account's
     * currency, or for a security that security's trading currency. Needs
     * an attached storage manager.
     */
    QString tradingCurrencyId() const;
    /// Whether tradingCurrencyId() is not the base currency. Needs an
    /// attached storage manager.
    bool isForeignCurrency() const;

    /// Adds the shares of @p split to the balance (subtracts them when
    /// @p reverse); a stock split multiplies (divides) it by the shares.
    void adjustBalance(const CorvaniSplit &split, bool reverse = false);

    /// Records @p amount as the reconciled balance at @p date, replacing an
    /// earlier amount for that date. Always true.
    bool addReconciliation(const QDate &date, const CorvaniMoney &amount);
    /// The reconciled balances by date, as stored in the pairs.
    QMap<QDate, CorvaniMoney> reconciliationHistory();

    /**
     * Up to two identifiers built from the account's own bank details: an
     * IBAN/BIC one when the pair "iban" is set, then a national account one
     * when the account has a number. Needs an attached storage manager.
     */
    QList<payeeIdentifier> payeeIdentifiers() const;

    /// The icon of the account's type at @p size x @p size, with an overlay
    /// for a closed or reconciled account or one with online banking.
    QPixmap accountPixmap(bool reconcileFlag = false, int size = 64) const;

    /// Whether @p id is the account's institution, parent or currency.
    bool hasReferenceTo(const QString &id) const override;

    /// The translated name of @p type; "Unknown" for a value outside it.
    static QString accountTypeToString(eCorvani::Account::Type type);
    /// The fixed id of a standard account; null for another value.
    static QString stdAccName(eCorvani::Account::Standard account);
};

Q_DECLARE_METATYPE(CorvaniAccount)

#endif
