// The CSV import configuration file: creation, version check, migration of
// the old layout, the lists of profile names and the detection switches.

#include "csvimportercore.h"

#include "checkedconfigsync.h"
#include "safefilewriter.h"

#include <KConfigGroup>
#include <KLocalizedString>
#include <KMessageBox>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <limits>

namespace
{
const QList<int> currentVersion = {5, 0, 0};

CSVImporterCore::MigrationQuestion &migrationQuestion()
{
    static CSVImporterCore::MigrationQuestion question;
    return question;
}

QDialogButtonBox::StandardButton askInDialog(const QString &fileName, const QString &profileName)
{
    auto *dialog = new QDialog(nullptr);
    auto *buttons = new QDialogButtonBox(dialog);
    buttons->setStandardButtons(QDialogButtonBox::Yes | QDialogButtonBox::YesToAll | QDialogButtonBox::No | QDialogButtonBox::NoToAll);
    // createKMessageBox runs the dialog and deletes it.
    return KMessageBox::createKMessageBox(dialog,
                                          buttons,
                                          QMessageBox::Warning,
                                          i18n("<center>During update of <b>%1</b><br>the profile type for <b>%2</b> could not be recognized.<br>The "
                                               "profile cannot be used because of that.<br>Do you want to delete it?</center>",
                                               fileName,
                                               profileName),
                                          QStringList(),
                                          QString(),
                                          nullptr,
                                          KMessageBox::Dangerous);
}

QDialogButtonBox::StandardButton ask(const QString &fileName, const QString &profileName)
{
    const CSVImporterCore::MigrationQuestion &question = migrationQuestion();
    return question ? question(fileName, profileName) : askInDialog(fileName, profileName);
}

/// 100 × major + 10 × minor + patch, as the file's versions have always
/// been compared (4.9.10 is 500); wide enough for any three ints.
qint64 versionNumber(const QList<int> &version)
{
    return 100 * qint64(version.value(0)) + 10 * qint64(version.value(1)) + qint64(version.value(2));
}

/// The file behind @p config, as an absolute path.
QString absoluteConfigPath(const KSharedConfigPtr &config)
{
    const QString name = config->name();
    if (QDir::isAbsolutePath(name)) {
        return name;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + name;
}

/// "ZVKVer" as three numbers: a short list is padded and an entry that is
/// no number read as 0, each with a warning.
QList<int> readVersion(const KConfigGroup &misc)
{
    const QString key = QStringLiteral("ZVKVer");
    if (!misc.hasKey(key)) {
        return {0, 0, 0};
    }
    const QStringList texts = misc.readEntry(key, QStringList());
    QList<int> version;
    for (const QString &text : texts) {
        bool ok = false;
        const QString trimmed = text.trimmed();
        int number = trimmed.toInt(&ok);
        if (!ok && !trimmed.isEmpty() && std::all_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) {
                return c.isDigit();
            })) {
            // Too large for a number: a version far newer than this one.
            number = std::numeric_limits<int>::max();
            ok = true;
        }
        if (!ok) {
            qWarning("CSV import configuration: version part \"%s\" is no number, read as 0", qUtf8Printable(text));
        }
        version.append(ok ? number : 0);
    }
    if (version.size() < 3) {
        qWarning("CSV import configuration: version \"%s\" has fewer than three numbers, the missing ones read as 0",
                 qUtf8Printable(texts.join(QLatin1Char(','))));
    }
    while (version.size() < 3) {
        version.append(0);
    }
    return version;
}
}

void CSVImporterCore::setMigrationQuestion(const MigrationQuestion &question)
{
    migrationQuestion() = question;
}

KSharedConfigPtr CSVImporterCore::configFile()
{
    return KSharedConfig::openConfig(QStringLiteral("zorvek/csvimporterrc"), KConfig::FullConfig, QStandardPaths::GenericConfigLocation);
}

void CSVImporterCore::validateConfigFile()
{
    const KSharedConfigPtr config = configFile();

    KConfigGroup profileNames(config, m_confProfileNames);
    if (!profileNames.exists()) {
        const QList<Profile> kinds = {Profile::Banking, Profile::Investment, Profile::CurrencyPrices, Profile::StockPrices};
        for (const Profile kind : kinds) {
            profileNames.writeEntry(m_profileConfPrefix.value(kind), QStringList());
        }
        for (const Profile kind : kinds) {
            profileNames.writeEntry(m_confPriorName + m_profileConfPrefix.value(kind), 0);
        }
    }

    KConfigGroup misc(config, m_confMiscName);
    if (!misc.exists()) {
        misc.writeEntry(m_miscSettingsConfName.value(MiscSetting::Height), QStringLiteral("400"));
        misc.writeEntry(m_miscSettingsConfName.value(MiscSetting::Width), QStringLiteral("800"));
    }
    // Both groups in one write, before a migration backs the file up. A file
    // that takes not even these is not migrated now either.
    if (!CheckedConfigSync::sync(*config, {m_confProfileNames, m_confMiscName})) {
        return;
    }

    QList<int> version = readVersion(misc);
    if (updateConfigFile(version)) {
        misc.writeEntry(QStringLiteral("ZVKVer"), version);
        CheckedConfigSync::sync(*config, {m_confMiscName});
    }
}

namespace
{
/**
 * The copy of the configuration file that a migration makes before it
 * changes anything. A copy that is already there is kept: an earlier run
 * made it, and it may be the only one of the file as it was before any
 * migration. Only a copy of this run (or one byte for byte the same as the
 * file this run starts from) is removed after the migrated file stands.
 */
class MigrationBackup
{
public:
    explicit MigrationBackup(const QString &configPath)
        : m_path(configPath + QLatin1String(".bak"))
    {
        QFile file(configPath);
        if (!file.exists()) {
            // Nothing to keep.
            m_ready = true;
            return;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning("Could not read the CSV import configuration %s to back it up: %s", qUtf8Printable(configPath), qUtf8Printable(file.errorString()));
            return;
        }
        const QByteArray content = file.readAll();
        if (QFileInfo::exists(m_path)) {
            m_ready = true;
            m_own = readBack() == content;
            return;
        }
        QString error;
        if (!SafeFileWriter::write(m_path, content, &error)) {
            qWarning("Could not back up the CSV import configuration to %s: %s", qUtf8Printable(m_path), qUtf8Printable(error));
            return;
        }
        m_ready = true;
        m_own = true;
    }

    /// Whether the migration may go on: a backup stands, or nothing needs one.
    bool ready() const
    {
        return m_ready;
    }

    /// Removes the copy, when this run made it.
    void remove()
    {
        if (m_own) {
            QFile::remove(m_path);
        }
    }

private:
    QByteArray readBack() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString m_path;
    bool m_ready = false;
    bool m_own = false;
};
}

bool CSVImporterCore::updateConfigFile(QList<int> &version)
{
    while (version.size() < 3) {
        version.append(0);
    }
    const qint64 stored = versionNumber(version);
    const qint64 current = versionNumber(currentVersion);

    if (stored > current) {
        KMessageBox::information(nullptr,
                                 i18n("Version of your CSV config file is %1.%2.%3 and is newer than supported version %4.%5.%6. Expect troubles.",
                                      QString::number(version.at(0)),
                                      QString::number(version.at(1)),
                                      QString::number(version.at(2)),
                                      QString::number(currentVersion.at(0)),
                                      QString::number(currentVersion.at(1)),
                                      QString::number(currentVersion.at(2))),
                                 QString(),
                                 QString(),
                                 KMessageBox::Notify);
        return false;
    }
    if (stored == current) {
        return true;
    }

    version = currentVersion;
    const KSharedConfigPtr config = configFile();

    // The migration is built in memory and written once, with the new
    // version, so that a run cut short leaves the file as it was or
    // migrated whole; the backup is of what is on disk now.
    if (!CheckedConfigSync::sync(*config, {m_confProfileNames, m_confMiscName})) {
        return false;
    }
    MigrationBackup backup(absoluteConfigPath(config));
    if (!backup.ready()) {
        qWarning("The CSV import configuration is not migrated: it could not be backed up.");
        return false;
    }
    const QStringList groupsBefore = config->groupList();

    KConfigGroup profileNames(config, m_confProfileNames);
    const QString bankKey = m_profileConfPrefix.value(Profile::Banking);
    const QString investKey = m_profileConfPrefix.value(Profile::Investment);
    QStringList bank = profileNames.readEntry(bankKey, QStringList());
    QStringList invest = profileNames.readEntry(investKey, QStringList());
    QStringList invalidBank = profileNames.readEntry(QStringLiteral("InvalidBank"), QStringList());
    const QStringList invalidInvest = profileNames.readEntry(QStringLiteral("InvalidInvest"), QStringList());
    QString bankPrefix = bankKey + QLatin1Char('-');
    const QString investPrefix = investKey + QLatin1Char('-');
    const QString oldPrefix = QStringLiteral("Profiles-");

    if (bank.isEmpty()) {
        // The old layout lists the profiles of both kinds together.
        bank = KConfigGroup(config, QStringLiteral("BankProfiles")).readEntry(QStringLiteral("BankNames"), QStringList());
        bankPrefix = oldPrefix;
        config->deleteGroup(QStringLiteral("BankProfiles"));
        config->deleteGroup(QStringLiteral("MainWindow"));
        config->deleteGroup(QStringLiteral("Securities"));
    }

    const bool firstMigration = invalidBank.isEmpty() && invalidInvest.isEmpty();
    QDialogButtonBox::StandardButton remembered = QDialogButtonBox::No;
    bool allResolved = true;

    QStringList keptBank;
    for (const QString &name : qAsConst(bank)) {
        if (!config->hasGroup(bankPrefix + name) && !invalidBank.contains(name)) {
            continue;
        }
        if (!config->hasGroup(oldPrefix + name) && config->hasGroup(bankKey + QLatin1Char('-') + name)) {
            // Migrated already (this migration runs again while an unknown
            // profile is kept): nothing to ask, nothing to drop.
            keptBank.append(name);
            continue;
        }
        KConfigGroup oldGroup(config, oldPrefix + name);
        const QString fileType = oldGroup.readEntry(QStringLiteral("FileType"), QString());
        QString directory;
        QString newGroupName;
        bool keep = true;
        if (fileType == QLatin1String("Invest")) {
            oldGroup.deleteEntry(QStringLiteral("BrokerageParam"));
            oldGroup.writeEntry(QStringLiteral("TypeCol"), oldGroup.readEntry(QStringLiteral("PayeeCol"), QString()));
            oldGroup.deleteEntry(QStringLiteral("PayeeCol"));
            oldGroup.deleteEntry(QStringLiteral("Filter"));
            oldGroup.deleteEntry(QStringLiteral("SecurityName"));
            directory = oldGroup.readEntry(QStringLiteral("InvDirectory"), QString());
            newGroupName = investPrefix + name;
            invest.append(name);
            keep = false;
        } else if (fileType == QLatin1String("Banking")) {
            directory = oldGroup.readEntry(QStringLiteral("CsvDirectory"), QString());
            newGroupName = bankKey + QLatin1Char('-') + name;
        } else {
            QDialogButtonBox::StandardButton answer = QDialogButtonBox::NoButton;
            if (remembered == QDialogButtonBox::YesToAll || remembered == QDialogButtonBox::NoToAll) {
                answer = remembered;
            } else if (firstMigration || invalidBank.contains(name)) {
                do {
                    answer = ask(config->name(), name);
                } while (answer != QDialogButtonBox::Yes && answer != QDialogButtonBox::YesToAll && answer != QDialogButtonBox::No
                         && answer != QDialogButtonBox::NoToAll);
                remembered = answer;
            }
            if (answer == QDialogButtonBox::Yes || answer == QDialogButtonBox::YesToAll) {
                config->deleteGroup(oldPrefix + name);
                invalidBank.removeOne(name);
                continue;
            }
            if (answer == QDialogButtonBox::No || answer == QDialogButtonBox::NoToAll) {
                if (!invalidBank.contains(name)) {
                    invalidBank.append(name);
                }
                allResolved = false;
            }
            keptBank.append(name);
            continue;
        }

        const QStringList dropped = {QStringLiteral("FileType"),
                                     QStringLiteral("ProfileName"),
                                     QStringLiteral("DebitFlag"),
                                     QStringLiteral("InvDirectory"),
                                     QStringLiteral("CsvDirectory")};
        for (const QString &key : dropped) {
            oldGroup.deleteEntry(key);
        }
        KConfigGroup newGroup(config, newGroupName);
        oldGroup.copyTo(&newGroup);
        config->deleteGroup(oldPrefix + name);
        newGroup.writeEntry(m_miscSettingsConfName.value(MiscSetting::Directory), directory);
        newGroup.writeEntry(m_miscSettingsConfName.value(MiscSetting::Encoding), QStringLiteral("106"));
        if (keep) {
            keptBank.append(name);
        }
    }
    bank = keptBank;

    QStringList keptInvest;
    for (const QString &name : qAsConst(invest)) {
        if (config->hasGroup(investPrefix + name) || invalidInvest.contains(name)) {
            keptInvest.append(name);
        }
    }
    invest = keptInvest;

    profileNames.writeEntry(bankKey, bank);
    profileNames.writeEntry(investKey, invest);
    if (invalidBank.isEmpty()) {
        profileNames.deleteEntry(QStringLiteral("InvalidBank"));
    } else {
        profileNames.writeEntry(QStringLiteral("InvalidBank"), invalidBank);
    }
    if (invalidInvest.isEmpty()) {
        profileNames.deleteEntry(QStringLiteral("InvalidInvest"));
    } else {
        profileNames.writeEntry(QStringLiteral("InvalidInvest"), invalidInvest);
    }

    if (allResolved) {
        KConfigGroup(config, m_confMiscName).writeEntry(QStringLiteral("ZVKVer"), version);
    }
    QStringList groups = groupsBefore + config->groupList();
    groups.removeDuplicates();
    if (!CheckedConfigSync::sync(*config, groups)) {
        qWarning("The CSV import configuration is not migrated: the migrated file could not be written.");
        return false;
    }
    // Only now does a complete migrated file stand.
    if (allResolved) {
        backup.remove();
    }
    return allResolved;
}

void CSVImporterCore::readMiscSettings()
{
    const KConfigGroup misc(configFile(), m_confMiscName);
    m_autoDetect.clear();
    m_autoDetect.insert(AutoDetect::FieldDelimiter, misc.readEntry(QStringLiteral("AutoFieldDelimiter"), true));
    m_autoDetect.insert(AutoDetect::DecimalSymbol, misc.readEntry(QStringLiteral("AutoDecimalSymbol"), true));
    m_autoDetect.insert(AutoDetect::DateFormat, misc.readEntry(QStringLiteral("AutoDateFormat"), true));
    m_autoDetect.insert(AutoDetect::AccountInvest, misc.readEntry(QStringLiteral("AutoAccountInvest"), true));
    m_autoDetect.insert(AutoDetect::AccountBank, misc.readEntry(QStringLiteral("AutoAccountBank"), true));
}

bool CSVImporterCore::profilesAction(Profile type, ProfileAction action, const QString &name, const QString &newName)
{
    const KSharedConfigPtr config = configFile();
    KConfigGroup profileNames(config, m_confProfileNames);
    const QString prefix = m_profileConfPrefix.value(type);
    QStringList list = profileNames.readEntry(prefix, QStringList());
    const QString groupName = prefix + QLatin1Char('-') + name;
    const QString newGroupName = prefix + QLatin1Char('-') + newName;

    bool result = false;
    switch (action) {
    case ProfileAction::Add:
        if (!list.contains(newName)) {
            list.append(newName);
            result = true;
        }
        break;
    case ProfileAction::Remove:
        list.removeOne(name);
        config->deleteGroup(groupName);
        result = true;
        break;
    case ProfileAction::Rename:
        // Onto a name that is listed or has a group the profile would take
        // another's place: the list keeps the name whose group holds it.
        if (newName.isEmpty() || newName == name || !list.contains(name) || list.contains(newName) || config->hasGroup(newGroupName)) {
            break;
        }
        list[list.indexOf(name)] = newName;
        // A profile added but never saved has no group yet; it is saved
        // under the new name later.
        if (config->hasGroup(groupName)) {
            KConfigGroup oldGroup(config, groupName);
            KConfigGroup newGroup(config, newGroupName);
            oldGroup.copyTo(&newGroup);
            config->deleteGroup(groupName);
        }
        result = true;
        break;
    case ProfileAction::UpdateLastUsed:
        profileNames.writeEntry(m_confPriorName + prefix, list.indexOf(name));
        break;
    }

    profileNames.writeEntry(prefix, list);
    // One write for the list and the groups; a failed one leaves the file
    // as it was and the action undone.
    if (!CheckedConfigSync::sync(*config, {m_confProfileNames, groupName, newGroupName})) {
        return false;
    }
    return result;
}
