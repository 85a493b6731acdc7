/*
 * Checks a BIC in two stages: validate() judges form alone while typing, and validateWithMessage()
 * looks the code up once its length is possible.
 */
#include "bicvalidator.h"

#include "ibanbic.h"

#include <KLocalizedString>

namespace
{
// Four letters of the institution, two of the country.
constexpr int letterPrefixLength = 6;
constexpr int shortBicLength = 8;
constexpr int fullBicLength = 11;
}

bicValidator::bicValidator(QObject *parent)
    : QValidator(parent)
{
}

QValidator::State bicValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos)

    for (int i = 0; i < input.length(); ++i) {
        const QChar c = input.at(i);
        // The first six places take letters alone, so "DEUT1" is refused at index 4, while a digit
        // at index 6 passes.
        if (i < letterPrefixLength ? !c.isLetter() : !c.isLetterOrNumber()) {
            return Invalid;
        }
        if (c.isLower()) {
            // Written into the caller's string, which is how the edit receives the upper-case
            // text.
            input[i] = c.toUpper();
        }
    }

    if (input.length() > fullBicLength) {
        return Invalid;
    }
    if (input.length() == shortBicLength || input.length() == fullBicLength) {
        return Acceptable;
    }
    return Intermediate;
}

QPair<eWidgets::ValidationFeedback::MessageType, QString> bicValidator::validateWithMessage(const QString &bic)
{
    using MessageType = eWidgets::ValidationFeedback::MessageType;
    if (bic.length() != shortBicLength && bic.length() != fullBicLength) {
        return qMakePair(MessageType::Error, i18n("A valid BIC is 8 or 11 characters long."));
    }
    // NotAllocated is the one answer reported as an error; any other lookup result passes without
    // a message.
    if (payeeIdentifiers::ibanBic::isBicAllocated(bic) == payeeIdentifiers::ibanBic::NotAllocated) {
        return qMakePair(MessageType::Error, i18n("The given BIC is not assigned to any credit institute."));
    }
    return qMakePair(MessageType::None, QString());
}
