// Budgets: periods and account groups, the level conversions, adding
// groups, storing groups in a budget and moving the budget year.

#include "corvanibudget.h"

#include <QTest>

#include <utility>

using Level = eCorvani::Budget::Level;
using Group = CorvaniBudget::AccountGroup;
using Period = CorvaniBudget::PeriodGroup;
using Amounts = QList<QPair<QDate, CorvaniMoney>>;

// QTest::addColumn() and QFETCH pass values through QVariant, which needs both types declared as
// metatypes. The list has to go in by its alias, because the comma inside QPair<QDate,
// CorvaniMoney> would split the macro's argument in two.
Q_DECLARE_METATYPE(eCorvani::Budget::Level)
Q_DECLARE_METATYPE(Amounts)

namespace
{
QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

// Takes a fraction, so that uneven shares can be written exactly: money(13, 2) is six and a half.
CorvaniMoney money(int numerator, unsigned int denominator = 1)
{
    return CorvaniMoney(numerator, denominator);
}

// A group with one period per entry, each keyed by its start date.
Group group(Level level, const Amounts &amounts, bool subaccounts = false)
{
    // The id stays empty here. CorvaniBudget::setAccount() gives the stored group its id.
    Group g;
    g.setBudgetLevel(level);
    g.setBudgetSubaccounts(subaccounts);
    for (const auto &entry : amounts) {
        Period p;
        p.setStartDate(entry.first);
        p.setAmount(entry.second);
        g.addPeriod(entry.first, p);
    }
    return g;
}

// Twelve monthly periods from @p start with the amounts first, first + step, ...
Amounts months(const QDate &start, int first, int step = 0)
{
    Amounts result;
    for (int i = 0; i < 12; ++i) {
        // Each date is counted from the start and not from the date before, so a day shortened by
        // one month does not shorten the following ones. months(jan, 1, 1) gives 1, 2, ... 12,
        // which sums to 78, and months(jan, 100) gives 100 twelve times.
        result.append({start.addMonths(i), money(first + i * step)});
    }
    return result;
}

// The periods as (key, start, amount), keys and start dates both checked.
Amounts periods(const Group &g)
{
    Amounts result;
    // Both iterators of the loop must come from the same container, so the result is held in one
    // variable.
    const auto all = g.getPeriods();
    for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
        // A key that differs from the period's start date prints a warning and gives an empty
        // list, so that a comparison with any expected periods fails. Tests in which key and start
        // are meant to differ read getPeriods() directly.
        if (it.key() != it.value().startDate()) {
            qWarning("period under %s starts %s", qPrintable(it.key().toString(Qt::ISODate)), qPrintable(it.value().startDate().toString(Qt::ISODate)));
            return {};
        }
        result.append({it.key(), it.value().amount()});
    }
    return result;
}
}

// Runs from single periods through groups to whole budgets. The table-driven tests build their
// groups with group(), change them, and read them back with periods() as plain lists of date and
// amount, which also checks that each period is stored under its start date. Every test makes its
// own objects, so the order of the slots carries no state.
class CorvaniBudgetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void periodGroup();
    void accountGroupDefaults();
    void balances();
    void conversions_data();
    void conversions();
    void isZero_data();
    void isZero();
    void addition_data();
    void addition();
    void additionReturnsTheResult();
    void groupEquality();
    void budgetDefaults();
    void missingAccountGivesTheEmptyGroup();
    void setAccount();
    void accountsAndReferences();
    void setBudgetStart();
    void setBudgetStartWithoutEarlierStart();
    void setBudgetStartInTheSameMonthRekeys();
    void budgetEquality();
};

void CorvaniBudgetTest::periodGroup()
{
    Period p;
    QVERIFY(!p.startDate().isValid());
    QVERIFY(p.amount().isZero());
    p.setStartDate(d(2024, 1, 1));
    p.setAmount(money(100));
    Period copy(p);
    copy.setAmount(money(5));
    QCOMPARE(p.amount(), money(100));
    QVERIFY(p != copy);
    // The amounts are equal again, so the next difference can only come from the start date.
    copy.setAmount(money(100));
    QVERIFY(p == copy);
    copy.setStartDate(d(2024, 2, 1));
    QVERIFY(p != copy);
}

void CorvaniBudgetTest::accountGroupDefaults()
{
    Group g;
    QVERIFY(g.id().isEmpty());
    QCOMPARE(g.budgetLevel(), Level::None);
    QVERIFY(!g.budgetSubaccounts());
    QVERIFY(g.getPeriods().isEmpty());
    QVERIFY(g.balance().isZero());

    // A missing period is a new one.
    const Period none = g.period(d(2024, 1, 1));
    QVERIFY(!none.startDate().isValid());
    QVERIFY(none.amount().isZero());

    // Adding under a taken key replaces; a copy has its own periods.
    Group a = group(Level::Yearly, {{d(2024, 1, 1), money(1)}});
    Period p;
    p.setStartDate(d(2024, 1, 1));
    p.setAmount(money(7));
    // Copied before the replacement: the copy must still hold 1 when the original holds 7.
    Group copy(a);
    a.addPeriod(d(2024, 1, 1), p);
    QCOMPARE(a.getPeriods().size(), 1);
    QCOMPARE(a.period(d(2024, 1, 1)).amount(), money(7));
    QCOMPARE(copy.period(d(2024, 1, 1)).amount(), money(1));
    a.clearPeriods();
    QVERIFY(a.getPeriods().isEmpty());
}

void CorvaniBudgetTest::balances()
{
    const Group byMonth = group(Level::MonthByMonth, months(d(2024, 1, 1), 1, 1));
    // The twelve amounts 1 to 12 sum to 78. Month by month, the periods already cover the year, so
    // the total is the same.
    QCOMPARE(byMonth.balance(), money(78));
    QCOMPARE(byMonth.totalBalance(), money(78));
    const Group monthly = group(Level::Monthly, {{d(2024, 1, 1), money(100)}});
    QCOMPARE(monthly.balance(), money(100));
    // A monthly group holds one period that stands for every month, so balance() gives 100 and
    // totalBalance() 12 × 100 = 1200.
    QCOMPARE(monthly.totalBalance(), money(1200));
    const Group yearly = group(Level::Yearly, {{d(2024, 1, 1), money(1200)}});
    QCOMPARE(yearly.totalBalance(), money(1200));
}

// Each row gives a group, the level to convert it to and the periods expected afterwards. In the
// row about the pattern, April is listed before March, yet the result starts on 10 March, with
// (600 + 600) / 12 = 100 in each month.
void CorvaniBudgetTest::conversions_data()
{
    QTest::addColumn<Level>("level");
    QTest::addColumn<Amounts>("amounts");
    QTest::addColumn<Level>("target");
    QTest::addColumn<Amounts>("expected");

    const QDate jan = d(2024, 1, 1);
    // The two amounts belong together: 1200 a year is 12 × 100 a month, so they serve as each
    // other's expected result.
    const Amounts yearly = {{jan, money(1200)}};
    const Amounts monthly = {{jan, money(100)}};
    const Amounts byMonth = months(jan, 1, 1);

    QTest::newRow("yearly to month by month") << Level::Yearly << yearly << Level::MonthByMonth << months(jan, 100);
    QTest::newRow("yearly to monthly") << Level::Yearly << yearly << Level::Monthly << monthly;
    QTest::newRow("yearly to yearly") << Level::Yearly << yearly << Level::Yearly << yearly;
    // The average is 78 / 12 = 13/2. It must come out as the exact fraction, not rounded.
    QTest::newRow("month by month to monthly") << Level::MonthByMonth << byMonth << Level::Monthly << Amounts{{jan, money(13, 2)}};
    QTest::newRow("month by month to yearly") << Level::MonthByMonth << byMonth << Level::Yearly << Amounts{{jan, money(78)}};
    QTest::newRow("month by month to itself") << Level::MonthByMonth << byMonth << Level::MonthByMonth << byMonth;
    QTest::newRow("monthly to yearly") << Level::Monthly << monthly << Level::Yearly << yearly;
    QTest::newRow("monthly to monthly") << Level::Monthly << monthly << Level::Monthly << monthly;
    QTest::newRow("monthly to month by month") << Level::Monthly << monthly << Level::MonthByMonth << months(jan, 100);
    // The pattern is the earliest period, wherever the others lie.
    QTest::newRow("pattern is the first period") << Level::Yearly << Amounts{{d(2024, 4, 15), money(600)}, {d(2024, 3, 10), money(600)}} << Level::MonthByMonth
                                                 << months(d(2024, 3, 10), 100);
    // Without a level only the level changes.
    QTest::newRow("none to monthly") << Level::None << yearly << Level::Monthly << yearly;
    // The twelve periods are neither summed nor averaged, even though the target level is yearly.
    QTest::newRow("none to yearly") << Level::None << byMonth << Level::Yearly << byMonth;
    QTest::newRow("none to month by month") << Level::None << yearly << Level::MonthByMonth << yearly;
    // Groups whose periods are gone only change their level.
    QTest::newRow("empty yearly to month by month") << Level::Yearly << Amounts() << Level::MonthByMonth << Amounts();
    QTest::newRow("empty month by month to monthly") << Level::MonthByMonth << Amounts() << Level::Monthly << Amounts();
    QTest::newRow("empty monthly to yearly") << Level::Monthly << Amounts() << Level::Yearly << Amounts();
}

void CorvaniBudgetTest::conversions()
{
    QFETCH(Level, level);
    QFETCH(Amounts, amounts);
    QFETCH(Level, target);
    Group g = group(level, amounts);
    // The target column selects the function under test. A conversion to None does not exist, so
    // such a row would end in the default branch, where QFAIL leaves the function before anything
    // is compared.
    switch (target) {
    case Level::Monthly:
        g.convertToMonthly();
        break;
    case Level::Yearly:
        g.convertToYearly();
        break;
    case Level::MonthByMonth:
        g.convertToMonthByMonth();
        break;
    default:
        QFAIL("no such conversion");
    }
    QCOMPARE(g.budgetLevel(), target);
    // QTEST takes the expected value from the named column of the current row.
    QTEST(periods(g), "expected");
}

void CorvaniBudgetTest::isZero_data()
{
    QTest::addColumn<Level>("level");
    QTest::addColumn<bool>("subaccounts");
    QTest::addColumn<Amounts>("amounts");
    QTest::addColumn<bool>("zero");

    // The amounts add up to zero without being zero themselves. That separates the level rule from
    // the sum: the monthly group counts as zero, while the yearly and month-by-month groups with
    // the same periods do not.
    const Amounts cancelling = {{d(2024, 1, 1), money(50)}, {d(2024, 2, 1), money(-50)}};
    QTest::newRow("monthly summing to zero") << Level::Monthly << false << cancelling << true;
    QTest::newRow("monthly without periods") << Level::Monthly << false << Amounts() << true;
    // Including the sub-accounts is a setting worth keeping, so the group is not zero even though
    // its amounts cancel out.
    QTest::newRow("monthly with sub-accounts") << Level::Monthly << true << cancelling << false;
    QTest::newRow("month by month") << Level::MonthByMonth << false << cancelling << false;
    QTest::newRow("yearly") << Level::Yearly << false << cancelling << false;
    // Having no periods is not enough: without the monthly level the group does not count as zero.
    QTest::newRow("none") << Level::None << false << Amounts() << false;
    QTest::newRow("monthly with an amount") << Level::Monthly << false << Amounts{{d(2024, 1, 1), money(1)}} << false;
}

void CorvaniBudgetTest::isZero()
{
    QFETCH(Level, level);
    QFETCH(bool, subaccounts);
    QFETCH(Amounts, amounts);
    QFETCH(bool, zero);
    const Group g = group(level, amounts, subaccounts);
    QCOMPARE(g.isZero(), zero);

    // A budget does not keep a zero group, and drops the earlier entry.
    CorvaniBudget budget;
    // A yearly group is never zero in these rows, so this entry is stored. The next call then
    // shows whether a zero group removes it or another group takes its place.
    budget.setAccount(group(Level::Yearly, {{d(2024, 1, 1), money(9)}}), QStringLiteral("A000001"));
    budget.setAccount(g, QStringLiteral("A000001"));
    QCOMPARE(budget.contains(QStringLiteral("A000001")), !zero);
}

// The rows fix which level the sum gets. Another group without a level changes nothing, and a
// group without a level takes over the other's. Month by month wins on either side, since it is
// the finest division. Between yearly and monthly, the left side keeps its level and the right
// side's amounts are converted to it.
void CorvaniBudgetTest::addition_data()
{
    QTest::addColumn<Level>("level");
    QTest::addColumn<Amounts>("amounts");
    QTest::addColumn<Level>("otherLevel");
    QTest::addColumn<Amounts>("otherAmounts");
    QTest::addColumn<Level>("expectedLevel");
    QTest::addColumn<Amounts>("expected");

    const QDate jan = d(2024, 1, 1);
    QTest::newRow("other without level") << Level::Yearly << Amounts{{jan, money(1000)}} << Level::None << Amounts{{jan, money(5)}} << Level::Yearly
                                         << Amounts{{jan, money(1000)}};
    // The monthly amount counts for the whole year: 1000 + 12 × 100 = 2200.
    QTest::newRow("yearly plus monthly") << Level::Yearly << Amounts{{jan, money(1000)}} << Level::Monthly << Amounts{{jan, money(100)}} << Level::Yearly
                                         << Amounts{{jan, money(2200)}};
    QTest::newRow("yearly plus month by month") << Level::Yearly << Amounts{{jan, money(1200)}} << Level::MonthByMonth << months(jan, 1, 1)
                                                << Level::MonthByMonth << months(jan, 101, 1);
    QTest::newRow("none plus month by month") << Level::None << Amounts() << Level::MonthByMonth << months(jan, 1, 1) << Level::MonthByMonth
                                              << months(jan, 1, 1);
    // The same amounts as in the row with the sides exchanged: 1200 / 12 = 100 goes on top of 1 to
    // 12, giving 101 to 112.
    QTest::newRow("month by month plus yearly") << Level::MonthByMonth << months(jan, 1, 1) << Level::Yearly << Amounts{{jan, money(1200)}}
                                                << Level::MonthByMonth << months(jan, 101, 1);
    // The monthly 10 is added to each of the twelve periods, giving 11 to 22.
    QTest::newRow("month by month plus monthly") << Level::MonthByMonth << months(jan, 1, 1) << Level::Monthly << Amounts{{jan, money(10)}}
                                                 << Level::MonthByMonth << months(jan, 11, 1);
    QTest::newRow("monthly plus month by month") << Level::Monthly << Amounts{{jan, money(100)}} << Level::MonthByMonth << months(jan, 1, 1)
                                                 << Level::MonthByMonth << months(jan, 101, 1);
    // The yearly amount is brought down to a month first: 1200 / 12 = 100, and 100 + 100 = 200.
    QTest::newRow("monthly plus yearly") << Level::Monthly << Amounts{{jan, money(100)}} << Level::Yearly << Amounts{{jan, money(1200)}} << Level::Monthly
                                         << Amounts{{jan, money(200)}};
    // The periods are paired by position, not by date. The other group starts in July 2025, and
    // still its 3 is added to January 2024, whose date the result keeps.
    QTest::newRow("monthly plus monthly") << Level::Monthly << Amounts{{jan, money(100)}} << Level::Monthly << Amounts{{d(2025, 7, 1), money(3)}}
                                          << Level::Monthly << Amounts{{jan, money(103)}};
    // Walked side by side: the other's extra periods are dropped, this
    // group's extra ones keep their amounts.
    QTest::newRow("other shorter") << Level::MonthByMonth << Amounts{{jan, money(1)}, {d(2024, 2, 1), money(2)}, {d(2024, 3, 1), money(3)}}
                                   << Level::MonthByMonth << Amounts{{jan, money(10)}, {d(2024, 2, 1), money(20)}} << Level::MonthByMonth
                                   << Amounts{{jan, money(11)}, {d(2024, 2, 1), money(22)}, {d(2024, 3, 1), money(3)}};
    // The 30 of March has no partner on the left and is lost, so the order of the operands
    // matters.
    QTest::newRow("other longer") << Level::MonthByMonth << Amounts{{jan, money(1)}, {d(2024, 2, 1), money(2)}} << Level::MonthByMonth
                                  << Amounts{{jan, money(10)}, {d(2024, 2, 1), money(20)}, {d(2024, 3, 1), money(30)}} << Level::MonthByMonth
                                  << Amounts{{jan, money(11)}, {d(2024, 2, 1), money(22)}};
    // Groups without periods count as zero, and give nothing to add.
    QTest::newRow("yearly without periods plus yearly")
        << Level::Yearly << Amounts() << Level::Yearly << Amounts{{jan, money(1000)}} << Level::Yearly << Amounts{{jan, money(1000)}};
    // With no period on the left to give a start date, the result takes its months from the yearly
    // group, each with 1200 / 12 = 100.
    QTest::newRow("month by month without periods plus yearly")
        << Level::MonthByMonth << Amounts() << Level::Yearly << Amounts{{jan, money(1200)}} << Level::MonthByMonth << months(jan, 100);
    // The level is taken over even when there are no periods to add.
    QTest::newRow("none plus yearly without periods") << Level::None << Amounts() << Level::Yearly << Amounts() << Level::Yearly << Amounts();
    QTest::newRow("yearly plus yearly without periods")
        << Level::Yearly << Amounts{{jan, money(1000)}} << Level::Yearly << Amounts() << Level::Yearly << Amounts{{jan, money(1000)}};
}

void CorvaniBudgetTest::addition()
{
    QFETCH(Level, level);
    QFETCH(Amounts, amounts);
    QFETCH(Level, otherLevel);
    QFETCH(Amounts, otherAmounts);
    Group g = group(level, amounts);
    const Group other = group(otherLevel, otherAmounts);
    // Rows with mixed levels need the amounts of the other group converted. The copy shows that
    // the operand itself keeps its level and periods.
    const Group before = other;
    g += other;
    QTEST(g.budgetLevel(), "expectedLevel");
    QTEST(periods(g), "expected");
    QCOMPARE(other, before);
}

void CorvaniBudgetTest::additionReturnsTheResult()
{
    Group g = group(Level::Yearly, {{d(2024, 1, 1), money(1)}});
    // The value of the += expression is the group after adding, here 1 + 2 = 3, so additions can
    // be chained.
    const Group result = (g += group(Level::Yearly, {{d(2024, 1, 1), money(2)}}));
    QCOMPARE(result, g);
    QCOMPARE(result.balance(), money(3));

    // Periods are rekeyed month by month from the first start.
    Group odd = group(Level::MonthByMonth, {{d(2024, 1, 1), money(1)}, {d(2024, 5, 1), money(2)}});
    // The two January periods are paired. The May period has no partner, but it still moves to the
    // key one month after the first, 1 February. Its key and start date then differ, which is why
    // getPeriods() is read here instead of periods().
    odd += group(Level::MonthByMonth, {{d(2024, 1, 1), money(1)}});
    const auto all = odd.getPeriods();
    QCOMPARE(all.keys(), (QList<QDate>{d(2024, 1, 1), d(2024, 2, 1)}));
    // ... and keep their own start dates.
    QCOMPARE(all.value(d(2024, 2, 1)).startDate(), d(2024, 5, 1));
}

void CorvaniBudgetTest::groupEquality()
{
    const Group a = group(Level::Monthly, {{d(2024, 1, 1), money(100)}});
    Group b = a;
    QVERIFY(a == b);
    b.setId(QLatin1String(""));
    QVERIFY(a == b); // null and empty ids
    b.setId(QStringLiteral("A000001"));
    QVERIFY(a != b);
    // Starting again from an equal copy leaves one property different in each comparison.
    b = a;
    b.setBudgetLevel(Level::Yearly);
    QVERIFY(a != b);
    b = a;
    b.setBudgetSubaccounts(true);
    QVERIFY(a != b);
    // The amount stays the same, so here the date alone makes the groups unequal.
    b = group(Level::Monthly, {{d(2024, 2, 1), money(100)}});
    QVERIFY(a != b);
    b = group(Level::Monthly, {{d(2024, 1, 1), money(101)}});
    QVERIFY(a != b);
}

void CorvaniBudgetTest::budgetDefaults()
{
    const CorvaniBudget budget;
    QCOMPARE(budget.name(), QStringLiteral("Unconfigured Budget"));
    QVERIFY(!budget.budgetStart().isValid());
    QVERIFY(budget.id().isEmpty());
    QVERIFY(budget.getaccounts().isEmpty());
    QCOMPARE(CorvaniBudget(QStringLiteral("B000001")).id(), QStringLiteral("B000001"));
}

void CorvaniBudgetTest::missingAccountGivesTheEmptyGroup()
{
    CorvaniBudget budget;
    budget.setAccount(group(Level::Yearly, {{d(2024, 1, 1), money(9)}}), QStringLiteral("A000001"));
    // Held by reference because its address is compared below. The budget asked there is a
    // temporary, so the group returned for a missing account cannot belong to any one budget.
    const Group &missing = budget.account(QStringLiteral("A000002"));
    QVERIFY(missing.id().isEmpty());
    QCOMPARE(missing.budgetLevel(), Level::None);
    QVERIFY(!missing.budgetSubaccounts());
    QVERIFY(missing.getPeriods().isEmpty());
    // One shared group for every budget and id.
    QCOMPARE(&CorvaniBudget().account(QString()), &missing);
    QCOMPARE(budget.account(QStringLiteral("A000001")).id(), QStringLiteral("A000001"));
}

void CorvaniBudgetTest::setAccount()
{
    CorvaniBudget budget;
    Group g = group(Level::Yearly, {{d(2024, 1, 1), money(500)}});
    // The id passed to setAccount() wins over the one already in the group. The stored copy is
    // renamed, and nothing is filed under A000009.
    g.setId(QStringLiteral("A000009"));
    budget.setAccount(g, QStringLiteral("A000001"));
    QCOMPARE(budget.account(QStringLiteral("A000001")).id(), QStringLiteral("A000001"));
    QVERIFY(!budget.contains(QStringLiteral("A000009")));

    // Replacing an entry.
    budget.setAccount(group(Level::Yearly, {{d(2024, 1, 1), money(700)}}), QStringLiteral("A000001"));
    QCOMPARE(budget.account(QStringLiteral("A000001")).balance(), money(700));
    QCOMPARE(budget.getaccounts().size(), 1);
}

void CorvaniBudgetTest::accountsAndReferences()
{
    CorvaniBudget budget;
    // Inserted out of order on purpose, so that the sorted ids below come from the budget and not
    // from the order of insertion.
    for (const char *id : {"A000003", "A000001", "A000002"}) {
        budget.setAccount(group(Level::Yearly, {{d(2024, 1, 1), money(1)}}), QString::fromLatin1(id));
    }
    QStringList ids;
    for (const Group &g : budget.getaccounts()) {
        ids.append(g.id());
    }
    QCOMPARE(ids, (QStringList{QStringLiteral("A000001"), QStringLiteral("A000002"), QStringLiteral("A000003")}));
    QCOMPARE(budget.accountsMap().keys(), ids);

    QVERIFY(budget.hasReferenceTo(QStringLiteral("A000002")));
    QVERIFY(!budget.hasReferenceTo(QStringLiteral("A000004")));
    budget.removeReference(QStringLiteral("A000002"));
    // Removing an id that is not there does nothing. Of the three accounts only A000002 goes,
    // which leaves two.
    budget.removeReference(QStringLiteral("A000004"));
    QVERIFY(!budget.hasReferenceTo(QStringLiteral("A000002")));
    QCOMPARE(budget.getaccounts().size(), 2);
}

void CorvaniBudgetTest::setBudgetStart()
{
    CorvaniBudget budget;
    // Any day may be given; the budget keeps the first day of its month.
    budget.setBudgetStart(d(2024, 1, 15));
    QCOMPARE(budget.budgetStart(), d(2024, 1, 1));
    // Two of these dates have no counterpart three months later: there is no 31 April and no 30
    // February 2025. The last day of the month takes their place, so the 31st becomes the 30th and
    // the 30th becomes the 28th.
    budget.setAccount(group(Level::MonthByMonth, {{d(2024, 1, 1), money(1)}, {d(2024, 1, 31), money(2)}, {d(2024, 11, 30), money(3)}}),
                      QStringLiteral("A000001"));
    budget.setAccount(group(Level::Yearly, {{d(2024, 1, 1), money(12)}}), QStringLiteral("A000002"));

    // The periods move by whole months between the old and the new start, January to April, so by
    // three. The 10th plays no part.
    budget.setBudgetStart(d(2024, 4, 10));
    QCOMPARE(budget.budgetStart(), d(2024, 4, 1));
    QCOMPARE(periods(budget.account(QStringLiteral("A000001"))), (Amounts{{d(2024, 4, 1), money(1)}, {d(2024, 4, 30), money(2)}, {d(2025, 2, 28), money(3)}}));
    QCOMPARE(periods(budget.account(QStringLiteral("A000002"))), (Amounts{{d(2024, 4, 1), money(12)}}));

    // Back by more than a year.
    budget.setBudgetStart(d(2022, 12, 31));
    // From April 2024 to December 2022 is 16 months back. The distance has to count the years as
    // well as the month numbers, or the period would end up in the wrong year.
    QCOMPARE(budget.budgetStart(), d(2022, 12, 1));
    QCOMPARE(periods(budget.account(QStringLiteral("A000002"))), (Amounts{{d(2022, 12, 1), money(12)}}));

    // No start: nothing to measure from, nothing moves.
    budget.setBudgetStart(QDate());
    QVERIFY(!budget.budgetStart().isValid());
    QCOMPARE(periods(budget.account(QStringLiteral("A000002"))), (Amounts{{d(2022, 12, 1), money(12)}}));
}

void CorvaniBudgetTest::setBudgetStartWithoutEarlierStart()
{
    CorvaniBudget budget;
    // The account is stored before the budget has any start, so the first setBudgetStart() has no
    // old date to measure from and must leave the period in January.
    budget.setAccount(group(Level::Yearly, {{d(2024, 1, 1), money(12)}}), QStringLiteral("A000001"));
    budget.setBudgetStart(d(2024, 4, 10));
    QCOMPARE(budget.budgetStart(), d(2024, 4, 1));
    QCOMPARE(periods(budget.account(QStringLiteral("A000001"))), (Amounts{{d(2024, 1, 1), money(12)}}));
}

void CorvaniBudgetTest::setBudgetStartInTheSameMonthRekeys()
{
    CorvaniBudget budget;
    budget.setBudgetStart(d(2024, 1, 1));
    // Built by hand because group() stores each period under its own start date. This test needs
    // them apart: the key is 1 January and the start is the 15th.
    Group g;
    g.setBudgetLevel(Level::Yearly);
    Period p;
    p.setStartDate(d(2024, 1, 15));
    p.setAmount(money(12));
    g.addPeriod(d(2024, 1, 1), p);
    budget.setAccount(g, QStringLiteral("A000001"));

    // Both starts fall in January, so the distance is zero months and the budget start stays the
    // same.
    budget.setBudgetStart(d(2024, 1, 20));
    QCOMPARE(budget.budgetStart(), d(2024, 1, 1));
    const auto stored = budget.account(QStringLiteral("A000001")).getPeriods();
    // The period is now filed under its own start date, so the keys are rebuilt even when no date
    // moves.
    QCOMPARE(stored.keys(), QList<QDate>{d(2024, 1, 15)});
    QCOMPARE(stored.first().amount(), money(12));
}

void CorvaniBudgetTest::budgetEquality()
{
    CorvaniBudget a;
    a.setName(QStringLiteral("2024"));
    a.setBudgetStart(d(2024, 1, 1));
    a.setAccount(group(Level::Yearly, {{d(2024, 1, 1), money(1)}}), QStringLiteral("A000001"));
    CorvaniBudget b(a);
    QVERIFY(a == b);

    b.setName(QStringLiteral("2025"));
    QVERIFY(a != b);
    b = a;
    b.setBudgetStart(d(2024, 2, 1));
    QVERIFY(a != b);
    // Taking the first budget over again undoes the last change, so each inequality has a single
    // cause.
    b = a;
    b.setAccount(group(Level::Yearly, {{d(2024, 1, 1), money(2)}}), QStringLiteral("A000001"));
    QVERIFY(a != b);
    b = a;
    // The same group under a second id makes the budgets differ by the number of accounts alone.
    b.setAccount(group(Level::Yearly, {{d(2024, 1, 1), money(1)}}), QStringLiteral("A000002"));
    QVERIFY(a != b);

    // This constructor copies everything but the id. Since the id counts in the comparison, the
    // two budgets are unequal although name and accounts agree.
    const CorvaniBudget under(QStringLiteral("B000002"), a);
    QCOMPARE(under.id(), QStringLiteral("B000002"));
    QVERIFY(under != a);
    QCOMPARE(under.name(), a.name());
    QCOMPARE(under.accountsMap(), a.accountsMap());
    CorvaniBudget source(a);
    // The moved-from budget is not read again; the new one is compared with the untouched
    // original.
    CorvaniBudget moved(std::move(source));
    QVERIFY(moved == a);
}

QTEST_GUILESS_MAIN(CorvaniBudgetTest)

#include "corvanibudgettest.moc"
