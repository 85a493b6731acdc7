// Transaction filter: criteria and their readers, copies, references, and
// the matching steps that need no lookup of other records (no criterion, the
// date range, accounts without categories, amounts, states, validity).

#include "corvanitransactionfilter.h"
#include "corvaniaccount.h"
#include "corvaniexception.h"
#include "corvanifile.h"
#include "corvanisplit.h"
#include "corvanitransaction.h"

#include "logcatcher.h"

#include <QTest>

#include <algorithm>

using Filter = CorvaniTransactionFilter;
using State = eCorvani::TransactionFilter::State;
using Validity = eCorvani::TransactionFilter::Validity;

// Runs with no storage attached to the engine. Record ids such as A000001 therefore stand for
// nothing that exists, and a matching test here has to keep to criteria that need no lookup, for
// instance by calling setConsiderCategory(false) before accounts are used. The last test turns
// this round and lists the operations that must fail without a storage.
class CorvaniTransactionFilterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultFilter();
    void accountConstructor();
    void idSets_data();
    void idSets();
    void idListsSwitchOnEvenWhenEmpty();
    void valueSets_data();
    void valueSets();
    void readersLeaveListsAloneWhenOff();
    void textAndNumberReaders();
    void amountBounds_data();
    void amountBounds();
    void dateCriterionSwitch_data();
    void dateCriterionSwitch();
    void clearKeepsBoundsAndFlags();
    void clearAccountFilter();
    void removeReference_data();
    void removeReference();
    void copiesAreIndependent();

    void noCriterion();
    void noCriterionOneSplit();
    void dateRange_data();
    void dateRange();
    void accountsWithoutCategories_data();
    void accountsWithoutCategories();
    void emptyAccountSetSelectsNothing();
    void dateAndAccountsCombined();
    void matchSplitWithoutAccount_data();
    void matchSplitWithoutAccount();
    void validityRejectsBeforeSplitTests();
    void matchAmount_data();
    void matchAmount();
    void splitState_data();
    void splitState();
    void validTransaction_data();
    void validTransaction();

    void matchTextOnMemo_data();
    void matchTextOnMemo();
    void splitTypeWithoutLookups_data();
    void splitTypeWithoutLookups();
    void lookupsNeedStorage_data();
    void lookupsNeedStorage();
};

namespace
{
// Expects the form "2024-05-15". Malformed text gives an invalid date, which setDateFilter() takes
// as an open end, so a typing error in a test would widen the range without notice.
QDate d(const char *iso)
{
    return QDate::fromString(QLatin1String(iso), Qt::ISODate);
}

// One split for transaction(). The value is a CorvaniMoney and is used for the shares as well.
struct Leg {
    QString account;
    CorvaniMoney value;
};

// Builds the transaction in memory with its splits in the order of the legs. That order counts in
// the tests where only the first split is reported. No legs at all is allowed and gives a
// transaction without splits.
CorvaniTransaction transaction(const QDate &postDate, const QList<Leg> &legs, const QString &id = QStringLiteral("T000000000000000001"))
{
    CorvaniTransaction t(id);
    t.setPostDate(postDate);
    for (const Leg &leg : legs) {
        CorvaniSplit split;
        split.setAccountId(leg.account);
        split.setShares(leg.value);
        split.setValue(leg.value);
        t.addSplit(split);
    }
    return t;
}

// Two splits that add up to zero, with the negative one, on the first account, in front. Tests
// that pass B and A in that order depend on B being the first split.
CorvaniTransaction transfer(const QString &from, const QString &to, const QDate &postDate = d("2024-05-15"))
{
    return transaction(postDate, {{from, CorvaniMoney(-10)}, {to, CorvaniMoney(10)}});
}

// Keeps the order of the splits, so a comparison with a list checks that order too.
QStringList accountsOf(const QVector<CorvaniSplit> &splits)
{
    QStringList ids;
    for (const CorvaniSplit &split : splits)
        ids << split.accountId();
    return ids;
}

// For reading back id sets, whose order is not fixed; the argument is a copy, so the caller's list
// stays as it was.
QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// The three ids rise in this order, so lists written as A, B, C match what sorted() returns. They
// also serve as payee and tag ids, since the filter stores an id without checking what it belongs
// to.
const QString A = QStringLiteral("A000001");
const QString B = QStringLiteral("A000002");
const QString C = QStringLiteral("A000003");
}

// --- criteria ---------------------------------------------------------------

void CorvaniTransactionFilterTest::defaultFilter()
{
    const Filter filter;
    QCOMPARE(filter.filterSet(), Filter::FilterSet());
    QVERIFY(!filter.treatTransfersAsIncomeExpense());
    QVERIFY(!filter.isInvertingText());
    // The variables passed to the readers start with a content of their own. These readers
    // overwrite them even when they return false, which leaves an empty pattern, invalid dates,
    // zero amounts and null numbers.
    QRegExp exp(QStringLiteral("x"));
    QVERIFY(!filter.textFilter(exp));
    QVERIFY(exp.isEmpty());
    QDate from = d("2000-01-01");
    QDate to = from;
    QVERIFY(!filter.dateFilter(from, to));
    QVERIFY(!from.isValid() && !to.isValid());
    CorvaniMoney low(1);
    CorvaniMoney high(1);
    QVERIFY(!filter.amountFilter(low, high));
    QVERIFY(low.isZero() && high.isZero());
    QString nrFrom = QStringLiteral("x");
    QString nrTo = QStringLiteral("x");
    QVERIFY(!filter.numberFilter(nrFrom, nrTo));
    QVERIFY(nrFrom.isNull() && nrTo.isNull());
    // While a criterion is off it restricts nothing, so the matching includes call says yes to an
    // id that was never added.
    QVERIFY(filter.includesAccount(A));
    QVERIFY(filter.includesCategory(A));
    QVERIFY(filter.includesPayee(A));
    QVERIFY(filter.includesTag(A));
}

void CorvaniTransactionFilterTest::accountConstructor()
{
    const Filter filter(A);
    QCOMPARE(filter.filterSet(), Filter::FilterSet(Filter::AccountCriterion));
    QStringList ids;
    QVERIFY(filter.accounts(ids));
    QCOMPARE(ids, QStringList{A});
    QVERIFY(filter.includesAccount(A));
    // Once the criterion is on, only ids in the set are included.
    QVERIFY(!filter.includesAccount(B));

    // An empty id switches the criterion on over an empty set.
    const Filter none{QString()};
    QCOMPARE(none.filterSet(), Filter::FilterSet(Filter::AccountCriterion));
    ids.clear();
    QVERIFY(none.accounts(ids));
    QVERIFY(ids.isEmpty());
}

void CorvaniTransactionFilterTest::idSets_data()
{
    // The kind picks the branch in the three lambdas of idSets(), and the bit is the one criterion
    // that branch is expected to switch on.
    QTest::addColumn<int>("kind");
    QTest::addColumn<uint>("bit");
    QTest::newRow("accounts") << 0 << uint(Filter::AccountCriterion);
    QTest::newRow("categories") << 1 << uint(Filter::CategoryCriterion);
    QTest::newRow("payees") << 2 << uint(Filter::PayeeCriterion);
    QTest::newRow("tags") << 3 << uint(Filter::TagCriterion);
}

void CorvaniTransactionFilterTest::idSets()
{
    QFETCH(int, kind);
    QFETCH(uint, bit);

    Filter filter;
    // The return type is deduced, so the calls in all branches have to return the same type. The
    // filter is captured by reference and keeps its state from one call to the next.
    auto add = [&](const QString &id) {
        switch (kind) {
        case 0:
            return filter.addAccount(id);
        case 1:
            return filter.addCategory(id);
        case 2:
            return filter.addPayee(id);
        default:
            return filter.addTag(id);
        }
    };
    auto read = [&](QStringList &list) {
        switch (kind) {
        case 0:
            return filter.accounts(list);
        case 1:
            return filter.categories(list);
        case 2:
            return filter.payees(list);
        default:
            return filter.tags(list);
        }
    };
    auto includes = [&](const QString &id) {
        switch (kind) {
        case 0:
            return filter.includesAccount(id);
        case 1:
            return filter.includesCategory(id);
        case 2:
            return filter.includesPayee(id);
        default:
            return filter.includesTag(id);
        }
    };

    QVERIFY(includes(A));
    // The null id is not stored but does switch the criterion on. The set is now empty, so A,
    // included a moment ago, is refused, and the null id is refused as well.
    add(QString());
    QCOMPARE(uint(filter.filterSet()), bit);
    QVERIFY(!includes(A));
    QVERIFY(!includes(QString()));

    add(A);
    add(B);
    add(A);
    // After real ids a null id changes nothing: A, B, A and null leave just A and B in the set.
    add(QString());
    QCOMPARE(uint(filter.filterSet()), bit);
    // Appended after what the list held, without duplicates.
    QStringList list{QStringLiteral("before")};
    QVERIFY(read(list));
    QCOMPARE(list.first(), QStringLiteral("before"));
    // Only the part behind the old entry is sorted, as the set gives its ids in no fixed order.
    QCOMPARE(sorted(list.mid(1)), (QStringList{A, B}));
    QVERIFY(includes(A));
    QVERIFY(includes(B));
    QVERIFY(!includes(C));
}

void CorvaniTransactionFilterTest::idListsSwitchOnEvenWhenEmpty()
{
    Filter filter;
    // An empty list means that no account is selected, not that accounts are unrestricted.
    filter.addAccount(QStringList());
    QCOMPARE(filter.filterSet(), Filter::FilterSet(Filter::AccountCriterion));
    filter.addCategory(QStringList());
    // The second criterion joins the first without switching it off.
    QCOMPARE(filter.filterSet(), Filter::AccountCriterion | Filter::CategoryCriterion);

    filter.addAccount(QStringList{A, B, A, QString()});
    filter.addCategory(QStringList{C});
    QStringList accounts;
    QVERIFY(filter.accounts(accounts));
    // From A, B, A and a null id, the duplicate and the null id are dropped.
    QCOMPARE(sorted(accounts), (QStringList{A, B}));
    QStringList categories;
    QVERIFY(filter.categories(categories));
    QCOMPARE(categories, QStringList{C});
}

void CorvaniTransactionFilterTest::valueSets_data()
{
    // As in idSets_data(), the kind picks the branch and the bit is the single criterion expected
    // afterwards.
    QTest::addColumn<int>("kind");
    QTest::addColumn<uint>("bit");
    QTest::newRow("types") << 0 << uint(Filter::TypeCriterion);
    QTest::newRow("states") << 1 << uint(Filter::StateCriterion);
    QTest::newRow("validities") << 2 << uint(Filter::ValidityCriterion);
}

void CorvaniTransactionFilterTest::valueSets()
{
    QFETCH(int, kind);
    QFETCH(uint, bit);

    Filter filter;
    auto add = [&](int value) {
        switch (kind) {
        case 0:
            return filter.addType(value);
        case 1:
            return filter.addState(value);
        default:
            return filter.addValidity(value);
        }
    };
    auto read = [&](QList<int> &list) {
        switch (kind) {
        case 0:
            return filter.types(list);
        case 1:
            return filter.states(list);
        default:
            return filter.validities(list);
        }
    };
    auto first = [&](int &value) {
        switch (kind) {
        case 0:
            return filter.firstType(value);
        case 1:
            return filter.firstState(value);
        default:
            return filter.firstValidity(value);
        }
    };

    int value = -5;
    QVERIFY(!first(value));
    // With the criterion off the variable keeps its old value, so the return value must be checked
    // before it is used.
    QCOMPARE(value, -5);

    add(2);
    add(2);
    // Values outside the enumerations are kept; they never match.
    add(99);
    QCOMPARE(uint(filter.filterSet()), bit);
    QList<int> list{7};
    QVERIFY(read(list));
    // The list held 7 and gets 2 and 99 behind it; the repeated 2 is stored once.
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.first(), 7);
    list.removeFirst();
    std::sort(list.begin(), list.end());
    QCOMPARE(list, (QList<int>{2, 99}));
    QVERIFY(first(value));
    // Either of the two values is accepted, because the set has no fixed order and no caller
    // should count on getting the smallest or the oldest.
    QVERIFY(value == 2 || value == 99);
}

void CorvaniTransactionFilterTest::readersLeaveListsAloneWhenOff()
{
    Filter filter;
    filter.addTag(A);
    filter.addState(1);
    // Two criteria were on before this call, so the test also shows that switching off empties
    // what the readers would otherwise return.
    filter.clear();

    QStringList ids{QStringLiteral("kept")};
    QVERIFY(!filter.accounts(ids));
    QVERIFY(!filter.categories(ids));
    QVERIFY(!filter.payees(ids));
    QVERIFY(!filter.tags(ids));
    // The list readers leave their argument untouched when they return false, unlike the readers
    // for text, dates, amounts and numbers, which write to it in either case.
    QCOMPARE(ids, QStringList{QStringLiteral("kept")});
    QList<int> values{42};
    QVERIFY(!filter.types(values));
    QVERIFY(!filter.states(values));
    QVERIFY(!filter.validities(values));
    QCOMPARE(values, QList<int>{42});
    int first = 42;
    QVERIFY(!filter.firstType(first));
    QVERIFY(!filter.firstState(first));
    QVERIFY(!filter.firstValidity(first));
    QCOMPARE(first, 42);
}

void CorvaniTransactionFilterTest::textAndNumberReaders()
{
    Filter filter;
    const QRegExp pattern(QStringLiteral("ab*"), Qt::CaseInsensitive, QRegExp::Wildcard);
    filter.setTextFilter(pattern, true);
    filter.setNumberFilter(QStringLiteral("100"), QString());
    // One open end is enough to make the number criterion count as set.
    QCOMPARE(filter.filterSet(), Filter::TextCriterion | Filter::NumberCriterion);

    QRegExp exp;
    QVERIFY(filter.textFilter(exp));
    // QRegExp compares pattern, case sensitivity and syntax, so all three have to survive being
    // stored.
    QCOMPARE(exp, pattern);
    QVERIFY(filter.isInvertingText());
    QString from;
    QString to = QStringLiteral("x");
    QVERIFY(filter.numberFilter(from, to));
    QCOMPARE(from, QStringLiteral("100"));
    // The open end comes back as an empty text and replaces the "x" that was there.
    QVERIFY(to.isEmpty());

    // A later call replaces the inversion along with the pattern.
    filter.setTextFilter(pattern, false);
    QVERIFY(!filter.isInvertingText());
}

void CorvaniTransactionFilterTest::amountBounds_data()
{
    QTest::addColumn<CorvaniMoney>("first");
    QTest::addColumn<CorvaniMoney>("second");
    QTest::addColumn<CorvaniMoney>("low");
    QTest::addColumn<CorvaniMoney>("high");
    // The signs are dropped first, which gives 10 and 5, and then the two are put in order: 5 to
    // 10.
    QTest::newRow("-10 and 5") << CorvaniMoney(-10) << CorvaniMoney(5) << CorvaniMoney(5) << CorvaniMoney(10);
    QTest::newRow("in order") << CorvaniMoney(1) << CorvaniMoney(2) << CorvaniMoney(1) << CorvaniMoney(2);
    // Without signs these are 7 and 3, which are swapped to 3 and 7.
    QTest::newRow("reversed") << CorvaniMoney(7) << CorvaniMoney(-3) << CorvaniMoney(3) << CorvaniMoney(7);
    QTest::newRow("single") << CorvaniMoney(1250, 100) << CorvaniMoney(1250, 100) << CorvaniMoney(1250, 100) << CorvaniMoney(1250, 100);
}

void CorvaniTransactionFilterTest::amountBounds()
{
    QFETCH(CorvaniMoney, first);
    QFETCH(CorvaniMoney, second);
    QFETCH(CorvaniMoney, low);
    QFETCH(CorvaniMoney, high);

    Filter filter;
    filter.setAmountFilter(first, second);
    // Setting both bounds switches on this one criterion and nothing else.
    QCOMPARE(filter.filterSet(), Filter::FilterSet(Filter::AmountCriterion));
    CorvaniMoney from;
    CorvaniMoney to;
    QVERIFY(filter.amountFilter(from, to));
    QCOMPARE(from, low);
    QCOMPARE(to, high);
}

void CorvaniTransactionFilterTest::dateCriterionSwitch_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("active");
    QTest::newRow("both") << d("2024-01-01") << d("2024-01-31") << true;
    // One valid date is enough to switch the criterion on; the other end then stays open.
    QTest::newRow("from only") << d("2024-01-01") << QDate() << true;
    QTest::newRow("to only") << QDate() << d("2024-01-31") << true;
    QTest::newRow("neither") << QDate() << QDate() << false;
}

void CorvaniTransactionFilterTest::dateCriterionSwitch()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, active);

    Filter filter;
    filter.addPayee(A);
    // An earlier range is set first, so the last row has an active criterion to switch off, and
    // traces of 1999 would show in the dates read back.
    filter.setDateFilter(d("1999-01-01"), d("1999-02-01"));
    filter.setDateFilter(from, to);
    // The payee criterion was set beforehand and must survive both the switching on and the
    // switching off of the date.
    QCOMPARE(filter.filterSet(), active ? Filter::PayeeCriterion | Filter::DateCriterion : Filter::FilterSet(Filter::PayeeCriterion));
    QDate start;
    QDate end;
    QCOMPARE(filter.dateFilter(start, end), active);
    // The dates come back as given in each row, including the invalid ones, whether the criterion
    // is on or not.
    QCOMPARE(start, from);
    QCOMPARE(end, to);
}

void CorvaniTransactionFilterTest::clearKeepsBoundsAndFlags()
{
    Filter filter;
    const QRegExp pattern(QStringLiteral("rent"));
    filter.setTextFilter(pattern, true);
    filter.addAccount(A);
    filter.addCategory(B);
    filter.addPayee(C);
    filter.addTag(C);
    filter.addType(1);
    filter.addState(2);
    filter.addValidity(1);
    filter.setNumberFilter(QStringLiteral("1"), QStringLiteral("9"));
    filter.setDateFilter(d("2024-01-01"), d("2024-12-31"));
    filter.setAmountFilter(CorvaniMoney(1), CorvaniMoney(2));
    filter.setTreatTransfersAsIncomeExpense(true);
    // 0x7ff is eleven bits, one for each criterion switched on above. The treatment of transfers
    // is a flag of its own and has no bit here.
    QCOMPARE(uint(filter.filterSet()), 0x7ffu);

    filter.clear();
    QCOMPARE(filter.filterSet(), Filter::FilterSet());
    // The inversion and the dates are reset together with the criteria, whereas the treatment of
    // transfers below keeps its setting.
    QVERIFY(!filter.isInvertingText());
    QVERIFY(!filter.fromDate().isValid());
    QVERIFY(!filter.toDate().isValid());
    QVERIFY(filter.treatTransfersAsIncomeExpense());

    // The bounds stay behind the switched-off criteria.
    QRegExp exp;
    // The reader returns false but still hands out the old pattern, so a caller that ignores the
    // return value would go on using a criterion that is off.
    QVERIFY(!filter.textFilter(exp));
    QCOMPARE(exp, pattern);
    QString nrFrom;
    QString nrTo;
    QVERIFY(!filter.numberFilter(nrFrom, nrTo));
    QCOMPARE(nrFrom, QStringLiteral("1"));
    QCOMPARE(nrTo, QStringLiteral("9"));
    CorvaniMoney low;
    CorvaniMoney high;
    QVERIFY(!filter.amountFilter(low, high));
    QCOMPARE(low, CorvaniMoney(1));
    QCOMPARE(high, CorvaniMoney(2));

    // The sets are empty: adding again starts afresh.
    filter.addAccount(B);
    QStringList ids;
    QVERIFY(filter.accounts(ids));
    // A was in the set before clear() and must not come back when the criterion is switched on
    // again by B.
    QCOMPARE(ids, QStringList{B});
    filter.addState(3);
    QList<int> states;
    QVERIFY(filter.states(states));
    QCOMPARE(states, QList<int>{3});
}

void CorvaniTransactionFilterTest::clearAccountFilter()
{
    Filter filter;
    filter.addAccount(QStringList{A, B});
    // This empties the set but leaves the criterion on, so the filter now selects no account at
    // all. To lift the restriction the criterion has to be switched off, as clear() does along
    // with the rest.
    filter.clearAccountFilter();
    QCOMPARE(filter.filterSet(), Filter::FilterSet(Filter::AccountCriterion));
    QStringList ids;
    QVERIFY(filter.accounts(ids));
    QVERIFY(ids.isEmpty());
    QVERIFY(!filter.includesAccount(A));

    // Also on a filter that had no account criterion at all.
    Filter fresh;
    fresh.clearAccountFilter();
    QCOMPARE(fresh.filterSet(), Filter::FilterSet(Filter::AccountCriterion));
}

void CorvaniTransactionFilterTest::removeReference_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("accounts");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QStringList>("payees");
    QTest::addColumn<QStringList>("tags");
    // The expected debug message; an empty text stands for no message at all.
    QTest::addColumn<QString>("logged");

    // A is an account and a payee, B a category and a tag, C a tag.
    QTest::newRow("account before payee") << A << QStringList() << QStringList{B} << QStringList{A} << QStringList{B, C}
                                          << QStringLiteral("Remove account 'A000001' from report");
    // B leaves the categories but stays among the tags: the sets are tried one after the other,
    // and only the first one that holds the id is changed.
    QTest::newRow("category before tag") << B << QStringList{A} << QStringList() << QStringList{A} << QStringList{B, C}
                                         << QStringLiteral("Remove category 'A000002' from report");
    QTest::newRow("tag") << C << QStringList{A} << QStringList{B} << QStringList{A} << QStringList{B} << QStringLiteral("Remove tag 'A000003' from report");
    // An id found in no set leaves the four lists as they were and logs nothing.
    QTest::newRow("unknown") << QStringLiteral("X") << QStringList{A} << QStringList{B} << QStringList{A} << QStringList{B, C} << QString();
}

void CorvaniTransactionFilterTest::removeReference()
{
    QFETCH(QString, id);
    QFETCH(QStringList, accounts);
    QFETCH(QStringList, categories);
    QFETCH(QStringList, payees);
    QFETCH(QStringList, tags);
    QFETCH(QString, logged);

    Filter filter;
    filter.addAccount(A);
    filter.addCategory(B);
    filter.addPayee(A);
    filter.addTag(B);
    filter.addTag(C);
    // Taken before the removal, for the comparison that no criterion was switched off on the way.
    const Filter::FilterSet before = filter.filterSet();

    // Has to exist before removeReference() is called, because it collects the messages written
    // from then on.
    LogCatcher log;
    filter.removeReference(id);
    // The whole list is compared, so a second message for the same id would fail the test as well.
    QCOMPARE(log.texts(QtDebugMsg), logged.isEmpty() ? QStringList() : QStringList{logged});
    // Criteria stay on, even over a set that became empty.
    QCOMPARE(filter.filterSet(), before);

    QStringList list;
    filter.accounts(list);
    QCOMPARE(sorted(list), accounts);
    // The readers append, so without this the accounts would still be in front of the categories.
    list.clear();
    filter.categories(list);
    QCOMPARE(sorted(list), categories);
    list.clear();
    filter.payees(list);
    QCOMPARE(sorted(list), payees);
    list.clear();
    filter.tags(list);
    QCOMPARE(sorted(list), tags);
}

void CorvaniTransactionFilterTest::copiesAreIndependent()
{
    Filter original;
    original.addAccount(A);
    original.setDateFilter(d("2024-01-01"), QDate());

    Filter copy(original);
    // Both changes go to the copy only; the original must keep its single account and its date
    // criterion.
    copy.addAccount(B);
    copy.setDateFilter(QDate(), QDate());
    QStringList ids;
    original.accounts(ids);
    QCOMPARE(ids, QStringList{A});
    QVERIFY(original.filterSet().testFlag(Filter::DateCriterion));

    Filter assigned;
    assigned.addPayee(C);
    // Assignment replaces the old content: the payee criterion set just before must be gone and
    // not merged in.
    assigned = original;
    QCOMPARE(assigned.filterSet(), original.filterSet());
    assigned.clear();
    QVERIFY(original.filterSet().testFlag(Filter::AccountCriterion));

    // A moved-from filter stays usable.
    Filter moved(std::move(copy));
    ids.clear();
    moved.accounts(ids);
    QCOMPARE(sorted(ids), (QStringList{A, B}));
    // The source of the move ends up without its accounts and criteria, so only the tag criterion
    // is on after this call.
    copy.addTag(C);
    QCOMPARE(copy.filterSet(), Filter::FilterSet(Filter::TagCriterion));
    // The target was cleared above, so account B can only have come from the filter that was
    // moved.
    assigned = std::move(moved);
    QVERIFY(assigned.includesAccount(B));
}

// --- matching without lookups ---------------------------------------------------

void CorvaniTransactionFilterTest::noCriterion()
{
    Filter filter;
    const CorvaniTransaction t = transaction(d("2024-05-15"), {{A, CorvaniMoney(-10)}, {B, CorvaniMoney(4)}, {C, CorvaniMoney(6)}});
    // With no criterion set every split passes, in the order of the transaction.
    QCOMPARE(accountsOf(filter.matchingSplits(t)), (QStringList{A, B, C}));
    QCOMPARE(filter.matchingSplitsCount(t), 3u);
    QVERIFY(filter.match(t));
    // Counting built no list and left the next run complete.
    QCOMPARE(filter.matchingSplits(t).size(), 3);

    // Even an unrestricted filter rejects a transaction without splits, because a match means that
    // at least one split is reported.
    const CorvaniTransaction empty = transaction(d("2024-05-15"), {});
    QVERIFY(filter.matchingSplits(empty).isEmpty());
    QCOMPARE(filter.matchingSplitsCount(empty), 0u);
    QVERIFY(!filter.match(empty));
}

void CorvaniTransactionFilterTest::noCriterionOneSplit()
{
    // Without report all splits a matching transaction gives its first split.
    Filter filter;
    filter.setReportAllSplits(false);
    const CorvaniTransaction t = transaction(d("2024-05-15"), {{B, CorvaniMoney(-10)}, {A, CorvaniMoney(10)}});
    QCOMPARE(accountsOf(filter.matchingSplits(t)), QStringList{B});
    QCOMPARE(filter.matchingSplitsCount(t), 1u);
    QVERIFY(filter.match(t));

    // Asking for one split does not invent one: without splits the count stays 0 and not 1.
    const CorvaniTransaction empty = transaction(d("2024-05-15"), {});
    QVERIFY(filter.matchingSplits(empty).isEmpty());
    QCOMPARE(filter.matchingSplitsCount(empty), 0u);
}

void CorvaniTransactionFilterTest::dateRange_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QDate>("posted");
    QTest::addColumn<bool>("reportAll");
    QTest::addColumn<uint>("count");

    // Both ends belong to the range. 2024 is a leap year, so the day before 1 March in the first
    // row is 29 February.
    const QDate from = d("2024-03-01");
    const QDate to = d("2024-03-31");
    QTest::newRow("day before") << from << to << d("2024-02-29") << true << 0u;
    QTest::newRow("first day") << from << to << from << true << 2u;
    QTest::newRow("last day") << from << to << to << true << 2u;
    QTest::newRow("day after") << from << to << d("2024-04-01") << true << 0u;
    // An invalid start date sets no lower limit, so a date far in the past passes.
    QTest::newRow("open start") << QDate() << to << d("1900-01-01") << true << 2u;
    QTest::newRow("open end") << from << QDate() << d("2999-12-31") << true << 2u;
    QTest::newRow("open end, before") << from << QDate() << d("2024-02-01") << true << 0u;
    // The count falls from 2 to 1 since only one split per transaction is reported, but outside
    // the range it is 0 in both modes.
    QTest::newRow("one split, inside") << from << to << d("2024-03-15") << false << 1u;
    QTest::newRow("one split, outside") << from << to << d("2024-04-15") << false << 0u;
}

void CorvaniTransactionFilterTest::dateRange()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QDate, posted);
    QFETCH(bool, reportAll);
    QFETCH(uint, count);

    Filter filter;
    filter.setReportAllSplits(reportAll);
    filter.setDateFilter(from, to);
    const CorvaniTransaction t = transfer(A, B, posted);
    // Counting, listing and matching have to agree for each row, so a change to one of them that
    // leaves the others behind shows here.
    QCOMPARE(filter.matchingSplitsCount(t), count);
    QCOMPARE(uint(filter.matchingSplits(t).size()), count);
    QCOMPARE(filter.match(t), count != 0);
}

void CorvaniTransactionFilterTest::accountsWithoutCategories_data()
{
    QTest::addColumn<QStringList>("filterAccounts");
    QTest::addColumn<bool>("reportAll");
    QTest::addColumn<QStringList>("splits");
    QTest::addColumn<QStringList>("matched");

    // Without telling categories apart, the account test needs no lookup.
    QTest::newRow("one of two, all splits") << QStringList{A} << true << QStringList{A, B} << QStringList{A};
    QTest::newRow("second of two, all splits") << QStringList{B} << true << QStringList{A, B} << QStringList{B};
    QTest::newRow("both") << QStringList{A, B} << true << QStringList{A, B} << QStringList{A, B};
    // The criterion is on and neither split is in the set, so the whole transaction is rejected.
    QTest::newRow("neither") << QStringList{C} << true << QStringList{A, B} << QStringList();
    // One split per transaction: its first, whichever split passed.
    QTest::newRow("first split reported") << QStringList{B} << false << QStringList{A, B} << QStringList{A};
    // The first split is reported only for a transaction that matched; here none of its splits
    // passed.
    QTest::newRow("no match, one split") << QStringList{C} << false << QStringList{A, B} << QStringList();
}

void CorvaniTransactionFilterTest::accountsWithoutCategories()
{
    QFETCH(QStringList, filterAccounts);
    QFETCH(bool, reportAll);
    QFETCH(QStringList, splits);
    QFETCH(QStringList, matched);

    Filter filter;
    // Must be off here: telling accounts from categories would look each account up in the engine,
    // which throws without a storage.
    filter.setConsiderCategory(false);
    filter.setReportAllSplits(reportAll);
    filter.addAccount(filterAccounts);
    QList<Leg> legs;
    for (const QString &account : splits)
        legs.append({account, CorvaniMoney(1)});
    const CorvaniTransaction t = transaction(d("2024-05-15"), legs);
    QCOMPARE(accountsOf(filter.matchingSplits(t)), matched);
    QCOMPARE(filter.matchingSplitsCount(t), uint(matched.size()));

    // The filter made from an account id behaves like the one-split form.
    if (filterAccounts.size() == 1 && !reportAll) {
        // This filter is used without setConsiderCategory(false) and must still run with no
        // storage, so the constructor itself has to leave out the category lookup and ask for a
        // single split.
        Filter byId(filterAccounts.first());
        QCOMPARE(accountsOf(byId.matchingSplits(t)), matched);
    }
}

void CorvaniTransactionFilterTest::emptyAccountSetSelectsNothing()
{
    const CorvaniTransaction t = transfer(A, B);
    Filter emptyId;
    emptyId.setConsiderCategory(false);
    // The criterion is on over an empty set, which rejects every account and does not let every
    // account through.
    emptyId.addAccount(QString());
    QVERIFY(!emptyId.match(t));
    QVERIFY(emptyId.matchingSplits(t).isEmpty());

    Filter cleared;
    cleared.setConsiderCategory(false);
    cleared.addAccount(A);
    // Checked first, so that the rejection after clearAccountFilter() can only come from that
    // call.
    QVERIFY(cleared.match(t));
    cleared.clearAccountFilter();
    QVERIFY(!cleared.match(t));
    QCOMPARE(cleared.matchingSplitsCount(t), 0u);
}

void CorvaniTransactionFilterTest::dateAndAccountsCombined()
{
    Filter filter;
    filter.setConsiderCategory(false);
    filter.addAccount(QStringList{A, C});
    filter.setDateFilter(d("2024-05-01"), d("2024-05-31"));

    // The last day still belongs to the range, and of the two splits only the one on A is in the
    // set.
    QCOMPARE(accountsOf(filter.matchingSplits(transfer(B, A, d("2024-05-31")))), QStringList{A});
    QVERIFY(!filter.match(transfer(B, A, d("2024-06-01"))));
    // The date is fine here, so the rejection comes from the accounts alone.
    QVERIFY(!filter.match(transfer(B, B, d("2024-05-15"))));
    // Both accounts are in the set and come back in transaction order, C before A, not in the
    // order in which they were added to the filter.
    QCOMPARE(accountsOf(filter.matchingSplits(transfer(C, A, d("2024-05-01")))), (QStringList{C, A}));

    filter.setReportAllSplits(false);
    // A is the split that passed, but B is the first of the transaction and is the one reported.
    QCOMPARE(accountsOf(filter.matchingSplits(transfer(B, A, d("2024-05-15")))), QStringList{B});
    QCOMPARE(filter.matchingSplitsCount(transfer(C, A, d("2024-05-15"))), 1u);
}

void CorvaniTransactionFilterTest::matchSplitWithoutAccount_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<bool>("matches");
    // Memo "Coffee" holds the pattern; the amounts run from 2 to 4.
    QTest::newRow("text and amount") << 3 << false << true;
    QTest::newRow("amount outside") << 5 << false << false;
    // The amount 3 is in range, so the row fails on the text alone. Inversion applies to the text
    // test and not to the result as a whole.
    QTest::newRow("text inverted") << 3 << true << false;
}

void CorvaniTransactionFilterTest::matchSplitWithoutAccount()
{
    QFETCH(int, value);
    QFETCH(bool, invert);
    QFETCH(bool, matches);

    // A split without account is matched against the empty account, which
    // needs no lookup.
    Filter filter;
    filter.setTextFilter(QRegExp(QStringLiteral("off")), invert);
    // The second bound loses its sign, so the range is 2 to 4: the value 3 passes and 5 does not.
    filter.setAmountFilter(CorvaniMoney(2), CorvaniMoney(-4));
    CorvaniSplit split;
    split.setMemo(QStringLiteral("Coffee"));
    split.setValue(CorvaniMoney(value));
    split.setShares(CorvaniMoney(value));
    QCOMPARE(filter.match(split), matches);
}

void CorvaniTransactionFilterTest::validityRejectsBeforeSplitTests()
{
    // The validity check runs on the whole transaction before any split test.
    Filter filter;
    filter.addValidity(int(Validity::Valid));
    const CorvaniTransaction unbalanced = transaction(d("2024-05-15"), {{A, CorvaniMoney(-10)}, {B, CorvaniMoney(9)}});
    // The values add up to -1. With no storage attached a later step that looks up the accounts
    // would throw, so a plain false shows that the transaction was rejected before that.
    QVERIFY(!filter.match(unbalanced));
    QVERIFY(filter.matchingSplits(unbalanced).isEmpty());

    Filter invalidOnly;
    invalidOnly.addValidity(int(Validity::Invalid));
    // The opposite case: a balanced transaction is rejected when only invalid ones are wanted,
    // again without a lookup.
    QVERIFY(!invalidOnly.match(transfer(A, B)));
}

void CorvaniTransactionFilterTest::matchAmount_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<CorvaniMoney>("value");
    QTest::addColumn<CorvaniMoney>("shares");
    QTest::addColumn<bool>("matches");

    // The filter is set with -10 and 5, so it holds 5 to 10.
    QTest::newRow("value -7") << true << CorvaniMoney(-7) << CorvaniMoney(-7) << true;
    // One of the two is enough: the value 3 is below the range, but the 7 shares are inside it.
    QTest::newRow("shares 7") << true << CorvaniMoney(3) << CorvaniMoney(7) << true;
    QTest::newRow("neither") << true << CorvaniMoney(3) << CorvaniMoney(3) << false;
    // The bounds belong to the range, 5 here and 10 in the next row, where the value is -10 and
    // counts as 10.
    QTest::newRow("lower bound") << true << CorvaniMoney(5) << CorvaniMoney(1) << true;
    QTest::newRow("upper bound") << true << CorvaniMoney(-10) << CorvaniMoney(1) << true;
    // 1001 over 100 is 10.01, just over the upper bound of 10. The next row has -4.99, which
    // counts as 4.99 and is just under 5.
    QTest::newRow("just above") << true << CorvaniMoney(1001, 100) << CorvaniMoney(1001, 100) << false;
    QTest::newRow("just below") << true << CorvaniMoney(-499, 100) << CorvaniMoney(0) << false;
    QTest::newRow("negative lower bound") << true << CorvaniMoney(-5) << CorvaniMoney(0) << true;
    QTest::newRow("negative just above") << true << CorvaniMoney(-1001, 100) << CorvaniMoney(0) << false;
    QTest::newRow("positive just below") << true << CorvaniMoney(499, 100) << CorvaniMoney(0) << false;
    // The same amounts as in the row "neither", which is rejected while the criterion is on.
    QTest::newRow("criterion off") << false << CorvaniMoney(3) << CorvaniMoney(3) << true;
}

void CorvaniTransactionFilterTest::matchAmount()
{
    QFETCH(bool, active);
    QFETCH(CorvaniMoney, value);
    QFETCH(CorvaniMoney, shares);
    QFETCH(bool, matches);

    Filter filter;
    filter.setAmountFilter(CorvaniMoney(-10), CorvaniMoney(5));
    // Clearing leaves the bounds 5 and 10 in place, so a value of 3 passes only if matchAmount()
    // looks at the criterion before it looks at the bounds.
    if (!active)
        filter.clear();
    CorvaniSplit split;
    split.setValue(value);
    split.setShares(shares);
    QCOMPARE(filter.matchAmount(split), matches);
}

void CorvaniTransactionFilterTest::splitState_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("state");
    QTest::newRow("unknown") << -1 << int(State::NotReconciled);
    QTest::newRow("not reconciled") << 0 << int(State::NotReconciled);
    QTest::newRow("cleared") << 1 << int(State::Cleared);
    QTest::newRow("reconciled") << 2 << int(State::Reconciled);
    QTest::newRow("finalized") << 3 << int(State::Finalized);
    // A flag outside the known values falls back to not reconciled, as the unknown flag -1 does.
    QTest::newRow("out of range") << 7 << int(State::NotReconciled);
}

void CorvaniTransactionFilterTest::splitState()
{
    QFETCH(int, flag);
    QFETCH(int, state);
    CorvaniSplit split;
    split.setReconcileFlag(static_cast<eCorvani::Split::State>(flag));
    // A default filter is enough, because the mapping depends on the split and not on the criteria
    // that are set.
    QCOMPARE(Filter().splitState(split), state);
}

void CorvaniTransactionFilterTest::validTransaction_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("validity");
    // Valid means that the values add up to zero: -10, 4 and 6 do, while -10 and 9 leave -1.
    QTest::newRow("balanced") << QList<int>{-10, 4, 6} << int(Validity::Valid);
    QTest::newRow("unbalanced") << QList<int>{-10, 9} << int(Validity::Invalid);
    QTest::newRow("one split") << QList<int>{5} << int(Validity::Invalid);
    // The number of splits plays no part: a single split of zero adds up to zero, and so does a
    // transaction with no splits in the last row.
    QTest::newRow("zero split") << QList<int>{0} << int(Validity::Valid);
    QTest::newRow("no split") << QList<int>() << int(Validity::Valid);
}

void CorvaniTransactionFilterTest::validTransaction()
{
    QFETCH(QList<int>, values);
    QFETCH(int, validity);
    QList<Leg> legs;
    // All splits go to the same account, since only their values matter for validity.
    for (int value : values)
        legs.append({A, CorvaniMoney(value)});
    QCOMPARE(Filter().validTransaction(transaction(d("2024-05-15"), legs)), validity);
}

void CorvaniTransactionFilterTest::matchTextOnMemo_data()
{
    QTest::addColumn<QRegExp>("pattern");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<bool>("matches");

    // The memo is searched first; a hit there needs no other record.
    QTest::newRow("plain") << QRegExp(QStringLiteral("rent")) << false << true;
    // The hit spans the end of "rent" and the start of "for", so the memo is searched at any
    // position and not word by word.
    QTest::newRow("anywhere") << QRegExp(QStringLiteral("nt f")) << false << true;
    QTest::newRow("inverted") << QRegExp(QStringLiteral("rent")) << true << false;
    // "r*t" does not cover the whole memo, which begins with "Monthly", so wildcard patterns too
    // are searched within the text and not matched against all of it.
    QTest::newRow("wildcard") << QRegExp(QStringLiteral("r*t"), Qt::CaseSensitive, QRegExp::Wildcard) << false << true;
    QTest::newRow("case insensitive") << QRegExp(QStringLiteral("MONTHLY"), Qt::CaseInsensitive) << false << true;
    // The anchors tie the pattern to the whole memo, and the last word "May" is taken by the word
    // characters at the end.
    QTest::newRow("regular expression") << QRegExp(QStringLiteral("^Monthly rent for \\w+$")) << false << true;
}

void CorvaniTransactionFilterTest::matchTextOnMemo()
{
    QFETCH(QRegExp, pattern);
    QFETCH(bool, invert);
    QFETCH(bool, matches);

    Filter filter;
    filter.setTextFilter(pattern, invert);
    CorvaniSplit split;
    split.setMemo(QStringLiteral("Monthly rent for May"));
    // Built from an id and an empty account, so it can be handed to matchText() without asking the
    // engine.
    CorvaniAccount account(QStringLiteral("A000001"), CorvaniAccount());
    account.setCurrencyId(QStringLiteral("EUR"));
    QCOMPARE(filter.matchText(split, account), matches);

    // Without the text criterion every split passes.
    filter.clear();
    // Without a memo the pattern could no longer be found there, so the pass below comes from the
    // criterion being off.
    split.setMemo(QString());
    QVERIFY(filter.matchText(split, account));
}

void CorvaniTransactionFilterTest::splitTypeWithoutLookups_data()
{
    QTest::addColumn<int>("accountType");
    QTest::addColumn<int>("splits");
    QTest::addColumn<bool>("treatAsIncomeExpense");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("type");

    using AccountType = eCorvani::Account::Type;
    using FilterType = eCorvani::TransactionFilter::Type;
    // Splits on income and expense accounts get the type All, whatever their sign, as this row and
    // the next show.
    QTest::newRow("income") << int(AccountType::Income) << 2 << false << 5 << int(FilterType::All);
    QTest::newRow("expense") << int(AccountType::Expense) << 3 << false << -5 << int(FilterType::All);
    // Two splits could form a transfer. Treating transfers as income and expense leaves that
    // question out, so the other account is not looked up and the sign decides.
    QTest::newRow("deposit by sign") << int(AccountType::Checking) << 2 << true << 5 << int(FilterType::Deposits);
    QTest::newRow("payment by sign") << int(AccountType::Checking) << 2 << true << -5 << int(FilterType::Payments);
    // Only a value above zero is a deposit; zero falls on the side of the payments.
    QTest::newRow("zero is a payment") << int(AccountType::Checking) << 2 << true << 0 << int(FilterType::Payments);
    // With three splits, or with one as in the next row, no transfer is considered even though the
    // treatment flag is off, and the sign decides again.
    QTest::newRow("three splits") << int(AccountType::Savings) << 3 << false << 5 << int(FilterType::Deposits);
    QTest::newRow("one split") << int(AccountType::Savings) << 1 << false << -5 << int(FilterType::Payments);
}

void CorvaniTransactionFilterTest::splitTypeWithoutLookups()
{
    QFETCH(int, accountType);
    QFETCH(int, splits);
    QFETCH(bool, treatAsIncomeExpense);
    QFETCH(int, value);
    QFETCH(int, type);

    QList<Leg> legs;
    legs.append({A, CorvaniMoney(value)});
    // Adds the remaining splits with the opposite value. With three splits and a value of 5 the
    // sum is -5, which does not matter because splitType() does not check the balance.
    for (int i = 1; i < splits; ++i)
        legs.append({B, CorvaniMoney(-value)});
    const CorvaniTransaction t = transaction(d("2024-05-15"), legs);
    // The account is made here and handed in, so its type is known without a record in the engine.
    CorvaniAccount account(A, CorvaniAccount());
    account.setAccountType(static_cast<eCorvani::Account::Type>(accountType));

    Filter filter;
    filter.setTreatTransfersAsIncomeExpense(treatAsIncomeExpense);
    QCOMPARE(filter.splitType(t, t.splits().first(), account), type);
}

void CorvaniTransactionFilterTest::lookupsNeedStorage_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("match with categories told apart") << 0;
    QTest::newRow("match with a payee criterion") << 1;
    QTest::newRow("matchingSplits with a validity criterion") << 2;
    QTest::newRow("match of a split") << 3;
    QTest::newRow("text beyond the memo") << 4;
    QTest::newRow("type of a transfer") << 5;
}

void CorvaniTransactionFilterTest::lookupsNeedStorage()
{
    QFETCH(int, operation);
    // The test means nothing if another test has left a storage attached, so this is checked
    // first.
    QVERIFY(!CorvaniFile::instance()->storageAttached());

    const CorvaniTransaction t = transfer(A, B);
    const CorvaniSplit split = t.splits().first();
    CorvaniAccount account(A, CorvaniAccount());
    Filter filter;
    QString message;
    try {
        switch (operation) {
        case 0:
            filter.addAccount(A);
            filter.match(t);
            break;
        case 1:
            // A null id, which gives an empty payee set, is enough: the criterion alone leads to
            // the lookup, even when only counting.
            filter.addPayee(QString());
            filter.matchingSplitsCount(t);
            break;
        case 2:
            // The transfer is balanced and passes the validity check, so the run gets as far as
            // the splits and their accounts.
            filter.addValidity(int(Validity::Valid));
            filter.matchingSplits(t);
            break;
        case 3:
            filter.setTextFilter(QRegExp(QStringLiteral("x")));
            // The split names account A, which match() must look up itself;
            // matchSplitWithoutAccount() shows that a split without an account does without.
            filter.match(split);
            break;
        case 4:
            filter.setTextFilter(QRegExp(QStringLiteral("x")));
            // The account is passed in, but the split has no memo that could match, so the search
            // moves on to fields that need the engine.
            filter.matchText(split, account);
            break;
        default:
            // There are two splits and the treatment flag is off, so the type depends on the other
            // split's account, which has to be looked up.
            filter.splitType(t, split, account);
            break;
        }
        // Reached only if the operation did not throw; the check below then fails and prints this
        // text.
        message = QStringLiteral("<nothing thrown>");
    } catch (const CorvaniException &e) {
        message = QString::fromUtf8(e.what());
    }
    // Only the start is compared, because the exception's text goes on with a source position.
    QVERIFY2(message.startsWith(QLatin1String("No storage object attached to CorvaniFile")), qPrintable(message));

    // A count interrupted by the exception leaves the filter building lists.
    filter.clear();
    // The criteria are gone, so this run needs no lookup, and both splits must be listed whichever
    // operation was broken off before.
    QCOMPARE(filter.matchingSplits(t).size(), 2);
}

QTEST_GUILESS_MAIN(CorvaniTransactionFilterTest)

#include "corvanitransactionfiltertest.moc"
