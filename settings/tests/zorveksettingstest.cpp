// The settings object's items: names, groups, types, defaults and ranges,
// reading stored values (with clamping) and saving them back.

#include "zorveksettings.h"
#include "settingsfixture.h"

#include <QTest>

#include <type_traits>

namespace
{
// Compares the settings object with a hand-written table and with configuration files built or
// picked for each case. The table from expectedItems() feeds both the row-by-row checks of
// defaults() and the ordered list in registrationOrder(), while the other data slots carry their
// own rows. The slots work on the one object behind ZorvekSettings::self(), so init() puts the
// fixture into its no-file state before each row, and a slot that needs stored values then asks
// the fixture for a file. Values are mostly compared as QVariant through findItem(), which lets
// one test body serve items of every type.
enum class Kind { Bool, Int, LongLong, Double, String, StringList, DateTime, Enum, Font, Color };

// One row of the expected table, filled by position, so the order of the fields is part of the
// table's format. The key serves as the item's name as well, because defaults() looks the item up
// by it and then compares both name() and key() with it.
struct ExpectedItem {
    QString group;
    QString key;
    Kind kind;
    // The type inside the variant counts as well as the value: defaults() compares the userType,
    // so a LongLong item needs qlonglong(90) here and not a plain 90.
    QVariant defaultValue;
    QVariant minimum; // invalid: no range
    QVariant maximum;
};

// Every item in the order the settings object registers it.
const QVector<ExpectedItem> &expectedItems()
{
    // The group names are static because the table below is built once and then handed out by
    // reference for the rest of the run.
    static const QString general = QStringLiteral("General Options");
    static const QString homepage = QStringLiteral("Homepage Options");
    static const QString color = QStringLiteral("Color Options");
    static const QString list = QStringLiteral("List Options");
    // The lower-case "o" is deliberate here, unlike in the other "Options" groups. KConfig tells
    // group names apart by case, so "Import Options" would be a different group and its stored
    // values would not be found.
    static const QString import = QStringLiteral("Import options");
    static const QString qif = QStringLiteral("QIF Options");
    static const QString accountView = QStringLiteral("Account View Settings");
    static const QString chart = QStringLiteral("Chart Settings");
    static const QString forecast = QStringLiteral("Forecast Options");
    // Being a static inside a function, the table is built at the first call, when QTEST_MAIN has
    // already created the application whose default font QFont() takes. A namespace-level table
    // would be built before that. A new item must go in at the place where it is registered,
    // because registrationOrder() compares the sequence, and the count there has to change with
    // it.
    static const QVector<ExpectedItem> items = {
        // "General Options"
        {general, QStringLiteral("AlwaysShowNrField"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {general, QStringLiteral("AutoFillTransaction"), Kind::Int, QVariant(1), QVariant(), QVariant()},
        {general, QStringLiteral("AutoFillDifference"), Kind::Int, QVariant(10), QVariant(), QVariant()},
        {general, QStringLiteral("AutoFillUseMemos"), Kind::Bool, QVariant(true), QVariant(), QVariant()},
        {general, QStringLiteral("AutoIncCheckNumber"), Kind::Bool, QVariant(true), QVariant(), QVariant()},
        {general, QStringLiteral("AutoSaveFile"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {general, QStringLiteral("AutoReconciliation"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {general, QStringLiteral("AutoBackupCopies"), Kind::Int, QVariant(10), QVariant(0), QVariant(20)},
        {general, QStringLiteral("AutoSavePeriod"), Kind::Int, QVariant(10), QVariant(0), QVariant(60)},
        {general, QStringLiteral("AutoSaveOnClose"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {general, QStringLiteral("CheckSchedule"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {general, QStringLiteral("CheckSchedulePreview"), Kind::Int, QVariant(0), QVariant(0), QVariant(999)},
        {general, QStringLiteral("ExternalCalculator"), Kind::String, QVariant(QString()), QVariant(), QVariant()},
        {general, QStringLiteral("HolidayRegion"), Kind::String, QVariant(QStringLiteral("(None)")), QVariant(), QVariant()},
        {general, QStringLiteral("SchedulePreview"), Kind::Int, QVariant(0), QVariant(0), QVariant(999)},
        {general, QStringLiteral("CopyTypeToNr"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {general, QStringLiteral("FocusChangeIsEnter"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {general, QStringLiteral("EnterMovesBetweenFields"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {general, QStringLiteral("LedgerLens"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {general, QStringLiteral("PriceHistoryUpdate"), Kind::Bool, QVariant(true), QVariant(), QVariant()},
        {general, QStringLiteral("TransactionForm"), Kind::Bool, QVariant(true), QVariant(), QVariant()},
        {general, QStringLiteral("StartLastViewSelected"), Kind::Int, QVariant(0), QVariant(), QVariant()},
        {general, QStringLiteral("LastViewSelected"), Kind::Int, QVariant(0), QVariant(), QVariant()},
        {general, QStringLiteral("WriteDataEncrypted"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {general, QStringLiteral("EncryptRecover"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {general, QStringLiteral("GpgRecipient"), Kind::String, QVariant(QString()), QVariant(), QVariant()},
        {general, QStringLiteral("GpgRecipientList"), Kind::StringList, QVariant(QStringList()), QVariant(), QVariant()},
        {general, QStringLiteral("ExpertMode"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {general, QStringLiteral("ShowSplash"), Kind::Bool, QVariant(true), QVariant(), QVariant()},
        {general, QStringLiteral("syncLedgerInvestment"), Kind::Bool, QVariant(true), QVariant(), QVariant()},
        {general, QStringLiteral("viewType"), Kind::Int, QVariant(0), QVariant(), QVariant()},
        {general, QStringLiteral("firstTimeRun"), Kind::Bool, QVariant(true), QVariant(), QVariant()},
        {general, QStringLiteral("showTitleBar"), Kind::Bool, QVariant(true), QVariant(), QVariant()},
        {general, QStringLiteral("stringMatchFromStart"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {general,
         QStringLiteral("stdTransactionFormTabOrder"),
         Kind::String,
         QVariant(QStringLiteral("account,cashflow,payee,category,tag,memo,number,date,amount,state")),
         QVariant(),
         QVariant()},
        {general,
         QStringLiteral("stdTransactionRegisterTabOrder"),
         Kind::String,
         QVariant(QStringLiteral("number,date,payee,category,tag,memo,payment,deposit,state")),
         QVariant(),
         QVariant()},
        // "Homepage Options"
        {homepage, QStringLiteral("ItemList"), Kind::String, QVariant(QStringLiteral("8,1,2,3,4,5,6,7,-9,10")), QVariant(), QVariant()},
        {homepage, QStringLiteral("ZoomFactor"), Kind::Double, QVariant(1.0), QVariant(), QVariant()},
        {homepage, QStringLiteral("RememberZoomFactor"), Kind::Bool, QVariant(true), QVariant(), QVariant()},
        {homepage, QStringLiteral("ShowLimitInfo"), Kind::Bool, QVariant(true), QVariant(), QVariant()},
        {homepage, QStringLiteral("ShowBalanceStatusOfOnlineAccounts"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {homepage, QStringLiteral("ShowCountOfUnmarkedTransactions"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {homepage, QStringLiteral("ShowCountOfClearedTransactions"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {homepage, QStringLiteral("ShowCountOfNotReconciledTransactions"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {homepage, QStringLiteral("ShowDateOfLastReconciliation"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {homepage, QStringLiteral("HideZeroBalanceLiabilities"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        // "Color Options"
        {color, QStringLiteral("useCustomColors"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {color, QStringLiteral("transactionImportedColor"), Kind::Color, QVariant(QColor(255, 255, 0)), QVariant(), QVariant()},
        {color, QStringLiteral("transactionMatchedColor"), Kind::Color, QVariant(QColor(152, 251, 152)), QVariant(), QVariant()},
        {color, QStringLiteral("transactionErroneousColor"), Kind::Color, QVariant(QColor(255, 0, 0)), QVariant(), QVariant()},
        {color, QStringLiteral("missingConversionRateColor"), Kind::Color, QVariant(QColor(0, 0, 255)), QVariant(), QVariant()},
        {color, QStringLiteral("groupMarkerColor"), Kind::Color, QVariant(QColor(255, 242, 155)), QVariant(), QVariant()},
        {color, QStringLiteral("fieldRequiredColor"), Kind::Color, QVariant(QColor(255, 255, 221)), QVariant(), QVariant()},
        // "List Options"
        {list, QStringLiteral("HideUnusedCategory"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {list, QStringLiteral("HideClosedAccounts"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {list, QStringLiteral("ShowAllAccounts"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {list, QStringLiteral("ShowCategoriesInAccountsView"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {list, QStringLiteral("HideZeroBalanceEquities"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {list, QStringLiteral("HideFinishedSchedules"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {list, QStringLiteral("HideReconciledTransactions"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {list, QStringLiteral("ShowRegisterDetailed"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {list, QStringLiteral("ShowPlannedScheduleDates"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {list, QStringLiteral("ShowGrid"), Kind::Bool, QVariant(true), QVariant(), QVariant()},
        {list, QStringLiteral("ShowFancyMarker"), Kind::Bool, QVariant(true), QVariant(), QVariant()},
        {list, QStringLiteral("ShowFiscalMarker"), Kind::Bool, QVariant(true), QVariant(), QVariant()},
        {list, QStringLiteral("FiscalYearBegin"), Kind::Int, QVariant(0), QVariant(0), QVariant(11)},
        {list, QStringLiteral("FiscalYearBeginDay"), Kind::Int, QVariant(1), QVariant(1), QVariant(28)},
        {list, QStringLiteral("StartDate"), Kind::DateTime, QVariant(QDateTime(QDate(1900, 1, 1), QTime(0, 0))), QVariant(), QVariant()},
        {list, QStringLiteral("logPath"), Kind::String, QVariant(QString()), QVariant(), QVariant()},
        {list, QStringLiteral("logImportedStatements"), Kind::Bool, QVariant(true), QVariant(), QVariant()},
        {list, QStringLiteral("logOfxTransactions"), Kind::Bool, QVariant(true), QVariant(), QVariant()},
        {list, QStringLiteral("useSystemFont"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        {list, QStringLiteral("listCellFont"), Kind::Font, QVariant(QFont()), QVariant(), QVariant()},
        {list, QStringLiteral("listHeaderFont"), Kind::Font, QVariant(QFont()), QVariant(), QVariant()},
        {list, QStringLiteral("IconsTheme"), Kind::String, QVariant(QStringLiteral("system")), QVariant(), QVariant()},
        {list, QStringLiteral("sortNormalView"), Kind::String, QVariant(QStringLiteral("1,-9,-4")), QVariant(), QVariant()},
        {list, QStringLiteral("sortReconcileView"), Kind::String, QVariant(QStringLiteral("1,-4")), QVariant(), QVariant()},
        {list, QStringLiteral("sortSearchView"), Kind::String, QVariant(QStringLiteral("1,-9,-4")), QVariant(), QVariant()},
        {list, QStringLiteral("initialDateFieldCursorPosition"), Kind::Enum, QVariant(0), QVariant(), QVariant()},
        {list, QStringLiteral("defaultReconciliationState"), Kind::Int, QVariant(0), QVariant(), QVariant()},
        // "Import options"
        {import, QStringLiteral("matchInterval"), Kind::Int, QVariant(4), QVariant(), QVariant()},
        {import, QStringLiteral("askForPayeeCategory"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        // "QIF Options"
        {qif, QStringLiteral("qifCash"), Kind::String, QVariant(QStringLiteral("Bar")), QVariant(), QVariant()},
        {qif, QStringLiteral("qifBank"), Kind::String, QVariant(QStringLiteral("Banca,Banque")), QVariant(), QVariant()},
        {qif, QStringLiteral("qifCreditCard"), Kind::String, QVariant(QStringLiteral("Kreditkarte")), QVariant(), QVariant()},
        {qif, QStringLiteral("qifAsset"), Kind::String, QVariant(QStringLiteral("And. Kto.")), QVariant(), QVariant()},
        {qif,
         QStringLiteral("qifOpeningBalance"),
         Kind::String,
         QVariant(QString::fromUtf8("Er\xc3\xb6"
                                    "ffnungssaldo")),
         QVariant(),
         QVariant()},
        {qif, QStringLiteral("qifInvoice"), Kind::String, QVariant(QStringLiteral("Rechnung")), QVariant(), QVariant()},
        // "Account View Settings"
        {accountView, QStringLiteral("showAccountsExpanded"), Kind::Bool, QVariant(false), QVariant(), QVariant()},
        // "Chart Settings"
        {chart, QStringLiteral("MaximumLegendItems"), Kind::Int, QVariant(10), QVariant(0), QVariant(100)},
        {chart, QStringLiteral("LineWidth"), Kind::Int, QVariant(2), QVariant(0), QVariant(256)},
        {chart, QStringLiteral("ChartsPalette"), Kind::Int, QVariant(2), QVariant(0), QVariant(2)},
        {chart, QStringLiteral("CssFileDefault"), Kind::String, QVariant(QString()), QVariant(), QVariant()},
        // "Forecast Options"
        {forecast, QStringLiteral("forecastMethod"), Kind::Int, QVariant(0), QVariant(), QVariant()},
        {forecast, QStringLiteral("forecastDays"), Kind::LongLong, QVariant(qlonglong(90)), QVariant(qlonglong(1)), QVariant(qlonglong(999))},
        {forecast, QStringLiteral("forecastAccountCycle"), Kind::LongLong, QVariant(qlonglong(30)), QVariant(qlonglong(1)), QVariant(qlonglong(999))},
        {forecast, QStringLiteral("forecastCycles"), Kind::LongLong, QVariant(qlonglong(3)), QVariant(qlonglong(1)), QVariant(qlonglong(999))},
        {forecast, QStringLiteral("beginForecastDay"), Kind::LongLong, QVariant(qlonglong(0)), QVariant(qlonglong(0)), QVariant(qlonglong(31))},
        {forecast, QStringLiteral("historyMethod"), Kind::Int, QVariant(1), QVariant(), QVariant()},
        {forecast, QStringLiteral("skipOpeningDate"), Kind::Bool, QVariant(true), QVariant(), QVariant()},
        {forecast, QStringLiteral("includeFutureTransactions"), Kind::Bool, QVariant(true), QVariant(), QVariant()},
        {forecast, QStringLiteral("includeScheduledTransactions"), Kind::Bool, QVariant(true), QVariant(), QVariant()},
    };
    return items;
}

// Turns the expected kind into the same words kindOf() gives for a real item, so defaults()
// compares two strings and a mismatch prints both of them.
QString kindName(Kind kind)
{
    // Indexed by the enumerator's number, so this list must keep the order and length of Kind:
    // Kind::Enum is 7 and names[7] is "Enum". A kind added without a name here would read past the
    // end or shift the names after it. The spelling must also match the strings in kindOf().
    static const char *const names[] = {"Bool", "Int", "LongLong", "Double", "String", "StringList", "DateTime", "Enum", "Font", "Color"};
    return QString::fromLatin1(names[static_cast<int>(kind)]);
}

// The item class tells the type: an Enum item is an Int item too, and path
// and password items are string items.
QString kindOf(KConfigSkeletonItem *item)
{
    // The casts are tried one after the other and the first match wins, so a derived item class
    // has to be tested before its base class.
    if (dynamic_cast<KConfigSkeleton::ItemBool *>(item)) {
        return QStringLiteral("Bool");
    }
    // Has to come before the ItemInt test. After it, initialDateFieldCursorPosition would be
    // reported as "Int" and its row, which expects "Enum", would fail.
    if (dynamic_cast<KConfigSkeleton::ItemEnum *>(item)) {
        return QStringLiteral("Enum");
    }
    if (dynamic_cast<KConfigSkeleton::ItemInt *>(item)) {
        return QStringLiteral("Int");
    }
    if (dynamic_cast<KConfigSkeleton::ItemLongLong *>(item)) {
        return QStringLiteral("LongLong");
    }
    if (dynamic_cast<KConfigSkeleton::ItemDouble *>(item)) {
        return QStringLiteral("Double");
    }
    // Also has to come before its base class, ItemString. The answer is a text that kindName()
    // never gives, so a plain string item that is turned into a path or password item fails in
    // defaults() instead of passing as "String".
    if (dynamic_cast<KConfigSkeleton::ItemPath *>(item) || dynamic_cast<KConfigSkeleton::ItemPassword *>(item)) {
        return QStringLiteral("special string");
    }
    if (dynamic_cast<KConfigSkeleton::ItemString *>(item)) {
        return QStringLiteral("String");
    }
    if (dynamic_cast<KConfigSkeleton::ItemStringList *>(item)) {
        return QStringLiteral("StringList");
    }
    if (dynamic_cast<KConfigSkeleton::ItemDateTime *>(item)) {
        return QStringLiteral("DateTime");
    }
    if (dynamic_cast<KConfigSkeleton::ItemFont *>(item)) {
        return QStringLiteral("Font");
    }
    if (dynamic_cast<KConfigSkeleton::ItemColor *>(item)) {
        return QStringLiteral("Color");
    }
    // Reached by item classes the table has no kind for, and by a null pointer, since a
    // dynamic_cast of null gives null. No expected kind has this name, so the comparison fails.
    return QStringLiteral("other");
}

// Gives the raw bytes of the file, so saveAndReadBack() can check the written text without going
// through KConfig. A file that can't be opened gives an empty array, in which the search for the
// group header then fails.
QByteArray readConfigFile()
{
    QFile file(SettingsFixture::configPath());
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return file.readAll();
}
}

// QTest calls the private slots in the order of their declaration and pairs a slot with the one of
// the same name ending in "_data", which supplies its rows. Renaming one half of a pair breaks the
// link without a compile error.
class ZorvekSettingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void defaults_data();
    void defaults();
    void registrationOrder();
    void gettersUsedByOtherLibraries();
    void dateFieldCursorPosition_data();
    void dateFieldCursorPosition();
    void clamping_data();
    void clamping();
    void mutatorsKeepRanges();
    void readStoredText_data();
    void readStoredText();
    void saveAndReadBack_data();
    void saveAndReadBack();
    void lifecycle();
};

// QTest runs this once, ahead of the other slots and their data functions, so test mode is on
// before the first call of ZorvekSettings::self() or configPath() in this class.
void ZorvekSettingsTest::initTestCase()
{
    SettingsFixture::enterTestMode();
}

// Runs before each test function and again before each data row. Without it, values set by
// mutatorsKeepRanges() or files written by saveAndReadBack() could reach later rows, while
// defaults() and the first half of gettersUsedByOtherLibraries() count on untouched defaults.
void ZorvekSettingsTest::init()
{
    SettingsFixture::withoutFile();
}

// Makes one row for each table entry, tagged with its key, so a failure names the item and a
// single item can be run by its tag. Unranged items pass invalid variants on as their limits.
void ZorvekSettingsTest::defaults_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariant>("minimum");
    QTest::addColumn<QVariant>("maximum");
    for (const ExpectedItem &item : expectedItems()) {
        QTest::newRow(qPrintable(item.key)) << item.group << item.key << kindName(item.kind) << item.defaultValue << item.minimum << item.maximum;
    }
}

void ZorvekSettingsTest::defaults()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QString, kind);
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariant, minimum);
    QFETCH(QVariant, maximum);

    // The lookup goes by name. QVERIFY2 leaves the function when nothing is found, so the lines
    // below never use a null item, and the message gives the missing key.
    KConfigSkeletonItem *item = ZorvekSettings::self()->findItem(key);
    QVERIFY2(item, qPrintable(key));
    QCOMPARE(item->name(), key);
    QCOMPARE(item->key(), key);
    QCOMPARE(item->group(), group);
    QCOMPARE(kindOf(item), kind);

    // No file: the value is the default, and the default is what it claims.
    QCOMPARE(item->property(), defaultValue);
    // Equality of variants alone is not enough, because QVariant converts between number types: an
    // int 90 equals a qlonglong 90. Comparing the type ids catches an item that holds the right
    // number in the wrong type.
    QCOMPARE(item->property().userType(), defaultValue.userType());
    QCOMPARE(item->getDefault(), defaultValue);
    QVERIFY(item->isDefault());

    // For an unranged item the expected limits are invalid variants, so these two lines also fail
    // when an item has a range the table doesn't list.
    QCOMPARE(item->minValue(), minimum);
    QCOMPARE(item->maxValue(), maximum);
    // As with the value, equal numbers may differ in type, so the lower limit of a ranged item
    // must also have the expected type, such as qlonglong for forecastDays.
    if (minimum.isValid()) {
        QCOMPARE(item->minValue().userType(), minimum.userType());
    }
}

// Covers what defaults() can't see, since that looks up one known name at a time: an item the
// table lacks, an item registered twice and a changed order.
void ZorvekSettingsTest::registrationOrder()
{
    QStringList expected;
    for (const ExpectedItem &item : expectedItems()) {
        expected << item.key;
    }
    QStringList actual;
    const auto items = ZorvekSettings::self()->items();
    for (KConfigSkeletonItem *item : items) {
        actual << item->name();
    }
    // The number is written out and not taken from the table, so dropping an item from both the
    // table and the settings object still fails. It stands before the list comparison to report a
    // wrong count first.
    QCOMPARE(actual.size(), 102);
    QCOMPARE(actual, expected);

    // The one text default outside ASCII, as 16 bytes of UTF-8.
    QCOMPARE(ZorvekSettings::qifOpeningBalance().toUtf8(),
             QByteArray("Er\xc3\xb6"
                        "ffnungssaldo"));
    // The text has 15 characters and the "o" with two dots takes two bytes, which makes 16.
    // Encoding it twice would give 18. The literals above are split after \xb6 because the
    // following "ff" would otherwise be read as more hex digits.
    QCOMPARE(ZorvekSettings::qifOpeningBalance().toUtf8().size(), 16);
}

// Pins the part of the interface that callers elsewhere compile against: first the exact return
// types, then the values without a file, then the values from a fixture in which each of them
// differs from its default.
void ZorvekSettingsTest::gettersUsedByOtherLibraries()
{
    // Checked by the compiler, and decltype calls nothing. The form without an object also
    // requires static getters. is_same_v accepts no conversion, so the position getter must return
    // int itself and not an enumeration.
    static_assert(std::is_same_v<decltype(ZorvekSettings::expertMode()), bool>);
    static_assert(std::is_same_v<decltype(ZorvekSettings::stringMatchFromStart()), bool>);
    static_assert(std::is_same_v<decltype(ZorvekSettings::hideClosedAccounts()), bool>);
    static_assert(std::is_same_v<decltype(ZorvekSettings::showAllAccounts()), bool>);
    static_assert(std::is_same_v<decltype(ZorvekSettings::hideZeroBalanceEquities()), bool>);
    static_assert(std::is_same_v<decltype(ZorvekSettings::initialDateFieldCursorPosition()), int>);
    static_assert(std::is_same_v<decltype(ZorvekSettings::self()), ZorvekSettings *>);

    QVERIFY(!ZorvekSettings::expertMode());
    QVERIFY(!ZorvekSettings::stringMatchFromStart());
    QVERIFY(!ZorvekSettings::hideClosedAccounts());
    QVERIFY(!ZorvekSettings::showAllAccounts());
    QVERIFY(!ZorvekSettings::hideZeroBalanceEquities());
    QCOMPARE(ZorvekSettings::initialDateFieldCursorPosition(), int(ZorvekSettings::DateFieldCursorPosition::Day));

    // From here each getter must give something else than above: the five flags turn from false to
    // true and the position from Day to Month. A getter that returned a constant would fail in one
    // half or the other.
    SettingsFixture::withFixture(QStringLiteral("usedelsewhere.rc"));
    QVERIFY(ZorvekSettings::expertMode());
    QVERIFY(ZorvekSettings::stringMatchFromStart());
    QVERIFY(ZorvekSettings::hideClosedAccounts());
    QVERIFY(ZorvekSettings::showAllAccounts());
    QVERIFY(ZorvekSettings::hideZeroBalanceEquities());
    QCOMPARE(ZorvekSettings::initialDateFieldCursorPosition(), int(ZorvekSettings::DateFieldCursorPosition::Month));
}

void ZorvekSettingsTest::dateFieldCursorPosition_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("expected");

    QTest::newRow("name Day") << QByteArray("Day") << 0;
    QTest::newRow("name Month") << QByteArray("Month") << 1;
    QTest::newRow("name Year") << QByteArray("Year") << 2;
    // Text that matches no choice name is read as a number, so a stored "2" gives the same value
    // as "Year".
    QTest::newRow("number") << QByteArray("2") << 2;
}

void ZorvekSettingsTest::dateFieldCursorPosition()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, expected);

    // The enumerators have to equal the positions in the item's choice list, because an enum item
    // turns a name into its index when reading and an index into a name when saving: "Year" stands
    // at position 2 and Year is 2. Reordering either one alone would change what stored files
    // mean.
    QCOMPARE(int(ZorvekSettings::DateFieldCursorPosition::Day), 0);
    QCOMPARE(int(ZorvekSettings::DateFieldCursorPosition::Month), 1);
    QCOMPARE(int(ZorvekSettings::DateFieldCursorPosition::Year), 2);

    // Only the enum class has choices(), so the item is cast down first. A missing item or one of
    // another class gives null and stops at the QVERIFY.
    auto *item = dynamic_cast<KConfigSkeleton::ItemEnum *>(ZorvekSettings::self()->findItem(QStringLiteral("initialDateFieldCursorPosition")));
    QVERIFY(item);
    QStringList names;
    const auto choices = item->choices();
    for (const auto &choice : choices) {
        names << choice.name;
    }
    QCOMPARE(names, QStringList({QStringLiteral("Day"), QStringLiteral("Month"), QStringLiteral("Year")}));

    SettingsFixture::withContent("[List Options]\ninitialDateFieldCursorPosition=" + stored + "\n");
    QCOMPARE(ZorvekSettings::initialDateFieldCursorPosition(), expected);
}

// Makes three rows for each of the 13 ranges and three single ones, 42 in all. The ranges repeat
// the limits in expectedItems(), so a changed range has to be entered in both places, and the
// fixture files must still fit it.
void ZorvekSettingsTest::clamping_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");

    // Each fixture file serves all the ranged keys, and a row picks one key out of it. A newly
    // ranged item therefore needs a value in all three files.
    const QString low = QStringLiteral("rangelow.rc");
    const QString high = QStringLiteral("rangehigh.rc");
    const QString bounds = QStringLiteral("rangebounds.rc");
    struct Range {
        const char *key;
        QVariant minimum;
        QVariant maximum;
    };
    // Plain numbers become int variants and the forecast limits qlonglong ones, in line with the
    // kinds of the items.
    const Range ranges[] = {
        {"AutoBackupCopies", 0, 20},
        {"AutoSavePeriod", 0, 60},
        {"CheckSchedulePreview", 0, 999},
        {"SchedulePreview", 0, 999},
        {"FiscalYearBegin", 0, 11},
        {"FiscalYearBeginDay", 1, 28},
        {"MaximumLegendItems", 0, 100},
        {"LineWidth", 0, 256},
        {"ChartsPalette", 0, 2},
        {"forecastDays", qlonglong(1), qlonglong(999)},
        {"forecastAccountCycle", qlonglong(1), qlonglong(999)},
        {"forecastCycles", qlonglong(1), qlonglong(999)},
        {"beginForecastDay", qlonglong(0), qlonglong(31)},
    };
    // LineWidth, for example, gives three rows: 0 expected from the low file, 256 from the high
    // file and 256 from the bounds file. The last one shows that the upper limit itself is
    // allowed.
    for (const Range &range : ranges) {
        QTest::addRow("%s below", range.key) << low << QString::fromLatin1(range.key) << range.minimum;
        QTest::addRow("%s above", range.key) << high << QString::fromLatin1(range.key) << range.maximum;
        QTest::addRow("%s at maximum", range.key) << bounds << QString::fromLatin1(range.key) << range.maximum;
    }
    // Values that fit no 32-bit integer are still clamped, not wrapped.
    QTest::newRow("forecastDays beyond 32 bits") << high << QStringLiteral("forecastDays") << QVariant(qlonglong(999));
    // Cutting to 32 bits before clamping could produce a number inside the range: -8589934587, for
    // instance, would become 5, pass the limits of 1 to 999 and be kept. Clamping the full 64-bit
    // value gives 1.
    QTest::newRow("forecastAccountCycle below -2^32") << low << QStringLiteral("forecastAccountCycle") << QVariant(qlonglong(1));
    // An unranged item keeps what it reads.
    QTest::newRow("AutoFillDifference unranged") << high << QStringLiteral("AutoFillDifference") << QVariant(100000);
}

// The clamping looked at here happens while the file is read, as no setter is called. The limits
// on values set by code are the subject of mutatorsKeepRanges().
void ZorvekSettingsTest::clamping()
{
    QFETCH(QString, fixture);
    QFETCH(QString, key);
    QFETCH(QVariant, expected);

    ZorvekSettings *settings = SettingsFixture::withFixture(fixture);
    QCOMPARE(settings->findItem(key)->property(), expected);
}

// The setters clamp as well, without a file or a save: 20 is cut to 11, the last month index, and
// 0 is raised to 1. 256 is exactly the upper limit of LineWidth and stays, and a flag without a
// range is taken as it is.
void ZorvekSettingsTest::mutatorsKeepRanges()
{
    ZorvekSettings::setFiscalYearBegin(20);
    QCOMPARE(ZorvekSettings::fiscalYearBegin(), 11);
    ZorvekSettings::setForecastDays(0);
    QCOMPARE(ZorvekSettings::forecastDays(), qint64(1));
    ZorvekSettings::setLineWidth(256);
    QCOMPARE(ZorvekSettings::lineWidth(), 256);
    ZorvekSettings::setExpertMode(true);
    QVERIFY(ZorvekSettings::expertMode());
}

// Each stored value differs from its item's default, which both halves of readStoredText() need:
// the first could otherwise pass without reading the file, and the second could not tell a wrongly
// read value from the default.
void ZorvekSettingsTest::readStoredText_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("Bool") << QByteArray("General Options") << QStringLiteral("AutoFillUseMemos") << QByteArray("false") << QVariant(false);
    // matchInterval has no range, so the negative number must come through unchanged.
    QTest::newRow("Int") << QByteArray("Import options") << QStringLiteral("matchInterval") << QByteArray("-7") << QVariant(-7);
    QTest::newRow("LongLong") << QByteArray("Forecast Options") << QStringLiteral("forecastCycles") << QByteArray("12") << QVariant(qlonglong(12));
    QTest::newRow("Double") << QByteArray("Homepage Options") << QStringLiteral("ZoomFactor") << QByteArray("1.75") << QVariant(1.75);
    // In a string item a comma is an ordinary character, so this stays one text. The StringList
    // row below has the same separator and must come out as two entries.
    QTest::newRow("String with separators") << QByteArray("QIF Options") << QStringLiteral("qifBank") << QByteArray("Bank,Sparkasse")
                                            << QVariant(QStringLiteral("Bank,Sparkasse"));
    QTest::newRow("String, group with lower-case o") << QByteArray("Import options") << QStringLiteral("askForPayeeCategory") << QByteArray("true")
                                                     << QVariant(true);
    QTest::newRow("StringList") << QByteArray("General Options") << QStringLiteral("GpgRecipientList") << QByteArray("a@example.org,b@example.org")
                                << QVariant(QStringList({QStringLiteral("a@example.org"), QStringLiteral("b@example.org")}));
    // The stored form is a list of year, month, day, hour, minute and second, so 2021,3,4,5,6,7 is
    // 4 March 2021 at 05:06:07.
    QTest::newRow("DateTime") << QByteArray("List Options") << QStringLiteral("StartDate") << QByteArray("2021,3,4,5,6,7")
                              << QVariant(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
    QTest::newRow("Enum") << QByteArray("List Options") << QStringLiteral("initialDateFieldCursorPosition") << QByteArray("Year") << QVariant(2);
    QTest::newRow("Color") << QByteArray("Color Options") << QStringLiteral("groupMarkerColor") << QByteArray("10,20,30") << QVariant(QColor(10, 20, 30));
    // The fourth number is the alpha value. With three numbers, as in the row above, the colour is
    // opaque.
    QTest::newRow("Color with alpha") << QByteArray("Color Options") << QStringLiteral("fieldRequiredColor") << QByteArray("10,20,30,40")
                                      << QVariant(QColor(10, 20, 30, 40));
    QFont font(QStringLiteral("Fixture Sans"), 13);
    font.setWeight(QFont::Bold);
    // The stored text comes from the same QFont that is expected back, so the row follows whatever
    // format the Qt in use writes and needs no fixed font string.
    QTest::newRow("Font") << QByteArray("List Options") << QStringLiteral("listHeaderFont") << font.toString().toLatin1() << QVariant(font);
}

void ZorvekSettingsTest::readStoredText()
{
    QFETCH(QByteArray, group);
    QFETCH(QString, key);
    QFETCH(QByteArray, stored);
    QFETCH(QVariant, expected);

    // Builds a file with a single entry, such as "[Import options]" followed by
    // "matchInterval=-7", and reads it through the item. The returned pointer is taken anew after
    // each file, here and below.
    ZorvekSettings *settings = SettingsFixture::withContent("[" + group + "]\n" + key.toLatin1() + "=" + stored + "\n");
    QCOMPARE(settings->findItem(key)->property(), expected);
    // The same key in another group is not this item.
    settings = SettingsFixture::withContent("[Other Group]\n" + key.toLatin1() + "=" + stored + "\n");
    QVERIFY(settings->findItem(key)->isDefault());
}

// None of the values equals its item's default. KConfig leaves out an entry that is at its
// default, so such a row would find no line in the file and would fail the last check of
// saveAndReadBack().
void ZorvekSettingsTest::saveAndReadBack_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("storedLine"); // empty: any form

    QTest::newRow("Bool") << QStringLiteral("ShowSplash") << QVariant(false) << QByteArray("ShowSplash=false");
    QTest::newRow("Int") << QStringLiteral("AutoFillDifference") << QVariant(-25) << QByteArray("AutoFillDifference=-25");
    QTest::newRow("LongLong") << QStringLiteral("forecastDays") << QVariant(qlonglong(365)) << QByteArray("forecastDays=365");
    QTest::newRow("Double") << QStringLiteral("ZoomFactor") << QVariant(0.8) << QByteArray("ZoomFactor=0.8");
    // Mixes a letter outside ASCII with characters that have a meaning in the file format. The
    // value ends in a backslash and an "n", not in a line break, so the backslash has to be
    // escaped on writing or it would come back as a newline.
    QTest::newRow("String") << QStringLiteral("qifOpeningBalance") << QVariant(QString::fromUtf8("Saldo \xc3\xa0 l'ouverture=[x]; \\n")) << QByteArray();
    // The default is "(None)", so the emptied text must be written as a key with nothing after the
    // equals sign. If the line were left out, the next read would bring "(None)" back.
    QTest::newRow("String emptied") << QStringLiteral("HolidayRegion") << QVariant(QString()) << QByteArray("HolidayRegion=");
    // The comma inside the first entry must not split it and the empty middle entry must not
    // vanish: three entries go in and three have to come back.
    QTest::newRow("StringList") << QStringLiteral("GpgRecipientList")
                                << QVariant(QStringList({QStringLiteral("x,y@example.org"), QString(), QStringLiteral("z@example.org")})) << QByteArray();
    QTest::newRow("DateTime") << QStringLiteral("StartDate") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10))) << QByteArray();
    // The value is set as the number 2 but stored under its choice name, so the file stays
    // readable.
    QTest::newRow("Enum") << QStringLiteral("initialDateFieldCursorPosition") << QVariant(2) << QByteArray("initialDateFieldCursorPosition=Year");
    QFont font(QStringLiteral("Fixture Serif"), 9);
    font.setItalic(true);
    QTest::newRow("Font") << QStringLiteral("listCellFont") << QVariant(font) << QByteArray();
    QTest::newRow("Color") << QStringLiteral("missingConversionRateColor") << QVariant(QColor(1, 2, 3)) << QByteArray("missingConversionRateColor=1,2,3");
    QTest::newRow("Color with alpha") << QStringLiteral("transactionMatchedColor") << QVariant(QColor(4, 5, 6, 7)) << QByteArray();
}

void ZorvekSettingsTest::saveAndReadBack()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, storedLine);

    // The value is set through the generic item and saved through the object that owns it, the
    // same route for all types. Nothing reaches the file before save().
    ZorvekSettings *settings = ZorvekSettings::self();
    KConfigSkeletonItem *item = settings->findItem(key);
    item->setProperty(value);
    QVERIFY(settings->save());

    const QByteArray text = readConfigFile();
    // Looks for the header of the item's own group. On failure the whole file is printed, which
    // shows what was written instead.
    QVERIFY2(text.contains("[" + item->group().toUtf8() + "]\n"), text.constData());
    if (!storedLine.isEmpty()) {
        // The added line break makes the value match to its end: "AutoFillDifference=-25" alone
        // would also be found in a line that says -250.
        QVERIFY2(text.contains(storedLine + "\n"), text.constData());
    }

    // The comparison must see what the file holds and not the value still in memory. The pointer
    // is replaced and the item looked up again, as the earlier ones may belong to an object that
    // is gone.
    settings = SettingsFixture::reload();
    QCOMPARE(settings->findItem(key)->property(), value);
    // Shows that the value was really read from the file, since falling back to the default would
    // make this true.
    QVERIFY(!settings->findItem(key)->isDefault());
}

// Follows the object behind self() from creation through deletion to its replacement. The file is
// written by hand here, because the point is when the settings object itself looks at the disk.
void ZorvekSettingsTest::lifecycle()
{
    ZorvekSettings *first = ZorvekSettings::self();
    QCOMPARE(ZorvekSettings::self(), first);

    // A file that appears later is read by the next object the holder creates.
    QDir().mkpath(QFileInfo(SettingsFixture::configPath()).absolutePath());
    QFile file(SettingsFixture::configPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[General Options]\nExpertMode=true\n");
    // Closing flushes the buffered bytes, so the file is complete before anything reads it.
    file.close();
    // The existing object has already loaded its values and doesn't notice the new file, so the
    // flag still has its default.
    QVERIFY(!ZorvekSettings::expertMode());

    // After this the pointer must not be used again. The next getter call goes through self(),
    // which creates a new object, and that one reads ExpertMode=true. The addresses are not
    // compared, because the new object may be given the same memory.
    delete first;
    QVERIFY(ZorvekSettings::expertMode());
    QVERIFY(ZorvekSettings::self());
}

// Creates the application object before running the slots, which the QFont values in the tables
// need. The include below it brings in the moc code, needed because the Q_OBJECT class is defined
// in a source file and not in a header.
QTEST_MAIN(ZorvekSettingsTest)

#include "zorveksettingstest.moc"
