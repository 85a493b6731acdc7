// Colour roles resolved against a fixture colour scheme and the custom
// colour items.

#include "schemecolor.h"
#include "settingsfixture.h"
#include "zorveksettings.h"

#include <KColorScheme>

#include <QGuiApplication>
#include <QTest>

// Both enums travel through QVariant in the data tables or comparisons, which needs them known to
// the meta-type system.
Q_DECLARE_METATYPE(SchemeColor)
Q_DECLARE_METATYPE(KColorScheme::ColorSet)

namespace
{
QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

// Colours the scheme derives by tinting rather than reading them.
QColor tinted(KColorScheme::ColorSet set, KColorScheme::BackgroundRole role)
{
    // Asks KColorScheme for the expected value, so a row using it proves which colour set and role
    // are chosen, not how the tint is computed.
    return KColorScheme(QPalette::Active, set).background(role).color();
}
}

// Two inputs decide each result: the settings file, which the tests replace before they ask for a
// colour, and the scheme path, a property of the application that initTestCase() sets for all
// tests. Only followsSchemeChanges() points that property elsewhere, and it restores it at its
// end.
class SchemeColorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void enumerationValues();
    void schemeRoles_data();
    void schemeRoles();
    void customColors_data();
    void customColors();
    void outsideTheEnumeration_data();
    void outsideTheEnumeration();
    void followsSchemeChanges();
};

void SchemeColorTest::initTestCase()
{
    // Comes first, so that the files written by the later tests land in Qt's test location instead
    // of the user's configuration.
    SettingsFixture::enterTestMode();
    // The application's colour scheme, as a scheme manager would set it.
    qApp->setProperty("KDE_COLOR_SCHEME_PATH", SettingsFixture::dataPath(QStringLiteral("fixture.colors")));
    // The fixture is really in use: a colour only it has.
    QCOMPARE(KColorScheme(QPalette::Active, KColorScheme::View).background().color(), rgb(251, 250, 241));
}

// Callers reach NegativeText by adding one to PositiveText, so 7 and 8 are checked as plain
// numbers. The checks of 0 and 14 hold both ends of the range in place.
void SchemeColorTest::enumerationValues()
{
    QCOMPARE(static_cast<int>(SchemeColor::ViewBackground), 0);
    QCOMPARE(static_cast<int>(SchemeColor::PositiveText), 7);
    QCOMPARE(static_cast<int>(SchemeColor::NegativeText), 8);
    QCOMPARE(static_cast<int>(SchemeColor::FieldRequired), 12);
    QCOMPARE(static_cast<int>(SchemeColor::MissingConversionRate), 14);
}

void SchemeColorTest::schemeRoles_data()
{
    QTest::addColumn<SchemeColor>("role");
    QTest::addColumn<bool>("useCustomColors");
    QTest::addColumn<QColor>("expected");

    // Roles without a custom colour ignore the switch.
    for (bool custom : {false, true}) {
        // addRow() formats the row name as printf does. The suffix keeps the two rows of a role
        // apart: nine roles with two switch positions give 18 rows.
        const char *suffix = custom ? "custom on" : "custom off";
        QTest::addRow("ViewBackground, %s", suffix) << SchemeColor::ViewBackground << custom << rgb(251, 250, 241);
        QTest::addRow("ViewAlternateBackground, %s", suffix) << SchemeColor::ViewAlternateBackground << custom << rgb(242, 236, 229);
        QTest::addRow("ViewInactiveText, %s", suffix) << SchemeColor::ViewInactiveText << custom << rgb(121, 122, 123);
        QTest::addRow("SelectionText, %s", suffix) << SchemeColor::SelectionText << custom << rgb(254, 253, 252);
        QTest::addRow("SelectionBackground, %s", suffix) << SchemeColor::SelectionBackground << custom << rgb(61, 111, 202);
        QTest::addRow("WindowText, %s", suffix) << SchemeColor::WindowText << custom << rgb(31, 32, 33);
        QTest::addRow("WindowBackground, %s", suffix) << SchemeColor::WindowBackground << custom << rgb(231, 232, 233);
        QTest::addRow("PositiveText, %s", suffix) << SchemeColor::PositiveText << custom << rgb(21, 151, 41);
        QTest::addRow("NegativeText, %s", suffix) << SchemeColor::NegativeText << custom << rgb(201, 11, 21);
    }
    // Roles with a custom colour fall back to the scheme when it is off.
    QTest::newRow("TransactionImported") << SchemeColor::TransactionImported << false << tinted(KColorScheme::View, KColorScheme::LinkBackground);
    // Without custom colours, imported and matched transactions share one background; with them,
    // the defaults differ, as customColors_data() shows.
    QTest::newRow("TransactionMatched") << SchemeColor::TransactionMatched << false << tinted(KColorScheme::View, KColorScheme::LinkBackground);
    // The same colour that NegativeText has above.
    QTest::newRow("TransactionErroneous") << SchemeColor::TransactionErroneous << false << rgb(201, 11, 21);
    QTest::newRow("FieldRequired") << SchemeColor::FieldRequired << false << tinted(KColorScheme::View, KColorScheme::NeutralBackground);
    // Taken from the Selection set, while the other tinted roles come from the View set.
    QTest::newRow("GroupMarker") << SchemeColor::GroupMarker << false << tinted(KColorScheme::Selection, KColorScheme::LinkBackground);
    QTest::newRow("MissingConversionRate") << SchemeColor::MissingConversionRate << false << rgb(91, 171, 251);
}

void SchemeColorTest::schemeRoles()
{
    QFETCH(SchemeColor, role);
    QFETCH(bool, useCustomColors);
    QFETCH(QColor, expected);

    // Replaces the whole file and the settings object with it, so no row sees the switch position
    // of the row before.
    SettingsFixture::withContent("[Color Options]\nuseCustomColors=" + QByteArray(useCustomColors ? "true" : "false") + "\n");
    QCOMPARE(ZorvekSettings::schemeColor(role), expected);
}

void SchemeColorTest::customColors_data()
{
    QTest::addColumn<SchemeColor>("role");
    // The name of the entry in the "Color Options" group that overrides the default colour of the
    // role.
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QColor>("defaultColor");

    QTest::newRow("TransactionImported") << SchemeColor::TransactionImported << QByteArray("transactionImportedColor") << rgb(255, 255, 0);
    QTest::newRow("TransactionMatched") << SchemeColor::TransactionMatched << QByteArray("transactionMatchedColor") << rgb(152, 251, 152);
    QTest::newRow("TransactionErroneous") << SchemeColor::TransactionErroneous << QByteArray("transactionErroneousColor") << rgb(255, 0, 0);
    QTest::newRow("FieldRequired") << SchemeColor::FieldRequired << QByteArray("fieldRequiredColor") << rgb(255, 255, 221);
    QTest::newRow("GroupMarker") << SchemeColor::GroupMarker << QByteArray("groupMarkerColor") << rgb(255, 242, 155);
    QTest::newRow("MissingConversionRate") << SchemeColor::MissingConversionRate << QByteArray("missingConversionRateColor") << rgb(0, 0, 255);
}

void SchemeColorTest::customColors()
{
    QFETCH(SchemeColor, role);
    QFETCH(QByteArray, key);
    QFETCH(QColor, defaultColor);

    // Three files follow one another: switch on with nothing stored, switch on with a stored
    // colour, and switch off with the same stored colour.
    SettingsFixture::withContent("[Color Options]\nuseCustomColors=true\n");
    QCOMPARE(ZorvekSettings::schemeColor(role), defaultColor);
    QCOMPARE(ZorvekSettings::schemeColor(role).alpha(), 255);

    // The numbers are red, green, blue and alpha. The 78 must come back as stored, so a custom
    // colour may be translucent although the defaults are opaque.
    SettingsFixture::withContent("[Color Options]\nuseCustomColors=true\n" + key + "=12,34,56,78\n");
    QCOMPARE(ZorvekSettings::schemeColor(role), QColor(12, 34, 56, 78));

    // A stored custom colour stays unused while the switch is off.
    SettingsFixture::withContent("[Color Options]\nuseCustomColors=false\n" + key + "=12,34,56,78\n");
    // Only the difference is checked, because the fallback varies with the role; schemeRoles()
    // compares the exact colours.
    QVERIFY(ZorvekSettings::schemeColor(role) != QColor(12, 34, 56, 78));
}

void SchemeColorTest::outsideTheEnumeration_data()
{
    QTest::addColumn<int>("value");

    // 15 is the first number after MissingConversionRate and -1 the last before ViewBackground.
    // The enumeration is based on int, so even the two int limits can be cast to it and arrive
    // unchanged.
    QTest::newRow("15") << 15;
    QTest::newRow("16") << 16;
    QTest::newRow("-1") << -1;
    QTest::newRow("int max") << std::numeric_limits<int>::max();
    QTest::newRow("int min") << std::numeric_limits<int>::min();
}

void SchemeColorTest::outsideTheEnumeration()
{
    QFETCH(int, value);

    for (bool custom : {false, true}) {
        SettingsFixture::withContent("[Color Options]\nuseCustomColors=" + QByteArray(custom ? "true" : "false") + "\n");
        // An unknown role gives an invalid QColor whichever way the switch stands, never the
        // colour of some other role.
        QVERIFY(!ZorvekSettings::schemeColor(static_cast<SchemeColor>(value)).isValid());
    }
}

void SchemeColorTest::followsSchemeChanges()
{
    SettingsFixture::withoutFile();
    QCOMPARE(ZorvekSettings::schemeColor(SchemeColor::ViewBackground), rgb(251, 250, 241));

    // Nothing is cached: another application scheme shows at the next call.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString other = dir.filePath(QStringLiteral("other.colors"));
    // Works on a copy, because the other tests compare against the fixture itself.
    QVERIFY(QFile::copy(SettingsFixture::dataPath(QStringLiteral("fixture.colors")), other));
    {
        KSharedConfig::Ptr config = KSharedConfig::openConfig(other, KConfig::SimpleConfig);
        config->group("Colors:View").writeEntry("BackgroundNormal", rgb(1, 2, 3));
        // The change has to be on disk before the property names this file, as the scheme is read
        // from there.
        QVERIFY(config->sync());
    }
    qApp->setProperty("KDE_COLOR_SCHEME_PATH", other);
    QCOMPARE(ZorvekSettings::schemeColor(SchemeColor::ViewBackground), rgb(1, 2, 3));
    // An entry not touched in the copy keeps its fixture value.
    QCOMPARE(ZorvekSettings::schemeColor(SchemeColor::WindowText), rgb(31, 32, 33));
    // Restored while the temporary folder still exists; the folder and the copied scheme vanish at
    // the end of the function.
    qApp->setProperty("KDE_COLOR_SCHEME_PATH", SettingsFixture::dataPath(QStringLiteral("fixture.colors")));
}

QTEST_MAIN(SchemeColorTest)

#include "schemecolortest.moc"
