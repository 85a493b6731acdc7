/*
 * Keeps an IBAN, a BIC and an owner name as a payee identifier, normalises the first two on entry
 * and checks them. The setters reduce the IBAN to upper-case letters and digits and the BIC to its
 * short form, and reading from XML goes through them too, so comparison and storage see one
 * spelling. Whatever is not stored, such as the BIC for an IBAN or a bank's name, is asked of a
 * data provider plug-in. Without that plug-in the lookups yield empty strings, 0 or Unknown.
 */
#include "ibanbic.h"

#include "dataproviderplugin.h"
#include "ibanbicdatatype.h"
#include "pluginregistry.h"

#include <QDomDocument>
#include <QDomElement>
#include <QVariant>

#include <gmpxx.h>

template class payeeIdentifierTyped<payeeIdentifiers::ibanBic>;

namespace payeeIdentifiers
{

namespace
{
const QLatin1String fullBicSuffix("XXX");

// Fetches the provider anew on each call. Without one the result is an invalid QVariant, which
// turns into an empty string or a failed toInt() in the callers.
QVariant askProvider(const QString &argument, IbanBicDataType type)
{
    ZorvekPlugin::DataProviderPlugin *const provider = ibanBic::getIbanBicData();
    return provider ? provider->provideData(argument, static_cast<uint>(type)) : QVariant();
}

// True for ABCDEFGHXXX, which the first eight characters already identify. The comparison is
// case-sensitive, which is why canonizeBic() upper-cases beforehand.
bool isFullFormOfShortBic(const QString &bic)
{
    return bic.length() == 11 && bic.endsWith(fullBicSuffix);
}
}

ibanBic::ibanBic() = default;
ibanBic::ibanBic(const ibanBic &other) = default;
ibanBic &ibanBic::operator=(const ibanBic &other) = default;
ibanBic::~ibanBic() = default;

const QString &ibanBic::staticPayeeIdentifierIid()
{
    static const QString iid = QStringLiteral("org.zorvek.payeeIdentifier.ibanbic");
    return iid;
}

QString ibanBic::iid() const
{
    return staticPayeeIdentifierIid();
}

bool ibanBic::operator==(const payeeIdentifierData &other) const
{
    // Casting the address gives null for another kind of identifier, which then compares unequal
    // instead of throwing.
    const ibanBic *const otherIbanBic = dynamic_cast<const ibanBic *>(&other);
    return otherIbanBic && operator==(*otherIbanBic);
}

bool ibanBic::operator==(const ibanBic &other) const
{
    return m_iban == other.m_iban && m_bic == other.m_bic && m_ownerName == other.m_ownerName;
}

// Checks the form only: an IBAN with wrong check digits passes, as the checksum belongs to
// isIbanValid(). The stored BIC is examined, so an identifier without one is not valid even if
// bic() could look one up.
bool ibanBic::isValid() const
{
    // The length comes first because the at() calls below need that many characters.
    if (m_bic.length() != 8 && m_bic.length() != 11) {
        return false;
    }
    for (int i = 0; i < 6; ++i) {
        if (!m_bic.at(i).isLetter()) {
            return false;
        }
    }
    for (int i = 6; i < m_bic.length(); ++i) {
        if (!m_bic.at(i).isLetterOrNumber()) {
            return false;
        }
    }
    if (m_iban.length() < 5 || m_iban.length() > 32) {
        return false;
    }
    for (const QChar c : m_iban) {
        if (!c.isLetterOrNumber()) {
            return false;
        }
    }
    return true;
}

ibanBic *ibanBic::createFromXml(const QDomElement &element) const
{
    auto *const result = new ibanBic;
    result->setBic(element.attribute(QStringLiteral("bic")));
    result->setIban(element.attribute(QStringLiteral("iban")));
    result->m_ownerName = element.attribute(QStringLiteral("ownerName"));
    return result;
}

void ibanBic::writeXML(QDomDocument &document, QDomElement &parent) const
{
    Q_UNUSED(document)
    parent.setAttribute(QStringLiteral("iban"), m_iban);
    // Empty optional values leave no attribute behind, while the IBAN is written in any case.
    if (!m_bic.isEmpty()) {
        parent.setAttribute(QStringLiteral("bic"), m_bic);
    }
    if (!m_ownerName.isEmpty()) {
        parent.setAttribute(QStringLiteral("ownerName"), m_ownerName);
    }
}

ibanBic *ibanBic::clone() const
{
    return new ibanBic(*this);
}

void ibanBic::setBic(const QString &bic)
{
    m_bic = canonizeBic(bic);
}

QString ibanBic::storedBic() const
{
    return m_bic;
}

// Undoes the shortening by canonizeBic(): ABCDEFGH becomes ABCDEFGHXXX, while a BIC of eleven
// characters stays as it is. Never asks the provider.
QString ibanBic::fullStoredBic() const
{
    return m_bic.length() == 8 ? m_bic + fullBicSuffix : m_bic;
}

QString ibanBic::bic() const
{
    // Only a null BIC leads to a lookup; one that is empty but not null is returned as stored.
    if (m_bic.isNull() && getIbanBicData()) {
        const QString answer = bicByIban(m_iban);
        // Shortened like a stored BIC so that both sources give the same form. The answer is not
        // kept, so the next call asks again.
        return isFullFormOfShortBic(answer) ? answer.left(8) : answer;
    }
    return m_bic;
}

QString ibanBic::fullBic() const
{
    if (m_bic.isNull() && getIbanBicData()) {
        return bicByIban(m_iban);
    }
    return fullStoredBic();
}

void ibanBic::setIban(const QString &iban)
{
    m_iban = ibanToElectronic(iban);
}

QString ibanBic::electronicIban() const
{
    return m_iban;
}

QString ibanBic::paperformatIban(const QString &separator) const
{
    return ibanToPaperformat(m_iban, separator);
}

bool ibanBic::isIbanValid() const
{
    return isIbanValid(m_iban);
}

QString ibanBic::ownerName() const
{
    return m_ownerName;
}

void ibanBic::setOwnerName(const QString &ownerName)
{
    m_ownerName = ownerName;
}

QString ibanBic::institutionName() const
{
    if (!getIbanBicData()) {
        return QString();
    }
    // May take two lookups: bic() finds the BIC for the IBAN when none is stored, then the name is
    // sought by that BIC.
    return institutionNameByBic(bic());
}

QString ibanBic::ibanToElectronic(const QString &iban)
{
    QString result;
    result.reserve(iban.length());
    for (const QChar c : iban) {
        if (c.isLetterOrNumber()) {
            result += c.toUpper();
        }
    }
    // Input without a letter or digit gives a null string, not merely an empty one.
    return result.isEmpty() ? QString() : result;
}

QString ibanBic::ibanToPaperformat(const QString &iban, const QString &separator)
{
    QString result;
    int kept = 0;
    for (const QChar c : iban) {
        if (!c.isLetterOrNumber()) {
            continue;
        }
        // Counts kept characters rather than the length of the result, so separators of any length
        // work. DE12345678 with a blank becomes DE12 3456 78, with no separator at either end.
        if (kept > 0 && kept % 4 == 0) {
            result += separator;
        }
        result += c;
        ++kept;
    }
    // Only the country code is upper-cased; the rest keeps its case.
    if (kept >= 2) {
        // The first separator follows the fourth kept character, so positions 0 and 1 hold the
        // first two characters of the IBAN.
        result[0] = result.at(0).toUpper();
        result[1] = result.at(1).toUpper();
    }
    return result;
}

QString ibanBic::canonizeBic(const QString &bic)
{
    // Upper-casing precedes the suffix test, so abcdefghxxx is shortened to ABCDEFGH as well.
    const QString upper = bic.toUpper();
    return isFullFormOfShortBic(upper) ? upper.left(8) : upper;
}

// Works on its own copy of the argument. Lengths other than eight are only upper-cased, not
// rejected.
QString ibanBic::bicToFullFormat(QString bic)
{
    bic = bic.toUpper();
    if (bic.length() == 8) {
        bic += fullBicSuffix;
    }
    return bic;
}

bool ibanBic::isIbanValid(const QString &iban)
{
    return validateIbanChecksum(ibanToElectronic(iban));
}

// Expects the electronic form, which isIbanValid() produces first. DE68210501700012345678 is
// rotated to 210501700012345678DE68; D becomes 13 and E 14, giving 210501700012345678131468, which
// leaves 1 when divided by 97 and so passes.
bool ibanBic::validateIbanChecksum(const QString &iban)
{
    // Country code and check digits go to the end; letters become numbers.
    const QString rotated = iban.length() > 4 ? iban.mid(4) + iban.left(4) : iban;
    QString number;
    number.reserve(rotated.length() * 2);
    for (const QChar c : rotated) {
        if (c.isLetter()) {
            // A becomes 10. Letters outside A-Z give other numbers, negative
            // ones for letters beyond ASCII, whose minus sign then makes the
            // text unreadable or the number negative: either way no match.
            number += QString::number(static_cast<signed char>(c.toLatin1()) - 55);
        } else {
            number += c;
        }
    }

    const QByteArray digits = number.toUtf8();
    if (digits.contains('\0')) {
        return false; // GMP would stop reading there and judge a prefix
    }
    mpz_class value;
    // A nonzero result means the text is no decimal number, as with an empty IBAN.
    if (value.set_str(digits.constData(), 10) != 0) {
        return false;
    }
    // The remainder keeps the sign of the number: a negative number never
    // leaves 1, whereas its absolute value might.
    mpz_class remainder;
    mpz_tdiv_r_ui(remainder.get_mpz_t(), value.get_mpz_t(), 97);
    return remainder == 1;
}

// Cuts off the country code and check digits by position, so the IBAN must have no separators
// among them; input of four characters or fewer leaves nothing.
QString ibanBic::bban(const QString &iban)
{
    return iban.mid(4);
}

// The provider counts without the four leading characters: an answer of 18 gives a length of 22.
int ibanBic::ibanLengthByCountry(const QString &countryCode)
{
    const QVariant answer = askProvider(countryCode, IbanBicDataType::IbanLengthByCountry);
    bool ok = false;
    const int lengthLessFour = answer.toInt(&ok);
    // A provider that does not know the country answers nothing usable: that
    // is no length at all, not a length of 4.
    return ok ? lengthLessFour + 4 : 0;
}

QString ibanBic::bicByIban(const QString &iban)
{
    return askProvider(iban, IbanBicDataType::BicByIban).toString();
}

QString ibanBic::localBankCodeByIban(const QString &iban)
{
    return askProvider(iban, IbanBicDataType::LocalBankCodeByIban).toString();
}

QString ibanBic::institutionNameByBic(const QString &bic)
{
    return askProvider(bic, IbanBicDataType::InstitutionNameByBic).toString();
}

// Hands the BIC on unchanged; isBicAllocated() brings it to eleven characters beforehand.
ibanBic::BicAllocation ibanBic::isCanonicalBicAllocated(const QString &bic)
{
    const QVariant answer = askProvider(bic, IbanBicDataType::BicAllocated);
    bool ok = false;
    const int allocation = answer.toInt(&ok);
    // No answer means the provider cannot tell, not that the BIC is allocated.
    if (!ok) {
        return Unknown;
    }
    // Maps the number case by case, so an unexpected value becomes Unknown instead of an invalid
    // enumerator.
    switch (allocation) {
    case Allocated:
        return Allocated;
    case NotAllocated:
        return NotAllocated;
    default:
        return Unknown;
    }
}

ibanBic::BicAllocation ibanBic::isBicAllocated(const QString &bic)
{
    // Other lengths are answered without asking the provider. ABCDEFGH passes and is asked as
    // ABCDEFGHXXX.
    if (bic.length() != 8 && bic.length() != 11) {
        return NotAllocated;
    }
    return isCanonicalBicAllocated(bicToFullFormat(bic));
}

// The callers in this class test the result for null before using it.
ZorvekPlugin::DataProviderPlugin *ibanBic::getIbanBicData()
{
    return pPlugins.dataProvider(QStringLiteral("ibanbicdata"));
}

} // namespace payeeIdentifiers
