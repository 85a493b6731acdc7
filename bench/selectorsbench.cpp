/*
    What the selectors and the search form cost as the data grows:
    - loadAccounts/A: AccountSet::load of A accounts (chains of depth 5, a
      tenth of them favourites; asset chains of type Asset end in a checking
      account, so that every asset level is shown for the one below it) into
      a single-selection account selector;
    - the search form over P payees, 1,000 tags and 5,000 accounts:
      selectAllPayees/P ("Select none" then "Select all" on the payee tab),
      reset/P (slotReset after every payee was unchecked), setupFilter/P
      (half the payees and tags unchecked, a few accounts picked) and
      resetFilter/P (a report naming half the payees and tags);
    - typing/N: one key typed into a line edit whose text narrows a shown
      tree selector of N entries (100 headings), the view laid out again
      after each key; the time is per key.
    Data come from a fixed seed. The table at the end gives the ratio of the
    large size to the small one: 10 is linear growth.
*/

#include "accountset.h"
#include "corvaniaccount.h"
#include "corvanifile.h"
#include "corvanifiletransaction.h"
#include "corvanipayee.h"
#include "corvanireport.h"
#include "corvanisecurity.h"
#include "corvanistoragemgr.h"
#include "corvanitag.h"
#include "ktransactionfilter.h"
#include "zorvekaccountselector.h"
#include "zorvekselector.h"

#include "enginefixture.h"
#include "timecollector.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace
{
using Type = eCorvani::Account::Type;
constexpr int Depth = 5;
constexpr int FormAccounts = 5000;
constexpr int FormTags = 1000;

QString word(std::mt19937 &random)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz";
    std::uniform_int_distribution<int> length(4, 10);
    std::uniform_int_distribution<int> letter(0, 25);
    QString text;
    const int n = length(random);
    for (int i = 0; i < n; ++i) {
        text.append(QLatin1Char(letters[letter(random)]));
    }
    return text;
}

/// A storage manager attached to the engine for the lifetime of the object.
class Books : public EngineFixture
{
public:
    Books()
    {
        setBaseCurrency(CorvaniSecurity(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("EUR"), 100, 100, 4));
    }

    /// @p count accounts in chains of Depth, half below the asset account,
    /// half below the expense account.
    void addAccounts(int count)
    {
        std::mt19937 random(4711);
        CorvaniFileTransaction ft;
        for (int made = 0; made < count;) {
            const bool asset = (made / Depth) % 2 == 0;
            QString parent;
            for (int level = 1; level <= Depth && made < count; ++level, ++made) {
                CorvaniAccount account = accountRecord(word(random), asset ? (level == Depth ? Type::Checking : Type::Asset) : Type::Expense);
                if (made % 10 == 0) {
                    account.setValue(QStringLiteral("PreferredAccount"), QStringLiteral("Yes"));
                }
                parent = addAccount(account, parent);
                accountIds.append(parent);
            }
        }
        ft.commit();
    }

    void addPayeesAndTags(int payees, int tags)
    {
        std::mt19937 random(815);
        CorvaniFileTransaction ft;
        for (int i = 0; i < payees; ++i) {
            payeeIds.append(addPayee(word(random)));
        }
        for (int i = 0; i < tags; ++i) {
            tagIds.append(addTag(word(random), QColor(Qt::blue)));
        }
        ft.commit();
    }

    QStringList accountIds;
    QStringList payeeIds;
    QStringList tagIds;
};

/// The search form over P payees, with its check lists at hand.
struct Form {
    explicit Form(int payees)
    {
        books.addAccounts(FormAccounts);
        books.addPayeesAndTags(payees, FormTags);
        filter = std::make_unique<KTransactionFilter>(nullptr, false, false, true);
        filter->show();
        payeeList = filter->findChild<QTreeWidget *>(QStringLiteral("m_payeesView"));
        tagList = filter->findChild<QTreeWidget *>(QStringLiteral("m_tagsView"));
    }

    QPushButton *button(const char *name) const
    {
        return filter->findChild<QPushButton *>(QLatin1String(name));
    }

    static void uncheckEverySecond(QTreeWidget *list)
    {
        for (int i = 0; i < list->topLevelItemCount(); i += 2) {
            list->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        }
    }

    Books books;
    std::unique_ptr<KTransactionFilter> filter;
    QTreeWidget *payeeList = nullptr;
    QTreeWidget *tagList = nullptr;
};
}

static void BM_loadAccounts(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    Books books;
    books.addAccounts(count);
    ZorvekAccountSelector selector(nullptr, Qt::WindowFlags(), false);
    AccountSet set;
    set.addAccountType(Type::Checking);
    set.addAccountGroup(Type::Expense);
    int loaded = 0;
    for (auto _ : state) {
        loaded = set.load(&selector);
    }
    if (loaded == 0 || set.count() <= count / 2) {
        state.SkipWithError("accounts missing from the selector");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_loadAccounts)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

static void BM_selectAllPayees(benchmark::State &state)
{
    Form form(static_cast<int>(state.range(0)));
    QPushButton *none = form.button("m_clearPayeesButton");
    QPushButton *all = form.button("m_allPayeesButton");
    for (auto _ : state) {
        none->click();
        all->click();
    }
    if (form.payeeList->topLevelItem(0)->checkState(0) != Qt::Checked) {
        state.SkipWithError("payees not checked");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_selectAllPayees)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_reset(benchmark::State &state)
{
    Form form(static_cast<int>(state.range(0)));
    QPushButton *none = form.button("m_clearPayeesButton");
    for (auto _ : state) {
        state.PauseTiming();
        none->click();
        state.ResumeTiming();
        form.filter->slotReset();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_reset)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_setupFilter(benchmark::State &state)
{
    Form form(static_cast<int>(state.range(0)));
    Form::uncheckEverySecond(form.payeeList);
    Form::uncheckEverySecond(form.tagList);
    auto *accounts = form.filter->findChild<ZorvekAccountSelector *>(QStringLiteral("m_accountsView"));
    accounts->selectItems(form.books.accountIds.mid(0, 50), false);
    CorvaniTransactionFilter filter;
    for (auto _ : state) {
        filter = form.filter->setupFilter();
    }
    QStringList payees;
    if (!filter.payees(payees) || payees.size() != state.range(0) / 2) {
        state.SkipWithError("payee criterion wrong");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_setupFilter)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(20);

static void BM_resetFilter(benchmark::State &state)
{
    Form form(static_cast<int>(state.range(0)));
    CorvaniReport report;
    for (int i = 0; i < form.books.payeeIds.size(); i += 2) {
        report.addPayee(form.books.payeeIds.at(i));
    }
    for (int i = 0; i < form.books.tagIds.size(); i += 2) {
        report.addTag(form.books.tagIds.at(i));
    }
    report.addAccount(form.books.accountIds.mid(0, 100));
    report.addCategory(form.books.accountIds.mid(Depth, 100));
    report.setAmountFilter(CorvaniMoney(10, 1), CorvaniMoney(2000, 1));
    report.setTextFilter(QRegExp(QStringLiteral("rent")));
    for (auto _ : state) {
        CorvaniReport loaded(report);
        form.filter->resetFilter(loaded);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_resetFilter)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_typing(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    constexpr int Headings = 100;
    std::mt19937 random(42);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    auto *selector = new ZorvekSelector(&window);
    layout->addWidget(edit);
    layout->addWidget(selector);
    for (int h = 0; h < Headings; ++h) {
        QTreeWidgetItem *heading = selector->newItem(word(random));
        for (int i = 0; i < count / Headings; ++i) {
            const QString name = word(random);
            selector->newItem(heading, name, name, QString::number(h * count + i));
        }
    }
    QObject::connect(edit, &QLineEdit::textChanged, selector, qOverload<const QString &>(&ZorvekSelector::slotMakeCompletion));
    window.resize(400, 600);
    window.show();
    edit->setFocus();
    QApplication::processEvents();

    // Three letters typed and taken back: narrowing and widening again.
    const char keys[] = {'e', 'r', 'a'};
    int typed = 0;
    for (auto _ : state) {
        for (char key : keys) {
            QTest::keyClick(edit, key);
            QApplication::processEvents();
        }
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(edit, Qt::Key_Backspace);
            QApplication::processEvents();
        }
        typed += 6;
    }
    state.SetItemsProcessed(typed);
}
BENCHMARK(BM_typing)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

namespace
{
void printRatio(const TimeCollector &times, const std::string &name)
{
    const double large = times.secondsOf(name + "/" + std::to_string(name == "BM_loadAccounts" ? 5000 : 10000));
    const double small = times.secondsOf(name + "/" + std::to_string(name == "BM_loadAccounts" ? 500 : 1000));
    if (large > 0 && small > 0) {
        std::printf("  %-20s %10.3f ms / %10.3f ms = %6.2f\n", name.c_str(), large * 1e3, small * 1e3, large / small);
    }
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    TimeCollector times(TimeCollector::Clock::Real);
    if (!runBenchmarks(argc, argv, times)) {
        return 1;
    }
    std::printf("\nlarge beside small, medians (10.00 is linear):\n");
    for (const char *name : {"BM_loadAccounts", "BM_selectAllPayees", "BM_reset", "BM_setupFilter", "BM_resetFilter", "BM_typing"}) {
        printRatio(times, name);
    }
    std::printf("typing into the tree selector, per key:\n");
    for (int entries : {1000, 10000}) {
        const double time = times.secondsOf("BM_typing/" + std::to_string(entries));
        if (time > 0) {
            std::printf("  %6d entries %8.3f ms\n", entries, time * 1e3 / 6.0);
        }
    }
    return 0;
}
