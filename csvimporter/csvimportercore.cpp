/*
 * Supplies the import core's configuration keys, its construction and destruction, the making of
 * profiles and the reading of cell texts. Cell texts come from the input file's model, except
 * while a RowCache object lives: its row is then answered from texts copied once. The core has
 * room for one such row, so a second RowCache takes over from the first, and when it ends reads go
 * to the model again.
 */
#include "csvimportercore.h"

#include "bankingprofile.h"
#include "convertdate.h"
#include "csvfile.h"
#include "investmentprofile.h"
#include "pricesprofile.h"

#include <QStandardItemModel>

using Action = eCorvani::Statement::TransactionAction;

const QHash<Profile, QString> CSVImporterCore::m_profileConfPrefix{
    {Profile::Banking, QStringLiteral("Bank")},
    {Profile::Investment, QStringLiteral("Invest")},
    {Profile::CurrencyPrices, QStringLiteral("CPrices")},
    {Profile::StockPrices, QStringLiteral("SPrices")},
};

const QHash<Column, QString> CSVImporterCore::m_colTypeConfName{
    {Column::Date, QStringLiteral("DateCol")},
    {Column::Memo, QStringLiteral("MemoCol")},
    {Column::Number, QStringLiteral("NumberCol")},
    {Column::Payee, QStringLiteral("PayeeCol")},
    {Column::Amount, QStringLiteral("AmountCol")},
    {Column::Credit, QStringLiteral("CreditCol")},
    {Column::Debit, QStringLiteral("DebitCol")},
    {Column::Category, QStringLiteral("CategoryCol")},
    {Column::Type, QStringLiteral("TypeCol")},
    {Column::Price, QStringLiteral("PriceCol")},
    {Column::Quantity, QStringLiteral("QuantityCol")},
    {Column::Fee, QStringLiteral("FeeCol")},
    {Column::Symbol, QStringLiteral("SymbolCol")},
    {Column::Name, QStringLiteral("NameCol")},
};

const QHash<MiscSetting, QString> CSVImporterCore::m_miscSettingsConfName{
    {MiscSetting::Directory, QStringLiteral("Directory")},
    {MiscSetting::Encoding, QStringLiteral("Encoding")},
    {MiscSetting::DateFormat, QStringLiteral("DateFormat")},
    {MiscSetting::FieldDelimiter, QStringLiteral("FieldDelimiter")},
    {MiscSetting::TextDelimiter, QStringLiteral("TextDelimiter")},
    {MiscSetting::DecimalSymbol, QStringLiteral("DecimalSymbol")},
    {MiscSetting::StartLine, QStringLiteral("StartLine")},
    {MiscSetting::TrailerLines, QStringLiteral("TrailerLines")},
    {MiscSetting::OppositeSigns, QStringLiteral("OppositeSigns")},
    {MiscSetting::FeeIsPercentage, QStringLiteral("FeeIsPercentage")},
    {MiscSetting::FeeRate, QStringLiteral("FeeRate")},
    {MiscSetting::MinFee, QStringLiteral("MinFee")},
    {MiscSetting::SecurityName, QStringLiteral("SecurityName")},
    {MiscSetting::SecuritySymbol, QStringLiteral("SecuritySymbol")},
    {MiscSetting::CurrencySymbol, QStringLiteral("CurrencySymbol")},
    {MiscSetting::PriceFraction, QStringLiteral("PriceFraction")},
    {MiscSetting::DontAsk, QStringLiteral("DontAsk")},
    {MiscSetting::Height, QStringLiteral("Height")},
    {MiscSetting::Width, QStringLiteral("Width")},
};

// Looking up an action without an entry by value() gives an empty string, which must not be used
// as a key.
const QHash<Action, QString> CSVImporterCore::m_transactionConfName{
    {Action::Buy, QStringLiteral("BuyParam")},
    {Action::Sell, QStringLiteral("SellParam")},
    {Action::ReinvestDividend, QStringLiteral("ReinvdivParam")},
    {Action::CashDividend, QStringLiteral("DivXParam")},
    {Action::Interest, QStringLiteral("IntIncParam")},
    {Action::Add, QStringLiteral("ShrsinParam")},
    {Action::Remove, QStringLiteral("ShrsoutParam")},
};

const QString CSVImporterCore::m_confProfileNames = QStringLiteral("ProfileNames");
const QString CSVImporterCore::m_confPriorName = QStringLiteral("Prior");
const QString CSVImporterCore::m_confMiscName = QStringLiteral("Misc");

// A profile's m_priceFraction is a position in the list of fractions, so their order matters: 0
// gives 1/100, 2 gives 1 and 4 gives 100.
CSVImporterCore::CSVImporterCore()
    : m_dateConverter(new ConvertDate)
    , m_csvFile(new CSVFile)
    , m_priceFractions({CorvaniMoney(1, 100), CorvaniMoney(1, 10), CorvaniMoney(1), CorvaniMoney(10), CorvaniMoney(100)})
{
    // Checking comes first because it may create groups or migrate the file; the switches are then
    // read from the result.
    validateConfigFile();
    readMiscSettings();
}

CSVImporterCore::~CSVImporterCore()
{
    delete m_csvFile;
    delete m_dateConverter;
}

// Pointers to the profile made by an earlier call become invalid here.
void CSVImporterCore::profileFactory(Profile type, const QString &name)
{
    // A profile the host passed to unattendedImport stays the host's.
    delete m_ownProfile;
    m_ownProfile = nullptr;
    // This may point to the profile just deleted, so it is cleared before a constructor below can
    // throw.
    m_profile = nullptr;

    switch (type) {
    case Profile::CurrencyPrices:
    case Profile::StockPrices:
        m_ownProfile = new PricesProfile(type);
        break;
    case Profile::Banking:
        m_ownProfile = new BankingProfile;
        break;
    // Any value not listed above also gives an investment profile, so the pointer used below is
    // set on every path.
    default:
        m_ownProfile = new InvestmentProfile;
        break;
    }
    m_ownProfile->m_name = name;
    m_profile = m_ownProfile;
}

QString CSVImporterCore::cellText(int row, int column) const
{
    // As -1 marks an empty cache, the second test keeps a request for row -1 from matching it and
    // getting texts left from an earlier row.
    if (row == m_cachedRow && row >= 0) {
        return column >= 0 && column < m_cachedCells.size() ? m_cachedCells.at(column) : QString();
    }
    const QStandardItem *item = m_csvFile->m_model->item(row, column);
    return item ? item->text() : QString();
}

CSVImporterCore::RowCache::RowCache(CSVImporterCore *core, int row)
    : m_core(core)
{
    const QStandardItemModel *model = core->m_csvFile->m_model;
    // With the cache marked empty, cellText in the loop reads the model; if this row were still
    // held, the loop would copy the old texts onto themselves.
    core->m_cachedRow = -1;
    core->m_cachedCells.resize(model->columnCount());
    for (int column = 0; column < model->columnCount(); ++column) {
        core->m_cachedCells[column] = core->cellText(row, column);
    }
    // Set only after all cells are copied. Changes to the model's row from here on are not seen
    // until the cache ends.
    core->m_cachedRow = row;
}

CSVImporterCore::RowCache::~RowCache()
{
    // Only the mark is reset; the old texts stay in the vector, unused until the next RowCache
    // overwrites them.
    m_core->m_cachedRow = -1;
}
