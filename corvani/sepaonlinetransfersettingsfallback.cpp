/*
 * Answers every question about a transfer's limits with a constant, whatever the argument. The
 * object holds no state, so the calls may come in any order and repeat with the same result.
 */
#include "sepaonlinetransfersettingsfallback.h"

sepaOnlineTransferSettingsFallback::~sepaOnlineTransferSettingsFallback() = default;

int sepaOnlineTransferSettingsFallback::purposeMaxLines() const
{
    return 1;
}

int sepaOnlineTransferSettingsFallback::purposeLineLength() const
{
    // With the single line from purposeMaxLines, this makes 27 characters in all.
    return 27;
}

int sepaOnlineTransferSettingsFallback::purposeMinLength() const
{
    return 0;
}

int sepaOnlineTransferSettingsFallback::recipientNameMaxLines() const
{
    return 1;
}

int sepaOnlineTransferSettingsFallback::recipientNameLineLength() const
{
    // Equal to the minimum of 0, so the range stays consistent but leaves room only for an empty
    // name.
    return 0;
}

int sepaOnlineTransferSettingsFallback::recipientNameMinLength() const
{
    return 0;
}

bool sepaOnlineTransferSettingsFallback::hasExecutionDate() const
{
    return false;
}

QString sepaOnlineTransferSettingsFallback::allowedChars() const
{
    return QString();
}

bool sepaOnlineTransferSettingsFallback::purposeRuleA(const QString &) const
{
    return false;
}

bool sepaOnlineTransferSettingsFallback::purposeRuleB(const QString &) const
{
    return false;
}

int sepaOnlineTransferSettingsFallback::purposeCheck(const QString &) const
{
    // The argument is ignored, so an empty purpose gets the same 1 as a long one.
    return 1;
}

bool sepaOnlineTransferSettingsFallback::purposeRuleC(const QString &) const
{
    return false;
}

int sepaOnlineTransferSettingsFallback::payeeNameMaxLines() const
{
    return 1;
}

int sepaOnlineTransferSettingsFallback::payeeNameLineLength() const
{
    return 0;
}

int sepaOnlineTransferSettingsFallback::endToEndReferenceLength() const
{
    return 1;
}

int sepaOnlineTransferSettingsFallback::payeeNameMinLength() const
{
    return 0;
}

bool sepaOnlineTransferSettingsFallback::endToEndReferenceRequired() const
{
    return false;
}

int sepaOnlineTransferSettingsFallback::endToEndReferenceCheck(const QString &) const
{
    return 1;
}

bool sepaOnlineTransferSettingsFallback::acceptsBic(const QString &) const
{
    return false;
}

bool sepaOnlineTransferSettingsFallback::bicRequired(const QString &, const QString &) const
{
    // Works as a pair with acceptsBic: a BIC is demanded for any two IBANs while none is accepted,
    // so this alone keeps a transfer from being valid.
    return true;
}

bool sepaOnlineTransferSettingsFallback::allowsScheduling() const
{
    return false;
}
