/*
    The object through which the import host turns a CSV file into a
    CorvaniStatement: it owns the date converter and the input file, holds
    the current profile, keeps the CSV import configuration file
    ("zorvek/csvimporterrc") and builds bank, price and investment
    statements from the file's rows.

    The fields and the key tables are the host's interface: it reads and
    sets them. The core throws nothing of its own; the engine's exceptions
    pass to the caller of the single steps, while unattendedImport answers
    every failure with an empty statement. The reason of a failed import is
    warned and kept in lastError().

    Nothing unreadable becomes money: a number cell that holds no number,
    or a row without the cell of a role the row needs (the date, the
    amount, both credit and debit, the numbers of an investment), fails the
    row, and a failed row fails the whole file.
*/

#ifndef CSVIMPORTERCORE_H
#define CSVIMPORTERCORE_H

#include "zvk_csvimportercore_export.h"

#include "csvenums.h"

#include "corvaniaccount.h"
#include "corvanimoney.h"
#include "corvanistatement.h"

#include <KSharedConfig>

#include <QDialogButtonBox>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>
#include <initializer_list>

class BankingProfile;
class ConvertDate;
class CSVFile;
class CSVProfile;
class InvestmentProfile;
class PricesProfile;

class ZVK_CSVIMPORTERCORE_EXPORT CSVImporterCore
{
public:
    /// Creates the date converter and the file, then creates, checks and if
    /// need be migrates the configuration file (which may ask the user).
    CSVImporterCore();
    /// Does not delete the profile m_profile points to.
    ~CSVImporterCore();

    // ---- Configuration file --------------------------------------------------

    /// The configuration file, opened with full cascading.
    static KSharedConfigPtr configFile();
    /// Creates missing groups and checks the stored version.
    static void validateConfigFile();
    /**
     * Compares the stored @p version with the current one and migrates an
     * older file; on return @p version holds the version to store. True when
     * it is to be written back.
     */
    static bool updateConfigFile(QList<int> &version);
    /// Reads the automatic-detection switches into m_autoDetect.
    void readMiscSettings();
    /**
     * Changes the list of profile names of @p type and the profiles'
     * groups. Add uses @p newName, Remove and UpdateLastUsed @p name, Rename
     * both. Whether it was done; a failed action leaves the list as it was.
     */
    static bool profilesAction(Profile type, ProfileAction action, const QString &name, const QString &newName);
    /// Replaces the current profile by a new one of @p type named @p name.
    /// Deletes the previous one only when this core made it.
    void profileFactory(Profile type, const QString &name);

    /**
     * Asks whether an old profile whose type the migration does not
     * recognise is to be deleted; answers Yes, YesToAll, No or NoToAll, any
     * other value asks again. The arguments are the configuration's file
     * name and the profile's name.
     */
    using MigrationQuestion = std::function<QDialogButtonBox::StandardButton(const QString &fileName, const QString &profileName)>;
    /// Replaces the question box (tests); an empty function restores it.
    static void setMigrationQuestion(const MigrationQuestion &question);

    // ---- Detection -----------------------------------------------------------

    /// The columns that hold numbers for the current profile.
    QList<int> getNumericalColumns();
    /// -2 when a decimal symbol was found for every column; otherwise the
    /// first column that cannot be decided.
    int detectDecimalSymbols(const QList<int> &columns);
    /// Dot, Comma, or Auto when the column's data rows cannot be decided.
    DecimalSymbol detectDecimalSymbol(int column, const QString &currencySymbols);
    /// The parser reads with the column's detected symbol (Dot when none).
    void setupFieldDecimalSymbol(int column);
    /// Whether every non-empty data cell of @p columns is a valid number.
    bool validateDecimalSymbols(const QList<int> &columns);
    /// Whether every data cell of @p column converts to a date.
    bool validateDateFormat(int column);
    /// Fills the statement's account fields when the rows before the data
    /// name exactly one account.
    bool detectAccount(CorvaniStatement &statement);
    /// The open accounts of @p types that @p header mentions.
    QList<CorvaniAccount> findAccounts(const QList<eCorvani::Account::Type> &types, const QString &header);

    // ---- Statements ----------------------------------------------------------

    /**
     * A whole import of @p fileName with @p profile, which becomes the
     * current profile without being taken over. An empty statement when the
     * import failed; a missing file fails it too, without asking.
     */
    CorvaniStatement unattendedImport(const QString &fileName, CSVProfile *profile);
    /// Builds the statement from the file read; false, and the statement
    /// emptied, when a row fails or the file could not be read.
    bool createStatement(CorvaniStatement &statement);
    /// Why the last unattendedImport or createStatement failed; empty after
    /// one that succeeded.
    QString lastError() const;
    bool processBankRow(CorvaniStatement &statement, const BankingProfile *profile, int row);
    bool processPriceRow(CorvaniStatement &statement, const PricesProfile *profile, int row);
    bool processInvestRow(CorvaniStatement &statement, const InvestmentProfile *profile, int row);
    QDate processDateField(int row, int column);
    CorvaniMoney processAmountField(const CSVProfile *profile, int row, int column);
    /// The amount of a credit and a debit text; both may be changed.
    CorvaniMoney processCreditDebit(QString &credit, QString &debit);
    CorvaniMoney processPriceField(const PricesProfile *profile, int row, int column);
    CorvaniMoney processPriceField(const InvestmentProfile *profile, int row, int column);
    CorvaniMoney processQuantityField(const CSVProfile *profile, int row, int column);
    eCorvani::Statement::TransactionAction processActionTypeField(const InvestmentProfile *profile, int row, int column);
    ActionTypeCheck validateActionType(CorvaniStatement::Transaction &transaction);
    QList<eCorvani::Statement::TransactionAction> createValidActionTypes(CorvaniStatement::Transaction &transaction);
    /// Adds (or replaces) a fee column computed from the fee rate.
    bool calculateFee();
    bool validateCurrencies(const PricesProfile *profile);
    bool validateSecurity(const PricesProfile *profile);
    bool validateSecurity(const InvestmentProfile *profile);
    /// Whether every security named in the file is resolved.
    bool validateSecurities();
    /// Sorts the securities named in the data rows into resolved pairs and
    /// unresolved symbols and names; false when a row names neither.
    bool sortSecurities(QSet<QString> &onlySymbols, QSet<QString> &onlyNames, QMap<QString, QString> &symbolNames);

    // ---- Key tables ----------------------------------------------------------

    static const QHash<Profile, QString> m_profileConfPrefix;
    static const QHash<Column, QString> m_colTypeConfName;
    static const QHash<MiscSetting, QString> m_miscSettingsConfName;
    static const QHash<eCorvani::Statement::TransactionAction, QString> m_transactionConfName;
    static const QString m_confProfileNames;
    static const QString m_confPriorName;
    static const QString m_confMiscName;

    // ---- State ---------------------------------------------------------------

    ConvertDate *m_dateConverter;
    CSVFile *m_csvFile;
    CSVProfile *m_profile = nullptr;
    KSharedConfigPtr m_config;
    /// Set by the host: investment actions are not checked against the
    /// numbers of their rows.
    bool m_actionTypesChecked = false;
    /// 1/100, 1/10, 1, 10 and 100; a profile's m_priceFraction indexes it.
    QList<CorvaniMoney> m_priceFractions;
    /// Bank ids given in the statement being built.
    QSet<QString> m_usedTransactionIds;
    /// Detected decimal symbol of each numeric column.
    QMap<int, DecimalSymbol> m_columnDecimalSymbols;
    /// Security symbol to name, collected for the next price or investment
    /// statement (sortSecurities, or the host); that statement takes them
    /// and empties the map.
    QMap<QString, QString> m_securityNames;
    QMap<AutoDetect, bool> m_autoDetect;

private:
    Q_DISABLE_COPY(CSVImporterCore)

    /// The text at (@p row, @p column); empty outside the model.
    QString cellText(int row, int column) const;
    /// Keeps the texts of one row while it is turned into a transaction or
    /// price, which reads most cells twice.
    class RowCache
    {
    public:
        RowCache(CSVImporterCore *core, int row);
        ~RowCache();

    private:
        CSVImporterCore *m_core;
    };
    /// @p text normalised and read as money; false with a warning when a
    /// non-empty text is no number.
    bool toMoney(const QString &text, int row, int column, CorvaniMoney &value);
    CorvaniMoney amountField(const CSVProfile *profile, int row, int column, bool &ok);
    CorvaniMoney creditDebit(QString &credit, QString &debit, int row, bool &ok);
    CorvaniMoney priceField(const CSVProfile *profile, int fraction, int row, int column, bool &ok);
    CorvaniMoney quantityField(const CSVProfile *profile, int row, int column, bool &ok);
    /// The parser reads @p column with its detected symbol when the
    /// profile's symbol is Auto.
    void useColumnDecimalSymbol(const CSVProfile *profile, int column);
    /// The memo of @p row: the Memo column, then the memo columns.
    QString memoOf(const CSVProfile *profile, const QList<int> &memoColumns, int row) const;
    /// The category id of @p name, asked once per text and statement.
    QString categoryId(const QString &name, const CorvaniMoney &value, const CorvaniMoney &value2);
    /// The bank id of a row posted on @p date.
    QString bankId(const QDate &date, int row);
    /// Whether @p row lies in the file; rows outside it are skipped.
    bool rowInFile(int row) const;
    /// The data rows of the current profile that lie in the model.
    int firstDataRow() const;
    int lastDataRow() const;
    /// The number reader takes the data set's currencies for currency words.
    void useDataSetCurrencies();
    /// Keeps @p reason as the last failure and warns with it; false.
    bool fail(const QString &reason);
    /// Whether the line of @p row has the cells of those of @p roles that
    /// have a column; fails otherwise.
    bool hasCells(const CSVProfile *profile, int row, std::initializer_list<Column> roles);
    /// The date of @p row; invalid, with a warning, when its cell has none.
    QDate rowDate(const CSVProfile *profile, int row);
    /// Runs @p processRow on every data row; a row that fails empties the
    /// statement and ends with false.
    bool processRows(CorvaniStatement &statement, const std::function<bool(int row)> &processRow);
    bool createBankStatement(CorvaniStatement &statement);
    bool createPriceStatement(CorvaniStatement &statement);
    bool createInvestStatement(CorvaniStatement &statement);
    /// Appends (and then forgets) the securities collected for the statement.
    void addSecurities(CorvaniStatement &statement);

    /// The profile made by profileFactory, which this core deletes.
    CSVProfile *m_ownProfile = nullptr;
    /// Per bank-id base, the counter to try next.
    QHash<QString, int> m_nextIdCounter;
    /// Per category text, the id checkCategory gave in this statement.
    QHash<QString, QString> m_categoryIds;
    /// The row RowCache holds (-1 for none) and its texts.
    int m_cachedRow = -1;
    QVector<QString> m_cachedCells;
    QString m_lastError;
};

#endif
