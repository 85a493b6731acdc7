/*
    The file cache of application icons: which keys it takes, the files it
    writes in the test cache location, round trips of real pictures, and the
    names it refuses because they would reach outside the cache folder.
*/

#include "icons.h"
#include "logcatcher.h"
#include "testicontheme.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>
#include <QTest>

// Runs the store and load functions against a real folder in Qt's test location. init() removes
// that folder before each test, so a test can tell from its mere existence whether a call touched
// the disk.
class IconsCacheTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void storeAndLoad_data();
    void storeAndLoad();
    void secondStoreReplacesFile();
    void enumKeys_data();
    void enumKeys();
    void malformedKeys_data();
    void malformedKeys();
    void unsafeNames_data();
    void unsafeNames();
    void unusableCacheFolder();
    void unusableFiles();

private:
    // Full paths of the files at any depth under folder, sorted; folders themselves are not
    // listed. Two results can be compared to show that nothing was added or removed.
    QStringList filesBelow(const QString &folder) const;
    QString m_cacheFolder;
};

namespace
{
// Brings stored, loaded and built-in icons to the same size and pixel format, so that QCOMPARE
// sees only differences in the picture.
QImage smallPicture(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Plants a valid picture without going through the cache. The format is named because the paths
// used here have no image suffix to choose it by.
bool writePicture(const QString &path)
{
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    return picture.save(path, "PNG");
}
}

void IconsCacheTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("zvk-iconcache-test"));
    TestIconTheme::install();
    Icons::setUpMappings(QString());

    m_cacheFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // The tests remove this folder; make sure it is the test location.
    QVERIFY2(m_cacheFolder.startsWith(QDir::homePath() + QStringLiteral("/.qttest/")), qPrintable(m_cacheFolder));
    // The application name is the last part of the path, so removing the folder cannot touch the
    // cache of another test.
    QVERIFY(m_cacheFolder.endsWith(QStringLiteral("/zvk-iconcache-test")));
}

void IconsCacheTest::init()
{
    // unusableCacheFolder() leaves a plain file at this path, which removeRecursively() is not
    // meant for; hence both calls.
    QFile::remove(m_cacheFolder);
    QDir(m_cacheFolder).removeRecursively();
    QVERIFY(!QFileInfo::exists(m_cacheFolder));
}

QStringList IconsCacheTest::filesBelow(const QString &folder) const
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // QDirIterator gives no fixed order, and the lists are compared element by element.
    files.sort();
    return files;
}

// The file name is the type, a hyphen and the name, split at the first colon: "logo:x:y" becomes
// "logo-x:y". Case, blanks and dots are kept as they are.
void IconsCacheTest::storeAndLoad_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("plain") << QStringLiteral("logo:acme") << QStringLiteral("logo-acme");
    // Only the exact lower-case type is built in.
    QTest::newRow("enum with a capital") << QStringLiteral("Enum:Bank") << QStringLiteral("Enum-Bank");
    QTest::newRow("mixed-case type") << QStringLiteral("LoGo:x") << QStringLiteral("LoGo-x");
    QTest::newRow("two colons") << QStringLiteral("logo:x:y") << QStringLiteral("logo-x:y");
    QTest::newRow("blanks in the name") << QStringLiteral("logo:Acme Bank ") << QStringLiteral("logo-Acme Bank ");
    // Would come out changed if the file name were put together by chained arg() calls, which
    // would take the %1 in the name for a place marker.
    QTest::newRow("per cent signs") << QStringLiteral("logo:%1%2") << QStringLiteral("logo-%1%2");
    // Only the part before the line break counts, so this key shares its file with "logo:first".
    QTest::newRow("ends at a line break") << QStringLiteral("logo:first\nsecond") << QStringLiteral("logo-first");
    QTest::newRow("image suffix in the name") << QStringLiteral("logo:chart.svg") << QStringLiteral("logo-chart.svg");
    QTest::newRow("dots inside the name") << QStringLiteral("logo:a..b") << QStringLiteral("logo-a..b");
    QTest::newRow("leading dot") << QStringLiteral("logo:.hidden") << QStringLiteral("logo-.hidden");
}

void IconsCacheTest::storeAndLoad()
{
    QFETCH(QString, key);
    QFETCH(QString, fileName);

    // A 64 pixel picture, stored at 16 pixels.
    const QIcon icon = Icons::get(Icons::Icon::Account);
    const QImage expected = smallPicture(icon);
    QCOMPARE(expected.size(), QSize(16, 16));

    QVERIFY(Icons::storeIconInApplicationCache(key, icon));
    QCOMPARE(QDir(m_cacheFolder).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});

    QImageReader file(m_cacheFolder + QLatin1Char('/') + fileName);
    // The file names carry no suffix or, as with "logo-chart.svg", a misleading one; the content
    // has to decide that this is a PNG.
    file.setDecideFormatFromContent(true);
    QCOMPARE(file.format(), QByteArray("png"));
    QCOMPARE(file.size(), QSize(16, 16));

    const QIcon loaded = Icons::loadIconFromApplicationCache(key);
    QVERIFY(!loaded.isNull());
    // Exactly one size, so the larger picture of the original icon was not kept.
    QCOMPARE(loaded.availableSizes(), QList<QSize>{QSize(16, 16)});
    QCOMPARE(smallPicture(loaded), expected);
}

// Storing under a key that is already taken must replace the picture, leaving neither the old one
// nor a second file.
void IconsCacheTest::secondStoreReplacesFile()
{
    const QString key = QStringLiteral("logo:bank");
    QVERIFY(Icons::storeIconInApplicationCache(key, Icons::get(Icons::Icon::Account)));
    const QIcon institution = Icons::get(Icons::Icon::Institution);
    QVERIFY(Icons::storeIconInApplicationCache(key, institution));

    QCOMPARE(QDir(m_cacheFolder).entryList(QDir::Files), QStringList{QStringLiteral("logo-bank")});
    QCOMPARE(smallPicture(Icons::loadIconFromApplicationCache(key)), smallPicture(institution));
}

void IconsCacheTest::enumKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("builtIn");

    QTest::newRow("Bank") << QStringLiteral("enum:Bank") << true;
    // Built-in names are exact.
    QTest::newRow("bank in lower case") << QStringLiteral("enum:bank") << false;
    QTest::newRow("unknown name") << QStringLiteral("enum:Other") << false;
    // Nothing of an enum key ever reaches the file system.
    QTest::newRow("path-like name") << QStringLiteral("enum:x/../y") << false;
}

void IconsCacheTest::enumKeys()
{
    QFETCH(QString, key);
    QFETCH(bool, builtIn);

    // Answers true even for names that are not built in, such as "enum:Other"; only loading tells
    // them apart.
    QVERIFY(Icons::storeIconInApplicationCache(key, Icons::get(Icons::Icon::Account)));
    QVERIFY(!QFileInfo::exists(m_cacheFolder));

    const QIcon loaded = Icons::loadIconFromApplicationCache(key);
    if (builtIn) {
        QVERIFY(!loaded.isNull());
        // The theme name shows that the built-in icon was returned, and not the Account icon
        // passed to the store above.
        QCOMPARE(loaded.name(), Icons::get(Icons::Icon::Bank).name());
        QCOMPARE(smallPicture(loaded), smallPicture(Icons::get(Icons::Icon::Bank)));
    } else {
        QVERIFY(loaded.isNull());
    }
}

// A key needs a type made of letters, a colon and at least one character of name before any line
// break. Each row breaks one of these rules.
void IconsCacheTest::malformedKeys_data()
{
    QTest::addColumn<QString>("key");

    QTest::newRow("empty name") << QStringLiteral("logo:");
    QTest::newRow("digit in type") << QStringLiteral("4x:y");
    QTest::newRow("no colon") << QStringLiteral("logo");
    QTest::newRow("leading blank") << QStringLiteral(" logo:x");
    QTest::newRow("no type") << QStringLiteral(":x");
    QTest::newRow("blank in type") << QStringLiteral("lo go:x");
    QTest::newRow("line break right after colon") << QStringLiteral("logo:\nx");
    QTest::newRow("empty key") << QString();
}

void IconsCacheTest::malformedKeys()
{
    QFETCH(QString, key);

    QVERIFY(!Icons::storeIconInApplicationCache(key, Icons::get(Icons::Icon::Account)));
    QVERIFY(Icons::loadIconFromApplicationCache(key).isNull());
    // Refused before the cache folder is even made.
    QVERIFY(!QFileInfo::exists(m_cacheFolder));
}

void IconsCacheTest::unsafeNames_data()
{
    QTest::addColumn<QString>("name");

    // With a folder logo-x in the cache this would land beside the cache.
    QTest::newRow("climbs out") << QStringLiteral("x/../../escaped");
    QTest::newRow("slash") << QStringLiteral("x/inner");
    QTest::newRow("backslash") << QStringLiteral("x\\inner");
    // Built from pieces because a NUL inside the literal is easy to misread. C file functions
    // would end the path there and reach "logo-x" instead.
    QTest::newRow("NUL") << (QStringLiteral("x") + QChar(0) + QStringLiteral("inner"));
    QTest::newRow("dot") << QStringLiteral(".");
    QTest::newRow("dot dot") << QStringLiteral("..");
}

void IconsCacheTest::unsafeNames()
{
    QFETCH(QString, name);

    // Makes "logo-x/../../escaped" a path that can be resolved: into logo-x, back to the cache
    // folder, then up to its parent. Without the folder the store could fail merely because the
    // path does not exist.
    QVERIFY(QDir().mkpath(m_cacheFolder + QStringLiteral("/logo-x")));
    const QString outside = QFileInfo(m_cacheFolder).path();
    // Taken from the parent of the cache folder, so that a file landing beside the cache is
    // noticed as well as one inside it.
    const QStringList before = filesBelow(outside);
    const QString key = QStringLiteral("logo:") + name;
    const LogCatcher log;

    QVERIFY(!Icons::storeIconInApplicationCache(key, Icons::get(Icons::Icon::Account)));
    QCOMPARE(filesBelow(outside), before);

    // Not read either, even when a picture lies where the name points.
    const QString target = m_cacheFolder + QStringLiteral("/logo-") + name;
    // No file can have a NUL in its name, so for that row there is nothing to plant.
    const bool planted = !name.contains(QChar(0));
    if (planted)
        QVERIFY(writePicture(target));
    QVERIFY(Icons::loadIconFromApplicationCache(key).isNull());
    // For "x/../../escaped" the planted file lies outside the cache folder, where init() would not
    // remove it.
    if (planted)
        QVERIFY(QFile::remove(target));
    // Refusing a name is a normal answer and must not log anything.
    QCOMPARE(log.entries().size(), 0);
}

void IconsCacheTest::unusableCacheFolder()
{
    // A file where the cache folder belongs: the folder cannot be made.
    QVERIFY(QDir().mkpath(QFileInfo(m_cacheFolder).path()));
    QVERIFY(writePicture(m_cacheFolder));

    QVERIFY(!Icons::storeIconInApplicationCache(QStringLiteral("logo:x"), Icons::get(Icons::Icon::Account)));
    QVERIFY(Icons::loadIconFromApplicationCache(QStringLiteral("logo:x")).isNull());
    // Built-in icons need no folder.
    QVERIFY(Icons::storeIconInApplicationCache(QStringLiteral("enum:Bank"), Icons::get(Icons::Icon::Account)));
    // The same call that fails for "logo:x" works here, since an enum key is answered from the
    // name map.
    QVERIFY(!Icons::loadIconFromApplicationCache(QStringLiteral("enum:Bank")).isNull());
}

void IconsCacheTest::unusableFiles()
{
    const LogCatcher log;

    // Nothing to store, nothing stored.
    QVERIFY(!Icons::storeIconInApplicationCache(QStringLiteral("logo:nothing"), QIcon()));
    // Unmapped gives an empty icon, so it must be refused just like QIcon() above. No empty file
    // may be left behind either.
    QVERIFY(!Icons::storeIconInApplicationCache(QStringLiteral("logo:unmapped"), Icons::get(Icons::Icon::Unmapped)));
    QCOMPARE(QDir(m_cacheFolder).entryList(QDir::Files), QStringList());

    QVERIFY(Icons::loadIconFromApplicationCache(QStringLiteral("logo:absent")).isNull());

    // A folder in the file's place can be neither written nor read.
    QVERIFY(QDir().mkpath(m_cacheFolder + QStringLiteral("/logo-folder")));
    QVERIFY(!Icons::storeIconInApplicationCache(QStringLiteral("logo:folder"), Icons::get(Icons::Icon::Account)));
    QVERIFY(Icons::loadIconFromApplicationCache(QStringLiteral("logo:folder")).isNull());

    // Relies on the mkpath() above, which also made the cache folder; nothing has been stored in
    // this test that could have created it.
    QFile broken(m_cacheFolder + QStringLiteral("/logo-broken"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closing writes the buffered bytes out, so that the load below meets the broken content and
    // not an empty file.
    broken.close();
    QVERIFY(Icons::loadIconFromApplicationCache(QStringLiteral("logo:broken")).isNull());

    QCOMPARE(log.entries().size(), 0);
}

QTEST_MAIN(IconsCacheTest)
#include "iconscachetest.moc"
