/*
    Every icon value under every kind of theme name: the name the theme is
    asked for, and for composites which two pictures are drawn into which
    corner.
*/

#include "iconexpectations.h"
#include "icons.h"
#include "namestheme.h"

#include <QHash>
#include <QPixmap>
#include <QTest>

#include <memory>

class IconsMappingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void expectationsAreComplete();
    void resolvesUnderEveryTheme_data();
    void resolvesUnderEveryTheme();

private:
    std::unique_ptr<NamesTheme> m_theme;
};

namespace
{
const char *const ThemeWords[] = {nullptr, "morvane", "fendro", "tessik"};

// The theme key whose word the theme name holds, 0 for none.
int themeKeyOf(const QString &themeName)
{
    for (int key = 1; key < 4; ++key) {
        if (themeName.contains(QLatin1String(ThemeWords[key]), Qt::CaseInsensitive))
            return key;
    }
    return 0;
}

const Expected::Named *namedRow(Icons::Icon icon)
{
    for (const auto &row : Expected::NamedIcons) {
        if (row.icon == icon)
            return &row;
    }
    return nullptr;
}

QString expectedName(const Expected::Named &row, int key)
{
    if (key != 0 && row.names[key])
        return QLatin1String(row.names[key]);
    return QLatin1String(row.names[0]);
}
}

void IconsMappingTest::initTestCase()
{
    m_theme = std::make_unique<NamesTheme>(NamesTheme::allExpectedNames());
    QVERIFY(m_theme->isValid());
    m_theme->install();
}

void IconsMappingTest::expectationsAreComplete()
{
    // Guards the expectations themselves: each value once, with its number.
    QVector<int> seen(Expected::IconCount, 0);
    std::array<int, 4> perKey{};
    for (const auto &row : Expected::NamedIcons) {
        QCOMPARE(static_cast<int>(row.icon), row.value);
        ++seen[row.value];
        for (int key = 0; key < 4; ++key)
            perKey[key] += row.names[key] ? 1 : 0;
    }
    for (const auto &row : Expected::CompositeIcons) {
        QCOMPARE(static_cast<int>(row.icon), row.value);
        ++seen[row.value];
        QVERIFY(namedRow(row.base));
        QVERIFY(namedRow(row.overlay));
    }
    QCOMPARE(static_cast<int>(Icons::Icon::Unmapped), 119);
    ++seen[119];
    QCOMPARE(seen, QVector<int>(Expected::IconCount, 1));
    QCOMPARE(int(std::size(Expected::NamedIcons)), 123);
    QCOMPARE(int(std::size(Expected::CompositeIcons)), 29);
    QCOMPARE(perKey, (std::array<int, 4>{122, 47, 14, 37}));
    // Callers derive the closed-account icon from the reconciled one.
    QCOMPARE(static_cast<int>(Icons::Icon::Reconciled) + 1, static_cast<int>(Icons::Icon::AccountTypesClosed));
}

void IconsMappingTest::resolvesUnderEveryTheme_data()
{
    QTest::addColumn<QString>("themeName");

    QTest::newRow("empty") << QString();
    QTest::newRow("no theme word") << QStringLiteral("breeze-dark");
    QTest::newRow("morvane") << QStringLiteral("morvane");
    QTest::newRow("morvane in capitals") << QStringLiteral("MORVANE");
    QTest::newRow("morvane inside") << QStringLiteral("Old-Morvane-Light");
    QTest::newRow("fendro") << QStringLiteral("fendro");
    QTest::newRow("fendro mixed case") << QStringLiteral("FenDro 2");
    QTest::newRow("tessik") << QStringLiteral("tessik");
    QTest::newRow("tessik with suffix") << QStringLiteral("tessik-dark");
    QTest::newRow("tessik among letters") << QStringLiteral("xTESSIKx");
    // Back to plain names after themed ones.
    QTest::newRow("empty again") << QString();
}

void IconsMappingTest::resolvesUnderEveryTheme()
{
    QFETCH(QString, themeName);
    Icons::setUpMappings(themeName);
    const int key = themeKeyOf(themeName);

    QStringList wrong;
    for (const auto &row : Expected::NamedIcons) {
        // Without a name for this theme the icon keeps what an earlier call
        // gave it; the start-up test follows that history.
        if (!row.names[0] && !(key && row.names[key]))
            continue;
        const QString expected = expectedName(row, key);
        const QString actual = Icons::get(row.icon).name();
        if (actual != expected)
            wrong << QStringLiteral("%1: %2 instead of %3").arg(QString::number(row.value), actual, expected);
    }

    for (const auto &row : Expected::CompositeIcons) {
        const QString base = expectedName(*namedRow(row.base), key);
        const QString overlay = expectedName(*namedRow(row.overlay), key);
        const QImage picture = Icons::get(row.icon).pixmap(64, 64).toImage();
        if (picture.size() != QSize(64, 64)) {
            wrong << QStringLiteral("%1: no 64x64 picture").arg(row.value);
            continue;
        }
        // The top-left quarter is never covered; the overlay fills one of
        // the right-hand quarters and leaves the other to the base.
        const QPoint covered = row.corner == Qt::TopRightCorner ? QPoint(48, 16) : QPoint(48, 48);
        const QPoint bare = row.corner == Qt::TopRightCorner ? QPoint(48, 48) : QPoint(48, 16);
        const QString actual =
            QStringLiteral("%1 %2 %3").arg(m_theme->nameOf(picture.pixel(8, 8)), m_theme->nameOf(picture.pixel(bare)), m_theme->nameOf(picture.pixel(covered)));
        const QString expected = QStringLiteral("%1 %1 %2").arg(base, overlay);
        if (actual != expected)
            wrong << QStringLiteral("%1: %2 instead of %3").arg(QString::number(row.value), actual, expected);
    }

    if (!Icons::get(Icons::Icon::Unmapped).isNull())
        wrong << QStringLiteral("119 is not empty");

    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

QTEST_MAIN(IconsMappingTest)
#include "iconsmappingtest.moc"
