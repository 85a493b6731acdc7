// The engine's VAT split: gross and net amounts, rounding, the cases that
// leave a transaction alone, and that a transaction which cannot get its new
// tax split keeps everything it had, its old tax split included.

#include "corvanifile.h"

#include "corvaniaccount.h"
#include "corvanifiletransaction.h"
#include "corvanimoney.h"
#include "corvanisplit.h"
#include "corvanitransaction.h"

#include "enginefixture.h"
#include "enginetestutils.h"
#include "logcatcher.h"

#include <QTest>

#include <memory>

using namespace EngineTest;
using Type = eCorvani::Account::Type;

namespace
{
// Runs the engine's automatic VAT booking from outside: a test builds a transaction record, hands
// it to updateVAT or addVATSplit, and compares the splits it then holds with expected text or with
// a copy taken before the call. The accounts and their key-value pairs, which hold the rate, the
// tax account and the net or gross mode, live in an engine rebuilt for each test function and data
// row, so a test may change them freely. Such a change has to be committed through setPair before
// the VAT call that should see it.
const QDate day(2024, 5, 2);

// Takes the amount as text, so that no test has to write a decimal amount as a binary double.
CorvaniMoney money(const char *text)
{
    return CorvaniMoney(QString::fromLatin1(text));
}
}

class CorvaniFileVatTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<EngineFixture> m_engine;
    QString m_checking;
    QString m_savings;
    QString m_dollars;
    QString m_office;
    QString m_plain;
    QString m_vat;
    QString m_otherVat;
    QString m_dollarVat;
    QString m_dollarCategory;

    // Works on a copy of the account: the new pair reaches the engine only through modifyAccount
    // and the commit. Account objects fetched earlier by a test keep their old pairs, which
    // addVatSplitAssignsOnlyOnSuccess relies on.
    void setPair(const QString &accountId, const QString &key, const QString &value)
    {
        CorvaniAccount account = (*m_engine)->account(accountId);
        account.setValue(key, value);
        // Has to exist before modifyAccount, so that the change falls inside this file transaction
        // and is committed with it.
        CorvaniFileTransaction ft;
        (*m_engine)->modifyAccount(account);
        ft.commit();
    }

    /// One line per split: account name, shares and value.
    QStringList describe(const CorvaniTransaction &transaction) const
    {
        QStringList lines;
        for (const CorvaniSplit &split : transaction.splits()) {
            // The split id is part of the text so that a replaced split can be told from one
            // changed in place. Shares and value are both printed, so a result that updates just
            // one of them fails the comparison.
            lines.append(QStringLiteral("%1 %2 %3 %4")
                             .arg(split.id(),
                                  (*m_engine)->account(split.accountId()).name(),
                                  split.shares().formatMoney(QString(), 2, false),
                                  split.value().formatMoney(QString(), 2, false)));
        }
        return lines;
    }

    // The transaction currency is EUR even where a split's account is in USD; the foreign currency
    // cases depend on that mix.
    static CorvaniTransaction make(const QList<CorvaniSplit> &splits)
    {
        return EngineFixture::transactionRecord(day, splits, QStringLiteral("EUR"));
    }

private Q_SLOTS:
    void init();
    void cleanup();

    void gross_data();
    void gross();
    void netWrittenInAnyCase_data();
    void netWrittenInAnyCase();
    void replacesItsOwnTaxSplit();
    void leftUnchanged_data();
    void leftUnchanged();
    void currenciesDiffer();
    void keepsOldTaxSplitWhenNoNewOneCanBeMade_data();
    void keepsOldTaxSplitWhenNoNewOneCanBeMade();
    void addVatSplitAssignsOnlyOnSuccess();
    void unknownVatAccount();
};

// QtTest calls this before each test function and again before each data row, so a pair changed in
// one row does not leak into the next.
void CorvaniFileVatTest::init()
{
    m_engine = std::make_unique<EngineFixture>();
    m_engine->setBaseCurrency(QStringLiteral("EUR"));
    m_engine->addCurrency(QStringLiteral("USD"));
    m_checking = m_engine->addAccount(QStringLiteral("Checking"), Type::Checking);
    m_savings = m_engine->addAccount(QStringLiteral("Savings"), Type::Savings);
    m_dollars = m_engine->addAccount(QStringLiteral("Dollars"), Type::Checking, QString(), QStringLiteral("USD"));
    // The accounts are created before any pair is set, because the VatAccount pairs below store
    // the ids that addAccount returns here.
    m_vat = m_engine->addAccount(QStringLiteral("VAT"), Type::Expense);
    m_otherVat = m_engine->addAccount(QStringLiteral("Other VAT"), Type::Expense);
    m_dollarVat = m_engine->addAccount(QStringLiteral("Dollar VAT"), Type::Expense, QString(), QStringLiteral("USD"));
    m_office = m_engine->addAccount(QStringLiteral("Office"), Type::Expense);
    m_plain = m_engine->addAccount(QStringLiteral("Plain"), Type::Expense);
    // The category itself is created without a currency argument, like Office; only its tax
    // account is in USD. That isolates the tax account's currency as the reason for refusal in
    // currenciesDiffer.
    m_dollarCategory = m_engine->addAccount(QStringLiteral("Dollar Office"), Type::Expense);

    // A rate is a fraction of the net amount: with 19/100, a gross 119.00 divides by 1.19 into
    // 100.00 net and 19.00 tax.
    setPair(m_vat, QStringLiteral("VatRate"), QStringLiteral("19/100"));
    setPair(m_vat, QStringLiteral("Tax"), QStringLiteral("Yes"));
    setPair(m_otherVat, QStringLiteral("VatRate"), QStringLiteral("7/100"));
    setPair(m_otherVat, QStringLiteral("Tax"), QStringLiteral("yes"));
    setPair(m_dollarVat, QStringLiteral("VatRate"), QStringLiteral("1/10"));
    setPair(m_office, QStringLiteral("VatAccount"), m_vat);
    setPair(m_dollarCategory, QStringLiteral("VatAccount"), m_dollarVat);
}

void CorvaniFileVatTest::cleanup()
{
    m_engine.reset();
}

void CorvaniFileVatTest::gross_data()
{
    QTest::addColumn<QString>("payment");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("tax");

    QTest::newRow("119.00 at 19 %") << "-119.00"
                                    << "100.00"
                                    << "19.00";
    // 10.00 / 1.19 is 8.4034, rounded to 8.40. The tax is the remainder, 10.00 - 8.40 = 1.60, so
    // net and tax still add up to the gross.
    QTest::newRow("10.00 rounds the net") << "-10.00"
                                          << "8.40"
                                          << "1.60";
    // Money coming in turns the signs round: 59.50 / 1.19 = 50.00, so category and tax are both
    // negative.
    QTest::newRow("a refund") << "59.50"
                              << "-50.00"
                              << "-9.50";
    // The net of 0.01 is 0.0084, which rounds to the whole cent: no tax left.
    QTest::newRow("one cent") << "-0.01"
                              << "0.01"
                              << "0.00";
}

void CorvaniFileVatTest::gross()
{
    QFETCH(QString, payment);
    QFETCH(QString, category);
    QFETCH(QString, tax);

    const CorvaniMoney amount(payment);
    // The category starts with the full gross amount, which balances the payment; the call then
    // has to move the tax part out of it.
    CorvaniTransaction transaction = make({EngineFixture::split(m_checking, amount), EngineFixture::split(m_office, -amount)});
    (*m_engine)->updateVAT(transaction);

    // Each text is used for both shares and value, as all three accounts use the transaction's
    // currency. The row texts therefore need exactly two decimals, as describe prints them. The
    // new split takes the next free id, S0003.
    QCOMPARE(describe(transaction),
             QStringList({QStringLiteral("S0001 Checking %1 %1").arg(payment),
                          QStringLiteral("S0002 Office %1 %1").arg(category),
                          QStringLiteral("S0003 VAT %1 %1").arg(tax)}));
    // Rounding must not unbalance the transaction: in the second row -10.00 + 8.40 + 1.60 is
    // exactly zero.
    QVERIFY(transaction.splitSum().isZero());
}

void CorvaniFileVatTest::netWrittenInAnyCase_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("net");

    QTest::newRow("net") << "net" << true;
    QTest::newRow("NET") << "NET" << true;
    QTest::newRow("Net") << "Net" << true;
    QTest::newRow("gross") << "gross" << false;
    // Only the whole word counts, whatever its case; a longer text that merely starts with it is
    // treated as gross.
    QTest::newRow("other text") << "netto" << false;
}

void CorvaniFileVatTest::netWrittenInAnyCase()
{
    QFETCH(QString, mode);
    QFETCH(bool, net);

    setPair(m_office, QStringLiteral("VatAmount"), mode);
    CorvaniTransaction transaction = make({EngineFixture::split(m_checking, money("-100.00")), EngineFixture::split(m_office, money("100.00"))});
    (*m_engine)->updateVAT(transaction);

    // In net mode the category keeps its 100.00, the tax of 19.00 comes on top, and the asset
    // split grows to -119.00 to match. In gross mode the asset split stays and 100.00 is divided:
    // 100.00 / 1.19 gives 84.03, leaving 15.97 as tax.
    if (net) {
        QCOMPARE(
            describe(transaction),
            QStringList(
                {QStringLiteral("S0001 Checking -119.00 -119.00"), QStringLiteral("S0002 Office 100.00 100.00"), QStringLiteral("S0003 VAT 19.00 19.00")}));
    } else {
        QCOMPARE(describe(transaction),
                 QStringList(
                     {QStringLiteral("S0001 Checking -100.00 -100.00"), QStringLiteral("S0002 Office 84.03 84.03"), QStringLiteral("S0003 VAT 15.97 15.97")}));
    }
    QVERIFY(transaction.splitSum().isZero());
}

void CorvaniFileVatTest::replacesItsOwnTaxSplit()
{
    CorvaniTransaction transaction =
        make({EngineFixture::split(m_checking, money("-119.00")), EngineFixture::split(m_office, money("110.00")), EngineFixture::split(m_vat, money("9.00"))});
    (*m_engine)->updateVAT(transaction);

    // The old tax of 9.00 is not counted on top of the payment: the whole 119.00 is split again
    // into 100.00 and 19.00. The id S0004 shows that the old split S0003 was removed and a new one
    // added, not edited.
    QCOMPARE(
        describe(transaction),
        QStringList({QStringLiteral("S0001 Checking -119.00 -119.00"), QStringLiteral("S0002 Office 100.00 100.00"), QStringLiteral("S0004 VAT 19.00 19.00")}));
}

// A row only names a case; the transaction is built in leftUnchanged. A new row needs its own
// branch there, or the test would run on a default-constructed transaction.
void CorvaniFileVatTest::leftUnchanged_data()
{
    QTest::addColumn<QString>("setup");

    QTest::newRow("one split") << "one";
    QTest::newRow("four splits") << "four";
    QTest::newRow("category without VAT account") << "plain";
    QTest::newRow("empty rate") << "emptyRate";
    QTest::newRow("zero rate") << "zeroRate";
    QTest::newRow("account in a foreign currency") << "foreign";
    QTest::newRow("two asset accounts") << "twoAssets";
    QTest::newRow("third kind of split") << "thirdKind";
    QTest::newRow("tax split in another tax account") << "otherTax";
}

void CorvaniFileVatTest::leftUnchanged()
{
    QFETCH(QString, setup);

    const CorvaniMoney amount = money("119.00");
    CorvaniTransaction transaction;
    if (setup == QLatin1String("one")) {
        transaction = make({EngineFixture::split(m_office, amount)});
    } else if (setup == QLatin1String("four")) {
        // The amounts still balance, -119.00 + 50.00 + 50.00 + 19.00 = 0, so only the number of
        // splits sets this case apart.
        transaction = make({EngineFixture::split(m_checking, -amount),
                            EngineFixture::split(m_office, money("50.00")),
                            EngineFixture::split(m_plain, money("50.00")),
                            EngineFixture::split(m_plain, money("19.00"))});
    } else if (setup == QLatin1String("plain")) {
        transaction = make({EngineFixture::split(m_checking, -amount), EngineFixture::split(m_plain, amount)});
    } else if (setup == QLatin1String("emptyRate") || setup == QLatin1String("zeroRate")) {
        // A rate written as a fraction with value zero and an empty rate both mean that no tax can
        // be worked out.
        setPair(m_vat, QStringLiteral("VatRate"), setup == QLatin1String("zeroRate") ? QStringLiteral("0/1") : QString());
        transaction = make({EngineFixture::split(m_checking, -amount), EngineFixture::split(m_office, amount)});
    } else if (setup == QLatin1String("foreign")) {
        transaction = make({EngineFixture::split(m_dollars, -amount), EngineFixture::split(m_office, amount)});
    } else if (setup == QLatin1String("twoAssets")) {
        transaction =
            make({EngineFixture::split(m_checking, -amount), EngineFixture::split(m_savings, money("19.00")), EngineFixture::split(m_office, money("100.00"))});
    } else if (setup == QLatin1String("thirdKind")) {
        // The amounts are those of a finished 19 % split. Only the account of the third split
        // differs: it is not the VAT account named by Office, so it must not be taken for an old
        // tax split and replaced.
        transaction =
            make({EngineFixture::split(m_checking, -amount), EngineFixture::split(m_office, money("100.00")), EngineFixture::split(m_plain, money("19.00"))});
    } else if (setup == QLatin1String("otherTax")) {
        // Other VAT is marked as a tax account and has a rate of its own, but Office names a
        // different one. Being a tax account is not enough for its split to be replaced.
        transaction = make(
            {EngineFixture::split(m_checking, -amount), EngineFixture::split(m_office, money("100.00")), EngineFixture::split(m_otherVat, money("19.00"))});
    }

    const CorvaniTransaction before = transaction;
    (*m_engine)->updateVAT(transaction);
    QVERIFY(transaction == before);
}

void CorvaniFileVatTest::currenciesDiffer()
{
    // Created before the call, so that it is listening when the message is written.
    LogCatcher log;
    CorvaniTransaction transaction = make({EngineFixture::split(m_checking, money("-110.00")), EngineFixture::split(m_dollarCategory, money("110.00"))});
    const CorvaniTransaction before = transaction;
    (*m_engine)->updateVAT(transaction);
    QVERIFY(transaction == before);
    // Compared before addVATSplit is called below, so the list covers the updateVAT call alone.
    QCOMPARE(log.texts(QtDebugMsg), QStringList(QStringLiteral("Auto VAT assignment only works if all three accounts use the same currency.")));

    // Called directly, the refusal also shows as a false return value, which updateVAT's caller
    // does not get to see here.
    QVERIFY(!(*m_engine)->addVATSplit(transaction, (*m_engine)->account(m_checking), (*m_engine)->account(m_dollarCategory), money("-110.00")));
    QVERIFY(transaction == before);
}

void CorvaniFileVatTest::keepsOldTaxSplitWhenNoNewOneCanBeMade_data()
{
    QTest::addColumn<QString>("setup");

    QTest::newRow("zero rate") << "zeroRate";
    QTest::newRow("empty rate") << "emptyRate";
    QTest::newRow("no asset split, gross") << "noAsset";
    QTest::newRow("no asset split, net") << "noAssetNet";
}

// In these cases an old tax split is present and would normally be replaced. Removing it before
// knowing that a new one can be made would lose 19.00 and leave the transaction out of balance.
void CorvaniFileVatTest::keepsOldTaxSplitWhenNoNewOneCanBeMade()
{
    QFETCH(QString, setup);

    CorvaniTransaction transaction;
    if (setup == QLatin1String("zeroRate") || setup == QLatin1String("emptyRate")) {
        transaction = make(
            {EngineFixture::split(m_checking, money("-119.00")), EngineFixture::split(m_office, money("100.00")), EngineFixture::split(m_vat, money("19.00"))});
        // A tax split already in place, then the rate is taken away.
        setPair(m_vat, QStringLiteral("VatRate"), setup == QLatin1String("zeroRate") ? QStringLiteral("0") : QString());
    } else {
        if (setup == QLatin1String("noAssetNet")) {
            // Repeats the case in net mode, where the tax would have to be added to an asset split
            // that this transaction does not have.
            setPair(m_office, QStringLiteral("VatAmount"), QStringLiteral("net"));
        }
        // A booking between a category and its tax account only.
        transaction = make({EngineFixture::split(m_office, money("-19.00")), EngineFixture::split(m_vat, money("19.00"))});
    }

    const CorvaniTransaction before = transaction;
    (*m_engine)->updateVAT(transaction);
    QVERIFY(transaction == before);
    QCOMPARE(transaction.splitCount(), before.splitCount());
}

void CorvaniFileVatTest::addVatSplitAssignsOnlyOnSuccess()
{
    const CorvaniAccount checking = (*m_engine)->account(m_checking);
    // Fetched before VatAmount is set to net, so this copy still stands for gross amounts. The
    // later calls that pass it are calculated as gross, although the engine's own account says net
    // by then.
    const CorvaniAccount office = (*m_engine)->account(m_office);

    // Net amounts need the asset split; without one the lookup fails and the
    // transaction stays as it was.
    setPair(m_office, QStringLiteral("VatAmount"), QStringLiteral("net"));
    CorvaniTransaction transaction = make({EngineFixture::split(m_office, money("100.00")), EngineFixture::split(m_plain, money("-100.00"))});
    const CorvaniTransaction before = transaction;
    // The account is fetched again here because this call needs the net setting. The transaction
    // has no split for Checking, so the lookup throws instead of returning false.
    QCOMPARE(failure([&] {
                 (*m_engine)->addVATSplit(transaction, checking, (*m_engine)->account(m_office), money("-100.00"));
             }),
             QStringLiteral("Split not found for account %1").arg(m_checking));
    QVERIFY(transaction == before);

    // A category without VAT account, or a VAT account without rate.
    QVERIFY(!(*m_engine)->addVATSplit(transaction, checking, (*m_engine)->account(m_plain), money("-100.00")));
    QVERIFY(transaction == before);
    // The tax account is not passed to addVATSplit but found through the category's VatAccount
    // pair, so the emptied rate takes effect even with the older copy of Office.
    setPair(m_vat, QStringLiteral("VatRate"), QString());
    QVERIFY(!(*m_engine)->addVATSplit(transaction, checking, office, money("-100.00")));
    QVERIFY(transaction == before);

    // And on success the tax split is added.
    setPair(m_vat, QStringLiteral("VatRate"), QStringLiteral("0.19"));
    CorvaniTransaction payment = make({EngineFixture::split(m_checking, money("-119.00")), EngineFixture::split(m_office, money("119.00"))});
    // With the gross copy of Office, 119.00 becomes 100.00 and 19.00 and the payment stays. In net
    // mode 119.00 would be the amount before tax and the payment would have to grow.
    QVERIFY((*m_engine)->addVATSplit(payment, checking, office, money("-119.00")));
    QCOMPARE(
        describe(payment),
        QStringList({QStringLiteral("S0001 Checking -119.00 -119.00"), QStringLiteral("S0002 Office 100.00 100.00"), QStringLiteral("S0003 VAT 19.00 19.00")}));
}

void CorvaniFileVatTest::unknownVatAccount()
{
    // Storing an id that belongs to no account succeeds; the error comes only when updateVAT looks
    // the account up.
    setPair(m_office, QStringLiteral("VatAccount"), QStringLiteral("A999999"));
    CorvaniTransaction transaction = make({EngineFixture::split(m_checking, money("-119.00")), EngineFixture::split(m_office, money("119.00"))});
    const CorvaniTransaction before = transaction;
    // Unlike a missing VatAccount pair, which quietly leaves the transaction alone, a dangling one
    // throws. The caller's transaction must survive that unchanged as well.
    QCOMPARE(failure([&] {
                 (*m_engine)->updateVAT(transaction);
             }),
             QStringLiteral("Unknown account id 'A999999'"));
    QVERIFY(transaction == before);
}

QTEST_GUILESS_MAIN(CorvaniFileVatTest)

#include "corvanifilevattest.moc"
