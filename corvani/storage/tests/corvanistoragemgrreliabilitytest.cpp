/*
    One storage transaction of about fifty mixed changes over every record
    kind. Stopped after any change k and rolled back, the store must dump
    exactly as before; committed whole, it must dump as when every change is
    committed on its own, and as the dump kept beside this test.
*/

#include "corvanistoragemgr.h"
#include "corvanistoragemgr_p.h"

#include "corvaniaccount.h"
#include "corvanibudget.h"
#include "corvanicostcenter.h"
#include "corvaniinstitution.h"
#include "corvanipayee.h"
#include "corvaniprice.h"
#include "corvanireport.h"
#include "corvanischedule.h"
#include "corvanisecurity.h"
#include "corvanitag.h"
#include "corvanitoday_p.h"
#include "corvanitransaction.h"
#include "onlinejob.h"
#include "sepaonlinetransferimpl.h"

#include "logcatcher.h"
#include "storagefixture.h"
#include "storagetestutils.h"

#include <QFile>
#include <QTest>
#include <QTextStream>

#include <functional>
#include <vector>

using namespace StorageTest;
using Type = eCorvani::Account::Type;

namespace
{
// Pinned while each test runs, so that dates which the store takes from the current day come out
// the same in each run and match the stored dump.
const QDate Today(2024, 3, 15);
// Ids of the standard accounts, which serve as parents of the new accounts and, for equity, as the
// other side of the first transfer.
const QString Asset = QStringLiteral("AStd::Asset");
const QString Equity = QStringLiteral("AStd::Equity");
const QString Expense = QStringLiteral("AStd::Expense");

// --- the dump ----------------------------------------------------------------------

QString text(const CorvaniMoney &m)
{
    return m.toString();
}

QString text(const QDate &d)
{
    // An invalid date prints as a dash, so an unset date stays visible in the line and cannot be
    // taken for a lost field.
    return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("-");
}

QString text(const QMap<QString, QString> &pairs)
{
    // QMap iterates in key order, so two equal maps give the same text whatever the order of
    // insertion, for example {a=1,b=2}.
    QStringList parts;
    for (auto it = pairs.constBegin(); it != pairs.constEnd(); ++it) {
        parts << it.key() + QLatin1Char('=') + it.value();
    }
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString text(const CorvaniSplit &s)
{
    // All values go into a single arg() call, which fills the places in one pass. With chained
    // calls, a memo that itself contains %1 would be filled in by the next value. Numbers are
    // turned into text first, because this form takes only strings.
    return QStringLiteral("[%1 %2 %3 %4 %5 %6 %7 %8 %9]")
        .arg(s.id(),
             s.accountId(),
             s.payeeId(),
             text(s.shares()),
             text(s.value()),
             s.action(),
             s.memo(),
             QStringList(s.tagIdList()).join(QLatin1Char(',')),
             QString::number(int(s.reconcileFlag())));
}

QString text(const CorvaniTransaction &t)
{
    QString result = QStringLiteral("%1 post=%2 entry=%3 memo=%4 commodity=%5 %6")
                         .arg(t.id(), text(t.postDate()), text(t.entryDate()), t.memo(), t.commodity(), text(t.pairs()));
    // The splits keep the order they have in the transaction, so a rollback that restored them in
    // another order would show up as a difference.
    for (const CorvaniSplit &s : t.splits()) {
        result += QLatin1Char(' ') + text(s);
    }
    return result;
}

QString text(const CorvaniAccount &a)
{
    // Includes the child list, the parent and the balance, because one call of the store can
    // change these in accounts other than the one it was given, as when an account moves to a new
    // parent.
    return QStringLiteral("%1 %2 type=%3 parent=%4 children=%5 institution=%6 currency=%7 balance=%8 modified=%9 %10")
               .arg(a.id(),
                    a.name(),
                    QString::number(int(a.accountType())),
                    a.parentAccountId(),
                    a.accountList().join(QLatin1Char(',')),
                    a.institutionId(),
                    a.currencyId(),
                    text(a.balance()),
                    text(a.lastModified()),
                    text(a.pairs()))
        + QStringLiteral(" fraction=%1 opened=%2").arg(QString::number(a.fraction()), text(a.openingDate()));
}

QString text(const CorvaniInstitution &i)
{
    // The list of accounts is part of the line because one of the changes adds an account id to an
    // institution.
    return QStringLiteral("%1 %2 %3 %4 accounts=%5 %6").arg(i.id(), i.name(), i.town(), i.sortcode(), i.accountList().join(QLatin1Char(',')), text(i.pairs()));
}

QString text(const CorvaniPayee &p)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 default=%8 match=%9")
        .arg(p.id(), p.name(), p.address(), p.city(), p.email(), p.notes(), p.reference(), p.defaultAccountId(), p.matchKey());
}

QString text(const CorvaniTag &t)
{
    return QStringLiteral("%1 %2 %3 closed=%4 %5").arg(t.id(), t.name(), t.tagColor().name(), QString::number(t.isClosed()), t.notes());
}

QString text(const CorvaniSecurity &s)
{
    return QStringLiteral("%1 %2 %3 type=%4 trading=%5 fractions=%6/%7 %8")
        .arg(s.id(),
             s.name(),
             s.tradingSymbol(),
             QString::number(int(s.securityType())),
             s.tradingCurrency(),
             QString::number(s.smallestAccountFraction()),
             QString::number(s.smallestCashFraction()),
             text(s.pairs()));
}

QString text(const CorvaniSchedule &s)
{
    // Recorded payments are printed in their stored order, since one of the changes records a
    // payment and a rollback has to take it out again.
    QStringList payments;
    for (const QDate &d : s.recordedPayments()) {
        payments << text(d);
    }
    return QStringLiteral("%1 %2 type=%3 occurrence=%4x%5 payment=%6 start=%7 end=%8 last=%9")
               .arg(s.id(),
                    s.name(),
                    QString::number(int(s.type())),
                    QString::number(int(s.baseOccurrence())),
                    QString::number(s.occurrenceMultiplier()),
                    QString::number(int(s.paymentType())),
                    text(s.startDate()),
                    text(s.endDate()),
                    text(s.lastPayment()))
        + QStringLiteral(" recorded=%1 template: %2").arg(payments.join(QLatin1Char(',')), text(s.transaction()));
}

QString text(const CorvaniReport &r)
{
    // The report fills these lists through its arguments. They are sorted before printing, so that
    // the order in which a report hands out its ids does not count as a difference.
    QStringList payees;
    QStringList tags;
    QStringList accounts;
    r.payees(payees);
    r.tags(tags);
    r.accounts(accounts);
    payees.sort();
    tags.sort();
    accounts.sort();
    return QStringLiteral("%1 %2 %3 rows=%4 payees=%5 tags=%6 accounts=%7")
        .arg(r.id(),
             r.name(),
             r.comment(),
             QString::number(int(r.rowType())),
             payees.join(QLatin1Char(',')),
             tags.join(QLatin1Char(',')),
             accounts.join(QLatin1Char(',')));
}

QString text(const CorvaniBudget &b)
{
    QStringList groups;
    for (const CorvaniBudget::AccountGroup &g : b.getaccounts()) {
        // Each group gives account id, budget level and balance. The single periods are not
        // printed.
        groups << QStringLiteral("%1:%2:%3").arg(g.id(), QString::number(int(g.budgetLevel())), text(g.balance()));
    }
    return QStringLiteral("%1 %2 start=%3 groups=%4").arg(b.id(), b.name(), text(b.budgetStart()), groups.join(QLatin1Char(',')));
}

QString text(const onlineJob &j)
{
    // Only the id and the task type are compared. A change inside the task itself would not appear
    // in the dump.
    return QStringLiteral("%1 task=%2").arg(j.id(), j.taskIid());
}

QString text(const CorvaniCostCenter &c)
{
    return QStringLiteral("%1 %2").arg(c.id(), c.name());
}

QString text(const QString &s)
{
    // Returns its argument unchanged. It exists so that dumpContainer() can call text() on keys
    // that are plain strings just as on other key types.
    return s;
}

const QString &text(const CorvaniSortKey &key)
{
    // Returns a reference into the key, which is valid only as long as the key lives. The dump
    // uses it up within the same statement.
    return key.text();
}

template<class Container>
void dumpContainer(QTextStream &out, const char *name, const Container &container)
{
    // The container's own count is printed besides the entries, so a count that no longer agrees
    // with them shows in the dump. Each key and value type needs a text() overload declared above
    // this template.
    out << "== " << name << " (" << container.count() << ")\n";
    for (auto it = container.begin(); it != container.end(); ++it) {
        out << text(it.key()) << " -> " << text(it.value()) << '\n';
    }
}

// Everything the store holds, in a fixed order.
QByteArray dump(const CorvaniStorageMgr &store)
{
    // Reads the containers through the private class, because the id counters and the sort keys of
    // the transactions matter here as much as the records. A new kind of record has to be added
    // below, or neither test will notice when it is restored wrongly.
    const auto *d = CorvaniStorageMgrPrivate::get(&store);
    QByteArray bytes;
    QTextStream out(&bytes);
    // The counters decide the ids of future records. Printing them makes a rollback fail the test
    // if it restores the records but keeps the numbers that were used up.
    out << "counters institution=" << d->institutionSeq << " account=" << d->accountSeq << " transaction=" << d->transactionSeq << " payee=" << d->payeeSeq
        << " tag=" << d->tagSeq << " schedule=" << d->scheduleSeq << " security=" << d->securitySeq << " report=" << d->reportSeq << " budget=" << d->budgetSeq
        << " onlineJob=" << d->onlineJobSeq << " costCenter=" << d->costCenterSeq << '\n';
    // The dirty flag and the modification date belong to the state that a rollback must restore.
    out << "dirty=" << store.dirty() << " modified=" << text(store.lastModificationDate()) << " created=" << text(store.creationDate())
        << " pairs=" << text(store.pairs()) << " user=" << text(store.user()) << '\n';
    dumpContainer(out, "payees", d->payees);
    dumpContainer(out, "tags", d->tags);
    dumpContainer(out, "institutions", d->institutions);
    dumpContainer(out, "accounts", d->accounts);
    dumpContainer(out, "transactions", d->transactions);
    dumpContainer(out, "transaction keys", d->transactionSortKeys);
    dumpContainer(out, "schedules", d->schedules);
    dumpContainer(out, "securities", d->securities);
    dumpContainer(out, "currencies", d->currencies);
    dumpContainer(out, "reports", d->reports);
    dumpContainer(out, "budgets", d->budgets);
    out << "== prices (" << d->prices.count() << ")\n";
    // Prices lie in two levels, a map by day within a map by currency pair, so they need a loop of
    // their own. A pair without any price prints no line but still counts in the heading.
    for (auto pair = d->prices.begin(); pair != d->prices.end(); ++pair) {
        for (auto price = pair.value().constBegin(); price != pair.value().constEnd(); ++price) {
            out << pair.key().first << '>' << pair.key().second << ' ' << text(price.key()) << ' ' << text(price.value().rate(QString())) << ' '
                << price.value().source() << '\n';
        }
    }
    dumpContainer(out, "online jobs", d->onlineJobs);
    dumpContainer(out, "cost centres", d->costCenters);
    // What the store derives from the transactions.
    out << "== balances\n";
    // Asks for each account's balance without a date and at two fixed dates. 31 January falls
    // between the postings: for giro it takes in the splits of -40 and -300 from 20 and 25 January
    // but not the transfer of 1 February. One of the changes posts on that very day and so tests
    // the limit.
    for (auto it = d->accounts.begin(); it != d->accounts.end(); ++it) {
        out << it.key() << " stored=" << text(store.balance(it.key(), QDate())) << " 2024-01-31=" << text(store.balance(it.key(), QDate(2024, 1, 31)))
            << " 2024-06-30=" << text(store.balance(it.key(), QDate(2024, 6, 30))) << " total=" << text(store.totalBalance(it.key(), QDate()))
            << " transactions=" << store.transactionCount(it.key()) << '\n';
    }
    // The stream buffers its output, so without the flush the end of the dump could be missing
    // from the returned bytes.
    out.flush();
    return bytes;
}

// --- the data set and the changes ----------------------------------------------------

// Ids of the records that the changes refer to, filled as they are made.
struct Ids {
    // These three lines are set by fill() before any change runs.
    QString bank, giro, savings, depot, stock, food, rent, sub;
    QString payee, payee2, tag, tag2, security, report, report2, budget, budget2, schedule, job;
    QString t1, t2, t3, t4;
    // These are empty until the change that creates the record has run, and later changes read
    // them. The changes therefore cannot be reordered freely: the account added without a parent,
    // for example, must exist before the next change gives it one.
    QString newAccount, newPayee, newTag, newSecurity, newSchedule, newReport, newBudget, newJob, newInstitution, newTransaction, splitTransaction;
};

// Makes a monthly bill without an end date that moves 20 from one account to the other. Its
// transaction carries the start date, and the splits of -20 and 20 add up to zero.
CorvaniSchedule monthly(const QString &from, const QString &to, const QDate &start)
{
    CorvaniSchedule s(QStringLiteral("Monthly"),
                      eCorvani::Schedule::Type::Bill,
                      eCorvani::Schedule::Occurrence::Monthly,
                      1,
                      eCorvani::Schedule::PaymentType::DirectDebit,
                      start,
                      QDate(),
                      false,
                      false);
    s.setTransaction(transaction(start, {split(from, CorvaniMoney(-20)), split(to, CorvaniMoney(20))}));
    return s;
}

// Makes a budget with one monthly amount for one account. The start date is set explicitly, so the
// dump does not depend on a default.
CorvaniBudget budgetOn(const QString &name, const QString &accountId, int amount)
{
    CorvaniBudget budget;
    budget.setName(name);
    budget.setBudgetStart(QDate(2024, 1, 1));
    CorvaniBudget::AccountGroup group;
    group.setBudgetLevel(eCorvani::Budget::Level::Monthly);
    CorvaniBudget::PeriodGroup period;
    period.setStartDate(QDate(2024, 1, 1));
    period.setAmount(CorvaniMoney(amount));
    group.addPeriod(period.startDate(), period);
    budget.setAccount(group, accountId);
    return budget;
}

// The data set every run starts from, committed.
void fill(CorvaniStorageMgr &store, Ids &ids)
{
    // Everything that gets its id from the store is added before it is referred to: the security
    // before the account that holds it, and parent accounts before their children. Each id is read
    // from the record after the call, when the store has filled it in.
    store.startTransaction();
    CorvaniInstitution bank;
    bank.setName(QStringLiteral("Bank"));
    store.addInstitution(bank);
    ids.bank = bank.id();
    store.addCurrency(CorvaniSecurity(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("€"), 100, 100, 4));
    store.addCurrency(CorvaniSecurity(QStringLiteral("USD"), QStringLiteral("Dollar"), QStringLiteral("$"), 100, 100, 4));
    CorvaniSecurity security;
    security.setName(QStringLiteral("Acme"));
    security.setTradingCurrency(QStringLiteral("EUR"));
    store.addSecurity(security);
    ids.security = security.id();

    ids.giro = addAccount(store, QStringLiteral("Giro"), Type::Checking, Asset, QStringLiteral("EUR")).id();
    ids.savings = addAccount(store, QStringLiteral("Savings"), Type::Savings, Asset, QStringLiteral("EUR")).id();
    // A child of the savings account. A later change removes savings while this account lies
    // beneath it.
    ids.sub = addAccount(store, QStringLiteral("Sub"), Type::Savings, ids.savings, QStringLiteral("EUR")).id();
    ids.depot = addAccount(store, QStringLiteral("Depot"), Type::Investment, Asset, QStringLiteral("EUR")).id();
    ids.stock = addAccount(store, QStringLiteral("Acme shares"), Type::Stock, ids.depot, ids.security).id();
    ids.food = addAccount(store, QStringLiteral("Food"), Type::Expense, Expense, QStringLiteral("EUR")).id();
    ids.rent = addAccount(store, QStringLiteral("Rent"), Type::Expense, Expense, QStringLiteral("EUR")).id();

    CorvaniPayee payee;
    payee.setName(QStringLiteral("Shop"));
    store.addPayee(payee);
    ids.payee = payee.id();
    CorvaniPayee payee2;
    payee2.setName(QStringLiteral("Landlord"));
    store.addPayee(payee2);
    ids.payee2 = payee2.id();
    CorvaniTag tag;
    tag.setName(QStringLiteral("Holiday"));
    store.addTag(tag);
    ids.tag = tag.id();
    CorvaniTag tag2;
    tag2.setName(QStringLiteral("Work"));
    store.addTag(tag2);
    ids.tag2 = tag2.id();

    ids.t1 = transfer(store, QDate(2024, 1, 5), Equity, ids.giro, CorvaniMoney(1000)).id();
    // This split ties both the first payee and the first tag to a transaction. That is why the
    // later attempt to remove this payee is refused, while the second payee and tag can go.
    CorvaniSplit shop = split(ids.food, CorvaniMoney(40));
    shop.setPayeeId(ids.payee);
    shop.setTagIdList({ids.tag});
    CorvaniTransaction groceries = transaction(QDate(2024, 1, 20), {split(ids.giro, CorvaniMoney(-40)), shop});
    store.addTransaction(groceries);
    ids.t2 = groceries.id();
    // Ten shares are bought for 300, which agrees with the price of 30 stored for the same day
    // below.
    CorvaniTransaction buy = transaction(QDate(2024, 1, 25), {split(ids.stock, CorvaniMoney(10)), split(ids.giro, CorvaniMoney(-300))});
    store.addTransaction(buy);
    ids.t3 = buy.id();
    // The only posting of the data set on the savings account. A later change removes it before
    // the account itself is removed.
    ids.t4 = transfer(store, QDate(2024, 2, 1), ids.giro, ids.savings, CorvaniMoney(100)).id();

    store.addPrice(CorvaniPrice(ids.security, QStringLiteral("EUR"), QDate(2024, 1, 25), CorvaniMoney(30), QStringLiteral("Bank")));
    // The only price of this pair, so removing it later leaves the pair with no price at all.
    store.addPrice(CorvaniPrice(QStringLiteral("USD"), QStringLiteral("EUR"), QDate(2024, 1, 1), CorvaniMoney(9, 10), QStringLiteral("ECB")));

    CorvaniSchedule schedule = monthly(ids.giro, ids.rent, QDate(2024, 1, 1));
    store.addSchedule(schedule);
    ids.schedule = schedule.id();

    CorvaniReport report;
    report.setName(QStringLiteral("Spending"));
    // The second payee and tag occur only in this report, so removing them succeeds but alters the
    // report too. A rollback then has to restore two kinds of record for one call.
    report.addPayee(ids.payee2);
    report.addTag(ids.tag2);
    report.addAccount(ids.sub);
    store.addReport(report);
    ids.report = report.id();
    CorvaniReport report2;
    report2.setName(QStringLiteral("Net worth"));
    store.addReport(report2);
    ids.report2 = report2.id();
    CorvaniBudget budget = budgetOn(QStringLiteral("2024"), ids.food, 300);
    store.addBudget(budget);
    ids.budget = budget.id();
    // The budget of the child account, which a later change removes.
    CorvaniBudget budget2 = budgetOn(QStringLiteral("Old"), ids.sub, 50);
    store.addBudget(budget2);
    ids.budget2 = budget2.id();

    // The task is created here and handed over to the job; this function does not delete it.
    onlineJob job(new sepaOnlineTransferImpl);
    store.addOnlineJob(job);
    ids.job = job.id();
    store.commitTransaction();

    // Cost centers are loaded as a whole map after the commit, as they take no part in storage
    // transactions. None of the changes touches them.
    QMap<QString, CorvaniCostCenter> centres;
    CorvaniCostCenter centre(QStringLiteral("C000001"), CorvaniCostCenter());
    centre.setName(QStringLiteral("Office"));
    centres.insert(centre.id(), centre);
    store.loadCostCenters(centres);
    // Set to a day other than the pinned one, so that a change which stamps the current day is
    // visible in the dump and its rollback can be checked.
    store.setLastModificationDate(QDate(2024, 3, 1));
}

using Change = std::function<void(CorvaniStorageMgr &, Ids &)>;

// The changes, in order. Each one is a single call of the store, or a call
// that the store refuses after it has already changed something.
std::vector<Change> changes()
{
    // The changes capture nothing and receive the store and the ids as arguments. One list can
    // therefore be run against any number of freshly filled stores.
    std::vector<Change> list;
    auto add = [&list](Change change) {
        list.push_back(std::move(change));
    };

    // Institutions and accounts.
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniInstitution i;
        i.setName(QStringLiteral("Second bank"));
        s.addInstitution(i);
        ids.newInstitution = i.id();
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniInstitution i = s.institution(ids.bank);
        i.setTown(QStringLiteral("Town"));
        // From here on the bank lists the giro account. The account names the bank only in a later
        // change, so stopping in between leaves a one-sided link that must be rolled back as well.
        i.addAccountId(ids.giro);
        s.modifyInstitution(i);
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniAccount a;
        a.setName(QStringLiteral("Cash"));
        a.setAccountType(Type::Cash);
        a.setCurrencyId(QStringLiteral("EUR"));
        // Added without a parent. The next change puts it below the asset account, so the two
        // forms of addAccount() are tested one after the other.
        s.addAccount(a);
        ids.newAccount = a.id();
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniAccount parent = s.asset();
        CorvaniAccount a = s.account(ids.newAccount);
        s.addAccount(parent, a);
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniAccount a = s.account(ids.giro);
        a.setDescription(QStringLiteral("Main account"));
        a.setValue(QStringLiteral("key"), QStringLiteral("value"));
        a.setInstitutionId(ids.bank);
        s.modifyAccount(a);
    });
    add([](CorvaniStorageMgr &s, Ids &) {
        // Renames a standard account, which is addressed by its fixed id.
        s.setAccountName(Asset, QStringLiteral("Assets"));
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniAccount a = s.account(ids.newAccount);
        CorvaniAccount parent = s.account(ids.savings);
        // Moves the cash account below savings, so savings has two children when it is removed
        // three changes later.
        s.reparentAccount(a, parent);
    });
    // Refused after the reports and budgets were stored again.
    add([](CorvaniStorageMgr &s, Ids &ids) {
        // failure() catches the exception, so the run goes on in the same storage transaction. The
        // text is not checked here; what matters is that the part already changed is rolled back
        // or committed correctly.
        failure([&] {
            s.removeAccount(s.account(ids.depot));
        });
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        // Must come before the removal of savings, because this transaction posts to that account.
        s.removeTransaction(CorvaniTransaction(ids.t4));
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        // Savings still has two children at this point. Later changes post to one of them and
        // remove the other, so both have to outlive their parent.
        s.removeAccount(s.account(ids.savings));
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniAccount a = s.account(ids.rent);
        a.setName(QStringLiteral("Housing"));
        s.modifyAccount(a);
    });

    // Transactions, with a share split of the stock account.
    add([](CorvaniStorageMgr &s, Ids &ids) {
        // A share split of 2 on 10 February, placed between the dates that the purchase in the
        // next two changes will have.
        CorvaniTransaction t = transaction(QDate(2024, 2, 10), {split(ids.stock, CorvaniMoney(2), shareSplitAction())});
        s.addTransaction(t);
        ids.splitTransaction = t.id();
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        // Posted on 28 January and added after the share split, though its date is earlier. The
        // store cannot just add 5 to the balance it has: taken as a doubling, the split turns 10 +
        // 5 into 30.
        CorvaniTransaction t = transaction(QDate(2024, 1, 28), {split(ids.stock, CorvaniMoney(5)), split(ids.giro, CorvaniMoney(-150))});
        s.addTransaction(t);
        ids.newTransaction = t.id();
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniTransaction t = s.transaction(ids.newTransaction);
        // The new date moves the purchase behind the share split. Taken as a doubling, the 10
        // shares become 20 and the 5 are added afterwards, which gives 25 where it was 30 before.
        t.setPostDate(QDate(2024, 3, 1));
        s.modifyTransaction(t);
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniTransaction t = s.transaction(ids.t2);
        // The splits are addressed by position, in the order in which fill() gave them: giro
        // first, then food. Both move by 5, so -45 and 45 still add up to zero.
        t.splits()[0].setShares(CorvaniMoney(-45));
        t.splits()[1].setShares(CorvaniMoney(45));
        t.setMemo(QStringLiteral("more"));
        s.modifyTransaction(t);
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        // Posted exactly on one of the dates for which the dump asks for balances.
        transfer(s, QDate(2024, 1, 31), ids.giro, ids.sub, CorvaniMoney(7));
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        // The edge case of a share split with zero. A multiplication by zero cannot be undone by
        // dividing, so the earlier balance has to come from somewhere else.
        CorvaniTransaction zero = transaction(QDate(2024, 2, 15), {split(ids.giro, CorvaniMoney(), shareSplitAction())});
        s.addTransaction(zero);
    });

    // Payees and tags.
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniPayee p;
        p.setName(QStringLiteral("Bakery"));
        s.addPayee(p);
        ids.newPayee = p.id();
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniPayee p = s.payee(ids.payee);
        p.setEmail(QStringLiteral("shop@example.com"));
        s.modifyPayee(p);
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        // This payee occurs in a report but in no transaction, so it can be removed, and the
        // report changes along with it.
        s.removePayee(s.payee(ids.payee2));
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        failure([&] {
            // Refused, because the grocery transaction still refers to this payee.
            s.removePayee(s.payee(ids.payee));
        });
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniTag t;
        t.setName(QStringLiteral("Gift"));
        s.addTag(t);
        ids.newTag = t.id();
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniTag t = s.tag(ids.tag);
        t.setNotes(QStringLiteral("notes"));
        s.modifyTag(t);
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        // Like the removal of the second payee, this also takes the id out of a report.
        s.removeTag(s.tag(ids.tag2));
    });

    // Securities, currencies and prices.
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniSecurity sec;
        sec.setName(QStringLiteral("Bond"));
        s.addSecurity(sec);
        ids.newSecurity = sec.id();
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniSecurity sec = s.security(ids.security);
        sec.setTradingSymbol(QStringLiteral("ACM"));
        s.modifySecurity(sec);
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        // Removes a record that was made in this same transaction, so adding and removing must
        // cancel out, except for the id counter.
        s.removeSecurity(s.security(ids.newSecurity));
    });
    add([](CorvaniStorageMgr &s, Ids &) {
        s.addCurrency(CorvaniSecurity(QStringLiteral("CHF"), QStringLiteral("Franc"), QString(), 100, 100, 4));
    });
    add([](CorvaniStorageMgr &s, Ids &) {
        CorvaniSecurity usd = s.currency(QStringLiteral("USD"));
        usd.setName(QStringLiteral("US Dollar"));
        s.modifyCurrency(usd);
    });
    add([](CorvaniStorageMgr &s, Ids &) {
        // Currencies are added under a code chosen by the caller, so this removal needs no stored
        // id.
        s.removeCurrency(s.currency(QStringLiteral("CHF")));
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        // A new day in a pair that exists already.
        s.addPrice(CorvaniPrice(ids.security, QStringLiteral("EUR"), QDate(2024, 2, 1), CorvaniMoney(31), QStringLiteral("Bank")));
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        // The same pair and day as a price from fill(), with 29 instead of 30. It tests a day that
        // is already taken, and the rollback has to bring back the 30.
        s.addPrice(CorvaniPrice(ids.security, QStringLiteral("EUR"), QDate(2024, 1, 25), CorvaniMoney(29), QStringLiteral("Bank")));
    });
    add([](CorvaniStorageMgr &s, Ids &) {
        // The currency CHF has been removed by now. The price makes a new pair all the same, and a
        // rollback must make the pair vanish along with its price.
        s.addPrice(CorvaniPrice(QStringLiteral("CHF"), QStringLiteral("EUR"), QDate(2024, 2, 1), CorvaniMoney(1), QStringLiteral("ECB")));
    });
    add([](CorvaniStorageMgr &s, Ids &) {
        // Rate and source differ from the stored price on purpose: pair and day alone decide which
        // price is removed.
        s.removePrice(CorvaniPrice(QStringLiteral("USD"), QStringLiteral("EUR"), QDate(2024, 1, 1), CorvaniMoney(1), QString()));
    });

    // Schedules, reports, budgets and online jobs.
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniSchedule schedule = monthly(ids.giro, ids.food, QDate(2024, 4, 1));
        s.addSchedule(schedule);
        ids.newSchedule = schedule.id();
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniSchedule schedule = s.schedule(ids.schedule);
        schedule.setName(QStringLiteral("Rent"));
        // Changes the list of recorded payments as well as the name, so one call alters several
        // parts of the schedule.
        schedule.recordPayment(QDate(2024, 3, 1));
        s.modifySchedule(schedule);
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        s.removeSchedule(s.schedule(ids.newSchedule));
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniReport r;
        r.setName(QStringLiteral("Tags"));
        // Refers to the tag that an earlier change created, so that change has to run first.
        r.addTag(ids.newTag);
        s.addReport(r);
        ids.newReport = r.id();
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniReport r = s.report(ids.report2);
        r.setComment(QStringLiteral("all accounts"));
        s.modifyReport(r);
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        s.removeReport(s.report(ids.newReport));
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniBudget b = budgetOn(QStringLiteral("2025"), ids.rent, 700);
        s.addBudget(b);
        ids.newBudget = b.id();
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        CorvaniBudget b = s.budget(ids.budget);
        b.setName(QStringLiteral("Plan 2024"));
        s.modifyBudget(b);
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        // Removes the budget of the former child of savings, which was changed before only by
        // calls on other records.
        s.removeBudget(s.budget(ids.budget2));
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        // A job without a task, in contrast to the one in fill(), so both forms pass through the
        // store.
        onlineJob job;
        s.addOnlineJob(job);
        ids.newJob = job.id();
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        // Writes the job back as it was read, so this tests a modification that alters no content.
        s.modifyOnlineJob(s.getOnlineJob(ids.newJob));
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        // Removes the job that was committed in fill(), not the new one, so a rollback has to
        // bring back a job together with its task.
        s.removeOnlineJob(s.getOnlineJob(ids.job));
    });

    // Last, changes of records made in this transaction.
    add([](CorvaniStorageMgr &s, Ids &ids) {
        // With the share split gone, the stock account is left with the plain postings of 10 and
        // 5, so its balance has to be worked out anew.
        s.removeTransaction(CorvaniTransaction(ids.splitTransaction));
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        // This record now has an addition and a modification in one storage transaction. A
        // rollback must remove it, not return it to its first name.
        CorvaniPayee p = s.payee(ids.newPayee);
        p.setName(QStringLiteral("Baker"));
        s.modifyPayee(p);
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        s.removeInstitution(s.institution(ids.newInstitution));
    });
    add([](CorvaniStorageMgr &s, Ids &ids) {
        // The cash account was added, given a parent, moved, deprived of that parent and is now
        // removed, all within one storage transaction.
        CorvaniAccount a = s.account(ids.newAccount);
        s.removeAccount(a);
    });
    return list;
}

QString expectedDumpPath()
{
    // The directory comes from the environment. If the variable is not set, the path begins at the
    // root directory, and the check on opening the file reports that path.
    return QString::fromLocal8Bit(qgetenv("ZVK_TEST_DATA_DIR")) + QStringLiteral("/data/reliability-committed.txt");
}
}

class CorvaniStorageMgrReliabilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void rollbackAfterEveryChange();
    void commitWhole();

private:
    // Lives from init() to cleanup(), so the pinned date covers the test function between the two
    // calls.
    Corvani::ScopedToday *m_today = nullptr;
};

void CorvaniStorageMgrReliabilityTest::init()
{
    m_today = new Corvani::ScopedToday(Today);
}

void CorvaniStorageMgrReliabilityTest::cleanup()
{
    delete m_today;
    m_today = nullptr;
}

// Repeats the run from a newly filled store for each possible stopping point. A single rollback at
// the end could hide a change whose trace a later change wipes out.
void CorvaniStorageMgrReliabilityTest::rollbackAfterEveryChange()
{
    const std::vector<Change> list = changes();
    // The list has 50 changes at present, so one that is dropped without a replacement is noticed
    // here.
    QVERIFY(list.size() >= 50);
    // Reports tell the log what they lose; that is not under test here.
    const LogCatcher log;
    // Both ends count: k = 0 rolls back an empty transaction, and k = 50 rolls back the whole
    // list. That makes 51 runs with 0 + 1 + ... + 50 = 1275 changes in all.
    for (std::size_t k = 0; k <= list.size(); ++k) {
        // A new store and new ids in each round, so an error in one rollback cannot carry over
        // into the next.
        StorageFixture fixture;
        CorvaniStorageMgr &store = *fixture.storage();
        Ids ids;
        fill(store, ids);
        const QByteArray before = dump(store);

        store.startTransaction();
        for (std::size_t i = 0; i < k; ++i) {
            list[i](store, ids);
        }
        // Taken before the rollback, to prove further down that the changes are visible in the
        // dump at all.
        const QByteArray during = dump(store);
        store.rollbackTransaction();
        const QByteArray after = dump(store);
        if (after != before) {
            // Compared line by line, so that the failure names the first differing record and not
            // two whole dumps. The line number counts from 0.
            const QList<QByteArray> a = before.split('\n');
            const QList<QByteArray> b = after.split('\n');
            for (int line = 0; line < qMax(a.size(), b.size()); ++line) {
                // value() gives an empty array beyond the end of a list, so dumps of different
                // length can be compared without a bounds check.
                if (a.value(line) != b.value(line)) {
                    QFAIL(qPrintable(QStringLiteral("after change %1, line %2:\nbefore: %3\nafter:  %4")
                                         .arg(QString::number(k), QString::number(line), QString::fromUtf8(a.value(line)), QString::fromUtf8(b.value(line)))));
                }
            }
        }
        // If the dump did not change while the transaction was open, its equality after the
        // rollback would prove nothing. Only the round without changes may leave it as it was.
        QVERIFY2(k == 0 || during != before, qPrintable(QString::number(k)));
    }
}

// Commits the same changes once as a whole and once one by one, then compares the two dumps with
// each other and with the stored file.
void CorvaniStorageMgrReliabilityTest::commitWhole()
{
    const std::vector<Change> list = changes();
    const LogCatcher log;

    // One storage transaction for all changes.
    StorageFixture whole;
    Ids wholeIds;
    fill(*whole.storage(), wholeIds);
    whole->startTransaction();
    for (const Change &change : list) {
        change(*whole.storage(), wholeIds);
    }
    // True means that the commit found changes to keep.
    QVERIFY(whole->commitTransaction());
    const QByteArray committed = dump(*whole.storage());

    // One storage transaction per change.
    CorvaniFile::instance()->detachStorage();
    StorageFixture single;
    Ids singleIds;
    fill(*single.storage(), singleIds);
    for (const Change &change : list) {
        single->startTransaction();
        change(*single.storage(), singleIds);
        // The result is not checked, since a refused removal can leave nothing to commit, and then
        // the call returns false.
        single->commitTransaction();
    }
    // Converted to strings so that a failed comparison prints readable text.
    QCOMPARE(QString::fromUtf8(dump(*single.storage())), QString::fromUtf8(committed));

    // Run with ZVK_WRITE_EXPECTED set to write the file anew after a
    // deliberate change of the data set or the changes; then read it.
    if (qEnvironmentVariableIsSet("ZVK_WRITE_EXPECTED")) {
        // Reached only after both ways of committing gave the same dump, so a dump on which they
        // disagree is never written. The file object ends with this block, which closes the file
        // before it is read below.
        QFile out(expectedDumpPath());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(committed);
    }
    QFile expected(expectedDumpPath());
    // The message holds the full path, which shows at once when the directory variable is missing
    // or wrong.
    QVERIFY2(expected.open(QIODevice::ReadOnly), qPrintable(expected.fileName()));
    QCOMPARE(QString::fromUtf8(committed), QString::fromUtf8(expected.readAll()));
}

QTEST_GUILESS_MAIN(CorvaniStorageMgrReliabilityTest)

#include "corvanistoragemgrreliabilitytest.moc"
