/*
 * Drives the IBAN and BIC validators, the feedback widget, the two line edits and the completion
 * popup of the BIC edit, mostly from tables of rows. The validators first get whole strings
 * directly; the same rules are then met again through simulated key presses, where a refused
 * character never reaches the text. Bank data comes from a FakeDataProvider that is not handed to
 * the code under test: its existence during a test is enough for it to be asked. Where a list of
 * BICs matters, the provider and its answer therefore come before the KBicEdit, whose completer is
 * expected to have the model right after construction. The icon theme set up at the start serves
 * the comparison of the feedback icons.
 */
#include "bicvalidator.h"
#include "ibanvalidator.h"
#include "kbicedit.h"
#include "kibanlineedit.h"
#include "zorvekvalidationfeedback.h"

#include "fakedataprovider.h"
#include "testicontheme.h"
#include "textrecorder.h"

#include "icons.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>

using MessageType = eWidgets::ValidationFeedback::MessageType;
using Message = QPair<MessageType, QString>;

// QtTest keeps column values by their meta-type, so the enums used in addColumn() and QFETCH() are
// declared here. The macro specialises a template of the global namespace and so has to stay
// outside the unnamed namespace below.
Q_DECLARE_METATYPE(QValidator::State)
Q_DECLARE_METATYPE(MessageType)
Q_DECLARE_METATYPE(Icons::Icon)

namespace
{
// Its checksum is correct: the grouped form of the same IBAN passes in ibanMessage. It has 22
// characters and no blanks.
const QString validIban = QStringLiteral("DE89370400440532013000");

// A list of known BICs as the bank-data plug-in hands it out.
QStandardItemModel *makeBicModel(QObject *parent)
{
    // The tests delete the model themselves at their end. A failing comparison returns from the
    // slot before that line, and then the parent frees the model.
    auto *const model = new QStandardItemModel(parent);
    const QList<QPair<QString, QString>> rows{
        {QStringLiteral("COBADEFFXXX"), QStringLiteral("Commerzbank")},
        {QStringLiteral("COBADEHHXXX"), QStringLiteral("Commerzbank Hamburg")},
        {QStringLiteral("DEUTDEFFXXX"), QStringLiteral("Deutsche Bank")},
    };
    // The BIC is the item's text, which the completer matches, and the institution goes into
    // Qt::UserRole, from where the row delegate gets its second line.
    for (const auto &row : rows) {
        auto *const item = new QStandardItem(row.first);
        item->setData(row.second, Qt::UserRole);
        model->appendRow(item);
    }
    return model;
}
}

// QtTest runs each slot once for every row of the slot with the same name plus "_data", or once if
// there is none. QFETCH finds a column by the variable's name and checks its type, so a renamed or
// retyped column has to change in both places.
class IbanBicInputsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The theme is installed before the icon mappings are set up for its name. The feedback
        // widget and Icons::get() then draw from the same test theme, whatever the desktop has.
        TestIconTheme::install();
        Icons::setUpMappings(TestIconTheme::name());
    }

    // The rows fix the validator's rules: a letter comes first, then letters and digits, with
    // blanks allowed only after the second character. Fewer than 6 counted characters are
    // Intermediate, 6 to 32 Acceptable and more Invalid. Acceptable says nothing about the
    // checksum or a country's length. The output column shows what validate() leaves in the text,
    // which for Invalid input is the text unchanged.
    void ibanValidate_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QValidator::State>("state");
        QTest::addColumn<QString>("output");

        // Empty text must not be Invalid, because a line edit refuses a change that leads to an
        // Invalid text and the user could not clear the field.
        QTest::newRow("empty") << QString() << QValidator::Intermediate << QString();
        QTest::newRow("digit first") << QStringLiteral("1DE89") << QValidator::Invalid << QStringLiteral("1DE89");
        QTest::newRow("blank first") << QStringLiteral(" DE89") << QValidator::Invalid << QStringLiteral(" DE89");
        QTest::newRow("blank second") << QStringLiteral("D E893704") << QValidator::Invalid << QStringLiteral("D E893704");
        QTest::newRow("country code lower") << QStringLiteral("de89") << QValidator::Intermediate << QStringLiteral("DE89");
        // Six characters are enough to be Acceptable. Letters after the second character keep
        // their case here; fixup() is what turns the whole text into upper case.
        QTest::newRow("only the country code is upper-cased") << QStringLiteral("deab12") << QValidator::Acceptable << QStringLiteral("DEab12");
        QTest::newRow("digit second") << QStringLiteral("d8") << QValidator::Intermediate << QStringLiteral("D8");
        QTest::newRow("groups with blanks") << QStringLiteral("DE89 3704 0044 0532 0130 00") << QValidator::Acceptable
                                            << QStringLiteral("DE89 3704 0044 0532 0130 00");
        // Other white space is skipped like a blank. The escape takes exactly four hex digits, so
        // the text after the no-break space is "0044" and 12 characters count.
        QTest::newRow("tab and no-break space") << QStringLiteral("DE89\t3704\u00a00044") << QValidator::Acceptable << QStringLiteral("DE89\t3704\u00a00044");
        // Ten characters are in the text but only the five of "DE893" count, one short of the
        // minimum.
        QTest::newRow("blanks do not count") << QStringLiteral("DE89     3") << QValidator::Intermediate << QStringLiteral("DE89     3");
        QTest::newRow("hyphen") << QStringLiteral("DE89-3704") << QValidator::Invalid << QStringLiteral("DE89-3704");
        QTest::newRow("hyphen second") << QStringLiteral("D-") << QValidator::Invalid << QStringLiteral("D-");
        QTest::newRow("5") << QStringLiteral("DE893") << QValidator::Intermediate << QStringLiteral("DE893");
        QTest::newRow("6") << QStringLiteral("DE8937") << QValidator::Acceptable << QStringLiteral("DE8937");
        QTest::newRow("32") << QStringLiteral("MT").append(QString(30, QLatin1Char('1'))) << QValidator::Acceptable
                            << QStringLiteral("MT").append(QString(30, QLatin1Char('1')));
        // Two letters and 31 digits make 33, one more than the 32 that the row above still allows.
        QTest::newRow("33") << QStringLiteral("MT").append(QString(31, QLatin1Char('1'))) << QValidator::Invalid
                            << QStringLiteral("MT").append(QString(31, QLatin1Char('1')));
        // The text is 34 characters long; without the blank 4 + 29 = 33 count, so the blank does
        // not help it under the limit.
        QTest::newRow("33 with blanks") << QStringLiteral("MT11 ").append(QString(29, QLatin1Char('1'))) << QValidator::Invalid
                                        << QStringLiteral("MT11 ").append(QString(29, QLatin1Char('1')));
        // Letters are not limited to ASCII: the accented one is accepted and upper-cased like the
        // others. With "a1234" behind it, six characters count.
        QTest::newRow("unicode letter first") << QStringLiteral("\u00e9a1234") << QValidator::Acceptable << QStringLiteral("\u00c9A1234");
    }

    // validate() takes its text by reference and may rewrite it, so the same variable is compared
    // with the expected output afterwards.
    void ibanValidate()
    {
        QFETCH(QString, input);
        QFETCH(QValidator::State, state);
        QFETCH(QString, output);

        ibanValidator validator;
        // The cursor position is passed by reference too and therefore needs a variable. It stands
        // at the end, as after typing.
        int pos = input.length();
        QCOMPARE(validator.validate(input, pos), state);
        QCOMPARE(input, output);
    }

    // The message check is stricter than validate() because it looks at the checksum. Too few
    // characters give an Error, while a text that is long enough but wrong gives only a Warning.
    void ibanMessage_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<MessageType>("type");
        QTest::addColumn<QString>("message");

        QTest::newRow("empty") << QString() << MessageType::Error << QStringLiteral("This IBAN is too short.");
        QTest::newRow("four characters") << QStringLiteral("DE89") << MessageType::Error << QStringLiteral("This IBAN is too short.");
        // The blank counts towards the length here, and four characters are still too short.
        QTest::newRow("four with a blank") << QStringLiteral("DE 8") << MessageType::Error << QStringLiteral("This IBAN is too short.");
        // Only the check digits differ from the correct IBAN, 88 instead of 89, so it is the
        // checksum that fails.
        QTest::newRow("wrong checksum") << QStringLiteral("DE88 3704 0044 0532 0130 00") << MessageType::Warning << QStringLiteral("This IBAN is invalid.");
        // Five characters pass the length check although none is left without the blanks, so the
        // complaint changes from too short to invalid. In validate() blanks do not count.
        QTest::newRow("five blanks") << QStringLiteral("     ") << MessageType::Warning << QStringLiteral("This IBAN is invalid.");
        QTest::newRow("correct in groups") << QStringLiteral("DE89 3704 0044 0532 0130 00") << MessageType::None << QString();
        QTest::newRow("correct lower case") << QStringLiteral("de89370400440532013000") << MessageType::None << QString();
    }

    void ibanMessage()
    {
        QFETCH(QString, iban);
        QFETCH(MessageType, type);
        QFETCH(QString, message);

        // The result is a pair of type and text, so one comparison covers both. For a correct IBAN
        // that is None with an empty string.
        QCOMPARE(ibanValidator::validateWithMessage(iban), qMakePair(type, message));
    }

    // fixup() drops the blanks it finds, upper-cases the text and puts one blank after each full
    // group of four if more follows.
    void ibanFixup_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");

        // 22 characters make five groups of four and one of two, which takes five blanks: 27
        // characters in the result.
        QTest::newRow("22 characters") << validIban << QStringLiteral("DE89 3704 0044 0532 0130 00");
        // The double blank, the missing one and the lower-case letters lead to the same result as
        // the row above, so the old grouping has no influence.
        QTest::newRow("odd blanks") << QStringLiteral("de89  37040044 0532013000") << QStringLiteral("DE89 3704 0044 0532 0130 00");
        // Less than one group gets no blank, and a text that is too short is not rejected.
        QTest::newRow("short") << QStringLiteral("DE8") << QStringLiteral("DE8");
    }

    void ibanFixup()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);

        ibanValidator validator;
        validator.fixup(input);
        QCOMPARE(input, output);
    }

    // A BIC has no blanks; six letters come first, and letters or digits follow. Only the lengths
    // 8 and 11 are Acceptable, and above 11 the text is Invalid.
    void bicValidate_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QValidator::State>("state");
        QTest::addColumn<QString>("output");

        QTest::newRow("empty") << QString() << QValidator::Intermediate << QString();
        QTest::newRow("4") << QStringLiteral("COBA") << QValidator::Intermediate << QStringLiteral("COBA");
        // The length of 8 would do, but the fifth character is a digit. The row for the seventh
        // character shows that digits are allowed after the sixth.
        QTest::newRow("digit in the first six") << QStringLiteral("COBA1EFF") << QValidator::Invalid << QStringLiteral("COBA1EFF");
        QTest::newRow("digit first") << QStringLiteral("1") << QValidator::Invalid << QStringLiteral("1");
        QTest::newRow("digit seventh") << QStringLiteral("COBADE1F") << QValidator::Acceptable << QStringLiteral("COBADE1F");
        QTest::newRow("8") << QStringLiteral("COBADEFF") << QValidator::Acceptable << QStringLiteral("COBADEFF");
        // Nine and ten characters have to be Intermediate: if they were Invalid, nobody could type
        // on from 8 characters to 11.
        QTest::newRow("9") << QStringLiteral("COBADEFF1") << QValidator::Intermediate << QStringLiteral("COBADEFF1");
        QTest::newRow("10") << QStringLiteral("COBADEFF12") << QValidator::Intermediate << QStringLiteral("COBADEFF12");
        QTest::newRow("11") << QStringLiteral("COBADEFFXXX") << QValidator::Acceptable << QStringLiteral("COBADEFFXXX");
        QTest::newRow("12") << QStringLiteral("COBADEFFXXX1") << QValidator::Invalid << QStringLiteral("COBADEFFXXX1");
        // Here the whole text is upper-cased, not just the first two letters as for an IBAN.
        QTest::newRow("lower case") << QStringLiteral("cobadeffxxx") << QValidator::Acceptable << QStringLiteral("COBADEFFXXX");
        QTest::newRow("hyphen") << QStringLiteral("COBADE-F") << QValidator::Invalid << QStringLiteral("COBADE-F");
        QTest::newRow("blank") << QStringLiteral("COBADEF ") << QValidator::Invalid << QStringLiteral("COBADEF ");
    }

    void bicValidate()
    {
        QFETCH(QString, input);
        QFETCH(QValidator::State, state);
        QFETCH(QString, output);

        bicValidator validator;
        int pos = input.length();
        QCOMPARE(validator.validate(input, pos), state);
        QCOMPARE(input, output);
    }

    // Answer 1 means that the BIC is not allocated and leads to an error. With 0, with another
    // number such as 5, or with no provider at all, a BIC of valid length passes without a
    // message.
    void bicMessage_data()
    {
        QTest::addColumn<QString>("bic");
        QTest::addColumn<bool>("provider");
        // The plug-in's answer about the 11-character form; invalid: none.
        QTest::addColumn<QVariant>("allocated");
        QTest::addColumn<MessageType>("type");
        QTest::addColumn<QString>("message");

        const QString length = QStringLiteral("A valid BIC is 8 or 11 characters long.");
        const QString unassigned = QStringLiteral("The given BIC is not assigned to any credit institute.");
        // The length is judged first: the provider's favourable answer does not keep a 9-character
        // BIC from being reported.
        QTest::newRow("9 characters") << QStringLiteral("COBADEFF1") << true << QVariant(0) << MessageType::Error << length;
        QTest::newRow("empty") << QString() << false << QVariant() << MessageType::Error << length;
        QTest::newRow("not allocated") << QStringLiteral("COBADEFF") << true << QVariant(1) << MessageType::Error << unassigned;
        QTest::newRow("not allocated, 11") << QStringLiteral("COBADEFFXXX") << true << QVariant(1) << MessageType::Error << unassigned;
        QTest::newRow("allocated") << QStringLiteral("COBADEFF") << true << QVariant(0) << MessageType::None << QString();
        QTest::newRow("provider cannot tell") << QStringLiteral("COBADEFF") << true << QVariant(5) << MessageType::None << QString();
        QTest::newRow("no provider") << QStringLiteral("COBADEFF") << false << QVariant() << MessageType::None << QString();
    }

    void bicMessage()
    {
        QFETCH(QString, bic);
        QFETCH(bool, provider);
        QFETCH(QVariant, allocated);
        QFETCH(MessageType, type);
        QFETCH(QString, message);

        // The validator is not told about the provider, so in the rows without one the object must
        // not exist at all. The scoped pointer also removes it before the next row, even when the
        // comparison fails.
        QScopedPointer<FakeDataProvider> plugin(provider ? new FakeDataProvider : nullptr);
        if (plugin) {
            // The answer is stored under the 11-character form only. For "COBADEFF" the error
            // about the missing assignment can thus appear only if the validator appends "XXX"
            // before asking.
            plugin->setAnswer(IbanBicDataType::BicAllocated, QStringLiteral("COBADEFFXXX"), allocated);
        }
        QCOMPARE(bicValidator::validateWithMessage(bic), qMakePair(type, message));
    }

    // Checks the state of a new feedback widget before any message. The child widgets are found by
    // object name here and in the tests below, so a renamed label breaks them all.
    void feedbackForm()
    {
        QWidget parent;
        ZorvekValidationFeedback feedback(&parent);
        QCOMPARE(feedback.objectName(), QStringLiteral("ZorvekValidationFeedback"));
        QCOMPARE(feedback.size(), QSize(162, 26));
        // The parent is never shown, so isVisible() would be false in any case. isHidden() tells
        // the widget's own state.
        QVERIFY(feedback.isHidden());
        QCOMPARE(feedback.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
        QCOMPARE(feedback.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(feedback.sizePolicy().controlType(), QSizePolicy::Label);

        auto *const icon = feedback.findChild<QLabel *>(QStringLiteral("icon"));
        auto *const label = feedback.findChild<QLabel *>(QStringLiteral("label"));
        QVERIFY(icon && label);
        // These texts stay until the first message is set; the "none alone" row of feedbackSteps
        // counts on the second one.
        QCOMPARE(icon->text(), QStringLiteral("icon"));
        QCOMPARE(label->text(), QStringLiteral("Feedback content"));
        QVERIFY(label->wordWrap());
        QVERIFY(feedback.findChild<QLayout *>(QStringLiteral("horizontalLayout")));

        // A name given before the form is set up is kept.
        ZorvekValidationFeedback named;
        named.setObjectName(QStringLiteral("mine"));
        QCOMPARE(named.objectName(), QStringLiteral("mine"));
    }

    // Positive shares the icon of Information, and a value without an icon of its own falls back
    // to the warning icon.
    void feedbackIcon_data()
    {
        QTest::addColumn<MessageType>("type");
        QTest::addColumn<Icons::Icon>("icon");

        QTest::newRow("information") << MessageType::Information << Icons::Icon::DialogInformation;
        QTest::newRow("positive") << MessageType::Positive << Icons::Icon::DialogInformation;
        QTest::newRow("warning") << MessageType::Warning << Icons::Icon::DialogWarning;
        QTest::newRow("error") << MessageType::Error << Icons::Icon::DialogError;
        QTest::newRow("unknown value") << static_cast<MessageType>(17) << Icons::Icon::DialogWarning;
    }

    void feedbackIcon()
    {
        QFETCH(MessageType, type);
        QFETCH(Icons::Icon, icon);

        // A child is visible only if its window is. With the window shown before the message is
        // set, isVisible() depends on setFeedback() alone.
        QWidget window;
        auto *const feedback = new ZorvekValidationFeedback(&window);
        window.show();
        feedback->setFeedback(type, QStringLiteral("Look here"));

        QVERIFY(feedback->isVisible());
        QCOMPARE(feedback->findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("Look here"));
        const QPixmap shown = feedback->findChild<QLabel *>(QStringLiteral("icon"))->pixmap(Qt::ReturnByValue);
        QVERIFY(!shown.isNull());
        QCOMPARE(shown.size(), QSize(24, 24));
        // QPixmap has no comparison operator, so the contents are compared as images.
        QCOMPARE(shown.toImage(), Icons::get(icon).pixmap(24, 24).toImage());
    }

    // Steps: "E:text" sets an error, "N:text" sets None, "R" removes, "RE:text"
    // and "RW:text" remove an error or a warning with that text.
    void feedbackSteps_data()
    {
        // The shown column is the label's text at the end. Hiding does not erase it, so it is
        // still the last message even when the widget is no longer visible.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("shown");

        QTest::newRow("none alone") << QStringList{QStringLiteral("N:")} << false << QStringLiteral("Feedback content");
        // None hides a message only if its text is the same or empty. One check can thus report
        // success without wiping out the message of another.
        QTest::newRow("none with another message") << QStringList{QStringLiteral("E:a"), QStringLiteral("N:b")} << true << QStringLiteral("a");
        QTest::newRow("none with the same message") << QStringList{QStringLiteral("E:a"), QStringLiteral("N:a")} << false << QStringLiteral("a");
        QTest::newRow("none without message") << QStringList{QStringLiteral("E:a"), QStringLiteral("N:")} << false << QStringLiteral("a");
        QTest::newRow("remove") << QStringList{QStringLiteral("E:a"), QStringLiteral("R")} << false << QStringLiteral("a");
        QTest::newRow("remove own") << QStringList{QStringLiteral("E:a"), QStringLiteral("RE:a")} << false << QStringLiteral("a");
        // Removing with arguments needs both to match. Here the text differs, in the next row the
        // type, and either is enough to keep the message.
        QTest::newRow("remove other text") << QStringList{QStringLiteral("E:a"), QStringLiteral("RE:b")} << true << QStringLiteral("a");
        QTest::newRow("remove other type") << QStringList{QStringLiteral("E:a"), QStringLiteral("RW:a")} << true << QStringLiteral("a");
        QTest::newRow("show again") << QStringList{QStringLiteral("E:a"), QStringLiteral("R"), QStringLiteral("E:c")} << true << QStringLiteral("c");
    }

    void feedbackSteps()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, visible);
        QFETCH(QString, shown);

        QWidget window;
        auto *const feedback = new ZorvekValidationFeedback(&window);
        window.show();
        for (const QString &step : qAsConst(steps)) {
            // Takes what follows the first colon: "RE:b" gives "b", "N:" and "R" give an empty
            // string.
            const QString text = step.section(QLatin1Char(':'), 1);
            // The order of these tests is free, since "RE:a" starts with "R" and so does not match
            // "E:".
            if (step.startsWith(QLatin1String("E:"))) {
                feedback->setFeedback(MessageType::Error, text);
            } else if (step.startsWith(QLatin1String("N:"))) {
                feedback->setFeedback(MessageType::None, text);
            } else if (step == QLatin1String("R")) {
                feedback->removeFeedback();
            } else if (step.startsWith(QLatin1String("RE:"))) {
                feedback->removeFeedback(MessageType::Error, text);
            } else if (step.startsWith(QLatin1String("RW:"))) {
                feedback->removeFeedback(MessageType::Warning, text);
            }
        }
        QCOMPARE(feedback->isVisible(), visible);
        QCOMPARE(feedback->findChild<QLabel *>(QStringLiteral("label"))->text(), shown);
    }

    // The keys column is what the user types and the text column is what is left of it; the
    // validator drops a refused key and the next one is judged against the text before it.
    void ibanEditTyping_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("acceptable");

        QTest::newRow("paper form") << QStringLiteral("de89 3704 0044 0532 0130 00") << QStringLiteral("DE89 3704 0044 0532 0130 00") << true;
        // The "1" is lost and the rest enters as usual. Four characters remain, too few to be
        // acceptable.
        QTest::newRow("digit first is refused") << QStringLiteral("1de89") << QStringLiteral("DE89") << false;
        // Both hyphens are dropped and the six characters left are just enough.
        QTest::newRow("hyphen is refused") << QStringLiteral("de-89-37") << QStringLiteral("DE8937") << true;
        // 33 keys are typed, and the last is dropped because the text already holds 32 characters.
        QTest::newRow("33rd character is refused") << QStringLiteral("mt").append(QString(31, QLatin1Char('1')))
                                                   << QStringLiteral("MT").append(QString(30, QLatin1Char('1'))) << true;
    }

    void ibanEditTyping()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(bool, acceptable);

        KIbanLineEdit edit;
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.setFocus();
        // Each character is an event of its own, so the validator sees each stage of the text and
        // not just the final one.
        QTest::keyClicks(&edit, keys);
        QCOMPARE(edit.text(), text);
        QCOMPARE(edit.hasAcceptableInput(), acceptable);
    }

    // The edit brings its own validator and owns it. Setting one of another class leaves it with
    // none: neither the new one nor the built-in one is in place afterwards.
    void ibanEditValidator()
    {
        KIbanLineEdit edit;
        QVERIFY(edit.validator());
        QCOMPARE(edit.validator()->parent(), &edit);

        edit.setValidator(new bicValidator(&edit));
        QVERIFY(!edit.validator());
    }

    // Of the 13 keys 11 remain: the "1" in fifth place is refused because a letter is needed
    // there, the last one because it would be the twelfth character.
    void bicEditTyping()
    {
        KBicEdit edit;
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.setFocus();
        QTest::keyClicks(&edit, QStringLiteral("coba1deffxxx1"));
        QCOMPARE(edit.text(), QStringLiteral("COBADEFFXXX"));
        QVERIFY(edit.hasAcceptableInput());
        QVERIFY(qobject_cast<const bicValidator *>(edit.validator()));
    }

    // The completer exists in all three cases; only its model depends on the provider and its
    // answer.
    void bicCompletionModel_data()
    {
        QTest::addColumn<bool>("provider");
        QTest::addColumn<bool>("giveModel");
        QTest::addColumn<bool>("hasModel");

        QTest::newRow("no plug-in") << false << false << false;
        QTest::newRow("plug-in without list") << true << false << false;
        QTest::newRow("plug-in with list") << true << true << true;
    }

    void bicCompletionModel()
    {
        QFETCH(bool, provider);
        QFETCH(bool, giveModel);
        QFETCH(bool, hasModel);

        // The model is made in each row, even where nobody hands it out, so that the delete at the
        // end fits them all.
        QStandardItemModel *const bics = makeBicModel(this);
        QScopedPointer<FakeDataProvider> plugin(provider ? new FakeDataProvider : nullptr);
        if (plugin) {
            // fromValue() goes by the static type, so the cast makes the variant carry a
            // QAbstractItemModel pointer. The plain number stands for an answer that holds no
            // model and has to be ignored.
            plugin->setAnswer(IbanBicDataType::BicModel, QString(), giveModel ? QVariant::fromValue(static_cast<QAbstractItemModel *>(bics)) : QVariant(3));
        }

        // Made after the provider has its answer, and destroyed before it, as locals go in reverse
        // order.
        KBicEdit edit;
        QVERIFY(edit.completer());
        QCOMPARE(edit.completer()->parent(), &edit);
        QCOMPARE(edit.completer()->model(), hasModel ? bics : nullptr);
        if (plugin) {
            // The whole list of requests is compared, so a second request for the model would fail
            // as well as a missing one.
            const QVector<FakeDataProvider::Request> expected{FakeDataProvider::Request{QString(), 8}};
            QCOMPARE(plugin->requests(), expected);
        }
        // QCOMPARE compares two C strings by their characters, not by address.
        QCOMPARE(edit.completer()->popup()->itemDelegate()->metaObject()->className(), "bicItemDelegate");
        delete bics;
    }

    // Follows the completion from typing to the chosen row: the provider's model is filtered by
    // the text, and the row picked in the popup replaces it.
    void bicCompletionPopup()
    {
        FakeDataProvider plugin;
        QStandardItemModel *const bics = makeBicModel(this);
        plugin.setAnswer(IbanBicDataType::BicModel, QString(), QVariant::fromValue(static_cast<QAbstractItemModel *>(bics)));

        KBicEdit edit;
        edit.show();
        // Waits for activation and not just exposure, because setFocus() gives a widget the
        // keyboard focus only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        edit.setFocus();
        QTest::keyClicks(&edit, QStringLiteral("coba"));
        QAbstractItemView *const popup = edit.completer()->popup();
        // The popup may open a little later, so this keeps processing events until it is visible
        // or the time runs out.
        QTRY_VERIFY(popup->isVisible());
        // Two of the three BICs start with COBA. Row numbers from here on are those of the
        // filtered model, not of the source model.
        QCOMPARE(popup->model()->rowCount(), 2);
        QCOMPARE(popup->model()->index(1, 0).data().toString(), QStringLiteral("COBADEHHXXX"));

        // No row is current when the popup opens, so the first Down goes to row 0 and the second
        // to row 1. Return then puts that row's BIC into the edit.
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(edit.text(), QStringLiteral("COBADEHHXXX"));
        delete bics;
    }

    // The delegate is taken from the popup but asked directly about a row of a separate model, so
    // neither a provider nor an open popup is needed.
    void bicRowSizeHint()
    {
        KBicEdit edit;
        QStandardItemModel *const bics = makeBicModel(this);
        QAbstractItemDelegate *const delegate = edit.completer()->popup()->itemDelegate();

        QStyleOptionViewItem option;
        option.font = QFont(QStringLiteral("DejaVu Sans"), 20);
        QFont small = option.font;
        // For a row font of 20 points the institution's line is expected in 18.
        small.setPointSize(18);
        const int m = QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
        const QFontMetrics metrics(option.font);
        const QFontMetrics smallMetrics(small);
        // The height is one line in each font, the small font's leading and a margin of m + 1
        // pixels above and below; with m = 2 the margins add 6. The width covers a single "X" and
        // the margins, whatever the length of the texts.
        const QSize expected(metrics.horizontalAdvance(QLatin1Char('X')) + 2 * m + 2,
                             metrics.lineSpacing() + smallMetrics.lineSpacing() + smallMetrics.leading() + 2 * m + 2);
        QCOMPARE(delegate->sizeHint(option, bics->index(0, 0)), expected);
        delete bics;
    }

    void bicRowPainting_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::newRow("plain") << false;
        QTest::newRow("selected") << true;
    }

    // The BIC in bold on the upper line in the text colour, the institution
    // small on the lower one in the mid colour; both in the highlighted-text
    // colour when selected.
    void bicRowPainting()
    {
        QFETCH(bool, selected);

        // The palette belongs to the whole application and is put back below before the first
        // comparison. A failure returns at once and would otherwise leave these colours to the
        // tests that follow.
        const QPalette saved = QApplication::palette();
        QPalette palette = saved;
        palette.setColor(QPalette::Text, Qt::red);
        palette.setColor(QPalette::Mid, Qt::green);
        palette.setColor(QPalette::HighlightedText, Qt::blue);
        // Comes before the edit and the style option are made, since a new option starts with the
        // application's palette. Three different colours show which role each line used.
        QApplication::setPalette(palette);

        KBicEdit edit;
        QStandardItemModel *const bics = makeBicModel(this);
        QAbstractItemDelegate *const delegate = edit.completer()->popup()->itemDelegate();

        QStyleOptionViewItem option;
        option.font = QFont(QStringLiteral("DejaVu Sans"), 20);
        // The rectangle does not start at the origin, so a delegate that ignores its position
        // fails the checks below. Its height is the delegate's own hint.
        option.rect = QRect(10, 40, 400, delegate->sizeHint(option, bics->index(0, 0)).height());
        option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);

        TextRecorder recorder(QSize(500, 200));
        {
            QPainter painter(&recorder);
            // The painter gets 10 points while the row's font has 20. The sizes found later, 10
            // and 18, thus tell which font each line was derived from.
            painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
            delegate->paint(&painter, option, bics->index(0, 0));
        }
        // Painting is finished: the block above has destroyed the painter, and the recorder keeps
        // the texts, so palette and model can go.
        QApplication::setPalette(saved);
        delete bics;

        const TextRecorder::Text bic = recorder.find(QStringLiteral("COBADEFFXXX"));
        const TextRecorder::Text name = recorder.find(QStringLiteral("Commerzbank"));
        // Nothing but the two lines may be drawn as text.
        QCOMPARE(recorder.texts().size(), 2);
        QCOMPARE(bic.colour, selected ? QColor(Qt::blue) : QColor(Qt::red));
        QCOMPARE(name.colour, selected ? QColor(Qt::blue) : QColor(Qt::green));
        // The bold line takes the painter's font, the small one the row's.
        QCOMPARE(bic.font.weight(), int(QFont::Bold));
        QCOMPARE(bic.font.pointSize(), 10);
        QCOMPARE(name.font.weight(), int(QFont::Normal));
        QCOMPARE(name.font.pointSize(), 18);

        // The same m + 1 pixels on each side as in the size hint. With m = 2 the margin is 3, and
        // both texts start at x = 13.
        const int margin = QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
        QCOMPARE(bic.position.x(), qreal(10 + margin));
        QCOMPARE(name.position.x(), qreal(10 + margin));
        // Top-aligned and bottom-aligned in the text area.
        QCOMPARE(bic.position.y(), qreal(40 + margin + QFontMetrics(bic.font).ascent()));
        // bottom() is the last row inside the rectangle, so 1 is added to get the edge. With a
        // height of 60 the edge is at 100; a margin of 3 and a descent of 5 then put the baseline
        // at 92.
        QCOMPARE(name.position.y(), qreal(option.rect.bottom() + 1 - margin - QFontMetrics(name.font).descent()));
    }
};

// Supplies main() with the QApplication that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(IbanBicInputsTest)
#include "ibanbicinputstest.moc"
