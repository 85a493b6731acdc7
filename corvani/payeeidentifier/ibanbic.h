/*
    The IBAN/BIC payee identifier: an IBAN with an optional BIC and the
    account owner's name. Besides the payload it holds the IBAN and BIC rules
    (normal forms, the mod-97 checksum) and the bank-data lookups, which are
    answered by the data provider registered as "ibanbicdata", if any.
*/

#ifndef PAYEEIDENTIFIERS_IBANBIC_H
#define PAYEEIDENTIFIERS_IBANBIC_H

#include "zvk_corvani_export.h"

#include "payeeidentifierdata.h"
#include "payeeidentifiertyped.h"

#include <QString>

namespace ZorvekPlugin
{
class DataProviderPlugin;
}

namespace payeeIdentifiers
{

class ZVK_CORVANI_EXPORT ibanBic : public payeeIdentifierData
{
public:
    /// Whether a data provider knows a BIC.
    enum BicAllocation : int {
        Allocated = 0,
        /// Assigned to no institution; also every BIC of a length other than 8 or 11.
        NotAllocated = 1,
        /// No provider, or it cannot tell.
        Unknown = 2,
    };

    static constexpr int ibanMaxLength = 30;

    ibanBic();
    ibanBic(const ibanBic &other);
    ibanBic &operator=(const ibanBic &other);
    ~ibanBic() override;

    /// "org.zorvek.payeeIdentifier.ibanbic"
    static const QString &staticPayeeIdentifierIid();

    QString iid() const override;
    bool operator==(const payeeIdentifierData &other) const override;
    bool operator==(const ibanBic &other) const;
    bool operator!=(const ibanBic &other) const
    {
        return !operator==(other);
    }
    using payeeIdentifierData::operator!=;

    /// BIC of 8 or 11 characters, letters then letters or digits, and an IBAN
    /// of 5 to 32 letters or digits. The IBAN checksum is not tested here.
    bool isValid() const override;
    ibanBic *createFromXml(const QDomElement &element) const override;
    void writeXML(QDomDocument &document, QDomElement &parent) const override;
    ibanBic *clone() const override;

    /// Stores the canonical form (see canonizeBic()).
    void setBic(const QString &bic);
    /// The BIC as stored: canonical form, null when none was set.
    QString storedBic() const;
    /// The stored BIC in 11-character form; never asks the provider.
    QString fullStoredBic() const;
    /// The stored BIC or, when none is stored (null, not merely empty), the
    /// provider's BIC for the IBAN, in canonical length.
    QString bic() const;
    /// Like bic(), but always in 11-character form where known.
    QString fullBic() const;

    /// Stores the electronic form (see ibanToElectronic()).
    void setIban(const QString &iban);
    QString electronicIban() const;
    QString paperformatIban(const QString &separator = QStringLiteral(" ")) const;
    /// Whether the stored IBAN passes the checksum test.
    bool isIbanValid() const;

    QString ownerName() const;
    void setOwnerName(const QString &ownerName);

    /// The provider's name of the institution of bic(); null without a provider.
    QString institutionName() const;

    /// Letters and numbers of any script only, upper-cased; null when none is left.
    static QString ibanToElectronic(const QString &iban);
    /// Letters and numbers in groups of four, joined by @p separator, with the
    /// country code upper-cased.
    static QString ibanToPaperformat(const QString &iban, const QString &separator = QStringLiteral(" "));
    /// Upper-cased; an 11-character BIC ending in "XXX" is cut to 8 characters.
    static QString canonizeBic(const QString &bic);
    /// Upper-cased; "XXX" appended to an 8-character BIC.
    static QString bicToFullFormat(QString bic);
    /// The checksum of the electronic form of @p iban.
    static bool isIbanValid(const QString &iban);
    /// The mod-97 checksum alone of an IBAN in electronic form; neither its
    /// length nor its country is tested.
    static bool validateIbanChecksum(const QString &iban);
    /// The IBAN from its fifth character on.
    static QString bban(const QString &iban);

    /// The IBAN length of a country; 0 when no provider knows it.
    static int ibanLengthByCountry(const QString &countryCode);
    static QString bicByIban(const QString &iban);
    static QString localBankCodeByIban(const QString &iban);
    static QString institutionNameByBic(const QString &bic);
    /// Asks the provider about @p bic as given.
    static BicAllocation isCanonicalBicAllocated(const QString &bic);
    /// Asks the provider about the 11-character form of @p bic.
    static BicAllocation isBicAllocated(const QString &bic);

    /// The provider registered as "ibanbicdata", looked up anew on every call.
    static ZorvekPlugin::DataProviderPlugin *getIbanBicData();

private:
    QString m_bic;
    QString m_iban;
    QString m_ownerName;
};

} // namespace payeeIdentifiers

extern template class ZVK_CORVANI_EXPORT payeeIdentifierTyped<payeeIdentifiers::ibanBic>;

#endif
