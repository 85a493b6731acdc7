/*
    The SEPA credit transfer, the online task kind built into the core: an
    amount sent from one of the user's accounts to a recipient given by IBAN
    and BIC, with a purpose text and an end-to-end reference. Whether a
    transfer can be sent depends on the bank's rules, which the plug-in
    responsible for the sending account supplies as settings.
*/

#ifndef SEPAONLINETRANSFER_H
#define SEPAONLINETRANSFER_H

#include "zvk_corvani_export.h"

#include "corvanimoney.h"
#include "corvanisecurity.h"
#include "credittransfer.h"
#include "ibanbic.h"
#include "ionlinetasksettings.h"
#include "onlinetask.h"
#include "payeeidentifier.h"

#include <QSharedPointer>
#include <QString>

class ZVK_CORVANI_EXPORT sepaOnlineTransfer : public onlineTask, public creditTransfer
{
public:
    /**
     * The bank's rules for SEPA transfers from one account, implemented by
     * online-banking plug-ins. The plain values serve the plug-ins' transfer
     * editors; a transfer is checked by the rules in the middle: each
     * bool rule passes with true, each int check passes with 0.
     */
    class ZVK_CORVANI_EXPORT settings : public IonlineTaskSettings
    {
    public:
        ~settings() override;

        // Limits of the purpose text.
        virtual int purposeMaxLines() const = 0;
        virtual int purposeLineLength() const = 0;
        virtual int purposeMinLength() const = 0;

        // Limits of the recipient's name.
        virtual int recipientNameMaxLines() const = 0;
        virtual int recipientNameLineLength() const = 0;
        virtual int recipientNameMinLength() const = 0;

        /// Whether an execution date can be given.
        virtual bool hasExecutionDate() const = 0;

        /// The characters the bank accepts in texts; null for the SEPA set.
        virtual QString allowedChars() const = 0;

        // The bank's rules for the purpose text.
        virtual bool purposeRuleA(const QString &purpose) const = 0;
        virtual bool purposeRuleB(const QString &purpose) const = 0;
        /// 0 when the purpose passes, otherwise the bank's reason.
        virtual int purposeCheck(const QString &purpose) const = 0;
        virtual bool purposeRuleC(const QString &purpose) const = 0;

        // Limits of the sender's name.
        virtual int payeeNameMaxLines() const = 0;
        virtual int payeeNameLineLength() const = 0;

        virtual int endToEndReferenceLength() const = 0;
        virtual int payeeNameMinLength() const = 0;
        /// Whether an end-to-end reference must be given.
        virtual bool endToEndReferenceRequired() const = 0;

        /// 0 when the reference passes, otherwise the bank's reason.
        virtual int endToEndReferenceCheck(const QString &reference) const = 0;
        /// Whether the bank accepts the recipient's @p bic.
        virtual bool acceptsBic(const QString &bic) const = 0;
        /// Whether a transfer between these IBANs needs the recipient's BIC.
        virtual bool bicRequired(const QString &payeeIban, const QString &beneficiaryIban) const = 0;

        /// Whether the transfer can be scheduled for later.
        virtual bool allowsScheduling() const = 0;

    protected:
        settings() = default;
        settings(const settings &) = default;
        settings &operator=(const settings &) = default;
    };

    /// "org.zorvek.creditTransfer.sepa"
    QString taskIid() const override;
    ~sepaOnlineTransfer() override;

    bool isValid() const override = 0;
    QString jobTypeName() const override = 0;
    void writeXML(QDomDocument &document, QDomElement &element) const override = 0;
    onlineTask *clone() const override = 0;
    bool hasReferenceTo(const QString &id) const override = 0;
    onlineTask *createFromXml(const QDomElement &element) const override = 0;
    QString responsibleAccount() const override = 0;

    virtual void setOriginAccount(const QString &accountId) = 0;

    CorvaniMoney value() const override = 0;
    virtual void setValue(const CorvaniMoney &value) = 0;

    virtual void setBeneficiary(const payeeIdentifiers::ibanBic &accountIdentifier) = 0;
    /// A copy of the recipient.
    virtual payeeIdentifiers::ibanBic beneficiaryTyped() const = 0;

    virtual void setPurpose(const QString &purpose) = 0;
    QString purpose() const override = 0;

    virtual void setEndToEndReference(const QString &reference) = 0;
    virtual QString endToEndReference() const = 0;

    /// The IBAN/BIC identifier of the sending account.
    virtual payeeIdentifier originAccountIdentifier() const = 0;

    CorvaniSecurity currency() const override = 0;

    /// The transaction text key.
    virtual unsigned short textKey() const = 0;
    virtual void setTextKey(unsigned short textKey) = 0;
    virtual unsigned short subTextKey() const = 0;
    virtual void setSubTextKey(unsigned short subTextKey) = 0;

    /// The bank's rules for the sending account.
    virtual QSharedPointer<const settings> getSettings() const = 0;

protected:
    sepaOnlineTransfer() = default;
    sepaOnlineTransfer(const sepaOnlineTransfer &) = default;
    sepaOnlineTransfer &operator=(const sepaOnlineTransfer &) = default;
};

#endif
