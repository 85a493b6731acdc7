// Accounts: defaults, the type table, the keys the account interprets, the
// balance, the reconciliation history, equality, icons and the lookups that
// need the engine.

#include "corvaniaccount.h"
#include "corvaniexception.h"
#include "corvanisecurity.h"
#include "corvanisplit.h"
#include "corvanitoday_p.h"
#include "icons.h"
#include "logcatcher.h"
#include "testicontheme.h"

#include <QPixmapCache>
#include <QTest>

#include <functional>

using Type = eCorvani::Account::Type;
using History = QMap<QDate, CorvaniMoney>;

// The alias is needed as well as the registration: the comma in QMap<QDate, CorvaniMoney> would
// split the macro argument in two. Without the registration, historyRead_data() could not declare
// a History column, nor historyRead() fetch one.
Q_DECLARE_METATYPE(History)

using AccountChange = std::function<void(CorvaniAccount &)>;
using AccountCall = std::function<void(const CorvaniAccount &)>;
// Registered so that whole functions can be stored in table rows. The data functions below declare
// local aliases for the same std::function types, and those must stay identical, because a fetched
// column has to match the type it was declared with.
Q_DECLARE_METATYPE(AccountChange)
Q_DECLARE_METATYPE(AccountCall)

class CorvaniAccountTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test. The other slots run in the order declared
    // here, and a slot ending in _data supplies the rows for the slot of the same name.
    void initTestCase();
    void defaults();
    void copies();
    void children();
    void types_data();
    void types();
    void closed_data();
    void closed();
    void costCenter_data();
    void costCenter();
    void onlineMapping();
    void standardAccounts_data();
    void standardAccounts();
    void brokerageName();
    void fraction();
    void touch();
    void adjustBalance_data();
    void adjustBalance();
    void reverseStockSplitOfZeroShares();
    void historyOrder();
    void historyRead_data();
    void historyRead();
    void historyFollowsThePair();
    void historyTravelsWithCopies();
    void historyAppendsInDateOrder();
    void equality_data();
    void equality();
    void hasReferenceTo();
    void variant();
    void pixmap_data();
    void pixmap();
    void pixmapCache();
    void noBankDetailsNoIdentifiers();
    void engineLookupsNeedStorage_data();
    void engineLookupsNeedStorage();
};

namespace
{
// The type is not checked here, so types() can also pass values cast from integers outside the
// enumeration, such as 99 and -1.
CorvaniAccount accountOf(Type type)
{
    CorvaniAccount account;
    account.setAccountType(type);
    return account;
}

// Sets just the two fields the adjustBalance() tests vary: the action, which decides between
// adding and multiplying, and the shares, which are the amount or the factor.
CorvaniSplit split(const QString &action, const CorvaniMoney &shares)
{
    CorvaniSplit s;
    s.setAction(action);
    s.setShares(shares);
    return s;
}

// The pair that holds the history as text: entries of the form date:amount, joined by semicolons
// and sorted by date, such as 2021-01-31:1000/1;2021-02-28:2101/2. Tests use it to look behind
// addReconciliation() and reconciliationHistory().
const QString historyKey = QStringLiteral("reconciliationHistory");

// Forces the alpha byte to 255 so that two pixels compare by red, green and blue alone. For
// example, 0x00102030 and 0xff102030 both come out as 0xff102030. The caller must pass coordinates
// inside the image.
QRgb colourAt(const QImage &image, int x, int y)
{
    return image.pixel(x, y) | 0xff000000u;
}
}

void CorvaniAccountTest::initTestCase()
{
    // The pixmap tests compare drawn icons with the pictures TestIconTheme hands out, so the theme
    // has to be in place before the first icon is drawn.
    TestIconTheme::install();
    Icons::setUpMappings(QString());
}

void CorvaniAccountTest::defaults()
{
    CorvaniAccount a;
    QVERIFY(a.id().isEmpty());
    QCOMPARE(a.accountType(), Type::Unknown);
    QCOMPARE(a.accountGroup(), Type::Unknown);
    // -1 marks a fraction that has not been worked out yet; fraction() below shows when it is
    // replaced.
    QCOMPARE(a.fraction(), -1);
    QVERIFY(a.balance().isZero());
    QVERIFY(!a.isClosed());
    QVERIFY(!a.hasOnlineMapping());
    QVERIFY(!a.isCostCenterRequired());
    QCOMPARE(a.accountCount(), 0);
    // isNull() is stricter than isEmpty(): a default of "" would fail here, while id() above is
    // merely required to be empty.
    QVERIFY(a.name().isNull());
    QVERIFY(a.institutionId().isNull());
    QVERIFY(a.parentAccountId().isNull());
    QVERIFY(a.currencyId().isNull());
    QVERIFY(!a.openingDate().isValid());
    QVERIFY(!a.lastModified().isValid());
    QVERIFY(!a.lastReconciliationDate().isValid());
    QVERIFY(a.reconciliationHistory().isEmpty());
    QCOMPARE(CorvaniAccount(QStringLiteral("A000001")).id(), QStringLiteral("A000001"));
}

void CorvaniAccountTest::copies()
{
    CorvaniAccount a(QStringLiteral("A000001"));
    a.setName(QStringLiteral("Giro"));
    a.setBalance(CorvaniMoney(5, 1));
    a.setValue(QStringLiteral("key"), QStringLiteral("value"));

    // Changes to the copy, both to a plain field and to a pair, must not show up in the source,
    // however the two objects hold their data.
    CorvaniAccount b(a);
    b.setName(QStringLiteral("Other"));
    b.setValue(QStringLiteral("key"), QStringLiteral("changed"));
    QCOMPARE(a.name(), QStringLiteral("Giro"));
    QCOMPARE(a.value(QStringLiteral("key")), QStringLiteral("value"));

    // This constructor takes the id from its first argument and the rest from the second, so the
    // name, balance and pairs of the source come along under the new id.
    const CorvaniAccount c(QStringLiteral("A000002"), a);
    QCOMPARE(c.id(), QStringLiteral("A000002"));
    QCOMPARE(c.name(), QStringLiteral("Giro"));
    QCOMPARE(c.balance(), CorvaniMoney(5, 1));
    QCOMPARE(c.value(QStringLiteral("key")), QStringLiteral("value"));

    // b still holds "Other" and "changed" from above, so the assignment has to replace existing
    // data, pairs included.
    b = c;
    QCOMPARE(b.id(), QStringLiteral("A000002"));
    QCOMPARE(b.value(QStringLiteral("key")), QStringLiteral("value"));

    // After the move b is not read again, since its content can no longer be relied on.
    CorvaniAccount moved(std::move(b));
    QCOMPARE(moved.id(), QStringLiteral("A000002"));
}

void CorvaniAccountTest::children()
{
    // Children keep the order in which they were added and are not sorted. The second A2 is
    // dropped and the first keeps its place, so the list is A2, A1 and the count is 2.
    CorvaniAccount a;
    a.addAccountId(QStringLiteral("A2"));
    a.addAccountId(QStringLiteral("A1"));
    a.addAccountId(QStringLiteral("A2"));
    QCOMPARE(a.accountList(), QStringList({QStringLiteral("A2"), QStringLiteral("A1")}));
    QCOMPARE(a.accountCount(), 2);

    // Removing an id that is not in the list leaves the list as it was.
    a.removeAccountId(QStringLiteral("A3"));
    QCOMPARE(a.accountCount(), 2);
    a.removeAccountId(QStringLiteral("A2"));
    QCOMPARE(a.accountList(), QStringList({QStringLiteral("A1")}));

    a.addAccountId(QStringLiteral("A3"));
    a.removeAccountIds();
    QVERIFY(a.accountList().isEmpty());
}

void CorvaniAccountTest::types_data()
{
    // The type is an int rather than the enumeration so that rows can hold values outside it.
    // Because the numbers are written out, the table also pins the numeric value of each named
    // type.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("group");
    // Flags in this order: asset/liability, income/expense, loan, invest,
    // liquid asset, liquid liability.
    QTest::addColumn<QString>("flags");

    QTest::newRow("Unknown") << 0 << "Unknown" << 0 << "......";
    QTest::newRow("Checking") << 1 << "Checking" << 9 << "A...L.";
    QTest::newRow("Savings") << 2 << "Savings" << 9 << "A...L.";
    QTest::newRow("Cash") << 3 << "Cash" << 9 << "A...L.";
    QTest::newRow("CreditCard") << 4 << "Credit Card" << 10 << "A....C";
    QTest::newRow("Loan") << 5 << "Loan" << 10 << "A.L...";
    QTest::newRow("CertificateOfDeposit") << 6 << "Certificate of Deposit" << 9 << "A.....";
    QTest::newRow("Investment") << 7 << "Investment" << 9 << "A.....";
    // Money market accounts belong to the asset group but do not count as liquid, unlike checking,
    // savings and cash.
    QTest::newRow("MoneyMarket") << 8 << "Money Market" << 9 << "A.....";
    QTest::newRow("Asset") << 9 << "Asset" << 9 << "A.....";
    QTest::newRow("Liability") << 10 << "Liability" << 10 << "A.....";
    QTest::newRow("Currency") << 11 << "Currency" << 9 << "A.....";
    QTest::newRow("Income") << 12 << "Income" << 12 << ".I....";
    QTest::newRow("Expense") << 13 << "Expense" << 13 << ".I....";
    // The group and the loan flag are independent: an investment loan is grouped with assets (9),
    // a plain loan with liabilities (10), yet isLoan() holds for both.
    QTest::newRow("InvestmentLoan") << 14 << "Investment Loan" << 9 << "A.L...";
    QTest::newRow("Stock") << 15 << "Stock" << 9 << "A..S..";
    QTest::newRow("Equity") << 16 << "Equity" << 16 << "......";
    // For an unlisted value the label falls back to Unknown, but the group is the value itself. So
    // 99 gives the group 99, not 0, and -1 in the next row gives -1.
    QTest::newRow("outside") << 99 << "Unknown" << 99 << "......";
    QTest::newRow("negative") << -1 << "Unknown" << -1 << "......";
}

void CorvaniAccountTest::types()
{
    QFETCH(int, type);
    QFETCH(QString, label);
    QFETCH(int, group);
    QFETCH(QString, flags);

    const CorvaniAccount a = accountOf(static_cast<Type>(type));
    QCOMPARE(CorvaniAccount::accountTypeToString(static_cast<Type>(type)), label);
    QCOMPARE(static_cast<int>(a.accountGroup()), group);
    // A dot stands for false and any other character for true; the letters just make the table
    // readable. Each string must have six characters, as positions 0 to 5 are read.
    QCOMPARE(a.isAssetLiability(), flags.at(0) != QLatin1Char('.'));
    QCOMPARE(a.isIncomeExpense(), flags.at(1) != QLatin1Char('.'));
    // Shares position 1 with isIncomeExpense(), so the two methods must agree for each type in the
    // table.
    QCOMPARE(a.isCategory(), flags.at(1) != QLatin1Char('.'));
    QCOMPARE(a.isLoan(), flags.at(2) != QLatin1Char('.'));
    QCOMPARE(a.isInvest(), flags.at(3) != QLatin1Char('.'));
    QCOMPARE(a.isLiquidAsset(), flags.at(4) != QLatin1Char('.'));
    QCOMPARE(a.isLiquidLiability(), flags.at(5) != QLatin1Char('.'));
}

void CorvaniAccountTest::closed_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("closed");

    QTest::newRow("yes") << "yes" << true;
    // Any text that is not empty closes the account, so even "no" reads as closed. Compare
    // costCenter_data(), where the text itself counts.
    QTest::newRow("any other text") << "no" << true;
    QTest::newRow("empty") << "" << false;
}

void CorvaniAccountTest::closed()
{
    QFETCH(QString, stored);
    QFETCH(bool, closed);

    CorvaniAccount a;
    a.setValue(QStringLiteral("cv-closed"), stored);
    QCOMPARE(a.isClosed(), closed);

    // In the "no" and empty rows this also shows that the stored text is normalised to "yes".
    a.setClosed(true);
    QVERIFY(a.isClosed());
    QCOMPARE(a.value(QStringLiteral("cv-closed")), QStringLiteral("yes"));
    a.setClosed(false);
    QVERIFY(!a.isClosed());
    // Opening the account removes the pair instead of storing an empty text. value() would hardly
    // tell the two apart, so the map is asked for the key.
    QVERIFY(!a.pairs().contains(QStringLiteral("cv-closed")));
}

void CorvaniAccountTest::costCenter_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("required");

    QTest::newRow("yes") << "yes" << true;
    // The comparison with "yes" ignores case, and other text such as "true" means not required.
    // This differs from the closed flag, where any text will do.
    QTest::newRow("capitals") << "YES" << true;
    QTest::newRow("mixed") << "Yes" << true;
    QTest::newRow("other") << "true" << false;
    QTest::newRow("empty") << "" << false;
}

void CorvaniAccountTest::costCenter()
{
    QFETCH(QString, stored);
    QFETCH(bool, required);

    CorvaniAccount a;
    a.setValue(QStringLiteral("CostCenter"), stored);
    QCOMPARE(a.isCostCenterRequired(), required);

    a.setCostCenterRequired(true);
    QCOMPARE(a.value(QStringLiteral("CostCenter")), QStringLiteral("yes"));
    // As with the closed flag, switching off deletes the key, so no leftover pair can make two
    // otherwise equal accounts differ.
    a.setCostCenterRequired(false);
    QVERIFY(!a.pairs().contains(QStringLiteral("CostCenter")));
}

void CorvaniAccountTest::onlineMapping()
{
    CorvaniAccount a;
    CorvaniKeyValueContainer settings;
    // The settings name a provider key without a value. That must not count as a mapping:
    // hasOnlineMapping() depends on the provider's text, not on settings having been assigned.
    settings.setValue(QStringLiteral("provider"), QString());
    a.setOnlineBankingSettings(settings);
    QVERIFY(!a.hasOnlineMapping());

    settings.setValue(QStringLiteral("provider"), QStringLiteral("hbci"));
    a.setOnlineBankingSettings(settings);
    QVERIFY(a.hasOnlineMapping());
    QCOMPARE(a.onlineBankingSettings().value(QStringLiteral("provider")), QStringLiteral("hbci"));
    // The settings are apart from the account's own pairs.
    QVERIFY(a.pairs().isEmpty());
}

void CorvaniAccountTest::standardAccounts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("id");

    QTest::newRow("Liability") << 0 << "AStd::Liability";
    QTest::newRow("Asset") << 1 << "AStd::Asset";
    QTest::newRow("Expense") << 2 << "AStd::Expense";
    QTest::newRow("Income") << 3 << "AStd::Income";
    QTest::newRow("Equity") << 4 << "AStd::Equity";
    // The valid values run from 0 to 4, and the rows on either side, 5 and -1, must yield a null
    // string instead of reading past the names.
    QTest::newRow("above") << 5 << QString();
    QTest::newRow("below") << -1 << QString();
}

void CorvaniAccountTest::standardAccounts()
{
    QFETCH(int, value);
    QFETCH(QString, id);

    const QString name = CorvaniAccount::stdAccName(static_cast<eCorvani::Account::Standard>(value));
    QCOMPARE(name, id);
    // Qt treats a null and an empty string as equal, so the comparison above would accept "" for
    // an invalid value. Comparing isNull() as well makes the null result part of the rule.
    QCOMPARE(name.isNull(), id.isNull());
}

void CorvaniAccountTest::brokerageName()
{
    // The suffix depends on the type at the time of the call and is not stored: the same account
    // loses it as soon as its type changes. Stock accounts, though also investments by isInvest(),
    // get the plain name.
    CorvaniAccount a = accountOf(Type::Investment);
    a.setName(QStringLiteral("Depot"));
    QCOMPARE(a.brokerageName(), QStringLiteral("Depot (Brokerage)"));
    a.setAccountType(Type::Checking);
    QCOMPARE(a.brokerageName(), QStringLiteral("Depot"));
    a.setAccountType(Type::Stock);
    QCOMPARE(a.brokerageName(), QStringLiteral("Depot"));
}

void CorvaniAccountTest::fraction()
{
    // The two fractions differ on purpose, 20 for cash and 100 for other accounts, so that picking
    // the wrong one shows. With equal numbers the test could not tell them apart.
    CorvaniSecurity currency(QStringLiteral("CHF"), QStringLiteral("Swiss franc"), QString(), 20, 100, 4);

    // A const account selects the overload that works out the fraction without storing it, so
    // fraction() without an argument still gives -1 afterwards.
    const CorvaniAccount constCash = accountOf(Type::Cash);
    QCOMPARE(constCash.fraction(currency), 20);
    QCOMPARE(constCash.fraction(), -1);

    // On an account that is not const, the same call also stores its result, and fraction() then
    // returns 20 without being given the currency.
    CorvaniAccount cash = accountOf(Type::Cash);
    QCOMPARE(cash.fraction(currency), 20);
    QCOMPARE(cash.fraction(), 20);

    CorvaniAccount checking = accountOf(Type::Checking);
    QCOMPARE(checking.fraction(currency), 100);
    QCOMPARE(checking.fraction(), 100);
}

void CorvaniAccountTest::touch()
{
    // Fixes the current date while this object lives, so it must be created before touch() is
    // called. Otherwise the result would depend on the day the test runs.
    const Corvani::ScopedToday today(QDate(2021, 3, 14));
    CorvaniAccount a;
    a.touch();
    QCOMPARE(a.lastModified(), QDate(2021, 3, 14));
}

void CorvaniAccountTest::adjustBalance_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<CorvaniMoney>("shares");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<CorvaniMoney>("expected");

    const QString splitAction = CorvaniSplit::actionName(eCorvani::Split::Action::Split);
    const QString transfer = CorvaniSplit::actionName(eCorvani::Split::Action::Transfer);
    // The balance starts at 10 in every row.
    QTest::newRow("add") << transfer << CorvaniMoney(5, 2) << false << CorvaniMoney(25, 2);
    // Reversing a plain split subtracts its shares: 10 - 5/2 = 15/2.
    QTest::newRow("add reversed") << transfer << CorvaniMoney(5, 2) << true << CorvaniMoney(15, 2);
    // An empty action is handled like a transfer: the shares are added, so 10 + (-3) = 7.
    QTest::newRow("no action") << QString() << CorvaniMoney(-3, 1) << false << CorvaniMoney(7, 1);
    // For a stock split the shares are a factor, not an amount: 10 * 3 = 30. Reversed, the balance
    // is divided, and 10 / 3 is kept as an exact fraction.
    QTest::newRow("stock split") << splitAction << CorvaniMoney(3, 1) << false << CorvaniMoney(30, 1);
    QTest::newRow("stock split reversed") << splitAction << CorvaniMoney(3, 1) << true << CorvaniMoney(10, 3);
    // Forward, a factor of zero is a valid multiplication and clears the balance. The reverse
    // would be a division by zero and has its own test below.
    QTest::newRow("stock split of zero") << splitAction << CorvaniMoney() << false << CorvaniMoney();
}

void CorvaniAccountTest::adjustBalance()
{
    QFETCH(QString, action);
    QFETCH(CorvaniMoney, shares);
    QFETCH(bool, reverse);
    QFETCH(CorvaniMoney, expected);

    CorvaniAccount a;
    a.setBalance(CorvaniMoney(10, 1));
    a.adjustBalance(split(action, shares), reverse);
    QCOMPARE(a.balance(), expected);
}

void CorvaniAccountTest::reverseStockSplitOfZeroShares()
{
    // The account gets an id because the warning is expected to name it.
    CorvaniAccount a(QStringLiteral("A000007"));
    a.setBalance(CorvaniMoney(10, 1));
    // Has to exist before adjustBalance() is called in order to collect the warning.
    LogCatcher log;
    a.adjustBalance(split(CorvaniSplit::actionName(eCorvani::Split::Action::Split), CorvaniMoney()), true);
    // There is no quotient for a factor of zero, so the balance keeps its 10 and one warning is
    // logged in place of the change.
    QCOMPARE(a.balance(), CorvaniMoney(10, 1));
    QCOMPARE(log.warnings().size(), 1);
    QVERIFY(log.warnings().first().contains(QStringLiteral("A000007")));
}

void CorvaniAccountTest::historyOrder()
{
    CorvaniAccount a;
    // The later date is added first, so the text below can be in date order only if the entries
    // are sorted and not simply appended.
    QVERIFY(a.addReconciliation(QDate(2021, 2, 28), CorvaniMoney(2101, 2)));
    QVERIFY(a.addReconciliation(QDate(2021, 1, 31), CorvaniMoney(1000, 1)));
    QCOMPARE(a.value(historyKey), QStringLiteral("2021-01-31:1000/1;2021-02-28:2101/2"));

    // A second amount for a date replaces the first.
    QVERIFY(a.addReconciliation(QDate(2021, 1, 31), CorvaniMoney(1050, 1)));
    QCOMPARE(a.value(historyKey), QStringLiteral("2021-01-31:1050/1;2021-02-28:2101/2"));

    // Two entries, not three: the second amount for 31 January took the place of the first.
    const History history = a.reconciliationHistory();
    QCOMPARE(history.size(), 2);
    QCOMPARE(history.value(QDate(2021, 1, 31)), CorvaniMoney(1050, 1));
    QCOMPARE(history.value(QDate(2021, 2, 28)), CorvaniMoney(2101, 2));
}

void CorvaniAccountTest::historyRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<History>("expected");
    // The text after a reconciliation on 2022-01-01 of 1/1 is added.
    QTest::addColumn<QString>("written");

    const QDate jan(2021, 1, 31);
    const QDate feb(2021, 2, 28);
    QTest::newRow("two entries") << "2021-01-31:1050/1;2021-02-28:2101/2" << History{{jan, CorvaniMoney(1050, 1)}, {feb, CorvaniMoney(2101, 2)}}
                                 << "2021-01-31:1050/1;2021-02-28:2101/2;2022-01-01:1/1";
    // A faulty entry is skipped by itself and the valid ones around it are kept. It vanishes from
    // the stored text the next time a reconciliation is added.
    QTest::newRow("entry without colon") << "2021-01-31;2021-02-28:5/1" << History{{feb, CorvaniMoney(5, 1)}} << "2021-02-28:5/1;2022-01-01:1/1";
    // 30 February has the right form but is not a real date, so the entry is dropped rather than
    // moved to a neighbouring day.
    QTest::newRow("invalid date") << "2021-02-30:1/1;2021-01-31:2/1" << History{{jan, CorvaniMoney(2, 1)}} << "2021-01-31:2/1;2022-01-01:1/1";
    // Splitting at the colon must give exactly two parts. 2021-01-31:1:2 gives three, and no part
    // of it is used.
    QTest::newRow("three parts") << "2021-01-31:1:2;2021-02-28:3/1" << History{{feb, CorvaniMoney(3, 1)}} << "2021-02-28:3/1;2022-01-01:1/1";
    QTest::newRow("empty entries") << ";;2021-01-31:4/1;" << History{{jan, CorvaniMoney(4, 1)}} << "2021-01-31:4/1;2022-01-01:1/1";
    // The map sorts by date while reading, so the order in the text does not matter and the next
    // write puts it right.
    QTest::newRow("out of order") << "2021-02-28:3/1;2021-01-31:4/1" << History{{jan, CorvaniMoney(4, 1)}, {feb, CorvaniMoney(3, 1)}}
                                  << "2021-01-31:4/1;2021-02-28:3/1;2022-01-01:1/1";
    // 8/2 is read as the same amount as 4/1, and the reduced form is what gets written back.
    QTest::newRow("unreduced amount") << "2021-01-31:8/2" << History{{jan, CorvaniMoney(4, 1)}} << "2021-01-31:4/1;2022-01-01:1/1";
    QTest::newRow("empty") << "" << History() << "2022-01-01:1/1";
}

void CorvaniAccountTest::historyRead()
{
    QFETCH(QString, text);
    QFETCH(History, expected);
    QFETCH(QString, written);

    CorvaniAccount a;
    // The text goes in through the general setter for pairs, as it would for an account filled
    // from stored pairs, so the history has to be parsed from it.
    a.setValue(historyKey, text);
    QCOMPARE(a.reconciliationHistory(), expected);
    // Reading does not touch the stored text.
    QCOMPARE(a.value(historyKey), text);

    // Adding writes the history as read, without the skipped entries.
    a.addReconciliation(QDate(2022, 1, 1), CorvaniMoney(1, 1));
    QCOMPARE(a.value(historyKey), written);
    // The fetched value is a local copy, so it can be extended with the new entry. The date is
    // later than those in the rows, which is why the new entry comes last in each written text.
    expected.insert(QDate(2022, 1, 1), CorvaniMoney(1, 1));
    QCOMPARE(a.reconciliationHistory(), expected);
}

void CorvaniAccountTest::historyFollowsThePair()
{
    CorvaniAccount a;
    a.addReconciliation(QDate(2021, 1, 31), CorvaniMoney(1, 1));
    // Reading the history here gives the account a chance to hold parsed entries. The steps that
    // follow change the pair behind them, and such entries must then give way to the text.
    QCOMPARE(a.reconciliationHistory().size(), 1);

    // A history replaced through the pairs is not overwritten by stale entries.
    a.setValue(historyKey, QStringLiteral("2020-06-30:7/1"));
    a.addReconciliation(QDate(2021, 2, 28), CorvaniMoney(2, 1));
    QCOMPARE(a.value(historyKey), QStringLiteral("2020-06-30:7/1;2021-02-28:2/1"));

    // Here the history is read directly after the replacement, without an addition in between, so
    // reading must notice the changed text too.
    a.setValue(historyKey, QStringLiteral("2020-05-31:3/1"));
    QCOMPARE(a.reconciliationHistory(), (History{{QDate(2020, 5, 31), CorvaniMoney(3, 1)}}));

    // Deleting the pair has to empty the history. If old entries survived, the next addition would
    // write 2020-05-31 back beside 2021-03-31.
    a.deletePair(historyKey);
    QVERIFY(a.reconciliationHistory().isEmpty());
    a.addReconciliation(QDate(2021, 3, 31), CorvaniMoney(4, 1));
    QCOMPARE(a.value(historyKey), QStringLiteral("2021-03-31:4/1"));

    CorvaniAccount b;
    b.addReconciliation(QDate(2021, 3, 31), CorvaniMoney(4, 1));
    // Replacing the whole set of pairs is another way to lose the text. The March entry must not
    // return when April is added.
    b.setPairs({});
    b.addReconciliation(QDate(2021, 4, 30), CorvaniMoney(5, 1));
    QCOMPARE(b.value(historyKey), QStringLiteral("2021-04-30:5/1"));
}

void CorvaniAccountTest::historyTravelsWithCopies()
{
    CorvaniAccount a;
    a.addReconciliation(QDate(2021, 1, 31), CorvaniMoney(1, 1));
    // The source already has a history when it is copied. Adding to the copy must change neither
    // the text nor the parsed entries of the source, and the copy must keep the entry it took
    // over.
    CorvaniAccount b(a);
    b.addReconciliation(QDate(2021, 2, 28), CorvaniMoney(2, 1));
    QCOMPARE(a.value(historyKey), QStringLiteral("2021-01-31:1/1"));
    QCOMPARE(a.reconciliationHistory().size(), 1);
    QCOMPARE(b.value(historyKey), QStringLiteral("2021-01-31:1/1;2021-02-28:2/1"));
    QCOMPARE(b.reconciliationHistory().size(), 2);

    // The same check the other way round, by assignment: a takes over two entries and adds a
    // third, while b stays at two.
    a = b;
    a.addReconciliation(QDate(2021, 3, 31), CorvaniMoney(3, 1));
    QCOMPARE(b.reconciliationHistory().size(), 2);
    QCOMPARE(a.reconciliationHistory().size(), 3);
}

void CorvaniAccountTest::historyAppendsInDateOrder()
{
    // Many reconciliations in date order, then one in between: the text is
    // always exactly the history's text form.
    CorvaniAccount a;
    QString expected;
    QDate date(2000, 1, 31);
    // addMonths() shortens the day to fit the month, so 31 January 2000 leads to 29 February, then
    // 29 March, and from February 2001 on the 28th. The dates still rise strictly, so 500 distinct
    // entries result.
    for (int i = 0; i < 500; ++i, date = date.addMonths(1)) {
        a.addReconciliation(date, CorvaniMoney(i, 3));
        if (!expected.isEmpty()) {
            expected += QLatin1Char(';');
        }
        // The amount is formatted by CorvaniMoney itself, so the expected text follows its
        // reduction; 0/3, for instance, appears as 0/1.
        expected += date.toString(Qt::ISODate) + QLatin1Char(':') + CorvaniMoney(i, 3).toString();
    }
    QCOMPARE(a.value(historyKey), expected);
    QCOMPARE(a.reconciliationHistory().size(), 500);

    // This date lies before those already stored, so the entry cannot be appended to the text and
    // has to go to the front.
    a.addReconciliation(QDate(1999, 12, 31), CorvaniMoney(9, 1));
    QVERIFY(a.value(historyKey).startsWith(QLatin1String("1999-12-31:9/1;2000-01-31:0/1;")));
    // The part of the expected text from its last semicolon on is the final entry. Finding it at
    // the end shows that the insertion at the front did not cut off the tail.
    QVERIFY(a.value(historyKey).endsWith(expected.mid(expected.lastIndexOf(QLatin1Char(';')))));
    QCOMPARE(a.reconciliationHistory().size(), 501);
}

void CorvaniAccountTest::equality_data()
{
    // The change is applied to a copy of the account built in equality(), and the second column
    // says whether the two must still compare equal. Each change has to differ from the values set
    // there, or a row expecting false would fail.
    QTest::addColumn<AccountChange>("change");
    QTest::addColumn<bool>("equal");

    using Change = std::function<void(CorvaniAccount &)>;
    QTest::newRow("unchanged") << Change([](CorvaniAccount &) {}) << true;
    // The balance is not part of the comparison; nor are the stored fraction and the online
    // banking settings in the rows below.
    QTest::newRow("balance") << Change([](CorvaniAccount &a) {
        a.setBalance(CorvaniMoney(1, 1));
    }) << true;
    QTest::newRow("fraction") << Change([](CorvaniAccount &a) {
        a.fraction(CorvaniSecurity());
    }) << true;
    QTest::newRow("online settings") << Change([](CorvaniAccount &a) {
        CorvaniKeyValueContainer s;
        s.setValue(QStringLiteral("provider"), QStringLiteral("x"));
        a.setOnlineBankingSettings(s);
    }) << true;
    // Reading may make the account parse its text, but that must not affect equality.
    QTest::newRow("history read") << Change([](CorvaniAccount &a) {
        a.reconciliationHistory();
    }) << true;
    // The base account's description is not set. A null and an empty text must count as the same.
    QTest::newRow("null and empty description") << Change([](CorvaniAccount &a) {
        a.setDescription(QLatin1String(""));
    }) << true;
    // Rebuilds the account through the constructor that takes an id and a source, so the id alone
    // differs.
    QTest::newRow("id") << Change([](CorvaniAccount &a) {
        a = CorvaniAccount(QStringLiteral("A2"), a);
    }) << false;
    QTest::newRow("pair") << Change([](CorvaniAccount &a) {
        a.setValue(QStringLiteral("k"), QStringLiteral("v"));
    }) << false;
    // Differs because the history is stored as a pair, and the pairs are compared.
    QTest::newRow("history added") << Change([](CorvaniAccount &a) {
        a.addReconciliation(QDate(2021, 1, 1), CorvaniMoney(1, 1));
    }) << false;
    // The base account has A3 before A4. The same two ids in the other order make a different
    // account.
    QTest::newRow("children order") << Change([](CorvaniAccount &a) {
        a.removeAccountIds();
        a.addAccountId(QStringLiteral("A4"));
        a.addAccountId(QStringLiteral("A3"));
    }) << false;
    QTest::newRow("type") << Change([](CorvaniAccount &a) {
        a.setAccountType(Type::Savings);
    }) << false;
    QTest::newRow("last modified") << Change([](CorvaniAccount &a) {
        a.setLastModified(QDate(2020, 1, 1));
    }) << false;
    QTest::newRow("last reconciliation") << Change([](CorvaniAccount &a) {
        a.setLastReconciliationDate(QDate(2020, 1, 1));
    }) << false;
    QTest::newRow("name") << Change([](CorvaniAccount &a) {
        a.setName(QStringLiteral("Other"));
    }) << false;
    QTest::newRow("number") << Change([](CorvaniAccount &a) {
        a.setNumber(QStringLiteral("9"));
    }) << false;
    QTest::newRow("description") << Change([](CorvaniAccount &a) {
        a.setDescription(QStringLiteral("d"));
    }) << false;
    QTest::newRow("opening date") << Change([](CorvaniAccount &a) {
        a.setOpeningDate(QDate(2020, 1, 1));
    }) << false;
    QTest::newRow("parent") << Change([](CorvaniAccount &a) {
        a.setParentAccountId(QStringLiteral("A9"));
    }) << false;
    QTest::newRow("currency") << Change([](CorvaniAccount &a) {
        a.setCurrencyId(QStringLiteral("USD"));
    }) << false;
    QTest::newRow("institution") << Change([](CorvaniAccount &a) {
        a.setInstitutionId(QStringLiteral("I2"));
    }) << false;
}

void CorvaniAccountTest::equality()
{
    QFETCH(AccountChange, change);
    QFETCH(bool, equal);

    CorvaniAccount a(QStringLiteral("A1"));
    a.setAccountType(Type::Checking);
    a.setName(QStringLiteral("Giro"));
    a.setNumber(QStringLiteral("1234"));
    a.setParentAccountId(QStringLiteral("AStd::Asset"));
    a.setCurrencyId(QStringLiteral("EUR"));
    a.setInstitutionId(QStringLiteral("I1"));
    a.setOpeningDate(QDate(2019, 1, 1));
    a.addAccountId(QStringLiteral("A3"));
    a.addAccountId(QStringLiteral("A4"));

    CorvaniAccount b(a);
    // The change goes to the copy, so a remains the untouched reference for the comparisons.
    change(b);
    QCOMPARE(a == b, equal);
    // Both operators are checked, and equality in both directions, so that they cannot drift
    // apart.
    QCOMPARE(a != b, !equal);
    QCOMPARE(b == a, equal);
}

void CorvaniAccountTest::hasReferenceTo()
{
    CorvaniAccount a;
    a.setInstitutionId(QStringLiteral("I1"));
    a.setParentAccountId(QStringLiteral("A1"));
    a.setCurrencyId(QStringLiteral("EUR"));
    a.addAccountId(QStringLiteral("A2"));
    QVERIFY(a.hasReferenceTo(QStringLiteral("I1")));
    QVERIFY(a.hasReferenceTo(QStringLiteral("A1")));
    QVERIFY(a.hasReferenceTo(QStringLiteral("EUR")));
    // Children are not references: the parent link is held by the child.
    QVERIFY(!a.hasReferenceTo(QStringLiteral("A2")));
    QVERIFY(!a.hasReferenceTo(QStringLiteral("USD")));
}

void CorvaniAccountTest::variant()
{
    CorvaniAccount a(QStringLiteral("A1"));
    a.setName(QStringLiteral("Giro"));
    const QVariant v = QVariant::fromValue(a);
    // The type must be registered under its own name. QCOMPARE compares the characters of C
    // strings here, not the pointers.
    QCOMPARE(QMetaType::typeName(v.userType()), "CorvaniAccount");
    QCOMPARE(v.value<CorvaniAccount>(), a);
    // An int cannot be converted to an account, so value() falls back to a default constructed
    // one, whose id is empty.
    QVERIFY(QVariant(42).value<CorvaniAccount>().id().isEmpty());
    QCOMPARE(QMetaType::type("CorvaniAccount"), qMetaTypeId<CorvaniAccount>());
}

void CorvaniAccountTest::pixmap_data()
{
    // The type and three states go in; the names of two icons come out. An empty overlay means
    // that the base picture is shown alone.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("reconcileFlag");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("overlay");

    QTest::newRow("checking") << 1 << false << false << false << "account-types-checking" << QString();
    QTest::newRow("closed") << 1 << false << true << false << "account-types-checking"
                            << "account-types-closed";
    // Two states apply at once, but there is room for one overlay: closed goes before reconciled,
    // and in the next row reconciled goes before online.
    QTest::newRow("closed and reconciled") << 1 << true << true << false << "account-types-checking"
                                           << "account-types-closed";
    QTest::newRow("reconciled and online") << 1 << true << false << true << "account-types-checking"
                                           << "reconciled";
    QTest::newRow("online") << 2 << false << false << true << "account-types-savings"
                            << "go-down";
    QTest::newRow("stock") << 15 << false << false << false << "account-types-investments" << QString();
    QTest::newRow("money market") << 8 << false << false << false << "account-types-investments" << QString();
    QTest::newRow("investment loan") << 14 << false << false << false << "account-types-loan" << QString();
    // Types without a picture of their own share the liability icon, here the certificate of
    // deposit and, below, the currency and the unknown type.
    QTest::newRow("certificate of deposit") << 6 << false << false << false << "account-types-liability" << QString();
    QTest::newRow("currency") << 11 << false << false << false << "account-types-liability" << QString();
    QTest::newRow("unknown") << 0 << false << false << false << "account-types-liability" << QString();
    QTest::newRow("income") << 12 << false << false << false << "account-types-income" << QString();
    QTest::newRow("expense") << 13 << false << false << false << "account-types-expense" << QString();
    QTest::newRow("cash") << 3 << false << false << false << "account-types-cash" << QString();
    QTest::newRow("credit card") << 4 << false << false << false << "account-types-credit-card" << QString();
    QTest::newRow("asset") << 9 << false << false << false << "account-types-asset" << QString();
}

void CorvaniAccountTest::pixmap()
{
    QFETCH(int, type);
    QFETCH(bool, reconcileFlag);
    QFETCH(bool, closed);
    QFETCH(bool, online);
    QFETCH(QString, base);
    QFETCH(QString, overlay);

    CorvaniAccount a = accountOf(static_cast<Type>(type));
    a.setClosed(closed);
    if (online) {
        CorvaniKeyValueContainer settings;
        // Any provider text that is not empty is enough for hasOnlineMapping().
        settings.setValue(QStringLiteral("provider"), QStringLiteral("x"));
        a.setOnlineBankingSettings(settings);
    }

    // An even size splits cleanly: the overlay's quarter covers pixels 8 to 15 in both directions,
    // and 7 is the last pixel outside it.
    const int size = 16;
    const QImage image = a.accountPixmap(reconcileFlag, size).toImage();
    QCOMPARE(image.size(), QSize(size, size));

    // Test pictures are one colour with the top-left quarter in another.
    const QImage basePicture = TestIconTheme::picture(base);
    // A mistyped icon name would give a null picture; stopping here keeps the pixel reads below
    // from working on it.
    QVERIFY(!basePicture.isNull());
    // The bottom-right pixel stands for the main colour and the top-left one for the marked
    // quarter. Together they show which picture was drawn and that it was not turned.
    const QRgb baseColour = colourAt(basePicture, basePicture.width() - 1, basePicture.height() - 1);
    const QRgb baseCorner = colourAt(basePicture, 0, 0);
    QCOMPARE(colourAt(image, 0, 0), baseCorner);
    QCOMPARE(colourAt(image, size - 1, 0), baseColour);
    QCOMPARE(colourAt(image, 0, size - 1), baseColour);
    if (overlay.isEmpty()) {
        QCOMPARE(colourAt(image, size - 1, size - 1), baseColour);
    } else {
        const QImage overlayPicture = TestIconTheme::picture(overlay);
        QVERIFY(!overlayPicture.isNull());
        // The overlay is scaled into the bottom-right quarter, so pixel (15, 15) shows its main
        // colour and pixel (8, 8), checked next, its marked top-left corner.
        QCOMPARE(colourAt(image, size - 1, size - 1), colourAt(overlayPicture, overlayPicture.width() - 1, overlayPicture.height() - 1));
        QCOMPARE(colourAt(image, size / 2, size / 2), colourAt(overlayPicture, 0, 0));
        // Only the bottom-right quarter is painted over.
        QCOMPARE(colourAt(image, size - 1, size / 2 - 1), baseColour);
        // Pixel (7, 15) is directly left of the overlay and (15, 7), checked before it, directly
        // above. Both must keep the base colour, which fixes the overlay's edges.
        QCOMPARE(colourAt(image, size / 2 - 1, size - 1), baseColour);
    }
}

void CorvaniAccountTest::pixmapCache()
{
    // Starts from an empty cache, so an entry found below must come from this test and not from
    // pixmap().
    QPixmapCache::clear();
    CorvaniAccount a = accountOf(Type::Checking);
    // A closed account gets an overlay. Without one, the cached picture and the finished picture
    // would look the same and the test would prove nothing.
    a.setClosed(true);
    a.accountPixmap(false, 16);

    // The cache holds the plain picture under the label and the size.
    QPixmap cached;
    // The key is the type's label followed by the size, so accounts of one type share the entry
    // whatever their state. For this to work the entry must not carry an overlay.
    QVERIFY(QPixmapCache::find(QStringLiteral("Checking16"), &cached));
    const QImage plain = cached.toImage();
    const QImage basePicture = TestIconTheme::picture(QStringLiteral("account-types-checking"));
    // Looks at the corner an overlay would cover. The base colour there shows that the overlay was
    // painted on a copy and not on the cached picture.
    QCOMPARE(colourAt(plain, 15, 15), colourAt(basePicture, basePicture.width() - 1, basePicture.height() - 1));
}

void CorvaniAccountTest::noBankDetailsNoIdentifiers()
{
    // Nothing to build, so nothing is looked up.
    CorvaniAccount a;
    // An institution id alone must not start a lookup. One that went to the engine would throw, as
    // engineLookupsNeedStorage() shows, since no storage is attached here either.
    a.setInstitutionId(QStringLiteral("I000001"));
    a.setValue(QStringLiteral("iban"), QString());
    QVERIFY(a.payeeIdentifiers().isEmpty());
}

void CorvaniAccountTest::engineLookupsNeedStorage_data()
{
    QTest::addColumn<AccountCall>("call");
    QTest::addColumn<QString>("currency");

    using Call = std::function<void(const CorvaniAccount &)>;
    // The result is ignored because the test is about the exception alone.
    const Call trading = [](const CorvaniAccount &a) {
        a.tradingCurrencyId();
    };
    const Call foreign = [](const CorvaniAccount &a) {
        a.isForeignCurrency();
    };
    QTest::newRow("tradingCurrencyId") << trading << "EUR";
    // A missing currency is no shortcut: the engine is still asked, and the call fails in the same
    // way.
    QTest::newRow("tradingCurrencyId without currency") << trading << QString();
    QTest::newRow("isForeignCurrency") << foreign << "EUR";
    // The owner's name is always looked up.
    QTest::newRow("payeeIdentifiers with IBAN") << AccountCall([](const CorvaniAccount &a) {
        // The call receives a const account, so the bank details are set on a copy.
        CorvaniAccount b(a);
        b.setValue(QStringLiteral("iban"), QStringLiteral("DE89370400440532013000"));
        b.payeeIdentifiers();
    }) << "EUR";
    QTest::newRow("payeeIdentifiers with number") << AccountCall([](const CorvaniAccount &a) {
        CorvaniAccount b(a);
        b.setNumber(QStringLiteral("0532013000"));
        b.payeeIdentifiers();
    }) << "EUR";
}

void CorvaniAccountTest::engineLookupsNeedStorage()
{
    QFETCH(AccountCall, call);
    QFETCH(QString, currency);

    CorvaniAccount a;
    a.setCurrencyId(currency);
    try {
        call(a);
        // Reached only if the call returns normally. QFAIL records the failure and leaves the
        // function, so a lookup that quietly succeeds does not pass.
        QFAIL("no exception");
    } catch (const CorvaniException &e) {
        // Checks just the start of the message, so the wording after CorvaniFile is left open. On
        // failure the full message is printed.
        QVERIFY2(QString::fromUtf8(e.what()).startsWith(QLatin1String("No storage object attached to CorvaniFile ")), e.what());
    }
}

// Supplies main() with an application object, which the tests using QPixmap need. The moc include
// below must stay after the class, because Q_OBJECT is used in a source file here and not in a
// header.
QTEST_MAIN(CorvaniAccountTest)

#include "corvaniaccounttest.moc"
