// Splits: fields, prices, actions, equality, matches and id replacement.

#include "corvanisplit.h"
#include "corvanitransaction.h"

#include <QTest>

#include <functional>

using State = eCorvani::Split::State;
using Action = eCorvani::Split::Action;
using InvestmentType = eCorvani::Split::InvestmentTransactionType;

// Checks CorvaniSplit: its stored fields, the price worked out from them, the action texts,
// equality, and the transaction a split can carry as its match. Most tests start from
// sampleSplit(), which fills nearly all fields, and those about matches attach the result of
// transactionOn(). The data slots supply rows to the slots of the same name; for equality a row
// even carries the function that makes the change. Only constant ids are shared, so the tests
// don't depend on each other.
class CorvaniSplitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void fieldsRoundTrip();
    void copiesAreIndependent();
    void valueBySecurity();
    void pairsNotHiddenByMoney();
    void price_data();
    void price();
    void negation();
    void actionName_data();
    void actionName();
    void investmentAction_data();
    void investmentAction();
    void actionTests();
    void equality_data();
    void equality();
    void match();
    void hasReferenceTo_data();
    void hasReferenceTo();
    void replaceId();
    void replaceIdInMatch();
};

namespace
{
const QString A1 = QStringLiteral("A000001");
// A2 is kept out of sampleSplit(), so a split that refers to it can do so only through its match.
const QString A2 = QStringLiteral("A000002");
const QString P1 = QStringLiteral("P000001");

// The fields must hold non-default values, because several equality rows work by clearing one:
// with no number set here, setting it to QString() would change nothing. The price is left unset,
// so price() would compute 25 / 10 from these amounts.
CorvaniSplit sampleSplit()
{
    CorvaniSplit split(QStringLiteral("S0001"));
    split.setAccountId(A1);
    split.setPayeeId(P1);
    split.setCostCenterId(QStringLiteral("C000001"));
    split.setTagIdList({QStringLiteral("G000001"), QStringLiteral("G000002")});
    split.setShares(CorvaniMoney(10, 1));
    split.setValue(CorvaniMoney(25, 1));
    split.setMemo(QStringLiteral("memo"));
    split.setAction(QStringLiteral("Deposit"));
    split.setNumber(QStringLiteral("42"));
    split.setReconcileFlag(State::Cleared);
    split.setReconcileDate(QDate(2021, 3, 2));
    split.setBankID(QStringLiteral("BANK-1"));
    split.setTransactionId(QStringLiteral("T000000000000000001"));
    // With two strings setValue stores a key and its text; with a CorvaniMoney, as above, it sets
    // the amount.
    split.setValue(QStringLiteral("key"), QStringLiteral("value"));
    return split;
}

// Builds a transaction with one split on the given account. Its id is set so that match() can show
// that the id is dropped, and its commodity so that hasReferenceTo() can find "EUR" through the
// match.
CorvaniTransaction transactionOn(const QString &account)
{
    CorvaniTransaction transaction(QStringLiteral("T000000000000000007"));
    transaction.setCommodity(QStringLiteral("EUR"));
    CorvaniSplit split;
    split.setAccountId(account);
    transaction.addSplit(split);
    return transaction;
}

using Change = std::function<void(CorvaniSplit &)>;
}

// Lets QTest store a Change in a table column and fetch it again. The macro has to stand at global
// scope, which is why it comes after the unnamed namespace has closed.
Q_DECLARE_METATYPE(Change)

void CorvaniSplitTest::defaults()
{
    const CorvaniSplit split;
    QVERIFY(split.id().isNull());
    QVERIFY(split.accountId().isNull());
    QVERIFY(split.payeeId().isNull());
    QVERIFY(split.tagIdList().isEmpty());
    QVERIFY(split.shares().isZero());
    QVERIFY(split.value().isZero());
    // actualPrice() reports the stored price, which is zero as long as none has been set.
    QVERIFY(split.actualPrice().isZero());
    QCOMPARE(split.reconcileFlag(), State::NotReconciled);
    QVERIFY(!split.reconcileDate().isValid());
    QVERIFY(split.action().isNull());
    QVERIFY(!split.isMatched());
    QVERIFY(split.pairs().isEmpty());
    QCOMPARE(CorvaniSplit(QStringLiteral("S0003")).id(), QStringLiteral("S0003"));
}

void CorvaniSplitTest::fieldsRoundTrip()
{
    const CorvaniSplit split = sampleSplit();
    QCOMPARE(split.accountId(), A1);
    QCOMPARE(split.payeeId(), P1);
    QCOMPARE(split.costCenterId(), QStringLiteral("C000001"));
    // The extra parentheses keep the comma inside the braces from being taken as a separator of
    // macro arguments.
    QCOMPARE(split.tagIdList(), (QList<QString>{QStringLiteral("G000001"), QStringLiteral("G000002")}));
    QCOMPARE(split.shares(), CorvaniMoney(10, 1));
    QCOMPARE(split.value(), CorvaniMoney(25, 1));
    QCOMPARE(split.memo(), QStringLiteral("memo"));
    QCOMPARE(split.action(), QStringLiteral("Deposit"));
    QCOMPARE(split.number(), QStringLiteral("42"));
    QCOMPARE(split.reconcileFlag(), State::Cleared);
    QCOMPARE(split.reconcileDate(), QDate(2021, 3, 2));
    QCOMPARE(split.bankID(), QStringLiteral("BANK-1"));
    QCOMPARE(split.transactionId(), QStringLiteral("T000000000000000001"));
}

void CorvaniSplitTest::copiesAreIndependent()
{
    const CorvaniSplit original = sampleSplit();
    CorvaniSplit copy(original);
    // Changes a text, an amount and a pair, so that both the split's own fields and its key-value
    // container are shown to be separate from the original.
    copy.setMemo(QStringLiteral("other"));
    copy.setShares(CorvaniMoney(1, 1));
    copy.setValue(QStringLiteral("key"), QStringLiteral("changed"));
    QCOMPARE(original.memo(), QStringLiteral("memo"));
    QCOMPARE(original.shares(), CorvaniMoney(10, 1));
    QCOMPARE(original.value(QStringLiteral("key")), QStringLiteral("value"));

    const CorvaniSplit renamed(QStringLiteral("S0009"), original);
    QCOMPARE(renamed.id(), QStringLiteral("S0009"));
    // Giving the renamed split its old id back makes it equal to the original again, so the
    // constructor changed nothing else that equality compares.
    QCOMPARE(CorvaniSplit(original.id(), renamed), original);
}

void CorvaniSplitTest::valueBySecurity()
{
    CorvaniSplit split;
    split.setShares(CorvaniMoney(3, 1));
    split.setValue(CorvaniMoney(60, 1));
    // When both ids are the same the result is the value, 60; when they differ it is the shares,
    // 3.
    QCOMPARE(split.value(QStringLiteral("EUR"), QStringLiteral("EUR")), CorvaniMoney(60, 1));
    QCOMPARE(split.value(QStringLiteral("EUR"), QStringLiteral("E000001")), CorvaniMoney(3, 1));

    // The setter chooses by the same rule: equal ids write the value and leave the shares at 3,
    // different ids write the shares and leave the value at 70.
    split.setValue(CorvaniMoney(70, 1), QStringLiteral("EUR"), QStringLiteral("EUR"));
    QCOMPARE(split.value(), CorvaniMoney(70, 1));
    QCOMPARE(split.shares(), CorvaniMoney(3, 1));
    split.setValue(CorvaniMoney(4, 1), QStringLiteral("EUR"), QStringLiteral("E000001"));
    QCOMPARE(split.value(), CorvaniMoney(70, 1));
    QCOMPARE(split.shares(), CorvaniMoney(4, 1));
}

void CorvaniSplitTest::pairsNotHiddenByMoney()
{
    CorvaniSplit split;
    // In C++ a function in a derived class hides those of the same name in its base. The value
    // functions for money must therefore not cut off the lookup by key, and a call through the
    // split must give the same text as one through the container.
    split.setValue(QStringLiteral("k"), QStringLiteral("v"));
    QCOMPARE(split.value(QStringLiteral("k")), QStringLiteral("v"));
    QCOMPARE(split.CorvaniKeyValueContainer::value(QStringLiteral("k")), QStringLiteral("v"));
    // Storing a pair must not touch the amount, though both go through setValue.
    QVERIFY(split.value().isZero());
}

void CorvaniSplitTest::price_data()
{
    QTest::addColumn<CorvaniMoney>("shares");
    QTest::addColumn<CorvaniMoney>("value");
    QTest::addColumn<CorvaniMoney>("stored");
    QTest::addColumn<CorvaniMoney>("price");

    // With no stored price the result is value divided by shares: 25 / 10 = 5/2.
    QTest::newRow("computed") << CorvaniMoney(10, 1) << CorvaniMoney(25, 1) << CorvaniMoney() << CorvaniMoney(5, 2);
    // Zero shares give a price of 1 instead of a division by zero.
    QTest::newRow("no shares") << CorvaniMoney() << CorvaniMoney(25, 1) << CorvaniMoney() << CorvaniMoney(1, 1);
    // A zero value also gives 1, not the 0 that 0 / 10 would yield.
    QTest::newRow("no value") << CorvaniMoney(10, 1) << CorvaniMoney() << CorvaniMoney() << CorvaniMoney(1, 1);
    // A stored price of 3 is used although value and shares would give 5/2.
    QTest::newRow("stored wins") << CorvaniMoney(10, 1) << CorvaniMoney(25, 1) << CorvaniMoney(3, 1) << CorvaniMoney(3, 1);
    // The stored price is returned before shares and value matter, so 7/4 comes back even though
    // both are zero.
    QTest::newRow("stored without shares") << CorvaniMoney() << CorvaniMoney() << CorvaniMoney(7, 4) << CorvaniMoney(7, 4);
}

void CorvaniSplitTest::price()
{
    QFETCH(CorvaniMoney, shares);
    QFETCH(CorvaniMoney, value);
    QFETCH(CorvaniMoney, stored);
    QFETCH(CorvaniMoney, price);
    CorvaniSplit split;
    split.setShares(shares);
    split.setValue(value);
    split.setPrice(stored);
    QCOMPARE(split.price(), price);
    // actualPrice() never falls back to a computed price: in the first three rows it stays zero
    // while price() does not.
    QCOMPARE(split.actualPrice(), stored);
}

void CorvaniSplitTest::negation()
{
    CorvaniSplit split = sampleSplit();
    // The unary minus turns the sign of shares and value in a new split and leaves its operand
    // alone.
    const CorvaniSplit negated = -split;
    QCOMPARE(negated.shares(), CorvaniMoney(-10, 1));
    QCOMPARE(negated.value(), CorvaniMoney(-25, 1));
    QCOMPARE(split.shares(), CorvaniMoney(10, 1));
    QCOMPARE(negated.memo(), split.memo());

    // Each of the two negate functions changes the split itself and only its own amount. Together
    // they must give the same split as the unary minus, which the last check confirms.
    split.negateShares();
    QCOMPARE(split.shares(), CorvaniMoney(-10, 1));
    QCOMPARE(split.value(), CorvaniMoney(25, 1));
    split.negateValue();
    QCOMPARE(split.value(), CorvaniMoney(-25, 1));
    QCOMPARE(split, negated);
}

void CorvaniSplitTest::actionName_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("name");
    // The position in this array is the numeric value of the action, so "Transfer" belongs to 2. A
    // new action needs its name here and a higher limit in the loop.
    const char *names[] =
        {"Check", "Deposit", "Transfer", "Withdrawal", "ATM", "Amortization", "Interest", "Buy", "Dividend", "Reinvest", "Yield", "Add", "Split", "IntIncome"};
    for (int i = 0; i < 14; ++i) {
        QTest::addRow("%d", i) << i << QString::fromLatin1(names[i]);
    }
    // 14 is the first number after the named actions. Numbers outside the range give a null
    // string.
    QTest::newRow("14") << 14 << QString();
    QTest::newRow("-1") << -1 << QString();
}

void CorvaniSplitTest::actionName()
{
    QFETCH(int, action);
    QFETCH(QString, name);
    const QString result = CorvaniSplit::actionName(static_cast<Action>(action));
    QCOMPARE(result, name);
    // QCOMPARE treats a null and an empty QString as equal, so a separate check is needed to tell
    // them apart.
    QCOMPARE(result.isNull(), name.isNull());
}

void CorvaniSplitTest::investmentAction_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("action");
    // This must be the text that investmentAction() sets beforehand; the last two rows expect to
    // find it again.
    const QString unchanged = QStringLiteral("Previous");
    QTest::newRow("buy") << int(InvestmentType::BuyShares) << QStringLiteral("Buy");
    // Selling shares has the same action text as buying, so the text alone doesn't tell the two
    // apart. Adding and removing shares are paired in the same way.
    QTest::newRow("sell is buy") << int(InvestmentType::SellShares) << QStringLiteral("Buy");
    QTest::newRow("dividend") << int(InvestmentType::Dividend) << QStringLiteral("Dividend");
    QTest::newRow("reinvest") << int(InvestmentType::ReinvestDividend) << QStringLiteral("Reinvest");
    QTest::newRow("yield") << int(InvestmentType::Yield) << QStringLiteral("Yield");
    QTest::newRow("add") << int(InvestmentType::AddShares) << QStringLiteral("Add");
    QTest::newRow("remove is add") << int(InvestmentType::RemoveShares) << QStringLiteral("Add");
    QTest::newRow("split") << int(InvestmentType::SplitShares) << QStringLiteral("Split");
    QTest::newRow("interest income") << int(InvestmentType::InterestIncome) << QStringLiteral("IntIncome");
    // An unknown type leaves the action as it was; it is neither cleared nor replaced.
    QTest::newRow("9 leaves it") << 9 << unchanged;
    QTest::newRow("-1 leaves it") << -1 << unchanged;
}

void CorvaniSplitTest::investmentAction()
{
    QFETCH(int, type);
    QFETCH(QString, action);
    CorvaniSplit split;
    // Sets a known text first, so that a type which is ignored can be told from one that clears
    // the action.
    split.setAction(QStringLiteral("Previous"));
    // This overload takes the enum and translates it into a text, while the one above stores its
    // text as given.
    split.setAction(static_cast<InvestmentType>(type));
    QCOMPARE(split.action(), action);
}

void CorvaniSplitTest::actionTests()
{
    CorvaniSplit split;
    // Whether a split is for amortization or interest is read from its action text, so setting the
    // text is enough to switch between them.
    split.setAction(CorvaniSplit::actionName(Action::Amortization));
    QVERIFY(split.isAmortizationSplit());
    QVERIFY(!split.isInterestSplit());
    split.setAction(CorvaniSplit::actionName(Action::Interest));
    QVERIFY(split.isInterestSplit());
    // The comparison is case-sensitive: "interest" is not the text "Interest" that actionName()
    // returns.
    split.setAction(QStringLiteral("interest"));
    QVERIFY(!split.isInterestSplit());

    QVERIFY(!split.isAutoCalc());
    // The special amount autoCalc marks the split when it stands in either the shares or the
    // value.
    split.setShares(CorvaniMoney::autoCalc);
    QVERIFY(split.isAutoCalc());
    // The shares are reset first, so that the next result can come from the value alone.
    split.setShares(CorvaniMoney());
    split.setValue(CorvaniMoney::autoCalc);
    QVERIFY(split.isAutoCalc());
    // minValue is a different amount from autoCalc and must not be taken for the mark.
    split.setValue(CorvaniMoney::minValue);
    QVERIFY(!split.isAutoCalc());
}

void CorvaniSplitTest::equality_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("equal");

    QTest::newRow("unchanged") << Change([](CorvaniSplit &) {}) << true;
    // The bank id is left out of the comparison: two splits that differ only there are equal.
    QTest::newRow("bank id") << Change([](CorvaniSplit &s) {
        s.setBankID(QStringLiteral("other"));
    }) << true;
    // A match is ignored as well, so equality can't be used to find out whether a match was added
    // or removed.
    QTest::newRow("match") << Change([](CorvaniSplit &s) {
        s.addMatch(transactionOn(A2));
    }) << true;
    QTest::newRow("number") << Change([](CorvaniSplit &s) {
        s.setNumber(QString());
    }) << false;
    QTest::newRow("id") << Change([](CorvaniSplit &s) {
        // The id is changed by building a new split with the other fields taken from the old one.
        s = CorvaniSplit(QStringLiteral("S0002"), s);
    }) << false;
    QTest::newRow("pairs") << Change([](CorvaniSplit &s) {
        s.setValue(QStringLiteral("key"), QStringLiteral("x"));
    }) << false;
    QTest::newRow("account") << Change([](CorvaniSplit &s) {
        s.setAccountId(A2);
    }) << false;
    QTest::newRow("cost centre") << Change([](CorvaniSplit &s) {
        s.setCostCenterId(QString());
    }) << false;
    QTest::newRow("payee") << Change([](CorvaniSplit &s) {
        s.setPayeeId(QString());
    }) << false;
    // The tags are compared as a list: the same two tags in another order make the splits
    // different.
    QTest::newRow("tag order") << Change([](CorvaniSplit &s) {
        s.setTagIdList({QStringLiteral("G000002"), QStringLiteral("G000001")});
    }) << false;
    QTest::newRow("tag count") << Change([](CorvaniSplit &s) {
        s.setTagIdList({QStringLiteral("G000001")});
    }) << false;
    QTest::newRow("memo") << Change([](CorvaniSplit &s) {
        s.setMemo(QStringLiteral("x"));
    }) << false;
    QTest::newRow("action") << Change([](CorvaniSplit &s) {
        s.setAction(QStringLiteral("x"));
    }) << false;
    QTest::newRow("reconcile date") << Change([](CorvaniSplit &s) {
        s.setReconcileDate(QDate());
    }) << false;
    QTest::newRow("reconcile flag") << Change([](CorvaniSplit &s) {
        s.setReconcileFlag(State::Reconciled);
    }) << false;
    QTest::newRow("shares") << Change([](CorvaniSplit &s) {
        s.setShares(CorvaniMoney(11, 1));
    }) << false;
    QTest::newRow("value") << Change([](CorvaniSplit &s) {
        s.setValue(CorvaniMoney(26, 1));
    }) << false;
    QTest::newRow("price") << Change([](CorvaniSplit &s) {
        s.setPrice(CorvaniMoney(1, 1));
    }) << false;
    QTest::newRow("transaction id") << Change([](CorvaniSplit &s) {
        s.setTransactionId(QString());
    }) << false;
}

void CorvaniSplitTest::equality()
{
    QFETCH(Change, change);
    QFETCH(bool, equal);
    const CorvaniSplit original = sampleSplit();
    // The change is made on a copy, so the original stays as the reference for both operators.
    CorvaniSplit changed = original;
    change(changed);
    QCOMPARE(changed == original, equal);
    QCOMPARE(changed != original, !equal);

    // Null and empty texts compare equal.
    CorvaniSplit nullMemo;
    CorvaniSplit emptyMemo;
    emptyMemo.setMemo(QLatin1String(""));
    QVERIFY(nullMemo == emptyMemo);
}

void CorvaniSplitTest::match()
{
    CorvaniSplit split = sampleSplit();
    QVERIFY(!split.isMatched());
    // Asking an unmatched split for its match is allowed and gives a transaction with no id and no
    // splits. Use isMatched() to tell whether there is one.
    QVERIFY(split.matchedTransaction().id().isEmpty());
    QCOMPARE(split.matchedTransaction().splitCount(), 0u);

    const CorvaniTransaction first = transactionOn(A2);
    split.addMatch(first);
    QVERIFY(split.isMatched());
    // The transaction was added with an id, but the match is kept without it, while its split and
    // commodity survive.
    QVERIFY(split.matchedTransaction().id().isNull());
    QCOMPARE(split.matchedTransaction().splitCount(), 1u);
    QCOMPARE(split.matchedTransaction().commodity(), QStringLiteral("EUR"));

    // A copy keeps the match; a new match replaces the old one.
    const CorvaniSplit copy = split;
    // Even a transaction without splits counts as a match, so isMatched() doesn't depend on what
    // the match contains.
    split.addMatch(CorvaniTransaction());
    QVERIFY(split.isMatched());
    QCOMPARE(split.matchedTransaction().splitCount(), 0u);
    QCOMPARE(copy.matchedTransaction().splitCount(), 1u);

    // Removing the match from one split must leave the copy's match in place.
    split.removeMatch();
    QVERIFY(!split.isMatched());
    QVERIFY(copy.isMatched());
}

void CorvaniSplitTest::hasReferenceTo_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("referenced");
    QTest::newRow("account") << A1 << true;
    QTest::newRow("payee") << P1 << true;
    QTest::newRow("cost centre") << QStringLiteral("C000001") << true;
    QTest::newRow("second tag") << QStringLiteral("G000002") << true;
    // The sample itself has no A2; only the split inside the match does, so the search must go
    // into the matched transaction.
    QTest::newRow("through the match") << A2 << true;
    QTest::newRow("commodity of the match") << QStringLiteral("EUR") << true;
    QTest::newRow("unknown") << QStringLiteral("A000099") << false;
    // The split's own id and the id of the transaction it belongs to don't count as references.
    QTest::newRow("own id") << QStringLiteral("S0001") << false;
    QTest::newRow("transaction id") << QStringLiteral("T000000000000000001") << false;
}

void CorvaniSplitTest::hasReferenceTo()
{
    QFETCH(QString, id);
    QFETCH(bool, referenced);
    CorvaniSplit split = sampleSplit();
    split.addMatch(transactionOn(A2));
    QCOMPARE(split.hasReferenceTo(id), referenced);
    split.removeMatch();
    // These two ids are found only through the match, so they must no longer be found once it is
    // removed. The other rows don't depend on it.
    if (id == A2 || id == QLatin1String("EUR")) {
        QVERIFY(!split.hasReferenceTo(id));
    }
}

void CorvaniSplitTest::replaceId()
{
    // Payee, account and cost centre are tried in this order, one at most.
    CorvaniSplit split;
    // All four places hold the same id, so each call shows which one is reached next.
    split.setPayeeId(QStringLiteral("X"));
    split.setAccountId(QStringLiteral("X"));
    split.setCostCenterId(QStringLiteral("X"));
    split.setTagIdList({QStringLiteral("X")});
    // The new id comes first and the old one second. Each call replaces one field and returns
    // true, so the account still holds "X" after this one. To replace the id in all three fields,
    // a caller has to repeat the call.
    QVERIFY(split.replaceId(QStringLiteral("Y"), QStringLiteral("X")));
    QCOMPARE(split.payeeId(), QStringLiteral("Y"));
    QCOMPARE(split.accountId(), QStringLiteral("X"));
    QVERIFY(split.replaceId(QStringLiteral("Y"), QStringLiteral("X")));
    QCOMPARE(split.accountId(), QStringLiteral("Y"));
    QCOMPARE(split.costCenterId(), QStringLiteral("X"));
    QVERIFY(split.replaceId(QStringLiteral("Y"), QStringLiteral("X")));
    QCOMPARE(split.costCenterId(), QStringLiteral("Y"));
    // Tags are never replaced.
    QVERIFY(!split.replaceId(QStringLiteral("Y"), QStringLiteral("X")));
    // The fourth call found "X" in none of the three fields and returned false, although the tag
    // still holds it.
    QCOMPARE(split.tagIdList(), QList<QString>{QStringLiteral("X")});
}

void CorvaniSplitTest::replaceIdInMatch()
{
    CorvaniSplit split = sampleSplit();
    split.addMatch(transactionOn(A2));
    // This copy is taken while the match still refers to A2, to show later that the replacement
    // doesn't reach it.
    const CorvaniSplit before = split;

    // An id that occurs neither in the split nor in its match gives false.
    QVERIFY(!split.replaceId(QStringLiteral("A000077"), QStringLiteral("A000099")));
    // None of the split's own fields holds A2, so the replacement takes place inside the match and
    // is still reported as true.
    QVERIFY(split.replaceId(QStringLiteral("A000077"), A2));
    QVERIFY(split.isMatched());
    // Changing the match must not give it an id: it stays null, as addMatch() left it.
    QVERIFY(split.matchedTransaction().id().isNull());
    QCOMPARE(split.matchedTransaction().firstSplit().accountId(), QStringLiteral("A000077"));
    QCOMPARE(split.accountId(), A1);
    // The copy taken before keeps its own match.
    QCOMPARE(before.matchedTransaction().firstSplit().accountId(), A2);
}

// Defines main(), so this test is a program of its own and can't be linked together with another
// test that does the same.
QTEST_GUILESS_MAIN(CorvaniSplitTest)

#include "corvanisplittest.moc"
