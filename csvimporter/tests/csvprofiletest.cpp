// The three kinds of profile in their configuration groups: keys, read
// defaults, the inverse role map, values out of range and the directory.

#include "bankingprofile.h"
#include "investmentprofile.h"
#include "pricesprofile.h"

#include "csvimportercore.h"
#include "csvtestutils.h"
#include "logcatcher.h"

#include <KConfigGroup>

#include <QTest>

#include <limits>

using Action = eCorvani::Statement::TransactionAction;
using CSVTest::strings;

// Profile and Column travel through the test data tables inside QVariants, so both must be known
// to Qt's meta type system. With Column declared, Qt covers QList<Column> by its own template for
// sequential containers.
Q_DECLARE_METATYPE(Profile)
Q_DECLARE_METATYPE(Column)

namespace
{
/// A configuration of its own in @p dir holding @p content.
KSharedConfigPtr configWith(const QTemporaryDir &dir, const QByteArray &content)
{
    // The file has to be on disk before the configuration is opened. SimpleConfig keeps
    // system-wide and global settings out, so a test sees no entries but its own.
    const QString path = CSVTest::writeFile(dir, QStringLiteral("profilesrc"), content);
    return KSharedConfig::openConfig(path, KConfig::SimpleConfig);
}

// Gives the raw keys and texts of one group, to check what was stored without going through
// readSettings.
QMap<QString, QString> entriesOf(const QTemporaryDir &dir, const QString &group)
{
    // While the test holds its own pointer, openConfig returns that same shared object. The
    // reparse writes pending changes and then reads the file again, so the entries compared are
    // those on disk.
    const KSharedConfigPtr config = KSharedConfig::openConfig(dir.filePath(QStringLiteral("profilesrc")), KConfig::SimpleConfig);
    config->reparseConfiguration();
    // A group that does not exist gives an empty map. A test that a key is absent therefore means
    // something only next to a test that another key of the group has its value.
    return config->group(group).entryMap();
}
}

// Checks the profiles against real configuration files. A round trip goes from one profile through
// writeSettings into its group, is looked at as raw text by entriesOf, and ends in a second
// profile filled by readSettings. The raw look catches a wrong key name that writing and reading
// have in common. No state is shared between the slots, so each can run alone and in any order.
class CSVProfileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newProfiles();
    // Qt Test finds the table of a test by its name with _data added and runs the test once for
    // each row, so both names must change together.
    void missingGroupGivesReadDefaults_data();
    void missingGroupGivesReadDefaults();
    void bankingRoundTrip();
    void bankingReadsItsKeysOnly();
    void investmentRoundTrip();
    void investmentKeywordDefaults();
    void pricesRoundTrip_data();
    void pricesRoundTrip();
    void roleOfColumn();
    void memoColumnThatIsNoNumber();
    void outOfRangeValuesAreClamped_data();
    void outOfRangeValuesAreClamped();
    void startAndTrailerLinesAreClamped_data();
    void startAndTrailerLinesAreClamped();
    void roleWithoutColumnIsWrittenAsNone_data();
    void roleWithoutColumnIsWrittenAsNone();
    void directoryIsSavedRelativeToHome();
};

// Pins the values the constructors set, before any configuration is read. They differ from the
// read defaults: here the date format is DayMonthYear and the role map is empty, while
// readSettings on a missing group gives YearMonthDay and a map filled with -1.
void CSVProfileTest::newProfiles()
{
    const BankingProfile bank;
    QCOMPARE(bank.type(), Profile::Banking);
    QCOMPARE(bank.m_encoding, 0);
    QCOMPARE(bank.m_dateFormat, DateFormat::DayMonthYear);
    QCOMPARE(bank.m_fieldDelimiter, FieldDelimiter::Auto);
    QCOMPARE(bank.m_textDelimiter, TextDelimiter::DoubleQuote);
    QCOMPARE(bank.m_decimalSymbol, DecimalSymbol::Auto);
    QVERIFY(bank.m_columnOfRole.isEmpty());
    QVERIFY(!bank.m_oppositeSigns);

    const InvestmentProfile invest;
    QCOMPARE(invest.type(), Profile::Investment);
    // Index 2 stands for the factor 1, so a new profile leaves prices as they are in the file.
    QCOMPARE(invest.m_priceFraction, 2);
    QCOMPARE(invest.m_dontAsk, 0);
    QVERIFY(invest.m_actionKeywords.isEmpty());

    // Without an argument the constructor makes a currency profile; stock prices have to be asked
    // for.
    QCOMPARE(PricesProfile().type(), Profile::CurrencyPrices);
    QCOMPARE(PricesProfile(Profile::StockPrices).type(), Profile::StockPrices);
    QCOMPARE(PricesProfile(Profile::StockPrices).m_priceFraction, 2);
}

void CSVProfileTest::missingGroupGivesReadDefaults_data()
{
    // The roles are compared as lists, which regards order. They must stand in the order in which
    // keys() of the role map gives them, and a new Column value has to be put at its place in that
    // order.
    QTest::addColumn<Profile>("kind");
    QTest::addColumn<QList<Column>>("roles");
    // Memo is among the banking and investment roles although its columns are kept in
    // m_memoColumns. The price kinds have no memo at all.
    QTest::newRow("banking")
        << Profile::Banking
        << QList<Column>{Column::Date, Column::Memo, Column::Number, Column::Payee, Column::Amount, Column::Credit, Column::Debit, Column::Category};
    QTest::newRow("investment")
        << Profile::Investment
        << QList<Column>{Column::Date, Column::Memo, Column::Amount, Column::Type, Column::Price, Column::Quantity, Column::Fee, Column::Symbol, Column::Name};
    QTest::newRow("currency prices") << Profile::CurrencyPrices << QList<Column>{Column::Date, Column::Price};
    QTest::newRow("stock prices") << Profile::StockPrices << QList<Column>{Column::Date, Column::Price};
}

// Reading a profile whose group does not exist must report false and still leave the profile in a
// defined state, with all roles of its kind present and none of them assigned.
void CSVProfileTest::missingGroupGivesReadDefaults()
{
    QFETCH(Profile, kind);
    QFETCH(QList<Column>, roles);

    QTemporaryDir dir;
    // Another bank's group is there on purpose: its DateCol=3 must not reach the profile named
    // "absent", whose date column is expected to be -1.
    const KSharedConfigPtr config = configWith(dir, "[Bank-other]\nDateCol=3\n");
    const std::unique_ptr<CSVProfile> profile = CSVTest::makeProfile(kind);
    profile->m_name = QStringLiteral("absent");
    QVERIFY(!profile->readSettings(config));
    // Other than a newly made profile, which has 2 and 0.
    QCOMPARE(profile->m_dateFormat, DateFormat::YearMonthDay);
    QCOMPARE(profile->m_encoding, 106);
    QCOMPARE(profile->m_fieldDelimiter, FieldDelimiter::Auto);
    QCOMPARE(profile->m_decimalSymbol, DecimalSymbol::Auto);
    QCOMPARE(profile->m_columnOfRole.keys(), roles);
    // For a role missing from the map, value() would give 0. The keys have been compared before,
    // so the -1 found here was really stored.
    for (const Column role : roles) {
        QCOMPARE(profile->m_columnOfRole.value(role), -1);
    }
}

// The values differ from the defaults wherever a default is pinned in this class, so a field that
// is not written or not read shows up as a mismatch instead of passing by chance.
void CSVProfileTest::bankingRoundTrip()
{
    QTemporaryDir dir;
    const KSharedConfigPtr config = configWith(dir, "");
    BankingProfile written;
    written.m_name = QStringLiteral("My bank");
    written.m_directory = QStringLiteral("/data/statements");
    written.m_encoding = 4;
    written.m_startLine = 2;
    written.m_trailerLines = 1;
    written.m_dateFormat = DateFormat::MonthDayYear;
    written.m_fieldDelimiter = FieldDelimiter::Tab;
    written.m_textDelimiter = TextDelimiter::SingleQuote;
    written.m_decimalSymbol = DecimalSymbol::Comma;
    written.m_oppositeSigns = true;
    // The order is part of the setting, because the memo texts are joined in it. 4,2 must not come
    // back sorted as 2,4.
    written.m_memoColumns = {4, 2};
    CSVTest::setColumns(written, {{Column::Date, 0}, {Column::Payee, 1}, {Column::Amount, 3}, {Column::Number, 5}, {Column::Category, 6}});
    written.writeSettings(config);

    const QMap<QString, QString> entries = entriesOf(dir, QStringLiteral("Bank-My bank"));
    QCOMPARE(entries.value(QStringLiteral("DateCol")), QStringLiteral("0"));
    QCOMPARE(entries.value(QStringLiteral("MemoCol")), QStringLiteral("4,2"));
    QCOMPARE(entries.value(QStringLiteral("OppositeSigns")), QStringLiteral("true"));
    // Enumerations are stored by number, Tab as 3. Renumbering the enumerators would change the
    // meaning of profiles already saved.
    QCOMPARE(entries.value(QStringLiteral("FieldDelimiter")), QStringLiteral("3"));
    // A bank profile writes the keys of its own roles and leaves those of the investment kind out
    // of its group.
    QVERIFY(!entries.contains(QStringLiteral("TypeCol")));

    BankingProfile read;
    read.m_name = written.m_name;
    QVERIFY(read.readSettings(config));
    // writeSettings can change m_directory in the profile itself, so the value read is compared
    // with what the written profile holds after the call.
    QCOMPARE(read.m_directory, written.m_directory);
    QCOMPARE(read.m_encoding, 4);
    QCOMPARE(read.m_startLine, 2);
    QCOMPARE(read.m_trailerLines, 1);
    QCOMPARE(read.m_dateFormat, DateFormat::MonthDayYear);
    QCOMPARE(read.m_fieldDelimiter, FieldDelimiter::Tab);
    QCOMPARE(read.m_textDelimiter, TextDelimiter::SingleQuote);
    QCOMPARE(read.m_decimalSymbol, DecimalSymbol::Comma);
    QVERIFY(read.m_oppositeSigns);
    QCOMPARE(read.m_memoColumns, (QList<int>{4, 2}));
    QCOMPARE(read.m_columnOfRole.value(Column::Amount), 3);
    QCOMPARE(read.m_columnOfRole.value(Column::Category), 6);
    // Debit was given no column. It comes back as -1 and not as 0, which would be a real column.
    QCOMPARE(read.m_columnOfRole.value(Column::Debit), -1);
    // The memo is in m_memoColumns only.
    QCOMPARE(read.m_columnOfRole.value(Column::Memo), -1);
}

// The group holds TypeCol and PriceCol, which belong to other kinds. They must not enter the role
// map of a bank profile, or its inverse map would name roles the kind does not have.
void CSVProfileTest::bankingReadsItsKeysOnly()
{
    QTemporaryDir dir;
    const KSharedConfigPtr config = configWith(dir, "[Bank-b]\nDateCol=0\nTypeCol=4\nPriceCol=5\nMemoCol=1,3\n");
    BankingProfile profile;
    profile.m_name = QStringLiteral("b");
    QVERIFY(profile.readSettings(config));
    QVERIFY(!profile.m_columnOfRole.contains(Column::Type));
    QVERIFY(!profile.m_columnOfRole.contains(Column::Price));
    // MemoCol is a list of columns and goes to m_memoColumns. The single number kept for the Memo
    // role stays -1 even when the list is filled.
    QCOMPARE(profile.m_columnOfRole.value(Column::Memo), -1);
    QCOMPARE(profile.m_memoColumns, (QList<int>{1, 3}));
}

// Besides the columns, this covers the keyword lists for each action. Two actions get keywords;
// the others show how an empty list is stored.
void CSVProfileTest::investmentRoundTrip()
{
    QTemporaryDir dir;
    const KSharedConfigPtr config = configWith(dir, "");
    InvestmentProfile written;
    written.m_name = QStringLiteral("Broker");
    written.m_feeRate = QStringLiteral("0.5");
    written.m_minFee = QStringLiteral("5.00");
    written.m_securityName = QStringLiteral("Alpha Inc");
    written.m_securitySymbol = QStringLiteral("ALP");
    written.m_memoColumns = {7};
    written.m_priceFraction = 4;
    written.m_dontAsk = 1;
    written.m_feeIsPercentage = true;
    written.m_actionKeywords.insert(Action::Buy, strings({"buy", "kauf"}));
    written.m_actionKeywords.insert(Action::Remove, strings({"out"}));
    CSVTest::setColumns(written,
                        {{Column::Date, 0},
                         {Column::Type, 1},
                         {Column::Quantity, 2},
                         {Column::Price, 3},
                         {Column::Amount, 4},
                         {Column::Fee, 5},
                         {Column::Symbol, 6},
                         {Column::Name, 8}});
    written.writeSettings(config);

    const QMap<QString, QString> entries = entriesOf(dir, QStringLiteral("Invest-Broker"));
    QCOMPARE(entries.value(QStringLiteral("BuyParam")), QStringLiteral("buy,kauf"));
    // An empty entry and a missing one both give an empty string here, so the next check is needed
    // to show that the key was written. If the key were left out, the next reading would bring
    // back the default keywords that had been removed.
    QCOMPARE(entries.value(QStringLiteral("SellParam")), QString());
    QVERIFY(entries.contains(QStringLiteral("SellParam")));
    QCOMPARE(entries.value(QStringLiteral("TypeCol")), QStringLiteral("1"));
    QVERIFY(!entries.contains(QStringLiteral("PayeeCol")));

    InvestmentProfile read;
    read.m_name = written.m_name;
    QVERIFY(read.readSettings(config));
    QCOMPARE(read.m_feeRate, written.m_feeRate);
    QCOMPARE(read.m_minFee, written.m_minFee);
    QCOMPARE(read.m_securityName, written.m_securityName);
    QCOMPARE(read.m_securitySymbol, written.m_securitySymbol);
    QCOMPARE(read.m_memoColumns, written.m_memoColumns);
    QCOMPARE(read.m_priceFraction, 4);
    QCOMPARE(read.m_dontAsk, 1);
    QVERIFY(read.m_feeIsPercentage);
    QCOMPARE(read.m_actionKeywords.value(Action::Buy), strings({"buy", "kauf"}));
    QCOMPARE(read.m_actionKeywords.value(Action::Remove), strings({"out"}));
    // Written empty, read empty: the default is only for a missing key.
    QCOMPARE(read.m_actionKeywords.value(Action::Sell), QStringList());
    // The loop goes over the written roles. The profile read may hold more of them, such as Memo
    // with -1, which is no error.
    for (auto it = written.m_columnOfRole.cbegin(); it != written.m_columnOfRole.cend(); ++it) {
        QCOMPARE(read.m_columnOfRole.value(it.key()), it.value());
    }
}

// The group exists but has no keyword entries, so every action gets its default list. This is the
// counterpart of the round trip, where an entry written empty stays empty.
void CSVProfileTest::investmentKeywordDefaults()
{
    QTemporaryDir dir;
    const KSharedConfigPtr config = configWith(dir, "[Invest-i]\nDateCol=0\n");
    InvestmentProfile profile;
    profile.m_name = QStringLiteral("i");
    QVERIFY(profile.readSettings(config));
    // Seven actions have a list of their own. As with the roles, the comparison also depends on
    // the order of the keys.
    QCOMPARE(profile.m_actionKeywords.keys(),
             (QList<Action>{Action::Buy, Action::Sell, Action::ReinvestDividend, Action::CashDividend, Action::Add, Action::Remove, Action::Interest}));
    QCOMPARE(profile.m_actionKeywords.value(Action::Buy), strings({"buy"}));
    QCOMPARE(profile.m_actionKeywords.value(Action::Sell), strings({"sell", "repurchase"}));
    QCOMPARE(profile.m_actionKeywords.value(Action::ReinvestDividend), strings({"reinvest", "reinv", "re-inv"}));
    QCOMPARE(profile.m_actionKeywords.value(Action::CashDividend), strings({"dividend"}));
    QCOMPARE(profile.m_actionKeywords.value(Action::Interest), strings({"interest", "income"}));
    QCOMPARE(profile.m_actionKeywords.value(Action::Add),
             strings({"add", "stock dividend", "divd reinv", "transfer in", "re-registration in", "journal entry"}));
    QCOMPARE(profile.m_actionKeywords.value(Action::Remove), strings({"remove"}));
}

// Both price kinds use the same class and here the same name, "Rates". The prefix of the group,
// CPrices or SPrices, keeps the two profiles from overwriting each other.
void CSVProfileTest::pricesRoundTrip_data()
{
    QTest::addColumn<Profile>("kind");
    QTest::addColumn<QString>("group");
    // A literal streamed into a data row is stored as a QString, which is the type QFETCH asks
    // for.
    QTest::newRow("currency") << Profile::CurrencyPrices << "CPrices-Rates";
    QTest::newRow("stock") << Profile::StockPrices << "SPrices-Rates";
}

void CSVProfileTest::pricesRoundTrip()
{
    QFETCH(Profile, kind);
    QFETCH(QString, group);

    QTemporaryDir dir;
    const KSharedConfigPtr config = configWith(dir, "");
    PricesProfile written(kind);
    written.m_name = QStringLiteral("Rates");
    written.m_securityName = QStringLiteral("Alpha");
    written.m_securitySymbol = QStringLiteral("ALP");
    written.m_currencySymbol = QStringLiteral("USD");
    // 0 is a valid index and differs from the 2 of a new profile, so this shows that a stored zero
    // is not taken for a missing entry.
    written.m_priceFraction = 0;
    written.m_dontAsk = 3;
    CSVTest::setColumns(written, {{Column::Date, 1}, {Column::Price, 2}});
    written.writeSettings(config);
    const QMap<QString, QString> entries = entriesOf(dir, group);
    QCOMPARE(entries.value(QStringLiteral("PriceCol")), QStringLiteral("2"));
    QVERIFY(!entries.contains(QStringLiteral("MemoCol")));

    PricesProfile read(kind);
    read.m_name = written.m_name;
    QVERIFY(read.readSettings(config));
    QCOMPARE(read.m_securityName, written.m_securityName);
    QCOMPARE(read.m_securitySymbol, written.m_securitySymbol);
    QCOMPARE(read.m_currencySymbol, written.m_currencySymbol);
    QCOMPARE(read.m_priceFraction, 0);
    QCOMPARE(read.m_dontAsk, 3);
    // The whole maps can be compared here, because Date and Price are the only roles of this kind
    // and both have a column.
    QCOMPARE(read.m_columnOfRole, written.m_columnOfRole);
    QVERIFY(!read.m_columnOfRole.contains(Column::Memo));
}

// readSettings also builds the inverse map from column to role. A column can hold one role there,
// so when several roles name the same column the later one in role order replaces the earlier.
void CSVProfileTest::roleOfColumn()
{
    QTemporaryDir dir;
    const KSharedConfigPtr config = configWith(dir, "[Bank-r]\nDateCol=0\n[Bank-twice]\nPayeeCol=2\nAmountCol=2\nDateCol=0\n");
    BankingProfile profile;
    profile.m_name = QStringLiteral("r");
    QVERIFY(profile.readSettings(config));
    // Every role without a column lands on -1; the highest of them stays.
    QCOMPARE(profile.m_roleOfColumn.value(0), Column::Date);
    QCOMPARE(profile.m_roleOfColumn.value(-1), Column::Category);
    // Date sits at 0 and the seven other banking roles share the key -1, which leaves two entries
    // for eight roles.
    QCOMPARE(profile.m_roleOfColumn.size(), 2);

    BankingProfile twice;
    twice.m_name = QStringLiteral("twice");
    QVERIFY(twice.readSettings(config));
    // PayeeCol and AmountCol are both 2. Amount comes after Payee in role order and therefore
    // stays.
    QCOMPARE(twice.m_roleOfColumn.value(2), Column::Amount);
}

// An entry that is no number becomes 0 and keeps its place: "3,x,5" is read as 3, 0, 5. It is not
// dropped, and the entries after it are still read.
void CSVProfileTest::memoColumnThatIsNoNumber()
{
    QTemporaryDir dir;
    const KSharedConfigPtr config = configWith(dir, "[Bank-m]\nMemoCol=3,x,5\n");
    BankingProfile profile;
    profile.m_name = QStringLiteral("m");
    profile.readSettings(config);
    QCOMPARE(profile.m_memoColumns, (QList<int>{3, 0, 5}));
}

// The expected values are plain ints, so that they can be read against the numbers in the
// configuration text of the same row.
void CSVProfileTest::outOfRangeValuesAreClamped_data()
{
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<int>("dateFormat");
    QTest::addColumn<int>("fieldDelimiter");
    QTest::addColumn<int>("textDelimiter");
    QTest::addColumn<int>("decimalSymbol");
    QTest::addColumn<int>("priceFraction");

    QTest::newRow("in range") << QByteArray("DateFormat=1\nFieldDelimiter=2\nTextDelimiter=1\nDecimalSymbol=1\nPriceFraction=3\n") << 1 << 2 << 1 << 1 << 3;
    // Each value ends at the highest its setting allows: 3 becomes 2, 9 becomes 4, 2 becomes 1, 7
    // becomes 2 and 5 becomes 4. The first, third and last lie just one above the limit and so
    // catch an off-by-one.
    QTest::newRow("above") << QByteArray("DateFormat=3\nFieldDelimiter=9\nTextDelimiter=2\nDecimalSymbol=7\nPriceFraction=5\n") << 2 << 4 << 1 << 2 << 4;
    QTest::newRow("below") << QByteArray("DateFormat=-1\nFieldDelimiter=-4\nTextDelimiter=-1\nDecimalSymbol=-2\nPriceFraction=-1\n") << 0 << 0 << 0 << 0 << 0;
}

// Numbers outside an enumeration or a list of choices are brought to the nearest valid one while
// reading. The same entries go into an investment group and a price group, since both kinds have a
// price fraction as well as the common settings.
void CSVProfileTest::outOfRangeValuesAreClamped()
{
    QFETCH(QByteArray, entries);
    QFETCH(int, dateFormat);
    QFETCH(int, fieldDelimiter);
    QFETCH(int, textDelimiter);
    QFETCH(int, decimalSymbol);
    QFETCH(int, priceFraction);

    QTemporaryDir dir;
    const KSharedConfigPtr config = configWith(dir, "[Invest-c]\n" + entries + "[SPrices-c]\n" + entries);
    InvestmentProfile invest;
    invest.m_name = QStringLiteral("c");
    PricesProfile prices(Profile::StockPrices);
    prices.m_name = QStringLiteral("c");
    // Has to exist before the profiles are read, as the warnings are logged during readSettings.
    LogCatcher log;
    QVERIFY(invest.readSettings(config));
    QVERIFY(prices.readSettings(config));
    // The casts give both pointers the same type, without which the list in braces has no type the
    // loop could use.
    for (const CSVProfile *profile : {static_cast<const CSVProfile *>(&invest), static_cast<const CSVProfile *>(&prices)}) {
        QCOMPARE(int(profile->m_dateFormat), dateFormat);
        QCOMPARE(int(profile->m_fieldDelimiter), fieldDelimiter);
        QCOMPARE(int(profile->m_textDelimiter), textDelimiter);
        QCOMPARE(int(profile->m_decimalSymbol), decimalSymbol);
    }
    QCOMPARE(invest.m_priceFraction, priceFraction);
    QCOMPARE(prices.m_priceFraction, priceFraction);
    // A warning is expected exactly when something was clamped. The tag is wrapped in a QByteArray
    // because comparing two char pointers would compare addresses, not text.
    QCOMPARE(log.warnings().isEmpty(), QByteArray(QTest::currentDataTag()) == "in range");
}

void CSVProfileTest::startAndTrailerLinesAreClamped_data()
{
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<int>("startLine");
    QTest::addColumn<int>("trailerLines");

    // Half of the highest int is 1073741823. Two such values add up to 2147483646, which still
    // fits an int, so sums of start line and trailer lines cannot overflow.
    const int most = std::numeric_limits<int>::max() / 2;
    QTest::newRow("in range") << QByteArray("StartLine=2\nTrailerLines=1\n") << 2 << 1;
    // An end line of INT_MAX, a loop that never ends.
    QTest::newRow("trailer far below 0") << QByteArray("StartLine=1\nTrailerLines=-2147483646\n") << 1 << 0;
    // Overflows when subtracted from the row count.
    QTest::newRow("trailer at the lowest int") << QByteArray("TrailerLines=-2147483648\n") << 0 << 0;
    // 2^31 steps through rows that do not exist.
    QTest::newRow("start far below 0") << QByteArray("StartLine=-2147483647\n") << 0 << 0;
    QTest::newRow("highest int") << QByteArray("StartLine=2147483647\nTrailerLines=2147483647\n") << most << most;
}

// Runs the same entries through three kinds of profile, because the two line counts are common to
// all of them and must be limited whichever class does the reading.
void CSVProfileTest::startAndTrailerLinesAreClamped()
{
    QFETCH(QByteArray, entries);
    QFETCH(int, startLine);
    QFETCH(int, trailerLines);

    QTemporaryDir dir;
    const KSharedConfigPtr config = configWith(dir, "[Bank-c]\n" + entries + "[Invest-c]\n" + entries + "[CPrices-c]\n" + entries);
    for (const Profile kind : {Profile::Banking, Profile::Investment, Profile::CurrencyPrices}) {
        const std::unique_ptr<CSVProfile> profile = CSVTest::makeProfile(kind);
        profile->m_name = QStringLiteral("c");
        // A new catcher for each kind keeps the warnings of one from being counted for the next.
        LogCatcher log;
        QVERIFY(profile->readSettings(config));
        QCOMPARE(profile->m_startLine, startLine);
        QCOMPARE(profile->m_trailerLines, trailerLines);
        QCOMPARE(log.warnings().isEmpty(), QByteArray(QTest::currentDataTag()) == "in range");
    }
}

// MemoCol is missing from the lists of keys on purpose: it holds a list of columns and not the
// single column of a role.
void CSVProfileTest::roleWithoutColumnIsWrittenAsNone_data()
{
    QTest::addColumn<Profile>("kind");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("banking") << Profile::Banking << "Bank-new"
                             << strings({"PayeeCol", "NumberCol", "AmountCol", "DebitCol", "CreditCol", "DateCol", "CategoryCol"});
    QTest::newRow("investment") << Profile::Investment << "Invest-new"
                                << strings({"DateCol", "TypeCol", "QuantityCol", "AmountCol", "PriceCol", "SymbolCol", "NameCol", "FeeCol"});
    QTest::newRow("prices") << Profile::StockPrices << "SPrices-new" << strings({"DateCol", "PriceCol"});
}

// Writes a profile on which no column was ever set. Its role map has no entries, and a plain
// lookup in it would give 0, so the writing has to put -1 for the absent roles itself.
void CSVProfileTest::roleWithoutColumnIsWrittenAsNone()
{
    QFETCH(Profile, kind);
    QFETCH(QString, group);
    QFETCH(QStringList, keys);

    QTemporaryDir dir;
    const KSharedConfigPtr config = configWith(dir, "");
    const std::unique_ptr<CSVProfile> profile = CSVTest::makeProfile(kind);
    profile->m_name = QStringLiteral("new");
    profile->writeSettings(config);
    const QMap<QString, QString> entries = entriesOf(dir, group);
    for (const QString &key : qAsConst(keys)) {
        // 0 would make every role read the first column.
        QCOMPARE(entries.value(key), QStringLiteral("-1"));
    }
    profile->readSettings(config);
    // Read back, every role has -1, so the inverse map shrinks to that one key.
    QCOMPARE(profile->m_roleOfColumn.keys(), QList<int>{-1});
}

// The profile is handed the path of a file. Writing it cuts the file name off, replaces the home
// directory by "~", and changes the profile itself as well as the stored entry.
void CSVProfileTest::directoryIsSavedRelativeToHome()
{
    QTemporaryDir dir;
    const KSharedConfigPtr config = configWith(dir, "");
    const QString folder = QDir::homePath() + QStringLiteral("/statements");
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/march.csv");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.close();

    BankingProfile profile;
    profile.m_name = QStringLiteral("d");
    profile.m_directory = file;
    profile.writeSettings(config);
    QCOMPARE(profile.m_directory, QStringLiteral("~/statements"));
    QCOMPARE(entriesOf(dir, QStringLiteral("Bank-d")).value(QStringLiteral("Directory")), QStringLiteral("~/statements"));

    // This path is a folder already, so its last part must stay. It is expected back unchanged,
    // which presumes a temporary directory outside the home directory.
    profile.m_directory = dir.path();
    profile.writeSettings(config);
    QCOMPARE(profile.m_directory, dir.path());
    QDir(folder).removeRecursively();
}

// Runs with a QCoreApplication and so without a display. A test added here that needs GUI classes
// would need another main macro.
QTEST_GUILESS_MAIN(CSVProfileTest)

#include "csvprofiletest.moc"
