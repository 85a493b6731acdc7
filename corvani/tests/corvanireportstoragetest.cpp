// Report date ranges with an open end, taken from the transactions that
// the report selects in an attached store.

#include "corvanireport.h"

#include "corvaniaccount.h"
#include "corvanisecurity.h"
#include "corvanisplit.h"
#include "corvanitoday_p.h"
#include "storagefixture.h"

#include <QTest>

using AccountType = eCorvani::Account::Type;

// Checks how a report fills in the open ends of its date filter from the transactions it selects
// in a real store. Each test builds a Store, whose constructor fills the attached storage with
// accounts and dated transactions, then sets up a report and calls validDateRange, which writes
// both ends into its arguments. Where no transaction is selected the current year takes over, so
// those tests pin today's date first with ScopedToday.
Q_DECLARE_METATYPE(QList<QDate>)

namespace
{
QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

// A store with two checking accounts and transactions between them and a
// category on the given dates, the first account's last.
class Store : public StorageFixture
{
public:
    // Fills the storage within one storage transaction. The order matters: accounts name the
    // currency, and transactions name the accounts. The dates go to the first account; the default
    // invalid otherDate leaves the second without transactions.
    explicit Store(const QList<QDate> &dates, const QDate &otherDate = QDate())
    {
        storage()->startTransaction();
        storage()->addCurrency(CorvaniSecurity(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("€"), 100, 100, 4));
        first = addAccount(QStringLiteral("AStd::Asset"), AccountType::Checking);
        second = addAccount(QStringLiteral("AStd::Asset"), AccountType::Checking);
        category = addAccount(QStringLiteral("AStd::Expense"), AccountType::Expense);
        for (const QDate &date : dates) {
            addTransaction(first, date);
        }
        if (otherDate.isValid()) {
            addTransaction(second, otherDate);
        }
        storage()->commitTransaction();
    }

    QString first;
    QString second;
    QString category;

private:
    // The account starts without an id and is added to the storage before it is placed under its
    // parent. The id is read back at the end, because the transactions refer to it.
    QString addAccount(const QString &parentId, AccountType type)
    {
        CorvaniAccount parent = storage()->account(parentId);
        CorvaniAccount account;
        account.setAccountType(type);
        account.setName(QStringLiteral("Account"));
        account.setCurrencyId(QStringLiteral("EUR"));
        storage()->addAccount(account);
        storage()->addAccount(parent, account);
        return account.id();
    }

    void addTransaction(const QString &account, const QDate &date)
    {
        CorvaniTransaction t;
        t.setPostDate(date);
        t.setCommodity(QStringLiteral("EUR"));
        // The two legs, 10 on the account and -10 on the category, sum to zero, so the transaction
        // balances. Both accounts share the one category.
        for (const auto &leg : {qMakePair(account, 10), qMakePair(category, -10)}) {
            CorvaniSplit split;
            split.setAccountId(leg.first);
            split.setShares(CorvaniMoney(leg.second));
            split.setValue(CorvaniMoney(leg.second));
            t.addSplit(split);
        }
        storage()->addTransaction(t);
    }
};
}

class CorvaniReportStorageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openEnds_data();
    void openEnds();
    void onlySelectedTransactionsCount();
    void nothingSelectedGivesTheCurrentYear();
};

void CorvaniReportStorageTest::openEnds_data()
{
    // A null date in the first two columns stands for an open end.
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QDate>("expectedFrom");
    QTest::addColumn<QDate>("expectedTo");

    // The store gets its dates out of order, with February last, so this row needs the true
    // earliest and latest dates and not the first and last added.
    QTest::newRow("both open") << QDate() << QDate() << d(2024, 2, 10) << d(2024, 5, 3);
    QTest::newRow("open end") << d(2024, 3, 1) << QDate() << d(2024, 3, 1) << d(2024, 5, 3);
    QTest::newRow("open start") << QDate() << d(2024, 4, 1) << d(2024, 2, 10) << d(2024, 4, 1);
    // The filter's own dates select: nothing after the last transaction, so
    // the open end comes from the current year, and a start after that
    // is pulled back to the end.
    QTest::newRow("start after the last") << d(2024, 7, 1) << QDate() << d(2024, 7, 1) << d(2024, 12, 31);
    QTest::newRow("start after the year") << d(2025, 2, 1) << QDate() << d(2024, 12, 31) << d(2024, 12, 31);
}

void CorvaniReportStorageTest::openEnds()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    // Fixes the current year to 2024, which the last two rows fall back on for 31 December.
    Corvani::ScopedToday today(d(2024, 6, 15));
    const Store store({d(2024, 3, 1), d(2024, 5, 3), d(2024, 2, 10)});
    CorvaniReport report;
    report.setDateFilter(from, to);
    QDate resultFrom, resultTo;
    report.validDateRange(resultFrom, resultTo);
    QTEST(resultFrom, "expectedFrom");
    QTEST(resultTo, "expectedTo");
}

void CorvaniReportStorageTest::onlySelectedTransactionsCount()
{
    const Store store({d(2024, 3, 1), d(2024, 5, 3)}, d(2023, 11, 20));
    CorvaniReport report;
    QDate from, to;
    report.validDateRange(from, to);
    // Without an account filter the second account's transaction of 20 November 2023 sets the
    // start. Once only the first account is selected, the start moves to 1 March 2024.
    QCOMPARE(from, d(2023, 11, 20));
    QCOMPARE(to, d(2024, 5, 3));

    report.addAccount(store.first);
    report.validDateRange(from, to);
    QCOMPARE(from, d(2024, 3, 1));
    QCOMPARE(to, d(2024, 5, 3));
}

void CorvaniReportStorageTest::nothingSelectedGivesTheCurrentYear()
{
    Corvani::ScopedToday today(d(2026, 8, 9));
    const Store store({d(2024, 3, 1)});
    CorvaniReport report;
    // The second account has no transactions, so nothing is selected. Today lies in 2026 while the
    // only transaction is from 2024, which shows that the range comes from the current year and
    // not from the store.
    report.addAccount(store.second);
    QDate from, to;
    report.validDateRange(from, to);
    QCOMPARE(from, d(2026, 1, 1));
    QCOMPARE(to, d(2026, 12, 31));

    // The account selection stays in force. The given start is kept and only the open end is taken
    // from the current year.
    report.setDateFilter(d(2026, 3, 1), QDate());
    report.validDateRange(from, to);
    QCOMPARE(from, d(2026, 3, 1));
    QCOMPARE(to, d(2026, 12, 31));
}

QTEST_GUILESS_MAIN(CorvaniReportStorageTest)

#include "corvanireportstoragetest.moc"
