#include "bankingprofile.h"

#include "checkedconfigsync.h"
#include "csvimportercore.h"

#include <KConfigGroup>

namespace
{
// In the order the keys are read and written.
const QList<Column> bankColumns = {Column::Payee, Column::Number, Column::Amount, Column::Debit, Column::Credit, Column::Date, Column::Category};
}

Profile BankingProfile::type() const
{
    return Profile::Banking;
}

bool BankingProfile::readSettings(const KSharedConfigPtr &config)
{
    const KConfigGroup group(config, groupName(Profile::Banking));
    const bool exists = group.exists();
    readColumns(group, bankColumns);
    // The memo is made of m_memoColumns alone.
    m_columnOfRole.insert(Column::Memo, -1);
    m_oppositeSigns = group.readEntry(CSVImporterCore::m_miscSettingsConfName.value(MiscSetting::OppositeSigns), false);
    m_memoColumns = group.readEntry(CSVImporterCore::m_colTypeConfName.value(Column::Memo), QList<int>());
    CSVProfile::readSettings(group);
    return exists;
}

void BankingProfile::writeSettings(const KSharedConfigPtr &config)
{
    KConfigGroup group(config, groupName(Profile::Banking));
    CSVProfile::writeSettings(group);
    group.writeEntry(CSVImporterCore::m_miscSettingsConfName.value(MiscSetting::OppositeSigns), m_oppositeSigns);
    writeColumns(group, bankColumns);
    group.writeEntry(CSVImporterCore::m_colTypeConfName.value(Column::Memo), m_memoColumns);
    // A failure is told in the log: the function has no result.
    CheckedConfigSync::sync(*config, {group.name()});
}
