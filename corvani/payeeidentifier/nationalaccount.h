/*
    The national account payee identifier: an account number with the bank
    code of its institution, the owner's name and the country.
*/

#ifndef PAYEEIDENTIFIERS_NATIONALACCOUNT_H
#define PAYEEIDENTIFIERS_NATIONALACCOUNT_H

#include "zvk_corvani_export.h"

#include "payeeidentifierdata.h"
#include "payeeidentifiertyped.h"

#include <QString>

namespace payeeIdentifiers
{

// A plain value of four texts, with no link between them enforced. Handles copy it through
// clone(), which takes along each field; a new field must also go into operator==, createFromXml()
// and writeXML(), or it is ignored or lost there.
class ZVK_CORVANI_EXPORT nationalAccount : public payeeIdentifierData
{
public:
    nationalAccount();
    nationalAccount(const nationalAccount &other);
    nationalAccount &operator=(const nationalAccount &other);
    ~nationalAccount() override;

    /// "org.zorvek.payeeIdentifier.national"
    static const QString &staticPayeeIdentifierIid();

    QString iid() const override;
    // False for a payload of another kind; otherwise decided by the overload below.
    bool operator==(const payeeIdentifierData &other) const override;
    bool operator==(const nationalAccount &other) const;
    bool operator!=(const nationalAccount &other) const
    {
        return !operator==(other);
    }
    using payeeIdentifierData::operator!=;

    /// Any content is accepted.
    bool isValid() const override;
    nationalAccount *createFromXml(const QDomElement &element) const override;
    void writeXML(QDomDocument &document, QDomElement &parent) const override;
    nationalAccount *clone() const override;

    QString ownerName() const;
    void setOwnerName(const QString &ownerName);

    QString country() const;
    void setCountry(const QString &countryCode);

    QString bankCode() const;
    void setBankCode(const QString &bankCode);

    QString accountNumber() const;
    void setAccountNumber(const QString &accountNumber);

private:
    QString m_ownerName;
    QString m_country;
    // Empty means none; writeXML() then omits the attribute.
    QString m_bankCode;
    // Text rather than a number, so leading zeros as in "00123" are kept.
    QString m_accountNumber;
};

} // namespace payeeIdentifiers

// Keeps including files from instantiating the typed handle themselves; the instantiation is in
// nationalaccount.cpp.
extern template class ZVK_CORVANI_EXPORT payeeIdentifierTyped<payeeIdentifiers::nationalAccount>;

#endif
