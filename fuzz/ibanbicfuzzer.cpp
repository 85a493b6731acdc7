/*
    IBANs, BICs and national account numbers as users, banks and files give
    them. The input's first line is an IBAN, the second a BIC, the third an
    owner's name. The normal forms must be stable and agree with each other,
    the checksum must be the mod-97 rule worked out here digit by digit, and
    both payload kinds must read back from what they write.
*/

#include "ibanbic.h"
#include "nationalaccount.h"

#include "fuzzcheck.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>

#include <cstdint>
#include <memory>

using payeeIdentifiers::ibanBic;
using payeeIdentifiers::nationalAccount;

namespace
{
// The ISO 7064 mod-97 check of an electronic IBAN made only of digits and
// the letters A to Z; -1 for any other text.
int mod97(const QString &iban)
{
    const QString rotated = iban.length() > 4 ? iban.mid(4) + iban.left(4) : iban;
    if (rotated.isEmpty()) {
        return -1;
    }
    int remainder = 0;
    for (const QChar c : rotated) {
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9') {
            remainder = (remainder * 10 + (u - '0')) % 97;
        } else if (u >= 'A' && u <= 'Z') {
            remainder = (remainder * 100 + (u - 'A' + 10)) % 97;
        } else {
            return -1;
        }
    }
    return remainder;
}

template<typename Kind>
void checkXml(const Kind &payload)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("payeeIdentifier"));
    document.appendChild(element);
    payload.writeXML(document, element);
    const std::unique_ptr<Kind> reread(payload.createFromXml(element));
    FUZZ_CHECK(reread && *reread == payload, document.toString(-1));
    const std::unique_ptr<Kind> clone(payload.clone());
    FUZZ_CHECK(*clone == payload, document.toString(-1));
}
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> lines = QByteArray(reinterpret_cast<const char *>(data), int(size)).split('\n');
    const QString iban = QString::fromUtf8(lines.value(0));
    const QString bic = QString::fromUtf8(lines.value(1));
    const QString owner = QString::fromUtf8(lines.value(2));

    const QString electronic = ibanBic::ibanToElectronic(iban);
    FUZZ_CHECK(ibanBic::ibanToElectronic(electronic) == electronic, iban);
    for (const QString &separator : {QStringLiteral(" "), QString(), QStringLiteral("-"), QStringLiteral("\u00a0\u00a0")}) {
        const QString paper = ibanBic::ibanToPaperformat(iban, separator);
        FUZZ_CHECK(ibanBic::ibanToElectronic(paper) == electronic, iban + QStringLiteral(" on paper: ") + paper);
        FUZZ_CHECK(ibanBic::isIbanValid(paper) == ibanBic::isIbanValid(iban), paper);
    }
    const int remainder = mod97(electronic);
    const bool valid = ibanBic::isIbanValid(iban);
    FUZZ_CHECK(valid == ibanBic::validateIbanChecksum(electronic), iban);
    if (remainder >= 0) {
        FUZZ_CHECK(valid == (remainder == 1), iban + QStringLiteral(": remainder ") + QString::number(remainder));
    }
    ibanBic::validateIbanChecksum(iban);
    FUZZ_CHECK(ibanBic::bban(electronic) == electronic.mid(4), electronic);
    // Without a bank-data provider nothing is known.
    FUZZ_CHECK(ibanBic::ibanLengthByCountry(electronic.left(2)) == 0, electronic);
    FUZZ_CHECK(ibanBic::bicByIban(electronic).isNull(), electronic);

    const QString canonical = ibanBic::canonizeBic(bic);
    FUZZ_CHECK(ibanBic::canonizeBic(canonical) == canonical, bic);
    const QString full = ibanBic::bicToFullFormat(canonical);
    FUZZ_CHECK(ibanBic::canonizeBic(full) == canonical || canonical.length() != 8, bic);
    const ibanBic::BicAllocation allocation = ibanBic::isBicAllocated(bic);
    FUZZ_CHECK(allocation == ((bic.length() == 8 || bic.length() == 11) ? ibanBic::Unknown : ibanBic::NotAllocated), bic);

    ibanBic payload;
    payload.setIban(iban);
    payload.setBic(bic);
    payload.setOwnerName(owner);
    FUZZ_CHECK(payload.electronicIban() == electronic && payload.storedBic() == canonical, iban + QLatin1Char(' ') + bic);
    FUZZ_CHECK(payload.isIbanValid() == valid, iban);
    FUZZ_CHECK(payload.bic() == canonical && payload.institutionName().isNull(), bic);
    payload.isValid();
    payload.paperformatIban();
    payload.fullBic();
    checkXml(payload);

    nationalAccount account;
    account.setAccountNumber(iban);
    account.setBankCode(bic);
    account.setOwnerName(owner);
    // Read back upper-cased, as the country is.
    account.setCountry(QString::fromUtf8(lines.value(3)).toUpper());
    account.isValid();
    checkXml(account);
    return 0;
}
