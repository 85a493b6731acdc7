/*
    The shared item models over generated data sets of 1,000 and 10,000
    accounts (a tree of depth 5 below the standard accounts, 100
    institutions, 10,000 payees, 500 securities, ten investment accounts
    with 100 stock accounts of one security), wired to the engine as the
    host wires them:

    - fileOpened/N: Models::fileOpened(), all six loads; baseline
      engineReads/N, the engine's lists the loads read;
    - institutions/N: InstitutionsModel::load() with N accounts at one
      institution; baseline the same engine reads of that data set;
    - commit/N: one commit that changes the balances of 100 accounts while
      the account and institution trees and a sorted account proxy are
      loaded; baseline commitAlone/N, the same commit with no model wired;
    - priceUpdate/N: one commit of a price of the security that the 100
      stock accounts hold; baseline priceAlone/N without models;
    - invalidate/N: invalidate() of the account proxy and a walk over all
      its rows; baseline plainInvalidate/N, a plain recursive
      QSortFilterProxyModel over the same model.

    Times are this thread's CPU time, the median of nine runs; a run of the
    commits makes five of them and gives the time of one. The table at
    the end gives each figure, the ratio of 10,000 accounts to 1,000 with
    the limit it must stay within, and the ratio to its baseline; then the
    resident memory after the loads.
*/

#include "accountsmodel.h"
#include "accountsproxymodel.h"
#include "institutionsmodel.h"
#include "models.h"

#include "corvaniaccount.h"
#include "corvanicostcenter.h"
#include "corvanifile.h"
#include "corvanifiletransaction.h"
#include "corvaniinstitution.h"
#include "corvanipayee.h"
#include "corvaniprice.h"
#include "corvanisecurity.h"
#include "corvanisplit.h"
#include "corvanistoragemgr.h"
#include "corvanitransaction.h"
#include "icons.h"

#include "enginefixture.h"
#include "hostwiring.h"
#include "processmeasures.h"
#include "testicontheme.h"
#include "timecollector.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QSortFilterProxyModel>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using Type = eCorvani::Account::Type;

using Clock = ProcessMeasures::ThreadClock;
using ProcessMeasures::residentMiB;

double seconds(const std::function<void()> &work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

const QDate firstDay(2015, 1, 1);
const QString eur = QStringLiteral("EUR");

/// A generated data set in a storage manager attached to the engine.
class DataSet : public EngineFixture
{
public:
    /// @p oneInstitution: @p accounts checking accounts side by side at one
    /// institution and nothing else; otherwise the full data set.
    DataSet(int accounts, bool oneInstitution)
        : size(accounts)
    {
        setBaseCurrency(CorvaniSecurity(eur, QStringLiteral("Euro"), QStringLiteral("€"), 100, 100, 4));
        CorvaniFileTransaction ft;
        opening = add(QStringLiteral("Opening"), Type::Equity, QStringLiteral("AStd::Equity"));
        if (oneInstitution) {
            const QString bank = addInstitution(0);
            for (int i = 0; i < accounts; ++i) {
                assets.append(add(QStringLiteral("Account %1").arg(i), Type::Checking, QStringLiteral("AStd::Asset"), bank));
            }
        } else {
            buildFull(accounts);
        }
        ft.commit();
    }

    const int size;
    QString opening;
    QStringList assets;
    QString heldSecurity;
    int commits = 0;

private:
    QString add(const QString &name, Type type, const QString &parentId, const QString &institutionId = QString(), const QString &currency = QString())
    {
        CorvaniAccount account = accountRecord(name, type, currency);
        account.setInstitutionId(institutionId);
        account.setOpeningDate(firstDay);
        return addAccount(account, parentId);
    }

    QString addInstitution(int i)
    {
        CorvaniInstitution institution;
        institution.setName(QStringLiteral("Bank %1").arg(i));
        CorvaniFile::instance()->addInstitution(institution);
        return institution.id();
    }

    /// The smallest branching that holds @p count accounts within five levels.
    static int branching(int count)
    {
        for (int k = 2;; ++k) {
            long capacity = 0;
            long level = 1;
            for (int depth = 1; depth <= 5; ++depth) {
                level *= k;
                capacity += level;
            }
            if (capacity >= count) {
                return k;
            }
        }
    }

    /// @p count accounts below @p root, each node with @p k children level
    /// by level (a k-ary heap), so that no account is deeper than five.
    QStringList addTree(int count, const QString &root, const std::function<Type(int)> &type, const QString &prefix, const QStringList &institutions)
    {
        const int k = branching(count);
        QStringList ids;
        for (int i = 0; i < count; ++i) {
            const QString parent = i < k ? root : ids.at(i / k - 1);
            const Type t = type(i);
            const bool held = t != Type::Income && t != Type::Expense;
            ids.append(add(QStringLiteral("%1 %2").arg(prefix).arg(i), t, parent, held ? institutions.at(i % institutions.size()) : QString()));
        }
        return ids;
    }

    void buildFull(int accounts)
    {
        CorvaniFile *file = CorvaniFile::instance();
        QStringList institutions;
        for (int i = 0; i < 100; ++i) {
            institutions.append(addInstitution(i));
        }
        QStringList securities;
        for (int i = 0; i < 500; ++i) {
            CorvaniSecurity security(QString(), QStringLiteral("Security %1").arg(i), QStringLiteral("S%1").arg(i), 1, 1, 4);
            security.setSecurityType(eCorvani::Security::Type::Stock);
            security.setTradingCurrency(eur);
            file->addSecurity(security);
            file->addPrice(CorvaniPrice(security.id(), eur, firstDay, CorvaniMoney(100 + i, 10), QStringLiteral("bench")));
            securities.append(security.id());
        }
        heldSecurity = securities.first();
        for (int i = 0; i < 10000; ++i) {
            addPayee(QStringLiteral("Payee %1").arg(i));
        }

        // Ten investment accounts with ten stock accounts of one security each.
        QStringList stocks;
        for (int i = 0; i < 10; ++i) {
            const QString investment = add(QStringLiteral("Investment %1").arg(i), Type::Investment, QStringLiteral("AStd::Asset"), institutions.at(i));
            for (int j = 0; j < 10; ++j) {
                stocks.append(add(QStringLiteral("Stock %1").arg(i * 10 + j), Type::Stock, investment, QString(), heldSecurity));
            }
        }

        const int rest = accounts - 1 - 110;
        const int assetCount = rest * 40 / 100;
        const int liabilityCount = rest * 10 / 100;
        const int incomeCount = rest * 15 / 100;
        const int expenseCount = rest - assetCount - liabilityCount - incomeCount;
        assets = addTree(
            assetCount,
            QStringLiteral("AStd::Asset"),
            [](int i) {
                return i % 2 ? Type::Savings : Type::Checking;
            },
            QStringLiteral("Asset"),
            institutions);
        const QStringList liabilities = addTree(
            liabilityCount,
            QStringLiteral("AStd::Liability"),
            [](int i) {
                return i % 2 ? Type::Liability : Type::CreditCard;
            },
            QStringLiteral("Liability"),
            institutions);
        const QStringList income = addTree(
            incomeCount,
            QStringLiteral("AStd::Income"),
            [](int) {
                return Type::Income;
            },
            QStringLiteral("Income"),
            institutions);
        const QStringList expenses = addTree(
            expenseCount,
            QStringLiteral("AStd::Expense"),
            [](int) {
                return Type::Expense;
            },
            QStringLiteral("Expense"),
            institutions);

        // Every account gets a balance, every stock some shares.
        int n = 0;
        for (const QStringList &group : {assets, liabilities, income, expenses}) {
            for (const QString &id : group) {
                const CorvaniMoney amount(100 + (n++ % 900), 1);
                CorvaniTransaction t;
                t.setPostDate(firstDay.addDays(n % 3000));
                CorvaniSplit to = split(id, amount, amount);
                CorvaniSplit from = split(opening, -amount, -amount);
                t.addSplit(to);
                t.addSplit(from);
                file->addTransaction(t);
            }
        }
        for (const QString &stock : qAsConst(stocks)) {
            CorvaniTransaction t;
            t.setPostDate(firstDay);
            CorvaniSplit buy = split(stock, CorvaniMoney(5), CorvaniMoney(50));
            CorvaniSplit pay = split(assets.first(), CorvaniMoney(-50), CorvaniMoney(-50));
            t.addSplit(buy);
            t.addSplit(pay);
            file->addTransaction(t);
        }
    }
};

/// The engine's lists that the loads of the models read.
void readLists()
{
    CorvaniFile *file = CorvaniFile::instance();
    QList<CorvaniAccount> accounts;
    file->accountList(accounts);
    QList<CorvaniCostCenter> costCenters;
    file->costCenterList(costCenters);
    benchmark::DoNotOptimize(file->institutionList().size() + file->payeeList().size() + file->securityList().size() + file->currencyList().size()
                             + accounts.size() + costCenters.size());
}

/// The data set of the running benchmark: the full one with the shared
/// models loaded and wired, or the flat one of the institution tree alone.
struct Current {
    std::unique_ptr<DataSet> data;
    bool flat = false;
    std::unique_ptr<HostWiring> wiring;
    std::unique_ptr<AccountsProxyModel> proxy;
};
Current g_current;
/// Resident memory after the loads, by size.
std::map<long, double> g_resident;

void release()
{
    g_current.proxy.reset();
    g_current.wiring.reset();
    Models::instance()->fileClosed();
    g_current.data.reset();
}

/// The flat data set of @p size, built on first need.
DataSet &flat(int size)
{
    if (!g_current.data || !g_current.flat || g_current.data->size != size) {
        release();
        g_current.data = std::make_unique<DataSet>(size, true);
        g_current.flat = true;
    }
    return *g_current.data;
}

/// The full data set of @p size with the models loaded, built on first need.
Current &loaded(int size)
{
    if (!g_current.data || g_current.flat || g_current.data->size != size) {
        release();
        g_current.data = std::make_unique<DataSet>(size, false);
        g_current.flat = false;
        // The columns an accounts view shows beside the name.
        for (AccountsModel *model : {Models::instance()->accountsModel(), static_cast<AccountsModel *>(Models::instance()->institutionsModel())}) {
            model->setColumnVisibility(eAccountsModel::Column::Type, true);
            model->setColumnVisibility(eAccountsModel::Column::TotalValue, true);
        }
        Models::instance()->fileOpened();
        g_resident[size] = residentMiB();
        g_current.wiring = std::make_unique<HostWiring>();
        g_current.wiring->wire(Models::instance());
        AccountsModel *accounts = Models::instance()->accountsModel();
        g_current.proxy = std::make_unique<AccountsProxyModel>();
        g_current.proxy->setSourceModel(accounts);
        g_current.proxy->setSourceColumns(accounts->getColumns());
        g_current.proxy->addAccountGroup({Type::Asset, Type::Liability, Type::Income, Type::Expense, Type::Equity});
        g_current.proxy->sort(0);
        g_current.proxy->visibleItems(true);
    }
    return g_current;
}

/// Balances of 100 accounts changed in one commit: 50 transfers between
/// asset accounts spread over the tree.
void commitTransfers(DataSet &data)
{
    CorvaniFile *file = CorvaniFile::instance();
    const int step = data.assets.size() / 100;
    const CorvaniMoney amount(++data.commits, 100);
    CorvaniFileTransaction ft;
    for (int i = 0; i < 50; ++i) {
        CorvaniTransaction t;
        t.setPostDate(firstDay.addDays(data.commits));
        CorvaniSplit to = EngineFixture::split(data.assets.at(2 * i * step), amount, amount);
        CorvaniSplit from = EngineFixture::split(data.assets.at((2 * i + 1) * step), -amount, -amount);
        t.addSplit(to);
        t.addSplit(from);
        file->addTransaction(t);
    }
    ft.commit();
}

void commitPrice(DataSet &data)
{
    CorvaniFileTransaction ft;
    ++data.commits;
    CorvaniFile::instance()->addPrice(
        CorvaniPrice(data.heldSecurity, eur, firstDay.addDays(data.commits), CorvaniMoney(200 + data.commits, 10), QStringLiteral("bench")));
    ft.commit();
}

void engineReadsBench(benchmark::State &state)
{
    loaded(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.SetIterationTime(seconds(readLists));
    }
}

void fileOpenedBench(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    loaded(size);
    Models *models = Models::instance();
    for (auto _ : state) {
        models->fileClosed();
        state.SetIterationTime(seconds([models] {
            models->fileOpened();
        }));
        g_resident[size] = std::max(g_resident[size], residentMiB());
    }
}

/// Commits of one run; the figure is the time of one.
constexpr int commitsPerRun = 5;

/// The time of one of @p commitsPerRun calls of @p commit.
double perCommit(DataSet &data, void (*commit)(DataSet &))
{
    return seconds([&data, commit] {
               for (int i = 0; i < commitsPerRun; ++i) {
                   commit(data);
               }
           })
        / commitsPerRun;
}

/// The same commits with no model wired; afterwards the models are loaded
/// again (untimed), and the proxy maps every row again, so that the runs
/// with models find them as the other runs left them.
void withoutModels(benchmark::State &state, void (*commit)(DataSet &))
{
    Current &l = loaded(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        l.wiring->unwire();
        state.SetIterationTime(perCommit(*l.data, commit));
        l.wiring->wire(Models::instance());
        Models::instance()->fileClosed();
        Models::instance()->fileOpened();
        l.proxy->visibleItems(true);
    }
}

void withModels(benchmark::State &state, void (*commit)(DataSet &))
{
    Current &l = loaded(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.SetIterationTime(perCommit(*l.data, commit));
    }
}

void commitAloneBench(benchmark::State &state)
{
    withoutModels(state, commitTransfers);
}

void commitBench(benchmark::State &state)
{
    withModels(state, commitTransfers);
}

void priceAloneBench(benchmark::State &state)
{
    withoutModels(state, commitPrice);
}

void priceUpdateBench(benchmark::State &state)
{
    withModels(state, commitPrice);
}

void plainInvalidateBench(benchmark::State &state)
{
    loaded(static_cast<int>(state.range(0)));
    QSortFilterProxyModel plain;
    plain.setRecursiveFilteringEnabled(true);
    plain.setSourceModel(Models::instance()->accountsModel());
    const std::function<int(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        int count = 0;
        for (int row = 0; row < plain.rowCount(parent); ++row) {
            count += 1 + walk(plain.index(row, 0, parent));
        }
        return count;
    };
    walk(QModelIndex());
    for (auto _ : state) {
        state.SetIterationTime(seconds([&] {
            plain.invalidate();
            benchmark::DoNotOptimize(walk(QModelIndex()));
        }));
    }
}

void invalidateBench(benchmark::State &state)
{
    Current &l = loaded(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.SetIterationTime(seconds([&l] {
            l.proxy->invalidate();
            benchmark::DoNotOptimize(l.proxy->visibleItems(true));
        }));
    }
}

void flatReadsBench(benchmark::State &state)
{
    flat(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.SetIterationTime(seconds(readLists));
    }
}

void institutionsBench(benchmark::State &state)
{
    flat(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        InstitutionsModel model;
        state.SetIterationTime(seconds([&model] {
            model.load();
        }));
    }
}

}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    TestIconTheme::install();
    Icons::setUpMappings(TestIconTheme::name());

    struct Case {
        const char *name;
        void (*function)(benchmark::State &);
        const char *baseline;
        double limit; // the largest ratio of 10,000 to 1,000 accounts; 0: none
    };
    const Case cases[] = {
        {"engineReads", engineReadsBench, nullptr, 0},
        {"fileOpened", fileOpenedBench, "engineReads", 15},
        {"commitAlone", commitAloneBench, nullptr, 0},
        {"commit", commitBench, "commitAlone", 3},
        {"priceAlone", priceAloneBench, nullptr, 0},
        {"priceUpdate", priceUpdateBench, "priceAlone", 0},
        {"plainInvalidate", plainInvalidateBench, nullptr, 0},
        {"invalidate", invalidateBench, "plainInvalidate", 0},
        {"flatReads", flatReadsBench, nullptr, 0},
        {"institutions", institutionsBench, "flatReads", 15},
    };
    // One size after the other, so that each data set is built once.
    for (const long size : {1000L, 10000L}) {
        for (const Case &c : cases) {
            benchmark::RegisterBenchmark(c.name, c.function)
                ->Arg(size)
                ->Iterations(1)
                ->Repetitions(9)
                ->ReportAggregatesOnly(false)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }

    TimeCollector collector(TimeCollector::Clock::Real);
    if (!runBenchmarks(argc, argv, collector)) {
        return 1;
    }
    release();

    std::printf("\n%-16s %8s %12s %12s %8s %14s\n", "", "accounts", "ms", "10k / 1k", "limit", "vs baseline");
    for (const Case &c : cases) {
        const double small = collector.secondsOf(std::string(c.name) + "/1000");
        const double large = collector.secondsOf(std::string(c.name) + "/10000");
        for (const long size : {1000L, 10000L}) {
            const double value = size == 1000 ? small : large;
            if (value <= 0) {
                continue;
            }
            char ratio[32] = "";
            char limit[32] = "";
            char baseline[32] = "";
            if (size == 10000 && small > 0) {
                std::snprintf(ratio, sizeof ratio, "%.2f", large / small);
                if (c.limit > 0) {
                    std::snprintf(limit, sizeof limit, "%.0f", c.limit);
                }
            }
            if (c.baseline) {
                const double base = collector.secondsOf(std::string(c.baseline) + "/" + std::to_string(size));
                if (base > 0) {
                    std::snprintf(baseline, sizeof baseline, "%.2f", value / base);
                }
            }
            std::printf("%-16s %8ld %12.2f %12s %8s %14s\n", c.name, size, value * 1e3, ratio, limit, baseline);
        }
    }
    std::printf(
        "(median of nine runs, thread CPU time; 10k / 1k: the time at 10,000 accounts to the time at 1,000;\n"
        " vs baseline: the time to that of the run it is measured against at the same size)\n");
    for (const auto &entry : g_resident) {
        std::printf("%ld accounts: the process is resident in %.1f MiB with the six models loaded\n", entry.first, entry.second);
    }
    return 0;
}
