/*
    The engine's higher services on a data set of 2,000 accounts, 500
    schedules, 5,000 payees, 50,000 prices and 50 budgets, generated from a
    fixed seed and loaded into a storage manager attached to the engine:

    - consistencyCheck() with 10,000 and with 100,000 three-split
      transactions, on clean data and with about 1 % of it corrupted (split
      shares, payee ids, child lists, schedule splits, budget references).
      Each run opens an engine transaction, checks and rolls back, so every
      run repairs the same data. The check is to be linear in the
      transactions: 100,000 may take at most 12 times as long as 10,000.
    - checkCategory() for 100,000 rows (one in fifty naming a category that
      does not exist yet) inside one engine transaction, with 2,000 and with
      20,000 accounts: each call is to cost a logarithmic number of account
      lookups, so ten times the accounts may cost little more per call.

    The table at the end gives transactions or rows per second and each
    run's time as a ratio to its baseline (the 10,000-transaction clean check
    and the 2,000-account rows).
*/

#include "corvaniaccount.h"
#include "corvanibudget.h"
#include "corvanifile.h"
#include "corvanipayee.h"
#include "corvaniprice.h"
#include "corvanischedule.h"
#include "corvanisecurity.h"
#include "corvanistoragemgr.h"
#include "corvanitransaction.h"

#include "storagefixture.h"
#include "timecollector.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Type = eCorvani::Account::Type;

constexpr int kSchedules = 500;
constexpr int kPayees = 5000;
constexpr int kCurrencies = 50; // 49 foreign ones, 1020 prices each
// The 49 foreign currencies with 1,020 daily prices each give 49,980 prices.
constexpr int kPricesPerCurrency = 1020;
constexpr int kBudgets = 50;
constexpr int kRows = 100000;

// Asset and card accounts open on this day. The first transaction is posted a year later, and the
// prices start 20 days earlier, so neither an account nor its currency is used before it exists.
const QDate kOpened(2019, 1, 1);

// Pads the number to six digits, so 1 becomes A000001. The fixed width makes the ids sort in the
// order in which the accounts were made.
QString accountId(int n)
{
    return QStringLiteral("A%1").arg(n, 6, 10, QLatin1Char('0'));
}

// The size of a data set. The number of expense categories is topCategories * (1 + subCategories),
// for instance 130 * 11 = 1,430.
struct Shape {
    int transactions;
    int topCategories; // expense; income gets a tenth
    int subCategories;
    int assets;
    bool corrupt;
};

/// A generated data set: the store, until a fixture takes it, and what the
/// benchmarks need of it.
struct DataSet {
    // Null once Attached has released the store to its base class. The other members stay valid
    // after that.
    std::unique_ptr<CorvaniStorageMgr> storage;
    QStringList categoryPaths;
    int accounts = 0;
};

// Makes one data set from a shape. Everything random comes from one generator with a fixed seed,
// and the corrupt flag changes records but not the number of draws, so the clean and the corrupted
// set of one size share the same accounts, dates and amounts.
class Builder
{
public:
    explicit Builder(const Shape &shape)
        : m_shape(shape)
        , m_random(20240611)
    {
    }

    // The order of the build steps matters: the accounts need the foreign currencies, transactions
    // and schedules pick from the account and category lists, transactions also need the payee
    // ids, and budgets need the categories. Call it once per Builder, because the members keep
    // what was built.
    DataSet build()
    {
        DataSet data;
        data.storage = std::make_unique<CorvaniStorageMgr>();
        CorvaniStorageMgr *storage = data.storage.get();

        QMap<QString, CorvaniSecurity> currencies;
        currencies.insert(QStringLiteral("EUR"), CorvaniSecurity(QStringLiteral("EUR"), QStringLiteral("Euro"), QString(), 100, 100, 4));
        for (int i = 1; i < kCurrencies; ++i) {
            const QString id = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
            currencies.insert(id, CorvaniSecurity(id, id, QString(), 100, 100, 4));
            // buildAccounts() reads this list to give the first asset accounts a currency of their
            // own.
            m_foreign.append(id);
        }
        storage->loadCurrencies(currencies);
        storage->setValue(QStringLiteral("zvk-baseCurrency"), QStringLiteral("EUR"));

        buildAccounts();
        // Counts the standard accounts too, as they are in the same map.
        data.accounts = m_accounts.size();
        buildPayees();
        buildTransactions();
        buildSchedules();
        buildPrices();
        buildBudgets();

        storage->loadAccounts(m_accounts);
        storage->loadPayees(m_payees);
        storage->loadTransactions(m_transactions);
        storage->loadSchedules(m_schedules);
        storage->loadPrices(m_prices);
        storage->loadBudgets(m_budgets);
        // The records were put into the store directly, so the balances are rebuilt once both
        // accounts and transactions are there.
        storage->rebuildAccountBalances();
        data.categoryPaths = m_categoryPaths;
        return data;
    }

private:
    // Adds an account below parentId and links both directions: the child names its parent, and
    // the parent lists the child. The parent must already be in m_accounts, since operator[] would
    // otherwise insert an empty account under that id.
    QString addAccount(const QString &parentId, Type type, const QString &name, const QString &currency = QStringLiteral("EUR"))
    {
        CorvaniAccount account;
        account.setName(name);
        account.setAccountType(type);
        account.setCurrencyId(currency);
        account.setParentAccountId(parentId);
        // Categories open long before any generated posting, whatever its date.
        account.setOpeningDate(type == Type::Income || type == Type::Expense ? QDate(1900, 1, 1) : kOpened);
        // Incremented first, so the first id is A000001. The standard accounts have ids of their
        // own and do not count here.
        const QString id = accountId(++m_accountCount);
        m_accounts.insert(id, CorvaniAccount(id, account));
        m_accounts[parentId].addAccountId(id);
        return id;
    }

    void buildAccounts()
    {
        const struct {
            eCorvani::Account::Standard which;
            const char *name;
            Type type;
        } standard[] = {
            {eCorvani::Account::Standard::Liability, "Liability", Type::Liability},
            {eCorvani::Account::Standard::Asset, "Asset", Type::Asset},
            {eCorvani::Account::Standard::Expense, "Expense", Type::Expense},
            {eCorvani::Account::Standard::Income, "Income", Type::Income},
            {eCorvani::Account::Standard::Equity, "Equity", Type::Equity},
        };
        // The five roots must exist before addAccount() is called with their ids, which are
        // written out as literals further down.
        for (const auto &entry : standard) {
            CorvaniAccount account;
            account.setName(QLatin1String(entry.name));
            account.setAccountType(entry.type);
            const QString id = CorvaniAccount::stdAccName(entry.which);
            m_accounts.insert(id, CorvaniAccount(id, account));
        }

        for (int i = 0; i < m_shape.assets; ++i) {
            // The first 49 asset accounts get one foreign currency each, and the remaining 301 of
            // 350 are in euro.
            const QString currency = i < m_foreign.size() ? m_foreign.at(i) : QStringLiteral("EUR");
            const QString id = addAccount(QStringLiteral("AStd::Asset"), i % 2 ? Type::Savings : Type::Checking, QStringLiteral("Account %1").arg(i), currency);
            // Only euro accounts are offered to the splits. All transactions are in euro, so
            // shares and value can be equal without a conversion rate.
            if (currency == QLatin1String("EUR")) {
                m_assets.append(id);
            }
        }
        // 350 / 7 gives 50 cards, all in euro, so m_assets ends up with 351 accounts.
        for (int i = 0; i < m_shape.assets / 7; ++i) {
            m_assets.append(addAccount(QStringLiteral("AStd::Liability"), Type::CreditCard, QStringLiteral("Card %1").arg(i)));
        }
        // Adds each top category followed at once by its subcategories. Ids and paths are appended
        // in step, so the same index in m_categories and m_categoryPaths means the same category.
        const auto categories = [this](const QString &root, Type type, int top, const QString &prefix) {
            for (int i = 0; i < top; ++i) {
                const QString topName = QStringLiteral("%1 %2").arg(prefix).arg(i);
                const QString topId = addAccount(root, type, topName);
                m_categories.append(topId);
                m_categoryPaths.append(topName);
                for (int j = 0; j < m_shape.subCategories; ++j) {
                    const QString subName = QStringLiteral("Sub %1").arg(j);
                    m_categories.append(addAccount(topId, type, subName));
                    m_categoryPaths.append(topName + CorvaniFile::AccountSeparator + subName);
                }
            }
        };
        categories(QStringLiteral("AStd::Expense"), Type::Expense, m_shape.topCategories, QStringLiteral("Spending"));
        // A tenth of the expense count: 130 top categories give 13 for income, or 143 accounts
        // with their subcategories.
        categories(QStringLiteral("AStd::Income"), Type::Income, m_shape.topCategories / 10, QStringLiteral("Earning"));

        if (m_shape.corrupt) {
            // About 1 %: parents that do not list their child.
            for (int i = 0; i < m_accounts.size() / 100; ++i) {
                // Steps of 37 spread the damage over the tree. With 1,978 accounts there are 19
                // steps, up to index 666 of 1,573, so no child is hit twice. Index 37 = 3 * 11 + 4
                // is "Sub 3" of "Spending 3".
                const QString child = m_categories.at((i * 37) % m_categories.size());
                // Only the parent's list loses the entry. The child still names its parent, which
                // makes the two sides disagree.
                m_accounts[m_accounts.value(child).parentAccountId()].removeAccountId(child);
            }
        }
    }

    void buildPayees()
    {
        for (int i = 1; i <= kPayees; ++i) {
            CorvaniPayee payee;
            payee.setName(QStringLiteral("Payee %1").arg(i));
            // About 1 % with an id too long.
            const QString id =
                m_shape.corrupt && i % 100 == 0 ? QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0')) : QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
            // When corrupt, payee 100 gets P0000100 with seven digits instead of P000100.
            m_payees.insert(id, CorvaniPayee(id, payee));
            // Transactions pick from this list, so some of their splits refer to the overlong ids
            // as well.
            m_payeeIds.append(id);
        }
    }

    void buildTransactions()
    {
        // Both bounds of the distribution are inclusive, hence size() - 1. The lists must not be
        // empty, or the range would be invalid.
        std::uniform_int_distribution<int> asset(0, m_assets.size() - 1);
        std::uniform_int_distribution<int> category(0, m_categories.size() - 1);
        std::uniform_int_distribution<int> payee(0, m_payeeIds.size() - 1);
        std::uniform_int_distribution<int> cents(100, 50000);
        for (int i = 0; i < m_shape.transactions; ++i) {
            const QString id = QStringLiteral("T%1").arg(i + 1, 18, 10, QLatin1Char('0'));
            CorvaniTransaction transaction;
            // The dates cycle through 1,500 days, so 10,000 transactions put six or seven on a day
            // and 100,000 put 66 or 67.
            transaction.setPostDate(QDate(2020, 1, 1).addDays(i % 1500));
            transaction.setEntryDate(transaction.postDate());
            transaction.setCommodity(QStringLiteral("EUR"));
            // The two amounts are drawn in separate statements, which fixes the order of the draws
            // and with it the generated data.
            const CorvaniMoney first(cents(m_random), 100);
            const CorvaniMoney second(cents(m_random), 100);

            CorvaniSplit from;
            from.setAccountId(m_assets.at(asset(m_random)));
            from.setPayeeId(m_payeeIds.at(payee(m_random)));
            // The balancing side: amounts of 12.50 and 7.50 give -20.00 here, so the values of the
            // three splits add up to zero.
            from.setShares(-(first + second));
            from.setValue(from.shares());
            CorvaniSplit to1;
            to1.setAccountId(m_categories.at(category(m_random)));
            to1.setShares(first);
            to1.setValue(first);
            CorvaniSplit to2;
            to2.setAccountId(m_categories.at(category(m_random)));
            to2.setShares(second);
            to2.setValue(second);
            // About 1 %: shares that differ from the value.
            if (m_shape.corrupt && i % 100 == 7) {
                // Only the shares are doubled, so a split of value 7.50 has shares of 15.00 while
                // the values of the transaction still balance.
                to2.setShares(second + second);
            }
            transaction.addSplit(from);
            transaction.addSplit(to1);
            transaction.addSplit(to2);

            // The sort key is taken from the copy that carries the id, not from the transaction
            // without one.
            const CorvaniTransaction stored(id, transaction);
            m_transactions.insert(stored.uniqueSortKey(), stored);
        }
    }

    void buildSchedules()
    {
        std::uniform_int_distribution<int> asset(0, m_assets.size() - 1);
        std::uniform_int_distribution<int> category(0, m_categories.size() - 1);
        for (int i = 1; i <= kSchedules; ++i) {
            // The start days run from the 1st to the 28th of January, days that every month has,
            // so a monthly occurrence never falls on a missing date.
            CorvaniSchedule schedule(QStringLiteral("Schedule %1").arg(i),
                                     eCorvani::Schedule::Type::Bill,
                                     eCorvani::Schedule::Occurrence::Monthly,
                                     1,
                                     eCorvani::Schedule::PaymentType::Other,
                                     QDate(2024, 1, 1).addDays(i % 28),
                                     QDate(),
                                     false,
                                     false);
            CorvaniTransaction transaction;
            transaction.setPostDate(schedule.startDate());
            transaction.setCommodity(QStringLiteral("EUR"));
            CorvaniSplit from;
            from.setAccountId(m_assets.at(asset(m_random)));
            from.setShares(CorvaniMoney(-i));
            from.setValue(CorvaniMoney(-i));
            CorvaniSplit to;
            to.setAccountId(m_categories.at(category(m_random)));
            // When corrupt, schedules 3, 103, 203, 303 and 403 have zero shares on the category
            // split although its value is i.
            to.setShares(m_shape.corrupt && i % 100 == 3 ? CorvaniMoney() : CorvaniMoney(i));
            to.setValue(CorvaniMoney(i));
            transaction.addSplit(from);
            transaction.addSplit(to);
            schedule.setTransaction(transaction, true);
            const QString id = QStringLiteral("SCH%1").arg(i, 6, 10, QLatin1Char('0'));
            m_schedules.insert(id, CorvaniSchedule(id, schedule));
        }
    }

    void buildPrices()
    {
        for (const QString &currency : qAsConst(m_foreign)) {
            QMap<QDate, CorvaniPrice> byDate;
            for (int day = 0; day < kPricesPerCurrency; ++day) {
                // Runs from 20 days before the opening date to 999 days after it, without a gap.
                const QDate date = kOpened.addDays(day - 20);
                // The rate moves between 1.00 and 1.16 in a cycle of 17 days.
                byDate.insert(date, CorvaniPrice(currency, QStringLiteral("EUR"), date, CorvaniMoney(100 + day % 17, 100), QStringLiteral("Bench")));
            }
            m_prices.insert(qMakePair(currency, QStringLiteral("EUR")), byDate);
        }
    }

    void buildBudgets()
    {
        for (int b = 1; b <= kBudgets; ++b) {
            CorvaniBudget budget;
            budget.setName(QStringLiteral("Budget %1").arg(b));
            budget.setBudgetStart(QDate(2024, 1, 1));
            for (int i = 0; i < 40; ++i) {
                // A budget's 40 picks lie 13 apart and span 507 places, less than the list length,
                // so no category comes up twice. The term with b shifts the start from budget to
                // budget.
                QString id = m_categories.at((b * 41 + i * 13) % m_categories.size());
                if (m_shape.corrupt && b == 1 && i == 0) {
                    // No generated account reaches this number. It is the only damaged reference
                    // among the 2,000 budget entries.
                    id = QStringLiteral("A999999");
                }
                CorvaniBudget::AccountGroup group;
                group.setId(id);
                group.setBudgetLevel(eCorvani::Budget::Level::Yearly);
                CorvaniBudget::PeriodGroup period;
                period.setStartDate(QDate(2024, 1, 1));
                period.setAmount(CorvaniMoney(1200 + i));
                // The key is the same date as the start date of the period, and the group is
                // likewise stored under its own id.
                group.addPeriod(QDate(2024, 1, 1), period);
                budget.setAccount(group, id);
            }
            const QString id = QStringLiteral("B%1").arg(b, 6, 10, QLatin1Char('0'));
            m_budgets.insert(id, CorvaniBudget(id, budget));
        }
    }

    Shape m_shape;
    // Shared by all build steps, so adding a draw in one step changes all data generated after it.
    std::mt19937 m_random;
    int m_accountCount = 0;
    QStringList m_foreign;
    // Euro asset accounts and credit cards only; foreign accounts are left out.
    QStringList m_assets;
    QStringList m_categories;
    QStringList m_categoryPaths;
    QStringList m_payeeIds;
    QMap<QString, CorvaniAccount> m_accounts;
    QMap<QString, CorvaniPayee> m_payees;
    QMap<QString, CorvaniTransaction> m_transactions;
    QMap<QString, CorvaniSchedule> m_schedules;
    QMap<QPair<QString, QString>, QMap<QDate, CorvaniPrice>> m_prices;
    QMap<QString, CorvaniBudget> m_budgets;
};

/// About 2,000 accounts: 350 asset, 50 credit card, 1,430 expense and 143
/// income categories in two levels; 20,000 with ten times the categories.
Shape shape(int transactions, bool corrupt, bool manyAccounts = false)
{
    // The large shape has 1,300 * 15 = 19,500 expense and 130 * 15 = 1,950 income categories, with
    // the same asset and card accounts as the small one.
    return manyAccounts ? Shape{transactions, 1300, 14, 350, corrupt} : Shape{transactions, 130, 10, 350, corrupt};
}

/// A data set attached to the engine for the lifetime of the object. It is
/// loaded into its store rather than added through the engine, which would
/// refuse the corrupted records.
class Attached : public StorageFixture
{
public:
    // Delegates to the private constructor so that the data set is built once and can then be
    // split between the base class and m_data.
    explicit Attached(const Shape &s)
        : Attached(Builder(s).build())
    {
    }

    const DataSet &data() const
    {
        return m_data;
    }

private:
    // The base class is initialised before the members, so the store is released first and the
    // move then carries over an empty pointer. This way the store does not get a second owner.
    explicit Attached(DataSet data)
        : StorageFixture(data.storage.release())
        , m_data(std::move(data))
    {
    }

    DataSet m_data;
};

// Building and attaching the data happens before the loop and is not timed. The transaction start
// and the rollback are timed with the check.
void consistency(benchmark::State &state)
{
    const int transactions = int(state.range(0));
    const bool corrupt = state.range(1) != 0;
    Attached attached(shape(transactions, corrupt));
    CorvaniFile *file = CorvaniFile::instance();

    int lines = 0;
    for (auto _ : state) {
        file->startTransaction();
        lines = file->consistencyCheck().size();
        // Undoes the repairs. Without it the second run would find data already corrected by the
        // first and measure something else.
        file->rollbackTransaction();
        benchmark::DoNotOptimize(lines);
    }
    // Every run sees the same data, so the line count of the last one stands for all.
    state.counters["lines"] = lines;
    state.counters["accounts"] = attached.data().accounts;
    state.SetItemsProcessed(state.iterations() * transactions);
}

void checkCategory(benchmark::State &state)
{
    // The 1,000 transactions are the same for both sizes, so only the number of accounts differs.
    Attached attached(shape(1000, false, state.range(0) != 0));
    CorvaniFile *file = CorvaniFile::instance();

    // The same rows in every run: existing paths, and one in fifty new.
    std::mt19937 random(7);
    const QStringList &paths = attached.data().categoryPaths;
    std::uniform_int_distribution<int> pick(0, paths.size() - 1);
    QStringList rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        const QString &path = paths.at(pick(random));
        // Rows 0, 50, 100 and so on get a new name, 2,000 in all. As i % 700 takes only 14 values
        // there, a later row can name a category that an earlier one in the same run has already
        // created.
        rows.append(i % 50 == 0 ? path + QStringLiteral(":New %1").arg(i % 700) : path);
    }
    // The same two amounts go with every row, so that only the path varies between calls.
    const CorvaniMoney out(-1);
    const CorvaniMoney in(1);

    int found = 0;
    for (auto _ : state) {
        file->startTransaction();
        found = 0;
        for (const QString &row : qAsConst(rows)) {
            found += file->checkCategory(row, out, in).isEmpty() ? 0 : 1;
        }
        // Removes the categories created in this run, so that the next one has to create them
        // again.
        file->rollbackTransaction();
        benchmark::DoNotOptimize(found);
    }
    state.counters["accounts"] = attached.data().accounts;
    state.SetItemsProcessed(state.iterations() * kRows);
}

}

int main(int argc, char **argv)
{
    // The argument names and UseRealTime() become part of the run name, as in
    // "consistencyCheck/transactions:10000/corrupt:0/real_time". The table below looks runs up by
    // that text, so a change here needs the same change there.
    benchmark::RegisterBenchmark("consistencyCheck", consistency)
        ->ArgNames({"transactions", "corrupt"})
        ->Args({10000, 0})
        ->Args({100000, 0})
        ->Args({10000, 1})
        ->Args({100000, 1})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("checkCategory", checkCategory)->ArgNames({"manyAccounts"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

    TimeCollector collector(TimeCollector::Clock::Real);
    if (!runBenchmarks(argc, argv, collector)) {
        return 1;
    }

    struct Line {
        const char *name;
        const char *baseline;
        double items;
        const char *unit;
    };
    // Every corrupted run is compared with the small clean one, so its ratio includes the cost of
    // the repairs as well as that of the size.
    const Line lines[] = {
        {"consistencyCheck/transactions:10000/corrupt:0/real_time", "consistencyCheck/transactions:10000/corrupt:0/real_time", 10000, "transactions/s"},
        {"consistencyCheck/transactions:100000/corrupt:0/real_time", "consistencyCheck/transactions:10000/corrupt:0/real_time", 100000, "transactions/s"},
        {"consistencyCheck/transactions:10000/corrupt:1/real_time", "consistencyCheck/transactions:10000/corrupt:1/real_time", 10000, "transactions/s"},
        {"consistencyCheck/transactions:100000/corrupt:1/real_time", "consistencyCheck/transactions:10000/corrupt:1/real_time", 100000, "transactions/s"},
        {"checkCategory/manyAccounts:0/real_time", "checkCategory/manyAccounts:0/real_time", kRows, "rows/s"},
        {"checkCategory/manyAccounts:1/real_time", "checkCategory/manyAccounts:0/real_time", kRows, "rows/s"},
    };
    std::printf("\n%-58s %14s %8s   (ratio of time to the first run of its group)\n", "", "per second", "ratio");
    for (const Line &line : lines) {
        const auto it = collector.seconds.find(line.name);
        const auto base = collector.seconds.find(line.baseline);
        // A run left out by a benchmark filter has no time and gets no row.
        if (it == collector.seconds.end() || it->second <= 0) {
            continue;
        }
        // Zero means that the baseline was not run. The rate in the same row is still valid.
        const double ratio = base == collector.seconds.end() || base->second <= 0 ? 0.0 : it->second / base->second;
        // For example, 0.5 seconds for 10,000 transactions prints 20,000 per second.
        std::printf("%-58s %14.0f %8.2f   %s\n", line.name, line.items / it->second, ratio, line.unit);
    }
    return 0;
}
