// The engine's check-and-repair pass: for each kind of corruption the whole
// report as the user reads it, what was repaired in the store, what stays
// for the caller's commit or rollback, and the notices it queues.

#include "corvanifile.h"

#include "corvaniaccount.h"
#include "corvaniaccountloan.h"
#include "corvanibudget.h"
#include "corvanifiletransaction.h"
#include "corvanimoney.h"
#include "corvanipayee.h"
#include "corvaniprice.h"
#include "corvanireport.h"
#include "corvanischedule.h"
#include "corvanisecurity.h"
#include "corvanistoragemgr.h"
#include "corvanitoday_p.h"
#include "corvanitransaction.h"
#include "corvanitransactionfilter.h"

#include "enginefixture.h"
#include "enginetestutils.h"
#include "logcatcher.h"
#include "notificationrecorder.h"

#include <QLocale>
#include <QTest>

#include <functional>
#include <memory>

using namespace EngineTest;
using Type = eCorvani::Account::Type;

namespace
{
// Date that init() pins as the current day. Accounts made through the fixture open on it: the
// price tests expect '2024-01-01' as the opening date, and invalidPostDate() expects it for a
// stock account. Changing it shifts those literals and the meaning of "before" and "after" in the
// data rows.
const QDate today(2024, 1, 1);
// The whole report of a pass that neither repairs nor complains. Tests compare against a
// one-element list of it, so a stray extra line fails them too.
const QString consistent = QStringLiteral("Finished: data is consistent.");
// An id that no test stores. Several expected lines spell it out as A999999 instead of using the
// constant, so both have to change together.
const QString missingId = QStringLiteral("A999999");

QString shortDate(const QDate &date)
{
    // Uses the default locale at run time, so expected lines follow the machine the test runs on.
    // The lines about moved opening dates and missing prices carry ISO dates instead and are
    // written as literals.
    return QLocale().toString(date, QLocale::ShortFormat);
}

/// The empty line and the summary line of a report with problems.
QStringList summary(int corrected, int present)
{
    // Each count picks its own singular or plural, and zero takes the plural: summary(1, 0) gives
    // "Finished: 1 problem corrected. 0 problems still present." The empty string in front is a
    // report line of its own and counts when a test checks the number of lines.
    return {QString(),
            QStringLiteral("Finished: %1 %2 %3. %4 %5 still present.")
                .arg(corrected)
                .arg(corrected == 1 ? QStringLiteral("problem") : QStringLiteral("problems"))
                .arg(QStringLiteral("corrected"))
                .arg(present)
                .arg(present == 1 ? QStringLiteral("problem") : QStringLiteral("problems"))};
}

// First line of the block of messages about one account. It carries only the name, so different
// accounts of the same name cannot be told apart by it; headersOfEqualNames() pins what follows
// from that.
QString header(const QString &name)
{
    return QStringLiteral("* Problem with account '%1'").arg(name);
}
}

// Each test builds a valid data set through the engine, damages it with one of the change helpers,
// runs check() and compares the complete list of lines. The helpers read records, edit copies and
// load the whole set back into the storage, because the damage has to get in without the engine's
// own calls. After the report the tests read the store through the engine, and many run check() a
// second time to show that the repair left nothing to report.
class CorvaniFileConsistencyTest : public QObject
{
    Q_OBJECT

private:
    // Declared before the engine so that, should cleanup() not have run, the members are destroyed
    // in the order cleanup() uses: engine first, pinned date last.
    std::unique_ptr<Corvani::ScopedToday> m_today;
    std::unique_ptr<EngineFixture> m_engine;
    QString m_checking;
    QString m_food;

    // Needs a living fixture. Once m_engine is reset, as in guard(), calling it would go through a
    // null pointer.
    CorvaniFile *file() const
    {
        return m_engine->engine();
    }
    // Way around the engine: what is loaded here takes effect outside an engine transaction, so a
    // test can plant records and then look only at what the check does with them.
    CorvaniStorageMgr *storage() const
    {
        return m_engine->storage();
    }

    QStringList check()
    {
        // consistencyCheck() throws without an open transaction, and its repairs last only if that
        // transaction is committed. Committing here lets tests read the repaired store afterwards
        // and run a second pass on it. A test that needs the rollback opens its own transaction
        // instead.
        CorvaniFileTransaction ft;
        const QStringList lines = file()->consistencyCheck();
        ft.commit();
        return lines;
    }

    // --- corrupting the store behind the engine's back ---------------------

    void changeAccounts(const std::function<void(QMap<QString, CorvaniAccount> &)> &change)
    {
        QList<CorvaniAccount> list;
        storage()->accountList(list);
        // The five top level accounts are added by hand so that the map handed back holds them as
        // well; tests edit their child lists under ids such as AStd::Asset. The map is keyed by
        // id, so an account that came in twice would still be one entry.
        list << storage()->asset() << storage()->liability() << storage()->income() << storage()->expense() << storage()->equity();
        QMap<QString, CorvaniAccount> map;
        for (const CorvaniAccount &account : qAsConst(list)) {
            map.insert(account.id(), account);
        }
        change(map);
        // Loads the complete map, untouched accounts included, since the storage is given a full
        // set and not a list of differences.
        storage()->loadAccounts(map);
    }

    void changeAccount(const QString &id, const std::function<void(CorvaniAccount &)> &change)
    {
        changeAccounts([&](QMap<QString, CorvaniAccount> &map) {
            // operator[] of QMap would create an empty account for an unknown id and load it with
            // the rest, so the id must belong to a stored account.
            change(map[id]);
        });
    }

    /// Moves @p id under @p parentId in both records, leaving the old
    /// parent's child list alone unless @p unlink.
    void setParent(const QString &id, const QString &parentId, bool unlink = true)
    {
        changeAccounts([&](QMap<QString, CorvaniAccount> &map) {
            CorvaniAccount &account = map[id];
            // The old parent is looked up before the account's parent id is overwritten below; in
            // the other order the new parent would lose the child. The contains() test keeps
            // operator[] from creating an empty account when the old parent is not stored.
            if (unlink && map.contains(account.parentAccountId())) {
                map[account.parentAccountId()].removeAccountId(id);
            }
            account.setParentAccountId(parentId);
            // A parent that is not stored is not created, which is how tests make orphans: with
            // A999999 the account names the missing parent while no child list names the account.
            if (map.contains(parentId)) {
                map[parentId].addAccountId(id);
            }
        });
    }

    void changeTransaction(const QString &id, const std::function<void(CorvaniTransaction &)> &change)
    {
        CorvaniTransactionFilter filter;
        filter.setReportAllSplits(false);
        QMap<QString, CorvaniTransaction> map;
        // Iterates by value so that the callback can edit the copy. The transactions that do not
        // match go into the map unchanged, because the full set is loaded back.
        for (CorvaniTransaction transaction : storage()->transactionList(filter)) {
            if (transaction.id() == id) {
                change(transaction);
            }
            // The key is taken after the change, so that the record is filed under the key of its
            // new state even when the callback altered something the key is built from, such as
            // the post date.
            map.insert(transaction.uniqueSortKey(), transaction);
        }
        storage()->loadTransactions(map);
        // Loading bypasses the engine, so the balances are computed again from the loaded splits.
        // sharesAndValue() relies on it: it expects a balance of -50 right after changing the
        // shares.
        storage()->rebuildAccountBalances();
    }

    void changeSplit(const QString &transactionId, int index, const std::function<void(CorvaniSplit &)> &change)
    {
        changeTransaction(transactionId, [&](CorvaniTransaction &transaction) {
            // The index counts from zero, while split ids in the report count from one: index 1 is
            // reported as S0002. The callback edits the split inside the transaction, not a copy.
            change(transaction.splits()[index]);
        });
    }

    CorvaniTransaction transfer(const QDate &date, const QString &from, const QString &to, int amount)
    {
        // The resulting splits have the receiving account at index 0 and the paying one at index
        // 1. A transfer of 100 from m_checking to m_food therefore has +100 for Food first and
        // -100 for Checking second, which the tests that edit splits by index depend on.
        return m_engine->addTransfer(date, from, to, CorvaniMoney(amount));
    }

    QString addScheduleOf(const QString &name, const QList<CorvaniSplit> &splits)
    {
        // A monthly bill without an end date whose first payment falls on 2024-02-01, one month
        // after the pinned day. The transaction inside carries the same date.
        CorvaniSchedule schedule(name,
                                 eCorvani::Schedule::Type::Bill,
                                 eCorvani::Schedule::Occurrence::Monthly,
                                 1,
                                 eCorvani::Schedule::PaymentType::Other,
                                 QDate(2024, 2, 1),
                                 QDate(),
                                 false,
                                 false);
        schedule.setTransaction(EngineFixture::transactionRecord(QDate(2024, 2, 1), splits, QStringLiteral("EUR")));
        CorvaniFileTransaction ft;
        file()->addSchedule(schedule);
        ft.commit();
        // Read only after addSchedule(), since the engine gives the local object its id there.
        return schedule.id();
    }

    void changeSchedule(const QString &id, const std::function<void(CorvaniTransaction &)> &change)
    {
        QMap<QString, CorvaniSchedule> map;
        for (CorvaniSchedule schedule : file()->scheduleList()) {
            if (schedule.id() == id) {
                // The transaction is edited as a local object and has to be set on the schedule
                // again; editing alone would leave the schedule as it was.
                CorvaniTransaction transaction = schedule.transaction();
                change(transaction);
                schedule.setTransaction(transaction, true);
            }
            map.insert(schedule.id(), schedule);
        }
        // The complete set is loaded, so successive calls add up: each starts from scheduleList(),
        // which holds the damage done by the calls before it.
        storage()->loadSchedules(map);
    }

private Q_SLOTS:
    void init();
    void cleanup();

    void guard();
    void cleanDataSet();
    void categoryOpeningDateIsSetSilently();
    void clearTextPasswordIsNeverShown();
    void missingParent();
    void equityAccountIsEnteredInItsRoot();
    void ownAncestor();
    void circleAboveTheAccount();
    void parentOfAnotherGroup_data();
    void parentOfAnotherGroup();
    void parentDoesNotListTheAccount();
    void brokenChildList_data();
    void brokenChildList();
    void headersOfEqualNames();
    void loanPayeeMissing();
    void unknownTypeIsLeftInPlace_data();
    void unknownTypeIsLeftInPlace();
    void writeBackFailureEndsThePass();
    void repairsStayInTheCallersTransaction();

    void payeeIdsTooLong();
    void splitWithUnknownAccount();
    void sharesAndValue_data();
    void sharesAndValue();
    void interestAction();
    void invalidPostDate_data();
    void invalidPostDate();
    void accountOpenedAfterItsTransactions();
    void loanOpenedAfterItsTransactions();
    void investmentAndCategoryOpeningDatesMove();
    void schedules();
    void prices_data();
    void prices();
    void securityWithoutPrice();
    void budgets();
};

// Qt Test calls this before each test function and again for each data row, so rows cannot
// influence one another. The date is pinned before the fixture exists, and the base currency is
// set before the accounts are added. Checking and Food are created first, which puts them ahead of
// a test's own accounts in a pass that goes by id.
void CorvaniFileConsistencyTest::init()
{
    m_today = std::make_unique<Corvani::ScopedToday>(today);
    m_engine = std::make_unique<EngineFixture>();
    m_engine->setBaseCurrency(QStringLiteral("EUR"));
    m_checking = m_engine->addAccount(QStringLiteral("Checking"), Type::Checking);
    m_food = m_engine->addAccount(QStringLiteral("Food"), Type::Expense);
}

// Takes down in the reverse order of init(), so the engine is gone before the real date returns.
// guard() has already reset the fixture by then, and resetting an empty unique_ptr does nothing.
void CorvaniFileConsistencyTest::cleanup()
{
    m_engine.reset();
    m_today.reset();
}

// Covers the two preconditions of the check. Both failures are compared by their full message, and
// the one for the missing transaction contains the signature of the method, so renaming it or
// changing its return type changes the expected text.
void CorvaniFileConsistencyTest::guard()
{
    QCOMPARE(failure([&] {
                 file()->consistencyCheck();
             }),
             QStringLiteral("No transaction started for QStringList CorvaniFile::consistencyCheck()"));
    // Without the fixture no storage is attached to the engine any more. The call below has to use
    // the singleton directly, since file() would reach through the pointer that was just reset.
    m_engine.reset();
    QCOMPARE(failure([&] {
                 CorvaniFile::instance()->consistencyCheck();
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));
}

// The counterpart to the corruption tests: nested categories, transfers between several account
// types and a schedule, none of which may produce a line. A check that has become too strict shows
// up here first.
void CorvaniFileConsistencyTest::cleanDataSet()
{
    const QString savings = m_engine->addAccount(QStringLiteral("Savings"), Type::Savings);
    const QString groceries = m_engine->addAccount(QStringLiteral("Groceries"), Type::Expense, m_food);
    const QString salary = m_engine->addAccount(QStringLiteral("Salary"), Type::Income);
    transfer(QDate(2024, 1, 5), salary, m_checking, 2000);
    transfer(QDate(2024, 1, 6), m_checking, groceries, 80);
    transfer(QDate(2024, 1, 7), m_checking, savings, 500);
    addScheduleOf(QStringLiteral("Rent"), {EngineFixture::split(m_checking, CorvaniMoney(-700)), EngineFixture::split(m_food, CorvaniMoney(700))});

    // Created after the set-up, so that the notices of adding accounts and transactions are not
    // recorded. What remains is the commit's bare "begin" and "end"; a "data" between them would
    // mean that the pass had changed the store.
    NotificationRecorder recorder;
    QCOMPARE(check(), QStringList(consistent));
    QCOMPARE(recorder.texts(), QStringList({QStringLiteral("begin"), QStringLiteral("end")}));
}

// Categories start on 1900-01-01. The test begins once with a valid other date, 2005-03-01, and
// once with an invalid one, because a comparison that handles only valid dates would miss the
// second. The repair adds no line and is not counted, hence the plain consistent report.
void CorvaniFileConsistencyTest::categoryOpeningDateIsSetSilently()
{
    changeAccount(m_food, [](CorvaniAccount &account) {
        account.setOpeningDate(QDate(2005, 3, 1));
    });
    const QString nameless = m_engine->addAccount(QStringLiteral("Other"), Type::Income);
    changeAccount(nameless, [](CorvaniAccount &account) {
        account.setOpeningDate(QDate());
    });

    QCOMPARE(check(), QStringList(consistent));
    QCOMPARE(file()->account(m_food).openingDate(), QDate(1900, 1, 1));
    QCOMPARE(file()->account(nameless).openingDate(), QDate(1900, 1, 1));
}

void CorvaniFileConsistencyTest::clearTextPasswordIsNeverShown()
{
    const QString secret = QStringLiteral("Very-S3cret");
    changeAccount(m_checking, [&](CorvaniAccount &account) {
        CorvaniKeyValueContainer settings;
        settings.setValue(QStringLiteral("password"), secret);
        settings.setValue(QStringLiteral("provider"), QStringLiteral("bank"));
        account.setOnlineBankingSettings(settings);
    });

    // Has to exist before the check runs, because the password could leak into the log as well as
    // into the report.
    LogCatcher log;
    const QStringList lines = check();
    QCOMPARE(lines,
             QStringList({header(QStringLiteral("Checking")),
                          QStringLiteral("  * Older versions of Zorvek stored an OFX password for this account in cleartext."),
                          QStringLiteral("    Please open it in the account editor (Account/Edit account) once and press OK."),
                          QStringLiteral("    This will store the password in the Orrin wallet and remove the cleartext version.")})
                 + summary(0, 1));
    // The comparison above already fixes the text; these loops state the rule itself, so that it
    // still holds when somebody rewrites the message and adjusts the expected lines.
    for (const QString &line : lines) {
        QVERIFY(!line.contains(secret));
    }
    for (const LogCatcher::Entry &entry : log.entries()) {
        QVERIFY(!entry.text.contains(secret));
    }
    // Left for the account editor to move.
    QCOMPARE(file()->account(m_checking).onlineBankingSettings().value(QStringLiteral("password")), secret);
}

// An orphan goes to the top level account of its own group: a savings account to Asset. Two things
// are repaired, the account's parent id and the root's child list, yet they count as one problem.
void CorvaniFileConsistencyTest::missingParent()
{
    const QString orphan = m_engine->addAccount(QStringLiteral("Orphan"), Type::Savings);
    setParent(orphan, missingId);

    QCOMPARE(check(),
             QStringList({header(QStringLiteral("Orphan")),
                          QStringLiteral("  * The parent with id A999999 does not exist anymore."),
                          QStringLiteral("    New parent account is the top level account 'Asset'."),
                          QStringLiteral("* Reconstructing the child lists for"),
                          QStringLiteral("  Asset")})
                 + summary(1, 0));
    QCOMPARE(file()->account(orphan).parentAccountId(), QStringLiteral("AStd::Asset"));
    // Checking was already listed and the orphan is appended behind it, so the order matters. An
    // exact comparison also catches an id that was entered twice.
    QCOMPARE(file()->asset().accountList(), QStringList({m_checking, orphan}));
    QCOMPARE(check(), QStringList(consistent));
}

// Same damage as in missingParent(), for the equity group, whose root is easily left out where
// asset, liability, income and expense are handled one by one. No other equity account exists, so
// the root's list must hold exactly this one.
void CorvaniFileConsistencyTest::equityAccountIsEnteredInItsRoot()
{
    const QString capital = m_engine->addAccount(QStringLiteral("Capital"), Type::Equity);
    setParent(capital, missingId);

    QCOMPARE(check(),
             QStringList({header(QStringLiteral("Capital")),
                          QStringLiteral("  * The parent with id A999999 does not exist anymore."),
                          QStringLiteral("    New parent account is the top level account 'Equity'."),
                          QStringLiteral("* Reconstructing the child lists for"),
                          QStringLiteral("  Equity")})
                 + summary(1, 0));
    QCOMPARE(file()->equity().accountList(), QStringList(capital));
    QCOMPARE(check(), QStringList(consistent));
}

void CorvaniFileConsistencyTest::ownAncestor()
{
    const QString a = m_engine->addAccount(QStringLiteral("A"), Type::Savings);
    const QString b = m_engine->addAccount(QStringLiteral("B"), Type::Savings);
    // Closes the ring in both directions: each account names the other as parent and lists it as
    // child, and Asset lists neither. Without the two removals the report would mix in the
    // leftovers of the old child list.
    changeAccounts([&](QMap<QString, CorvaniAccount> &map) {
        map[QStringLiteral("AStd::Asset")].removeAccountId(a);
        map[QStringLiteral("AStd::Asset")].removeAccountId(b);
        map[a].setParentAccountId(b);
        map[a].addAccountId(b);
        map[b].setParentAccountId(a);
        map[b].addAccountId(a);
    });

    // Three problems from one ring. A is checked first, found to be its own ancestor and moved to
    // Asset. Asset does not list it yet, which is the second line. B still lists A, whose parent
    // is no longer B, which is the third, worded like a child that is not stored.
    QCOMPARE(check(),
             QStringList({header(QStringLiteral("A")),
                          QStringLiteral("  * Loop detected between this account and account 'A'."),
                          QStringLiteral("    Reparenting account 'A' to top level account 'Asset'."),
                          QStringLiteral("  * Parent account 'Asset' does not contain 'A' as sub-account."),
                          header(QStringLiteral("B")),
                          QStringLiteral("  * Child account with id %1 does not exist anymore.").arg(a),
                          QStringLiteral("    The child account list will be reconstructed."),
                          QStringLiteral("* Reconstructing the child lists for"),
                          QStringLiteral("  A"),
                          QStringLiteral("  B"),
                          QStringLiteral("  Asset")})
                 + summary(3, 0));
    // Only the link above A is cut. B keeps A as its parent, so the former ring becomes the chain
    // Asset, A, B, and the accounts stay together.
    QCOMPARE(file()->accountToCategory(b, true), QStringLiteral("Asset:A:B"));
    QCOMPARE(file()->account(b).accountList(), QStringList());
    QCOMPARE(check(), QStringList(consistent));
}

void CorvaniFileConsistencyTest::circleAboveTheAccount()
{
    // C hangs below a circle of A and B that it is not part of: the walk
    // from C must end, and the circle is repaired where its members are.
    const QString a = m_engine->addAccount(QStringLiteral("A"), Type::Savings);
    const QString b = m_engine->addAccount(QStringLiteral("B"), Type::Savings, a);
    const QString c = m_engine->addAccount(QStringLiteral("C"), Type::Savings, b);
    // Before the change the chain is Asset, A, B, C. Hanging A below B closes the ring of A and B
    // and leaves C attached to it from outside.
    changeAccounts([&](QMap<QString, CorvaniAccount> &map) {
        map[QStringLiteral("AStd::Asset")].removeAccountId(a);
        map[a].setParentAccountId(b);
        map[b].addAccountId(a);
    });
    // Accounts are checked in id order: C's circle is reached through A.
    QCOMPARE(check().first(), header(QStringLiteral("A")));
    // The path shows that breaking the ring once was enough: B and C kept their parents and came
    // back below Asset along with A.
    QCOMPARE(file()->accountToCategory(c, true), QStringLiteral("Asset:A:B:C"));
    QCOMPARE(check(), QStringList(consistent));

    // An empty parent id ends the walk too.
    setParent(c, QString());
    // The message for a parent of another group also covers this case, with nothing between the
    // quotes. Only Asset is rebuilt, because setParent() had already taken C out of B's list.
    QCOMPARE(check(),
             QStringList({header(QStringLiteral("C")),
                          QStringLiteral("  * Parent account '' belongs to a different group."),
                          QStringLiteral("    New parent account is the top level account 'Asset'."),
                          QStringLiteral("* Reconstructing the child lists for"),
                          QStringLiteral("  Asset")})
                 + summary(1, 0));
    QCOMPARE(file()->account(c).parentAccountId(), QStringLiteral("AStd::Asset"));
}

void CorvaniFileConsistencyTest::parentOfAnotherGroup_data()
{
    // The account types travel as int and are cast back in the test. The third column names the
    // top level account that the child should end up in; it follows from the child's type, not
    // from the parent's.
    QTest::addColumn<int>("parentType");
    QTest::addColumn<int>("childType");
    QTest::addColumn<QString>("root");

    QTest::newRow("expense under asset") << int(Type::Asset) << int(Type::Expense) << "Expense";
    QTest::newRow("asset under liability") << int(Type::Liability) << int(Type::Checking) << "Asset";
    // Kept although the engine itself creates such categories.
    QTest::newRow("income under expense") << int(Type::Expense) << int(Type::Income) << "Income";
    QTest::newRow("expense under income") << int(Type::Income) << int(Type::Expense) << "Expense";
}

void CorvaniFileConsistencyTest::parentOfAnotherGroup()
{
    QFETCH(int, parentType);
    QFETCH(int, childType);
    QFETCH(QString, root);

    const QString parent = m_engine->addAccount(QStringLiteral("Parent"), static_cast<Type>(parentType));
    const QString child = m_engine->addAccount(QStringLiteral("Child"), static_cast<Type>(childType));
    // Both records agree with each other, parent id and child list alike, so the difference of the
    // groups is the only thing left to find.
    setParent(child, parent);

    // Two child lists are rebuilt for one problem: the former parent loses the child and the root
    // gains it. The header names the child, since it is the record that moves.
    QCOMPARE(check(),
             QStringList({header(QStringLiteral("Child")),
                          QStringLiteral("  * Parent account 'Parent' belongs to a different group."),
                          QStringLiteral("    New parent account is the top level account '%1'.").arg(root),
                          QStringLiteral("* Reconstructing the child lists for"),
                          QStringLiteral("  Parent"),
                          QStringLiteral("  %1").arg(root)})
                 + summary(1, 0));
    QCOMPARE(file()->account(child).parentAccountId(), QStringLiteral("AStd::%1").arg(root));
    QVERIFY(file()->account(parent).accountList().isEmpty());
    QVERIFY(file()->account(QStringLiteral("AStd::%1").arg(root)).accountList().contains(child));
    QCOMPARE(check(), QStringList(consistent));
}

void CorvaniFileConsistencyTest::parentDoesNotListTheAccount()
{
    const QString bank = m_engine->addAccount(QStringLiteral("Bank"), Type::Asset);
    const QString savings = m_engine->addAccount(QStringLiteral("Savings"), Type::Savings, bank);
    // Only the list in the parent's record is damaged; Savings still names Bank. The check trusts
    // the child's parent id, so the account stays where it is and the list is completed.
    changeAccount(bank, [&](CorvaniAccount &account) {
        account.removeAccountId(savings);
    });

    // The header names the child during whose check the gap was found, although the record that
    // gets rebuilt is the parent's.
    QCOMPARE(check(),
             QStringList({header(QStringLiteral("Savings")),
                          QStringLiteral("  * Parent account 'Bank' does not contain 'Savings' as sub-account."),
                          QStringLiteral("* Reconstructing the child lists for"),
                          QStringLiteral("  Bank")})
                 + summary(1, 0));
    QCOMPARE(file()->account(bank).accountList(), QStringList(savings));
}

void CorvaniFileConsistencyTest::brokenChildList_data()
{
    // Both rows expect the same wording. In the second one the listed account does exist but names
    // Asset as its parent, so "does not exist anymore" there means that it is not a child of this
    // account.
    QTest::addColumn<bool>("stored");
    QTest::newRow("child not stored") << false;
    QTest::newRow("child names another parent") << true;
}

void CorvaniFileConsistencyTest::brokenChildList()
{
    QFETCH(bool, stored);

    const QString bank = m_engine->addAccount(QStringLiteral("Bank"), Type::Asset);
    const QString other = m_engine->addAccount(QStringLiteral("Other"), Type::Savings);
    // Either way Bank gets one id too many in its list, and the record of Other is not touched.
    const QString listed = stored ? other : missingId;
    changeAccount(bank, [&](CorvaniAccount &account) {
        account.addAccountId(listed);
    });

    QCOMPARE(check(),
             QStringList({header(QStringLiteral("Bank")),
                          QStringLiteral("  * Child account with id %1 does not exist anymore.").arg(listed),
                          QStringLiteral("    The child account list will be reconstructed."),
                          QStringLiteral("* Reconstructing the child lists for"),
                          QStringLiteral("  Bank")})
                 + summary(1, 0));
    QVERIFY(file()->account(bank).accountList().isEmpty());
    // The false listing must not pull Other below Bank: its own parent id decides where it
    // belongs, and the list gives way.
    QCOMPARE(file()->account(other).parentAccountId(), QStringLiteral("AStd::Asset"));
}

void CorvaniFileConsistencyTest::headersOfEqualNames()
{
    QStringList ids;
    // Accounts are checked in the order they are created here, so two of the same name follow each
    // other and the third comes after a different one.
    for (const char *name : {"Same", "Same", "Other", "Same"}) {
        ids.append(m_engine->addAccount(QString::fromLatin1(name), Type::Savings));
    }
    for (const QString &id : qAsConst(ids)) {
        setParent(id, missingId);
    }

    const QStringList lost(
        {QStringLiteral("  * The parent with id A999999 does not exist anymore."), QStringLiteral("    New parent account is the top level account 'Asset'.")});
    // A header is written when the name differs from that of the previous block. Four accounts
    // therefore give three headers: one for the first two, one for Other and one more for the
    // last, since only neighbours share. The problems are still counted per account, hence 4.
    QCOMPARE(check(),
             QStringList(header(QStringLiteral("Same"))) + lost + lost + QStringList(header(QStringLiteral("Other"))) + lost
                 + QStringList(header(QStringLiteral("Same"))) + lost
                 + QStringList({QStringLiteral("* Reconstructing the child lists for"), QStringLiteral("  Asset")}) + summary(4, 0));
}

void CorvaniFileConsistencyTest::loanPayeeMissing()
{
    CorvaniPayee bank;
    bank.setName(QStringLiteral("Bank"));
    {
        CorvaniFileTransaction ft;
        // Gives the local payee its id, which is stored in the good loan below. The loan whose
        // payee exists must not be mentioned in the report.
        file()->addPayee(bank);
        ft.commit();
    }
    const QString good = m_engine->addAccount(QStringLiteral("Good loan"), Type::Loan);
    const QString bad = m_engine->addAccount(QStringLiteral("Car loan"), Type::Loan);
    changeAccount(good, [&](CorvaniAccount &account) {
        account.setValue(QStringLiteral("payee"), bank.id());
    });
    changeAccount(bad, [&](CorvaniAccount &account) {
        account.setValue(QStringLiteral("payee"), QStringLiteral("P999999"));
    });

    QCOMPARE(check(),
             QStringList({header(QStringLiteral("Car loan")),
                          QStringLiteral("  * The payee with id P999999 referenced by the loan does not exist anymore."),
                          QStringLiteral("    The payee will be removed.")})
                 + summary(1, 0));
    // The entry is taken out of the key-value pairs altogether; an empty value left under the key
    // would fail here.
    QVERIFY(!file()->account(bad).pairs().contains(QStringLiteral("payee")));
    QCOMPARE(CorvaniAccountLoan(file()->account(good)).payee(), bank.id());
}

void CorvaniFileConsistencyTest::unknownTypeIsLeftInPlace_data()
{
    QTest::addColumn<QString>("parent");

    // An expense category comes first and would lend it the expense root.
    QTest::newRow("below the asset account") << "AStd::Asset";
    QTest::newRow("without parent") << "";
}

void CorvaniFileConsistencyTest::unknownTypeIsLeftInPlace()
{
    // Holds the expected parent after the check as well as the one before it: an account of
    // unknown type belongs to no group, so there is no root to move it to, and the check must not
    // pick one.
    QFETCH(QString, parent);

    const QString odd = m_engine->addAccount(QStringLiteral("Odd"), Type::Savings);
    // The account is created with a valid type and damaged afterwards, so the remaining fields are
    // those of an ordinary savings account.
    changeAccount(odd, [&](CorvaniAccount &account) {
        account.setAccountType(Type::Unknown);
    });
    if (parent.isEmpty()) {
        setParent(odd, QString());
    }

    LogCatcher log;
    QCOMPARE(check(),
             QStringList({header(QStringLiteral("Odd")),
                          QStringLiteral("  * The account 'Odd' is of unknown type and was left in place."),
                          QStringLiteral("    Please fix its type and place manually.")})
                 + summary(0, 1));
    QCOMPARE(file()->account(odd).parentAccountId(), parent);
    // Membership in the list has to match the parent id in both rows: still listed below Asset
    // when it was there, and not entered when it had no parent.
    QCOMPARE(file()->asset().accountList().contains(odd), !parent.isEmpty());
    QCOMPARE(log.warnings().size(), 1);
    QVERIFY(log.warnings().first().endsWith(QStringLiteral(" This should never happen!")));
}

void CorvaniFileConsistencyTest::writeBackFailureEndsThePass()
{
    const QString orphan = m_engine->addAccount(QStringLiteral("Orphan"), Type::Savings);
    // Two faults in one record. The missing parent makes the check repair the account; the
    // institution, which is not stored either, remains in the record, and writing it back through
    // the engine fails.
    changeAccount(orphan, [&](CorvaniAccount &account) {
        account.setParentAccountId(missingId);
        account.setInstitutionId(QStringLiteral("I999999"));
    });
    // Would be reported next if the pass went on.
    const QString later = m_engine->addAccount(QStringLiteral("Later"), Type::Savings);
    setParent(later, missingId);

    // The pass stops at the first account it cannot write: no child lists are rebuilt, nothing is
    // said about Later, and there is no summary line. A caller that looks for the summary at the
    // end has to expect its absence.
    QCOMPARE(check(),
             QStringList({header(QStringLiteral("Orphan")),
                          QStringLiteral("  * The parent with id A999999 does not exist anymore."),
                          QStringLiteral("    New parent account is the top level account 'Asset'."),
                          QStringLiteral("  * Unable to update account data in engine.")}));
    // The line about the new parent was written before the update was tried, so it appears
    // although the store still holds the old parent id.
    QCOMPARE(file()->account(orphan).parentAccountId(), missingId);
}

void CorvaniFileConsistencyTest::repairsStayInTheCallersTransaction()
{
    const QString orphan = m_engine->addAccount(QStringLiteral("Orphan"), Type::Savings);
    setParent(orphan, missingId);

    NotificationRecorder recorder;
    {
        CorvaniFileTransaction ft;
        // Seven lines: the header, two for the lost parent, two for the child lists, the empty
        // line and the summary. The transaction is deliberately left without a commit and rolls
        // back at the end of the block.
        QCOMPARE(file()->consistencyCheck().size(), 7);
        // Inside the open transaction the repair can already be read; the same question after the
        // block gets the old answer.
        QCOMPARE(file()->account(orphan).parentAccountId(), QStringLiteral("AStd::Asset"));
    }
    QCOMPARE(file()->account(orphan).parentAccountId(), missingId);
    // No notices for a pass that was rolled back, not even "begin" and "end". Observers would
    // otherwise reload for a change that never took place.
    QVERIFY(recorder.isEmpty());

    // Committed, the store's change is announced as a whole.
    check();
    // The rollback brought the damage back, so this pass repairs it again and commits. The moved
    // account gets no notice of its own; "data" tells observers to read everything anew.
    QCOMPARE(recorder.texts(), QStringList({QStringLiteral("begin"), QStringLiteral("data"), QStringLiteral("end")}));
}

// A payee id is normally P and six digits. The one with seven is recreated under a proper id, and
// the places that refer to it must follow: loan, transaction, schedule and report. Beside most of
// them stands an object that does not use the long id, to show that it is left alone.
void CorvaniFileConsistencyTest::payeeIdsTooLong()
{
    // A payee of a long id and one of the usual form.
    CorvaniPayee landlord;
    landlord.setName(QStringLiteral("Landlord"));
    CorvaniPayee grocer;
    grocer.setName(QStringLiteral("Grocer"));
    // Loaded directly into the storage, because payees added through the engine get their ids from
    // it and could not be given a long one.
    storage()->loadPayees({{QStringLiteral("P0000042"), CorvaniPayee(QStringLiteral("P0000042"), landlord)},
                           {QStringLiteral("P000001"), CorvaniPayee(QStringLiteral("P000001"), grocer)}});
    const QString oldId = QStringLiteral("P0000042");
    // The number after 42 in the usual six digits. New ids continue after the highest number
    // loaded, so the recreated payee cannot collide with P000001.
    const QString newId = QStringLiteral("P000043");

    const QString mortgage = m_engine->addAccount(QStringLiteral("Mortgage"), Type::Loan);
    changeAccount(mortgage, [&](CorvaniAccount &account) {
        account.setValue(QStringLiteral("payee"), oldId);
    });

    // The same split goes into the transaction and into the schedule below, so that one old id is
    // referenced from both places.
    CorvaniSplit paid = EngineFixture::split(m_checking, CorvaniMoney(-700));
    paid.setPayeeId(oldId);
    CorvaniSplit shopped = EngineFixture::split(m_checking, CorvaniMoney(-20));
    shopped.setPayeeId(QStringLiteral("P000001"));
    const CorvaniTransaction rent = m_engine->addTransaction(QDate(2024, 1, 3), {paid, EngineFixture::split(m_food, CorvaniMoney(700))});
    const CorvaniTransaction food = m_engine->addTransaction(QDate(2024, 1, 4), {shopped, EngineFixture::split(m_food, CorvaniMoney(20))});
    const QString schedule = addScheduleOf(QStringLiteral("Rent"), {paid, EngineFixture::split(m_food, CorvaniMoney(700))});

    CorvaniReport report;
    report.setName(QStringLiteral("By payee"));
    report.addPayee(oldId);
    report.addPayee(QStringLiteral("P000001"));
    // A report without a payee filter: the repair must neither list it nor give it one.
    CorvaniReport other;
    other.setName(QStringLiteral("Everything"));
    {
        CorvaniFileTransaction ft;
        file()->addReport(report);
        file()->addReport(other);
        ft.commit();
    }

    NotificationRecorder recorder;
    // One count per line, six in all. The old payee is removed last, after the references have
    // been moved; the reverse order would leave them pointing to nothing for a while.
    QCOMPARE(check(),
             QStringList({QStringLiteral("  * Payee Landlord recreated with fixed id"),
                          QStringLiteral("  * Payee id updated in loan account 'Mortgage'."),
                          QStringLiteral("  * Payee id updated in split of transaction '%1'.").arg(rent.id()),
                          QStringLiteral("  * Payee id updated in split of schedule 'Rent'."),
                          QStringLiteral("  * Payee id updated in report 'By payee'."),
                          QStringLiteral("  * Payee 'P0000042' removed.")})
                 + summary(6, 0));
    // Only the removal of the old id is announced by itself. The new payee and the changed objects
    // are covered by "data", so an observer that handles single notices alone would not learn of
    // them.
    QCOMPARE(recorder.texts(), QStringList({QStringLiteral("begin"), QStringLiteral("removed Payee P0000042"), QStringLiteral("data"), QStringLiteral("end")}));

    QCOMPARE(file()->payee(newId).name(), QStringLiteral("Landlord"));
    // failure() gives "<no exception>" when nothing is thrown. Comparing for inequality requires
    // that the old id is gone without fixing the wording of the error.
    QVERIFY(failure([&] {
                file()->payee(oldId);
            })
            != QLatin1String("<no exception>"));
    QCOMPARE(file()->payeeList().size(), 2);
    QCOMPARE(file()->transaction(rent.id()).splits().at(0).payeeId(), newId);
    QCOMPARE(file()->transaction(food.id()).splits().at(0).payeeId(), QStringLiteral("P000001"));
    QCOMPARE(file()->schedule(schedule).transaction().splits().at(0).payeeId(), newId);
    QCOMPARE(CorvaniAccountLoan(file()->account(mortgage)).payee(), newId);
    // Sorted before the comparison, because the order in which the report returns its payees is
    // not part of what is tested.
    QStringList payees;
    QVERIFY(file()->report(report.id()).payees(payees));
    payees.sort();
    QCOMPARE(payees, QStringList({QStringLiteral("P000001"), newId}));
    QCOMPARE(check(), QStringList(consistent));
}

void CorvaniFileConsistencyTest::splitWithUnknownAccount()
{
    const CorvaniTransaction t = transfer(QDate(2024, 1, 2), m_checking, m_food, 10);
    // Index 1 is the paying side, the split in Checking, and is reported as S0002. The category
    // side stays valid.
    changeSplit(t.id(), 1, [](CorvaniSplit &split) {
        split.setAccountId(missingId);
    });
    // Copy of the damaged transaction as the engine returns it. The comparison at the end shows
    // that the check reports an unknown account without touching any part of the transaction.
    const CorvaniTransaction corrupt = file()->transaction(t.id());

    QCOMPARE(
        check(),
        QStringList({QStringLiteral("  * Split S0002 in transaction '%1' contains a reference to invalid account A999999. Please fix manually.").arg(t.id())})
            + summary(0, 1));
    QVERIFY(file()->transaction(t.id()) == corrupt);
}

void CorvaniFileConsistencyTest::sharesAndValue_data()
{
    // The sum of the values decides which side is believed. With 100 for the category, 100 - 100 =
    // 0, so the values are right and the shares become -100. With 50 the sum is 50 - 100 = -50, so
    // the value is replaced by the shares, and 50 - 50 = 0 balances again.
    QTest::addColumn<int>("categoryAmount");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("checkingShares");
    QTest::addColumn<int>("checkingValue");

    // Checking: shares -50, value -100.
    QTest::newRow("values balance: shares follow") << 100 << "  * shares set to value in split of transaction '%1'." << -100 << -100;
    QTest::newRow("values do not balance: value follows") << 50 << "  * value set to shares in split of transaction '%1'." << -50 << -50;
}

void CorvaniFileConsistencyTest::sharesAndValue()
{
    QFETCH(int, categoryAmount);
    QFETCH(QString, line);
    QFETCH(int, checkingShares);
    QFETCH(int, checkingValue);

    const QDate day(2024, 1, 10);
    const CorvaniTransaction t = transfer(day, m_checking, m_food, 100);
    changeTransaction(t.id(), [&](CorvaniTransaction &transaction) {
        // Damages Checking's split at index 1, whose value remains -100. The category gets equal
        // shares and value, so that its own split gives no cause for a line and only steers the
        // sum.
        transaction.splits()[1].setShares(CorvaniMoney(-50));
        transaction.splits()[0].setShares(CorvaniMoney(categoryAmount));
        transaction.splits()[0].setValue(CorvaniMoney(categoryAmount));
    });
    // Remembered before the repair; the repair must not leave it behind.
    QVERIFY(file()->balance(m_checking, day) == CorvaniMoney(-50));

    QCOMPARE(check(), QStringList(line.arg(t.id())) + summary(1, 0));
    const CorvaniSplit checking = file()->transaction(t.id()).splitByAccount(m_checking);
    QVERIFY(checking.shares() == CorvaniMoney(checkingShares));
    QVERIFY(checking.value() == CorvaniMoney(checkingValue));
    // Asked again for the same day as before the repair. The first row is the one that can expose
    // a stale balance, -50 instead of -100; in the second the shares do not change, so old and new
    // balance are equal.
    QVERIFY(file()->balance(m_checking, day) == CorvaniMoney(checkingShares));
    QVERIFY(file()->balance(m_checking, QDate()) == CorvaniMoney(checkingShares));
}

// The second transaction has no income split. What connects it to the first is the savings
// account, which already has a split with the action Interest; its split there is marked likewise,
// replacing Deposit.
void CorvaniFileConsistencyTest::interestAction()
{
    const QString savings = m_engine->addAccount(QStringLiteral("Savings"), Type::Savings);
    const QString interest = m_engine->addAccount(QStringLiteral("Interest"), Type::Income);
    const CorvaniTransaction first = m_engine->addTransaction(
        QDate(2024, 1, 2),
        {EngineFixture::split(savings, CorvaniMoney(5), QStringLiteral("Interest")), EngineFixture::split(interest, CorvaniMoney(-5))});
    const CorvaniTransaction second = m_engine->addTransaction(
        QDate(2024, 1, 3),
        {EngineFixture::split(savings, CorvaniMoney(7), QStringLiteral("Deposit")), EngineFixture::split(m_checking, CorvaniMoney(-7))});

    QCOMPARE(check(), QStringList(QStringLiteral("  * action marked as interest in split of transaction '%1'.").arg(second.id())) + summary(1, 0));
    QCOMPARE(file()->transaction(second.id()).splits().at(0).action(), QStringLiteral("Interest"));
    // The split in Checking on the other side gets no action: the marking goes by split and not by
    // transaction.
    QCOMPARE(file()->transaction(second.id()).splits().at(1).action(), QString());
    // Compares the whole transaction, so a correct one must come through the pass without any
    // change.
    QCOMPARE(file()->transaction(first.id()), first);
}

void CorvaniFileConsistencyTest::invalidPostDate_data()
{
    // The post date falls back to the entry date and, when that is invalid too, to the pinned
    // current day. The second row could not name a fixed result without init() pinning it.
    QTest::addColumn<QDate>("entryDate");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("entry date") << QDate(2024, 5, 4) << QDate(2024, 5, 4);
    QTest::newRow("no entry date either") << QDate() << today;
}

void CorvaniFileConsistencyTest::invalidPostDate()
{
    QFETCH(QDate, entryDate);
    QFETCH(QDate, expected);

    // A stock account whose opening date must not move to an invalid date.
    CorvaniSecurity share;
    share.setName(QStringLiteral("Share"));
    share.setSecurityType(eCorvani::Security::Type::Stock);
    share.setTradingCurrency(QStringLiteral("EUR"));
    {
        CorvaniFileTransaction ft;
        file()->addSecurity(share);
        // A price on the opening day keeps the check for missing prices quiet, which would
        // otherwise add lines about the stock account.
        file()->addPrice(CorvaniPrice(share.id(), QStringLiteral("EUR"), today, CorvaniMoney(10), QString()));
        ft.commit();
    }
    const QString depot = m_engine->addAccount(QStringLiteral("Depot"), Type::Investment);
    const QString stock = m_engine->addAccount(QStringLiteral("Share"), Type::Stock, depot, share.id());

    CorvaniSplit bought = EngineFixture::split(stock, CorvaniMoney(1));
    // split() sets shares and value alike, so the value is replaced to fit one share at a price of
    // 10. The values then balance: 10 - 10 = 0.
    bought.setValue(CorvaniMoney(10));
    const CorvaniTransaction t = m_engine->addTransaction(QDate(2024, 6, 1), {bought, EngineFixture::split(m_checking, CorvaniMoney(-10))});
    // Damaged only after the transaction was stored with a valid date. The post date of June must
    // not reappear in the result; the repair goes by the entry date alone.
    changeTransaction(t.id(), [&](CorvaniTransaction &transaction) {
        transaction.setPostDate(QDate());
        transaction.setEntryDate(entryDate);
    });

    QCOMPARE(check(),
             QStringList({QStringLiteral("  * Transaction '%1' has an invalid post date.").arg(t.id()),
                          QStringLiteral("    The post date was updated to '%1'.").arg(shortDate(expected))})
                 + summary(1, 0));
    QCOMPARE(file()->transaction(t.id()).postDate(), expected);
    // Investment accounts have their opening date moved back to an earlier transaction, see
    // investmentAndCategoryOpeningDatesMove(). An invalid date must not count as earlier, and
    // neither replacement date lies before the opening day.
    QCOMPARE(file()->account(stock).openingDate(), today);
}

// For an ordinary account such as Checking neither side is changed: the check cannot know whether
// the opening date or the transaction is wrong, so both stay and are reported for the user to
// settle.
void CorvaniFileConsistencyTest::accountOpenedAfterItsTransactions()
{
    const QDate opened(2024, 3, 1);
    const CorvaniTransaction first = transfer(QDate(2024, 2, 1), m_checking, m_food, 10);
    // Paying from Checking to Checking gives two splits in the same account, which is the case
    // behind the repeated name in the report.
    const CorvaniTransaction second = transfer(QDate(2024, 2, 2), m_checking, m_checking, 5);
    changeAccount(m_checking, [&](CorvaniAccount &account) {
        account.setOpeningDate(opened);
    });

    const QStringList lines = check();
    QStringList expected;
    for (const CorvaniTransaction &t : {first, second}) {
        expected << QStringLiteral("  * Transaction '%1' has a post date '%2' before one of the referenced account's opening date.")
                        .arg(t.id(), shortDate(t.postDate()));
        // Once per split that names it.
        expected << QStringLiteral("    Referenced accounts: %1").arg(t.id() == first.id() ? QStringLiteral("Checking") : QStringLiteral("Checking,Checking"));
        expected << QStringLiteral("    The post date was not updated to '%1'.").arg(shortDate(opened));
    }
    // Counted per transaction and not per split: three splits lie before the opening date, but
    // only two problems are present.
    QCOMPARE(lines, expected + summary(0, 2));
    QCOMPARE(file()->account(m_checking).openingDate(), opened);
    QCOMPARE(file()->transaction(first.id()).postDate(), QDate(2024, 2, 1));
}

void CorvaniFileConsistencyTest::loanOpenedAfterItsTransactions()
{
    const QString loans = m_engine->addAccount(QStringLiteral("Loans"), Type::Liability);
    const QString loan = m_engine->addAccount(QStringLiteral("Car loan"), Type::Loan, loans);
    const CorvaniTransaction first = transfer(QDate(2024, 2, 1), m_checking, loan, 100);
    const CorvaniTransaction second = transfer(QDate(2024, 2, 15), m_checking, loan, 100);
    changeAccount(loan, [](CorvaniAccount &account) {
        account.setOpeningDate(QDate(2024, 3, 1));
    });

    const QString cannot = QStringLiteral("  * Opening date of Account 'Loans:Car loan' cannot be changed to support transaction '%1' post date.");
    // Said once per account, for the first transaction that is too early, while the warning about
    // the post date comes for each of them. That makes 1 + 2 = 3 problems. The account name
    // includes its parents but not the top level account.
    QStringList expected({cannot.arg(first.id())});
    for (const CorvaniTransaction &t : {first, second}) {
        expected << QStringLiteral("  * Transaction '%1' has a post date '%2' before one of the referenced account's opening date.")
                        .arg(t.id(), shortDate(t.postDate()))
                 << QStringLiteral("    Referenced accounts: Loans:Car loan")
                 << QStringLiteral("    The post date was not updated to '%1'.").arg(shortDate(QDate(2024, 3, 1)));
    }
    QCOMPARE(check(), expected + summary(0, 3));
}

void CorvaniFileConsistencyTest::investmentAndCategoryOpeningDatesMove()
{
    CorvaniSecurity share;
    share.setName(QStringLiteral("Share"));
    share.setSecurityType(eCorvani::Security::Type::Stock);
    share.setTradingCurrency(QStringLiteral("EUR"));
    {
        CorvaniFileTransaction ft;
        file()->addSecurity(share);
        // Dated well before the opening date even after it moves to 2024-02-01, so the check for
        // prices has nothing to add to the report.
        file()->addPrice(CorvaniPrice(share.id(), QStringLiteral("EUR"), QDate(2023, 1, 1), CorvaniMoney(10), QString()));
        ft.commit();
    }
    const QString depot = m_engine->addAccount(QStringLiteral("Depot"), Type::Investment);
    const QString stock = m_engine->addAccount(QStringLiteral("Share"), Type::Stock, depot, share.id());
    const QString old = m_engine->addAccount(QStringLiteral("Old"), Type::Expense, m_food);

    CorvaniSplit bought = EngineFixture::split(stock, CorvaniMoney(1));
    bought.setValue(CorvaniMoney(10));
    const CorvaniTransaction buy = m_engine->addTransaction(QDate(2024, 2, 1), {bought, EngineFixture::split(m_checking, CorvaniMoney(-10))});
    changeAccount(stock, [](CorvaniAccount &account) {
        account.setOpeningDate(QDate(2024, 3, 1));
    });
    const CorvaniTransaction ancient = transfer(QDate(2024, 2, 2), m_checking, old, 1);
    // Added with an ordinary date and moved afterwards to the day before 1900-01-01, where
    // categories start. One day is the smallest distance that makes the category too young.
    changeTransaction(ancient.id(), [](CorvaniTransaction &transaction) {
        transaction.setPostDate(QDate(1899, 12, 31));
    });
    // Opens Checking before the ancient transaction; otherwise its side would be reported as in
    // accountOpenedAfterItsTransactions() and blur the result.
    changeAccount(m_checking, [](CorvaniAccount &account) {
        account.setOpeningDate(QDate(1899, 1, 1));
    });

    NotificationRecorder recorder;
    // The ancient transaction comes first although it was added last, since its new post date
    // sorts it ahead of the purchase. Both are repaired by moving the account's opening date; the
    // post dates stay.
    QCOMPARE(
        check(),
        QStringList(
            {QStringLiteral("  * Transaction '%1' post date '1899-12-31' is older than opening date '1900-01-01' of account 'Food:Old'.").arg(ancient.id()),
             QStringLiteral("    Account opening date updated."),
             QStringLiteral("  * Transaction '%1' post date '2024-02-01' is older than opening date '2024-03-01' of account 'Depot:Share'.").arg(buy.id()),
             QStringLiteral("    Account opening date updated.")})
            + summary(2, 0));
    QCOMPARE(file()->account(stock).openingDate(), QDate(2024, 2, 1));
    // The pass sets other opening dates of categories to 1900-01-01, see
    // categoryOpeningDateIsSetSilently(). That step must not undo the move made for this
    // transaction in the same pass.
    QCOMPARE(file()->account(old).openingDate(), QDate(1899, 12, 31));
    // Unlike a moved parent, a changed opening date is announced for the account itself, in the
    // order of the report and ahead of "data".
    QCOMPARE(recorder.texts(),
             QStringList({QStringLiteral("begin"),
                          QStringLiteral("modified Account %1").arg(old),
                          QStringLiteral("modified Account %1").arg(stock),
                          QStringLiteral("data"),
                          QStringLiteral("end")}));
}

void CorvaniFileConsistencyTest::schedules()
{
    const QString rent =
        addScheduleOf(QStringLiteral("Rent"), {EngineFixture::split(m_checking, CorvaniMoney(-700)), EngineFixture::split(m_food, CorvaniMoney(700))});
    const QString gym =
        addScheduleOf(QStringLiteral("Gym"), {EngineFixture::split(m_checking, CorvaniMoney(-30)), EngineFixture::split(m_food, CorvaniMoney(30))});
    const QString broken =
        addScheduleOf(QStringLiteral("Broken"), {EngineFixture::split(m_checking, CorvaniMoney(-5)), EngineFixture::split(m_food, CorvaniMoney(5))});
    // Shares of zero beside a value of 700 have a message of their own, distinct from the one for
    // shares that merely differ from the value.
    changeSchedule(rent, [](CorvaniTransaction &transaction) {
        transaction.splits()[1].setShares(CorvaniMoney());
    });
    changeSchedule(gym, [](CorvaniTransaction &transaction) {
        // Values balance: the shares follow.
        transaction.splits()[0].setShares(CorvaniMoney(-15));
    });
    // Index 1 is the second split given to addScheduleOf() and appears as S0002. As in a stored
    // transaction, the reference cannot be repaired and counts as still present.
    changeSchedule(broken, [](CorvaniTransaction &transaction) {
        transaction.splits()[1].setAccountId(missingId);
    });

    // The lines follow the order in which the schedules were created. Rent and Gym are corrected,
    // Broken is not, hence 2 and 1.
    QCOMPARE(check(),
             QStringList({QStringLiteral("  * Split in scheduled transaction 'Rent' contained value != 0 and shares == 0."),
                          QStringLiteral("    Shares set to value."),
                          QStringLiteral("  * shares set to value in split in schedule 'Gym'."),
                          QStringLiteral("  * Split S0002 in schedule 'Broken' contains a reference to invalid account A999999. Please fix manually.")})
                 + summary(2, 1));
    QVERIFY(file()->schedule(rent).transaction().splits().at(1).shares() == CorvaniMoney(700));
    QVERIFY(file()->schedule(gym).transaction().splits().at(0).shares() == CorvaniMoney(-30));
}

void CorvaniFileConsistencyTest::prices_data()
{
    // The accounts open on the pinned day. A price helps if it is dated on or before that day and
    // links the account's currency with EUR, in either direction. Empty currencies in the first
    // row mean that no price is entered at all.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("inOrder");

    QTest::newRow("no price") << ""
                              << "" << QDate() << false;
    QTest::newRow("price after the opening date") << "USD"
                                                  << "EUR" << QDate(2024, 1, 2) << false;
    QTest::newRow("price on the opening date") << "USD"
                                               << "EUR" << today << true;
    QTest::newRow("earlier price the other way") << "EUR"
                                                 << "USD" << QDate(2023, 6, 1) << true;
    QTest::newRow("price of another pair") << "USD"
                                           << "CHF" << QDate(2023, 6, 1) << false;
}

void CorvaniFileConsistencyTest::prices()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QDate, date);
    QFETCH(bool, inOrder);

    m_engine->addCurrency(QStringLiteral("USD"));
    m_engine->addCurrency(QStringLiteral("CHF"));
    // Two accounts in the same currency, opened on the same day. The report names only the first,
    // so a missing rate is reported once per currency and not once per account.
    m_engine->addAccount(QStringLiteral("Dollars 1"), Type::Checking, QString(), QStringLiteral("USD"));
    m_engine->addAccount(QStringLiteral("Dollars 2"), Type::Savings, QString(), QStringLiteral("USD"));
    // Categories are not checked.
    m_engine->addAccount(QStringLiteral("Travel"), Type::Expense, QString(), QStringLiteral("CHF"));
    if (!from.isEmpty()) {
        CorvaniFileTransaction ft;
        // The price under test, 9/10 at the date of the row. In the rows that are in order it
        // alone makes the difference, as the second price lies after the opening date.
        file()->addPrice(CorvaniPrice(from, to, date, CorvaniMoney(9, 10), QString()));
        // A later price does not help either.
        file()->addPrice(CorvaniPrice(from, to, QDate(2024, 6, 1), CorvaniMoney(9, 10), QString()));
        ft.commit();
    }

    if (inOrder) {
        // On success nothing but the consistent line is allowed, which also proves that the
        // category in CHF, a currency without a price to EUR in these rows, is passed over.
        QCOMPARE(check(), QStringList(consistent));
        return;
    }
    QCOMPARE(check(),
             QStringList({QStringLiteral("* Potential problem with securities/currencies"),
                          QStringLiteral("  * The account 'Dollars 1' in currency 'USD' has no price set for the opening date '2024-01-01'."),
                          QStringLiteral("    Please enter a price for the currency on or before the opening date.")})
                 + summary(0, 1));
}

// A security gets its own wording instead of the one for currencies. The text calls it by the name
// of the account, 'My shares', although the security itself is named Share; the two names differ
// here so that a mix-up shows.
void CorvaniFileConsistencyTest::securityWithoutPrice()
{
    CorvaniSecurity share;
    share.setName(QStringLiteral("Share"));
    share.setSecurityType(eCorvani::Security::Type::Stock);
    share.setTradingCurrency(QStringLiteral("EUR"));
    {
        CorvaniFileTransaction ft;
        file()->addSecurity(share);
        ft.commit();
    }
    const QString depot = m_engine->addAccount(QStringLiteral("Depot"), Type::Investment);
    m_engine->addAccount(QStringLiteral("My shares"), Type::Stock, depot, share.id());

    QCOMPARE(check(),
             QStringList({QStringLiteral("* Potential problem with securities/currencies"),
                          QStringLiteral("  * The security 'My shares' has no price set for the opening date '2024-01-01'."),
                          QStringLiteral("    Please enter a price for the security on or before the opening date.")})
                 + summary(0, 1));
}

void CorvaniFileConsistencyTest::budgets()
{
    // Builds the entry for one account: a yearly amount of 100 starting with the budget. The
    // content is valid, so only the account id can be at fault.
    const auto group = [](const QString &id) {
        CorvaniBudget::AccountGroup group;
        group.setId(id);
        group.setBudgetLevel(eCorvani::Budget::Level::Yearly);
        CorvaniBudget::PeriodGroup period;
        period.setStartDate(QDate(2024, 1, 1));
        period.setAmount(CorvaniMoney(100));
        group.addPeriod(QDate(2024, 1, 1), period);
        return group;
    };
    CorvaniBudget first;
    first.setName(QStringLiteral("Plan"));
    first.setBudgetStart(QDate(2024, 1, 1));
    // One stored account and two that are not, so the check has to remove several entries from the
    // same budget and still leave the valid one.
    for (const QString &id : {m_food, QStringLiteral("A999998"), missingId}) {
        first.setAccount(group(id), id);
    }
    // Copying keeps the name Plan, which makes two neighbouring budgets of equal name. The dead
    // references are exchanged for a different one, so each line can be traced to its budget.
    CorvaniBudget second(first);
    second.removeReference(QStringLiteral("A999998"));
    second.removeReference(missingId);
    second.setAccount(group(QStringLiteral("A999997")), QStringLiteral("A999997"));
    CorvaniBudget fine(first);
    fine.setName(QStringLiteral("Fine"));
    fine.removeReference(QStringLiteral("A999998"));
    fine.removeReference(missingId);
    // The copies get their ids here, which also sets the order of the pass: both budgets named
    // Plan first, Fine last.
    storage()->loadBudgets({{QStringLiteral("B000001"), CorvaniBudget(QStringLiteral("B000001"), first)},
                            {QStringLiteral("B000002"), CorvaniBudget(QStringLiteral("B000002"), second)},
                            {QStringLiteral("B000003"), CorvaniBudget(QStringLiteral("B000003"), fine)}});

    const QString removed = QStringLiteral("    The account reference will be removed.");
    // One header serves both budgets named Plan, as with accounts of equal name. Each removed
    // reference counts by itself, 2 + 1 = 3, and Fine is not mentioned.
    QCOMPARE(check(),
             QStringList({QStringLiteral("* Problem with budget 'Plan'"),
                          QStringLiteral("  * The account with id A999998 referenced by the budget does not exist anymore."),
                          removed,
                          QStringLiteral("  * The account with id A999999 referenced by the budget does not exist anymore."),
                          removed,
                          QStringLiteral("  * The account with id A999997 referenced by the budget does not exist anymore."),
                          removed})
                 + summary(3, 0));
    // One entry is left in each budget, the one for Food. A repair that dropped the whole budget
    // content along with the dead references would give 0.
    QCOMPARE(file()->budget(QStringLiteral("B000001")).getaccounts().size(), 1);
    QCOMPARE(file()->budget(QStringLiteral("B000002")).getaccounts().size(), 1);
    QCOMPARE(file()->budget(QStringLiteral("B000003")).getaccounts().size(), 1);
}

// Supplies main() with a QCoreApplication, so the test runs without a display. The moc include
// below is needed because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(CorvaniFileConsistencyTest)

#include "corvanifileconsistencytest.moc"
