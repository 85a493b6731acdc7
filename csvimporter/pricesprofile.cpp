/*
 * Loads and saves the settings of a price list import in the configuration group that groupName()
 * gives for the profile's kind. readSettings() fills the members and writeSettings() stores them
 * under the same keys and with the same two columns, so both have to change together. The base
 * class handles its own entries in the same group.
 */
#include "pricesprofile.h"

#include "checkedconfigsync.h"
#include "csvimportercore.h"
#include "csvprofile_p.h"

#include <KConfigGroup>

namespace
{
const QList<Column> priceColumns = {Column::Date, Column::Price};

QString key(MiscSetting setting)
{
    return CSVImporterCore::m_miscSettingsConfName.value(setting);
}
}

PricesProfile::PricesProfile(Profile kind)
    : m_type(kind)
{
}

Profile PricesProfile::type() const
{
    return m_type;
}

bool PricesProfile::readSettings(const KSharedConfigPtr &config)
{
    const KConfigGroup group(config, groupName(m_type));
    const bool exists = group.exists();
    readColumns(group, priceColumns);
    // Fallback index 2 is the fraction 1; 0 and 4 are the ends of the five-entry list.
    m_priceFraction = CSVProfiles::readClamped(group, key(MiscSetting::PriceFraction), 2, 0, 4);
    m_securityName = group.readEntry(key(MiscSetting::SecurityName), QString());
    m_securitySymbol = group.readEntry(key(MiscSetting::SecuritySymbol), QString());
    m_currencySymbol = group.readEntry(key(MiscSetting::CurrencySymbol), QString());
    m_dontAsk = group.readEntry(key(MiscSetting::DontAsk), 0);
    CSVProfile::readSettings(group);
    // False means the group was absent; the entries read above then hold their fallbacks.
    return exists;
}

void PricesProfile::writeSettings(const KSharedConfigPtr &config)
{
    KConfigGroup group(config, groupName(m_type));
    CSVProfile::writeSettings(group);
    writeColumns(group, priceColumns);
    group.writeEntry(key(MiscSetting::PriceFraction), m_priceFraction);
    group.writeEntry(key(MiscSetting::SecurityName), m_securityName);
    group.writeEntry(key(MiscSetting::SecuritySymbol), m_securitySymbol);
    group.writeEntry(key(MiscSetting::CurrencySymbol), m_currencySymbol);
    group.writeEntry(key(MiscSetting::DontAsk), m_dontAsk);
    // A failure is told in the log: the function has no result.
    CheckedConfigSync::sync(*config, {group.name()});
}
