/*
 * Carries a national account between memory and XML: createFromXml() fills a new object from the
 * attributes of an element, and writeXML() puts the same attributes on the element it is given.
 * The fields are plain text that equality compares exactly. isValid() refuses nothing, so a caller
 * gets no check of the content here. Each object returned by createFromXml() or clone() is the
 * caller's to delete.
 */
#include "nationalaccount.h"

#include <QDomDocument>
#include <QDomElement>

// Pairs with the extern declaration in the header: users of the typed handle rely on this one
// instantiation for its definitions.
template class payeeIdentifierTyped<payeeIdentifiers::nationalAccount>;

namespace payeeIdentifiers
{

nationalAccount::nationalAccount() = default;
nationalAccount::nationalAccount(const nationalAccount &other) = default;
nationalAccount &nationalAccount::operator=(const nationalAccount &other) = default;
nationalAccount::~nationalAccount() = default;

const QString &nationalAccount::staticPayeeIdentifierIid()
{
    static const QString iid = QStringLiteral("org.zorvek.payeeIdentifier.national");
    return iid;
}

QString nationalAccount::iid() const
{
    return staticPayeeIdentifierIid();
}

bool nationalAccount::operator==(const payeeIdentifierData &other) const
{
    // A payload of another kind gives null and so compares unequal instead of throwing, as a cast
    // to a reference would.
    const nationalAccount *const otherAccount = dynamic_cast<const nationalAccount *>(&other);
    return otherAccount && operator==(*otherAccount);
}

bool nationalAccount::operator==(const nationalAccount &other) const
{
    return m_accountNumber == other.m_accountNumber && m_bankCode == other.m_bankCode && m_ownerName == other.m_ownerName && m_country == other.m_country;
}

bool nationalAccount::isValid() const
{
    return true;
}

nationalAccount *nationalAccount::createFromXml(const QDomElement &element) const
{
    auto *const result = new nationalAccount;
    result->m_bankCode = element.attribute(QStringLiteral("bankcode"));
    result->m_accountNumber = element.attribute(QStringLiteral("accountnumber"));
    result->m_ownerName = element.attribute(QStringLiteral("ownername"));
    // Upper-cased on reading, so "de" and "DE" load as the same country.
    result->m_country = element.attribute(QStringLiteral("country")).toUpper();
    return result;
}

void nationalAccount::writeXML(QDomDocument &document, QDomElement &parent) const
{
    Q_UNUSED(document)
    parent.setAttribute(QStringLiteral("accountnumber"), m_accountNumber);
    // Left out when empty; reading the missing attribute gives an empty string again, so the bank
    // code survives the round trip.
    if (!m_bankCode.isEmpty()) {
        parent.setAttribute(QStringLiteral("bankcode"), m_bankCode);
    }
    parent.setAttribute(QStringLiteral("ownername"), m_ownerName);
    parent.setAttribute(QStringLiteral("country"), m_country);
}

nationalAccount *nationalAccount::clone() const
{
    return new nationalAccount(*this);
}

QString nationalAccount::ownerName() const
{
    return m_ownerName;
}

void nationalAccount::setOwnerName(const QString &ownerName)
{
    m_ownerName = ownerName;
}

QString nationalAccount::country() const
{
    return m_country;
}

void nationalAccount::setCountry(const QString &countryCode)
{
    m_country = countryCode;
}

QString nationalAccount::bankCode() const
{
    return m_bankCode;
}

void nationalAccount::setBankCode(const QString &bankCode)
{
    m_bankCode = bankCode;
}

QString nationalAccount::accountNumber() const
{
    return m_accountNumber;
}

void nationalAccount::setAccountNumber(const QString &accountNumber)
{
    m_accountNumber = accountNumber;
}

} // namespace payeeIdentifiers
