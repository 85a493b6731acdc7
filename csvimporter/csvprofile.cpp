/*
 * Moves the settings shared by the profile kinds between the fields and one configuration group. A
 * derived class opens the group under groupName() and passes it to the helpers here. On reading,
 * readColumns() has to run before readSettings(), which builds m_roleOfColumn from the columns
 * found by then. Writing only fills the group; saving it is left to the caller.
 */
#include "csvprofile.h"

#include "csvimportercore.h"
#include "csvprofile_p.h"

#include <KConfigGroup>

#include <QDir>
#include <QFileInfo>

using CSVProfiles::readClamped;

CSVProfile::~CSVProfile() = default;

// m_name must be set before a read or a write, as it selects the group.
QString CSVProfile::groupName(Profile kind) const
{
    return CSVImporterCore::m_profileConfPrefix.value(kind) + QLatin1Char('-') + m_name;
}

void CSVProfile::readColumns(const KConfigGroup &group, const QList<Column> &roles)
{
    for (const Column role : roles) {
        // A missing key still inserts -1, replacing any column left from an earlier read.
        m_columnOfRole.insert(role, group.readEntry(CSVImporterCore::m_colTypeConfName.value(role), -1));
    }
}

void CSVProfile::writeColumns(KConfigGroup &group, const QList<Column> &roles) const
{
    for (const Column role : roles) {
        // A role never given a column has none; 0 would name the first.
        group.writeEntry(CSVImporterCore::m_colTypeConfName.value(role), m_columnOfRole.value(role, -1));
    }
}

void CSVProfile::readSettings(const KConfigGroup &group)
{
    const auto key = [](MiscSetting setting) {
        return CSVImporterCore::m_miscSettingsConfName.value(setting);
    };
    m_directory = group.readEntry(key(MiscSetting::Directory), QString());
    m_encoding = group.readEntry(key(MiscSetting::Encoding), 106);
    // Clamping comes before the cast, so the upper bound must stay the last enumerator: a larger
    // stored number becomes that one.
    m_dateFormat = DateFormat(readClamped(group, key(MiscSetting::DateFormat), 0, 0, int(DateFormat::DayMonthYear)));
    m_fieldDelimiter = FieldDelimiter(readClamped(group, key(MiscSetting::FieldDelimiter), int(FieldDelimiter::Auto), 0, int(FieldDelimiter::Auto)));
    m_textDelimiter = TextDelimiter(readClamped(group, key(MiscSetting::TextDelimiter), int(TextDelimiter::DoubleQuote), 0, int(TextDelimiter::SingleQuote)));
    m_decimalSymbol = DecimalSymbol(readClamped(group, key(MiscSetting::DecimalSymbol), int(DecimalSymbol::Auto), 0, int(DecimalSymbol::Auto)));
    m_startLine = readClamped(group, key(MiscSetting::StartLine), 0, 0, CSVProfiles::maxLines);
    m_trailerLines = readClamped(group, key(MiscSetting::TrailerLines), 0, 0, CSVProfiles::maxLines);

    // Not emptied first: every role without a column lands on -1, the
    // highest of them last.
    for (auto it = m_columnOfRole.cbegin(); it != m_columnOfRole.cend(); ++it) {
        // Keys come in ascending order and insert() replaces, so of two roles sharing column 3 the
        // higher one is kept.
        m_roleOfColumn.insert(it.value(), it.key());
    }
}

void CSVProfile::writeSettings(KConfigGroup &group)
{
    // The file name is cut off before the home directory is shortened, because QFileInfo does not
    // expand "~": "/home/u/in/a.csv" becomes "/home/u/in", then "~/in". The field itself changes,
    // so the host sees the stored form afterwards.
    const QFileInfo info(m_directory);
    if (info.isFile()) {
        m_directory = info.absolutePath();
    }
    const QString home = QDir::homePath();
    if (m_directory.startsWith(home, Qt::CaseSensitive)) {
        m_directory.replace(0, home.size(), QStringLiteral("~"));
    }

    const auto key = [](MiscSetting setting) {
        return CSVImporterCore::m_miscSettingsConfName.value(setting);
    };
    group.writeEntry(key(MiscSetting::Directory), m_directory);
    group.writeEntry(key(MiscSetting::Encoding), m_encoding);
    group.writeEntry(key(MiscSetting::DateFormat), int(m_dateFormat));
    group.writeEntry(key(MiscSetting::FieldDelimiter), int(m_fieldDelimiter));
    group.writeEntry(key(MiscSetting::TextDelimiter), int(m_textDelimiter));
    group.writeEntry(key(MiscSetting::DecimalSymbol), int(m_decimalSymbol));
    group.writeEntry(key(MiscSetting::StartLine), m_startLine);
    group.writeEntry(key(MiscSetting::TrailerLines), m_trailerLines);
}
