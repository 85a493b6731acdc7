// The CSV import configuration file: creation, version check, migration of
// the old layout (with the question about unknown profiles), the lists of
// profile names and the current profile.

#include "csvimportercore.h"

#include "bankingprofile.h"
#include "investmentprofile.h"
#include "pricesprofile.h"

#include "csvtestutils.h"
#include "logcatcher.h"
#include "modalboxcloser.h"

#include <KConfig>
#include <KConfigGroup>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using CSVTest::configPath;
using CSVTest::strings;
using CSVTest::writeConfig;

// Runs the importer core against a configuration file on disk and compares what is in that file
// afterwards. A typical test writes a raw config text, constructs a CSVImporterCore, which checks
// the version and migrates as it is set up, and then reads the groups back through helpers that
// open the file afresh. Questions raised by the migration go to a handler installed in init(),
// which takes its replies from a queue the test has filled beforehand and notes the profile names
// it was asked about. cleanup() then checks that the queue was used up.
Q_DECLARE_METATYPE(Profile)
Q_DECLARE_METATYPE(ProfileAction)

namespace
{
// Parses the file anew on each call, so a test compares what reached the disk and not the state of
// a core. SimpleConfig keeps system-wide and global KDE settings out of the result. A group that
// does not exist gives an empty map.
QMap<QString, QString> groupEntries(const QString &group)
{
    KConfig config(configPath(), KConfig::SimpleConfig);
    return config.group(group).entryMap();
}

QStringList groupNames()
{
    KConfig config(configPath(), KConfig::SimpleConfig);
    QStringList names = config.groupList();
    // Sorted so that callers can compare against a fixed list, whatever order the groups have in
    // the file.
    names.sort();
    return names;
}

// A missing key and a key with an empty value both come back as an empty string. Where the
// difference matters, a test has to look at groupEntries() with contains() or keys() instead.
QString entry(const QString &group, const QString &key)
{
    return groupEntries(group).value(key);
}

/// An old-layout file listing @p names, each with the given "FileType".
QByteArray oldLayoutFile(const QList<QPair<QString, QString>> &profiles)
{
    QStringList names;
    QByteArray groups;
    for (const auto &profile : profiles) {
        names.append(profile.first);
        groups +=
            "[Profiles-" + profile.first.toUtf8() + "]\nFileType=" + profile.second.toUtf8() + "\nProfileName=" + profile.first.toUtf8() + "\nDateCol=0\n";
    }
    // The single pair U, Other gives BankNames=U and one group [Profiles-U] with FileType=Other.
    // The names are joined without escaping, so a name with a comma would be read as two.
    return "[BankProfiles]\nBankNames=" + names.join(QLatin1Char(',')).toUtf8() + "\n" + groups;
}
}

// Qt Test runs the test functions on one object, so the fields below outlive a single test and are
// reset in init(). A test that constructs several cores has to clear m_asked itself in between.
class CSVConfigTest : public QObject
{
    Q_OBJECT

private:
    // Replies still to be given, taken from the front, one for each question. A test must queue
    // exactly as many as it expects questions, as cleanup() fails on leftovers.
    QList<QDialogButtonBox::StandardButton> m_answers;
    // Profile names in the order they were asked about; a question that is repeated appears again.
    QStringList m_asked;
    // Optional hook that runs in the middle of a migration, before the reply is returned. It lets
    // a test look at files that may be gone once the constructor has finished.
    std::function<void()> m_whileAsked;

    // For tests interested in the file alone: the core is destroyed again on return, and what it
    // did to the configuration stays on disk.
    void construct()
    {
        const CSVImporterCore core;
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void freshFile();
    void versions_data();
    void versions();
    void newerVersion_data();
    void newerVersion();
    void oldLayout();
    void namesWithoutGroupAreDropped();
    void noToAllKeepsTheUnknownUntilAnswered();
    void otherAnswerAsksAgain();
    void backupBesideTheFile();
    void questionInItsDialog();
    void readMiscSettings();
    void profilesAction_data();
    void profilesAction();
    void profileFactory_data();
    void profileFactory();
    void profileFactoryLeavesTheCallersProfile();
};

void CSVConfigTest::initTestCase()
{
    // Points Qt's standard locations to test directories, so the user's own configuration is left
    // alone. This has to happen before the first core is made.
    QStandardPaths::setTestModeEnabled(true);
}

void CSVConfigTest::init()
{
    // freshFile() writes no file of its own and expects to see what the core creates, so nothing
    // may be left over from the test before.
    CSVTest::removeConfig();
    m_answers.clear();
    m_asked.clear();
    m_whileAsked = nullptr;
    // The handler is set on the class and not on one core, so it serves each core that a test
    // constructs. It captures this object, which is one reason why cleanup() takes it away again.
    CSVImporterCore::setMigrationQuestion([this](const QString &fileName, const QString &profileName) {
        m_asked.append(profileName);
        if (!fileName.endsWith(QLatin1String("csvimporterrc"))) {
            qWarning("asked about the file %s", qPrintable(fileName));
        }
        if (m_whileAsked) {
            m_whileAsked();
        }
        // takeFirst() must not be called on an empty list. NoToAll is the reply that ends the
        // questions for the remaining profiles too, so a test with too few answers finishes with a
        // warning instead of being asked on and on.
        if (m_answers.isEmpty()) {
            qWarning("asked about %s without an answer", qPrintable(profileName));
            return QDialogButtonBox::NoToAll;
        }
        return m_answers.takeFirst();
    });
}

void CSVConfigTest::cleanup()
{
    // Comes before the check, because a failing QVERIFY2 returns at once and would leave the
    // handler in place.
    CSVImporterCore::setMigrationQuestion({});
    QVERIFY2(m_answers.isEmpty(), "not every answer was asked for");
}

void CSVConfigTest::freshFile()
{
    const CSVImporterCore core;
    QCOMPARE(groupNames(), strings({"Misc", "ProfileNames"}));
    const QMap<QString, QString> names = groupEntries(QStringLiteral("ProfileNames"));
    // QMap returns its keys sorted, hence the alphabetical order here. This also proves that Bank
    // is present, which the comparison of its empty value below could not show.
    QCOMPARE(names.keys(), strings({"Bank", "CPrices", "Invest", "PriorBank", "PriorCPrices", "PriorInvest", "PriorSPrices", "SPrices"}));
    QCOMPARE(names.value(QStringLiteral("Bank")), QString());
    QCOMPARE(names.value(QStringLiteral("PriorSPrices")), QStringLiteral("0"));
    const QMap<QString, QString> misc = groupEntries(QStringLiteral("Misc"));
    QCOMPARE(misc.value(QStringLiteral("Height")), QStringLiteral("400"));
    QCOMPARE(misc.value(QStringLiteral("Width")), QStringLiteral("800"));
    QCOMPARE(misc.value(QStringLiteral("ZVKVer")), QStringLiteral("5,0,0"));
    QVERIFY(!QFile::exists(configPath() + QStringLiteral(".bak")));
    QVERIFY(m_asked.isEmpty());
    // One switch for each AutoDetect value that readMiscSettings() looks at. A new switch has to
    // be counted here as well.
    QCOMPARE(core.m_autoDetect.size(), 5);
    QVERIFY(core.m_profile == nullptr);
    QCOMPARE(core.m_priceFractions, (QList<CorvaniMoney>{CorvaniMoney(1, 100), CorvaniMoney(1, 10), CorvaniMoney(1), CorvaniMoney(10), CorvaniMoney(100)}));
}

void CSVConfigTest::versions_data()
{
    // The column "stored" is the whole version line of [Misc], so it can also be missing.
    // "migrated" tells whether the name Ghost is dropped, "written" is the version found
    // afterwards and "warned" whether the log mentions it.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("migrated");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("warned");

    // A name without its group only goes in a migration.
    QTest::newRow("current") << QByteArray("ZVKVer=5,0,0") << false << "5,0,0" << false;
    // The parts are weighted 100, 10 and 1: 4*100 + 9*10 + 10 is 500, the same as 5.0.0, so there
    // is no migration and the stored text stays. The next row, 4.9.9, gives 499 and is migrated.
    QTest::newRow("4.9.10 counts as 500") << QByteArray("ZVKVer=4,9,10") << false << "4,9,10" << false;
    QTest::newRow("older") << QByteArray("ZVKVer=4,9,9") << true << "5,0,0" << false;
    QTest::newRow("absent") << QByteArray() << true << "5,0,0" << false;
    // The missing parts count as zero here, so 5 equals 500 and nothing is migrated. The
    // incomplete entry is still reported and rewritten in full. In the next row 4,9 gives 490 and
    // is migrated.
    QTest::newRow("one number") << QByteArray("ZVKVer=5") << false << "5,0,0" << true;
    QTest::newRow("two numbers") << QByteArray("ZVKVer=4,9") << true << "5,0,0" << true;
    QTest::newRow("no numbers") << QByteArray("ZVKVer=a,b") << true << "5,0,0" << true;
    // Unlike an absent key, which is migrated silently, a key with an empty value is reported.
    QTest::newRow("empty") << QByteArray("ZVKVer=") << true << "5,0,0" << true;
}

void CSVConfigTest::versions()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, migrated);
    QFETCH(QString, written);
    QFETCH(bool, warned);

    writeConfig("[ProfileNames]\nBank=Ghost\n[Misc]\n" + stored + "\n");
    // Has to exist before the core is constructed, since the message about the version is logged
    // during construction.
    LogCatcher log;
    construct();
    QCOMPARE(entry(QStringLiteral("ProfileNames"), QStringLiteral("Bank")), migrated ? QString() : QStringLiteral("Ghost"));
    QCOMPARE(entry(QStringLiteral("Misc"), QStringLiteral("ZVKVer")), written);
    // Compared in both directions: a warning for a well-formed version fails the test just as a
    // missing one does.
    QCOMPARE(log.contains(QStringLiteral("version")), warned);
}

void CSVConfigTest::newerVersion_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("6.1.2") << QByteArray("6,1,2") << "6.1.2";
    // Counted in an int, these overflowed or wrapped around to an old one.
    QTest::newRow("largest major") << QByteArray("2147483647,0,0") << "2147483647.0.0";
    // 42949673 * 100 is 4294967300, which is 4 more than 2^32. In 32 bits the version would
    // therefore count as 4 and look far older than 500.
    QTest::newRow("major that wrapped to 4") << QByteArray("42949673,0,0") << "42949673.0.0";
    QTest::newRow("largest of all three") << QByteArray("2147483647,2147483647,2147483647") << "2147483647.2147483647.2147483647";
    // The weighted sum decides, not the major number: 0.0.2147483647 is newer than 5.0.0 because
    // its patch alone exceeds 500.
    QTest::newRow("largest patch") << QByteArray("0,0,2147483647") << "0.0.2147483647";
    // Too large for any number, still newer.
    QTest::newRow("major beyond 64 bits") << QByteArray("99999999999999999999,0,0") << "2147483647.0.0";
}

void CSVConfigTest::newerVersion()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);

    writeConfig("[ProfileNames]\nBank=Ghost\n[Misc]\nZVKVer=" + stored + "\n");
    // The message box blocks the constructor in its own event loop, so whatever closes it must be
    // set up beforehand.
    ModalBoxCloser closer(ModalBoxCloser::Answer::Accept);
    construct();
    QCOMPARE(closer.count(), 1);
    // value(0) gives an empty string if there was no text, where at(0) would be out of range.
    const QString text = closer.texts().value(0);
    QVERIFY2(text.contains(QStringLiteral("Version of your CSV config file is %1 and is newer than supported version 5.0.0. Expect troubles.").arg(shown)),
             qPrintable(text));
    // A newer file is neither restamped with the supported version nor migrated, so Ghost stays
    // listed although it has no group.
    QCOMPARE(entry(QStringLiteral("Misc"), QStringLiteral("ZVKVer")), QString::fromLatin1(stored));
    QCOMPARE(entry(QStringLiteral("ProfileNames"), QStringLiteral("Bank")), QStringLiteral("Ghost"));
}

void CSVConfigTest::oldLayout()
{
    // Both profiles stand in BankNames, although B is an investment profile: FileType decides the
    // kind, not the list. The [MainWindow] and [Securities] groups are there to be removed.
    writeConfig(
        "[BankProfiles]\nBankNames=A,B\n"
        "[MainWindow]\nHeight=3\n[Securities]\nList=x\n"
        "[Profiles-A]\nFileType=Banking\nProfileName=A\nDebitFlag=1\nCsvDirectory=/data/bank\nDateCol=0\nAmountCol=3\n"
        "[Profiles-B]\nFileType=Invest\nProfileName=B\nInvDirectory=/data/broker\nPayeeCol=2\nBrokerageParam=x\nFilter=y\nSecurityName=z\nDateCol=1\n");
    construct();
    QVERIFY(m_asked.isEmpty());
    // The complete list is compared, so an old group left behind would fail here too.
    QCOMPARE(groupNames(), strings({"Bank-A", "Invest-B", "Misc", "ProfileNames"}));
    QCOMPARE(entry(QStringLiteral("ProfileNames"), QStringLiteral("Bank")), QStringLiteral("A"));
    QCOMPARE(entry(QStringLiteral("ProfileNames"), QStringLiteral("Invest")), QStringLiteral("B"));
    // entry() could not tell a missing key from an empty one, and the key must not be there at all
    // when no profile is unknown.
    QVERIFY(!groupEntries(QStringLiteral("ProfileNames")).contains(QStringLiteral("InvalidBank")));

    QMap<QString, QString> bank;
    bank.insert(QStringLiteral("AmountCol"), QStringLiteral("3"));
    bank.insert(QStringLiteral("DateCol"), QStringLiteral("0"));
    bank.insert(QStringLiteral("Directory"), QStringLiteral("/data/bank"));
    bank.insert(QStringLiteral("Encoding"), QStringLiteral("106"));
    // Comparing the whole map also shows what is gone: FileType, ProfileName and DebitFlag.
    // CsvDirectory has become Directory, and Encoding was added, as the old group had none.
    QCOMPARE(groupEntries(QStringLiteral("Bank-A")), bank);
    QMap<QString, QString> invest;
    invest.insert(QStringLiteral("DateCol"), QStringLiteral("1"));
    invest.insert(QStringLiteral("Directory"), QStringLiteral("/data/broker"));
    invest.insert(QStringLiteral("Encoding"), QStringLiteral("106"));
    // The old PayeeCol=2 of an investment profile becomes TypeCol=2. For the directory,
    // InvDirectory plays the part that CsvDirectory has in a banking profile.
    invest.insert(QStringLiteral("TypeCol"), QStringLiteral("2"));
    QCOMPARE(groupEntries(QStringLiteral("Invest-B")), invest);

    QCOMPARE(entry(QStringLiteral("Misc"), QStringLiteral("ZVKVer")), QStringLiteral("5,0,0"));
    QVERIFY(!QFile::exists(configPath() + QStringLiteral(".bak")));

    // The migrated profiles read as profiles of their kinds.
    BankingProfile a;
    // The name must be set before reading, as it leads to the group Bank-A; the kind comes from
    // the class.
    a.m_name = QStringLiteral("A");
    QVERIFY(a.readSettings(CSVImporterCore::configFile()));
    QCOMPARE(a.m_columnOfRole.value(Column::Amount), 3);
    InvestmentProfile b;
    b.m_name = QStringLiteral("B");
    QVERIFY(b.readSettings(CSVImporterCore::configFile()));
    QCOMPARE(b.m_columnOfRole.value(Column::Type), 2);
}

void CSVConfigTest::namesWithoutGroupAreDropped()
{
    // Version 4,0,0 counts as 400 and starts a migration. Ghost and Phantom both lack a group, but
    // Phantom is also listed in InvalidInvest, and that is what makes the difference below.
    writeConfig(
        "[ProfileNames]\nBank=Ghost,Kept\nInvest=Phantom,Real\nInvalidInvest=Phantom\n[Invest-Real]\nDateCol=0\n[Bank-Kept]\nDateCol=0\n"
        "[Misc]\nZVKVer=4,0,0\n");
    construct();
    // A profile of the current layout is no unknown old one.
    QVERIFY(m_asked.isEmpty());
    QCOMPARE(entry(QStringLiteral("ProfileNames"), QStringLiteral("Bank")), QStringLiteral("Kept"));
    // A name kept as invalid stays, with or without its group.
    QCOMPARE(entry(QStringLiteral("ProfileNames"), QStringLiteral("Invest")), QStringLiteral("Phantom,Real"));
    QCOMPARE(entry(QStringLiteral("ProfileNames"), QStringLiteral("InvalidInvest")), QStringLiteral("Phantom"));
}

void CSVConfigTest::noToAllKeepsTheUnknownUntilAnswered()
{
    writeConfig(
        oldLayoutFile({{QStringLiteral("U1"), QStringLiteral("Other")}, {QStringLiteral("U2"), QString()}, {QStringLiteral("A"), QStringLiteral("Banking")}}));
    // One reply for two unknown profiles: U1 has a type that is not recognized and U2 has an empty
    // one. NoToAll given for U1 covers U2 as well, so U2 is not asked about.
    m_answers = {QDialogButtonBox::NoToAll};
    construct();
    QCOMPARE(m_asked, strings({"U1"}));
    QCOMPARE(entry(QStringLiteral("ProfileNames"), QStringLiteral("Bank")), QStringLiteral("U1,U2,A"));
    QCOMPARE(entry(QStringLiteral("ProfileNames"), QStringLiteral("InvalidBank")), QStringLiteral("U1,U2"));
    // While undecided names remain, no version is written. The next core therefore finds the file
    // without one and migrates again, which brings the questions back.
    QVERIFY(groupEntries(QStringLiteral("Misc")).value(QStringLiteral("ZVKVer")).isEmpty());
    QVERIFY(QFile::exists(configPath() + QStringLiteral(".bak")));
    QVERIFY(groupNames().contains(QStringLiteral("Profiles-U1")));

    // At the next start only the names kept as invalid are asked about: a
    // profile of the current layout is no question.
    {
        // KConfig writes its changes when it is destroyed, so this block has to end before the
        // next core reads the file.
        KConfig config(configPath(), KConfig::SimpleConfig);
        config.group(QStringLiteral("ProfileNames")).writeEntry(QStringLiteral("Bank"), strings({"U1", "U2", "A", "C"}));
        config.group(QStringLiteral("Bank-C")).writeEntry(QStringLiteral("DateCol"), 0);
    }
    m_asked.clear();
    // Yes removes U1 from both lists together with its old group, while No keeps U2 listed and
    // marked as invalid for the next start.
    m_answers = {QDialogButtonBox::Yes, QDialogButtonBox::No};
    construct();
    QCOMPARE(m_asked, strings({"U1", "U2"}));
    QCOMPARE(entry(QStringLiteral("ProfileNames"), QStringLiteral("Bank")), QStringLiteral("U2,A,C"));
    QCOMPARE(entry(QStringLiteral("ProfileNames"), QStringLiteral("InvalidBank")), QStringLiteral("U2"));
    QVERIFY(!groupNames().contains(QStringLiteral("Profiles-U1")));

    m_asked.clear();
    m_answers = {QDialogButtonBox::YesToAll};
    construct();
    QCOMPARE(m_asked, strings({"U2"}));
    QCOMPARE(entry(QStringLiteral("ProfileNames"), QStringLiteral("Bank")), QStringLiteral("A,C"));
    // With the last undecided name gone the key itself disappears, and the version is written at
    // last, which ends the repeated migrations.
    QVERIFY(!groupEntries(QStringLiteral("ProfileNames")).contains(QStringLiteral("InvalidBank")));
    QCOMPARE(entry(QStringLiteral("Misc"), QStringLiteral("ZVKVer")), QStringLiteral("5,0,0"));
    QCOMPARE(groupNames(), strings({"Bank-A", "Bank-C", "Misc", "ProfileNames"}));
    // The first run's backup of the file before any migration is no run's
    // but that one's to remove: it stays.
    QFile backup(configPath() + QStringLiteral(".bak"));
    QVERIFY(backup.open(QIODevice::ReadOnly));
    QVERIFY(backup.readAll().contains("[Profiles-U1]"));
}

void CSVConfigTest::otherAnswerAsksAgain()
{
    writeConfig(oldLayoutFile({{QStringLiteral("U"), QStringLiteral("Other")}, {QStringLiteral("V"), QStringLiteral("Other")}}));
    // Cancel and NoButton settle nothing, so U is asked about three times until Yes removes it.
    // The last reply, No, is for V, which stays in both lists.
    m_answers = {QDialogButtonBox::Cancel, QDialogButtonBox::NoButton, QDialogButtonBox::Yes, QDialogButtonBox::No};
    construct();
    QCOMPARE(m_asked, strings({"U", "U", "U", "V"}));
    QCOMPARE(entry(QStringLiteral("ProfileNames"), QStringLiteral("Bank")), QStringLiteral("V"));
    QCOMPARE(entry(QStringLiteral("ProfileNames"), QStringLiteral("InvalidBank")), QStringLiteral("V"));
}

void CSVConfigTest::backupBesideTheFile()
{
    // A file of the same relative name where the host was started is none
    // of the migration's business.
    QTemporaryDir elsewhere;
    QVERIFY(QDir(elsewhere.path()).mkpath(QStringLiteral("zorvek")));
    // Has the same relative path as the real backup. With the working directory changed below, a
    // backup name that is not resolved against the configuration directory would hit this file.
    const QString decoy = CSVTest::writeFile(elsewhere, QStringLiteral("zorvek/csvimporterrc.bak"), "keep me");
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    // Restores the directory even when a failing check returns early. The guard is declared after
    // the temporary directory and so runs before that is deleted.
    const auto back = qScopeGuard([&previous] {
        QDir::setCurrent(previous);
    });

    const QByteArray old = oldLayoutFile({{QStringLiteral("U"), QStringLiteral("Other")}});
    writeConfig(old);
    QString backupWhileAsked;
    // Once Yes has settled the last unknown profile the backup is deleted again, so its contents
    // can be read at no later time than during the question. If it cannot be opened, the string
    // stays empty and the check after construct() fails.
    m_whileAsked = [&backupWhileAsked] {
        QFile backup(configPath() + QStringLiteral(".bak"));
        if (backup.open(QIODevice::ReadOnly)) {
            backupWhileAsked = QString::fromUtf8(backup.readAll());
        }
    };
    m_answers = {QDialogButtonBox::Yes};
    construct();
    QVERIFY2(backupWhileAsked.contains(QStringLiteral("[Profiles-U]")), qPrintable(backupWhileAsked));
    // Groups created before the migration are in the backup too.
    QVERIFY(backupWhileAsked.contains(QStringLiteral("[ProfileNames]")));
    // Unlike after NoToAll, no name is left undecided here, so the run removes the backup it made
    // itself.
    QVERIFY(!QFile::exists(configPath() + QStringLiteral(".bak")));
    QVERIFY(QFile::exists(decoy));
}

void CSVConfigTest::questionInItsDialog()
{
    // Without a handler the core shows its own dialog, which is what this test is about.
    CSVImporterCore::setMigrationQuestion({});
    writeConfig(oldLayoutFile({{QStringLiteral("Mystery"), QStringLiteral("Other")}}));
    QList<QDialogButtonBox::StandardButton> buttons;
    // The label depends on style and translation, so it is read from a real button of the same
    // role instead of being spelled out.
    ModalBoxCloser closer(ModalBoxCloser::Answer::Button, QDialogButtonBox().addButton(QDialogButtonBox::NoToAll)->text());
    closer.setInspector([&buttons](QWidget *dialog) {
        auto *box = dialog->findChild<QDialogButtonBox *>();
        QVERIFY(box);
        const QList<QAbstractButton *> all = box->buttons();
        for (QAbstractButton *button : all) {
            // A button that is no standard one gives NoButton and so would show up as an extra
            // entry in the comparison.
            buttons.append(box->standardButton(button));
        }
    });
    construct();
    QCOMPARE(closer.count(), 1);
    const QString text = closer.texts().value(0);
    QVERIFY2(text.contains(QStringLiteral("the profile type for <b>Mystery</b> could not be recognized")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("During update of <b>zorvek/csvimporterrc</b>")));
    // The order of buttons() is not part of the test. Sorted by enum value it becomes Yes,
    // YesToAll, No, NoToAll.
    std::sort(buttons.begin(), buttons.end());
    QCOMPARE(buttons,
             (QList<QDialogButtonBox::StandardButton>{QDialogButtonBox::Yes, QDialogButtonBox::YesToAll, QDialogButtonBox::No, QDialogButtonBox::NoToAll}));
    QCOMPARE(entry(QStringLiteral("ProfileNames"), QStringLiteral("InvalidBank")), QStringLiteral("Mystery"));
}

void CSVConfigTest::readMiscSettings()
{
    // Two switches are off and the other three are absent. The absent ones must read as true,
    // which a missing map entry would not give, as value() returns false for it.
    writeConfig("[Misc]\nZVKVer=5,0,0\nAutoDecimalSymbol=false\nAutoAccountBank=false\n");
    CSVImporterCore core;
    QCOMPARE(core.m_autoDetect.value(AutoDetect::FieldDelimiter), true);
    QCOMPARE(core.m_autoDetect.value(AutoDetect::DecimalSymbol), false);
    QCOMPARE(core.m_autoDetect.value(AutoDetect::DateFormat), true);
    QCOMPARE(core.m_autoDetect.value(AutoDetect::AccountInvest), true);
    QCOMPARE(core.m_autoDetect.value(AutoDetect::AccountBank), false);
}

void CSVConfigTest::profilesAction_data()
{
    QTest::addColumn<Profile>("kind");
    QTest::addColumn<ProfileAction>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("groups");
    // "prior" is the position of the last used profile within the list, kept as text in
    // PriorInvest.
    QTest::addColumn<QString>("prior");

    // Invest lists A, B (with groups) and C (without).
    const QStringList all = strings({"Invest-A", "Invest-B"});
    const auto invest = Profile::Investment;
    // Adding touches the list alone: D gets no group until its settings are saved.
    QTest::newRow("add") << invest << ProfileAction::Add << ""
                         << "D" << true << "A,B,C,D" << all << "0";
    QTest::newRow("add a listed name") << invest << ProfileAction::Add << ""
                                       << "B" << false << "A,B,C" << all << "0";
    QTest::newRow("remove") << invest << ProfileAction::Remove << "A"
                            << "" << true << "B,C" << strings({"Invest-B"}) << "0";
    // Removing a name that is not listed still reports success, unlike renaming one further down.
    QTest::newRow("remove an unlisted name") << invest << ProfileAction::Remove << "X"
                                             << "" << true << "A,B,C" << all << "0";
    // The new name takes the place of the old one, so the positions of the other profiles, and
    // with them the stored prior index, stay right.
    QTest::newRow("rename") << invest << ProfileAction::Rename << "A"
                            << "Z" << true << "Z,B,C" << strings({"Invest-B", "Invest-Z"}) << "0";
    QTest::newRow("rename onto a profile") << invest << ProfileAction::Rename << "A"
                                           << "B" << false << "A,B,C" << all << "0";
    // A profile added but not saved yet has no group; it is saved under the
    // new name later.
    QTest::newRow("rename without group") << invest << ProfileAction::Rename << "C"
                                          << "Z" << true << "A,B,Z" << all << "0";
    QTest::newRow("rename onto a name without group") << invest << ProfileAction::Rename << "A"
                                                      << "C" << false << "A,B,C" << all << "0";
    QTest::newRow("rename to nothing") << invest << ProfileAction::Rename << "A"
                                       << "" << false << "A,B,C" << all << "0";
    QTest::newRow("rename to itself") << invest << ProfileAction::Rename << "A"
                                      << "A" << false << "A,B,C" << all << "0";
    QTest::newRow("rename an unlisted name") << invest << ProfileAction::Rename << "X"
                                             << "Y" << false << "A,B,C" << all << "0";
    // C is at position 2, counted from 0. The result is false although the entry was written, so
    // callers cannot take it as a sign of failure for this action.
    QTest::newRow("last used") << invest << ProfileAction::UpdateLastUsed << "C"
                               << "" << false << "A,B,C" << all << "2";
    // The position of an unlisted name is -1 and is stored as such.
    QTest::newRow("last used unlisted") << invest << ProfileAction::UpdateLastUsed << "X"
                                        << "" << false << "A,B,C" << all << "-1";
    // A value outside the enumeration must change nothing and report false.
    QTest::newRow("unknown action") << invest << ProfileAction(9) << "A"
                                    << "B" << false << "A,B,C" << all << "0";
}

void CSVConfigTest::profilesAction()
{
    QFETCH(Profile, kind);
    QFETCH(ProfileAction, action);
    QFETCH(QString, name);
    QFETCH(QString, newName);
    QFETCH(bool, result);
    QFETCH(QString, list);
    QFETCH(QStringList, groups);
    QFETCH(QString, prior);

    // The group of C is left out on purpose. The DateCol values differ, so a moved group can be
    // recognized by its contents.
    writeConfig("[ProfileNames]\nInvest=A,B,C\nPriorInvest=0\n[Misc]\nZVKVer=5,0,0\n[Invest-A]\nDateCol=1\n[Invest-B]\nDateCol=2\n");
    QCOMPARE(CSVImporterCore::profilesAction(kind, action, name, newName), result);
    QCOMPARE(entry(QStringLiteral("ProfileNames"), QStringLiteral("Invest")), list);
    QCOMPARE(entry(QStringLiteral("ProfileNames"), QStringLiteral("PriorInvest")), prior);
    QStringList profileGroups = groupNames();
    profileGroups.removeAll(QStringLiteral("Misc"));
    profileGroups.removeAll(QStringLiteral("ProfileNames"));
    QCOMPARE(profileGroups, groups);
    // DateCol=1 shows that the settings of A were moved along and not merely an empty group
    // created.
    if (groups.contains(QStringLiteral("Invest-Z"))) {
        QCOMPARE(entry(QStringLiteral("Invest-Z"), QStringLiteral("DateCol")), QStringLiteral("1"));
    }
}

void CSVConfigTest::profileFactory_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Profile>("made");
    QTest::newRow("banking") << 0 << Profile::Banking;
    QTest::newRow("investment") << 1 << Profile::Investment;
    QTest::newRow("currency prices") << 2 << Profile::CurrencyPrices;
    QTest::newRow("stock prices") << 3 << Profile::StockPrices;
    QTest::newRow("any other value") << 7 << Profile::Investment;
}

void CSVConfigTest::profileFactory()
{
    QFETCH(int, kind);
    QFETCH(Profile, made);

    CSVImporterCore core;
    // Makes sure that the call under test finds an earlier profile to replace.
    core.profileFactory(Profile::Banking, QStringLiteral("first"));
    // The next one replaces (and deletes) the first.
    core.profileFactory(Profile(kind), QStringLiteral("Mine"));
    // The core holds a plain pointer; the test takes over deleting the last profile made.
    std::unique_ptr<CSVProfile> profile(core.m_profile);
    QVERIFY(profile);
    QCOMPARE(profile->type(), made);
    QCOMPARE(profile->m_name, QStringLiteral("Mine"));
    QCOMPARE(profile->m_encoding, 0);
    QCOMPARE(profile->m_dateFormat, DateFormat::DayMonthYear);
    QCOMPARE(profile->m_fieldDelimiter, FieldDelimiter::Auto);
    QCOMPARE(profile->m_decimalSymbol, DecimalSymbol::Auto);
}

void CSVConfigTest::profileFactoryLeavesTheCallersProfile()
{
    QTemporaryDir dir;
    const QString file = CSVTest::writeFile(dir, QStringLiteral("prices.csv"), "2020-01-15,1.5\n");
    CSVImporterCore core;
    core.profileFactory(Profile::Banking, QStringLiteral("made"));

    auto callers = std::make_unique<PricesProfile>(Profile::CurrencyPrices);
    callers->m_name = QStringLiteral("callers");
    callers->m_dateFormat = DateFormat::YearMonthDay;
    callers->m_decimalSymbol = DecimalSymbol::Dot;
    callers->m_securitySymbol = QStringLiteral("EUR");
    callers->m_currencySymbol = QStringLiteral("USD");
    CSVTest::setColumns(*callers, {{Column::Date, 0}, {Column::Price, 1}});
    // The import works on the profile passed in and leaves m_profile pointing to it, so the core
    // now refers to an object that the test owns.
    QCOMPARE(core.unattendedImport(file, callers.get()).prices.size(), 1);
    QCOMPARE(core.m_profile, callers.get());

    // Deletes the profile it made before, not the caller's.
    core.profileFactory(Profile::Investment, QStringLiteral("next"));
    // Reading the name after the factory call shows that the caller's object is still alive.
    QCOMPARE(callers->m_name, QStringLiteral("callers"));
    QVERIFY(core.m_profile != callers.get());
    delete core.m_profile;
}

// Creates the application object that the message boxes of these tests need, and runs the slots.
QTEST_MAIN(CSVConfigTest)

#include "csvconfigtest.moc"
