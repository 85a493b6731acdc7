// Tags: colour handling, equality and the record idiom.

#include "corvanitag.h"

#include <QTest>
#include <QVariant>

// Exercises CorvaniTag as a plain value, with no storage behind it. Qt Test runs the private slots
// in the order they are declared, and namedColor() and equality() run once per row of the table
// their _data slot fills; the column names and types there must match the QFETCH calls. The slots
// share no fields, and each one builds its own tags. What they pin down together is that two tags
// are equal by id, name, closed state and colour name, while notes, alpha and colour model are
// left out.
class CorvaniTagTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newTag();
    void namedColor_data();
    void namedColor();
    void equality_data();
    void equality();
    void orderAndCopies();
};

void CorvaniTagTest::newTag()
{
    for (const CorvaniTag &tag : {CorvaniTag(), CorvaniTag::null}) {
        QVERIFY(tag.id().isNull());
        QVERIFY(tag.name().isNull());
        QVERIFY(tag.notes().isNull());
        QVERIFY(!tag.isClosed());
        QCOMPARE(tag.tagColor(), QColor(QStringLiteral("black")));
        // The null id equals the tag's own null id, and still it must not count as a reference.
        QVERIFY(!tag.hasReferenceTo(QString()));
    }

    // The name and colour constructor takes a name, not an id.
    const CorvaniTag named(QStringLiteral("Holiday"), QColor(Qt::red));
    QVERIFY(named.id().isNull());
    QCOMPARE(named.name(), QStringLiteral("Holiday"));
    QCOMPARE(named.tagColor(), QColor(Qt::red));

    // A lone string is taken as the id, not as the name, which stays null.
    const CorvaniTag withId(QStringLiteral("G000001"));
    QCOMPARE(withId.id(), QStringLiteral("G000001"));
    QVERIFY(withId.name().isNull());
    QVERIFY(!withId.hasReferenceTo(QStringLiteral("G000001")));
}

void CorvaniTagTest::namedColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("hex") << QStringLiteral("#ff8000") << QColor(255, 128, 0);
    QTest::newRow("name") << QStringLiteral("red") << QColor(Qt::red);
    QTest::newRow("nonsense") << QStringLiteral("not a colour") << QColor();
    QTest::newRow("empty") << QString() << QColor();
}

void CorvaniTagTest::namedColor()
{
    QFETCH(QString, text);
    QFETCH(QColor, expected);
    CorvaniTag tag;
    tag.setNamedTagColor(text);
    QCOMPARE(tag.tagColor().isValid(), expected.isValid());
    // The tag starts out black, so an invalid result in the last two rows shows that text which is
    // no colour overwrites the old colour instead of leaving it.
    if (expected.isValid()) {
        QCOMPARE(tag.tagColor(), expected);
    }
}

void CorvaniTagTest::equality_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<bool>("equal");

    const QString name = QStringLiteral("Tag");
    const QColor blue(Qt::blue);
    QTest::newRow("same") << name << blue << false << QString() << true;
    // The base tag in equality() has the notes "notes", so the row above, with null notes, differs
    // there as well and is still equal.
    QTest::newRow("notes differ") << name << blue << false << QStringLiteral("other") << true;
    QTest::newRow("name differs") << QStringLiteral("tag") << blue << false << QString() << false;
    QTest::newRow("closed differs") << name << blue << true << QString() << false;
    QTest::newRow("colour differs") << name << QColor(Qt::green) << false << QString() << false;
    // The alpha is 10 here and 255 in the base tag, but both colours have the name #0000ff.
    QTest::newRow("alpha does not count") << name << QColor(0, 0, 255, 10) << false << QString() << true;
    // QColor's own comparison tells an HSV blue from an RGB blue, so this row fails if the tag
    // compares QColor objects directly.
    QTest::newRow("colour model does not count") << name << blue.toHsv() << false << QString() << true;
}

void CorvaniTagTest::equality()
{
    QFETCH(QString, name);
    QFETCH(QColor, color);
    QFETCH(bool, closed);
    QFETCH(QString, notes);
    QFETCH(bool, equal);

    CorvaniTag base(QStringLiteral("G000001"));
    base.setName(QStringLiteral("Tag"));
    base.setTagColor(QColor(Qt::blue));
    base.setNotes(QStringLiteral("notes"));

    CorvaniTag other(QStringLiteral("G000001"));
    other.setName(name);
    other.setTagColor(color);
    other.setClosed(closed);
    other.setNotes(notes);
    // Both directions are checked because equality has to be symmetric, and the operator != has to
    // be its exact negation.
    QCOMPARE(other == base, equal);
    QCOMPARE(base == other, equal);
    QCOMPARE(base != other, !equal);

    // A different id is a different tag.
    QVERIFY(CorvaniTag(QStringLiteral("G000002"), other) != base);
}

void CorvaniTagTest::orderAndCopies()
{
    // Both invalid colours are equal; an invalid colour against black
    // compares their names, which are the same.
    CorvaniTag invalid;
    invalid.setTagColor(QColor());
    CorvaniTag otherInvalid;
    otherInvalid.setNamedTagColor(QStringLiteral("nonsense"));
    QVERIFY(invalid == otherInvalid);
    QCOMPARE(invalid == CorvaniTag(), QColor().name() == QColor(Qt::black).name());
    CorvaniTag white;
    white.setTagColor(QColor(Qt::white));
    QVERIFY(invalid != white);

    CorvaniTag a(QStringLiteral("apple"), QColor());
    CorvaniTag b(QStringLiteral("Banana"), QColor());
    // The order is case sensitive by character code: "B" is 66 and "a" is 97, so "Banana" comes
    // before "apple".
    QVERIFY(b < a);
    QVERIFY(!(a < b));
    QVERIFY(!(a < a));

    CorvaniTag original(QStringLiteral("G000001"));
    original.setName(QStringLiteral("Tag"));
    original.setNotes(QStringLiteral("notes"));
    original.setClosed(true);
    CorvaniTag copy(original);
    copy.setName(QStringLiteral("Other"));
    // Renaming the copy must not reach the original, whatever data the two may share inside.
    QCOMPARE(original.name(), QStringLiteral("Tag"));

    const CorvaniTag renamed(QStringLiteral("G000002"), original);
    QCOMPARE(renamed.id(), QStringLiteral("G000002"));
    QCOMPARE(renamed.notes(), QStringLiteral("notes"));
    QVERIFY(renamed.isClosed());
    // Putting the first id back, G000001 to G000002 and back again, has to give a tag equal to the
    // original.
    QCOMPARE(CorvaniTag(original.id(), renamed), original);

    copy = original;
    QCOMPARE(copy, original);
    CorvaniTag moved(std::move(copy));
    QCOMPARE(moved, original);
    QCOMPARE(QVariant::fromValue(original).value<CorvaniTag>(), original);
}

QTEST_GUILESS_MAIN(CorvaniTagTest)

#include "corvanitagtest.moc"
