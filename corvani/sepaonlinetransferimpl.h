/*
    The SEPA credit transfer task. The bank's rules for its sending account
    are asked for once, through the online-job administration, and kept
    (shared with copies) until the sending account changes.
*/

#ifndef SEPAONLINETRANSFERIMPL_H
#define SEPAONLINETRANSFERIMPL_H

#include "zvk_corvani_export.h"

#include "sepaonlinetransfer.h"

class ZVK_CORVANI_EXPORT sepaOnlineTransferImpl : public sepaOnlineTransfer
{
public:
    /// Value 0, empty purpose and reference, no recipient, text key 51.
    sepaOnlineTransferImpl();
    /// Copies every field, the kept settings included.
    sepaOnlineTransferImpl(const sepaOnlineTransferImpl &other);
    ~sepaOnlineTransferImpl() override;

    /**
     * Whether the transfer can be sent: the bank's rules for the purpose and
     * the end-to-end reference pass, the recipient's IBAN checksum is right,
     * the BIC passes where the bank needs one, and the value is positive.
     * False, with a warning, when the sending account or its institution
     * cannot be looked up.
     */
    bool isValid() const override;
    /// "SEPA Credit Transfer", in every language.
    QString jobTypeName() const override;
    /// Sets the transfer's attributes on @p element and appends a
    /// "beneficiary" child with the recipient's.
    void writeXML(QDomDocument &document, QDomElement &element) const override;
    sepaOnlineTransferImpl *clone() const override;
    /// True only for the sending account's id.
    bool hasReferenceTo(const QString &id) const override;
    sepaOnlineTransferImpl *createFromXml(const QDomElement &element) const override;
    QString responsibleAccount() const override;

    /// A different account drops the kept settings.
    void setOriginAccount(const QString &accountId) override;

    CorvaniMoney value() const override;
    void setValue(const CorvaniMoney &value) override;

    /// Takes the identifier's BIC, IBAN and owner name as they are stored.
    void setBeneficiary(const payeeIdentifiers::ibanBic &accountIdentifier) override;
    payeeIdentifiers::ibanBic beneficiaryTyped() const override;

    void setPurpose(const QString &purpose) override;
    QString purpose() const override;

    void setEndToEndReference(const QString &reference) override;
    QString endToEndReference() const override;

    /**
     * An IBAN/BIC identifier (id 0) built from the sending account's "iban"
     * pair, its institution's "bic" pair and the owner's name; an empty one
     * without a sending account. Lets the engine's exceptions pass.
     */
    payeeIdentifier originAccountIdentifier() const override;

    /// The sending account's currency; the base currency without an account.
    /// Lets the engine's exceptions pass.
    CorvaniSecurity currency() const override;

    unsigned short textKey() const override;
    void setTextKey(unsigned short textKey) override;
    unsigned short subTextKey() const override;
    void setSubTextKey(unsigned short subTextKey) override;

    /// The plug-in's settings for the sending account, or settings under
    /// which no transfer is valid when there are none.
    QSharedPointer<const settings> getSettings() const override;

    /// The recipient, as an identifier with id 0.
    payeeIdentifier beneficiary() const override;

private:
    sepaOnlineTransferImpl &operator=(const sepaOnlineTransferImpl &) = delete;

    mutable QSharedPointer<const settings> m_settings;
    QString m_originAccount;
    CorvaniMoney m_value;
    QString m_purpose;
    QString m_endToEndReference;
    payeeIdentifiers::ibanBic m_beneficiaryTyped;
    unsigned short m_textKey;
    unsigned short m_subTextKey;
};

#endif
