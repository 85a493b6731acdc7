/*
    What the registry gives before and across the first calls of
    setUpMappings. The name map lives for the whole process and is never
    cleared, so the order of the steps matters and they share one function.
*/

#include "icons.h"
#include "namestheme.h"

#include <QTest>

class IconsStartupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mappingsAcrossCalls();
};

void IconsStartupTest::mappingsAcrossCalls()
{
    // A theme with a picture for every name an icon can have, so that an
    // empty icon below means that no name was asked for.
    const NamesTheme theme(NamesTheme::allExpectedNames());
    QVERIFY(theme.isValid());
    theme.install();
    QVERIFY(!QIcon::fromTheme(QStringLiteral("refresh")).isNull());

    // Before the host names its theme nothing resolves, composites included.
    QStringList notEmpty;
    for (int value = 0; value < 153; ++value) {
        if (!Icons::get(static_cast<Icons::Icon>(value)).isNull())
            notEmpty << QString::number(value);
    }
    QVERIFY2(notEmpty.isEmpty(), qPrintable(notEmpty.join(QLatin1Char(' '))));

    // No theme word: every-theme names; the one icon without such a name
    // stays empty.
    Icons::setUpMappings(QString());
    QCOMPARE(Icons::get(Icons::Icon::Bank).name(), QStringLiteral("bank"));
    QVERIFY(!Icons::get(Icons::Icon::BankListAdd).isNull());
    QVERIFY(Icons::get(Icons::Icon::ViewRefresh).isNull());
    Icons::setUpMappings(QStringLiteral("plain-dark"));
    QVERIFY(Icons::get(Icons::Icon::ViewRefresh).isNull());
    // Names of a theme that is not active do not leak in.
    Icons::setUpMappings(QStringLiteral("fendro"));
    QVERIFY(Icons::get(Icons::Icon::ViewRefresh).isNull());

    Icons::setUpMappings(QStringLiteral("morvane"));
    QCOMPARE(Icons::get(Icons::Icon::ViewRefresh).name(), QStringLiteral("refresh"));
    QCOMPARE(Icons::get(Icons::Icon::Bank).name(), QStringLiteral("view-bank"));

    // A later theme without a name for it leaves the earlier one in place,
    // while icons with an every-theme name take it again.
    Icons::setUpMappings(QStringLiteral("fendro"));
    QCOMPARE(Icons::get(Icons::Icon::ViewRefresh).name(), QStringLiteral("refresh"));
    QCOMPARE(Icons::get(Icons::Icon::Bank).name(), QStringLiteral("bank"));
    Icons::setUpMappings(QString());
    QCOMPARE(Icons::get(Icons::Icon::ViewRefresh).name(), QStringLiteral("refresh"));

    Icons::setUpMappings(QStringLiteral("tessik"));
    QCOMPARE(Icons::get(Icons::Icon::ViewRefresh).name(), QStringLiteral("view-refresh"));
    QVERIFY(Icons::get(Icons::Icon::Unmapped).isNull());
}

QTEST_MAIN(IconsStartupTest)
#include "iconsstartuptest.moc"
