// The IBAN/BIC payload: normal forms, checksum, validity, bank-data lookups
// and its XML form.

#include "ibanbic.h"
#include "nationalaccount.h"
#include "payeeidentifier.h"

#include "domattributes.h"
#include "fakedataprovider.h"

#include <QDomDocument>
#include <QDomElement>
#include <QTest>

#include <memory>

using payeeIdentifiers::ibanBic;

Q_DECLARE_METATYPE(ibanBic::BicAllocation)

class IbanBicTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test ties slots together by name: the slot ending in _data fills a table, and the slot
    // without the suffix runs once for each row, fetching the columns by name. Renaming a slot or
    // a column in one place only breaks that link.
    void ibanToElectronic_data();
    void ibanToElectronic();
    void ibanToPaperformat_data();
    void ibanToPaperformat();
    void bicForms_data();
    void bicForms();
    void checksum_data();
    void checksum();
    void isValid_data();
    void isValid();

    // These slots have no table. Those that need bank data create their own FakeDataProvider on
    // the stack, so what one test registers is gone before the next begins.
    void storedBicNullVersusEmpty();
    void bicFromProvider_data();
    void bicFromProvider();
    void institutionName();
    void lookupsWithoutProvider();
    void lookupsWithProvider();
    void providerIsLookedUpEveryTime();
    void allocation_data();
    void allocation();

    void writeXml_data();
    void writeXml();
    void readXml();
    void equality();
};

namespace
{
// An IBAN that passes the checksum: with "DE89" moved to the end and D, E read as 13, 14, the
// number 370400440532013000131489 leaves 1 when divided by 97. It is in electronic form, so it
// also serves as the key under which the fake provider files its answers.
const QString validIban = QStringLiteral("DE89370400440532013000");

// Fills the payload through its setters, so the texts go through the same normalization as user
// input. A null BIC stays null and means that none was given, which differs from an empty one; see
// storedBicNullVersusEmpty.
ibanBic make(const QString &iban, const QString &bic, const QString &owner = QString())
{
    ibanBic ident;
    ident.setIban(iban);
    ident.setBic(bic);
    ident.setOwnerName(owner);
    return ident;
}

// Gives a braced list a type inside QCOMPARE. The macro would split a bare list at its commas,
// while the parentheses of this call keep it in one argument.
QVector<FakeDataProvider::Request> requests(std::initializer_list<FakeDataProvider::Request> list)
{
    return QVector<FakeDataProvider::Request>(list);
}

// Expected requests hold the data type as a plain uint next to the key, hence the cast.
uint type(IbanBicDataType t)
{
    return static_cast<uint>(t);
}
}

// Separators go and letters become upper case, but the filter is not limited to ASCII: "dü 12"
// turns into "DÜ12". Such texts fail later, in the checksum, and not here.
void IbanBicTest::ibanToElectronic_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("paper form with dashes") << QStringLiteral("de89 3704-0044 0532 0130 00") << validIban;
    QTest::newRow("already electronic") << validIban << validIban;
    QTest::newRow("letters of other scripts kept") << QStringLiteral("dü 12") << QStringLiteral("DÜ12");
    QTest::newRow("digits of other scripts kept") << QStringLiteral("de\u0663") << QStringLiteral("DE\u0663");
    // When no letter or digit remains, the result is a null string rather than an empty one. The
    // same holds for empty input in the next row.
    QTest::newRow("nothing left") << QStringLiteral(" -/. ") << QString();
    QTest::newRow("empty") << QStringLiteral("") << QString();
}

void IbanBicTest::ibanToElectronic()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString result = ibanBic::ibanToElectronic(text);
    QCOMPARE(result, expected);
    // QString's comparison treats null and empty as equal, so the line above cannot tell them
    // apart and nullness needs a check of its own.
    QCOMPARE(result.isNull(), expected.isNull());

    // Storing an IBAN keeps its electronic form.
    ibanBic ident;
    ident.setIban(text);
    QCOMPARE(ident.electronicIban(), expected);
}

// The paper form drops old separators first and then groups by four, so the 22 characters of the
// sample give five full groups and a rest of two.
void IbanBicTest::ibanToPaperformat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    const QString blank = QStringLiteral(" ");
    QTest::newRow("groups of four") << QStringLiteral("de89370400440532013000") << blank << QStringLiteral("DE89 3704 0044 0532 0130 00");
    QTest::newRow("regrouped") << QStringLiteral("de 8937-04004405 32013000") << blank << QStringLiteral("DE89 3704 0044 0532 0130 00");
    // Unlike the electronic form, which upper-cases everything, this one touches just the first
    // two characters and leaves "abcd" as typed.
    QTest::newRow("only the country code upper-cased") << QStringLiteral("de89abcd") << blank << QStringLiteral("DE89 abcd");
    // Eight characters fill two groups exactly. The separator belongs between groups, so the full
    // last group must not add one.
    QTest::newRow("no separator at the end") << QStringLiteral("DE89ABCD") << blank << QStringLiteral("DE89 ABCD");
    QTest::newRow("other separator") << validIban << QStringLiteral("--") << QStringLiteral("DE89--3704--0044--0532--0130--00");
    QTest::newRow("one character keeps its case") << QStringLiteral("a") << blank << QStringLiteral("a");
    // The dash is removed before the country code is taken, so "a" and "b" become the first two
    // characters and both are upper-cased. A single character, as in the row above, is too short
    // for a country code and is left alone.
    QTest::newRow("two characters") << QStringLiteral("a-b") << blank << QStringLiteral("AB");
    QTest::newRow("no letters or digits") << QStringLiteral("-- ") << blank << QString();
}

void IbanBicTest::ibanToPaperformat()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(ibanBic::ibanToPaperformat(text, separator), expected);
}

// The two forms differ only in the branch part: the canonical form drops a final XXX from 11
// characters, the full format adds XXX to 8. Other lengths are upper-cased and otherwise kept.
void IbanBicTest::bicForms_data()
{
    QTest::addColumn<QString>("bic");
    QTest::addColumn<QString>("canonical");
    QTest::addColumn<QString>("fullFormat");
    QTest::newRow("11 with XXX") << QStringLiteral("abcddeffxxx") << QStringLiteral("ABCDDEFF") << QStringLiteral("ABCDDEFFXXX");
    QTest::newRow("11 with branch") << QStringLiteral("ABCDDEFF500") << QStringLiteral("ABCDDEFF500") << QStringLiteral("ABCDDEFF500");
    QTest::newRow("8") << QStringLiteral("abcddeff") << QStringLiteral("ABCDDEFF") << QStringLiteral("ABCDDEFFXXX");
    QTest::newRow("10") << QStringLiteral("abcddeff12") << QStringLiteral("ABCDDEFF12") << QStringLiteral("ABCDDEFF12");
    // The ending alone does not decide: with 12 characters the XXX stays, because it is removed
    // only where it is the branch part of an 11-character BIC.
    QTest::newRow("12 ending in XXX") << QStringLiteral("abcddeff0xxx") << QStringLiteral("ABCDDEFF0XXX") << QStringLiteral("ABCDDEFF0XXX");
    // Blanks and dashes survive here, in contrast to the IBAN functions. The text has 9
    // characters, so neither form adds or removes anything.
    QTest::newRow("nothing removed") << QStringLiteral("ab cd-eff") << QStringLiteral("AB CD-EFF") << QStringLiteral("AB CD-EFF");
}

void IbanBicTest::bicForms()
{
    QFETCH(QString, bic);
    QFETCH(QString, canonical);
    QFETCH(QString, fullFormat);
    QCOMPARE(ibanBic::canonizeBic(bic), canonical);
    QCOMPARE(ibanBic::bicToFullFormat(bic), fullFormat);

    // The payload stores the canonical form and gives back the full one
    // without asking anyone.
    ibanBic ident;
    ident.setBic(bic);
    QCOMPARE(ident.storedBic(), canonical);
    QCOMPARE(ident.fullStoredBic(), fullFormat);
    // No provider exists in this test, so a lookup could not supply these values; they can come
    // only from the stored BIC.
    QCOMPARE(ident.bic(), canonical);
    QCOMPARE(ident.fullBic(), fullFormat);
}

// Each row has two results for the same text: "checksum" is for validateIbanChecksum, which takes
// the text as it stands, and "valid" is for isIbanValid, which brings it into electronic form
// first. Rows where the two differ show what that conversion contributes.
void IbanBicTest::checksum_data()
{
    QTest::addColumn<QString>("iban");
    QTest::addColumn<bool>("checksum");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid") << validIban << true << true;
    QTest::newRow("other valid") << QStringLiteral("GB82WEST12345698765432") << true << true;
    // The changed digit stands before the six digits 131489, so the number grows by 1000000, which
    // leaves 27 modulo 97. The remainder becomes 28 instead of 1.
    QTest::newRow("last digit changed") << QStringLiteral("DE89370400440532013001") << false << false;
    // Turning 89 into 98 adds 9 to the number, so the remainder is 10.
    QTest::newRow("check digits swapped") << QStringLiteral("DE98370400440532013000") << false << false;
    QTest::newRow("empty") << QString() << false << false;
    // The number 1 leaves remainder 1 when divided by 97, so it passes. Neither length nor country
    // code plays a part in these two functions; isValid looks at the length.
    QTest::newRow("only the checksum is tested") << QStringLiteral("1") << true << true;
    QTest::newRow("lower case") << QStringLiteral("de89370400440532013000") << false << true;
    // Blanks do not disturb the raw checksum, while the dashes of the next row do. Both texts are
    // valid once converted.
    QTest::newRow("paper form") << QStringLiteral("DE89 3704 0044 0532 0130 00") << true << true;
    QTest::newRow("dashes") << QStringLiteral("DE89-3704-0044-0532-0130-00") << false << true;
    QTest::newRow("paper form, lower case") << QStringLiteral("de89 3704 0044 0532 0130 00") << false << true;
    // Letters beyond ASCII give negative numbers. These two leave a remainder
    // of 1 in absolute value, but the number is negative.
    QTest::newRow("negative Latin-1 letter") << QStringLiteral("Ä44") << false << false;
    QTest::newRow("negative letter beyond Latin-1") << QStringLiteral("Ж30") << false << false;
    // As it stands the text is a negative number and fails. The conversion strips the sign as a
    // separator, and the remaining 98 is 97 + 1, which passes.
    QTest::newRow("minus sign") << QStringLiteral("-98") << false << true;
    QTest::newRow("negative inside the number") << QStringLiteral("1234Ä44") << false << false;
    // The conversion keeps digits of other scripts, as ibanToElectronic_data shows, so this text
    // reaches the checksum unchanged and must be refused there.
    QTest::newRow("digits of another script") << QStringLiteral("\u0661") << false << false;
    QTest::newRow("embedded zero character") << QStringLiteral("1") + QChar(0) + QStringLiteral("23") << false << false;
}

void IbanBicTest::checksum()
{
    QFETCH(QString, iban);
    QFETCH(bool, checksum);
    QFETCH(bool, valid);
    QCOMPARE(ibanBic::validateIbanChecksum(iban), checksum);
    QCOMPARE(ibanBic::isIbanValid(iban), valid);

    ibanBic ident;
    ident.setIban(iban);
    // The member works on what setIban stored. It must agree with the static function given the
    // raw text.
    QCOMPARE(ident.isIbanValid(), valid);
}

// These rows cover form only: a BIC of 8 or 11 characters whose first six are letters, and an IBAN
// of 5 to 32 characters.
void IbanBicTest::isValid_data()
{
    QTest::addColumn<QString>("bic");
    QTest::addColumn<QString>("iban");
    QTest::addColumn<bool>("valid");
    QTest::newRow("complete") << QStringLiteral("ABCDDEFF") << validIban << true;
    QTest::newRow("11-character BIC") << QStringLiteral("ABCDDEFF500") << validIban << true;
    QTest::newRow("digits after the sixth") << QStringLiteral("ABCDEF12") << validIban << true;
    // The check digits 00 are wrong, yet the payload counts as valid. Callers who care about the
    // checksum have to ask isIbanValid as well.
    QTest::newRow("wrong checksum, well formed") << QStringLiteral("ABCDDEFF") << QStringLiteral("DE00370400440532013000") << true;
    // No provider is registered here, so no BIC can be found for the IBAN and the missing one
    // makes the payload invalid.
    QTest::newRow("no BIC") << QString() << validIban << false;
    QTest::newRow("empty BIC") << QStringLiteral("") << validIban << false;
    QTest::newRow("digit among the first six") << QStringLiteral("ABCD1EFF") << validIban << false;
    QTest::newRow("9-character BIC") << QStringLiteral("ABCDDEFF5") << validIban << false;
    QTest::newRow("sign after the sixth") << QStringLiteral("ABCDEF-1") << validIban << false;
    // 32 is the longest accepted length and 33, in the next row, the first refused one. A text of
    // digits only passes, so no country code is demanded.
    QTest::newRow("IBAN of 32") << QStringLiteral("ABCDDEFF") << QString(32, QLatin1Char('1')) << true;
    QTest::newRow("IBAN of 33") << QStringLiteral("ABCDDEFF") << QString(33, QLatin1Char('1')) << false;
    // The lower bound: 5 characters pass, while the 4 of the next row, just country code and check
    // digits, do not.
    QTest::newRow("IBAN of 5") << QStringLiteral("ABCDDEFF") << QStringLiteral("DE891") << true;
    QTest::newRow("IBAN of 4") << QStringLiteral("ABCDDEFF") << QStringLiteral("DE89") << false;
}

void IbanBicTest::isValid()
{
    QFETCH(QString, bic);
    QFETCH(QString, iban);
    QFETCH(bool, valid);
    QCOMPARE(make(iban, bic).isValid(), valid);
    // Through a handle too.
    QCOMPARE(payeeIdentifier(new ibanBic(make(iban, bic))).isValid(), valid);
}

// Null and empty compare equal as strings, but here they decide whether the provider is asked.
// Code that sets or copies a BIC must therefore keep the difference.
void IbanBicTest::storedBicNullVersusEmpty()
{
    FakeDataProvider provider;
    // A fallback is not tied to one key, so a lookup made by mistake would get an answer and show
    // up in the results below.
    provider.setFallback(IbanBicDataType::BicByIban, QStringLiteral("PROVDEFFXXX"));

    ibanBic none = make(validIban, QString());
    QVERIFY(none.storedBic().isNull());
    QCOMPARE(none.bic(), QStringLiteral("PROVDEFF"));
    // The request log is compared as a whole, so a second or a differently keyed request would
    // fail too.
    QCOMPARE(provider.requests(), requests({{validIban, type(IbanBicDataType::BicByIban)}}));

    // An empty BIC is a BIC the user gave: it is not looked up.
    provider.clearRequests();
    const ibanBic empty = make(validIban, QStringLiteral(""));
    // setBic must not turn the empty text into a null one while normalizing it; otherwise the
    // lookup would start again.
    QVERIFY(!empty.storedBic().isNull());
    QCOMPARE(empty.bic(), QStringLiteral(""));
    QCOMPARE(empty.fullBic(), QStringLiteral(""));
    QVERIFY(provider.requests().isEmpty());
}

// Answers from the provider get less treatment than stored BICs. Only a final upper-case XXX on 11
// characters is dropped for bic(); nothing is upper-cased or extended.
void IbanBicTest::bicFromProvider_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("bic");
    QTest::addColumn<QString>("fullBic");
    QTest::newRow("11 with XXX") << QVariant(QStringLiteral("PROVDEFFXXX")) << QStringLiteral("PROVDEFF") << QStringLiteral("PROVDEFFXXX");
    QTest::newRow("11 with branch") << QVariant(QStringLiteral("PROVDEFF500")) << QStringLiteral("PROVDEFF500") << QStringLiteral("PROVDEFF500");
    // fullBic() hands on the 8 characters as they are. A stored BIC of that length would have been
    // extended by XXX.
    QTest::newRow("8 taken as given") << QVariant(QStringLiteral("PROVDEFF")) << QStringLiteral("PROVDEFF") << QStringLiteral("PROVDEFF");
    QTest::newRow("lower case taken as given") << QVariant(QStringLiteral("provdeffxxx")) << QStringLiteral("provdeffxxx") << QStringLiteral("provdeffxxx");
    // An invalid QVariant stands for a provider that knows nothing about the IBAN, and both
    // getters then come back without text.
    QTest::newRow("no answer") << QVariant() << QString() << QString();
}

void IbanBicTest::bicFromProvider()
{
    QFETCH(QVariant, answer);
    QFETCH(QString, bic);
    QFETCH(QString, fullBic);
    FakeDataProvider provider;
    provider.setAnswer(IbanBicDataType::BicByIban, validIban, answer);

    // The answer is filed under the electronic form, so this paper form finds it only because
    // setIban normalizes before storing.
    const ibanBic ident = make(QStringLiteral("de89 3704 0044 0532 0130 00"), QString());
    QCOMPARE(ident.bic(), bic);
    // fullBic() asks the provider again instead of reusing what bic() got, so the log is expected
    // to hold the same request twice.
    QCOMPARE(ident.fullBic(), fullBic);
    // Asked with the stored electronic form.
    QCOMPARE(provider.requests(), requests({{validIban, type(IbanBicDataType::BicByIban)}, {validIban, type(IbanBicDataType::BicByIban)}}));

    // A stored BIC is never looked up.
    provider.clearRequests();
    const ibanBic stored = make(validIban, QStringLiteral("ABCDDEFF"));
    QCOMPARE(stored.bic(), QStringLiteral("ABCDDEFF"));
    QCOMPARE(stored.fullBic(), QStringLiteral("ABCDDEFFXXX"));
    QVERIFY(provider.requests().isEmpty());
}

void IbanBicTest::institutionName()
{
    // Both payloads exist before any provider does. That they find names further down shows that
    // the provider is looked up at the time of the call.
    const ibanBic stored = make(validIban, QStringLiteral("ABCDDEFFXXX"));
    const ibanBic looked = make(validIban, QString());
    QVERIFY(stored.institutionName().isNull());
    QVERIFY(looked.institutionName().isNull());

    FakeDataProvider provider;
    provider.setAnswer(IbanBicDataType::BicByIban, validIban, QStringLiteral("PROVDEFFXXX"));
    // Names are filed under the canonical BIC. A lookup with "ABCDDEFFXXX" would miss this answer.
    provider.setAnswer(IbanBicDataType::InstitutionNameByBic, QStringLiteral("ABCDDEFF"), QStringLiteral("Stored Bank"));
    provider.setAnswer(IbanBicDataType::InstitutionNameByBic, QStringLiteral("PROVDEFF"), QStringLiteral("Provided Bank"));

    QCOMPARE(stored.institutionName(), QStringLiteral("Stored Bank"));
    QCOMPARE(provider.requests(), requests({{QStringLiteral("ABCDDEFF"), type(IbanBicDataType::InstitutionNameByBic)}}));
    provider.clearRequests();
    // Two steps: the IBAN yields "PROVDEFFXXX", which is shortened to "PROVDEFF" and then used as
    // the key for the name. The stored BIC above needs just the second step.
    QCOMPARE(looked.institutionName(), QStringLiteral("Provided Bank"));
    QCOMPARE(provider.requests(),
             requests({{validIban, type(IbanBicDataType::BicByIban)}, {QStringLiteral("PROVDEFF"), type(IbanBicDataType::InstitutionNameByBic)}}));
}

void IbanBicTest::lookupsWithoutProvider()
{
    // The premise of this test: it would fail if a provider from an earlier test were still
    // registered.
    QVERIFY(!ibanBic::getIbanBicData());
    QCOMPARE(ibanBic::ibanLengthByCountry(QStringLiteral("DE")), 0);
    QVERIFY(ibanBic::bicByIban(validIban).isNull());
    QVERIFY(ibanBic::localBankCodeByIban(validIban).isNull());
    QVERIFY(ibanBic::institutionNameByBic(QStringLiteral("ABCDDEFF")).isNull());
    // Without a provider a well-formed BIC is Unknown, not NotAllocated, since nobody could be
    // asked.
    QCOMPARE(ibanBic::isBicAllocated(QStringLiteral("ABCDDEFF")), ibanBic::Unknown);
    QCOMPARE(ibanBic::isCanonicalBicAllocated(QStringLiteral("ABCDDEFFXXX")), ibanBic::Unknown);

    // A provider under another name is not the bank-data provider.
    FakeDataProvider other(QStringLiteral("otherdata"));
    // This provider would answer, so the null results below mean that it was passed over because
    // of its name.
    other.setFallback(IbanBicDataType::BicByIban, QStringLiteral("PROVDEFF"));
    QVERIFY(!ibanBic::getIbanBicData());
    QVERIFY(ibanBic::bicByIban(validIban).isNull());
    QVERIFY(make(validIban, QString()).bic().isNull());
    QVERIFY(other.requests().isEmpty());
    // Looking it up must not leave an empty entry behind.
    QVERIFY(!pPlugins.dataProviders.contains(QStringLiteral("ibanbicdata")));
}

void IbanBicTest::lookupsWithProvider()
{
    FakeDataProvider provider;
    // The provider's length leaves out country code and check digits. The function adds those 4,
    // so 18 becomes 22, the length of validIban.
    provider.setAnswer(IbanBicDataType::IbanLengthByCountry, QStringLiteral("DE"), 18);
    provider.setAnswer(IbanBicDataType::BicByIban, validIban, QStringLiteral("COBADEFFXXX"));
    provider.setAnswer(IbanBicDataType::LocalBankCodeByIban, validIban, QStringLiteral("37040044"));
    provider.setAnswer(IbanBicDataType::InstitutionNameByBic, QStringLiteral("COBADEFF"), QStringLiteral("Bank"));

    QCOMPARE(ibanBic::getIbanBicData(), &provider);
    QCOMPARE(ibanBic::ibanLengthByCountry(QStringLiteral("DE")), 22);
    // The static lookup returns the answer with its XXX. The shortening seen in bicFromProvider
    // happens in the payload's bic().
    QCOMPARE(ibanBic::bicByIban(validIban), QStringLiteral("COBADEFFXXX"));
    QCOMPARE(ibanBic::localBankCodeByIban(validIban), QStringLiteral("37040044"));
    QCOMPARE(ibanBic::institutionNameByBic(QStringLiteral("COBADEFF")), QStringLiteral("Bank"));
    QCOMPARE(provider.requests(),
             requests({{QStringLiteral("DE"), type(IbanBicDataType::IbanLengthByCountry)},
                       {validIban, type(IbanBicDataType::BicByIban)},
                       {validIban, type(IbanBicDataType::LocalBankCodeByIban)},
                       {QStringLiteral("COBADEFF"), type(IbanBicDataType::InstitutionNameByBic)}}));

    // The caller's text goes to the provider unchanged.
    provider.clearRequests();
    // Static lookups do not normalize their argument, so a caller has to pass the electronic form
    // to find anything.
    QVERIFY(ibanBic::bicByIban(QStringLiteral("de89 3704")).isNull());
    QCOMPARE(provider.requests(), requests({{QStringLiteral("de89 3704"), type(IbanBicDataType::BicByIban)}}));

    // A country the provider does not know has no length, rather than 4.
    QCOMPARE(ibanBic::ibanLengthByCountry(QStringLiteral("XX")), 0);
}

void IbanBicTest::providerIsLookedUpEveryTime()
{
    {
        // The inner block ends the first provider's life, so the next lookup must come back null
        // and must not use a remembered pointer or answer. The second provider then has to be
        // picked up in the same way.
        FakeDataProvider first;
        first.setFallback(IbanBicDataType::BicByIban, QStringLiteral("FIRSDEFF"));
        QCOMPARE(ibanBic::bicByIban(validIban), QStringLiteral("FIRSDEFF"));
    }
    QVERIFY(ibanBic::bicByIban(validIban).isNull());
    FakeDataProvider second;
    second.setFallback(IbanBicDataType::BicByIban, QStringLiteral("SECODEFF"));
    QCOMPARE(ibanBic::bicByIban(validIban), QStringLiteral("SECODEFF"));
}

// "canonical" picks the function under test, and "asked" is the text that should reach the
// provider. isBicAllocated checks the length and extends to the full format first;
// isCanonicalBicAllocated passes its text on as given.
void IbanBicTest::allocation_data()
{
    QTest::addColumn<bool>("canonical");
    QTest::addColumn<QString>("bic");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("asked"); // null: no request

    const QString full = QStringLiteral("ABCDDEFFXXX");
    // An answer of 0 means allocated and 1 not allocated; other numbers, such as 2 and -1 below,
    // give Unknown.
    QTest::newRow("allocated") << false << QStringLiteral("abcddeff") << QVariant(0) << int(ibanBic::Allocated) << full;
    QTest::newRow("not allocated") << false << QStringLiteral("ABCDDEFFXXX") << QVariant(1) << int(ibanBic::NotAllocated) << full;
    QTest::newRow("answer 2") << false << QStringLiteral("ABCDDEFF") << QVariant(2) << int(ibanBic::Unknown) << full;
    QTest::newRow("answer -1") << false << QStringLiteral("ABCDDEFF") << QVariant(-1) << int(ibanBic::Unknown) << full;
    QTest::newRow("answer 0 as text") << false << QStringLiteral("ABCDDEFF") << QVariant(QStringLiteral("0")) << int(ibanBic::Allocated) << full;
    // QVariant::toInt gives 0 when it cannot convert, and 0 would read as allocated. Here and in
    // the next row the failed conversion has to be noticed to arrive at Unknown.
    QTest::newRow("no answer") << false << QStringLiteral("ABCDDEFF") << QVariant() << int(ibanBic::Unknown) << full;
    QTest::newRow("unreadable answer") << false << QStringLiteral("ABCDDEFF") << QVariant(QStringLiteral("yes")) << int(ibanBic::Unknown) << full;
    // The provider would say allocated, but 9 characters cannot be a BIC, so the answer is given
    // without a request.
    QTest::newRow("9 characters") << false << QStringLiteral("ABCDDEFF5") << QVariant(0) << int(ibanBic::NotAllocated) << QString();
    QTest::newRow("empty") << false << QString() << QVariant(0) << int(ibanBic::NotAllocated) << QString();
    QTest::newRow("canonical: text unchanged") << true << QStringLiteral("abcddeff") << QVariant(0) << int(ibanBic::Allocated) << QStringLiteral("abcddeff");
    QTest::newRow("canonical: any length") << true << QStringLiteral("ABC") << QVariant(1) << int(ibanBic::NotAllocated) << QStringLiteral("ABC");
}

void IbanBicTest::allocation()
{
    QFETCH(bool, canonical);
    QFETCH(QString, bic);
    QFETCH(QVariant, answer);
    QFETCH(int, expected);
    QFETCH(QString, asked);

    FakeDataProvider provider;
    provider.setFallback(IbanBicDataType::BicAllocated, answer);
    const ibanBic::BicAllocation result = canonical ? ibanBic::isCanonicalBicAllocated(bic) : ibanBic::isBicAllocated(bic);
    QCOMPARE(int(result), expected);
    // The nullness of "asked" marks rows without a request, so such a row needs QString() and not
    // an empty literal.
    if (asked.isNull()) {
        QVERIFY(provider.requests().isEmpty());
    } else {
        QCOMPARE(provider.requests(), requests({{asked, type(IbanBicDataType::BicAllocated)}}));
    }
}

void IbanBicTest::writeXml_data()
{
    using Attributes = QMap<QString, QString>;
    QTest::addColumn<QString>("iban");
    QTest::addColumn<QString>("bic");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<Attributes>("expected");

    const QString type = QStringLiteral("org.zorvek.payeeIdentifier.ibanbic");
    QTest::newRow("IBAN only") << validIban << QString() << QString() << Attributes{{QStringLiteral("type"), type}, {QStringLiteral("iban"), validIban}};
    // The iban attribute is written even when there is no IBAN, while an empty BIC or owner name
    // leaves out its attribute.
    QTest::newRow("empty") << QString() << QStringLiteral("") << QStringLiteral("")
                           << Attributes{{QStringLiteral("type"), type}, {QStringLiteral("iban"), QString()}};
    QTest::newRow("all") << validIban << QStringLiteral("abcddeffxxx") << QStringLiteral("Jane Doe")
                         << Attributes{{QStringLiteral("type"), type},
                                       {QStringLiteral("iban"), validIban},
                                       {QStringLiteral("bic"), QStringLiteral("ABCDDEFF")},
                                       {QStringLiteral("ownerName"), QStringLiteral("Jane Doe")}};
}

void IbanBicTest::writeXml()
{
    using Attributes = QMap<QString, QString>;
    QFETCH(QString, iban);
    QFETCH(QString, bic);
    QFETCH(QString, owner);
    // The alias is needed because the comma in QMap<QString, QString> would split the macro's
    // argument.
    QFETCH(Attributes, expected);

    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("PAYEE"));
    document.appendChild(parent);
    const payeeIdentifier handle(new ibanBic(make(iban, bic, owner)));
    handle.writeXML(document, parent, QStringLiteral("payeeIdentifier"));

    const QDomElement written = parent.firstChildElement(QStringLiteral("payeeIdentifier"));
    QVERIFY(!written.isNull());
    // Comparing the whole map also catches attributes that should have been left out.
    QCOMPARE(domAttributes(written), expected);
    QVERIFY(!written.hasChildNodes());

    // Reading it back gives an equal payload.
    std::unique_ptr<ibanBic> read(ibanBic().createFromXml(written));
    // In the "empty" row the BIC "" is not written and so comes back null. The payloads still have
    // to be equal, which means that equality must not tell null from empty.
    QVERIFY(*read == make(iban, bic, owner));
}

void IbanBicTest::readXml()
{
    QDomDocument document;
    // The attributes hold an IBAN in paper form and a lower-case BIC, so the checks below show
    // that reading normalizes as the setters do.
    QVERIFY(
        document.setContent(QStringLiteral("<x>"
                                           "<payeeIdentifier iban='de89 3704 0044 0532 0130 00' bic='abcddeffxxx' ownerName='Jane'/>"
                                           "<payeeIdentifier/>"
                                           "</x>")));
    const QDomElement full = document.documentElement().firstChildElement();
    // createFromXml is a member, so a temporary payload serves to call it. The result is a new
    // object owned by the pointer here.
    std::unique_ptr<ibanBic> read(ibanBic().createFromXml(full));
    QVERIFY(read);
    QCOMPARE(read->electronicIban(), validIban);
    QCOMPARE(read->storedBic(), QStringLiteral("ABCDDEFF"));
    QCOMPARE(read->ownerName(), QStringLiteral("Jane"));

    std::unique_ptr<ibanBic> bare(ibanBic().createFromXml(full.nextSiblingElement()));
    QVERIFY(bare);
    QVERIFY(bare->electronicIban().isNull());
    // A missing attribute has to give a null BIC. An empty one would count as given and keep the
    // provider from being asked.
    QVERIFY(bare->storedBic().isNull());
    QVERIFY(bare->ownerName().isNull());
}

void IbanBicTest::equality()
{
    const ibanBic base = make(validIban, QStringLiteral("ABCDDEFF"), QStringLiteral("Jane"));
    // Equality works on the stored forms, so different spellings of the same BIC match. The owner
    // name is compared as typed, including its case.
    QVERIFY(base == make(validIban, QStringLiteral("abcddeffxxx"), QStringLiteral("Jane")));
    QVERIFY(base != make(validIban, QStringLiteral("ABCDDEFF"), QStringLiteral("jane")));
    QVERIFY(base != make(validIban, QStringLiteral("ABCDDEFG"), QStringLiteral("Jane")));
    QVERIFY(base != make(QStringLiteral("DE89370400440532013001"), QStringLiteral("ABCDDEFF"), QStringLiteral("Jane")));

    // Through the payload interface, also against another kind.
    const payeeIdentifierData &asData = base;
    const ibanBic copy(base);
    // With both sides seen as the base type, the comparison runs through the interface's operators
    // and not through those for two ibanBic objects.
    QVERIFY(asData == static_cast<const payeeIdentifierData &>(copy));
    QVERIFY(!(asData != static_cast<const payeeIdentifierData &>(copy)));
    payeeIdentifiers::nationalAccount national;
    QVERIFY(!(asData == national));
    QVERIFY(asData != national);
    // The same pair with its sides exchanged, so that the other kind of payload decides and must
    // also refuse.
    QVERIFY(!(static_cast<const payeeIdentifierData &>(national) == asData));

    // A clone is equal and independent.
    std::unique_ptr<ibanBic> clone(base.clone());
    QVERIFY(*clone == base);
    // Changing the clone must leave the original's owner name alone.
    clone->setOwnerName(QStringLiteral("John"));
    QCOMPARE(base.ownerName(), QStringLiteral("Jane"));
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(IbanBicTest)

#include "ibanbictest.moc"
