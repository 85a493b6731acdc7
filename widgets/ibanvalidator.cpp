/*
 * Judges an IBAN in two steps: validate() looks at characters and their count during typing,
 * validateWithMessage() at the checksum.
 */
#include "ibanvalidator.h"

#include "ibanbic.h"

#include <KLocalizedString>

namespace
{
// The standard allows 34, but no country uses more than 32.
constexpr int maxIbanLength = 32;
constexpr int minIbanLength = 6;
}

ibanValidator::ibanValidator(QObject *parent)
    : QValidator(parent)
{
}

QValidator::State ibanValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos)

    int count = 0;
    // Blanks are allowed from the third position on and are not counted, so 32 characters in
    // groups of four pass although the text is 39 long. "de89 37" becomes "DE89 37" with a count
    // of 6 and is Acceptable; "de89 3" counts 5 and stays Intermediate, as does empty input.
    for (int i = 0; i < input.length(); ++i) {
        const QChar c = input.at(i);
        if (i == 0) {
            if (!c.isLetter()) {
                return Invalid;
            }
        } else if (i == 1) {
            if (!c.isLetterOrNumber()) {
                return Invalid;
            }
        } else if (c.isSpace()) {
            continue;
        } else if (!c.isLetterOrNumber()) {
            return Invalid;
        }
        if (i < 2 && c.isLower()) {
            input[i] = c.toUpper();
        }
        ++count;
    }

    if (count > maxIbanLength) {
        return Invalid;
    }
    return count >= minIbanLength ? Acceptable : Intermediate;
}

void ibanValidator::fixup(QString &input) const
{
    input = payeeIdentifiers::ibanBic::ibanToPaperformat(input, QStringLiteral(" "));
}

QPair<eWidgets::ValidationFeedback::MessageType, QString> ibanValidator::validateWithMessage(const QString &iban)
{
    using MessageType = eWidgets::ValidationFeedback::MessageType;
    // Blanks count in this length: "DE89" is too short, while five characters already go to the
    // checksum.
    if (iban.length() <= 4) {
        return qMakePair(MessageType::Error, i18n("This IBAN is too short."));
    }
    if (!payeeIdentifiers::ibanBic::validateIbanChecksum(payeeIdentifiers::ibanBic::ibanToElectronic(iban))) {
        return qMakePair(MessageType::Warning, i18n("This IBAN is invalid."));
    }
    return qMakePair(MessageType::None, QString());
}
