/*
 * Loads and saves an investment profile as one configuration group, adding action keywords, fee
 * values, security and memo columns to what the base class handles. Reading fills the columns
 * first and calls the base class last, since that call derives the column-to-role map from them.
 * Writing starts with the base class, adds its own keys to the same group and ends by syncing the
 * configuration to disk. Both directions use the same key tables, so a value is found again under
 * the name it was saved with.
 */
#include "investmentprofile.h"

#include "checkedconfigsync.h"
#include "csvimportercore.h"
#include "csvprofile_p.h"

#include <KConfigGroup>
#include <KLocalizedString>

using Action = eCorvani::Statement::TransactionAction;

namespace
{
const QList<Column> readColumnsOrder = {Column::Date, Column::Type, Column::Price, Column::Quantity, Column::Amount, Column::Name, Column::Fee, Column::Symbol};
// Holds the same eight roles as the reading list; a role added to one must be added to the other,
// or its column is lost between sessions. Memo is in neither, because it can have several columns.
const QList<Column> writeColumnsOrder =
    {Column::Date, Column::Type, Column::Quantity, Column::Amount, Column::Price, Column::Symbol, Column::Name, Column::Fee};
// Drives both the reading and the writing of keywords, so an action left out here is neither
// loaded nor saved.
const QList<Action> actionOrder = {Action::Buy, Action::Sell, Action::ReinvestDividend, Action::CashDividend, Action::Interest, Action::Add, Action::Remove};

QString key(MiscSetting setting)
{
    return CSVImporterCore::m_miscSettingsConfName.value(setting);
}

/// The translated keywords of @p action, split after translation.
QStringList defaultKeywords(Action action)
{
    QString text;
    // Each text is a literal inside its i18nc() call, because message extraction finds only
    // literals.
    switch (action) {
    case Action::Buy:
        text = i18nc("Type of operation as in financial statement", "buy");
        break;
    case Action::Sell:
        text = i18nc("Type of operation as in financial statement", "sell,repurchase");
        break;
    case Action::ReinvestDividend:
        text = i18nc("Type of operation as in financial statement", "reinvest,reinv,re-inv");
        break;
    case Action::CashDividend:
        text = i18nc("Type of operation as in financial statement", "dividend");
        break;
    case Action::Interest:
        text = i18nc("Type of operation as in financial statement", "interest,income");
        break;
    case Action::Add:
        text = i18nc("Type of operation as in financial statement", "add,stock dividend,divd reinv,transfer in,re-registration in,journal entry");
        break;
    case Action::Remove:
        text = i18nc("Type of operation as in financial statement", "remove");
        break;
    default:
        break;
    }
    // Only commas separate, so "stock dividend" stays one keyword and the Add text gives six. An
    // action without a text gives an empty list.
    return text.split(QLatin1Char(','), Qt::SkipEmptyParts);
}
}

Profile InvestmentProfile::type() const
{
    return Profile::Investment;
}

bool InvestmentProfile::readSettings(const KSharedConfigPtr &config)
{
    const KConfigGroup group(config, groupName(Profile::Investment));
    // Does not end the read: a missing group still fills the fields with defaults, and the caller
    // learns of it from the result.
    const bool exists = group.exists();
    for (const Action action : actionOrder) {
        // The translated words serve only while the key is missing; saved words come back as they
        // were, even under another interface language.
        m_actionKeywords.insert(action, group.readEntry(CSVImporterCore::m_transactionConfName.value(action), defaultKeywords(action)));
    }
    readColumns(group, readColumnsOrder);
    // Memo columns are kept in m_memoColumns, so the single-column map holds -1 for this role.
    m_columnOfRole.insert(Column::Memo, -1);
    m_feeIsPercentage = group.readEntry(key(MiscSetting::FeeIsPercentage), false);
    m_feeRate = group.readEntry(key(MiscSetting::FeeRate), QString());
    m_minFee = group.readEntry(key(MiscSetting::MinFee), QString());
    m_memoColumns = group.readEntry(CSVImporterCore::m_colTypeConfName.value(Column::Memo), QList<int>());
    m_securityName = group.readEntry(key(MiscSetting::SecurityName), QString());
    m_securitySymbol = group.readEntry(key(MiscSetting::SecuritySymbol), QString());
    m_dontAsk = group.readEntry(key(MiscSetting::DontAsk), 0);
    // The default 2 selects the fraction 1; a stored 7 is taken as 4, which selects 100.
    m_priceFraction = CSVProfiles::readClamped(group, key(MiscSetting::PriceFraction), 2, 0, 4);
    // The class name is needed, as the override above hides the base overload that takes a group.
    CSVProfile::readSettings(group);
    return exists;
}

void InvestmentProfile::writeSettings(const KSharedConfigPtr &config)
{
    KConfigGroup group(config, groupName(Profile::Investment));
    CSVProfile::writeSettings(group);
    for (const Action action : actionOrder) {
        group.writeEntry(CSVImporterCore::m_transactionConfName.value(action), m_actionKeywords.value(action));
    }
    group.writeEntry(key(MiscSetting::PriceFraction), m_priceFraction);
    group.writeEntry(key(MiscSetting::FeeIsPercentage), m_feeIsPercentage);
    group.writeEntry(key(MiscSetting::FeeRate), m_feeRate);
    group.writeEntry(key(MiscSetting::MinFee), m_minFee);
    group.writeEntry(key(MiscSetting::SecurityName), m_securityName);
    group.writeEntry(key(MiscSetting::SecuritySymbol), m_securitySymbol);
    group.writeEntry(key(MiscSetting::DontAsk), m_dontAsk);
    writeColumns(group, writeColumnsOrder);
    // Stored as a list under the key readSettings() reads it from; the -1 held for Memo in
    // m_columnOfRole is not written.
    group.writeEntry(CSVImporterCore::m_colTypeConfName.value(Column::Memo), m_memoColumns);
    // A failure is told in the log: the function has no result.
    CheckedConfigSync::sync(*config, {group.name()});
}
