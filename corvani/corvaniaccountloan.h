/*
    The loan view of an account: the loan terms kept in the account's
    key/value pairs under fixed keys (amount, interest rates by date, how
    interest is calculated, rate changes, the payment schedule, final and
    periodic payment, term, payee and compounding).

    It is a copy of the account it was built from; its setters change only
    that copy, which the caller stores through the engine.
*/

#ifndef CORVANIACCOUNTLOAN_H
#define CORVANIACCOUNTLOAN_H

#include "zvk_corvani_export.h"

#include "corvaniaccount.h"
#include "corvanimoney.h"

#include <QDate>
#include <QString>

class ZVK_CORVANI_EXPORT CorvaniAccountLoan : public CorvaniAccount
{
public:
    /// When interest is calculated.
    enum interestDueE {
        paymentDue = 0, ///< when the payment is due
        paymentReceived = 1, ///< when the payment is received
    };

    CorvaniAccountLoan() = default;
    explicit CorvaniAccountLoan(const CorvaniAccount &account);
    ~CorvaniAccountLoan() override;

    /// The amount lent; zero when not set.
    CorvaniMoney loanAmount() const;
    void setLoanAmount(const CorvaniMoney &amount);

    /// The rate in percent per year of the latest change on or before
    /// @p date; zero for an invalid date or when there is none.
    CorvaniMoney interestRate(const QDate &date) const;
    /// The rate from @p date on; an invalid date changes nothing.
    void setInterestRate(const QDate &date, const CorvaniMoney &rate);

    /// paymentDue only when the value is exactly "paymentDue".
    interestDueE interestCalculation() const;
    void setInterestCalculation(interestDueE onReception);

    /// The date of the next rate change; invalid when none is set.
    QDate nextInterestChange() const;
    /// An invalid date stores an empty value.
    void setNextInterestChange(const QDate &date);

    /**
     * The interval of rate changes: the amount is returned and its
     * single-digit unit written to @p unit; -1 (unit 1) when none is set.
     */
    int interestChangeFrequency(int *unit = nullptr) const;
    void setInterestChangeFrequency(int amount, int unit);

    /// Id of the loan's payment schedule.
    QString schedule() const;
    void setSchedule(const QString &id);

    /// True unless the value is exactly "no", so also when not set.
    bool fixedInterestRate() const;
    /// A fixed rate also forgets the next change and the change interval.
    void setFixedInterestRate(bool fixed);

    CorvaniMoney finalPayment() const;
    void setFinalPayment(const CorvaniMoney &finalPayment);

    /// Number of payments; 0 when not set.
    unsigned int term() const;
    void setTerm(unsigned int payments);

    CorvaniMoney periodicPayment() const;
    void setPeriodicPayment(const CorvaniMoney &payment);

    /// Id of the payee the payments go to.
    QString payee() const;
    void setPayee(const QString &payee);

    /// No key holds an interest account: always empty.
    QString interestAccountId() const;
    /// Has no effect.
    void setInterestAccountId(const QString &id);

    /// The compounding frequency, an occurrence value; 0 when not set.
    int interestCompounding() const;
    void setInterestCompounding(int frequency);

    /// The account's own references, the payee and the schedule.
    bool hasReferenceTo(const QString &id) const override;
};

#endif
