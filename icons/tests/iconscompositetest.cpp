/*
    Composite icons drawn on the pictures of the shipped test theme: where
    the overlay lands on bases of several sizes, what the pixmap cache holds
    afterwards, and what is drawn when the theme lacks one of the two.
*/

#include "icons.h"
#include "logcatcher.h"
#include "testicontheme.h"

#include <QPixmap>
#include <QPixmapCache>
#include <QTest>

Q_DECLARE_METATYPE(Icons::Icon)

class IconsCompositeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void overlayGeometry_data();
    void overlayGeometry();
    void basePictureStaysBare();
    void alternatesShareOneKey_data();
    void alternatesShareOneKey();
    void missingPictures_data();
    void missingPictures();
};

namespace
{
QImage imageOf(const QIcon &icon)
{
    return icon.pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage cachedImage(const QString &key)
{
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture))
        return QImage();
    return picture.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The pixel colours of a theme picture: its body, and its top-left quarter.
QRgb body(const QImage &picture)
{
    return picture.pixel(picture.width() - 1, picture.height() - 1);
}

QRgb mark(const QImage &picture)
{
    return picture.pixel(0, 0);
}
}

void IconsCompositeTest::initTestCase()
{
    TestIconTheme::install();
}

void IconsCompositeTest::init()
{
    QPixmapCache::clear();
}

void IconsCompositeTest::overlayGeometry_data()
{
    QTest::addColumn<QString>("themeName");
    QTest::addColumn<Icons::Icon>("icon");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QString>("overlayName");
    QTest::addColumn<QRect>("quarter");

    // Under the morvane names the ledger and budget bases are pictures of 48
    // and 63 pixels in the test theme.
    QTest::newRow("64, bottom right") << QString() << Icons::Icon::AccountGoDown << QStringLiteral("account") << QStringLiteral("go-down")
                                      << QRect(32, 32, 32, 32);
    QTest::newRow("64, top right") << QString() << Icons::Icon::AccountListAdd << QStringLiteral("account") << QStringLiteral("list-add")
                                   << QRect(32, 0, 32, 32);
    QTest::newRow("48, bottom right") << QStringLiteral("morvane") << Icons::Icon::LedgerDocumentEdit << QStringLiteral("view-financial-transfer")
                                      << QStringLiteral("document-edit") << QRect(24, 24, 24, 24);
    QTest::newRow("48, top right") << QStringLiteral("morvane") << Icons::Icon::LedgerListAdd << QStringLiteral("view-financial-transfer")
                                   << QStringLiteral("list-add") << QRect(24, 0, 24, 24);
    QTest::newRow("63, bottom right") << QStringLiteral("morvane") << Icons::Icon::BudgetEditDelete << QStringLiteral("view-time-schedule-calculus")
                                      << QStringLiteral("edit-delete") << QRect(31, 31, 31, 31);
    QTest::newRow("63, top right") << QStringLiteral("morvane") << Icons::Icon::BudgetListAdd << QStringLiteral("view-time-schedule-calculus")
                                   << QStringLiteral("list-add") << QRect(31, 0, 31, 31);
}

void IconsCompositeTest::overlayGeometry()
{
    QFETCH(QString, themeName);
    QFETCH(Icons::Icon, icon);
    QFETCH(QString, baseName);
    QFETCH(QString, overlayName);
    QFETCH(QRect, quarter);

    Icons::setUpMappings(themeName);
    const QImage base = TestIconTheme::picture(baseName);
    const QImage overlay = TestIconTheme::picture(overlayName);
    QVERIFY(!base.isNull() && !overlay.isNull());

    const QImage composite = imageOf(Icons::get(icon));
    QCOMPARE(composite.size(), base.size());

    // Outside the quarter the base is untouched, down to the last row and
    // column that an off-by-one quarter would cover.
    for (int y = 0; y < composite.height(); ++y) {
        for (int x = 0; x < composite.width(); ++x) {
            if (!quarter.contains(x, y) && composite.pixel(x, y) != base.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("base changed at %1,%2").arg(x).arg(y)));
        }
    }

    // The whole overlay is scaled into the quarter, not cut off: its marked
    // top-left quarter shrinks to the quarter's top-left part.
    const int half = quarter.width() / 2;
    QCOMPARE(composite.pixel(quarter.topLeft()), mark(overlay));
    QCOMPARE(composite.pixel(quarter.topLeft() + QPoint(half / 2, half / 2)), mark(overlay));
    QCOMPARE(composite.pixel(quarter.topLeft() + QPoint(half + half / 2, half + half / 2)), body(overlay));
    QCOMPARE(composite.pixel(quarter.bottomRight()), body(overlay));
    QCOMPARE(composite.pixel(quarter.topRight()), body(overlay));
    QCOMPARE(composite.pixel(quarter.bottomLeft()), body(overlay));

    // Kept under the two names joined.
    QCOMPARE(cachedImage(baseName + overlayName), composite);
}

void IconsCompositeTest::basePictureStaysBare()
{
    Icons::setUpMappings(QString());
    const QImage first = imageOf(Icons::get(Icons::Icon::AccountListAdd));
    const QImage second = imageOf(Icons::get(Icons::Icon::AccountEditDelete));
    QVERIFY(first != second);

    const QImage account = TestIconTheme::picture(QStringLiteral("account"));
    QCOMPARE(cachedImage(QStringLiteral("account")), account);
    // Both overlays went onto a bare copy: the other corner shows no trace.
    QCOMPARE(second.pixel(40, 8), body(account));
    QCOMPARE(first.pixel(40, 40), body(account));
}

void IconsCompositeTest::alternatesShareOneKey_data()
{
    QTest::addColumn<Icons::Icon>("first");
    QTest::addColumn<Icons::Icon>("second");
    QTest::addColumn<QString>("compositeKey");

    QTest::newRow("account") << Icons::Icon::AccountGoDown << Icons::Icon::AccountGoDownAlt << QStringLiteral("accountgo-down");
    QTest::newRow("investment") << Icons::Icon::InvestmentGoDown << Icons::Icon::InvestmentGoDownAlt << QStringLiteral("investmentgo-down");
}

void IconsCompositeTest::alternatesShareOneKey()
{
    QFETCH(Icons::Icon, first);
    QFETCH(Icons::Icon, second);
    QFETCH(QString, compositeKey);

    Icons::setUpMappings(QString());
    const QImage drawn = imageOf(Icons::get(first));
    QCOMPARE(cachedImage(compositeKey), drawn);

    // Once drawn, the picture comes from the cache and is not drawn again:
    // whatever the cache holds under the key is what both values show.
    QPixmap marker(64, 64);
    marker.fill(Qt::magenta);
    QVERIFY(QPixmapCache::insert(compositeKey, marker));
    QCOMPARE(imageOf(Icons::get(second)), marker.toImage().convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(imageOf(Icons::get(first)), marker.toImage().convertToFormat(QImage::Format_ARGB32));
}

void IconsCompositeTest::missingPictures_data()
{
    QTest::addColumn<QString>("themeName");
    QTest::addColumn<Icons::Icon>("icon");
    QTest::addColumn<QString>("compositeKey");
    QTest::addColumn<QString>("shows");

    // fendro names the edit sign "text-editor", which the test theme lacks.
    QTest::newRow("overlay missing") << QStringLiteral("fendro") << Icons::Icon::AccountDocumentEdit << QStringLiteral("accounttext-editor")
                                     << QStringLiteral("account");
    // tessik draws the account base under another name; its download sign is
    // missing.
    QTest::newRow("new names drawn anew") << QStringLiteral("tessik") << Icons::Icon::AccountGoDown << QStringLiteral("view-bank-accountedit-download")
                                          << QStringLiteral("view-bank-account");
    // tessik calls the bank "view-bank", which the test theme lacks.
    QTest::newRow("base missing") << QStringLiteral("tessik") << Icons::Icon::BankListAdd << QStringLiteral("view-banklist-add") << QString();
}

void IconsCompositeTest::missingPictures()
{
    QFETCH(QString, themeName);
    QFETCH(Icons::Icon, icon);
    QFETCH(QString, compositeKey);
    QFETCH(QString, shows);

    // Drawn first under the plain names, so that a stale picture would show.
    Icons::setUpMappings(QString());
    QVERIFY(!Icons::get(icon).isNull());

    const LogCatcher log;
    Icons::setUpMappings(themeName);
    const QIcon result = Icons::get(icon);
    if (shows.isEmpty()) {
        QVERIFY(result.isNull());
        QVERIFY(cachedImage(compositeKey).isNull());
    } else {
        const QImage bare = TestIconTheme::picture(shows);
        QCOMPARE(imageOf(result), bare);
        QCOMPARE(cachedImage(compositeKey), bare);
        QCOMPARE(cachedImage(shows), bare);
    }
    QCOMPARE(log.entries().size(), 0);
}

QTEST_MAIN(IconsCompositeTest)
#include "iconscompositetest.moc"
