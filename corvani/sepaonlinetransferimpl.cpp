/*
 * Holds the fields of one SEPA credit transfer, checks them and converts them to and from XML. The
 * setters accept what they get; isValid() judges the transfer as a whole by the rules from
 * getSettings(), which are fetched on first use and kept until setOriginAccount() changes the
 * account. Details of the sender are not stored here: originAccountIdentifier() and currency()
 * look them up in CorvaniFile on each call, so a vanished account shows up there as an exception.
 */
#include "sepaonlinetransferimpl.h"

#include "corvaniaccount.h"
#include "corvaniexception.h"
#include "corvanifile.h"
#include "corvaniinstitution.h"
#include "corvanipayee.h"
#include "onlinejobadministration.h"
#include "payeeidentifiertyped.h"
#include "sepaonlinetransfersettingsfallback.h"

#include <QDomDocument>
#include <QDomElement>

#include <memory>

namespace
{
// Used for a new transfer and for XML without a textKey attribute.
constexpr unsigned short DefaultTextKey = 51;
}

sepaOnlineTransferImpl::sepaOnlineTransferImpl()
    : m_purpose(QLatin1String(""))
    , m_endToEndReference(QLatin1String(""))
    , m_textKey(DefaultTextKey)
    , m_subTextKey(0)
{
}

// A copy shares the rules already fetched. They are const, and changing the account of one object
// resets that object's pointer alone.
sepaOnlineTransferImpl::sepaOnlineTransferImpl(const sepaOnlineTransferImpl &other) = default;

sepaOnlineTransferImpl::~sepaOnlineTransferImpl() = default;

bool sepaOnlineTransferImpl::isValid() const
{
    try {
        QString originIban;
        // A sender without a usable IBAN payload does not end the check: originIban stays empty
        // and bicRequired() decides with that. A failed account lookup is left to the outer
        // handler.
        try {
            const payeeIdentifier origin = originAccountIdentifier();
            originIban = origin.dataAs<payeeIdentifiers::ibanBic>()->electronicIban();
        } catch (const payeeIdentifier::empty &) {
        } catch (const payeeIdentifier::badCast &) {
        }

        const QSharedPointer<const settings> rules = getSettings();
        // The first failing rule ends the check. The recipient's IBAN is tested here so that
        // bicRequired() below is asked with a valid one.
        if (rules->purposeCheck(m_purpose) != 0 //
            || !rules->purposeRuleC(m_purpose) //
            || !rules->purposeRuleB(m_purpose) //
            || !rules->purposeRuleA(m_purpose) //
            || rules->endToEndReferenceCheck(m_endToEndReference) != 0 //
            || !m_beneficiaryTyped.isIbanValid()) {
            return false;
        }
        if (rules->bicRequired(originIban, m_beneficiaryTyped.electronicIban())) {
            // The BIC matters only if the bank requires it for this pair of IBANs; then both the
            // bank's rule and the identifier's own full check must pass.
            if (!rules->acceptsBic(m_beneficiaryTyped.bic()) || !m_beneficiaryTyped.isValid()) {
                return false;
            }
        }
        return m_value.isPositive();
    } catch (const CorvaniException &e) {
        // A predicate answers; the sending account or its institution is gone.
        qWarning("SEPA credit transfer from account \"%s\" cannot be checked: %s", qUtf8Printable(m_originAccount), e.what());
        return false;
    }
}

QString sepaOnlineTransferImpl::jobTypeName() const
{
    return QStringLiteral("SEPA Credit Transfer");
}

void sepaOnlineTransferImpl::writeXML(QDomDocument &document, QDomElement &element) const
{
    element.setAttribute(QStringLiteral("originAccount"), m_originAccount);
    element.setAttribute(QStringLiteral("value"), m_value.toString());
    element.setAttribute(QStringLiteral("textKey"), QString::number(m_textKey));
    element.setAttribute(QStringLiteral("subTextKey"), QString::number(m_subTextKey));
    // Empty texts write no attribute; createFromXml() reads a missing one back as an empty string.
    if (!m_purpose.isEmpty()) {
        element.setAttribute(QStringLiteral("purpose"), m_purpose);
    }
    if (!m_endToEndReference.isEmpty()) {
        element.setAttribute(QStringLiteral("endToEndReference"), m_endToEndReference);
    }
    // Written even for a blank recipient, though createFromXml() also accepts an element without
    // this child.
    QDomElement beneficiary = document.createElement(QStringLiteral("beneficiary"));
    m_beneficiaryTyped.writeXML(document, beneficiary);
    element.appendChild(beneficiary);
}

sepaOnlineTransferImpl *sepaOnlineTransferImpl::clone() const
{
    return new sepaOnlineTransferImpl(*this);
}

bool sepaOnlineTransferImpl::hasReferenceTo(const QString &id) const
{
    // The sending account is the one thing held by id; the recipient is stored by value.
    return id == m_originAccount;
}

sepaOnlineTransferImpl *sepaOnlineTransferImpl::createFromXml(const QDomElement &element) const
{
    // The smart pointer frees the half-filled transfer if a step below throws; release() at the
    // end passes ownership to the caller.
    auto result = std::make_unique<sepaOnlineTransferImpl>();
    result->setOriginAccount(element.attribute(QStringLiteral("originAccount")));
    QString value = element.attribute(QStringLiteral("value"));
    // An attribute that is present but empty becomes a null string, so CorvaniMoney sees the same
    // input as for a missing attribute.
    if (value.isEmpty()) {
        value = QString();
    }
    result->setValue(CorvaniMoney(value));
    // A text that is no number gives 0.
    result->setTextKey(element.attribute(QStringLiteral("textKey"), QString::number(DefaultTextKey)).toUShort());
    // A number above 65535, such as 70000, does not fit and gives 0 as well.
    result->setSubTextKey(element.attribute(QStringLiteral("subTextKey"), QStringLiteral("0")).toUShort());
    result->setPurpose(element.attribute(QStringLiteral("purpose")));
    result->setEndToEndReference(element.attribute(QStringLiteral("endToEndReference")));

    const QDomElement beneficiary = element.firstChildElement(QStringLiteral("beneficiary"));
    if (!beneficiary.isNull()) {
        // createFromXml() returns a new object that is owned here; setBeneficiary() copies from it
        // before it is deleted.
        const std::unique_ptr<payeeIdentifiers::ibanBic> read(payeeIdentifiers::ibanBic().createFromXml(beneficiary));
        result->setBeneficiary(*read);
    }
    return result.release();
}

QString sepaOnlineTransferImpl::responsibleAccount() const
{
    return m_originAccount;
}

void sepaOnlineTransferImpl::setOriginAccount(const QString &accountId)
{
    // Setting the same account again keeps the rules already fetched.
    if (accountId == m_originAccount) {
        return;
    }
    m_originAccount = accountId;
    // Another account may have another plug-in with other rules.
    m_settings.reset();
}

CorvaniMoney sepaOnlineTransferImpl::value() const
{
    return m_value;
}

void sepaOnlineTransferImpl::setValue(const CorvaniMoney &value)
{
    m_value = value;
}

void sepaOnlineTransferImpl::setBeneficiary(const payeeIdentifiers::ibanBic &accountIdentifier)
{
    m_beneficiaryTyped = accountIdentifier;
}

payeeIdentifiers::ibanBic sepaOnlineTransferImpl::beneficiaryTyped() const
{
    return m_beneficiaryTyped;
}

void sepaOnlineTransferImpl::setPurpose(const QString &purpose)
{
    m_purpose = purpose;
}

QString sepaOnlineTransferImpl::purpose() const
{
    return m_purpose;
}

void sepaOnlineTransferImpl::setEndToEndReference(const QString &reference)
{
    m_endToEndReference = reference;
}

QString sepaOnlineTransferImpl::endToEndReference() const
{
    return m_endToEndReference;
}

payeeIdentifier sepaOnlineTransferImpl::originAccountIdentifier() const
{
    // Without an account there is nothing to look up, so the caller gets a blank IBAN/BIC
    // identifier instead of an exception.
    if (m_originAccount.isEmpty()) {
        return payeeIdentifier(0u, new payeeIdentifiers::ibanBic);
    }
    payeeIdentifierTyped<payeeIdentifiers::ibanBic> identifier(new payeeIdentifiers::ibanBic);
    const CorvaniFile *const file = CorvaniFile::instance();
    const CorvaniAccount account = file->account(m_originAccount);
    identifier->setIban(account.value(QStringLiteral("iban")));
    // An account need not belong to an institution; the BIC then stays unset and no lookup with an
    // empty id is made.
    if (!account.institutionId().isEmpty()) {
        identifier->setBic(file->institution(account.institutionId()).value(QStringLiteral("bic")));
    }
    // The owner name is that of the file's user, not a value of the account.
    identifier->setOwnerName(file->user().name());
    return identifier;
}

CorvaniSecurity sepaOnlineTransferImpl::currency() const
{
    const CorvaniFile *const file = CorvaniFile::instance();
    // A transfer without an account still has a currency to show amounts in: the file's base
    // currency.
    if (m_originAccount.isEmpty()) {
        return file->baseCurrency();
    }
    return file->security(file->account(m_originAccount).currencyId());
}

unsigned short sepaOnlineTransferImpl::textKey() const
{
    return m_textKey;
}

void sepaOnlineTransferImpl::setTextKey(unsigned short textKey)
{
    m_textKey = textKey;
}

unsigned short sepaOnlineTransferImpl::subTextKey() const
{
    return m_subTextKey;
}

void sepaOnlineTransferImpl::setSubTextKey(unsigned short subTextKey)
{
    m_subTextKey = subTextKey;
}

// Fills m_settings on the first call although the method is const. The result is not null, so
// isValid() uses it without a test.
QSharedPointer<const sepaOnlineTransfer::settings> sepaOnlineTransferImpl::getSettings() const
{
    if (m_settings) {
        return m_settings;
    }
    // The qualified call skips virtual dispatch, so the rules are requested under the SEPA id even
    // from a derived class. The cast gives null for settings of another kind, which leads to the
    // fallback like having none.
    m_settings = onlineJobAdministration::instance()->taskSettings(sepaOnlineTransfer::taskIid(), m_originAccount).dynamicCast<const settings>();
    if (!m_settings) {
        // Nobody can send from this account: rules under which nothing passes.
        m_settings = QSharedPointer<const settings>(new sepaOnlineTransferSettingsFallback);
    }
    return m_settings;
}

payeeIdentifier sepaOnlineTransferImpl::beneficiary() const
{
    // The identifier gets its own clone, so a later setBeneficiary() does not alter one handed out
    // before.
    return payeeIdentifier(0u, m_beneficiaryTyped.clone());
}
