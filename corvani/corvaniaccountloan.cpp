/*
 * Gives typed access to the loan details of an account, which are kept as text in the account's
 * key-value pairs. Setters convert a value to text under a fixed key, and getters parse it back,
 * with a fallback where the text is missing or does not fit. Interest rates use one pair per start
 * date, so the pairs together form a rate history that is searched by date. Because the details
 * live in the pairs, they travel with the account when it is copied.
 */
#include "corvaniaccountloan.h"

#include <QRegularExpression>

namespace
{
// These keys are part of the stored data. Changing one would leave values saved under the old key
// unread.
const QString amountKey = QStringLiteral("loan-amount");
const QString calculationKey = QStringLiteral("interest-calculation");
const QString nextChangeKey = QStringLiteral("interest-nextchange");
const QString changeFrequencyKey = QStringLiteral("interest-changeFrequency");
const QString scheduleKey = QStringLiteral("schedule");
const QString fixedKey = QStringLiteral("fixed-interest");
const QString finalPaymentKey = QStringLiteral("final-payment");
const QString termKey = QStringLiteral("term");
const QString periodicPaymentKey = QStringLiteral("periodic-payment");
const QString payeeKey = QStringLiteral("payee");
const QString compoundingKey = QStringLiteral("compoundingFrequency");

// The padding to four and two digits makes text order equal date order: 5 March 2024 gives
// "ir-2024-03-05", which sorts before "ir-2024-10-01". interestRate() relies on this.
QString rateKey(const QDate &date)
{
    return QString::asprintf("ir-%04d-%02d-%02d", date.year(), date.month(), date.day());
}

const QRegularExpression &ratePattern()
{
    static const QRegularExpression pattern(QStringLiteral("ir-(\\d{4})-(\\d{2})-(\\d{2})"));
    return pattern;
}

const QRegularExpression &datePattern()
{
    static const QRegularExpression pattern(QStringLiteral("(\\d{4})-(\\d{2})-(\\d{2})"));
    return pattern;
}

// Matches an amount, a slash and a one-digit unit, as in "6/2".
const QRegularExpression &frequencyPattern()
{
    static const QRegularExpression pattern(QStringLiteral("(\\d+)/(\\d{1})"));
    return pattern;
}
}

// Works on a copy, so changes made through this object do not reach the account passed in.
CorvaniAccountLoan::CorvaniAccountLoan(const CorvaniAccount &account)
    : CorvaniAccount(account)
{
}

CorvaniAccountLoan::~CorvaniAccountLoan() = default;

CorvaniMoney CorvaniAccountLoan::loanAmount() const
{
    return CorvaniMoney(value(amountKey));
}

void CorvaniAccountLoan::setLoanAmount(const CorvaniMoney &amount)
{
    setValue(amountKey, amount.toString());
}

// With rates stored for 2023-01-01 and 2024-06-01, a query for 2024-03-15 remembers the first,
// stops at the second and returns the first. A query before 2023 finds no rate and returns a
// default amount, as an invalid date does.
CorvaniMoney CorvaniAccountLoan::interestRate(const QDate &date) const
{
    if (!date.isValid()) {
        return CorvaniMoney();
    }
    // Rate keys carry zero-padded dates, so key order is date order: the
    // last rate key not after the date's key is the rate in effect.
    const QByteArray key = rateKey(date).toLatin1();
    const QMap<QString, QString> all = pairs();
    QString rate;
    bool found = false;
    for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
        if (ratePattern().match(it.key()).hasMatch()) {
            if (it.key().toLatin1() > key) {
                break;
            }
            rate = it.value();
            found = true;
        } else if (found) {
            // Keys starting with "ir-" lie next to each other in the sorted map, so the first
            // other key after a rate ends the search.
            break;
        }
    }
    return found ? CorvaniMoney(rate) : CorvaniMoney();
}

void CorvaniAccountLoan::setInterestRate(const QDate &date, const CorvaniMoney &rate)
{
    // An invalid date is ignored without notice. A rate already stored for the same date is
    // replaced.
    if (date.isValid()) {
        setValue(rateKey(date), rate.toString());
    }
}

CorvaniAccountLoan::interestDueE CorvaniAccountLoan::interestCalculation() const
{
    // A missing or unfamiliar text reads as paymentReceived, which makes that the default for new
    // loans.
    return value(calculationKey) == QLatin1String("paymentDue") ? paymentDue : paymentReceived;
}

void CorvaniAccountLoan::setInterestCalculation(interestDueE onReception)
{
    setValue(calculationKey, onReception == paymentDue ? QStringLiteral("paymentDue") : QStringLiteral("paymentReceived"));
}

QDate CorvaniAccountLoan::nextInterestChange() const
{
    const QRegularExpressionMatch match = datePattern().match(value(nextChangeKey));
    if (!match.hasMatch()) {
        return QDate();
    }
    // The pattern checks digits and not the calendar, so a text such as "2024-02-30" passes it and
    // gives an invalid date. Callers should test the result with isValid().
    return QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
}

void CorvaniAccountLoan::setNextInterestChange(const QDate &date)
{
    // An invalid date is stored as an empty text, which the getter reads back as a null date.
    setValue(nextChangeKey, date.isValid() ? date.toString(Qt::ISODate) : QString());
}

// From "6/2" it returns 6 and sets the unit to 2. Without a usable text it returns -1 and sets the
// unit to 1. The unit pointer may be null when the caller does not need it.
int CorvaniAccountLoan::interestChangeFrequency(int *unit) const
{
    const QRegularExpressionMatch match = frequencyPattern().match(value(changeFrequencyKey));
    if (!match.hasMatch()) {
        if (unit) {
            *unit = 1;
        }
        return -1;
    }
    if (unit) {
        *unit = match.captured(2).toInt();
    }
    return match.captured(1).toInt();
}

// The getter reads one digit for the unit and no sign for the amount, so units from 0 to 9 and
// amounts from 0 upward come back unchanged.
void CorvaniAccountLoan::setInterestChangeFrequency(int amount, int unit)
{
    setValue(changeFrequencyKey, QStringLiteral("%1/%2").arg(amount).arg(unit));
}

QString CorvaniAccountLoan::schedule() const
{
    return QString::fromLatin1(value(scheduleKey).toLatin1());
}

void CorvaniAccountLoan::setSchedule(const QString &id)
{
    setValue(scheduleKey, id);
}

bool CorvaniAccountLoan::fixedInterestRate() const
{
    // A loan counts as fixed unless the text is exactly "no", so an account without the pair has a
    // fixed rate.
    return value(fixedKey) != QLatin1String("no");
}

void CorvaniAccountLoan::setFixedInterestRate(bool fixed)
{
    setValue(fixedKey, fixed ? QStringLiteral("yes") : QStringLiteral("no"));
    // A fixed rate has no next change, so both change settings are deleted. Switching back to a
    // variable rate does not restore them, and they have to be set again after this call.
    if (fixed) {
        deletePair(nextChangeKey);
        deletePair(changeFrequencyKey);
    }
}

CorvaniMoney CorvaniAccountLoan::finalPayment() const
{
    return CorvaniMoney(value(finalPaymentKey));
}

void CorvaniAccountLoan::setFinalPayment(const CorvaniMoney &finalPayment)
{
    setValue(finalPaymentKey, finalPayment.toString());
}

unsigned int CorvaniAccountLoan::term() const
{
    bool ok = false;
    const unsigned int payments = value(termKey).toUInt(&ok);
    // A missing, negative or non-numeric text gives 0, so a stored term of 0 cannot be told from
    // an absent one.
    return ok ? payments : 0;
}

void CorvaniAccountLoan::setTerm(unsigned int payments)
{
    setValue(termKey, QString::number(payments));
}

CorvaniMoney CorvaniAccountLoan::periodicPayment() const
{
    return CorvaniMoney(value(periodicPaymentKey));
}

void CorvaniAccountLoan::setPeriodicPayment(const CorvaniMoney &payment)
{
    setValue(periodicPaymentKey, payment.toString());
}

QString CorvaniAccountLoan::payee() const
{
    return value(payeeKey);
}

void CorvaniAccountLoan::setPayee(const QString &payee)
{
    setValue(payeeKey, payee);
}

QString CorvaniAccountLoan::interestAccountId() const
{
    return QString();
}

void CorvaniAccountLoan::setInterestAccountId(const QString &id)
{
    Q_UNUSED(id)
}

int CorvaniAccountLoan::interestCompounding() const
{
    bool ok = false;
    const int frequency = value(compoundingKey).toInt(&ok);
    // Falls back to 0 in the same way as term(), but a negative number is accepted here.
    return ok ? frequency : 0;
}

void CorvaniAccountLoan::setInterestCompounding(int frequency)
{
    setValue(compoundingKey, QStringLiteral("%1").arg(frequency));
}

// Extends the base check with the two ids that exist for loans alone. As these are pairs, the base
// class does not look at them.
bool CorvaniAccountLoan::hasReferenceTo(const QString &id) const
{
    return CorvaniAccount::hasReferenceTo(id) || id == payee() || id == schedule();
}
