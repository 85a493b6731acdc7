// SEPA credit transfers: defaults, the checks of isValid() in their order
// against settings a test gives, the fallback settings and their caching,
// the XML form both ways, and the answers that need the engine.

#include "corvaniexception.h"
#include "ibanbic.h"
#include "logcatcher.h"
#include "onlinejob.h"
#include "sepaonlinetransferimpl.h"
#include "sepaonlinetransfersettingsfallback.h"
#include "sepatestsettings.h"

#include <QDomDocument>
#include <QTest>

#include <memory>

namespace
{
const QString validIban = QStringLiteral("DE89370400440532013000");
// A second IBAN that passes the checksum, for tests that must tell two accounts apart.
const QString otherValidIban = QStringLiteral("GB82WEST12345698765432");

// A null BIC leaves setBic() uncalled, so the identifier stays as constructed; an empty but
// non-null string would be set. The owner name is set in either case.
payeeIdentifiers::ibanBic beneficiary(const QString &iban, const QString &bic, const QString &owner = QString())
{
    payeeIdentifiers::ibanBic identifier;
    identifier.setIban(iban);
    if (!bic.isNull()) {
        identifier.setBic(bic);
    }
    identifier.setOwnerName(owner);
    return identifier;
}

// The caller supplies the document and keeps it in scope while it reads the returned root element.
QDomElement parse(QDomDocument &document, const QString &xml)
{
    document.setContent(xml);
    return document.documentElement();
}
}

// No test here attaches storage, so an operation that has to look something up in the engine
// throws CorvaniException. Checks that need controllable answers use TestTransfer with
// FakeSettings; the others use sepaOnlineTransferImpl, which gets the fallback settings as long as
// its origin account is empty.
class SepaOnlineTransferTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void interfaces();
    void fallbackAnswers();
    void isValid_data();
    void isValid();
    void checkOrder_data();
    void checkOrder();
    void settingsAreKeptUntilTheAccountChanges();
    void unknownAccountMakesItInvalid();
    void originWithoutAccount();
    // Hides the free function of the same name inside the class, so the tests have to call the
    // helper as ::beneficiary().
    void beneficiary();
    void hasReferenceTo();
    void writeXML_data();
    void writeXML();
    void createFromXml_data();
    void createFromXml();
    void xmlRoundTrip();
};

void SepaOnlineTransferTest::defaults()
{
    const sepaOnlineTransferImpl transfer;
    QVERIFY(transfer.value().isZero());
    QCOMPARE(transfer.textKey(), static_cast<unsigned short>(51));
    QCOMPARE(transfer.subTextKey(), static_cast<unsigned short>(0));
    // Purpose and reference start out empty but not null, while the account is null. A transfer
    // made by createFromXml() differs: there missing texts are null.
    QVERIFY(transfer.purpose().isEmpty() && !transfer.purpose().isNull());
    QVERIFY(transfer.endToEndReference().isEmpty() && !transfer.endToEndReference().isNull());
    QVERIFY(transfer.responsibleAccount().isNull());
    QVERIFY(transfer.beneficiaryTyped().electronicIban().isEmpty());
    QVERIFY(transfer.beneficiaryTyped().storedBic().isEmpty());
    QCOMPARE(transfer.taskIid(), QStringLiteral("org.zorvek.creditTransfer.sepa"));
    QCOMPARE(transfer.jobTypeName(), QStringLiteral("SEPA Credit Transfer"));
    // No plug-in serves an empty origin account: the fallback rejects it.
    QVERIFY(!transfer.isValid());
}

void SepaOnlineTransferTest::interfaces()
{
    // Filled in before it is handed to the job, because the job is const here and gives access to
    // its task through a const pointer.
    auto *impl = new sepaOnlineTransferImpl;
    impl->setValue(CorvaniMoney(1234, 100));
    impl->setPurpose(QStringLiteral("Invoice 17"));
    impl->setOriginAccount(QStringLiteral("A000003"));
    const onlineJob job(impl, QStringLiteral("O000001"));

    // The administration tells credit transfers by a run-time cast.
    const auto *transfer = dynamic_cast<const creditTransfer *>(job.constTask());
    QVERIFY(transfer);
    QCOMPARE(transfer->value(), CorvaniMoney(1234, 100));
    QCOMPARE(transfer->purpose(), QStringLiteral("Invoice 17"));
    QCOMPARE(transfer->responsibleAccount(), QStringLiteral("A000003"));
    QCOMPARE(transfer->jobTypeName(), QStringLiteral("SEPA Credit Transfer"));
    QCOMPARE(job.taskIid(), QStringLiteral("org.zorvek.creditTransfer.sepa"));
    QCOMPARE(job.responsibleAccount(), QStringLiteral("A000003"));
    QVERIFY(dynamic_cast<const sepaOnlineTransfer *>(job.constTask()));

    // A copy of the job has its own, equal transfer.
    const onlineJob copy(job);
    const auto *copied = dynamic_cast<const sepaOnlineTransfer *>(copy.constTask());
    // A different address together with an equal purpose shows a deep copy: two jobs sharing one
    // task would both own it.
    QVERIFY(copied && copied != job.constTask());
    QCOMPARE(copied->purpose(), QStringLiteral("Invoice 17"));
}

void SepaOnlineTransferTest::fallbackAnswers()
{
    const sepaOnlineTransferSettingsFallback fallback;
    const QString any = QStringLiteral("anything");
    // Collected into a list so that one comparison covers all the limits; the flag for an
    // execution date takes part as 0 or 1.
    const QList<int> plain{fallback.purposeMaxLines(),
                           fallback.purposeLineLength(),
                           fallback.purposeMinLength(),
                           fallback.recipientNameMaxLines(),
                           fallback.recipientNameLineLength(),
                           fallback.recipientNameMinLength(),
                           int(fallback.hasExecutionDate())};
    // In the order above: one purpose line of 27 characters with no minimum, one recipient line of
    // length 0 with no minimum, and no execution date.
    QCOMPARE(plain, QList<int>({1, 27, 0, 1, 0, 0, 0}));
    QVERIFY(fallback.allowedChars().isNull());
    QVERIFY(!fallback.purposeRuleA(any));
    QVERIFY(!fallback.purposeRuleB(QString()));
    // The two check functions count 0 as passed, so 1 is a rejection. The purpose rules reject by
    // returning false.
    QCOMPARE(fallback.purposeCheck(any), 1);
    QVERIFY(!fallback.purposeRuleC(any));
    const QList<int> more{fallback.payeeNameMaxLines(),
                          fallback.payeeNameLineLength(),
                          fallback.endToEndReferenceLength(),
                          fallback.payeeNameMinLength(),
                          int(fallback.endToEndReferenceRequired())};
    // In the order above: one payee name line of length 0, a reference length of 1, no minimum for
    // the name, and no reference required.
    QCOMPARE(more, QList<int>({1, 0, 1, 0, 0}));
    // Even an empty reference is rejected, although the fallback does not require one.
    QCOMPARE(fallback.endToEndReferenceCheck(QString()), 1);
    QVERIFY(!fallback.acceptsBic(QStringLiteral("COBADEFF")));
    // A BIC is required while the well-formed one above is not accepted. Together with the failing
    // purpose checks this leaves no way for a transfer to be valid under the fallback.
    QVERIFY(fallback.bicRequired(validIban, otherValidIban));
    QVERIFY(!fallback.allowsScheduling());
}

void SepaOnlineTransferTest::isValid_data()
{
    QTest::addColumn<int>("check");
    QTest::addColumn<bool>("ruleA");
    QTest::addColumn<bool>("ruleB");
    QTest::addColumn<bool>("ruleC");
    QTest::addColumn<int>("referenceCheck");
    QTest::addColumn<bool>("needsBic");
    QTest::addColumn<bool>("bicAccepted");
    QTest::addColumn<QString>("iban");
    QTest::addColumn<QString>("bic");
    QTest::addColumn<CorvaniMoney>("value");
    QTest::addColumn<bool>("valid");

    // The smallest positive amount in hundredths, so the rows for zero and -1/100 test both sides
    // of the limit.
    const CorvaniMoney cent(1, 100);
    // The accepted case from which the failing rows depart. Each of them spoils one condition, so
    // a wrong result points at the check concerned.
    QTest::newRow("all pass, no BIC needed") << 0 << true << true << true << 0 << false << true << validIban << QString() << cent << true;
    // With no BIC needed, neither the odd BIC nor the refusal of acceptsBic() matters.
    QTest::newRow("any BIC when not needed") << 0 << true << true << true << 0 << false << false << validIban << QStringLiteral("X") << cent << true;
    QTest::newRow("value zero") << 0 << true << true << true << 0 << false << true << validIban << QString() << CorvaniMoney() << false;
    QTest::newRow("value negative") << 0 << true << true << true << 0 << false << true << validIban << QString() << CorvaniMoney(-1, 100) << false;
    // Checks pass on 0 alone. The values 2 here and 3 in the reference row make sure that other
    // results than 1 count as failures too.
    QTest::newRow("purpose check") << 2 << true << true << true << 0 << false << true << validIban << QString() << cent << false;
    QTest::newRow("purpose rule A") << 0 << false << true << true << 0 << false << true << validIban << QString() << cent << false;
    QTest::newRow("purpose rule B") << 0 << true << false << true << 0 << false << true << validIban << QString() << cent << false;
    QTest::newRow("purpose rule C") << 0 << true << true << false << 0 << false << true << validIban << QString() << cent << false;
    QTest::newRow("reference check") << 0 << true << true << true << 3 << false << true << validIban << QString() << cent << false;
    // The last digit is changed from 0 to 1 while the check digits stay 89, so the length and form
    // are right and just the checksum fails.
    QTest::newRow("IBAN checksum wrong") << 0 << true << true << true << 0 << false << true << QStringLiteral("DE89370400440532013001") << QString() << cent
                                         << false;
    QTest::newRow("no IBAN") << 0 << true << true << true << 0 << false << true << QString() << QString() << cent << false;
    // acceptsBic() would say yes here, so the missing BIC has to be noticed by the transfer
    // itself.
    QTest::newRow("BIC needed, none given though accepted") << 0 << true << true << true << 0 << true << true << validIban << QString() << cent << false;
    QTest::newRow("BIC needed, not accepted") << 0 << true << true << true << 0 << true << false << validIban << QStringLiteral("COBADEFFXXX") << cent << false;
    // Six characters, where a BIC has 8 or 11. The settings would accept it, so the rejection
    // comes from the check of its form.
    QTest::newRow("BIC needed, malformed") << 0 << true << true << true << 0 << true << true << validIban << QStringLiteral("COBADE") << cent << false;
    QTest::newRow("BIC needed and fine") << 0 << true << true << true << 0 << true << true << validIban << QStringLiteral("COBADEFFXXX") << cent << true;
}

void SepaOnlineTransferTest::isValid()
{
    QFETCH(int, check);
    QFETCH(bool, ruleA);
    QFETCH(bool, ruleB);
    QFETCH(bool, ruleC);
    QFETCH(int, referenceCheck);
    QFETCH(bool, needsBic);
    QFETCH(bool, bicAccepted);
    QFETCH(QString, iban);
    QFETCH(QString, bic);
    QFETCH(CorvaniMoney, value);
    QFETCH(bool, valid);

    // Shared with the transfer, so the test can set the answers first and the transfer then asks
    // this same object.
    auto settings = QSharedPointer<FakeSettings>::create();
    settings->check = check;
    settings->ruleA = ruleA;
    settings->ruleB = ruleB;
    settings->ruleC = ruleC;
    settings->referenceCheck = referenceCheck;
    settings->needsBic = needsBic;
    settings->bicAccepted = bicAccepted;
    TestTransfer transfer(settings);
    // The owner name and the purpose are the same in all rows and play no part in the expected
    // results, because FakeSettings answers from the fields set above.
    transfer.setBeneficiary(::beneficiary(iban, bic, QStringLiteral("Jane Doe")));
    transfer.setValue(value);
    transfer.setPurpose(QStringLiteral("Rent"));
    QCOMPARE(transfer.isValid(), valid);
}

void SepaOnlineTransferTest::checkOrder_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("calls");

    // The expected log of FakeSettings, with the arguments of each call. The order is part of the
    // test: purpose check, then rules C, B and A, the reference, and the BIC questions last. The
    // BIC arrives as COBADEFF although COBADEFFXXX is set, since the XXX ending is dropped.
    const QStringList all{QStringLiteral("purposeCheck(Rent)"),
                          QStringLiteral("purposeRuleC(Rent)"),
                          QStringLiteral("purposeRuleB(Rent)"),
                          QStringLiteral("purposeRuleA(Rent)"),
                          QStringLiteral("endToEndReferenceCheck(E2E-1)"),
                          QStringLiteral("bicRequired(|") + validIban + QLatin1Char(')'),
                          QStringLiteral("acceptsBic(COBADEFF)")};
    QTest::newRow("none") << QString() << all;
    // The log ends with the check that failed, because isValid() stops there. If purposeRuleB
    // fails, for example, mid(0, 3) expects purposeCheck, purposeRuleC and purposeRuleB.
    QTest::newRow("purposeCheck") << QStringLiteral("purposeCheck") << QStringList(all.mid(0, 1));
    QTest::newRow("purposeRuleC") << QStringLiteral("purposeRuleC") << QStringList(all.mid(0, 2));
    QTest::newRow("purposeRuleB") << QStringLiteral("purposeRuleB") << QStringList(all.mid(0, 3));
    QTest::newRow("purposeRuleA") << QStringLiteral("purposeRuleA") << QStringList(all.mid(0, 4));
    QTest::newRow("endToEndReferenceCheck") << QStringLiteral("endToEndReferenceCheck") << QStringList(all.mid(0, 5));
    // The IBAN is tested without asking the settings, so it leaves no entry of its own. Five calls
    // place it after the reference check and before bicRequired().
    QTest::newRow("IBAN") << QStringLiteral("iban") << QStringList(all.mid(0, 5));
    QTest::newRow("acceptsBic") << QStringLiteral("acceptsBic") << all;
    // Not a failure: six calls and a valid transfer, since acceptsBic() is not asked when no BIC
    // is needed.
    QTest::newRow("BIC not required") << QStringLiteral("bicRequired") << QStringList(all.mid(0, 6));
}

void SepaOnlineTransferTest::checkOrder()
{
    QFETCH(QString, failing);
    QFETCH(QStringList, calls);

    auto settings = QSharedPointer<FakeSettings>::create();
    // Needed to reach acceptsBic(), the last call. The remaining answers keep the defaults of
    // FakeSettings, with which the row "none" must be valid.
    settings->needsBic = true;
    // Each name changes one answer of the settings. The name "iban" has no branch because it is
    // handled through the beneficiary below.
    if (failing == QLatin1String("purposeCheck")) {
        settings->check = 1;
    } else if (failing == QLatin1String("purposeRuleC")) {
        settings->ruleC = false;
    } else if (failing == QLatin1String("purposeRuleB")) {
        settings->ruleB = false;
    } else if (failing == QLatin1String("purposeRuleA")) {
        settings->ruleA = false;
    } else if (failing == QLatin1String("endToEndReferenceCheck")) {
        settings->referenceCheck = 1;
    } else if (failing == QLatin1String("acceptsBic")) {
        settings->bicAccepted = false;
    } else if (failing == QLatin1String("bicRequired")) {
        settings->needsBic = false;
    }
    TestTransfer transfer(settings);
    // For "iban" the check digits 89 become 00, which breaks the checksum and leaves the account
    // part as it is.
    transfer.setBeneficiary(
        ::beneficiary(failing == QLatin1String("iban") ? QStringLiteral("DE00370400440532013000") : validIban, QStringLiteral("COBADEFFXXX")));
    transfer.setValue(CorvaniMoney(5, 1));
    transfer.setPurpose(QStringLiteral("Rent"));
    transfer.setEndToEndReference(QStringLiteral("E2E-1"));

    // A BIC that is not required is the one named case that leaves the transfer valid.
    const bool expected = failing.isEmpty() || failing == QLatin1String("bicRequired");
    // Must run before the log is compared. The expected lists begin with purposeCheck, so the
    // setters above may not consult the settings.
    QCOMPARE(transfer.isValid(), expected);
    // The origin IBAN is empty: the transfer has no sending account.
    QCOMPARE(settings->calls, calls);
}

void SepaOnlineTransferTest::settingsAreKeptUntilTheAccountChanges()
{
    sepaOnlineTransferImpl transfer;
    const QSharedPointer<const sepaOnlineTransfer::settings> first = transfer.getSettings();
    QVERIFY(first);
    QVERIFY(dynamic_cast<const sepaOnlineTransferSettingsFallback *>(first.data()));
    // QSharedPointer compares addresses, so this shows that the second call returned the kept
    // object and not an equal new one.
    QCOMPARE(transfer.getSettings(), first);

    // Setting the same account keeps them; copies share them.
    transfer.setOriginAccount(QString());
    QCOMPARE(transfer.getSettings(), first);
    const std::unique_ptr<sepaOnlineTransferImpl> clone(transfer.clone());
    // The clone starts with the settings the original had already fetched, so it need not ask for
    // them again.
    QCOMPARE(clone->getSettings(), first);

    // Another account asks the administration again, which looks the account
    // up through the engine: without a storage manager that fails.
    transfer.setOriginAccount(QStringLiteral("A000001"));
    QVERIFY_EXCEPTION_THROWN(transfer.getSettings(), CorvaniException);
    transfer.setOriginAccount(QString());
    const QSharedPointer<const sepaOnlineTransfer::settings> again = transfer.getSettings();
    QVERIFY(again);
    // Returning to the empty account does not bring the old object back. The comparison is
    // reliable because first is still held here, so its address cannot have been used again.
    QVERIFY(again != first);
    // The clone keeps its own pointer: changing the account of the original does not disturb it.
    QCOMPARE(clone->getSettings(), first);
}

void SepaOnlineTransferTest::unknownAccountMakesItInvalid()
{
    auto settings = QSharedPointer<FakeSettings>::create();
    TestTransfer transfer(settings);
    // This id makes the transfer look up an account. Value and IBAN are fine, so they give no
    // reason for the rejection.
    transfer.setOriginAccount(QStringLiteral("A000404"));
    transfer.setBeneficiary(::beneficiary(validIban, QString()));
    transfer.setValue(CorvaniMoney(5, 1));

    // Here the account cannot be looked up because no storage manager is
    // attached; an id that is not stored fails the same way.
    LogCatcher log;
    // Starts as true so that the test passes only if isValid() really returned false.
    bool valid = true;
    try {
        valid = transfer.isValid();
    } catch (...) {
        // isValid() has to turn a failed lookup into the answer false. A caller that merely asks
        // about validity need not handle exceptions.
        QFAIL("isValid() let an exception out");
    }
    QVERIFY(!valid);
    // The failure is not silent: one warning names the account that could not be found.
    QCOMPARE(log.warnings().size(), 1);
    QVERIFY(log.warnings().first().contains(QStringLiteral("A000404")));
    // No setting was asked, so the account is looked up before the checks of purpose, reference
    // and BIC begin.
    QVERIFY(settings->calls.isEmpty());

    // The other operations let the engine's exception pass.
    QVERIFY_EXCEPTION_THROWN(transfer.originAccountIdentifier(), CorvaniException);
    QVERIFY_EXCEPTION_THROWN(transfer.currency(), CorvaniException);
}

void SepaOnlineTransferTest::originWithoutAccount()
{
    const sepaOnlineTransferImpl transfer;
    // An empty account id leads to no lookup, and so to no exception without storage. The answer
    // is an identifier with id 0 and an empty ibanBic payload, which callers can read without
    // testing for null.
    const payeeIdentifier origin = transfer.originAccountIdentifier();
    QCOMPARE(origin.id(), 0u);
    QCOMPARE(origin.iid(), payeeIdentifiers::ibanBic::staticPayeeIdentifierIid());
    QVERIFY(origin.dataAs<payeeIdentifiers::ibanBic>()->electronicIban().isEmpty());
    QVERIFY(origin.dataAs<payeeIdentifiers::ibanBic>()->ownerName().isEmpty());
    // The base currency comes from the data set, which needs storage.
    QVERIFY_EXCEPTION_THROWN(transfer.currency(), CorvaniException);
}

void SepaOnlineTransferTest::beneficiary()
{
    sepaOnlineTransferImpl transfer;
    // Lower case, spaces and the XXX ending are deliberate input: the values read back are in
    // upper case without spaces, and the BIC is cut to COBADEFF.
    payeeIdentifiers::ibanBic given = ::beneficiary(QStringLiteral("de89 3704 0044 0532 0130 00"), QStringLiteral("cobadeffxxx"), QStringLiteral("Jane Doe"));
    transfer.setBeneficiary(given);
    const payeeIdentifiers::ibanBic typed = transfer.beneficiaryTyped();
    QCOMPARE(typed.electronicIban(), validIban);
    QCOMPARE(typed.storedBic(), QStringLiteral("COBADEFF"));
    QCOMPARE(typed.ownerName(), QStringLiteral("Jane Doe"));
    QVERIFY(typed == given);

    const payeeIdentifier identifier = transfer.beneficiary();
    // The beneficiary belongs to no stored list of identifiers, so it is wrapped with id 0.
    QCOMPARE(identifier.id(), 0u);
    QCOMPARE(*identifier.dataAs<payeeIdentifiers::ibanBic>(), given);
    // Calls the function through the general interface, which must give the same answer as the
    // implementation.
    const creditTransfer &asTransfer = transfer;
    const payeeIdentifier again = asTransfer.beneficiary();
    // Both results are equal but have separate payloads, so changing one cannot reach the other or
    // the transfer.
    QVERIFY(again.data() != identifier.data());
    QVERIFY(again == identifier);

    // Later changes to the given identifier do not reach the transfer.
    given.setOwnerName(QStringLiteral("Someone Else"));
    QCOMPARE(transfer.beneficiaryTyped().ownerName(), QStringLiteral("Jane Doe"));
}

void SepaOnlineTransferTest::hasReferenceTo()
{
    sepaOnlineTransferImpl transfer;
    transfer.setOriginAccount(QStringLiteral("A000001"));
    // Ids are placed in fields that must not count: a payee id as owner name and, below, an
    // account id as purpose. Of all the strings tried, just the origin account is a reference.
    transfer.setBeneficiary(::beneficiary(validIban, QStringLiteral("COBADEFF"), QStringLiteral("P000001")));
    transfer.setPurpose(QStringLiteral("A000002"));
    QVERIFY(transfer.hasReferenceTo(QStringLiteral("A000001")));
    QVERIFY(!transfer.hasReferenceTo(QStringLiteral("A000002")));
    QVERIFY(!transfer.hasReferenceTo(validIban));
    QVERIFY(!transfer.hasReferenceTo(QStringLiteral("P000001")));
    // An empty id matches nothing here, while the origin account is set.
    QVERIFY(!transfer.hasReferenceTo(QString()));
    QCOMPARE(transfer.responsibleAccount(), QStringLiteral("A000001"));
}

void SepaOnlineTransferTest::writeXML_data()
{
    QTest::addColumn<QString>("purpose");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QStringList>("attributes");
    QTest::addColumn<QStringList>("beneficiaryAttributes");

    // Names are listed alphabetically because writeXML() sorts what it finds. Empty texts are left
    // out, but the IBAN is written even when empty; BIC and owner name are not.
    QTest::newRow("empty texts, empty beneficiary") << QString() << QString()
                                                    << QStringList{QStringLiteral("originAccount"),
                                                                   QStringLiteral("subTextKey"),
                                                                   QStringLiteral("textKey"),
                                                                   QStringLiteral("value")}
                                                    << QStringList{QStringLiteral("iban")};
    // The purpose contains characters that have a meaning in XML, to show that the attribute holds
    // the plain text and leaves escaping to the document.
    QTest::newRow("full") << QStringLiteral("Invoice <17> & \"more\"") << QStringLiteral("REF-1")
                          << QStringList{QStringLiteral("endToEndReference"),
                                         QStringLiteral("originAccount"),
                                         QStringLiteral("purpose"),
                                         QStringLiteral("subTextKey"),
                                         QStringLiteral("textKey"),
                                         QStringLiteral("value")}
                          << QStringList{QStringLiteral("bic"), QStringLiteral("iban"), QStringLiteral("ownerName")};
}

void SepaOnlineTransferTest::writeXML()
{
    QFETCH(QString, purpose);
    QFETCH(QString, reference);
    QFETCH(QStringList, attributes);
    QFETCH(QStringList, beneficiaryAttributes);

    sepaOnlineTransferImpl transfer;
    transfer.setOriginAccount(QStringLiteral("A000001"));
    transfer.setValue(CorvaniMoney(5, 1));
    transfer.setTextKey(53);
    transfer.setSubTextKey(997);
    transfer.setPurpose(purpose);
    transfer.setEndToEndReference(reference);
    // The purpose also serves as a switch: the row without one keeps the default beneficiary,
    // which covers the empty case.
    if (!purpose.isEmpty()) {
        transfer.setBeneficiary(::beneficiary(validIban, QStringLiteral("COBADEFFXXX"), QStringLiteral("Jane Doe")));
    }

    QDomDocument document;
    // writeXML() fills an element that the caller has created and named; the document is passed
    // along for making the child element.
    QDomElement element = document.createElement(QStringLiteral("onlineTask"));
    document.appendChild(element);
    transfer.writeXML(document, element);

    QStringList names;
    for (int i = 0; i < element.attributes().count(); ++i) {
        names << element.attributes().item(i).toAttr().name();
    }
    // The order in which QDom lists attributes is not part of the format, so it is removed before
    // the comparison.
    names.sort();
    QCOMPARE(names, attributes);
    QCOMPARE(element.attribute(QStringLiteral("originAccount")), QStringLiteral("A000001"));
    // Amounts are written as an exact fraction, so 5 becomes 5/1 and no decimal rounding takes
    // place.
    QCOMPARE(element.attribute(QStringLiteral("value")), QStringLiteral("5/1"));
    QCOMPARE(element.attribute(QStringLiteral("textKey")), QStringLiteral("53"));
    QCOMPARE(element.attribute(QStringLiteral("subTextKey")), QStringLiteral("997"));
    // Holds for both rows, since attribute() returns an empty string for an attribute that was not
    // written. The list of names above tells the two cases apart.
    QCOMPARE(element.attribute(QStringLiteral("purpose")), purpose);
    QCOMPARE(element.attribute(QStringLiteral("endToEndReference")), reference);

    QCOMPARE(element.childNodes().count(), 1);
    const QDomElement child = element.firstChildElement();
    QCOMPARE(child.tagName(), QStringLiteral("beneficiary"));
    QStringList childNames;
    for (int i = 0; i < child.attributes().count(); ++i) {
        childNames << child.attributes().item(i).toAttr().name();
    }
    childNames.sort();
    QCOMPARE(childNames, beneficiaryAttributes);
    if (!purpose.isEmpty()) {
        QCOMPARE(child.attribute(QStringLiteral("iban")), validIban);
        QCOMPARE(child.attribute(QStringLiteral("bic")), QStringLiteral("COBADEFF"));
        QCOMPARE(child.attribute(QStringLiteral("ownerName")), QStringLiteral("Jane Doe"));
    } else {
        // The default value separates an empty attribute from a missing one: "missing" would come
        // back if iban had not been written.
        QCOMPARE(child.attribute(QStringLiteral("iban"), QStringLiteral("missing")), QString());
    }
}

void SepaOnlineTransferTest::createFromXml_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("textKey");
    QTest::addColumn<int>("subTextKey");
    QTest::addColumn<CorvaniMoney>("value");
    QTest::addColumn<QString>("iban");

    // Without attributes the keys keep their defaults, 51 and 0.
    QTest::newRow("nothing") << QStringLiteral("<onlineTask/>") << 51 << 0 << CorvaniMoney() << QString();
    // A key that is present but cannot be read becomes 0 and does not fall back to 51; the same
    // holds for the empty text in the next row.
    QTest::newRow("text key not a number") << QStringLiteral("<onlineTask textKey=\"abc\" subTextKey=\"x\"/>") << 0 << 0 << CorvaniMoney() << QString();
    QTest::newRow("text key empty") << QStringLiteral("<onlineTask textKey=\"\" value=\"\"/>") << 0 << 0 << CorvaniMoney() << QString();
    // Values outside 0 to 65535 become 0. They must not wrap around, which would turn 70000 into
    // 4464 and -1 into 65535.
    QTest::newRow("text key too large") << QStringLiteral("<onlineTask textKey=\"70000\" subTextKey=\"-1\"/>") << 0 << 0 << CorvaniMoney() << QString();
    // 65535 is the largest key that fits, and the value shows that a negative fraction is read
    // with its sign.
    QTest::newRow("keys and value") << QStringLiteral("<onlineTask textKey=\"54\" subTextKey=\"65535\" value=\"-3/4\"/>") << 54 << 65535 << CorvaniMoney(-3, 4)
                                    << QString();
    // The element named other is passed over although it has an iban, and the first of the two
    // beneficiary elements wins. Its IBAN is brought into compact form while reading.
    QTest::newRow("beneficiary") << QStringLiteral(
        "<onlineTask><other iban=\"GB82WEST12345698765432\"/><beneficiary iban=\"de89 3704 0044 0532 0130 00\"/>"
        "<beneficiary iban=\"GB82WEST12345698765432\"/></onlineTask>")
                                 << 51 << 0 << CorvaniMoney() << validIban;
}

void SepaOnlineTransferTest::createFromXml()
{
    QFETCH(QString, xml);
    QFETCH(int, textKey);
    QFETCH(int, subTextKey);
    QFETCH(CorvaniMoney, value);
    QFETCH(QString, iban);

    QDomDocument document;
    // Serves as a factory alone: the transfer read is a new object, which the unique_ptr takes
    // over.
    const sepaOnlineTransferImpl prototype;
    const std::unique_ptr<sepaOnlineTransferImpl> read(prototype.createFromXml(parse(document, xml)));
    QVERIFY(read);
    QCOMPARE(int(read->textKey()), textKey);
    QCOMPARE(int(read->subTextKey()), subTextKey);
    QCOMPARE(read->value(), value);
    QCOMPARE(read->beneficiaryTyped().electronicIban(), iban);
    // None of the XML texts has an account, a purpose or a reference, and what is missing comes
    // back as null.
    QVERIFY(read->responsibleAccount().isNull());
    QVERIFY(read->purpose().isNull());
    QVERIFY(read->endToEndReference().isNull());
}

void SepaOnlineTransferTest::xmlRoundTrip()
{
    sepaOnlineTransferImpl transfer;
    transfer.setOriginAccount(QStringLiteral("A000042"));
    // The thousandths make 123456.789, an amount that would lose its last digit if it were rounded
    // to cents on the way.
    transfer.setValue(CorvaniMoney(123456789, 1000));
    transfer.setTextKey(65535);
    transfer.setSubTextKey(12);
    // The line break and the letter outside ASCII are the hard part: an XML parser turns a raw
    // line break in an attribute into a space, so it survives only if it was written as a
    // character reference.
    transfer.setPurpose(QStringLiteral("Zweck: Miete\nMärz"));
    transfer.setEndToEndReference(QStringLiteral("NOTPROVIDED"));
    transfer.setBeneficiary(::beneficiary(otherValidIban, QStringLiteral("NWBKGB2L"), QStringLiteral("Jane Doe")));

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("onlineTask"));
    document.appendChild(element);
    transfer.writeXML(document, element);
    // Through text, as a storage back end would.
    QDomDocument reread;
    QVERIFY(reread.setContent(document.toString()));
    // The temporary transfer is gone after this statement, so what it returned must not depend on
    // it. The result is held through the base class, as code that knows just onlineTask would do.
    const std::unique_ptr<onlineTask> read(sepaOnlineTransferImpl().createFromXml(reread.documentElement()));
    // The cast checks that the concrete type was restored, and gives access to the getters
    // compared below.
    const auto *copy = dynamic_cast<const sepaOnlineTransferImpl *>(read.get());
    QVERIFY(copy);
    QCOMPARE(copy->responsibleAccount(), transfer.responsibleAccount());
    QCOMPARE(copy->value(), transfer.value());
    QCOMPARE(copy->textKey(), transfer.textKey());
    QCOMPARE(copy->subTextKey(), transfer.subTextKey());
    QCOMPARE(copy->purpose(), transfer.purpose());
    QCOMPARE(copy->endToEndReference(), transfer.endToEndReference());
    // Compares IBAN, BIC and owner name in one step through the equality of ibanBic.
    QVERIFY(copy->beneficiaryTyped() == transfer.beneficiaryTyped());
}

QTEST_GUILESS_MAIN(SepaOnlineTransferTest)

#include "sepaonlinetransfertest.moc"
