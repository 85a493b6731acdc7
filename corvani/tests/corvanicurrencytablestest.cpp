// The engine's built-in currency tables: the known currencies with their
// symbols, fractions and order, and the retired currencies with their fixed
// rates. Neither needs a storage manager.

#include "corvanifile.h"

#include "corvanimoney.h"
#include "corvaniprice.h"
#include "corvanisecurity.h"

#include <QSet>
#include <QTest>

namespace
{
// Compares the two currency tables of CorvaniFile with fixed expectations, with no storage
// attached. Each test asks CorvaniFile::instance() for the list or the map again, so the tests
// share no variables of their own. findCurrency() searches by id and gives back a default
// CorvaniSecurity on a miss, which the caller's comparison then has to catch. The last test ties
// the tables together: each retired currency must also be found in the full list.
CorvaniSecurity findCurrency(const QList<CorvaniSecurity> &list, const QString &id)
{
    for (const CorvaniSecurity &currency : list) {
        if (currency.id() == id) {
            return currency;
        }
    }
    return CorvaniSecurity();
}
}

class CorvaniCurrencyTablesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void needsNoStorage();
    void availableListShape();
    void availableListOrder_data();
    void availableListOrder();
    void availableRows_data();
    void availableRows();
    void ancientRates_data();
    void ancientRates();
    void ancientKeysAreInTheList();
};

void CorvaniCurrencyTablesTest::needsNoStorage()
{
    // The counts below must hold without storage; this check makes sure that none is attached to
    // the shared instance.
    QVERIFY(!CorvaniFile::instance()->storageAttached());
    QCOMPARE(CorvaniFile::instance()->ancientCurrencies().size(), 24);
    QCOMPARE(CorvaniFile::instance()->availableCurrencyList().size(), 188);
}

void CorvaniCurrencyTablesTest::availableListShape()
{
    const QList<CorvaniSecurity> list = CorvaniFile::instance()->availableCurrencyList();
    QCOMPARE(list.size(), 188);

    QStringList lastFour;
    // Positions 184 to 187 hold the four entries behind the sorted part, so 184 currencies come
    // before them.
    for (int i = 184; i < 188; ++i) {
        lastFour.append(list.at(i).id());
    }
    QCOMPARE(lastFour, QStringList({QStringLiteral("XAU"), QStringLiteral("XPD"), QStringLiteral("XPT"), QStringLiteral("XAG")}));

    // Starts at 1 to compare each entry with the one before it and stops at 183, because the last
    // four stand outside the name order.
    for (int i = 1; i < 184; ++i) {
        // Equal names are allowed: AZM and AZN are both "Azerbaijani Manat", MZM and MZN both
        // "Mozambique Metical".
        QVERIFY2(list.at(i - 1).name().compare(list.at(i).name(), Qt::CaseSensitive) <= 0, qPrintable(list.at(i).name()));
    }

    QSet<QString> ids;
    for (const CorvaniSecurity &currency : list) {
        QVERIFY(currency.isCurrency());
        QCOMPARE(currency.securityType(), eCorvani::Security::Type::Currency);
        QCOMPARE(int(currency.roundingMethod()), 7);
        ids.insert(currency.id());
    }
    // A set drops duplicates, so one id used twice would leave 187 here.
    QCOMPARE(ids.size(), 188);
}

void CorvaniCurrencyTablesTest::availableListOrder_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // Code-unit order: every capital letter sorts before every small one.
    QTest::newRow("CFP before Cambodia") << "XPF"
                                         << "KHR";
    QTest::newRow("BCEAO before BEAC") << "XOF"
                                       << "XAF";
    // The second letter decides: capital S (0x53) in "US Dollar" comes before the small g (0x67)
    // of Uganda.
    QTest::newRow("US before Uganda") << "USD"
                                      << "UGX";
    QTest::newRow("Afghanistan first of all") << "AFA"
                                              << "ALL";
}

void CorvaniCurrencyTablesTest::availableListOrder()
{
    QFETCH(QString, before);
    QFETCH(QString, after);

    const QList<CorvaniSecurity> list = CorvaniFile::instance()->availableCurrencyList();
    // -1 marks an id that was not met, so a missing currency fails its own check; otherwise -1 for
    // the first id would pass the comparison of positions.
    int beforeAt = -1;
    int afterAt = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).id() == before) {
            beforeAt = i;
        } else if (list.at(i).id() == after) {
            afterAt = i;
        }
    }
    QVERIFY(beforeAt >= 0);
    QVERIFY(afterAt >= 0);
    QVERIFY(beforeAt < afterAt);
    QCOMPARE(list.first().id(), QStringLiteral("AFA"));
}

// The two fraction columns give the number of parts in one unit: 100 means steps of 0.01, 1 means
// whole units. Where a row expects no symbol of its own, the symbol column repeats the id, as for
// AFA.
void CorvaniCurrencyTablesTest::availableRows_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("cash");
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("precision");

    QTest::newRow("AFA plain") << "AFA"
                               << "Afghanistan Afghani"
                               << "AFA" << 100 << 100 << 4;
    QTest::newRow("USD") << "USD"
                         << "US Dollar"
                         << "$" << 100 << 100 << 4;
    QTest::newRow("ZWD") << "ZWD"
                         << "Zimbabwe Dollar"
                         << "$" << 100 << 100 << 4;
    // Symbols outside ASCII are given as code points, so the row does not depend on how the source
    // file is encoded; 0x00A3 is the pound sign.
    QTest::newRow("GBP") << "GBP"
                         << "British Pound" << QString(QChar(0x00A3)) << 100 << 100 << 4;
    QTest::newRow("SYP") << "SYP"
                         << "Syrian Pound" << QString(QChar(0x00A3)) << 100 << 100 << 4;
    QTest::newRow("NOK") << "NOK"
                         << "Norwegian Kroner"
                         << "kr" << 100 << 100 << 4;
    // Shares its sign with KRW, but is divided into 100 parts, where KRW has whole units.
    QTest::newRow("KPW") << "KPW"
                         << "North Korean Won" << QString(QChar(0x20A9)) << 100 << 100 << 4;
    QTest::newRow("AOA") << "AOA"
                         << "Angolan Kwanza"
                         << "Kz" << 100 << 100 << 4;
    QTest::newRow("AZN") << "AZN"
                         << "Azerbaijani Manat"
                         << "m." << 100 << 100 << 4;
    QTest::newRow("BRL") << "BRL"
                         << "Brazilian Real"
                         << "R$" << 100 << 100 << 4;
    QTest::newRow("CHF") << "CHF"
                         << "Swiss Franc"
                         << "SFr" << 100 << 100 << 4;
    QTest::newRow("EUR") << "EUR"
                         << "Euro" << QString(QChar(0x20AC)) << 100 << 100 << 4;
    QTest::newRow("INR") << "INR"
                         << "Indian Rupee" << QString(QChar(0x20B9)) << 100 << 100 << 4;
    QTest::newRow("THB") << "THB"
                         << "Thai Baht" << QString(QChar(0x0E3F)) << 100 << 100 << 4;
    QTest::newRow("TRY") << "TRY"
                         << "Turkish Lira" << QString(QChar(0x20BA)) << 100 << 100 << 4;
    QTest::newRow("VND") << "VND"
                         << "Vietnamese Dong" << QString(QChar(0x20AB)) << 100 << 100 << 4;
    QTest::newRow("TOP apostrophe") << "TOP"
                                    << "Tongan Pa'anga"
                                    << "TOP" << 100 << 100 << 4;
    // 1000 parts to the unit, so amounts go down to 0.001.
    QTest::newRow("BHD thousandths") << "BHD"
                                     << "Bahraini Dinar"
                                     << "BHD" << 1000 << 1000 << 4;
    QTest::newRow("TND thousandths") << "TND"
                                     << "Tunisian Dinar"
                                     << "TND" << 1000 << 1000 << 4;
    // Cash and account differ: cash comes in whole units, while an account keeps hundredths, so
    // the two values must not be swapped.
    QTest::newRow("XPF cash 1 account 100") << "XPF"
                                            << "CFP Franc Pacifique"
                                            << "F" << 1 << 100 << 4;
    QTest::newRow("HUF cash 1 account 100") << "HUF"
                                            << "Hungarian Forint"
                                            << "HUF" << 1 << 100 << 4;
    QTest::newRow("JPY whole units") << "JPY"
                                     << "Japanese Yen" << QString(QChar(0x00A5)) << 1 << 1 << 4;
    QTest::newRow("KRW whole units") << "KRW"
                                     << "South Korean Won" << QString(QChar(0x20A9)) << 1 << 1 << 4;
    QTest::newRow("IRR whole units") << "IRR"
                                     << "Iranian Rial"
                                     << "IRR" << 1 << 1 << 4;
    // The one row with a price precision other than 4; a table that gave 4 to every currency would
    // pass the other rows.
    QTest::newRow("IDR precision 10") << "IDR"
                                      << "Indonesian Rupiah"
                                      << "IDR" << 1 << 1 << 10;
    // 500 parts to the unit make the smallest step 0.002.
    QTest::newRow("MGF fifths of thousandths") << "MGF"
                                               << "Malagasy Franc"
                                               << "MGF" << 500 << 500 << 4;
    // Five parts to the unit make the smallest step 0.2.
    QTest::newRow("MRO fifths") << "MRO"
                                << "Mauritanian Ouguiya"
                                << "MRO" << 5 << 5 << 4;
    QTest::newRow("ESP retired, no symbol") << "ESP"
                                            << "Spanish Peseta"
                                            << "ESP" << 100 << 100 << 4;
    // The + binds tighter than <<, so both characters form one symbol and fill a single column.
    QTest::newRow("ATS retired") << "ATS"
                                 << "Austrian Schilling" << QString(QChar(0x00D6)) + QLatin1Char('S') << 100 << 100 << 4;
    QTest::newRow("CYP retired") << "CYP"
                                 << "Cyprus Pound" << QLatin1Char('C') + QString(QChar(0x00A3)) << 100 << 100 << 4;
    // Same name and symbol as AZN; the id alone tells the two rows apart.
    QTest::newRow("AZM retired") << "AZM"
                                 << "Azerbaijani Manat"
                                 << "m." << 100 << 100 << 4;
    QTest::newRow("MZM retired") << "MZM"
                                 << "Mozambique Metical"
                                 << "MT" << 100 << 100 << 4;
    QTest::newRow("MZN") << "MZN"
                         << "Mozambique Metical"
                         << "MT" << 100 << 100 << 4;
    // Gold, like silver below, is counted in millionths, so the smallest step is 0.000001.
    QTest::newRow("XAU") << "XAU"
                         << "Gold"
                         << "XAU" << 1000000 << 1000000 << 4;
    QTest::newRow("XAG") << "XAG"
                         << "Silver"
                         << "XAG" << 1000000 << 1000000 << 4;
}

void CorvaniCurrencyTablesTest::availableRows()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, symbol);
    QFETCH(int, cash);
    QFETCH(int, account);
    QFETCH(int, precision);

    const CorvaniSecurity currency = findCurrency(CorvaniFile::instance()->availableCurrencyList(), id);
    // Compared first: for an id missing from the list findCurrency() returns a default object, and
    // the mismatch shows up here and not as a wrong name.
    QCOMPARE(currency.id(), id);
    QCOMPARE(currency.name(), name);
    QCOMPARE(currency.tradingSymbol(), symbol);
    QCOMPARE(currency.smallestCashFraction(), cash);
    QCOMPARE(currency.smallestAccountFraction(), account);
    QCOMPARE(currency.pricePrecision(), precision);
}

// Numerator and denominator form the exact rate to the successor. DEM has 100000/195583, which is
// 1 divided by 1.95583, about 0.5113 EUR for one unit. The int columns hold whole numbers, so no
// rate is rounded on its way into the test.
void CorvaniCurrencyTablesTest::ancientRates_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("successor");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");

    // Used by the rows from ATS to GRD; later changes to the euro, such as SKK, give their own
    // date.
    const QDate euro(1998, 12, 31);
    QTest::newRow("ATS") << "ATS"
                         << "EUR" << euro << 10000 << 137603;
    QTest::newRow("DEM") << "DEM"
                         << "EUR" << euro << 100000 << 195583;
    QTest::newRow("FRF") << "FRF"
                         << "EUR" << euro << 100000 << 655957;
    QTest::newRow("ITL") << "ITL"
                         << "EUR" << euro << 100 << 193627;
    QTest::newRow("ESP") << "ESP"
                         << "EUR" << euro << 1000 << 166386;
    QTest::newRow("NLG") << "NLG"
                         << "EUR" << euro << 100000 << 220371;
    QTest::newRow("BEF") << "BEF"
                         << "EUR" << euro << 10000 << 403399;
    // Same fraction as BEF: 10000/403399 is 1 divided by 40.3399.
    QTest::newRow("LUF") << "LUF"
                         << "EUR" << euro << 10000 << 403399;
    QTest::newRow("PTE") << "PTE"
                         << "EUR" << euro << 1000 << 200482;
    // The rate is above 1 here: 1000000/787564 is about 1.2697.
    QTest::newRow("IEP") << "IEP"
                         << "EUR" << euro << 1000000 << 787564;
    QTest::newRow("FIM") << "FIM"
                         << "EUR" << euro << 100000 << 594573;
    QTest::newRow("GRD") << "GRD"
                         << "EUR" << euro << 100 << 34075;
    // A cut of zeros, not a euro rate: 1000 BGL become 1 BGN.
    QTest::newRow("BGL") << "BGL"
                         << "BGN" << QDate(1999, 7, 5) << 1 << 1000;
    QTest::newRow("ROL") << "ROL"
                         << "RON" << QDate(2005, 6, 30) << 1 << 10000;
    QTest::newRow("RUR") << "RUR"
                         << "RUB" << QDate(1998, 1, 1) << 1 << 1000;
    QTest::newRow("SIT") << "SIT"
                         << "EUR" << QDate(2006, 12, 31) << 1 << 23964;
    QTest::newRow("TRL") << "TRL"
                         << "TRY" << QDate(2004, 12, 31) << 1 << 1000000;
    QTest::newRow("MTL") << "MTL"
                         << "EUR" << QDate(2008, 1, 1) << 429300 << 1000000;
    QTest::newRow("CYP") << "CYP"
                         << "EUR" << QDate(2008, 1, 1) << 585274 << 1000000;
    QTest::newRow("SKK") << "SKK"
                         << "EUR" << QDate(2008, 12, 31) << 1000 << 30126;
    QTest::newRow("MZM") << "MZM"
                         << "MZN" << QDate(2006, 7, 1) << 1 << 1000;
    // Not a power of ten: 5000 AZM make 1 AZN.
    QTest::newRow("AZM") << "AZM"
                         << "AZN" << QDate(2006, 1, 1) << 1 << 5000;
    QTest::newRow("LTL") << "LTL"
                         << "EUR" << QDate(2015, 1, 1) << 100000 << 345280;
    QTest::newRow("BYR") << "BYR"
                         << "BYN" << QDate(2016, 7, 1) << 1 << 10000;
}

void CorvaniCurrencyTablesTest::ancientRates()
{
    QFETCH(QString, id);
    QFETCH(QString, successor);
    QFETCH(QDate, date);
    QFETCH(int, numerator);
    QFETCH(int, denominator);

    const QMap<CorvaniSecurity, CorvaniPrice> ancient = CorvaniFile::instance()->ancientCurrencies();
    // Together with the 24 rows of ancientRates_data(), each with its own id, this leaves no room
    // for an entry that is not checked.
    QCOMPARE(ancient.size(), 24);
    bool found = false;
    // The map is keyed by whole securities, so the id has to be searched for by walking through
    // the entries.
    for (auto it = ancient.cbegin(); it != ancient.cend(); ++it) {
        if (it.key().id() != id) {
            continue;
        }
        found = true;
        const CorvaniPrice &price = it.value();
        QCOMPARE(price.from(), id);
        QCOMPARE(price.to(), successor);
        QCOMPARE(price.date(), date);
        QCOMPARE(price.source(), QStringLiteral("Zorvek"));
        // Exact rational, not a rounded decimal.
        QVERIFY(price.rate(successor) == CorvaniMoney(numerator, static_cast<unsigned int>(denominator)));
        // The retired currencies all have hundredths and a precision of 4, so these values need no
        // data columns.
        QCOMPARE(it.key().smallestCashFraction(), 100);
        QCOMPARE(it.key().smallestAccountFraction(), 100);
        QCOMPARE(it.key().pricePrecision(), 4);
    }
    // Without this, an id missing from the map would skip every check in the loop and the row
    // would pass.
    QVERIFY(found);
}

void CorvaniCurrencyTablesTest::ancientKeysAreInTheList()
{
    const QMap<CorvaniSecurity, CorvaniPrice> ancient = CorvaniFile::instance()->ancientCurrencies();
    const QList<CorvaniSecurity> list = CorvaniFile::instance()->availableCurrencyList();

    // The map is ordered by name.
    const QList<CorvaniSecurity> keys = ancient.keys();
    for (int i = 1; i < keys.size(); ++i) {
        // Strictly smaller, unlike the full list, where two entries may share a name: among the
        // retired currencies no name occurs twice.
        QVERIFY(keys.at(i - 1).name() < keys.at(i).name());
    }
    for (const CorvaniSecurity &key : keys) {
        QVERIFY(findCurrency(list, key.id()) == key);
    }
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(CorvaniCurrencyTablesTest)

#include "corvanicurrencytablestest.moc"
