// Online jobs and SEPA credit transfers with a data set behind the engine:
// the sending account's identifier, its currency, the administration's
// lookups and isValid() when the sending account or its institution is gone.

#include "corvaniaccount.h"
#include "corvaniexception.h"
#include "corvanifile.h"
#include "corvaniinstitution.h"
#include "corvanipayee.h"
#include "corvanisecurity.h"
#include "ibanbic.h"
#include "logcatcher.h"
#include "onlinejob.h"
#include "onlinejobadministration.h"
#include "sepaonlinetransferimpl.h"
#include "sepaonlinetransfersettingsfallback.h"
#include "sepatestsettings.h"
#include "storagefixture.h"

#include <QTest>

using AccountType = eCorvani::Account::Type;

namespace
{
/*
    A data set with the owner "Jane Doe", an institution with a BIC, an
    account at it with an IBAN, an account without institution and one that
    names an institution that is not stored; attached to the engine for the
    lifetime of the object.
*/
class Store
{
public:
    // Fills the storage in one transaction and afterwards loads the accounts again with the orphan
    // among them. The currencies come first because the accounts and the base currency refer to
    // them by id.
    Store()
        : m_storage(m_fixture.storage())
    {
        m_storage->startTransaction();
        m_storage->addCurrency(CorvaniSecurity(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("€"), 100, 100, 4));
        m_storage->addCurrency(CorvaniSecurity(QStringLiteral("CHF"), QStringLiteral("Swiss Franc"), QStringLiteral("Fr."), 100, 100, 4));
        m_storage->setValue(QStringLiteral("zvk-baseCurrency"), QStringLiteral("EUR"));
        CorvaniPayee owner;
        owner.setName(QStringLiteral("Jane Doe"));
        m_storage->setUser(owner);

        CorvaniInstitution bank;
        bank.setName(QStringLiteral("Commerzbank"));
        // Stored in lower case and with the branch part "xxx" on purpose:
        // originAccountIdentifier() has to turn it into "COBADEFF".
        bank.setValue(QStringLiteral("bic"), QStringLiteral("cobadeffxxx"));
        m_storage->addInstitution(bank);
        institution = bank.id();

        giro = addAccount(QStringLiteral("Giro"), institution, QStringLiteral("de89 3704 0044 0532 0130 00"), QStringLiteral("EUR"));
        cash = addAccount(QStringLiteral("Cash"), QString(), QString(), QStringLiteral("CHF"));
        m_storage->commitTransaction();

        // Its institution is gone: loaded as a file might hold it.
        CorvaniAccount orphan = m_storage->account(giro);
        // Copies the Giro account with its IBAN under a new id, so that the orphan differs from a
        // working account only in its institution, which no addInstitution() call has stored.
        orphan = CorvaniAccount(QStringLiteral("A000900"), orphan);
        orphan.setInstitutionId(QStringLiteral("I000900"));
        orphaned = orphan.id();
        QMap<QString, CorvaniAccount> accounts;
        QList<CorvaniAccount> all;
        m_storage->accountList(all);
        // The five standard accounts are added by hand so that the loaded set is complete. Should
        // one be in the list already, it does no harm: the map is keyed by id, and the second
        // insert replaces the first.
        all << m_storage->asset() << m_storage->liability() << m_storage->income() << m_storage->expense() << m_storage->equity() << orphan;
        for (const CorvaniAccount &account : qAsConst(all)) {
            accounts.insert(account.id(), account);
        }
        m_storage->loadAccounts(accounts);
    }

    QString institution;
    QString giro;
    QString cash;
    QString orphaned;

private:
    // The account is stored first and then placed below the asset account. An empty IBAN is not
    // written, so such an account lacks the key altogether.
    QString addAccount(const QString &name, const QString &institutionId, const QString &iban, const QString &currency)
    {
        CorvaniAccount parent = m_storage->asset();
        CorvaniAccount account;
        account.setAccountType(AccountType::Checking);
        account.setName(name);
        account.setCurrencyId(currency);
        account.setInstitutionId(institutionId);
        if (!iban.isEmpty()) {
            account.setValue(QStringLiteral("iban"), iban);
        }
        m_storage->addAccount(account);
        m_storage->addAccount(parent, account);
        return account.id();
    }

    // Has to be declared before m_storage: members are initialised in this order, and the pointer
    // is fetched from the fixture.
    StorageFixture m_fixture;
    CorvaniStorageMgr *m_storage;
};

// The electronic form of the IBAN that Store writes in lower case and with spaces.
const QString validIban = QStringLiteral("DE89370400440532013000");
}

class OnlineJobStorageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void originAccountIdentifier();
    void currency();
    void originIbanReachesTheRules();
    void goneAccountOrInstitutionMakesItInvalid_data();
    void goneAccountOrInstitutionMakesItInvalid();
    void settingsWithoutPlugins();
    void responsibleCorvaniAccount();
};

// The identifier is put together from three places: the IBAN from the account, the BIC from its
// institution and the owner's name from the user of the data set. For the account without
// institution the first two are empty, but the name stays.
void OnlineJobStorageTest::originAccountIdentifier()
{
    Store store;
    sepaOnlineTransferImpl transfer;
    transfer.setOriginAccount(store.giro);
    const payeeIdentifier origin = transfer.originAccountIdentifier();
    QCOMPARE(origin.id(), 0u);
    const auto *ibanBic = origin.dataAs<payeeIdentifiers::ibanBic>();
    QCOMPARE(ibanBic->electronicIban(), validIban);
    QCOMPARE(ibanBic->storedBic(), QStringLiteral("COBADEFF"));
    QCOMPARE(ibanBic->ownerName(), QStringLiteral("Jane Doe"));

    transfer.setOriginAccount(store.cash);
    const payeeIdentifier withoutBank = transfer.originAccountIdentifier();
    QVERIFY(withoutBank.dataAs<payeeIdentifiers::ibanBic>()->electronicIban().isEmpty());
    QVERIFY(withoutBank.dataAs<payeeIdentifiers::ibanBic>()->storedBic().isEmpty());
    QCOMPARE(withoutBank.dataAs<payeeIdentifiers::ibanBic>()->ownerName(), QStringLiteral("Jane Doe"));
}

// Without a sending account the base currency applies, with one its own currency. The call through
// creditTransfer makes sure that code knowing only the base class gets the same answer.
void OnlineJobStorageTest::currency()
{
    Store store;
    sepaOnlineTransferImpl transfer;
    QCOMPARE(transfer.currency().id(), QStringLiteral("EUR"));
    transfer.setOriginAccount(store.cash);
    QCOMPARE(transfer.currency().id(), QStringLiteral("CHF"));
    const creditTransfer &asTransfer = transfer;
    QCOMPARE(asTransfer.currency().id(), QStringLiteral("CHF"));
}

// Checks that isValid() asks the settings with both IBANs in electronic form, the sender's first.
// As a BIC is required, the beneficiary has one; otherwise the transfer would not be valid.
void OnlineJobStorageTest::originIbanReachesTheRules()
{
    Store store;
    auto settings = QSharedPointer<FakeSettings>::create();
    settings->needsBic = true;
    TestTransfer transfer(settings);
    transfer.setOriginAccount(store.giro);
    payeeIdentifiers::ibanBic beneficiary;
    beneficiary.setIban(QStringLiteral("GB82WEST12345698765432"));
    beneficiary.setBic(QStringLiteral("NWBKGB2L"));
    transfer.setBeneficiary(beneficiary);
    transfer.setValue(CorvaniMoney(1, 1));
    QVERIFY(transfer.isValid());
    QVERIFY(settings->calls.contains(QStringLiteral("bicRequired(") + validIban + QStringLiteral("|GB82WEST12345698765432)")));
}

void OnlineJobStorageTest::goneAccountOrInstitutionMakesItInvalid_data()
{
    QTest::addColumn<bool>("orphaned");
    QTest::newRow("account not stored") << false;
    QTest::newRow("institution not stored") << true;
}

// The same failure shows in two ways. isValid() catches the exception, leaves one warning naming
// the account and returns false, while originAccountIdentifier() lets it through to the caller.
// Beneficiary and value are filled in, so that the origin account is what the check trips over.
void OnlineJobStorageTest::goneAccountOrInstitutionMakesItInvalid()
{
    QFETCH(bool, orphaned);
    Store store;
    auto settings = QSharedPointer<FakeSettings>::create();
    TestTransfer transfer(settings);
    const QString account = orphaned ? store.orphaned : QStringLiteral("A000404");
    transfer.setOriginAccount(account);
    payeeIdentifiers::ibanBic beneficiary;
    beneficiary.setIban(QStringLiteral("GB82WEST12345698765432"));
    transfer.setBeneficiary(beneficiary);
    transfer.setValue(CorvaniMoney(1, 1));

    LogCatcher log;
    QVERIFY(!transfer.isValid());
    QCOMPARE(log.warnings().size(), 1);
    QVERIFY(log.warnings().first().contains(account));
    QVERIFY(log.warnings().first().contains(orphaned ? QStringLiteral("unknown institution") : QStringLiteral("Unknown account id 'A000404'")));
    QVERIFY_EXCEPTION_THROWN(transfer.originAccountIdentifier(), CorvaniException);
}

// No test in this program calls setOnlinePlugins(), so a known account gets null and the transfer
// falls back on its own settings. An unknown account still throws, because the account is looked
// up regardless.
void OnlineJobStorageTest::settingsWithoutPlugins()
{
    Store store;
    const onlineJobAdministration *const administration = onlineJobAdministration::instance();
    // Before the host hands over its plug-ins nobody serves an account.
    QVERIFY(!administration->getOnlinePlugin(store.giro));
    QVERIFY(administration->taskSettings(QStringLiteral("org.zorvek.creditTransfer.sepa"), store.giro).isNull());
    try {
        administration->taskSettings(QStringLiteral("org.zorvek.creditTransfer.sepa"), QStringLiteral("A000404"));
        // Reached only if nothing was thrown. The block is written out instead of using the
        // exception macro because the message is examined too.
        QFAIL("an unknown account was accepted");
    } catch (const CorvaniException &e) {
        QVERIFY2(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Unknown account id 'A000404'")), e.what());
    }

    sepaOnlineTransferImpl transfer;
    transfer.setOriginAccount(store.giro);
    const QSharedPointer<const sepaOnlineTransfer::settings> settings = transfer.getSettings();
    QVERIFY(dynamic_cast<const sepaOnlineTransferSettingsFallback *>(settings.data()));
    // The settings are fetched once and kept. Setting the same account again does not discard
    // them, a different account does. The local pointer keeps the old object alive, so its address
    // cannot be reused and the comparison with the new one is conclusive.
    QCOMPARE(transfer.getSettings(), settings);
    transfer.setOriginAccount(store.giro);
    QCOMPARE(transfer.getSettings(), settings);
    transfer.setOriginAccount(store.cash);
    QVERIFY(transfer.getSettings() != settings);
    QVERIFY(!transfer.isValid());
}

void OnlineJobStorageTest::responsibleCorvaniAccount()
{
    Store store;
    // The job takes ownership, so this pointer must not be deleted and is good only as long as the
    // job lives. It is kept to change the origin account behind the job's back.
    auto *transfer = new sepaOnlineTransferImpl;
    transfer->setOriginAccount(store.giro);
    onlineJob job(transfer, QStringLiteral("O000001"));
    QCOMPARE(job.responsibleCorvaniAccount().id(), store.giro);
    QCOMPARE(job.responsibleCorvaniAccount().name(), QStringLiteral("Giro"));

    transfer->setOriginAccount(QStringLiteral("A000404"));
    // The job asks its task and the engine on every call. Nothing is remembered from the
    // successful lookup above, so the changed account takes effect at once.
    QVERIFY_EXCEPTION_THROWN(job.responsibleCorvaniAccount(), CorvaniException);
}

QTEST_GUILESS_MAIN(OnlineJobStorageTest)

#include "onlinejobstoragetest.moc"
