/*
    The account tree, the institution tree and an account proxy over each,
    wired to the engine as the host wires them and watched by
    QAbstractItemModelTester, under long sequences of engine changes read
    from the input: accounts added, changed, moved and removed, category
    paths, institutions, transactions, securities and prices, several in
    one engine transaction, committed or rolled back, and columns shown and
    hidden. After every commit each must show, row by row, what a model
    freshly loaded from the engine shows (and a proxy over it set up
    alike).
*/

#include "accountsmodel.h"
#include "accountsproxymodel.h"
#include "institutionsmodel.h"

#include "corvaniaccount.h"
#include "corvaniexception.h"
#include "corvanifile.h"
#include "corvaniinstitution.h"
#include "corvaniprice.h"
#include "corvanisecurity.h"
#include "corvanistoragemgr.h"
#include "corvanitransaction.h"
#include "zorveksettings.h"

#include "fuzzcheck.h"
#include "fuzzinput.h"
#include "hostwiring.h"
#include "modelsnapshot.h"
#include "operations.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QStandardPaths>

#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace
{
using Column = eAccountsModel::Column;
using Type = eCorvani::Account::Type;

// The two currencies the constructor registers. EUR becomes the base currency and the commodity of
// each transaction the run adds, while USD brings accounts and prices that need a conversion.
const QString eur = QStringLiteral("EUR");
const QString usd = QStringLiteral("USD");

/// How the models and proxies are set up, alike for the live and the fresh ones.
struct Setup {
    QList<Column> columns;
    QVector<Type> groups;
    QVector<Type> types;
    QString filter;
    // readSetup() overwrites these three from the input before a model is built, so the defaults
    // do not reach a proxy.
    bool hideClosed = true;
    bool hideEquity = true;
    bool hideUnused = false;

    // Only switches columns on. A column left out of the list is not hidden, so this has to run on
    // a newly made model.
    void apply(AccountsModel &model) const
    {
        for (const Column column : columns) {
            model.setColumnVisibility(column, true);
        }
    }
    // The source comes first and must already have its columns switched on, because getColumns()
    // is asked at this point. The sort at the end gives both proxies an order by the first column
    // instead of the row order of the source.
    void apply(AccountsProxyModel &proxy, AccountsModel &source) const
    {
        proxy.setSourceModel(&source);
        proxy.setSourceColumns(source.getColumns());
        proxy.addAccountGroup(groups);
        for (const Type type : types) {
            proxy.addAccountType(type);
        }
        proxy.setHideClosedAccounts(hideClosed);
        proxy.setHideEquityAccounts(hideEquity);
        proxy.setHideUnusedIncomeExpenseAccounts(hideUnused);
        proxy.setFilterFixedString(filter);
        proxy.sort(0);
    }
};

/// The two trees and their proxies.
struct Models {
    // Shows the columns while the trees are still empty and leaves the proxies without a source.
    // The caller can wire the trees between this and load().
    explicit Models(const Setup &setup)
    {
        setup.apply(accounts);
        setup.apply(institutions);
    }
    // To be called once, after the constructor. The trees are filled before the proxies are
    // attached, so the proxies start on complete sources; later refreshes go through reload(),
    // which leaves the proxy settings alone.
    void load(const Setup &setup)
    {
        accounts.load();
        institutions.load();
        setup.apply(accountsProxy, accounts);
        setup.apply(institutionsProxy, institutions);
    }
    /// Emptied and loaded again, as the host does when it opens a file:
    /// the proxies take the new rows through the reset.
    void reload()
    {
        accounts.removeRows(0, accounts.rowCount());
        institutions.removeRows(0, institutions.rowCount());
        accounts.load();
        institutions.load();
    }
    // Switches the column in the two trees only; the proxies are not told here and have to follow
    // their sources.
    void setColumnVisibility(Column column, bool show)
    {
        accounts.setColumnVisibility(column, show);
        institutions.setColumnVisibility(column, show);
    }

    // The trees are declared before the proxies, so they are destroyed after them and a proxy does
    // not outlive its source.
    AccountsModel accounts;
    InstitutionsModel institutions;
    AccountsProxyModel accountsProxy;
    AccountsProxyModel institutionsProxy;
};

// One input played against the process-wide CorvaniFile instance. The storage belongs to the run:
// the constructor attaches it and the destructor detaches it, so data does not pass from one input
// to the next. step() makes the changes inside an engine transaction, and commit() compares the
// wired live models with the fresh ones.
class Run
{
public:
    explicit Run(FuzzInput &in)
        : m_in(in)
    {
        // The storage must be attached before the first transaction. The currencies are committed
        // before a model exists, so the live models meet them through their first load and not
        // through notices.
        m_file->attachStorage(&m_store);
        m_file->startTransaction();
        m_file->addCurrency(CorvaniSecurity(eur, QStringLiteral("Euro"), eur, 100, 100, 4));
        m_file->addCurrency(CorvaniSecurity(usd, QStringLiteral("Dollar"), usd, 100, 100, 4));
        m_file->setBaseCurrency(m_file->currency(eur));
        m_file->commitTransaction();
        // Takes the first three bytes of the input, and has to come before the models, as both
        // sets are built from m_setup.
        readSetup();

        m_live = std::make_unique<Models>(m_setup);
        m_wiring.wire(&m_live->accounts);
        m_wiring.wire(&m_live->institutions);
        m_live->load(m_setup);
        // Built from the same m_setup as the live set, so a difference found later comes from how
        // the live models followed the changes and not from their settings.
        m_fresh = std::make_unique<Models>(m_setup);
        m_fresh->load(m_setup);
        // Only the live models are watched, and from after their first load on. In Fatal mode a
        // broken rule of the model interface ends the process at the change that broke it, before
        // any comparison.
        for (QAbstractItemModel *model :
             std::initializer_list<QAbstractItemModel *>{&m_live->accounts, &m_live->institutions, &m_live->accountsProxy, &m_live->institutionsProxy}) {
            m_testers.push_back(std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal));
        }
    }
    // The order matters. An open transaction is rolled back while the storage is still attached.
    // The testers and the wiring refer to the live models and go before them, and the storage is
    // detached once no model is left that could read from the engine.
    ~Run()
    {
        if (m_file->hasTransaction()) {
            m_file->rollbackTransaction();
        }
        m_testers.clear();
        m_wiring.unwire();
        m_live.reset();
        m_fresh.reset();
        m_file->detachStorage(&m_store);
    }
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    // Ends after the given number of steps or with the input, whichever comes first.
    void run(int steps)
    {
        for (int i = 0; i < steps && !m_in.atEnd(); ++i) {
            step();
        }
        // Changes after the last commit in the input would otherwise be rolled back by the
        // destructor without having been compared.
        if (m_file->hasTransaction()) {
            commit(QStringLiteral("last commit"));
        }
    }

private:
    // Three bytes: the first picks columns, the second account groups and two hide flags, the
    // third the last flag and the filter. For example, 0x43 as the second byte gives the groups
    // Asset and Liability and hides closed accounts, but not equity accounts.
    void readSetup()
    {
        const uint8_t shape = m_in.byte();
        static const Column optional[] = {Column::Type, Column::TotalBalance, Column::PostedValue, Column::TotalValue, Column::Number};
        for (int bit = 0; bit < int(std::size(optional)); ++bit) {
            // Bit n stands for entry n of the table, so a shape of 0x05 shows Type and
            // PostedValue. The upper three bits are not used.
            if (shape & (1 << bit)) {
                m_setup.columns.append(optional[bit]);
            }
        }
        const uint8_t proxy = m_in.byte();
        static const Type groups[] = {Type::Asset, Type::Liability, Type::Income, Type::Expense, Type::Equity};
        for (int bit = 0; bit < int(std::size(groups)); ++bit) {
            if (proxy & (1 << bit)) {
                m_setup.groups.append(groups[bit]);
            }
        }
        if (proxy & 0x20) {
            m_setup.types.append(Type::Checking);
        }
        m_setup.hideClosed = proxy & 0x40;
        m_setup.hideEquity = proxy & 0x80;
        const uint8_t more = m_in.byte();
        m_setup.hideUnused = more & 1;
        // Short texts from the alphabet of the names, so that some match.
        static const char *const filters[] = {"", "", "a", "b", "ab", "Fav", "Asset", ":"};
        // Bit 0 is already spent on hideUnused, so the rest is shifted down before it is reduced
        // to an index: 0x0B gives 5, the filter "Fav".
        m_setup.filter = QLatin1String(filters[(more >> 1) % std::size(filters)]);
    }

    // Does one operation chosen by the input. A transaction is opened when none is, so the changes
    // of successive steps gather in one until a step commits or rolls back. Of the 24 draws three
    // commit and three, 21 to 23, roll back.
    void step()
    {
        if (!m_file->hasTransaction()) {
            m_file->startTransaction();
        }
        // A refused operation leaves m_changed as it was and the transaction open; the next step
        // carries on in the same one.
        try {
            switch (m_in.below(24)) {
            case 0:
            case 1:
            case 2:
                addAccount();
                break;
            case 3:
            case 4:
                modifyAccount();
                break;
            case 5:
            case 6:
                reparentAccount();
                break;
            case 7:
                m_file->removeAccount(m_store.account(pickAccount()));
                break;
            case 8:
                addCategoryPath();
                break;
            case 9:
            case 10:
            case 11:
                addTransaction();
                break;
            case 12:
                modifyTransaction();
                break;
            case 13:
                m_file->removeTransaction(m_store.transaction(pick(transactionIds())));
                break;
            case 14:
                changeInstitution();
                break;
            case 15:
                addSecurity();
                break;
            case 16:
                changePrice();
                break;
            case 17:
                // Changes the models and not the engine, so a rollback does not undo it. Live and
                // fresh models are switched together and stay alike.
                toggleColumn();
                break;
            case 18:
            case 19:
            case 20:
                commit(QStringLiteral("commit"));
                // Returns instead of breaking, as the line after the switch would set m_changed
                // again just after commit() cleared it.
                return;
            default:
                // No notices: the next commit compares.
                m_file->rollbackTransaction();
                m_changed = false;
                return;
            }
            // Reached when the operation did not throw. It is also set when the operation chose to
            // do nothing, which costs a comparison but hides no change.
            m_changed = true;
        } catch (const CorvaniException &) {
            // Refused: the engine checks before it changes anything.
        }
    }

    // The live models take up the changes through the notices of the commit, so the comparison has
    // to come after it. A transaction without a change skips the comparison, which would reload
    // both fresh trees.
    void commit(const QString &what)
    {
        m_file->commitTransaction();
        if (m_changed) {
            compare(what);
        }
        m_changed = false;
    }

    // The choice is read from the input, so the same bytes repeat the same run.
    QString pick(const QStringList &ids)
    {
        return Fuzz::pick(m_in, ids);
    }
    QString pickAccount()
    {
        return pick(Fuzz::accountIds(m_store));
    }
    // Collected anew on each call, since steps, commits and rollbacks change which transactions
    // there are.
    QStringList transactionIds() const
    {
        QStringList ids;
        for (const CorvaniTransaction &t : Fuzz::allTransactions(m_store)) {
            ids.append(t.id());
        }
        return ids;
    }
    QStringList institutionIds() const
    {
        QStringList ids;
        for (const CorvaniInstitution &institution : m_file->institutionList()) {
            ids.append(institution.id());
        }
        return ids;
    }
    QString name()
    {
        // Few letters: names repeat, and the filters find some.
        static const char letters[] = "abAB";
        QString result;
        // One to three letters out of four allow 84 different names (4 + 16 + 64), few enough for
        // siblings to share one.
        const int length = 1 + m_in.below(3);
        for (int i = 0; i < length; ++i) {
            result += QLatin1Char(letters[m_in.below(4)]);
        }
        return result;
    }
    QDate date()
    {
        // From 30 days before to 30 days after a fixed day, 2024-05-16 to 2024-07-15, so the dates
        // drawn do not depend on the day of the run.
        return QDate(2024, 6, 15).addDays(m_in.below(61) - 30);
    }
    CorvaniMoney amount()
    {
        // Whole amounts from -1000 to 1000 or hundredths from -10.00 to 10.00, zero included.
        const int numerator = m_in.below(2001) - 1000;
        return CorvaniMoney(numerator, m_in.flag() ? 1 : 100);
    }

    void addAccount()
    {
        // Stock stands in the table twice, so it is drawn in two of thirteen cases.
        static const Type types[] = {Type::Checking,
                                     Type::Savings,
                                     Type::Cash,
                                     Type::CreditCard,
                                     Type::Loan,
                                     Type::Asset,
                                     Type::Liability,
                                     Type::Income,
                                     Type::Expense,
                                     Type::Investment,
                                     Type::Stock,
                                     Type::Stock,
                                     Type::Equity};
        CorvaniAccount account;
        account.setAccountType(types[m_in.below(int(std::size(types)))]);
        account.setName(name());
        // One byte holds four choices: USD, an institution, the preferred mark and a parent picked
        // among the existing accounts. For example, 0x05 on a checking account means USD and
        // preferred, with no institution and below its standard parent.
        const uint8_t kind = m_in.byte();
        if (account.isInvest()) {
            // An investment account of this kind is held in units of a security, so its currency
            // id is the id of one. isInvest() goes by the type, which must be set before.
            account.setCurrencyId(pick(m_securities));
        } else {
            account.setCurrencyId(kind & 1 ? usd : eur);
        }
        if (kind & 2) {
            account.setInstitutionId(pick(institutionIds()));
        }
        if (kind & 4) {
            account.setValue(QStringLiteral("PreferredAccount"), QStringLiteral("Yes"));
        }
        CorvaniAccount parent = m_store.account(kind & 8 ? pickAccount() : Fuzz::standardParent(account.accountType()));
        // The engine takes any parent here, unlike when it moves an
        // account; a category below an asset is not a data set the host
        // makes.
        if (Fuzz::standardParent(parent.accountType()) != Fuzz::standardParent(account.accountType())
            && !(parent.isIncomeExpense() && account.isIncomeExpense())) {
            // An expense account may go below an income account through the second condition,
            // while a checking account below an expense is dropped. No exception is thrown, so
            // step() still counts a change.
            return;
        }
        m_file->addAccount(account, parent);
    }

    // Alters one property of a copy and hands the whole account back to the engine. Some draws
    // leave the copy as it was, such as a new liquid type for a loan; the engine is called all the
    // same.
    void modifyAccount()
    {
        CorvaniAccount account = m_store.account(pickAccount());
        switch (m_in.below(7)) {
        case 0:
            account.setName(name());
            break;
        case 1:
            account.setInstitutionId(m_in.flag() ? pick(institutionIds()) : QString());
            break;
        case 2:
            // Flips the flag, so closed accounts can be opened again and proxies that hide them
            // are tried in both directions.
            account.setClosed(!account.isClosed());
            break;
        case 3:
            if (account.value(QStringLiteral("PreferredAccount")) == QLatin1String("Yes")) {
                // The pair is removed and not set to another text, which brings the account back
                // to the state addAccount() leaves without the mark.
                account.deletePair(QStringLiteral("PreferredAccount"));
            } else {
                account.setValue(QStringLiteral("PreferredAccount"), QStringLiteral("Yes"));
            }
            break;
        case 4:
            account.setNumber(name());
            break;
        case 5:
            // Between the kinds of accounts a bank holds.
            if (account.accountType() == Type::Checking || account.accountType() == Type::Savings || account.accountType() == Type::Cash) {
                static const Type liquid[] = {Type::Checking, Type::Savings, Type::Cash};
                account.setAccountType(liquid[m_in.below(3)]);
            }
            break;
        default:
            // The currency id of an investment account names its security and must not be replaced
            // by a currency.
            if (!account.isInvest()) {
                account.setCurrencyId(m_in.flag() ? usd : eur);
            }
            break;
        }
        m_file->modifyAccount(account);
    }

    // Nothing keeps the two picks apart: the parent may be the account itself or lie below it. A
    // move the engine refuses ends in the catch of step().
    void reparentAccount()
    {
        CorvaniAccount account = m_store.account(pickAccount());
        CorvaniAccount parent = m_store.account(pickAccount());
        m_file->reparentAccount(account, parent);
    }

    void addCategoryPath()
    {
        // As an import finds or creates the category of each row.
        QString path = name();
        // Up to two further levels, so paths run from "a" to something like "a:Bb:A". Few names
        // make later paths share their beginnings with earlier ones.
        const int levels = m_in.below(3);
        for (int i = 0; i < levels; ++i) {
            path += QLatin1Char(':') + name();
        }
        const CorvaniMoney value = amount();
        m_file->checkCategory(path, value, -value);
    }

    CorvaniSplit split(const QString &accountId)
    {
        CorvaniSplit s;
        s.setAccountId(accountId);
        const CorvaniMoney value = amount();
        s.setValue(value);
        // Half of the splits have shares equal to their value; the others draw them separately, so
        // the two may differ in size and sign.
        s.setShares(m_in.flag() ? value : amount());
        return s;
    }

    // One to three splits, each on an account of its own draw. Nothing makes them add up to zero
    // or keeps two of them off the same account.
    void addTransaction()
    {
        CorvaniTransaction t;
        t.setPostDate(date());
        t.setCommodity(eur);
        const int splits = 1 + m_in.below(3);
        for (int i = 0; i < splits; ++i) {
            CorvaniSplit s = split(pickAccount());
            t.addSplit(s);
        }
        m_file->addTransaction(t);
    }

    void modifyTransaction()
    {
        CorvaniTransaction t = m_store.transaction(pick(transactionIds()));
        // The date and a split can change in the same modification, so one notice may have to
        // cover both.
        if (m_in.flag()) {
            t.setPostDate(date());
        }
        if (!t.splits().isEmpty()) {
            CorvaniSplit s = t.splits().at(m_in.below(t.splits().size()));
            const CorvaniSplit changed = split(m_in.flag() ? s.accountId() : pickAccount());
            // The new account and amounts are copied into the existing split, which keeps its
            // identity so that modifySplit() can find it. Half of the time the account stays and
            // only the amounts change.
            s.setAccountId(changed.accountId());
            s.setShares(changed.shares());
            s.setValue(changed.value());
            t.modifySplit(s);
        }
        m_file->modifyTransaction(t);
    }

    void changeInstitution()
    {
        const QStringList ids = institutionIds();
        // Without an institution the only possible draw is 0, adding one, so the other two cases
        // never pick from an empty list.
        switch (m_in.below(ids.isEmpty() ? 1 : 3)) {
        case 0: {
            CorvaniInstitution institution;
            institution.setName(name());
            m_file->addInstitution(institution);
            break;
        }
        case 1: {
            CorvaniInstitution institution = m_file->institution(pick(ids));
            institution.setName(name());
            m_file->modifyInstitution(institution);
            break;
        }
        default:
            m_file->removeInstitution(m_file->institution(pick(ids)));
            break;
        }
    }

    void addSecurity()
    {
        // The fractions run from 1 to 100 and the last argument from 0 to 4, where the two
        // currencies have 100 and 4, so stocks bring other roundings into the totals.
        CorvaniSecurity security(QString(), name(), name(), 1 + m_in.below(100), 100, m_in.below(5));
        security.setSecurityType(eCorvani::Security::Type::Stock);
        security.setTradingCurrency(m_in.flag() ? usd : eur);
        m_file->addSecurity(security);
        m_securities.append(security.id());
    }

    void changePrice()
    {
        // USD is added to a copy of the list, so there is something to price before the first
        // security exists.
        QStringList from = m_securities;
        from.append(usd);
        const QString security = pick(from);
        // USD is priced in EUR only, never in itself; a security is priced in either. For USD the
        // flag is not read from the input.
        const QString currency = security == usd || m_in.flag() ? eur : usd;
        const QDate day = date();
        // Prices run from 0.1 to 50 and are never zero.
        const int numerator = 1 + m_in.below(500);
        const CorvaniPrice price(security, currency, day, CorvaniMoney(numerator, 10), QStringLiteral("fuzz"));
        if (m_in.flag()) {
            m_file->addPrice(price);
        } else {
            m_file->removePrice(price);
        }
    }

    // m_setup.columns is the record of what is shown, and decides the direction. It must be
    // updated with the models, or the next toggle of the column would repeat this one.
    void toggleColumn()
    {
        static const Column optional[] = {Column::Type, Column::TotalBalance, Column::PostedValue, Column::TotalValue, Column::Number};
        // The same five columns as readSetup() can choose at the start.
        const Column column = optional[m_in.below(int(std::size(optional)))];
        const bool show = !m_setup.columns.contains(column);
        m_live->setColumnVisibility(column, show);
        m_fresh->setColumnVisibility(column, show);
        if (show) {
            m_setup.columns.append(column);
        } else {
            m_setup.columns.removeAll(column);
        }
    }

    // Reloads the fresh set from the engine and compares it with the live set as text. The trees
    // come before the proxies, so a difference in a tree is met before its effects in the proxy
    // over it.
    void compare(const QString &after)
    {
        m_fresh->reload();
        const struct {
            const char *name;
            const QAbstractItemModel *live;
            const QAbstractItemModel *fresh;
        } pairs[] = {
            {"account tree", &m_live->accounts, &m_fresh->accounts},
            {"institution tree", &m_live->institutions, &m_fresh->institutions},
            {"account proxy", &m_live->accountsProxy, &m_fresh->accountsProxy},
            {"institution proxy", &m_live->institutionsProxy, &m_fresh->institutionsProxy},
        };
        for (const auto &pair : pairs) {
            const QString live = ModelSnapshot::text(pair.live);
            const QString loaded = ModelSnapshot::text(pair.fresh);
            // The texts go into a single arg() call, which fills the places in one pass, so a
            // percent sign within a model's text is not taken for a place.
            FUZZ_CHECK(live == loaded,
                       QStringLiteral("%1 after a %2\nlive:\n%3fresh:\n%4engine:\n%5").arg(QLatin1String(pair.name), after, live, loaded, Fuzz::dump(m_store)));
        }
    }

    // Held by reference: the input must outlive the run.
    FuzzInput &m_in;
    CorvaniFile *const m_file = CorvaniFile::instance();
    CorvaniStorageMgr m_store;
    Setup m_setup;
    // Ids of the securities this run has added, from which stock accounts and prices pick.
    QStringList m_securities;
    /// A change made since the last commit or rollback.
    bool m_changed = false;
    std::unique_ptr<Models> m_live;
    /// Loaded afresh for each comparison, never wired.
    std::unique_ptr<Models> m_fresh;
    HostWiring m_wiring;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};
}

// The fonts of the rows make Qt load fontconfig's configuration once; the
// application lives to the end of the process, and with it that memory,
// which the leak check at exit would otherwise report for every run. Seen
// by a sanitizer runtime in a library too.
extern "C" __attribute__((visibility("default"))) const char *__lsan_default_suppressions()
{
    // One rule to a line: leaks with this library in their allocation stack are left out of the
    // report.
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::setUp();
    // The settings are only read, and not the user's.
    QStandardPaths::setTestModeEnabled(true);
    // A platform set by the caller is kept. It has to be decided before the QApplication is made,
    // which reads the variable.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // QApplication keeps references to argc and argv, so they are static and stay valid as long as
    // it does.
    static int argc = 1;
    static char name[] = "fuzz_models";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    // The load shows every stock, as the notices do.
    ZorvekSettings::self()->setHideZeroBalanceEquities(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    // The temporary Run is destroyed at the end of this statement, before the input it refers to.
    // The limit of 150 steps bounds the time one input can take.
    Run(in).run(150);
    return 0;
}
