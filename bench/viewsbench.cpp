/*
    Painting the item views of the widgets library, offscreen, in a window
    of 800 by 600 pixels:

    - identifiers/N/K: grab() of a list view over N payee identifiers in
      the identifier container model with the IBAN/BIC delegate (K 1, the
      institution names coming from a bank-data plug-in stand-in) beside
      the same list of plain texts with Qt's own delegate (K 0);
      identifiersLayout/N/K the same with the rows laid out again first, so
      that every row's size hint is asked for;
    - budget/N: grab() of the budget view over N expense categories (100
      groups of N / 100, all expanded, every category budgeted monthly)
      with the total value and total balance columns; baseline
      categories/N, the category view over the same data and columns,
      whose totals come from the model itself.

    Times are this thread's CPU time, the median of five repetitions. The table at the
    end gives each figure's ratio to its baseline and the ratio of the large
    size to the small one. Configuration files go to a temporary folder.
*/

#include "budgetviewproxymodel.h"
#include "ibanbicitemdelegate.h"
#include "zorvekaccounttreeview.h"

#include "accountsmodel.h"
#include "models.h"
#include "payeeidentifiercontainermodel.h"

#include "corvaniaccount.h"
#include "corvanibudget.h"
#include "corvanifiletransaction.h"
#include "corvanipayeeidentifiercontainer.h"
#include "ibanbic.h"
#include "icons.h"

#include "enginefixture.h"
#include "fakedataprovider.h"
#include "testicontheme.h"
#include "timecollector.h"

#include <KConfigGroup>
#include <KSharedConfig>

#include <QApplication>
#include <QListView>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace
{
const QSize windowSize(800, 600);

// IBANs of the same length with varying digits; the checksum does not
// matter for painting.
QString ibanNumber(int i)
{
    return QStringLiteral("DE%1").arg(i, 20, 10, QLatin1Char('0'));
}

QString bicNumber(int i)
{
    return QStringLiteral("BANKDE%1").arg(i % 100, 2, 10, QLatin1Char('0'));
}

void BM_Identifiers(benchmark::State &state, bool relayout)
{
    const int rows = state.range(0);
    const bool identifiers = state.range(1) != 0;

    FakeDataProvider bankData;
    for (int i = 0; i < 100; ++i) {
        bankData.setAnswer(IbanBicDataType::InstitutionNameByBic, bicNumber(i), QStringLiteral("Institution %1").arg(i));
    }
    payeeIdentifierContainerModel identifierModel;
    QStandardItemModel textModel;
    ibanBicItemDelegate identifierDelegate;
    QStyledItemDelegate textDelegate;
    if (identifiers) {
        CorvaniPayeeIdentifierContainer container;
        for (int i = 0; i < rows; ++i) {
            auto *const payload = new payeeIdentifiers::ibanBic;
            payload->setIban(ibanNumber(i));
            payload->setBic(bicNumber(i));
            container.addPayeeIdentifier(payeeIdentifier(i + 1, payload));
        }
        identifierModel.setSource(container);
    } else {
        for (int i = 0; i < rows; ++i) {
            textModel.appendRow(new QStandardItem(ibanNumber(i) + QLatin1Char('\n') + bicNumber(i)));
        }
    }

    QListView view;
    view.setModel(identifiers ? static_cast<QAbstractItemModel *>(&identifierModel) : &textModel);
    view.setItemDelegate(identifiers ? static_cast<QAbstractItemDelegate *>(&identifierDelegate) : &textDelegate);
    view.resize(windowSize);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        state.SkipWithError("window not exposed");
        return;
    }
    benchmark::DoNotOptimize(view.grab());

    for (auto _ : state) {
        if (relayout) {
            view.doItemsLayout();
        }
        benchmark::DoNotOptimize(view.grab());
    }
}

void BM_IdentifiersRepaint(benchmark::State &state)
{
    BM_Identifiers(state, false);
}

void BM_IdentifiersLayout(benchmark::State &state)
{
    BM_Identifiers(state, true);
}

/// N expense categories in 100 groups, each budgeted at 10 a month.
struct Categories {
    explicit Categories(int count)
    {
        engine.setBaseCurrency(QStringLiteral("EUR"));
        CorvaniFileTransaction ft;
        const int perGroup = count / 100;
        for (int g = 0; g < 100; ++g) {
            const QString group = engine.addAccount(QStringLiteral("Group %1").arg(g), eCorvani::Account::Type::Expense);
            ids.append(group);
            for (int c = 1; c < perGroup; ++c) {
                ids.append(engine.addAccount(QStringLiteral("Category %1.%2").arg(g).arg(c), eCorvani::Account::Type::Expense, group));
            }
        }
        ft.commit();

        budget.setBudgetStart(QDate(2020, 1, 1));
        for (const QString &id : qAsConst(ids)) {
            CorvaniBudget::AccountGroup accountGroup;
            accountGroup.setBudgetLevel(eCorvani::Budget::Level::Monthly);
            CorvaniBudget::PeriodGroup period;
            period.setStartDate(QDate(2020, 1, 1));
            period.setAmount(CorvaniMoney(10, 1));
            accountGroup.addPeriod(QDate(2020, 1, 1), period);
            budget.setAccount(accountGroup, id);
        }
        Models::instance()->fileOpened();
    }
    ~Categories()
    {
        Models::instance()->fileClosed();
    }

    EngineFixture engine;
    QStringList ids;
    CorvaniBudget budget;
};

void BM_TreeRepaint(benchmark::State &state, View kind)
{
    const Categories data(state.range(0));
    const QList<int> columns{static_cast<int>(eAccountsModel::Column::TotalBalance), static_cast<int>(eAccountsModel::Column::TotalValue)};
    KSharedConfig::openConfig()->group(QStringLiteral("KBudgetsView")).writeEntry("ColumnsSelection", columns);
    KSharedConfig::openConfig()->group(QStringLiteral("KCategoriesView")).writeEntry("ColumnsSelection", columns);

    ZorvekAccountTreeView view;
    AccountsViewProxyModel *const proxy = view.init(kind);
    if (auto *const budgetProxy = qobject_cast<BudgetViewProxyModel *>(proxy)) {
        budgetProxy->setBudget(data.budget);
    }
    view.resize(windowSize);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        state.SkipWithError("window not exposed");
        return;
    }
    view.expandAll();
    benchmark::DoNotOptimize(view.grab());
    state.counters["rows"] = proxy->visibleItems(true);

    for (auto _ : state) {
        benchmark::DoNotOptimize(view.grab());
    }
}

void BM_BudgetRepaint(benchmark::State &state)
{
    BM_TreeRepaint(state, View::Budget);
}

void BM_CategoriesRepaint(benchmark::State &state)
{
    BM_TreeRepaint(state, View::Categories);
}

void printRatio(const TimeCollector &collector, const std::string &name, const std::string &baseline)
{
    const double a = collector.secondsOf(name);
    const double b = collector.secondsOf(baseline);
    if (a > 0 && b > 0) {
        std::printf("  %-28s %9.3f ms   / %-28s = %7.2f\n", name.c_str(), a * 1e3, baseline.c_str(), a / b);
    }
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The views keep their state in the default configuration file.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    TestIconTheme::install();
    Icons::setUpMappings(TestIconTheme::name());

    for (const int rows : {100, 1000}) {
        for (const int kind : {0, 1}) {
            benchmark::RegisterBenchmark("identifiers", BM_IdentifiersRepaint)->Args({rows, kind})->Unit(benchmark::kMillisecond)->Repetitions(5);
            benchmark::RegisterBenchmark("identifiersLayout", BM_IdentifiersLayout)->Args({rows, kind})->Unit(benchmark::kMillisecond)->Repetitions(5);
        }
    }
    for (const int accounts : {1000, 10000}) {
        benchmark::RegisterBenchmark("budget", BM_BudgetRepaint)->Arg(accounts)->Unit(benchmark::kMillisecond)->Repetitions(5);
        benchmark::RegisterBenchmark("categories", BM_CategoriesRepaint)->Arg(accounts)->Unit(benchmark::kMillisecond)->Repetitions(5);
    }

    TimeCollector collector(TimeCollector::Clock::Cpu);
    if (!runBenchmarks(argc, argv, collector)) {
        return 1;
    }

    std::printf("\nmedians and ratios to the baseline:\n");
    for (const char *size : {"100", "1000"}) {
        for (const char *name : {"identifiers", "identifiersLayout"}) {
            const std::string prefix = std::string(name) + '/' + size;
            printRatio(collector, prefix + "/1", prefix + "/0");
        }
    }
    for (const char *size : {"1000", "10000"}) {
        printRatio(collector, std::string("budget/") + size, std::string("categories/") + size);
    }
    std::printf("large size over small:\n");
    printRatio(collector, "identifiers/1000/1", "identifiers/100/1");
    printRatio(collector, "identifiersLayout/1000/1", "identifiersLayout/100/1");
    printRatio(collector, "identifiersLayout/1000/0", "identifiersLayout/100/0");
    printRatio(collector, "budget/10000", "budget/1000");
    printRatio(collector, "categories/10000", "categories/1000");
    return 0;
}
