// The loan view of an account: each loan key as it is written and read,
// rates by date, and references.

#include "corvaniaccountloan.h"

#include <QTest>

using Loan = CorvaniAccountLoan;

// The tests go through the raw key and value pairs of an account: some write text directly and
// read it through the loan getters, others use the loan setters and inspect the stored text.
// Together they pin the stored format, which existing data depends on, and what the getters return
// when a key is missing or its text cannot be read.
class CorvaniAccountLoanTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isACopy();
    void emptyAccountDefaults();
    void storedForms();
    void interestRate_data();
    void interestRate();
    void interestRateStopsAtOtherKeys();
    void interestCalculation_data();
    void interestCalculation();
    void nextInterestChange_data();
    void nextInterestChange();
    void interestChangeFrequency_data();
    void interestChangeFrequency();
    void fixedInterestRate();
    void numbers_data();
    void numbers();
    void references();
};

namespace
{
QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

// Writes the raw text straight into the account, past the loan setters, so that a test can present
// values those setters would not produce.
Loan loanWith(const QString &key, const QString &value)
{
    CorvaniAccount account;
    account.setValue(key, value);
    return Loan(account);
}
}

void CorvaniAccountLoanTest::isACopy()
{
    CorvaniAccount account(QStringLiteral("A000001"));
    account.setAccountType(eCorvani::Account::Type::Loan);
    account.setName(QStringLiteral("Mortgage"));
    account.setValue(QStringLiteral("loan-amount"), QStringLiteral("100000/1"));
    Loan loan(account);
    QCOMPARE(loan.id(), QStringLiteral("A000001"));
    QCOMPARE(loan.name(), QStringLiteral("Mortgage"));
    QCOMPARE(loan.loanAmount(), CorvaniMoney(100000));
    // The setter works on the view's own pairs. The source account must still hold 100000/1
    // afterwards, so a caller who wants the change kept has to store the view itself.
    loan.setLoanAmount(CorvaniMoney(5));
    QCOMPARE(account.value(QStringLiteral("loan-amount")), QStringLiteral("100000/1"));
    // The view stores as a plain account again.
    const CorvaniAccount back = loan;
    QCOMPARE(back.value(QStringLiteral("loan-amount")), QStringLiteral("5/1"));
}

void CorvaniAccountLoanTest::emptyAccountDefaults()
{
    // Braces are needed here: with round ones the line would declare a function instead of a loan.
    const Loan loan{CorvaniAccount()};
    QVERIFY(loan.loanAmount().isZero());
    QVERIFY(loan.interestRate(d(2024, 1, 1)).isZero());
    QCOMPARE(loan.interestCalculation(), Loan::paymentReceived);
    QVERIFY(!loan.nextInterestChange().isValid());
    // Starting from 0 shows that the call writes the unit even when no frequency is stored: it
    // becomes 1 while the amount is -1.
    int unit = 0;
    QCOMPARE(loan.interestChangeFrequency(&unit), -1);
    QCOMPARE(unit, 1);
    QCOMPARE(loan.interestChangeFrequency(), -1);
    QVERIFY(loan.schedule().isEmpty());
    // Without a stored key the loan counts as fixed, so a variable rate has to be set explicitly.
    QVERIFY(loan.fixedInterestRate());
    QVERIFY(loan.finalPayment().isZero());
    QCOMPARE(loan.term(), 0u);
    QVERIFY(loan.periodicPayment().isZero());
    QVERIFY(loan.payee().isEmpty());
    QVERIFY(loan.interestAccountId().isEmpty());
    QCOMPARE(loan.interestCompounding(), 0);
}

void CorvaniAccountLoanTest::storedForms()
{
    Loan loan{CorvaniAccount()};
    loan.setLoanAmount(CorvaniMoney(250000));
    // Amounts are stored as reduced fractions: 45/10 becomes 9/2 below.
    loan.setInterestRate(d(2020, 1, 1), CorvaniMoney(45, 10));
    // A rate with an invalid date is dropped. No key for it may appear in the expected map.
    loan.setInterestRate(QDate(), CorvaniMoney(9));
    loan.setInterestCalculation(Loan::paymentDue);
    loan.setNextInterestChange(d(2025, 3, 1));
    loan.setInterestChangeFrequency(12, 2);
    loan.setSchedule(QStringLiteral("SCH000004"));
    loan.setFixedInterestRate(false);
    // Reduced with its sign kept: -125/100 is stored as -5/4, and likewise -59955/100 further down
    // as -11991/20.
    loan.setFinalPayment(CorvaniMoney(-125, 100));
    loan.setTerm(360);
    loan.setPeriodicPayment(CorvaniMoney(-59955, 100));
    loan.setPayee(QStringLiteral("P000002"));
    loan.setInterestCompounding(32);
    // This call leaves no trace in the pairs, and the getter still returns an empty id afterwards.
    loan.setInterestAccountId(QStringLiteral("A000009"));

    // The whole map is compared, so a renamed key, a changed text form or an additional key fails
    // the test.
    const QMap<QString, QString> expected = {
        {QStringLiteral("loan-amount"), QStringLiteral("250000/1")},
        {QStringLiteral("ir-2020-01-01"), QStringLiteral("9/2")},
        {QStringLiteral("interest-calculation"), QStringLiteral("paymentDue")},
        {QStringLiteral("interest-nextchange"), QStringLiteral("2025-03-01")},
        {QStringLiteral("interest-changeFrequency"), QStringLiteral("12/2")},
        {QStringLiteral("schedule"), QStringLiteral("SCH000004")},
        {QStringLiteral("fixed-interest"), QStringLiteral("no")},
        {QStringLiteral("final-payment"), QStringLiteral("-5/4")},
        {QStringLiteral("term"), QStringLiteral("360")},
        {QStringLiteral("periodic-payment"), QStringLiteral("-11991/20")},
        {QStringLiteral("payee"), QStringLiteral("P000002")},
        {QStringLiteral("compoundingFrequency"), QStringLiteral("32")},
    };
    QCOMPARE(loan.pairs(), expected);
    QVERIFY(loan.interestAccountId().isEmpty());

    loan.setInterestCalculation(Loan::paymentReceived);
    QCOMPARE(loan.value(QStringLiteral("interest-calculation")), QStringLiteral("paymentReceived"));
    // An invalid date clears the change date: the value reads as empty text and the getter gives
    // an invalid date again.
    loan.setNextInterestChange(QDate());
    QCOMPARE(loan.value(QStringLiteral("interest-nextchange")), QLatin1String(""));
    QVERIFY(!loan.nextInterestChange().isValid());

    // And read back.
    QCOMPARE(loan.loanAmount(), CorvaniMoney(250000));
    // The reduced fraction still equals the amount as it was set, so -5/4 compares equal to
    // -125/100.
    QCOMPARE(loan.finalPayment(), CorvaniMoney(-125, 100));
    QCOMPARE(loan.periodicPayment(), CorvaniMoney(-59955, 100));
    QCOMPARE(loan.term(), 360u);
    QCOMPARE(loan.interestCompounding(), 32);
    QCOMPARE(loan.schedule(), QStringLiteral("SCH000004"));
    QCOMPARE(loan.payee(), QStringLiteral("P000002"));
}

void CorvaniAccountLoanTest::interestRate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<CorvaniMoney>("rate");
    // The rates are 5 from 2020-01-01 and 4 from 2021-06-15. A change applies from its own day on,
    // so 14 June still gives 5 and 15 June gives 4.
    QTest::newRow("before the second change") << d(2021, 6, 14) << CorvaniMoney(5);
    QTest::newRow("on the second change") << d(2021, 6, 15) << CorvaniMoney(4);
    QTest::newRow("long after") << d(2030, 1, 1) << CorvaniMoney(4);
    QTest::newRow("on the first change") << d(2020, 1, 1) << CorvaniMoney(5);
    // Before the earliest change there is no rate to fall back on, and the result is zero, as it
    // is for an invalid date.
    QTest::newRow("before any change") << d(2019, 12, 31) << CorvaniMoney();
    QTest::newRow("invalid") << QDate() << CorvaniMoney();
}

void CorvaniAccountLoanTest::interestRate()
{
    QFETCH(QDate, date);
    CorvaniAccount account;
    account.setValue(QStringLiteral("ir-2020-01-01"), QStringLiteral("5/1"));
    account.setValue(QStringLiteral("ir-2021-06-15"), QStringLiteral("4/1"));
    // In key order this one sorts before the rate keys and the term after them. The walk therefore
    // has to pass over a foreign key before it has found a rate, and may end at the one that
    // follows.
    account.setValue(QStringLiteral("interest-calculation"), QStringLiteral("paymentDue"));
    account.setValue(QStringLiteral("term"), QStringLiteral("12"));
    const Loan loan(account);
    QTEST(loan.interestRate(date), "rate");
}

void CorvaniAccountLoanTest::interestRateStopsAtOtherKeys()
{
    // Keys that merely contain a rate key take part in the walk; a key
    // without the pattern ends it once a rate has been found.
    CorvaniAccount account;
    // In key order the walk meets 5, then 6 under the same date because the note key also contains
    // it, then ir-2021, which has no full date and ends the walk.
    account.setValue(QStringLiteral("ir-2020-01-01"), QStringLiteral("5/1"));
    account.setValue(QStringLiteral("ir-2020-01-01-note"), QStringLiteral("6/1"));
    account.setValue(QStringLiteral("ir-2021"), QStringLiteral("7/1"));
    account.setValue(QStringLiteral("ir-2022-01-01"), QStringLiteral("8/1"));
    const Loan loan(account);
    // Both entries for 2020-01-01 are in force on this day and the later key wins, giving 6 rather
    // than 5.
    QCOMPARE(loan.interestRate(d(2020, 6, 1)), CorvaniMoney(6));
    // The rate of 8 from 2022 would apply by date, but it lies behind ir-2021 and is not reached,
    // so the answer stays 6.
    QCOMPARE(loan.interestRate(d(2023, 1, 1)), CorvaniMoney(6));
}

void CorvaniAccountLoanTest::interestCalculation_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("due") << QStringLiteral("paymentDue") << int(Loan::paymentDue);
    // The match is case sensitive, and text other than the exact paymentDue reads as
    // paymentReceived.
    QTest::newRow("capital") << QStringLiteral("PaymentDue") << int(Loan::paymentReceived);
    QTest::newRow("received") << QStringLiteral("paymentReceived") << int(Loan::paymentReceived);
    QTest::newRow("other") << QStringLiteral("x") << int(Loan::paymentReceived);
}

void CorvaniAccountLoanTest::interestCalculation()
{
    QFETCH(QString, value);
    QTEST(int(loanWith(QStringLiteral("interest-calculation"), value).interestCalculation()), "expected");
}

void CorvaniAccountLoanTest::nextInterestChange_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("iso") << QStringLiteral("2025-03-01") << d(2025, 3, 1);
    // The date is searched for within the text, so words around it do no harm.
    QTest::newRow("inside text") << QStringLiteral("from 2025-03-01 on") << d(2025, 3, 1);
    QTest::newRow("no date") << QStringLiteral("soon") << QDate();
    // This has the shape of a date but names a day that does not exist, so the result is invalid
    // and is not moved to a day in March.
    QTest::newRow("no such day") << QStringLiteral("2025-02-30") << QDate();
    QTest::newRow("empty") << QString() << QDate();
}

void CorvaniAccountLoanTest::nextInterestChange()
{
    QFETCH(QString, value);
    QTEST(loanWith(QStringLiteral("interest-nextchange"), value).nextInterestChange(), "expected");
}

void CorvaniAccountLoanTest::interestChangeFrequency_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("unit");
    QTest::newRow("12/2") << QStringLiteral("12/2") << 12 << 2;
    // A single digit is read as the unit: 3/45 gives amount 3 and unit 4, and the 5 is ignored.
    QTest::newRow("3/45") << QStringLiteral("3/45") << 3 << 4;
    // Without a unit the whole value is rejected. The 3 is not returned on its own; the result is
    // -1 with unit 1, as for an empty value.
    QTest::newRow("no unit") << QStringLiteral("3/") << -1 << 1;
    QTest::newRow("empty") << QString() << -1 << 1;
}

void CorvaniAccountLoanTest::interestChangeFrequency()
{
    QFETCH(QString, value);
    const Loan loan = loanWith(QStringLiteral("interest-changeFrequency"), value);
    int unit = 0;
    QTEST(loan.interestChangeFrequency(&unit), "amount");
    QTEST(unit, "unit");
    // The unit pointer may be left out, and the amount must not depend on it.
    QTEST(loan.interestChangeFrequency(), "amount");

    // Writing must replace whatever text the row held, including forms that cannot be read such as
    // a missing unit.
    Loan written(loan);
    written.setInterestChangeFrequency(3, 1);
    QCOMPARE(written.interestChangeFrequency(&unit), 3);
    QCOMPARE(unit, 1);
}

void CorvaniAccountLoanTest::fixedInterestRate()
{
    QVERIFY(loanWith(QStringLiteral("fixed-interest"), QStringLiteral("yes")).fixedInterestRate());
    // Only the exact lower-case no makes the rate variable, so the capitalised form still counts
    // as fixed.
    QVERIFY(loanWith(QStringLiteral("fixed-interest"), QStringLiteral("No")).fixedInterestRate());
    QVERIFY(!loanWith(QStringLiteral("fixed-interest"), QStringLiteral("no")).fixedInterestRate());

    Loan loan{CorvaniAccount()};
    // The change date and frequency are set first, to show that switching to a variable rate keeps
    // them while switching to a fixed one removes them.
    loan.setNextInterestChange(d(2025, 1, 1));
    loan.setInterestChangeFrequency(1, 3);
    loan.setFixedInterestRate(false);
    QVERIFY(!loan.fixedInterestRate());
    QCOMPARE(loan.value(QStringLiteral("interest-nextchange")), QStringLiteral("2025-01-01"));
    QCOMPARE(loan.value(QStringLiteral("interest-changeFrequency")), QStringLiteral("1/3"));
    loan.setFixedInterestRate(true);
    QVERIFY(loan.fixedInterestRate());
    QCOMPARE(loan.value(QStringLiteral("fixed-interest")), QStringLiteral("yes"));
    // Looking in the pairs shows that the keys themselves are gone, not just blanked. A caller who
    // makes the rate variable again has to set both anew.
    QVERIFY(!loan.pairs().contains(QStringLiteral("interest-nextchange")));
    QVERIFY(!loan.pairs().contains(QStringLiteral("interest-changeFrequency")));
}

void CorvaniAccountLoanTest::numbers_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("compounding");
    // The column types must match what the getters return, since QTEST compares like with like:
    // the term is unsigned, the compounding a signed int.
    QTest::addColumn<uint>("expectedTerm");
    QTest::addColumn<int>("expectedCompounding");
    QTest::newRow("numbers") << QStringLiteral("240") << QStringLiteral("32") << 240u << 32;
    // The same text gives different results: the unsigned term cannot hold -3 and falls back to 0,
    // while the compounding keeps the sign.
    QTest::newRow("negative") << QStringLiteral("-3") << QStringLiteral("-3") << 0u << -3;
    QTest::newRow("text") << QStringLiteral("many") << QStringLiteral("often") << 0u << 0;
}

void CorvaniAccountLoanTest::numbers()
{
    QFETCH(QString, term);
    QFETCH(QString, compounding);
    CorvaniAccount account;
    account.setValue(QStringLiteral("term"), term);
    account.setValue(QStringLiteral("compoundingFrequency"), compounding);
    const Loan loan(account);
    QTEST(loan.term(), "expectedTerm");
    QTEST(loan.interestCompounding(), "expectedCompounding");
}

void CorvaniAccountLoanTest::references()
{
    CorvaniAccount account(QStringLiteral("A000005"));
    // The institution belongs to the plain account, not to the loan keys. The loan's reference
    // check has to add payee and schedule without losing what the account already reports.
    account.setInstitutionId(QStringLiteral("I000001"));
    Loan loan(account);
    loan.setPayee(QStringLiteral("P000003"));
    loan.setSchedule(QStringLiteral("SCH000002"));
    QVERIFY(loan.hasReferenceTo(QStringLiteral("P000003")));
    QVERIFY(loan.hasReferenceTo(QStringLiteral("SCH000002")));
    QVERIFY(loan.hasReferenceTo(QStringLiteral("I000001")));
    QVERIFY(!loan.hasReferenceTo(QStringLiteral("P000004")));
    // Through the base as well.
    const CorvaniObject &object = loan;
    // Code holding just a base reference must get the same answer, or it could take a schedule the
    // loan still uses for unreferenced.
    QVERIFY(object.hasReferenceTo(QStringLiteral("SCH000002")));
}

QTEST_GUILESS_MAIN(CorvaniAccountLoanTest)

#include "corvaniaccountloantest.moc"
