/*
    The rules used when no plug-in gives any for the sending account. They
    reject every purpose, so no transfer is valid until a plug-in that can
    send it supplies its own settings.
*/

#ifndef SEPAONLINETRANSFERSETTINGSFALLBACK_H
#define SEPAONLINETRANSFERSETTINGSFALLBACK_H

#include "zvk_corvani_export.h"

#include "sepaonlinetransfer.h"

class ZVK_CORVANI_EXPORT sepaOnlineTransferSettingsFallback : public sepaOnlineTransfer::settings
{
public:
    sepaOnlineTransferSettingsFallback() = default;
    ~sepaOnlineTransferSettingsFallback() override;

    int purposeMaxLines() const override;
    int purposeLineLength() const override;
    int purposeMinLength() const override;
    int recipientNameMaxLines() const override;
    int recipientNameLineLength() const override;
    int recipientNameMinLength() const override;
    bool hasExecutionDate() const override;
    QString allowedChars() const override;
    bool purposeRuleA(const QString &purpose) const override;
    bool purposeRuleB(const QString &purpose) const override;
    int purposeCheck(const QString &purpose) const override;
    bool purposeRuleC(const QString &purpose) const override;
    int payeeNameMaxLines() const override;
    int payeeNameLineLength() const override;
    int endToEndReferenceLength() const override;
    int payeeNameMinLength() const override;
    bool endToEndReferenceRequired() const override;
    int endToEndReferenceCheck(const QString &reference) const override;
    bool acceptsBic(const QString &bic) const override;
    bool bicRequired(const QString &payeeIban, const QString &beneficiaryIban) const override;
    bool allowsScheduling() const override;
};

#endif
