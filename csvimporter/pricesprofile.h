/*
    The import profile of price lists, of currencies or of stocks.
*/

#ifndef PRICESPROFILE_H
#define PRICESPROFILE_H

#include "csvprofile.h"

class ZVK_CSVIMPORTERCORE_EXPORT PricesProfile : public CSVProfile
{
public:
    /// A profile of @p kind, Profile::CurrencyPrices or Profile::StockPrices.
    explicit PricesProfile(Profile kind = Profile::CurrencyPrices);

    /// m_type.
    Profile type() const override;
    bool readSettings(const KSharedConfigPtr &config) override;
    void writeSettings(const KSharedConfigPtr &config) override;

    QString m_securityName;
    QString m_securitySymbol;
    QString m_currencySymbol;
    /// Kept for the host; not interpreted here.
    int m_dontAsk = 0;
    /// Index into the core's price fractions 0.01, 0.1, 1, 10, 100.
    int m_priceFraction = 2;
    Profile m_type;
};

#endif
