/*
 * Checks the journaled map container: writes need an open transaction, a commit keeps them and a
 * rollback restores both content and counters. Small text scripts drive most of the cases, and the
 * results are compared as plain maps. Helper types count equality tests and deep copies, so that
 * the cost of the journal is checked by numbers rather than by time, and an observer rebuilds the
 * content from change notices to show that undoing is announced too. The counts are static, so a
 * test resets them before it measures.
 */
#include "corvanimap.h"

#include <QDate>
#include <QPair>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QTest>

#include <type_traits>

namespace
{
using StringMap = CorvaniMap<QString, QString>;

static_assert(!std::is_copy_constructible<StringMap>::value, "the journal belongs to one container");
static_assert(!std::is_copy_assignable<StringMap>::value, "the journal belongs to one container");

// Runs a script of journaled writes: "i:K=V" inserts, "m:K=V" modifies,
// "r:K" removes; entries are separated by blanks. An empty K is the empty key.
void runScript(StringMap &map, const QString &script)
{
    const QStringList steps = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        const QChar op = step.at(0);
        // Skips the letter and the colon. For "m:a=5" the rest is "a=5" with the sign at 1, giving
        // key a and value 5. For "i:=x" the sign is at 0 and the key is empty; "r:" leaves
        // nothing, which also names the empty key.
        const QString rest = step.mid(2);
        const int eq = rest.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? rest : rest.left(eq);
        const QString value = eq < 0 ? QString() : rest.mid(eq + 1);
        if (op == QLatin1Char('i')) {
            map.insert(key, value);
        } else if (op == QLatin1Char('m')) {
            map.modify(key, value);
        } else {
            map.remove(key);
        }
    }
}

// "K=V K2=V2" as a map; "=V" is the empty key.
QMap<QString, QString> parseMap(const QString &text)
{
    QMap<QString, QString> result;
    const QStringList entries = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        // Each entry needs its equals sign, as the split into key and value rests on it: "=x" has
        // it at 0, so the key is empty and the value is x. An empty text has no entries and gives
        // an empty map.
        const int eq = entry.indexOf(QLatin1Char('='));
        result.insert(entry.left(eq), entry.mid(eq + 1));
    }
    return result;
}

bool throwsWith(const std::function<void()> &call, const char *message)
{
    try {
        call();
    } catch (const CorvaniException &e) {
        // The blank after the message keeps a text that merely starts with the same letters from
        // passing, and whatever follows it in what() is ignored. No exception gives false; one of
        // another type passes through to the caller.
        return QString::fromUtf8(e.what()).startsWith(QLatin1String(message) + QLatin1Char(' '));
    }
    return false;
}

// A key that counts how often two keys are tested for equality, which is
// what a scan of the journal for an earlier entry of the same key costs.
struct CountedKey {
    int n = 0;
    static qint64 equalityTests;
    bool operator==(const CountedKey &other) const
    {
        ++equalityTests;
        return n == other.n;
    }
    // Not counted, because an ordered container finds its place with this operator. Only the
    // equality tests tell about the journal.
    bool operator<(const CountedKey &other) const
    {
        return n < other.n;
    }
};
qint64 CountedKey::equalityTests = 0;
uint qHash(const CountedKey &key, uint seed = 0)
{
    // The leading colons are needed: an unqualified name would be looked up in this namespace
    // first, find only the overload for CountedKey and not accept an int.
    return ::qHash(key.n, seed);
}

// An implicitly shared value that counts its deep copies.
struct BigData : public QSharedData {
    BigData() = default;
    // Runs when a shared pointer detaches, not when a BigValue is copied, which only raises the
    // reference count. The base class is copied too, which gives the new object a count of its
    // own.
    BigData(const BigData &other)
        : QSharedData(other)
        , items(other.items)
    {
        ++deepCopies;
    }
    QMap<int, int> items;
    static int deepCopies;
};
int BigData::deepCopies = 0;
struct BigValue {
    // Each new value gets its own data, so the pointer is not null and the items can be read at
    // once.
    QSharedDataPointer<BigData> d{new BigData};
    bool operator==(const BigValue &other) const
    {
        // Both sides are const here, so the pointers are read without detaching and a comparison
        // adds nothing to the count of deep copies.
        return d->items == other.d->items;
    }
};

// Mirrors the content of a map from the change notices alone.
class Mirror : public CorvaniMapObserver<QString, QString>
{
public:
    void entryChanging(const QString &key, const QString *before, const QString *after) override
    {
        // Tested before the mirror is changed: a notice must bring an old value exactly when the
        // mirror already knows the key. A missing new value means that the entry goes away.
        check(before != nullptr, content.contains(key));
        if (after) {
            content.insert(key, *after);
        } else {
            content.remove(key);
        }
    }
    void contentReplaced(const QMap<QString, QString> &map) override
    {
        content = map;
    }
    static void check(bool a, bool b)
    {
        if (a != b) {
            // Counted rather than verified on the spot, since a failed QVERIFY would only return
            // from this function. The test looks at the sum afterwards.
            mismatches++;
        }
    }
    QMap<QString, QString> content;
    static int mismatches;
};
int Mirror::mismatches = 0;
}

class CorvaniMapTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void journal_data();
    void journal();
    void commitResult();
    void idleAndOpenRefusals();
    void missingKeysRefused();
    void countersRestored();
    void journalIndexKeepsWritesConstant();
    void updateCopiesOnlyOnce();
    void updateIsJournaled();
    void observerSeesUndo();
    void readingLikeAMap();
    void destroyedWhileOpen();
};

void CorvaniMapTest::journal_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("script");
    // One start marker plus one entry for each different key written, however often it is written.
    QTest::addColumn<int>("journalSize");
    QTest::addColumn<QString>("afterCommit");

    QTest::newRow("insert new key") << "a=1"
                                    << "i:b=2" << 2 << "a=1 b=2";
    QTest::newRow("modify") << "a=1"
                            << "m:a=2" << 2 << "a=2";
    QTest::newRow("remove") << "a=1 b=2"
                            << "r:a" << 2 << "b=2";
    // The key is new and gone again at the end, so a rollback has to cope with undoing an insert
    // whose key is no longer there.
    QTest::newRow("insert, modify, remove one key") << "a=1"
                                                    << "i:k=1 m:k=2 r:k" << 2 << "a=1";
    QTest::newRow("two modifies") << "a=1"
                                  << "m:a=2 m:a=3" << 2 << "a=3";
    QTest::newRow("remove then insert again") << "a=1"
                                              << "r:a i:a=9" << 2 << "a=9";
    QTest::newRow("insert over a present key") << "a=1"
                                               << "i:a=2" << 2 << "a=2";
    // The insert replaces a stored value, so the rollback must bring back a=1, although the last
    // step removed the key.
    QTest::newRow("insert over a present key, then remove") << "a=1"
                                                            << "i:a=2 r:a" << 2 << "";
    QTest::newRow("insert the empty key") << "a=1"
                                          << "i:=x" << 2 << "=x a=1";
    QTest::newRow("modify the empty key twice") << "=e a=1"
                                                << "m:=x m:=y" << 2 << "=y a=1";
    QTest::newRow("remove the empty key") << "=e a=1"
                                          << "r:" << 2 << "a=1";
    // Five keys are touched, a, b, c, d and e, and with the marker that makes 6. In the end a is
    // 5, c is 6 and d is 4, while b is removed and e comes and goes.
    QTest::newRow("several keys") << "a=1 b=2 c=3"
                                  << "m:a=5 r:b i:d=4 m:c=6 i:e=7 r:e" << 6 << "a=5 c=6 d=4";
}

void CorvaniMapTest::journal()
{
    QFETCH(QString, initial);
    QFETCH(QString, script);
    QFETCH(int, journalSize);
    QFETCH(QString, afterCommit);

    // Each script runs on a fresh map twice, so that the same journal is once thrown away and once
    // undone.
    for (const bool commit : {true, false}) {
        StringMap map;
        // Must come before the start, because a whole map cannot be assigned while a transaction
        // is open.
        map = parseMap(initial);
        map.startTransaction();
        runScript(map, script);
        QCOMPARE(map.journalSize(), journalSize);
        QCOMPARE(map.toMap(), parseMap(afterCommit));
        if (commit) {
            QVERIFY(map.commitTransaction());
            QCOMPARE(map.toMap(), parseMap(afterCommit));
        } else {
            map.rollbackTransaction();
            QCOMPARE(map.toMap(), parseMap(initial));
        }
        QCOMPARE(map.journalSize(), 0);
        QVERIFY(!map.inTransaction());

        // The index is emptied with the journal: the next transaction
        // journals the same keys afresh.
        const QMap<QString, QString> before = map.toMap();
        map.startTransaction();
        // The loop walks a copy of the content, so the inserts into the map do not disturb its
        // iterator.
        for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
            map.insert(it.key(), QStringLiteral("z"));
        }
        map.rollbackTransaction();
        QCOMPARE(map.toMap(), before);
    }
}

void CorvaniMapTest::commitResult()
{
    StringMap map;
    map.startTransaction();
    // With only the start marker in the journal there was no change, and the commit says so by
    // returning false.
    QVERIFY(!map.commitTransaction());

    map.startTransaction();
    map.insert(QStringLiteral("a"), QStringLiteral("1"));
    QVERIFY(map.commitTransaction());

    // Changing a key and putting it back still counts as a change.
    map.startTransaction();
    map.modify(QStringLiteral("a"), QStringLiteral("2"));
    map.modify(QStringLiteral("a"), QStringLiteral("1"));
    QVERIFY(map.commitTransaction());

    // Two starts leave two markers, which a commit reports as a change.
    map.startTransaction();
    map.startTransaction();
    QCOMPARE(map.journalSize(), 2);
    QVERIFY(map.commitTransaction());
    QVERIFY(!map.inTransaction());
}

void CorvaniMapTest::idleAndOpenRefusals()
{
    StringMap map;
    map = parseMap(QStringLiteral("a=1"));
    const QString a = QStringLiteral("a");

    QVERIFY(throwsWith(
        [&] {
            map.insert(QStringLiteral("b"), a);
        },
        "No transaction started to insert new element into container"));
    QVERIFY(throwsWith(
        [&] {
            map.modify(a, a);
        },
        "No transaction started to modify element in container"));
    QVERIFY(throwsWith(
        [&] {
            map.update(a, [](QString &v) {
                v.clear();
            });
        },
        "No transaction started to modify element in container"));
    QVERIFY(throwsWith(
        [&] {
            map.remove(a);
        },
        "No transaction started to remove element from container"));
    QVERIFY(throwsWith(
        [&] {
            map.commitTransaction();
        },
        "No transaction started to commit changes"));
    QVERIFY(throwsWith(
        [&] {
            map.rollbackTransaction();
        },
        "No transaction started to rollback changes"));
    QCOMPARE(map.toMap(), parseMap(QStringLiteral("a=1")));

    map.startTransaction();
    QVERIFY(throwsWith(
        [&] {
            map = parseMap(QStringLiteral("z=9"));
        },
        "Cannot assign whole container during transaction"));
    QCOMPARE(map.toMap(), parseMap(QStringLiteral("a=1")));
    // The refused assignment left the transaction open, so it can still be committed, and the same
    // assignment then succeeds.
    map.commitTransaction();
    map = parseMap(QStringLiteral("z=9"));
    QCOMPARE(map.toMap(), parseMap(QStringLiteral("z=9")));
}

void CorvaniMapTest::missingKeysRefused()
{
    StringMap map;
    map = parseMap(QStringLiteral("a=1"));
    map.startTransaction();
    QVERIFY(throwsWith(
        [&] {
            map.modify(QStringLiteral("x"), QStringLiteral("1"));
        },
        "Cannot modify an element that is not in the container"));
    QVERIFY(throwsWith(
        [&] {
            map.remove(QStringLiteral("x"));
        },
        "Cannot remove an element that is not in the container"));
    // Only the start marker: the refused calls left no entry behind.
    QCOMPARE(map.journalSize(), 1);

    // Also once the key was journaled and is gone again.
    map.remove(QStringLiteral("a"));
    QVERIFY(throwsWith(
        [&] {
            map.modify(QStringLiteral("a"), QStringLiteral("2"));
        },
        "Cannot modify an element that is not in the container"));
    QVERIFY(throwsWith(
        [&] {
            map.remove(QStringLiteral("a"));
        },
        "Cannot remove an element that is not in the container"));
    map.rollbackTransaction();
    QCOMPARE(map.toMap(), parseMap(QStringLiteral("a=1")));
}

void CorvaniMapTest::countersRestored()
{
    StringMap map;
    quint64 counter = 7;

    // The map keeps the address and the value at the start, here 7. The rollback writes 7 back
    // over the 9, whereas a commit leaves the counter alone.
    map.startTransaction(&counter);
    counter = 9;
    map.insert(QStringLiteral("a"), QStringLiteral("1"));
    map.rollbackTransaction();
    QCOMPARE(counter, quint64(7));

    map.startTransaction(&counter);
    counter = 9;
    map.commitTransaction();
    QCOMPARE(counter, quint64(9));

    // Nested starts: the lower marker is undone last.
    map.startTransaction(&counter);
    counter = 12;
    map.startTransaction(&counter);
    counter = 15;
    // The markers hold 9 and 12. Undone from the last to the first, the counter goes from 15 to 12
    // to 9; the other way round it would end at 12. One rollback closes both starts.
    map.rollbackTransaction();
    QCOMPARE(counter, quint64(9));

    // A marker without a counter restores nothing.
    map.startTransaction();
    counter = 20;
    map.rollbackTransaction();
    QCOMPARE(counter, quint64(20));
}

void CorvaniMapTest::journalIndexKeepsWritesConstant()
{
    CorvaniMap<CountedKey, int> map;
    // The 8000 writes below may take fewer than 32000 equality tests, less than four a write on
    // average, while scans of the journal would take millions.
    const int n = 4000;
    map.startTransaction();
    CountedKey::equalityTests = 0;
    for (int i = 0; i < n; ++i) {
        map.insert(CountedKey{i}, i);
    }
    for (int i = 0; i < n; ++i) {
        // The second round writes keys that are already journaled, so each write has to find the
        // earlier entry and add none. The journal stays at 4001 entries.
        map.modify(CountedKey{i}, -i);
    }
    // A scan of the journal per write would make this about n * n.
    QVERIFY2(CountedKey::equalityTests < 8 * n, qPrintable(QString::number(CountedKey::equalityTests)));
    QCOMPARE(map.journalSize(), n + 1);
    map.rollbackTransaction();
    QVERIFY(map.isEmpty());
}

void CorvaniMapTest::updateCopiesOnlyOnce()
{
    CorvaniMap<QString, BigValue> map;
    QMap<QString, BigValue> initial;
    initial.insert(QStringLiteral("pair"), BigValue());
    map = initial;
    // Leaves the map as the only holder of the value, so that sharing during the loop comes from
    // the transaction itself.
    initial.clear();

    map.startTransaction();
    BigData::deepCopies = 0;
    for (int i = 0; i < 1000; ++i) {
        map.update(QStringLiteral("pair"), [i](BigValue &v) {
            // Access through a non-const pointer detaches if the data is shared. In the first
            // round the journal shares it, which costs the one copy; later rounds find it
            // unshared.
            v.d->items.insert(i, i);
        });
    }
    // One copy keeps the value from before the transaction; the others are
    // written in place.
    QCOMPARE(BigData::deepCopies, 1);
    // Read only after the copies were compared, since going through a non-const pointer of a
    // returned value may detach and add to the count.
    QCOMPARE(map.value(QStringLiteral("pair")).d->items.size(), 1000);
    map.rollbackTransaction();
    QCOMPARE(map.value(QStringLiteral("pair")).d->items.size(), 0);
}

void CorvaniMapTest::updateIsJournaled()
{
    StringMap map;
    map = parseMap(QStringLiteral("a=1"));
    map.startTransaction();
    map.update(QStringLiteral("a"), [](QString &v) {
        v += QLatin1Char('x');
    });
    // Unlike modify(), update() creates a key that is missing, so a rollback has to remove it
    // again.
    map.update(QStringLiteral("b"), [](QString &v) {
        v = QStringLiteral("new");
    });
    map.update(QStringLiteral("b"), [](QString &v) {
        v += QLatin1Char('!');
    });
    QCOMPARE(map.toMap(), parseMap(QStringLiteral("a=1x b=new!")));
    // The marker, one entry for a and one for b; the second update of b finds its key journaled.
    QCOMPARE(map.journalSize(), 3);
    map.rollbackTransaction();
    QCOMPARE(map.toMap(), parseMap(QStringLiteral("a=1")));

    // Mixed with the other writes the first action still decides.
    map.startTransaction();
    map.remove(QStringLiteral("a"));
    map.update(QStringLiteral("a"), [](QString &v) {
        v = QStringLiteral("2");
    });
    map.rollbackTransaction();
    QCOMPARE(map.toMap(), parseMap(QStringLiteral("a=1")));
}

void CorvaniMapTest::observerSeesUndo()
{
    StringMap map;
    Mirror mirror;
    Mirror::mismatches = 0;
    // Set before the content is assigned, so that the mirror is filled by the notice of the
    // replacement and starts out equal to the map.
    map.setObserver(&mirror);
    map = parseMap(QStringLiteral("a=1 b=2 c=3"));
    QCOMPARE(mirror.content, map.toMap());

    map.startTransaction();
    runScript(map, QStringLiteral("m:a=5 r:b i:d=4 i:c=7 i:e=1 r:e m:a=6"));
    map.update(QStringLiteral("f"), [](QString &v) {
        v = QStringLiteral("u");
    });
    QCOMPARE(mirror.content, map.toMap());
    // Undoing has to send notices as well. If it changed the map silently, the mirror would keep
    // the values of the script.
    map.rollbackTransaction();
    QCOMPARE(mirror.content, map.toMap());
    QCOMPARE(mirror.content, parseMap(QStringLiteral("a=1 b=2 c=3")));
    QCOMPARE(Mirror::mismatches, 0);
    // The mirror is declared after the map and destroyed before it, so the map must let go of the
    // pointer first.
    map.setObserver(nullptr);
}

void CorvaniMapTest::readingLikeAMap()
{
    CorvaniMap<QPair<QString, QString>, QMap<QDate, int>> prices;
    QMap<QPair<QString, QString>, QMap<QDate, int>> content;
    content[qMakePair(QStringLiteral("B"), QStringLiteral("A"))].insert(QDate(2020, 1, 1), 1);
    content[qMakePair(QStringLiteral("A"), QStringLiteral("B"))].insert(QDate(2020, 1, 2), 2);
    prices = content;

    QCOMPARE(prices.count(), 2);
    QCOMPARE(prices.size(), 2);
    QVERIFY(!prices.isEmpty());
    QVERIFY(prices.contains(qMakePair(QStringLiteral("A"), QStringLiteral("B"))));
    // Pairs are ordered by their first part and then by the second, so A with B comes first
    // although it was put in last. The key AA used below lies between A and B, and its lower bound
    // is therefore the entry of B.
    QCOMPARE(prices.begin().key().first, QStringLiteral("A"));
    QCOMPARE(prices.keys().size(), 2);
    QCOMPARE(prices.values().size(), 2);
    QVERIFY(prices.find(qMakePair(QStringLiteral("C"), QStringLiteral("A"))) == prices.end());
    QCOMPARE(prices.lowerBound(qMakePair(QStringLiteral("AA"), QString())).key().first, QStringLiteral("B"));
    QCOMPARE(prices.value(qMakePair(QStringLiteral("B"), QStringLiteral("A"))).value(QDate(2020, 1, 1)), 1);

    // A copy handed out does not see later changes.
    const auto copy = prices.toMap();
    prices.startTransaction();
    prices.remove(qMakePair(QStringLiteral("A"), QStringLiteral("B")));
    prices.commitTransaction();
    QCOMPARE(copy.size(), 2);
    QCOMPARE(prices.size(), 1);
}

void CorvaniMapTest::destroyedWhileOpen()
{
    auto map = std::make_unique<StringMap>();
    quint64 counter = 1;
    *map = parseMap(QStringLiteral("a=1"));
    map->startTransaction(&counter);
    counter = 5;
    map->insert(QStringLiteral("b"), QStringLiteral("2"));
    map->remove(QStringLiteral("a"));
    // Destroying the map does not roll back: the counter keeps 5 and does not return to the 1 that
    // the marker holds. The owning pointer lets the test choose this moment while the counter is
    // still alive.
    map.reset();
    QCOMPARE(counter, quint64(5));
}

QTEST_GUILESS_MAIN(CorvaniMapTest)

#include "corvanimaptest.moc"
