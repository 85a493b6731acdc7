/*
    The import profile of investment statements: the columns of a
    brokerage file, the words of its type column that name each action, a
    fee rate for files without a fee column, and a fixed security.
*/

#ifndef INVESTMENTPROFILE_H
#define INVESTMENTPROFILE_H

#include "csvprofile.h"

#include <QList>
#include <QStringList>

class ZVK_CSVIMPORTERCORE_EXPORT InvestmentProfile : public CSVProfile
{
public:
    InvestmentProfile() = default;

    Profile type() const override;
    bool readSettings(const KSharedConfigPtr &config) override;
    void writeSettings(const KSharedConfigPtr &config) override;

    /// Words of the type column that mean each action.
    QMap<eCorvani::Statement::TransactionAction, QStringList> m_actionKeywords;
    /// Fee rate in percent, as the user typed it.
    QString m_feeRate;
    /// Minimum fee, as the user typed it.
    QString m_minFee;
    QString m_securityName;
    QString m_securitySymbol;
    QList<int> m_memoColumns;
    /// Index into the core's price fractions 0.01, 0.1, 1, 10, 100.
    int m_priceFraction = 2;
    /// Kept for the host; not interpreted here.
    int m_dontAsk = 0;
    /// The fee column holds a percentage of the amount.
    bool m_feeIsPercentage = false;
};

#endif
