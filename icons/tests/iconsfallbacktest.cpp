/*
    Icons under themes that lack the mapped names: another name of the
    icon's row that the theme has is shown instead, and the pictures shipped
    into hicolor give every account and category row a picture under a theme
    that knows none of the names, the stock Breeze theme among them.
*/

#include "icons.h"
#include "namestheme.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(Icons::Icon)

namespace
{
using Icon = Icons::Icon;

// The icons that account, category and institution rows draw: the type
// pictures and the overlays painted on them.
const Icon RowIcons[] = {
    Icon::AccountTypesAsset,
    Icon::AccountTypesLiability,
    Icon::AccountTypesChecking,
    Icon::AccountTypesSavings,
    Icon::AccountTypesCash,
    Icon::AccountTypesCreditCard,
    Icon::AccountTypesLoan,
    Icon::AccountTypesLoanAsset,
    Icon::AccountTypesInvestments,
    Icon::AccountTypesIncome,
    Icon::AccountTypesExpense,
    Icon::AccountTypesEquity,
    Icon::Account,
    Icon::Institution,
    Icon::Reconciled,
    Icon::AccountTypesClosed,
    Icon::GoDown,
};

QString picturesFolder()
{
    return qEnvironmentVariable("ZVK_TEST_DATA_DIR") + QStringLiteral("/../pictures");
}

/// The shipped pictures laid out as an installed hicolor theme is.
class ShippedHicolor
{
public:
    ShippedHicolor()
    {
        const QString actions = m_folder.path() + QStringLiteral("/hicolor/scalable/actions");
        if (!m_folder.isValid() || !QDir().mkpath(actions))
            return;
        QFile index(m_folder.path() + QStringLiteral("/hicolor/index.theme"));
        if (!index.open(QIODevice::WriteOnly))
            return;
        index.write(
            "[Icon Theme]\nName=Hicolor\nDirectories=scalable/actions\n\n"
            "[scalable/actions]\nSize=22\nMinSize=8\nMaxSize=512\nType=Scalable\nContext=Actions\n");
        index.close();
        const QDir pictures(picturesFolder());
        const QStringList files = pictures.entryList({QStringLiteral("sc-actions-*.svg")}, QDir::Files);
        for (const QString &file : files) {
            const QString name = file.mid(int(qstrlen("sc-actions-")));
            if (!QFile::copy(pictures.filePath(file), actions + QLatin1Char('/') + name))
                return;
            m_names.append(name.chopped(4));
        }
        m_valid = !m_names.isEmpty();
    }

    bool isValid() const
    {
        return m_valid;
    }
    QString searchPath() const
    {
        return m_folder.path();
    }
    QStringList names() const
    {
        return m_names;
    }

private:
    QTemporaryDir m_folder;
    QStringList m_names;
    bool m_valid = false;
};

/// True when @p icon draws something at @p size: not empty, not wholly transparent.
bool hasInk(const QIcon &icon, int size)
{
    const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}
}

class IconsFallbackTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QPixmapCache::clear();
    }

    // Only where the theme lacks the mapped name does another name of the
    // row stand in; the mapping itself stays as it is.
    void otherNameOfTheRow_data()
    {
        QTest::addColumn<QStringList>("themeHas");
        QTest::addColumn<QString>("themeName");
        QTest::addColumn<Icon>("icon");
        QTest::addColumn<QString>("shows");

        const QString plain;
        const QString tessik = QStringLiteral("tessik");
        // An icon without a mapped name stays empty; first, since a tessik
        // mapping would leave it a name.
        QTest::newRow("unmapped stays empty") << QStringList{QStringLiteral("view-refresh"), QStringLiteral("refresh")} << plain << Icon::ViewRefresh
                                              << QString();
        QTest::newRow("mapped name present") << QStringList{QStringLiteral("bank"), QStringLiteral("view-bank")} << plain << Icon::Bank
                                             << QStringLiteral("bank");
        QTest::newRow("mapped name missing") << QStringList{QStringLiteral("view-bank")} << plain << Icon::Bank << QStringLiteral("view-bank");
        QTest::newRow("theme name missing, every-theme name present")
            << QStringList{QStringLiteral("account")} << tessik << Icon::Account << QStringLiteral("account");
        QTest::newRow("first present name in row order") << QStringList{QStringLiteral("view-categories-incomes"), QStringLiteral("view-income-categories")}
                                                         << plain << Icon::AccountTypesIncome << QStringLiteral("view-income-categories");
        QTest::newRow("name of another theme key") << QStringList{QStringLiteral("view-categories-expenditures")} << plain << Icon::AccountTypesExpense
                                                   << QStringLiteral("view-categories-expenditures");
        QTest::newRow("no name of the row present") << QStringList{QStringLiteral("bank")} << plain << Icon::AccountTypesAsset << QString();
    }

    void otherNameOfTheRow()
    {
        QFETCH(QStringList, themeHas);
        QFETCH(QString, themeName);
        QFETCH(Icon, icon);
        QFETCH(QString, shows);

        const NamesTheme theme(themeHas);
        QVERIFY(theme.isValid());
        theme.install();
        Icons::setUpMappings(themeName);

        const QIcon result = Icons::get(icon);
        if (shows.isEmpty()) {
            QVERIFY(!hasInk(result, 64));
            return;
        }
        const QImage picture = result.pixmap(64, 64).toImage();
        QVERIFY(!picture.isNull());
        QCOMPARE(theme.nameOf(picture.pixel(32, 32)), shows);
    }

    // Every shipped picture is drawn, at the sizes the views ask for.
    void shippedPicturesRender()
    {
        const ShippedHicolor hicolor;
        QVERIFY(hicolor.isValid());
        const QStringList names = hicolor.names();
        for (const QString &name : names) {
            const QIcon picture(hicolor.searchPath() + QStringLiteral("/hicolor/scalable/actions/") + name + QStringLiteral(".svg"));
            for (const int size : {16, 22, 64})
                QVERIFY2(hasInk(picture, size), qPrintable(QStringLiteral("%1 at %2").arg(name).arg(size)));
        }
    }

    // A theme that knows none of the names still shows every row's picture:
    // the shipped ones, found in hicolor as any theme's last resort.
    void rowsShowPicturesUnderAnyTheme_data()
    {
        QTest::addColumn<QString>("themeName");
        QTest::newRow("no theme word") << QString();
        QTest::newRow("morvane") << QStringLiteral("morvane");
        QTest::newRow("tessik") << QStringLiteral("tessik");
    }

    void rowsShowPicturesUnderAnyTheme()
    {
        QFETCH(QString, themeName);
        // The theme holds only the arrow, as most stock themes do.
        const NamesTheme theme({QStringLiteral("go-down")});
        const ShippedHicolor hicolor;
        QVERIFY(theme.isValid() && hicolor.isValid());
        theme.install();
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << hicolor.searchPath());
        Icons::setUpMappings(themeName);

        for (const Icon icon : RowIcons)
            QVERIFY2(hasInk(Icons::get(icon), 22), qPrintable(QString::number(static_cast<int>(icon))));
    }

    // The stock theme as a user has it, with the libraries' pictures
    // installed into hicolor.
    void rowsShowPicturesUnderBreeze()
    {
        const QString system = QStringLiteral("/usr/share/icons");
        if (!QFile::exists(system + QStringLiteral("/breeze/index.theme")))
            QSKIP("the Breeze icon theme is not installed (tools/install-deps installs it)");
        const ShippedHicolor hicolor;
        QVERIFY(hicolor.isValid());
        QIcon::setThemeSearchPaths({system, hicolor.searchPath()});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(QStringLiteral("breeze"));
        Icons::setUpMappings(QStringLiteral("breeze"));

        for (const Icon icon : RowIcons)
            QVERIFY2(hasInk(Icons::get(icon), 22), qPrintable(QString::number(static_cast<int>(icon))));
        // Breeze has the bank under its other name only.
        QCOMPARE(Icons::get(Icon::Bank).name(), QStringLiteral("view-bank"));
        QVERIFY(hasInk(Icons::get(Icon::Bank), 22));
    }
};

QTEST_MAIN(IconsFallbackTest)
#include "iconsfallbacktest.moc"
