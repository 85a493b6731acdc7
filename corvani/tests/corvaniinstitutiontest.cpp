// Institutions: fields, the account list, equality and order, the icon.

#include "corvaniinstitution.h"
#include "icons.h"
#include "testicontheme.h"

#include <QPixmapCache>
#include <QTest>

#include <functional>

using InstitutionChange = std::function<void(CorvaniInstitution &)>;
// Lets the function type travel through a test data column and QFETCH, which store their values as
// Qt meta types.
Q_DECLARE_METATYPE(InstitutionChange)

class CorvaniInstitutionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void defaults();
    void fields();
    void copies();
    void accounts();
    void equality_data();
    void equality();
    void order();
    void variant();
    void pixmap();
};

namespace
{
// Gives equality() something in each field it changes, plus two account ids, so that a change
// always differs from the start value.
CorvaniInstitution sample()
{
    CorvaniInstitution i(QStringLiteral("Bank"),
                         QStringLiteral("Town"),
                         QStringLiteral("Street 1"),
                         QStringLiteral("12345"),
                         QStringLiteral("555-0100"),
                         QStringLiteral("Manager"),
                         QStringLiteral("10020030"));
    // The constructor with the fields leaves the id empty. The id comes in through this second
    // constructor, which copies the rest from the object passed to it.
    i = CorvaniInstitution(QStringLiteral("I000001"), i);
    i.addAccountId(QStringLiteral("A1"));
    i.addAccountId(QStringLiteral("A2"));
    return i;
}
}

void CorvaniInstitutionTest::initTestCase()
{
    // Runs once, ahead of the other tests. pixmap() later compares its result with a picture from
    // this theme.
    TestIconTheme::install();
    Icons::setUpMappings(QString());
}

void CorvaniInstitutionTest::defaults()
{
    const CorvaniInstitution i;
    QVERIFY(i.id().isEmpty());
    // Checks for null, which is stricter than empty: an unset field differs from one that was set
    // to an empty text.
    QVERIFY(i.name().isNull());
    QVERIFY(i.town().isNull());
    QVERIFY(i.sortcode().isNull());
    QCOMPARE(i.accountCount(), 0);
    // An empty id is not found in an empty list either.
    QVERIFY(!i.hasReferenceTo(QString()));
    QCOMPARE(CorvaniInstitution(QStringLiteral("I000002")).id(), QStringLiteral("I000002"));
}

void CorvaniInstitutionTest::fields()
{
    CorvaniInstitution i(QStringLiteral("Bank"),
                         QStringLiteral("Town"),
                         QStringLiteral("Street 1"),
                         QStringLiteral("12345"),
                         QStringLiteral("555-0100"),
                         QStringLiteral("Manager"),
                         QStringLiteral("10020030"));
    QVERIFY(i.id().isEmpty());
    QCOMPARE(i.name(), QStringLiteral("Bank"));
    QCOMPARE(i.town(), QStringLiteral("Town"));
    // town() and city() read one and the same field. The setters further down are checked
    // crosswise for that reason.
    QCOMPARE(i.city(), QStringLiteral("Town"));
    QCOMPARE(i.street(), QStringLiteral("Street 1"));
    QCOMPARE(i.postcode(), QStringLiteral("12345"));
    QCOMPARE(i.telephone(), QStringLiteral("555-0100"));
    QCOMPARE(i.manager(), QStringLiteral("Manager"));
    QCOMPARE(i.sortcode(), QStringLiteral("10020030"));

    i.setCity(QStringLiteral("City"));
    QCOMPARE(i.town(), QStringLiteral("City"));
    i.setTown(QStringLiteral("Village"));
    QCOMPARE(i.city(), QStringLiteral("Village"));
    QVERIFY(!i.hasReferenceTo(QStringLiteral("A1")));
}

void CorvaniInstitutionTest::copies()
{
    CorvaniInstitution a = sample();
    a.setValue(QStringLiteral("bic"), QStringLiteral("ABCDEFGH"));
    CorvaniInstitution b(a);
    b.setName(QStringLiteral("Other"));
    b.addAccountId(QStringLiteral("A3"));
    // The changes made to b must not show here: its new name and third account stay its own, so a
    // still has two accounts.
    QCOMPARE(a.name(), QStringLiteral("Bank"));
    QCOMPARE(a.accountCount(), 2);
    QCOMPARE(b.value(QStringLiteral("bic")), QStringLiteral("ABCDEFGH"));

    // Takes a new id but keeps the account list and the key-value pairs of the source.
    const CorvaniInstitution c(QStringLiteral("I000009"), a);
    QCOMPARE(c.id(), QStringLiteral("I000009"));
    QCOMPARE(c.accountList(), a.accountList());
    QCOMPARE(c.value(QStringLiteral("bic")), QStringLiteral("ABCDEFGH"));
}

void CorvaniInstitutionTest::accounts()
{
    CorvaniInstitution i;
    i.addAccountId(QStringLiteral("A2"));
    i.addAccountId(QStringLiteral("A1"));
    i.addAccountId(QStringLiteral("A2"));
    // Adding A2 again changes nothing: no second entry appears, and the first one keeps its place
    // ahead of A1.
    QCOMPARE(i.accountList(), QStringList({QStringLiteral("A2"), QStringLiteral("A1")}));

    // Returns the id it removed. A second removal finds nothing and returns an empty string,
    // leaving the list as it was.
    QCOMPARE(i.removeAccountId(QStringLiteral("A2")), QStringLiteral("A2"));
    QVERIFY(i.removeAccountId(QStringLiteral("A2")).isEmpty());
    QCOMPARE(i.accountList(), QStringList({QStringLiteral("A1")}));
    QCOMPARE(i.accountCount(), 1);
}

void CorvaniInstitutionTest::equality_data()
{
    QTest::addColumn<InstitutionChange>("change");
    QTest::addColumn<bool>("equal");

    using Change = std::function<void(CorvaniInstitution &)>;
    // The explicit Change is needed because the stream operator stores a value under its own type,
    // and a bare lambda is not the column's type.
    QTest::newRow("unchanged") << Change([](CorvaniInstitution &) {}) << true;
    // Key-value pairs take no part in the comparison, so two institutions that differ just there
    // count as equal.
    QTest::newRow("pairs are ignored") << Change([](CorvaniInstitution &i) {
        i.setValue(QStringLiteral("bic"), QStringLiteral("X"));
    }) << true;
    QTest::newRow("id") << Change([](CorvaniInstitution &i) {
        // The new object is complete before the assignment, so reading from i while replacing it
        // does no harm.
        i = CorvaniInstitution(QStringLiteral("I9"), i);
    }) << false;
    QTest::newRow("name") << Change([](CorvaniInstitution &i) {
        i.setName(QStringLiteral("x"));
    }) << false;
    QTest::newRow("town") << Change([](CorvaniInstitution &i) {
        i.setTown(QStringLiteral("x"));
    }) << false;
    QTest::newRow("street") << Change([](CorvaniInstitution &i) {
        i.setStreet(QStringLiteral("x"));
    }) << false;
    QTest::newRow("postcode") << Change([](CorvaniInstitution &i) {
        i.setPostcode(QStringLiteral("x"));
    }) << false;
    QTest::newRow("telephone") << Change([](CorvaniInstitution &i) {
        i.setTelephone(QStringLiteral("x"));
    }) << false;
    QTest::newRow("manager") << Change([](CorvaniInstitution &i) {
        i.setManager(QStringLiteral("x"));
    }) << false;
    QTest::newRow("sort code") << Change([](CorvaniInstitution &i) {
        i.setSortcode(QStringLiteral("x"));
    }) << false;
    // Takes A1 out and appends it, turning A1, A2 into A2, A1. The ids are the same, but the order
    // counts.
    QTest::newRow("account order") << Change([](CorvaniInstitution &i) {
        i.removeAccountId(QStringLiteral("A1"));
        i.addAccountId(QStringLiteral("A1"));
    }) << false;
}

void CorvaniInstitutionTest::equality()
{
    QFETCH(InstitutionChange, change);
    QFETCH(bool, equal);

    const CorvaniInstitution a = sample();
    CorvaniInstitution b(a);
    change(b);
    QCOMPARE(a == b, equal);
    // Checked separately so that the two operators cannot disagree.
    QCOMPARE(a != b, !equal);
}

void CorvaniInstitutionTest::order()
{
    CorvaniInstitution a;
    a.setName(QStringLiteral("Alpha"));
    CorvaniInstitution b;
    b.setName(QStringLiteral("beta"));
    QVERIFY(a < b);
    QVERIFY(!(b < a));
    // Sorting relies on a strict order, in which nothing comes before itself.
    QVERIFY(!(a < a));
}

void CorvaniInstitutionTest::variant()
{
    const CorvaniInstitution i = sample();
    // Also registers the type with Qt. The lookup by name at the end depends on that, since it
    // finds only registered types.
    const QVariant v = QVariant::fromValue(i);
    QCOMPARE(QMetaType::typeName(v.userType()), "CorvaniInstitution");
    QCOMPARE(v.value<CorvaniInstitution>(), i);
    QCOMPARE(QMetaType::type("CorvaniInstitution"), qMetaTypeId<CorvaniInstitution>());
}

void CorvaniInstitutionTest::pixmap()
{
    // Starts from an empty cache, so the entry found below must come from this call.
    QPixmapCache::clear();
    const QPixmap picture = CorvaniInstitution::pixmap(24);
    QCOMPARE(picture.size(), QSize(24, 24));
    const QImage expected = TestIconTheme::picture(QStringLiteral("institution"));
    // Compares the bottom right pixel, which may sit at another position in the source picture.
    // Setting the alpha bits on both sides leaves just the colour to compare.
    QCOMPARE(picture.toImage().pixel(23, 23) | 0xff000000u, expected.pixel(expected.width() - 1, expected.height() - 1) | 0xff000000u);

    QPixmap cached;
    QVERIFY(QPixmapCache::find(QStringLiteral("view_institution24"), &cached));
    // Equal keys mean that both share the same image data: the cache holds the very picture that
    // was returned, not a second drawing.
    QCOMPARE(cached.cacheKey(), picture.cacheKey());
}

// QPixmap needs a GUI application object, which this macro creates.
QTEST_MAIN(CorvaniInstitutionTest)

#include "corvaniinstitutiontest.moc"
