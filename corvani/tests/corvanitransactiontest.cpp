// Transactions: split numbering, lookups and their messages, copies under a
// new id, equality, order, sort key, signature and the text hash.

#include "corvanitransaction.h"
#include "corvaniexception.h"
#include "corvanitoday_p.h"

#include <QTest>

#include <functional>
#include <limits>

// Checks CorvaniTransaction by building small transactions in memory, changing or querying them
// and comparing the outcome with literal results. The helpers feed the tests: splitOn makes one
// split, transactionOn adds a split for each account it is given, so the split ids follow the
// list, and messageOf turns an expected exception into text that can be compared. A slot ending in
// _data fills a table, and Qt Test runs the slot of the same name once for each row. The class
// holds no state, so the tests do not depend on the order they run in.
class CorvaniTransactionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitNumbering();
    void splitNumbersBeyondFourDigits();
    void addSplitFillsCallersSplit();
    void addSplitErrors_data();
    void addSplitErrors();
    void modifySplit();
    void modifySplitErrors_data();
    void modifySplitErrors();
    void removeSplit();
    void firstSplit();
    void splitByAccount_data();
    void splitByAccount();
    void splitByAccountList_data();
    void splitByAccountList();
    void splitByPayeeAndId();
    void splitByIdAfterInPlaceChanges();
    void messageKeepsPlaceholdersOfIds();
    void copyUnderNewId();
    void equality();
    void order_data();
    void order();
    void sums();
    void loanSplits();
    void stockSplit();
    void imported_data();
    void imported();
    void accountSignature();
    void uniqueSortKey_data();
    void uniqueSortKey();
    void sortKeysFollowDates();
    void references();
    void hash_data();
    void hash();
};

namespace
{
// The message expected in firstSplit() spells this id out again, so the two have to change
// together.
const QString T1 = QStringLiteral("T000000000000000001");

// Shares and value get the same amount; tests that must tell the two apart overwrite one of them
// afterwards.
CorvaniSplit splitOn(const QString &account, const CorvaniMoney &value = CorvaniMoney())
{
    CorvaniSplit split;
    split.setAccountId(account);
    split.setShares(value);
    split.setValue(value);
    return split;
}

// Splits are added in list order, so with a fresh transaction the first account gets S0001, the
// second S0002 and so on. Tests rely on this when they expect an id for an account. An account
// named twice gives two splits.
CorvaniTransaction transactionOn(const QStringList &accounts, const QString &id = T1)
{
    CorvaniTransaction transaction(id);
    for (const QString &account : accounts) {
        // addSplit() writes the new id back into its argument, so it needs a named split and
        // cannot take the result of splitOn() directly.
        CorvaniSplit split = splitOn(account);
        transaction.addSplit(split);
    }
    return transaction;
}

// Runs the code and returns the bare message of the CorvaniException it throws. Exceptions of
// other types pass through and fail the test.
QString messageOf(const std::function<void()> &code)
{
    try {
        code();
    } catch (const CorvaniException &e) {
        // The text ends in a blank, the source path, a colon and the line. Searching backwards for
        // a blank from the last colon finds the one before the path, so blanks and quotes inside
        // the message itself are kept.
        const QString text = QString::fromLocal8Bit(e.what());
        // Drop the location: the blank before the source path.
        const int at = text.lastIndexOf(QLatin1Char(' '), text.lastIndexOf(QLatin1Char(':')));
        return text.left(at);
    }
    // Returned as text so that a missing exception shows up as a readable mismatch in QCOMPARE.
    return QStringLiteral("<nothing thrown>");
}

// Lists the ids in stored order, so a comparison checks the order as well as the ids present.
QStringList splitIds(const CorvaniTransaction &transaction)
{
    QStringList ids;
    for (const CorvaniSplit &split : transaction.splits()) {
        ids << split.id();
    }
    return ids;
}
}

void CorvaniTransactionTest::splitNumbering()
{
    CorvaniTransaction transaction = transactionOn({QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")});
    QCOMPARE(splitIds(transaction), (QStringList{QStringLiteral("S0001"), QStringLiteral("S0002"), QStringLiteral("S0003")}));
    QCOMPARE(CorvaniTransaction::firstSplitID(), QStringLiteral("S0001"));

    // Removing a split does not free its number: with S0001 and S0003 left, the next split becomes
    // S0004, neither S0002 nor a number derived from the count of two.
    transaction.removeSplit(transaction.splitById(QStringLiteral("S0002")));
    CorvaniSplit split = splitOn(QStringLiteral("A4"));
    transaction.addSplit(split);
    QCOMPARE(split.id(), QStringLiteral("S0004"));

    // A copy carries the counter.
    CorvaniTransaction copy = transaction;
    // The original stands at S0004 when it is copied, so the copy goes on with S0005.
    CorvaniSplit next = splitOn(QStringLiteral("A5"));
    copy.addSplit(next);
    QCOMPARE(next.id(), QStringLiteral("S0005"));

    // Unlike removeSplit(), removing all splits at once starts the numbering again at S0001.
    transaction.removeSplits();
    QCOMPARE(transaction.splitCount(), 0u);
    split = splitOn(QStringLiteral("A4"));
    transaction.addSplit(split);
    QCOMPARE(split.id(), QStringLiteral("S0001"));
}

// Four digits are a minimum width and no limit: split 10000 gets a fifth digit, and lookups have
// to cope with ids of different length.
void CorvaniTransactionTest::splitNumbersBeyondFourDigits()
{
    CorvaniTransaction transaction;
    CorvaniSplit split;
    for (int i = 0; i < 10000; ++i) {
        // The value is one less than the number in the id, as i starts at 0: S0012 holds 11 and
        // S10000 holds 9999. A lookup that lands one split off is therefore noticed.
        split = splitOn(QStringLiteral("A1"), CorvaniMoney(i, 1));
        transaction.addSplit(split);
    }
    QCOMPARE(split.id(), QStringLiteral("S10000"));
    QCOMPARE(transaction.splitById(QStringLiteral("S0012")).value(), CorvaniMoney(11, 1));
    QCOMPARE(transaction.splitById(QStringLiteral("S10000")).value(), CorvaniMoney(9999, 1));
    QCOMPARE(messageOf([&] {
                 // One past the last number given out, so the lookup must fail and not return the
                 // nearest split.
                 transaction.splitById(QStringLiteral("S10001"));
             }),
             QStringLiteral("Split not found for id 'S10001'"));
}

void CorvaniTransactionTest::addSplitFillsCallersSplit()
{
    CorvaniTransaction transaction(T1);
    CorvaniSplit split = splitOn(QStringLiteral("A1"), CorvaniMoney(5, 1));
    split.setMemo(QStringLiteral("memo"));
    transaction.addSplit(split);
    // The caller's own object has been filled in by addSplit(); the memo set before the call must
    // survive that.
    QCOMPARE(split.id(), QStringLiteral("S0001"));
    QCOMPARE(split.transactionId(), T1);
    QCOMPARE(split.memo(), QStringLiteral("memo"));
    // The stored split and the caller's split have to be equal after the call, not just share an
    // id.
    QCOMPARE(transaction.firstSplit(), split);

    // A transaction not yet stored gives a null transaction id.
    CorvaniTransaction unstored;
    CorvaniSplit other = splitOn(QStringLiteral("A1"));
    unstored.addSplit(other);
    // Checks for null and not merely for empty, because an empty string that is not null would
    // pass isEmpty() too.
    QVERIFY(other.transactionId().isNull());
}

void CorvaniTransactionTest::addSplitErrors_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("message");
    // Lacks an account as well, so the message shows that the assigned id is checked first.
    QTest::newRow("id, no account") << QStringLiteral("S0007") << QString() << QStringLiteral("Cannot add split with assigned id 'S0007'");
    QTest::newRow("id and account") << QStringLiteral("S0007") << QStringLiteral("A1") << QStringLiteral("Cannot add split with assigned id 'S0007'");
    QTest::newRow("no account") << QString() << QString() << QStringLiteral("Cannot add split that does not contain an account reference");
}

void CorvaniTransactionTest::addSplitErrors()
{
    QFETCH(QString, id);
    QFETCH(QString, account);
    QFETCH(QString, message);
    // Holds S0001 already, which is why a successful add at the end has to give S0002.
    CorvaniTransaction transaction = transactionOn({QStringLiteral("A1")});
    const CorvaniTransaction before = transaction;
    CorvaniSplit split(id);
    split.setAccountId(account);
    // Kept because addSplit() takes a reference it writes to: a refused split must come back
    // without an id or any other change.
    const CorvaniSplit original = split;
    QCOMPARE(messageOf([&] {
                 transaction.addSplit(split);
             }),
             message);
    QCOMPARE(split, original);
    QCOMPARE(transaction, before);
    // No number was used up.
    CorvaniSplit next = splitOn(QStringLiteral("A2"));
    // Equality ignores the split counter, so comparing with the earlier copy cannot show a number
    // lost to the failed call. Adding a valid split does.
    transaction.addSplit(next);
    QCOMPARE(next.id(), QStringLiteral("S0002"));
}

void CorvaniTransactionTest::modifySplit()
{
    CorvaniTransaction transaction = transactionOn({QStringLiteral("A1"), QStringLiteral("A2")});
    // A copy of the stored split; changes to it reach the transaction only through modifySplit(),
    // which finds the place by the id.
    CorvaniSplit split = transaction.splitById(QStringLiteral("S0002"));
    split.setAccountId(QStringLiteral("A9"));
    split.setValue(CorvaniMoney(3, 1));
    // modifySplit() stores the split as given and does not put the transaction's own id back, in
    // contrast to addSplit().
    split.setTransactionId(QStringLiteral("elsewhere"));
    transaction.modifySplit(split);
    QCOMPARE(transaction.splitCount(), 2u);
    QCOMPARE(transaction.splits().at(1), split);
    QCOMPARE(transaction.splits().at(1).transactionId(), QStringLiteral("elsewhere"));
    // The neighbour must be untouched, and the changed split must keep its position at index 1.
    QCOMPARE(transaction.splits().at(0).accountId(), QStringLiteral("A1"));
}

void CorvaniTransactionTest::modifySplitErrors_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("message");
    // The transaction under test holds S0001 alone, so S0005 is unknown.
    QTest::newRow("unknown id") << QStringLiteral("S0005") << QStringLiteral("A1") << QStringLiteral("Invalid split id 'S0005'");
    QTest::newRow("no id") << QString() << QStringLiteral("A1") << QStringLiteral("Invalid split id ''");
    // Both checks would fail here; the message proves that the account is looked at before the id.
    QTest::newRow("no account comes first") << QStringLiteral("S0005") << QString()
                                            << QStringLiteral("Cannot modify split that does not contain an account reference");
    // The id exists, so the missing account is the sole reason to refuse the change.
    QTest::newRow("no account, known id") << QStringLiteral("S0001") << QString()
                                          << QStringLiteral("Cannot modify split that does not contain an account reference");
}

void CorvaniTransactionTest::modifySplitErrors()
{
    QFETCH(QString, id);
    QFETCH(QString, account);
    QFETCH(QString, message);
    CorvaniTransaction transaction = transactionOn({QStringLiteral("A1")});
    const CorvaniTransaction before = transaction;
    CorvaniSplit split(id);
    split.setAccountId(account);
    QCOMPARE(messageOf([&] {
                 transaction.modifySplit(split);
             }),
             message);
    // A refused change must leave the splits and the other compared fields as they were.
    QCOMPARE(transaction, before);
}

void CorvaniTransactionTest::removeSplit()
{
    CorvaniTransaction transaction = transactionOn({QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")});
    // A split with nothing but an id is enough, since removal matches on the id and not on account
    // or amounts.
    transaction.removeSplit(CorvaniSplit(QStringLiteral("S0001")));
    QCOMPARE(splitIds(transaction), (QStringList{QStringLiteral("S0002"), QStringLiteral("S0003")}));
    const CorvaniTransaction before = transaction;
    // Removing the same id twice is an error and not a silent no-op, and the failed second call
    // must change nothing.
    QCOMPARE(messageOf([&] {
                 transaction.removeSplit(CorvaniSplit(QStringLiteral("S0001")));
             }),
             QStringLiteral("Invalid split id 'S0001'"));
    QCOMPARE(transaction, before);
}

void CorvaniTransactionTest::firstSplit()
{
    // Being const, it can be asked for its first split without any being created; the call has to
    // throw, with the transaction's id in the message.
    const CorvaniTransaction empty(T1);
    QCOMPARE(messageOf([&] {
                 empty.firstSplit();
             }),
             QStringLiteral("Transaction 'T000000000000000001' has no splits"));
    const CorvaniTransaction transaction = transactionOn({QStringLiteral("A1"), QStringLiteral("A2")});
    QCOMPARE(transaction.firstSplit().accountId(), QStringLiteral("A1"));
}

void CorvaniTransactionTest::splitByAccount_data()
{
    // The result column holds either the id of the split found or the full message of the
    // exception.
    QTest::addColumn<QStringList>("accounts");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("match");
    QTest::addColumn<QString>("result");

    // Gives S0001 on A1, S0002 on A2 and S0003 on A1. The repeated account shows that the first
    // match in stored order wins.
    const QStringList three{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A1")};
    QTest::newRow("match") << three << QStringLiteral("A1") << true << QStringLiteral("S0001");
    // With match false the search is for the first split on a different account: S0001 is on A1
    // and skipped, S0002 is on A2 and returned.
    QTest::newRow("first other") << three << QStringLiteral("A1") << false << QStringLiteral("S0002");
    QTest::newRow("other of the second") << three << QStringLiteral("A2") << false << QStringLiteral("S0001");
    QTest::newRow("missing") << three << QStringLiteral("A3") << true << QStringLiteral("Split not found for account A3");
    // The exclamation mark before the account tells a failed search for another account from a
    // failed search for the account itself.
    QTest::newRow("no other") << QStringList{QStringLiteral("A1")} << QStringLiteral("A1") << false << QStringLiteral("Split not found for account !A1");
    QTest::newRow("no splits") << QStringList() << QStringLiteral("A1") << false << QStringLiteral("Split not found for account !A1");
}

void CorvaniTransactionTest::splitByAccount()
{
    QFETCH(QStringList, accounts);
    QFETCH(QString, account);
    QFETCH(bool, match);
    QFETCH(QString, result);
    const CorvaniTransaction transaction = transactionOn(accounts);
    // The start of the expected text decides whether the row is a lookup that succeeds or one that
    // throws.
    if (!result.startsWith(QLatin1String("Split not found"))) {
        QCOMPARE(transaction.splitByAccount(account, match).id(), result);
    } else {
        QCOMPARE(messageOf([&] {
                     transaction.splitByAccount(account, match);
                 }),
                 result);
    }
}

void CorvaniTransactionTest::splitByAccountList_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<bool>("match");
    QTest::addColumn<QString>("result");

    // A9 comes first in the list but has no split. Any listed account counts, so S0002 on A2 is
    // found.
    QTest::newRow("in list") << QStringList{QStringLiteral("A9"), QStringLiteral("A2")} << true << QStringLiteral("S0002");
    QTest::newRow("not in list") << QStringList{QStringLiteral("A1")} << false << QStringLiteral("S0002");
    // Neither a1 nor a2 equals A1, so the first split already counts as not in the list. A
    // comparison that ignored case would find no split at all.
    QTest::newRow("case-sensitive") << QStringList{QStringLiteral("a1"), QStringLiteral("a2")} << false << QStringLiteral("S0001");
    // The message names the first and last id of the list and leaves out A8. The two blanks after
    // "account" are part of the expected text.
    QTest::newRow("none in list") << QStringList{QStringLiteral("A7"), QStringLiteral("A8"), QStringLiteral("A9")} << true
                                  << QStringLiteral("Split not found for account  A7...A9");
    // One exclamation mark stands before the first id and applies to the whole range.
    QTest::newRow("all in list") << QStringList{QStringLiteral("A1"), QStringLiteral("A2")} << false << QStringLiteral("Split not found for account  !A1...A2");
    // An empty list used to read its first and last element.
    QTest::newRow("empty, match") << QStringList() << true << QStringLiteral("Split not found for account  ...");
    // Every account is outside an empty list, yet the expected result is the exception and not
    // S0001.
    QTest::newRow("empty, no match") << QStringList() << false << QStringLiteral("Split not found for account  !...");
}

void CorvaniTransactionTest::splitByAccountList()
{
    QFETCH(QStringList, ids);
    QFETCH(bool, match);
    QFETCH(QString, result);
    const CorvaniTransaction transaction = transactionOn({QStringLiteral("A1"), QStringLiteral("A2")});
    if (!result.startsWith(QLatin1String("Split not found"))) {
        QCOMPARE(transaction.splitByAccount(ids, match).id(), result);
    } else {
        QCOMPARE(messageOf([&] {
                     transaction.splitByAccount(ids, match);
                 }),
                 result);
    }
}

// Payee and id lookups throw as the account lookups do, while accountReferenced() answers with a
// plain bool.
void CorvaniTransactionTest::splitByPayeeAndId()
{
    CorvaniTransaction transaction(T1);
    for (const char *payee : {"P1", "P2", "P2"}) {
        CorvaniSplit split = splitOn(QStringLiteral("A1"));
        split.setPayeeId(QString::fromLatin1(payee));
        transaction.addSplit(split);
    }
    // S0002 and S0003 share the payee P2; the earlier one is returned.
    QCOMPARE(transaction.splitByPayee(QStringLiteral("P2")).id(), QStringLiteral("S0002"));
    QCOMPARE(messageOf([&] {
                 transaction.splitByPayee(QStringLiteral("P3"));
             }),
             QStringLiteral("Split not found for payee 'P3'"));
    QCOMPARE(transaction.splitById(QStringLiteral("S0003")).payeeId(), QStringLiteral("P2"));
    QCOMPARE(messageOf([&] {
                 transaction.splitById(QStringLiteral("S0004"));
             }),
             QStringLiteral("Split not found for id 'S0004'"));
    QVERIFY(transaction.accountReferenced(QStringLiteral("A1")));
    QVERIFY(!transaction.accountReferenced(QStringLiteral("A2")));
}

void CorvaniTransactionTest::splitByIdAfterInPlaceChanges()
{
    // Ids changed through splits() break the numeric order; lookups must
    // still find every split.
    CorvaniTransaction transaction = transactionOn({QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A4")});
    // The non-const splits() gives access to the stored list itself, so the assignments below
    // bypass the numbering and checks of addSplit() and modifySplit().
    QList<CorvaniSplit> &splits = transaction.splits();
    // The ids end up as S0009, S003, S0003 and custom. A lookup that trusts the number in an id to
    // give the position, or that searches as in a sorted list, would miss some of them.
    splits[0] = CorvaniSplit(QStringLiteral("S0009"), splits[0]);
    splits[3] = CorvaniSplit(QStringLiteral("custom"), splits[3]);
    splits[1] = CorvaniSplit(QStringLiteral("S003"), splits[1]);
    QCOMPARE(transaction.splitById(QStringLiteral("S0009")).accountId(), QStringLiteral("A1"));
    QCOMPARE(transaction.splitById(QStringLiteral("custom")).accountId(), QStringLiteral("A4"));
    // S003 and S0003 have the same number but are different ids on different accounts, so the text
    // has to decide.
    QCOMPARE(transaction.splitById(QStringLiteral("S003")).accountId(), QStringLiteral("A2"));
    QCOMPARE(transaction.splitById(QStringLiteral("S0003")).accountId(), QStringLiteral("A3"));
    // Removal has to find its split in the disturbed list too.
    transaction.removeSplit(CorvaniSplit(QStringLiteral("S0009")));
    QCOMPARE(transaction.splitCount(), 3u);
}

// Ids go into messages as they are, even if they look like the place markers of QString::arg.
// Filling a template with chained arg() calls would replace a marker that came in with an earlier
// id.
void CorvaniTransactionTest::messageKeepsPlaceholdersOfIds()
{
    const CorvaniTransaction transaction = transactionOn({QStringLiteral("A1")});
    QCOMPARE(messageOf([&] {
                 transaction.splitByAccount(QStringLiteral("X%1%2"), true);
             }),
             QStringLiteral("Split not found for account X%1%2"));
    QCOMPARE(messageOf([&] {
                 transaction.splitById(QStringLiteral("%2"));
             }),
             QStringLiteral("Split not found for id '%2'"));
    // Two ids are inserted here, each shaped like a marker, so neither may be filled with the
    // other.
    QCOMPARE(messageOf([&] {
                 transaction.splitByAccount(QStringList{QStringLiteral("%3"), QStringLiteral("%1")}, true);
             }),
             QStringLiteral("Split not found for account  %3...%1"));
}

void CorvaniTransactionTest::copyUnderNewId()
{
    // Fixes the current day, so the entry date expected below does not depend on when the test
    // runs.
    const Corvani::ScopedToday today(QDate(2022, 6, 15));
    // The null id makes this a transaction not yet stored, whose splits have a null transaction
    // id.
    CorvaniTransaction original = transactionOn({QStringLiteral("A1"), QStringLiteral("A2")}, QString());
    original.setPostDate(QDate(2022, 1, 1));
    original.setValue(QStringLiteral("key"), QStringLiteral("value"));

    // The plain copy constructor takes everything over as it is; the missing entry date and
    // transaction ids are filled in only when a new id is given.
    const CorvaniTransaction plain(original);
    QVERIFY(!plain.entryDate().isValid());
    QVERIFY(plain.firstSplit().transactionId().isNull());

    // Copying under an id sets a missing entry date to the current day and passes the id on to the
    // splits, while post date and key-value pairs are kept.
    const CorvaniTransaction stored(T1, original);
    QCOMPARE(stored.id(), T1);
    QCOMPARE(stored.entryDate(), QDate(2022, 6, 15));
    QCOMPARE(stored.postDate(), QDate(2022, 1, 1));
    QCOMPARE(stored.value(QStringLiteral("key")), QStringLiteral("value"));
    for (const CorvaniSplit &split : stored.splits()) {
        QCOMPARE(split.transactionId(), T1);
    }
    // Filling in the date must happen on the copy and leave the source alone.
    QVERIFY(!original.entryDate().isValid());

    // A valid entry date stays.
    original.setEntryDate(QDate(2021, 12, 31));
    QCOMPARE(CorvaniTransaction(T1, original).entryDate(), QDate(2021, 12, 31));

    // The counter goes with the copy.
    CorvaniTransaction copy(T1, original);
    // The original already used S0001 and S0002, so the copy must give S0003, now with T1 as the
    // transaction id.
    CorvaniSplit split = splitOn(QStringLiteral("A3"));
    copy.addSplit(split);
    QCOMPARE(split.id(), QStringLiteral("S0003"));
    QCOMPARE(split.transactionId(), T1);
}

void CorvaniTransactionTest::equality()
{
    CorvaniTransaction first = transactionOn({QStringLiteral("A1"), QStringLiteral("A2")});
    first.setPostDate(QDate(2021, 3, 2));
    CorvaniTransaction second = first;
    QVERIFY(first == second);

    // The bank id takes no part in the comparison: the two differ in it and still count as equal.
    second.setBankID(QStringLiteral("BANK"));
    QVERIFY(first == second);

    // The split counter is no part of equality.
    CorvaniSplit extra = splitOn(QStringLiteral("A3"));
    // This also sets the id of extra, without which removeSplit() could not find it. The counter
    // of second has then moved on while its splits match again.
    second.addSplit(extra);
    second.removeSplit(extra);
    QVERIFY(first == second);

    // Each entry makes one call that must break equality. A field added to the comparison belongs
    // here as well.
    const std::function<void(CorvaniTransaction &)> changes[] = {
        [](CorvaniTransaction &t) {
            t.setCommodity(QStringLiteral("USD"));
        },
        [](CorvaniTransaction &t) {
            t.setMemo(QStringLiteral("memo"));
        },
        [](CorvaniTransaction &t) {
            t.setEntryDate(QDate(2021, 1, 1));
        },
        [](CorvaniTransaction &t) {
            t.setPostDate(QDate(2021, 1, 1));
        },
        [](CorvaniTransaction &t) {
            // The value is null, so the mere presence of the key has to make the difference.
            t.setValue(QStringLiteral("k"), QString());
        },
        [](CorvaniTransaction &t) {
            // Besides the id, the copy gets the current day as its entry date, because the source
            // has none.
            t = CorvaniTransaction(QStringLiteral("T2"), t);
        },
        [](CorvaniTransaction &t) {
            t.splits()[1].setMemo(QStringLiteral("x"));
        },
        [](CorvaniTransaction &t) {
            // The same splits in a different order make a different transaction.
            t.splits().swapItemsAt(0, 1);
        },
        [](CorvaniTransaction &t) {
            t.removeSplit(t.firstSplit());
        },
    };
    for (const auto &change : changes) {
        // Starts from an unchanged copy each time, so one change cannot hide behind another.
        CorvaniTransaction changed = first;
        change(changed);
        // Both operators are checked, so that they cannot drift apart.
        QVERIFY(changed != first);
        QVERIFY(!(changed == first));
    }

    // Null and empty memos count as the same, although QString can tell them apart with isNull().
    CorvaniTransaction nullMemo;
    CorvaniTransaction emptyMemo;
    emptyMemo.setMemo(QLatin1String(""));
    QVERIFY(nullMemo == emptyMemo);
}

void CorvaniTransactionTest::order_data()
{
    QTest::addColumn<QDate>("left");
    QTest::addColumn<QDate>("right");
    QTest::addColumn<bool>("less");
    QTest::addColumn<bool>("lessOrEqual");
    QTest::addColumn<bool>("greater");

    const QDate early(2020, 1, 1);
    const QDate late(2021, 1, 1);
    QTest::newRow("earlier") << early << late << true << true << false;
    QTest::newRow("later") << late << early << false << false << true;
    QTest::newRow("same") << early << early << false << true << false;
    // An invalid date sorts before any valid one, and two invalid dates count as equal.
    QTest::newRow("invalid before valid") << QDate() << early << true << true << false;
    QTest::newRow("valid after invalid") << early << QDate() << false << false << true;
    QTest::newRow("both invalid") << QDate() << QDate() << false << true << false;
}

void CorvaniTransactionTest::order()
{
    QFETCH(QDate, left);
    QFETCH(QDate, right);
    QFETCH(bool, less);
    QFETCH(bool, lessOrEqual);
    QFETCH(bool, greater);
    // The ids run against the dates on purpose: if ids broke ties, T9 would come after T1 and the
    // rows with equal dates would fail on less-or-equal.
    CorvaniTransaction a(QStringLiteral("T9"));
    a.setPostDate(left);
    CorvaniTransaction b(QStringLiteral("T1"));
    b.setPostDate(right);
    QCOMPARE(a < b, less);
    QCOMPARE(a <= b, lessOrEqual);
    QCOMPARE(a > b, greater);
}

void CorvaniTransactionTest::sums()
{
    CorvaniTransaction transaction;
    QVERIFY(transaction.splitSum().isZero());
    CorvaniSplit first = splitOn(QStringLiteral("A1"), CorvaniMoney(100, 1));
    // Shares and value now differ, which shows what is summed: the values give 100 - 33.33 =
    // 66.67, while the shares would give 4 - 33.33 = -29.33.
    first.setShares(CorvaniMoney(4, 1));
    CorvaniSplit second = splitOn(QStringLiteral("A2"), CorvaniMoney(-3333, 100));
    transaction.addSplit(first);
    transaction.addSplit(second);
    QCOMPARE(transaction.splitSum(), CorvaniMoney(6667, 100));

    // Reversal changes the sign of both shares and value; the sum covers the values, so the shares
    // are checked one by one.
    transaction.reverse();
    QCOMPARE(transaction.splitSum(), CorvaniMoney(-6667, 100));
    QCOMPARE(transaction.splits().at(0).shares(), CorvaniMoney(-4, 1));
    QCOMPARE(transaction.splits().at(1).shares(), CorvaniMoney(3333, 100));
}

void CorvaniTransactionTest::loanSplits()
{
    CorvaniTransaction transaction;
    QVERIFY(!transaction.isLoanPayment());
    QVERIFY(!transaction.hasAutoCalcSplit());
    // When nothing is found, the result is a split with an empty id and no exception, unlike the
    // lookups by account, payee or id.
    QVERIFY(transaction.amortizationSplit().id().isEmpty());

    const QString amortization = CorvaniSplit::actionName(eCorvani::Split::Action::Amortization);
    const QString interest = CorvaniSplit::actionName(eCorvani::Split::Action::Interest);
    CorvaniSplit fixedAmortization = splitOn(QStringLiteral("A1"), CorvaniMoney(10, 1));
    fixedAmortization.setAction(amortization);
    CorvaniSplit autoAmortization = splitOn(QStringLiteral("A2"), CorvaniMoney::autoCalc);
    autoAmortization.setAction(amortization);
    CorvaniSplit fixedInterest = splitOn(QStringLiteral("A3"), CorvaniMoney(2, 1));
    fixedInterest.setAction(interest);
    transaction.addSplit(fixedAmortization);
    // One amortization split makes this a loan payment even with a fixed amount, but
    // amortizationSplit() returns only one whose amount is still to be calculated.
    QVERIFY(transaction.isLoanPayment());
    QVERIFY(transaction.amortizationSplit().id().isEmpty());
    transaction.addSplit(autoAmortization);
    transaction.addSplit(fixedInterest);

    QVERIFY(transaction.hasAutoCalcSplit());
    // S0001 has the right action but a fixed amount and is passed over. The fixed interest split
    // is passed over in the same way below.
    QCOMPARE(transaction.amortizationSplit().id(), QStringLiteral("S0002"));
    QVERIFY(transaction.interestSplit().id().isEmpty());

    CorvaniSplit autoInterest = splitOn(QStringLiteral("A4"));
    // Only the shares are marked for calculation here and the value keeps its default, so the
    // shares must be enough for interestSplit() to find it.
    autoInterest.setShares(CorvaniMoney::autoCalc);
    autoInterest.setAction(interest);
    transaction.addSplit(autoInterest);
    QCOMPARE(transaction.interestSplit().id(), QStringLiteral("S0004"));
}

void CorvaniTransactionTest::stockSplit()
{
    CorvaniTransaction transaction;
    // An empty transaction must give false and not fail on a missing first split.
    QVERIFY(!transaction.isStockSplit());
    CorvaniSplit split = splitOn(QStringLiteral("A1"));
    split.setAction(CorvaniSplit::actionName(eCorvani::Split::Action::Split));
    transaction.addSplit(split);
    QVERIFY(transaction.isStockSplit());
    CorvaniSplit second = splitOn(QStringLiteral("A2"));
    second.setAction(CorvaniSplit::actionName(eCorvani::Split::Action::Split));
    transaction.addSplit(second);
    // A second split ends it, even though both carry the same action: there must be exactly one.
    QVERIFY(!transaction.isStockSplit());
}

void CorvaniTransactionTest::imported_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("imported");
    // A null string stands for a key that is not set at all, while the row "empty" stores the key
    // with an empty value.
    QTest::newRow("absent") << QString() << false;
    QTest::newRow("true") << QStringLiteral("true") << true;
    QTest::newRow("capitals") << QStringLiteral("TRUE") << true;
    QTest::newRow("yes") << QStringLiteral("yes") << false;
    QTest::newRow("empty") << QString(QLatin1String("")) << false;
}

void CorvaniTransactionTest::imported()
{
    QFETCH(QString, stored);
    QFETCH(bool, imported);
    CorvaniTransaction transaction;
    if (!stored.isNull()) {
        transaction.setValue(QStringLiteral("Imported"), stored);
    }
    QCOMPARE(transaction.isImported(), imported);

    // Whatever the row stored is replaced by the lower-case text, so capitals do not survive.
    transaction.setImported(true);
    QCOMPARE(transaction.value(QStringLiteral("Imported")), QStringLiteral("true"));
    QVERIFY(transaction.isImported());
    transaction.setImported(false);
    // Clearing the mark removes the key and does not store "false", so the pairs end up as if it
    // had never been set.
    QVERIFY(!transaction.pairs().contains(QStringLiteral("Imported")));
}

// The signature holds each account once, sorted by id and joined by a hyphen, whatever the order
// of the splits. With true, the number of splits follows each account: A3, A1, A3 becomes
// A1*1-A3*2.
void CorvaniTransactionTest::accountSignature()
{
    const CorvaniTransaction transaction = transactionOn({QStringLiteral("A3"), QStringLiteral("A1"), QStringLiteral("A3")});
    QCOMPARE(transaction.accountSignature(), QStringLiteral("A1-A3"));
    QCOMPARE(transaction.accountSignature(true), QStringLiteral("A1*1-A3*2"));
    QCOMPARE(CorvaniTransaction().accountSignature(true), QString());
}

void CorvaniTransactionTest::uniqueSortKey_data()
{
    QTest::addColumn<QDate>("postDate");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("key");
    QTest::newRow("stored id") << QDate(2021, 3, 2) << QStringLiteral("T000000000000000042") << QStringLiteral("2021-03-02-T000000000000000042");
    QTest::newRow("short id") << QDate(2020, 1, 5) << QStringLiteral("T1") << QStringLiteral("2020-01-05-T1");
    // Years 1 to 9999 are padded to four digits; without the zero, 812 would sort after 2021 as
    // text.
    QTest::newRow("early year") << QDate(812, 12, 25) << QStringLiteral("T1") << QStringLiteral("0812-12-25-T1");
    // A missing date still yields a key of the usual shape.
    QTest::newRow("no date") << QDate() << QStringLiteral("T1") << QStringLiteral("0000-00-00-T1");
    QTest::newRow("no id") << QDate(2020, 1, 5) << QString() << QStringLiteral("2020-01-05-");
    // Years before 1 are written as a hyphen and ten digits counting up from the smallest int,
    // which itself becomes 0. Year -1 is thus 2147483648 - 1 = 2147483647. Writing the plain
    // negative number would sort these years backwards.
    QTest::newRow("earliest year") << QDate(std::numeric_limits<int>::min(), 1, 1) << QStringLiteral("T1") << QStringLiteral("-0000000000-01-01-T1");
    QTest::newRow("year before 1") << QDate(-1, 3, 4) << QStringLiteral("T1") << QStringLiteral("-2147483647-03-04-T1");
    // A colon comes right after 9 in the character table, so years of five or more digits sort
    // after 9999. The padding to ten digits, the width of the largest int, keeps them in order
    // among themselves.
    QTest::newRow("year after 9999") << QDate(10000, 1, 1) << QStringLiteral("T1") << QStringLiteral(":0000010000-01-01-T1");
    QTest::newRow("latest year") << QDate(std::numeric_limits<int>::max(), 12, 31) << QStringLiteral("T1") << QStringLiteral(":2147483647-12-31-T1");
}

void CorvaniTransactionTest::uniqueSortKey()
{
    QFETCH(QDate, postDate);
    QFETCH(QString, id);
    QFETCH(QString, key);
    CorvaniTransaction transaction(id);
    transaction.setPostDate(postDate);
    QCOMPARE(transaction.uniqueSortKey(), key);
}

void CorvaniTransactionTest::sortKeysFollowDates()
{
    // Every year QDate holds, in date order: the keys must sort the same way.
    const QList<QDate> dates{QDate(std::numeric_limits<int>::min(), 1, 1),
                             QDate(std::numeric_limits<int>::min(), 12, 31),
                             QDate(-100000, 6, 1),
                             QDate(-10, 1, 1),
                             QDate(-1, 12, 31),
                             QDate(1, 1, 1),
                             QDate(812, 12, 25),
                             QDate(2024, 2, 29),
                             QDate(9999, 12, 31),
                             QDate(10000, 1, 1),
                             QDate(99999, 1, 1),
                             QDate(std::numeric_limits<int>::max(), 12, 31)};
    // Empty at first, and an empty string sorts before any key, so the first date needs no special
    // case.
    QString previous;
    for (const QDate &date : dates) {
        QVERIFY(date.isValid());
        CorvaniTransaction transaction(QStringLiteral("T000000000000000001"));
        transaction.setPostDate(date);
        const QString key = transaction.uniqueSortKey();
        // Strictly less: neighbouring dates must not share a key. The id is the same throughout,
        // so the date part alone decides. There is no year 0, so -1 is directly followed by 1.
        QVERIFY2(previous < key, qPrintable(previous + QStringLiteral(" before ") + key));
        previous = key;
    }
}

void CorvaniTransactionTest::references()
{
    CorvaniTransaction transaction = transactionOn({QStringLiteral("A1"), QStringLiteral("A2")});
    transaction.setCommodity(QStringLiteral("EUR"));
    QVERIFY(transaction.hasReferenceTo(QStringLiteral("EUR")));
    QVERIFY(transaction.hasReferenceTo(QStringLiteral("A2")));
    QVERIFY(!transaction.hasReferenceTo(QStringLiteral("A3")));

    // The new id comes first and the old one second. The commodity counts as a reference to EUR,
    // but replaceId() leaves it alone and reports false.
    QVERIFY(!transaction.replaceId(QStringLiteral("USD"), QStringLiteral("EUR")));
    QCOMPARE(transaction.commodity(), QStringLiteral("EUR"));
    QVERIFY(transaction.replaceId(QStringLiteral("A9"), QStringLiteral("A2")));
    QCOMPARE(transaction.splits().at(1).accountId(), QStringLiteral("A9"));
    QVERIFY(!transaction.hasReferenceTo(QStringLiteral("A2")));
}

void CorvaniTransactionTest::hash_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("start");
    QTest::addColumn<quint64>("hash");
    // Each step multiplies by 16 and adds the character: 97, then 97 * 16 + 98 = 1650, then 1650 *
    // 16 + 99 = 26499.
    QTest::newRow("abc") << QStringLiteral("abc") << quint64(0) << quint64(26499);
    QTest::newRow("empty") << QString() << quint64(17) << quint64(17);
    // A character whose low byte is zero adds nothing, so the start value comes back.
    QTest::newRow("zero low bytes only") << QStringLiteral("\u0100\u0200") << quint64(7) << quint64(7);
    // Long enough for bits 28 to 31 to fill up. They are cleared and combined by exclusive or into
    // bits 4 to 7: after the W, 0x4EC33157 becomes 0x0EC33117.
    QTest::newRow("folding") << QStringLiteral("Hello World") << quint64(0) << quint64(18131988);
    // A character above 0xFF adds its low byte and then its high byte as separate steps: C4, AC,
    // 20 and 78 give 0xCEE78, which is 847480. Bytes count as unsigned.
    QTest::newRow("high bytes") << QStringLiteral("\u00c4\u20acx") << quint64(0) << quint64(847480);
    QTest::newRow("start value") << QStringLiteral("abc") << quint64(12345) << quint64(50591619);
    // Three steps move the start bit from 40 to 52, and 26499 is added to it. Bits above 31 are
    // neither folded nor cut off, so the sum must be kept in 64 bits.
    QTest::newRow("carry above bit 31") << QStringLiteral("abc") << (quint64(1) << 40) << quint64(4503599627396995ULL);
    // The first step overflows: the start value acts as -1, so -16 + 97 = 81, then 1394, then
    // 22403.
    QTest::newRow("wraps at 64 bits") << QStringLiteral("abc") << quint64(0xFFFFFFFFFFFFFFFFULL) << quint64(22403);
}

void CorvaniTransactionTest::hash()
{
    QFETCH(QString, text);
    QFETCH(quint64, start);
    QFETCH(quint64, hash);
    QCOMPARE(CorvaniTransaction::hash(text, start), hash);
}

// Needs no GUI, so it runs without a display. The moc file has to be included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(CorvaniTransactionTest)

#include "corvanitransactiontest.moc"
