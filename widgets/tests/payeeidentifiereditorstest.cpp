/*
 * Checks the editors and delegates for IBAN/BIC and national account identifiers, as bare widgets,
 * as painted cards and inside a shown list view. Identifiers from mixedIdentifiers() pass through
 * IdentifierView or OneCard into a container model and from there to a delegate; typed text
 * travels back through the editor's commitData to the model. The two kinds differ in when they
 * write: the IBAN/BIC editor commits with each change, the national one on Return. Painting is
 * checked without comparing pixels: paintRow() lets a delegate draw on a TextRecorder and returns
 * the recorded texts.
 */
#include "ibanbicitemdelegate.h"
#include "ibanbicitemedit.h"
#include "kbicedit.h"
#include "kibanlineedit.h"
#include "nationalaccountdelegate.h"
#include "nationalaccountedit.h"
#include "styleditemdelegateforwarder.h"
#include "zorvekvalidationfeedback.h"

#include "fakedataprovider.h"
#include "textrecorder.h"

#include "corvanipayeeidentifiercontainer.h"
#include "ibanbic.h"
#include "nationalaccount.h"
#include "payeeidentifiercontainermodel.h"
#include "payeeidentifiermodel.h"

#include <QApplication>
#include <QLayout>
#include <QListView>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using payeeIdentifiers::ibanBic;
using payeeIdentifiers::nationalAccount;

namespace
{
constexpr int identifierRole = payeeIdentifierModel::PayeeIdentifier;
// The electronic form, 22 characters without blanks, is what identifiers are expected to store;
// the form below, in groups of four and 27 characters long, is what editors and cards are expected
// to show.
const QString iban = QStringLiteral("DE89370400440532013000");
const QString paperIban = QStringLiteral("DE89 3704 0044 0532 0130 00");

payeeIdentifier ibanBicIdentifier(unsigned int id, const QString &ibanText, const QString &bic)
{
    auto *const payload = new ibanBic;
    payload->setIban(ibanText);
    payload->setBic(bic);
    // The IBAN/BIC editor form has fields for IBAN and BIC but the tests expect this name to
    // survive an edit, which shows that the editor changes the given identifier instead of
    // building a new one.
    payload->setOwnerName(QStringLiteral("Owner"));
    return payeeIdentifier(id, payload);
}

payeeIdentifier nationalIdentifier(unsigned int id, const QString &number, const QString &code)
{
    auto *const payload = new nationalAccount;
    payload->setAccountNumber(number);
    payload->setBankCode(code);
    payload->setOwnerName(QStringLiteral("Owner"));
    // Like the owner name, the country is set so that nationalEditIdentifier() can check that
    // typing into the two fields leaves it alone.
    payload->setCountry(QStringLiteral("DE"));
    return payeeIdentifier(id, payload);
}

/// Row 0 an IBAN/BIC identifier, row 1 a national account, row 2 the
/// container model's empty row.
QList<payeeIdentifier> mixedIdentifiers()
{
    // The ids 1 and 2 are deliberately not 0, the id the tests expect on an identifier that was
    // newly made by typing. The list has two entries, while a model filled from it has three rows.
    return {ibanBicIdentifier(1, iban, QStringLiteral("COBADEFF")), nationalIdentifier(2, QStringLiteral("12345678"), QStringLiteral("10020030"))};
}

/// A shown list view over a container model of @p identifiers with
/// @p delegate.
struct IdentifierView {
    // The container is filled completely before it becomes the model's source, and the model is
    // set before the delegate and the first show. A view does not take ownership of its item
    // delegate, so callers declare the delegate before this object and it is destroyed after the
    // view.
    IdentifierView(const QList<payeeIdentifier> &identifiers, QAbstractItemDelegate *delegate)
    {
        CorvaniPayeeIdentifierContainer container;
        for (const payeeIdentifier &identifier : identifiers) {
            container.addPayeeIdentifier(identifier);
        }
        model.setSource(container);
        view.setModel(&model);
        view.setItemDelegate(delegate);
        view.resize(700, 400);
        view.show();
    }

    bool exposed()
    {
        // Waits for the window system to show the view; tests check the result before they open
        // editors or grab the view, so that a window that fails to appear is reported there and
        // not as a wrong text later.
        return QTest::qWaitForWindowExposed(&view);
    }

    QModelIndex row(int r) const
    {
        return model.index(r, 0);
    }

    template<typename Editor>
    Editor *editorAt(int r) const
    {
        // The view returns the open editor of the row, or null if there is none. The cast also
        // gives null for an editor of another type, so one QVERIFY on the result covers both a
        // missing editor and one of the wrong kind.
        return qobject_cast<Editor *>(view.indexWidget(row(r)));
    }

    // Declared before the view, so it is destroyed after it and the view does not outlive the
    // model it shows.
    payeeIdentifierContainerModel model;
    QListView view;
};

template<typename Edit>
QLineEdit *field(const Edit *editor, const char *name)
{
    // The editor's type depends on the template parameter, so the word "template" is needed for
    // the call to parse. Fields are found by object name, which makes those names part of what the
    // tests rely on; a wrong name gives null.
    return editor->template findChild<QLineEdit *>(QLatin1String(name));
}

/// The texts a delegate paints for @p index.
QVector<TextRecorder::Text> paintRow(const QAbstractItemDelegate &delegate,
                                     const QModelIndex &index,
                                     QStyle::State state = QStyle::State_Enabled,
                                     QWidget *widget = nullptr,
                                     const QRect &rect = QRect(20, 30, 600, 80),
                                     int optionPoints = 12,
                                     int painterPoints = 10)
{
    // The option is filled by hand and not by a view, so a delegate sees just what is set here.
    // With the default null widget it has no view in which to look for an open editor, which
    // sizeHints() makes use of.
    QStyleOptionViewItem option;
    option.rect = rect;
    option.font = QFont(QStringLiteral("DejaVu Sans"), optionPoints);
    option.state = state;
    option.widget = widget;
    // The device reaches 100 pixels beyond the rectangle. The default rectangle has its right edge
    // at 619 and its bottom at 109, so the recorder is 719 by 209, with room for text that runs
    // out of the card.
    TextRecorder recorder(QSize(rect.right() + 100, rect.bottom() + 100));
    {
        QPainter painter(&recorder);
        // Set apart from the option's font on purpose: a delegate that measures with one font and
        // draws with the other gives boxes that do not fit, and cardTextsFitTheirBoxes() can see
        // that. The surrounding block ends the painter before the texts are read.
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), painterPoints));
        delegate.paint(&painter, option, index);
    }
    return recorder.texts();
}

/// One delegate of each kind.
struct BothDelegates {
    QAbstractItemDelegate *of(bool national)
    {
        // The two branches have unrelated pointer types, so one is cast to the common base and the
        // other converts to it. The pointer refers to a member and is valid as long as this
        // object.
        return national ? static_cast<QAbstractItemDelegate *>(&nationalDelegate) : &ibanDelegate;
    }
    ibanBicItemDelegate ibanDelegate;
    nationalAccountDelegate nationalDelegate;
};

/// A model of one identifier, the IBAN/BIC or the national account of
/// mixedIdentifiers(), the delegates to paint it and the bank data that
/// names the IBAN/BIC's institution.
struct OneCard {
    explicit OneCard(bool national)
    {
        // The answer is registered under the BIC that mixedIdentifiers() uses for row 0; with
        // another BIC the card could not show the name "Commerzbank" that cardTexts() expects.
        bankData.setAnswer(IbanBicDataType::InstitutionNameByBic, QStringLiteral("COBADEFF"), QStringLiteral("Commerzbank"));
        CorvaniPayeeIdentifierContainer container;
        // The chosen identifier is the sole entry of the container, so it is at row 0 for both
        // kinds, although it comes from index 1 of the list for the national account.
        container.addPayeeIdentifier(mixedIdentifiers().at(national ? 1 : 0));
        model.setSource(container);
    }

    FakeDataProvider bankData;
    payeeIdentifierContainerModel model;
    BothDelegates delegates;
};

/// Chooses the delegate by the identifier kind of the row.
class KindForwarder : public StyledItemDelegateForwarder
{
public:
    KindForwarder()
    {
        // Both delegates are connected, as either may have created the editor that wants to commit
        // or close. Members are constructed before the constructor's body runs, so their addresses
        // can be used here.
        connectSignals(&ibanDelegate);
        connectSignals(&nationalDelegate);
    }

    QAbstractItemDelegate *delegateForIndex(const QModelIndex &index) const override
    {
        const QString kind = index.data(payeeIdentifierModel::PayeeIdentifierType).toString();
        if (kind == nationalAccount::staticPayeeIdentifierIid()) {
            // The method is const, so its members are const here, while the interface asks for a
            // non-const delegate. The check names the national kind alone: a row of another kind,
            // the model's empty row among them, falls through to the IBAN/BIC delegate.
            return const_cast<nationalAccountDelegate *>(&nationalDelegate);
        }
        return const_cast<ibanBicItemDelegate *>(&ibanDelegate);
    }

    // Public so that forwarder() can ask these same objects for their size hints and compare the
    // answers with the forwarder's.
    ibanBicItemDelegate ibanDelegate;
    nationalAccountDelegate nationalDelegate;
};
}

// The slots build their own editors, delegates and models, so they do not depend on one another's
// results. The application palette is shared between them, and cardTexts() puts it back after
// changing it.
class PayeeIdentifierEditorsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ibanBicEditForm()
    {
        ibanBicItemEdit editor;
        QCOMPARE(editor.objectName(), QStringLiteral("ibanBicItemEdit"));
        QCOMPARE(editor.size(), QSize(86, 84));
        QVERIFY(editor.findChild<QLayout *>(QStringLiteral("verticalLayout")));
        auto *const ibanEdit = editor.findChild<KIbanLineEdit *>(QStringLiteral("ibanEdit"));
        auto *const bicEdit = editor.findChild<KBicEdit *>(QStringLiteral("bicEdit"));
        auto *const feedback = editor.findChild<ZorvekValidationFeedback *>(QStringLiteral("ibanFeedback"));
        // The pointers are used in the lines below, so a renamed or missing child has to stop the
        // test here and not crash it.
        QVERIFY(ibanEdit && bicEdit && feedback);
        QVERIFY(editor.findChild<QWidget *>(QStringLiteral("bicFeedback")));
        QCOMPARE(ibanEdit->placeholderText(), QStringLiteral("IBAN"));
        QCOMPARE(bicEdit->placeholderText(), QStringLiteral("BIC"));
        // The editor itself is not shown in this test, so isVisible() would be false in any case;
        // isHidden() tells that the feedback was hidden explicitly.
        QVERIFY(feedback->isHidden());
        QCOMPARE(editor.focusProxy(), ibanEdit);
        // An editor that was given nothing and typed into by nobody returns an identifier without
        // a kind, which otherRowsAreNotWritten() relies on for the untouched empty row.
        QVERIFY(editor.identifier().iid().isEmpty());
    }

    void ibanBicEditSetIdentifier_data()
    {
        QTest::addColumn<payeeIdentifier>("given");
        QTest::addColumn<bool>("taken");

        // "taken" tells whether the editor accepts the identifier. An empty one and one of the
        // other kind are to be ignored, not to clear the editor.
        QTest::newRow("IBAN and BIC") << ibanBicIdentifier(5, iban, QStringLiteral("COBADEFF")) << true;
        QTest::newRow("empty identifier") << payeeIdentifier() << false;
        QTest::newRow("national account") << nationalIdentifier(6, QStringLiteral("1"), QStringLiteral("2")) << false;
    }

    void ibanBicEditSetIdentifier()
    {
        QFETCH(payeeIdentifier, given);
        QFETCH(bool, taken);

        // A first identifier that differs from the given ones in id, IBAN and BIC, so that a
        // refused call can be told from one that changed a part. For the national row the editor
        // must still have id 3 and the NWBKGB2L BIC, for the accepted row id 5 and COBADEFF.
        const payeeIdentifier before = ibanBicIdentifier(3, QStringLiteral("GB29NWBK60161331926819"), QStringLiteral("NWBKGB2L"));
        ibanBicItemEdit editor;
        editor.setIdentifier(before);
        editor.setIdentifier(given);

        QCOMPARE(editor.identifier() == given, taken);
        QCOMPARE(editor.identifier() == before, !taken);
        QCOMPARE(editor.iban(), taken ? paperIban : QStringLiteral("GB29 NWBK 6016 1331 9268 19"));
        QCOMPARE(editor.bic(), taken ? QStringLiteral("COBADEFF") : QStringLiteral("NWBKGB2L"));
        QCOMPARE(editor.identifier().id(), taken ? 5u : 3u);
    }

    void ibanBicEditProperties()
    {
        ibanBicItemEdit editor;
        QSignalSpy ibanSpy(&editor, &ibanBicItemEdit::ibanChanged);
        QSignalSpy bicSpy(&editor, &ibanBicItemEdit::bicChanged);

        // setProperty() returns true for a declared, writable property; for an unknown name it
        // would add a dynamic property and return false. The check therefore catches a property
        // that was renamed or lost, which reading the value back would not.
        QVERIFY(editor.setProperty("iban", QStringLiteral("de89370400440532013000")));
        QVERIFY(editor.setProperty("bic", QStringLiteral("COBADEFF")));
        QCOMPARE(editor.property("iban").toString(), paperIban);
        QCOMPARE(editor.property("bic").toString(), QStringLiteral("COBADEFF"));
        // One assignment gives one signal, and its argument is already the formatted, upper-case
        // text and not the lower-case text that was passed in.
        QCOMPARE(ibanSpy.count(), 1);
        QCOMPARE(ibanSpy.at(0).at(0).toString(), paperIban);
        QCOMPARE(bicSpy.count(), 1);

        const payeeIdentifier identifier = editor.property("identifier").value<payeeIdentifier>();
        const payeeIdentifierTyped<ibanBic> typed(identifier);
        // The same IBAN in its other form: the property gives the text with blanks, the identifier
        // stores it without them.
        QCOMPARE(typed->electronicIban(), iban);
        QCOMPARE(typed->storedBic(), QStringLiteral("COBADEFF"));
    }

    // Typing into a fresh editor: a new IBAN/BIC identifier under id 0,
    // stored in normal form; every change tells identifierChanged and then
    // commitData.
    void ibanBicEditTyping_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("storedIban");
        QTest::addColumn<QString>("storedBic");
        QTest::addColumn<int>("changes");

        // "changes" counts the changes of the field, not the keys or the different stored values.
        // Eight letters give 8. The BIC with XXX gives 11, although its stored form ends up as the
        // same eight letters. The IBAN has 27 keys, of which the 5 blanks change nothing, leaving
        // 22.
        QTest::newRow("lower-case BIC") << "bicEdit"
                                        << "cobadeff" << QString() << "COBADEFF" << 8;
        QTest::newRow("BIC ending in XXX") << "bicEdit"
                                           << "cobadeffxxx" << QString() << "COBADEFF" << 11;
        QTest::newRow("IBAN with blanks") << "ibanEdit"
                                          << "de89 3704 0044 0532 0130 00" << iban << QString() << 22;
    }

    void ibanBicEditTyping()
    {
        QFETCH(QString, fieldName);
        QFETCH(QString, keys);
        QFETCH(QString, storedIban);
        QFETCH(QString, storedBic);
        QFETCH(int, changes);

        ibanBicItemEdit editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // Both signals write to one list, since two separate spies would give their counts but not
        // their order relative to each other.
        QStringList log;
        connect(&editor, &ibanBicItemEdit::identifierChanged, this, [&log](const payeeIdentifier &) {
            log.append(QStringLiteral("identifier"));
        });
        connect(&editor, &ibanBicItemEdit::commitData, this, [&log, &editor](QWidget *w) {
            // A view finds the row to write by the widget passed with commitData, so it has to be
            // the whole editor and not the line edit that was typed into.
            log.append(w == &editor ? QStringLiteral("commit") : QStringLiteral("commit from elsewhere"));
        });

        QTest::keyClicks(field(&editor, fieldName.toLatin1().constData()), keys);

        // Builds the strict alternation of the two entries: 8 changes give a list of 16, starting
        // with "identifier" and ending with "commit". A listener to commitData can thus rely on
        // the identifier being up to date.
        QStringList expected;
        for (int i = 0; i < changes; ++i) {
            expected << QStringLiteral("identifier") << QStringLiteral("commit");
        }
        QCOMPARE(log, expected);
        const payeeIdentifier identifier = editor.identifier();
        QCOMPARE(identifier.id(), 0u);
        const payeeIdentifierTyped<ibanBic> typed(identifier);
        QCOMPARE(typed->electronicIban(), storedIban);
        QCOMPARE(typed->storedBic(), storedBic);
    }

    void ibanBicEditReturn()
    {
        ibanBicItemEdit editor;
        // Set before the log is connected, so that commits caused by filling the fields are not
        // counted.
        editor.setIdentifier(ibanBicIdentifier(1, iban, QStringLiteral("COBADEFF")));
        QStringList log;
        connect(&editor, &ibanBicItemEdit::commitData, this, [&log](QWidget *) {
            log.append(QStringLiteral("commit"));
        });
        connect(&editor, &ibanBicItemEdit::closeEditor, this, [&log](QWidget *) {
            log.append(QStringLiteral("close"));
        });
        QTest::keyClick(field(&editor, "bicEdit"), Qt::Key_Return);
        QTest::keyClick(field(&editor, "ibanEdit"), Qt::Key_Enter);
        // Both fields and both Enter keys give the same pair. The commit has to come before the
        // close, because a view that handles closeEditor lets go of the editor and its text.
        QCOMPARE(log, (QStringList{QStringLiteral("commit"), QStringLiteral("close"), QStringLiteral("commit"), QStringLiteral("close")}));
    }

    void nationalEditForm()
    {
        nationalAccountEdit editor;
        QCOMPARE(editor.objectName(), QStringLiteral("nationalAccountEdit"));
        QCOMPARE(editor.size(), QSize(86, 84));
        QVERIFY(editor.findChild<QLayout *>(QStringLiteral("verticalLayout")));
        QCOMPARE(field(&editor, "accountNumberEdit")->placeholderText(), QStringLiteral("account number"));
        QCOMPARE(field(&editor, "institutionCodeEdit")->placeholderText(), QStringLiteral("institution code"));
        // A view passes the focus to the proxy when it opens the editor, so typing starts in the
        // account number; nationalEditorInAView() depends on this.
        QCOMPARE(editor.focusProxy(), field(&editor, "accountNumberEdit"));
    }

    void nationalEditIdentifier()
    {
        nationalAccountEdit editor;
        QVERIFY(editor.identifier().iid().isEmpty());
        editor.setAccountNumber(QStringLiteral("99"));
        // Unlike the IBAN/BIC editor, this one does not make an identifier out of entered text:
        // without one set before, the result stays empty.
        QVERIFY(editor.identifier().iid().isEmpty());

        const payeeIdentifier given = nationalIdentifier(4, QStringLiteral("12345678"), QStringLiteral("10020030"));
        editor.setIdentifier(given);
        QCOMPARE(editor.accountNumber(), QStringLiteral("12345678"));
        QCOMPARE(editor.institutionCode(), QStringLiteral("10020030"));
        QCOMPARE(editor.identifier(), given);

        // Neither the other kind nor an empty identifier replaces the stored one; both calls are
        // made before the check, which therefore covers them together.
        editor.setIdentifier(ibanBicIdentifier(5, iban, QString()));
        editor.setIdentifier(payeeIdentifier());
        QCOMPARE(editor.identifier(), given);

        // Created after the identifier was set, so the counts below are for the typed keys alone.
        QSignalSpy numberSpy(&editor, &nationalAccountEdit::accountNumberChannged);
        QSignalSpy codeSpy(&editor, &nationalAccountEdit::institutionCodeChanged);
        // After the text was set the cursor is at its end, so the key is appended: 12345678
        // becomes 123456789, and likewise 10020030 becomes 100200301.
        QTest::keyClicks(field(&editor, "accountNumberEdit"), QStringLiteral("9"));
        QTest::keyClicks(field(&editor, "institutionCodeEdit"), QStringLiteral("1"));
        QCOMPARE(numberSpy.count(), 1);
        QCOMPARE(numberSpy.at(0).at(0).toString(), QStringLiteral("123456789"));
        QCOMPARE(codeSpy.count(), 1);
        QCOMPARE(editor.property("institutionCode").toString(), QStringLiteral("100200301"));

        // The stored identifier with the numbers of the two fields; owner and
        // country stay.
        const payeeIdentifierTyped<nationalAccount> typed(editor.property("identifier").value<payeeIdentifier>());
        QCOMPARE(typed.id(), 4u);
        QCOMPARE(typed->accountNumber(), QStringLiteral("123456789"));
        QCOMPARE(typed->bankCode(), QStringLiteral("100200301"));
        QCOMPARE(typed->ownerName(), QStringLiteral("Owner"));
        QCOMPARE(typed->country(), QStringLiteral("DE"));
    }

    void nationalEditReturn()
    {
        nationalAccountEdit editor;
        QStringList log;
        connect(&editor, &nationalAccountEdit::commitData, this, [&log](QWidget *) {
            log.append(QStringLiteral("commit"));
        });
        connect(&editor, &nationalAccountEdit::closeEditor, this, [&log](QWidget *) {
            log.append(QStringLiteral("close"));
        });
        QTest::keyClick(field(&editor, "institutionCodeEdit"), Qt::Key_Return);
        // The editor has no identifier here, and Return still sends both signals; whether
        // something is written is decided later, by the delegate.
        QCOMPARE(log, (QStringList{QStringLiteral("commit"), QStringLiteral("close")}));
    }

    void cardTexts_data()
    {
        QTest::addColumn<bool>("national");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QStringList>("texts");

        // The order is the order of painting, as cardTexts() compares the whole list, and it also
        // fixes the meaning of the positions: title, kind, lower left, and for the IBAN/BIC card
        // the BIC at index 3. The national list ends at index 2.
        const QStringList ibanTexts{paperIban, QStringLiteral("IBAN & BIC"), QStringLiteral("Commerzbank"), QStringLiteral("COBADEFF")};
        const QStringList nationalTexts{QStringLiteral("12345678"), QStringLiteral("National Account"), QStringLiteral("10020030")};
        QTest::newRow("IBAN/BIC") << false << false << ibanTexts;
        QTest::newRow("IBAN/BIC selected") << false << true << ibanTexts;
        QTest::newRow("national account") << true << false << nationalTexts;
        QTest::newRow("national account selected") << true << true << nationalTexts;
    }

    // The bold title top left, the kind top right, the institution (or bank
    // code) bottom left and the BIC bottom right, in the text colour or the
    // highlighted-text colour of the application palette.
    void cardTexts()
    {
        QFETCH(bool, national);
        QFETCH(bool, selected);
        QFETCH(QStringList, texts);

        // Two clearly different colours are put into the palette so that the normal and the
        // selected text colour cannot be confused, whatever theme the test runs under.
        const QPalette saved = QApplication::palette();
        QPalette palette = saved;
        palette.setColor(QPalette::Text, Qt::red);
        palette.setColor(QPalette::HighlightedText, Qt::blue);
        QApplication::setPalette(palette);

        OneCard card(national);
        const QAbstractItemDelegate &delegate = *card.delegates.of(national);
        const QVector<TextRecorder::Text> recorded =
            paintRow(delegate, card.model.index(0, 0), QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None));
        // Restored before the first check, because a failing QCOMPARE returns from the function at
        // once and would leave the red and blue palette to the tests that follow.
        QApplication::setPalette(saved);

        QStringList painted;
        for (const TextRecorder::Text &text : recorded) {
            painted.append(text.text);
            QCOMPARE(text.colour, selected ? QColor(Qt::blue) : QColor(Qt::red));
        }
        QCOMPARE(painted, texts);

        const TextRecorder::Text title = TextRecorder::find(recorded, texts.at(0));
        const TextRecorder::Text kind = TextRecorder::find(recorded, texts.at(1));
        const TextRecorder::Text lowerLeft = TextRecorder::find(recorded, texts.at(2));
        QVERIFY(title.font.bold());
        QVERIFY(!kind.font.bold());
        QVERIFY(!lowerLeft.font.bold());
        // The distance of the text from the card's edge: the style's focus margin and one pixel
        // more. With a style margin of 2 it is 3, so the left texts start at 20 + 3 = 23 and the
        // right ones end at 20 + 600 - 3 = 617.
        const int margin = QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
        QCOMPARE(title.position.x(), qreal(20 + margin));
        QCOMPARE(lowerLeft.position.x(), qreal(20 + margin));
        QCOMPARE(title.position.y(), kind.position.y());
        QVERIFY(lowerLeft.position.y() > title.position.y());
        // The kind ends at the right edge of the text area.
        QCOMPARE(qRound(kind.position.x()) + QFontMetrics(kind.font).horizontalAdvance(kind.text), 20 + 600 - margin);
        // The national card has no fourth text; reading index 3 of its list would be out of range.
        if (!national) {
            const TextRecorder::Text bic = TextRecorder::find(recorded, texts.at(3));
            QCOMPARE(bic.position.y(), lowerLeft.position.y());
            QCOMPARE(qRound(bic.position.x()) + QFontMetrics(bic.font).horizontalAdvance(bic.text), 20 + 600 - margin);
        }
    }

    // Each text of a card drawn as wide as the size hint asks lies whole
    // inside the box it is clipped to: the kind label's box fits the label,
    // also at 12 points and when the view's font differs from the item's.
    void cardTextsFitTheirBoxes_data()
    {
        QTest::addColumn<bool>("national");
        QTest::addColumn<int>("optionPoints");
        QTest::addColumn<int>("painterPoints");

        // Two kinds with four font pairs give eight rows. The "view" size in a row's name is the
        // option's and the other is the painter's: "12 points in a 10 point view" has optionPoints
        // 10 and painterPoints 12.
        for (const bool national : {false, true}) {
            const char *const kind = national ? "national account" : "IBAN/BIC";
            QTest::addRow("%s, 10 points", kind) << national << 10 << 10;
            QTest::addRow("%s, 12 points", kind) << national << 12 << 12;
            QTest::addRow("%s, 12 points in a 10 point view", kind) << national << 10 << 12;
            QTest::addRow("%s, 10 points in a 12 point view", kind) << national << 12 << 10;
        }
    }

    void cardTextsFitTheirBoxes()
    {
        QFETCH(bool, national);
        QFETCH(int, optionPoints);
        QFETCH(int, painterPoints);

        OneCard card(national);
        const QAbstractItemDelegate &delegate = *card.delegates.of(national);

        QStyleOptionViewItem option;
        option.font = QFont(QStringLiteral("DejaVu Sans"), optionPoints);
        // The card gets exactly the size the delegate asks for with the option's font, so a size
        // hint that is too small shows up as text outside its box. The offset of 20 and 30 also
        // exposes drawing code that assumes an origin at zero.
        const QRect rect(QPoint(20, 30), delegate.sizeHint(option, card.model.index(0, 0)));
        const QVector<TextRecorder::Text> recorded =
            paintRow(delegate, card.model.index(0, 0), QStyle::State_Enabled, nullptr, rect, optionPoints, painterPoints);
        // Without this check a card that painted nothing would pass, since the loop below would
        // have no text to look at.
        QCOMPARE(recorded.size(), national ? 3 : 4);
        for (const TextRecorder::Text &text : recorded) {
            // The glyphs' own outline: a cut-off letter shows there.
            const QRectF ink = QFontMetricsF(text.font).tightBoundingRect(text.text).translated(text.position);
            // A text that was drawn without clipping has no box of its own and is measured against
            // the whole card.
            const QRectF box = text.clip.isNull() ? QRectF(rect) : text.clip;
            // Half a pixel on each side is allowed for fractional glyph outlines against clip
            // boxes. The bounding rectangle is relative to the start of the baseline, which is why
            // it was moved by the text's position first.
            QVERIFY2(box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(ink),
                     qPrintable(QStringLiteral("%1: %2,%3 %4x%5 outside %6,%7 %8x%9")
                                    .arg(text.text)
                                    .arg(ink.x())
                                    .arg(ink.y())
                                    .arg(ink.width())
                                    .arg(ink.height())
                                    .arg(box.x())
                                    .arg(box.y())
                                    .arg(box.width())
                                    .arg(box.height())));
            // The card as a whole gets no such tolerance.
            QVERIFY(QRectF(rect).contains(ink));
        }
    }

    // A row the delegate does not serve, or the container model's empty row,
    // gets the panel only; an exception out of a paint event would end the
    // process.
    void otherRowsPaintThePanelOnly_data()
    {
        QTest::addColumn<bool>("national");
        QTest::addColumn<int>("row");

        // With the two identifiers of mixedIdentifiers(), row 0 is the IBAN/BIC, row 1 the
        // national account and row 2 the empty row, so these are the four pairs in which delegate
        // and row do not match.
        QTest::newRow("IBAN/BIC delegate, national row") << false << 1;
        QTest::newRow("IBAN/BIC delegate, empty row") << false << 2;
        QTest::newRow("national delegate, IBAN/BIC row") << true << 0;
        QTest::newRow("national delegate, empty row") << true << 2;
    }

    void otherRowsPaintThePanelOnly()
    {
        QFETCH(bool, national);
        QFETCH(int, row);

        BothDelegates delegates;
        QAbstractItemDelegate *const delegate = delegates.of(national);
        IdentifierView fixture(mixedIdentifiers(), delegate);
        QVERIFY(fixture.exposed());

        // Calls the delegate directly, which lets the texts be counted. The grab below paints the
        // rows once more through the view, with the options and the widget that a real paint event
        // supplies.
        QCOMPARE(paintRow(*delegate, fixture.row(row)).size(), 0);
        QVERIFY(!fixture.view.grab().isNull());
    }

    void sizeHints_data()
    {
        QTest::addColumn<bool>("national");
        QTest::addColumn<int>("xCount");
        QTest::addColumn<int>("margins");

        // The width is given in capital X widths and in horizontal margins: three margins for the
        // IBAN/BIC card, two for the narrower national one.
        QTest::newRow("IBAN/BIC") << false << 43 << 3;
        QTest::newRow("national account") << true << 28 << 2;
    }

    void sizeHints()
    {
        QFETCH(bool, national);
        QFETCH(int, xCount);
        QFETCH(int, margins);

        BothDelegates delegates;
        QAbstractItemDelegate *const delegate = delegates.of(national);
        IdentifierView fixture(mixedIdentifiers(), delegate);
        QVERIFY(fixture.exposed());
        const int row = national ? 1 : 0;

        QStyleOptionViewItem option;
        option.font = QFont(QStringLiteral("DejaVu Sans"), 15);
        option.widget = &fixture.view;
        const QFontMetrics metrics(option.font);
        const int m = fixture.view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
        // Each margin counts m + 1 pixels. For example, with an X of 10 pixels and m = 2 the
        // IBAN/BIC width is 43 * 10 + 3 * 2 + 3 = 439 and the national one 28 * 10 + 2 * 2 + 2 =
        // 286. With a line spacing of 20 and no leading, both are 3 * 20 + 0 + 2 * 2 + 2 = 66
        // high.
        const QSize expected(xCount * metrics.horizontalAdvance(QLatin1Char('X')) + margins * m + margins,
                             3 * metrics.lineSpacing() + metrics.leading() + 2 * m + 2);
        QCOMPARE(delegate->sizeHint(option, fixture.row(row)), expected);

        // An open editor: its size hint, and only the panel is painted.
        fixture.view.openPersistentEditor(fixture.row(row));
        QWidget *const editor = fixture.view.indexWidget(fixture.row(row));
        QVERIFY(editor);
        // The option names the view as its widget, and through it the delegate can find the editor
        // open on this row. The row then has to be as large as the editor, not as large as the
        // card.
        QCOMPARE(delegate->sizeHint(option, fixture.row(row)), editor->sizeHint());
        QCOMPARE(paintRow(*delegate, fixture.row(row), QStyle::State_Enabled, &fixture.view).size(), 0);
        // Without the widget the delegate does not notice the open editor and paints the texts
        // again. There are three for both kinds: this test sets up no bank data, so the IBAN/BIC
        // card lacks the institution name that OneCard provides.
        QCOMPARE(paintRow(*delegate, fixture.row(row), QStyle::State_Enabled).size(), 3);
    }

    void createEditor_data()
    {
        QTest::addColumn<bool>("national");
        QTest::newRow("IBAN/BIC") << false;
        QTest::newRow("national account") << true;
    }

    void createEditor()
    {
        QFETCH(bool, national);

        // Uses the constructor with a parent and an argument list, while the other tests construct
        // the delegates without arguments; the results below must not depend on the values in the
        // list.
        ibanBicItemDelegate ibanDelegate(nullptr, {QVariant(1), QVariant(QStringLiteral("unused"))});
        nationalAccountDelegate nationalDelegate(nullptr, {QVariant(2)});
        QAbstractItemDelegate *const delegate = national ? static_cast<QAbstractItemDelegate *>(&nationalDelegate) : &ibanDelegate;
        payeeIdentifierContainerModel model;
        CorvaniPayeeIdentifierContainer container;
        container.addPayeeIdentifier(mixedIdentifiers().at(national ? 1 : 0));
        model.setSource(container);
        const QModelIndex index = model.index(0, 0);

        // The spies are set up before createEditor(), because the size hint signal is expected
        // from that very call: it tells a view to lay the row out again for the editor.
        QSignalSpy sizeSpy(delegate, &QAbstractItemDelegate::sizeHintChanged);
        QSignalSpy commitSpy(delegate, &QAbstractItemDelegate::commitData);
        QSignalSpy closeSpy(delegate, &QAbstractItemDelegate::closeEditor);
        QWidget parent;
        QStyleOptionViewItem option;
        option.rect = QRect(5, 6, 300, 90);
        QWidget *const editor = delegate->createEditor(&parent, option, index);
        QVERIFY(editor);
        QCOMPARE(editor->parentWidget(), &parent);
        // The class name is compared through the meta-object since the delegate returns a plain
        // QWidget pointer.
        QCOMPARE(editor->metaObject()->className(), national ? "nationalAccountEdit" : "ibanBicItemEdit");
        QCOMPARE(sizeSpy.count(), 1);
        QCOMPARE(sizeSpy.at(0).at(0).toModelIndex(), index);

        delegate->updateEditorGeometry(editor, option, index);
        QCOMPARE(editor->geometry(), option.rect);

        // Showing the identifier goes through the fields' changes; only
        // Return is of interest here.
        delegate->setEditorData(editor, index);
        commitSpy.clear();
        QTest::keyClick(editor->findChild<QLineEdit *>(national ? QStringLiteral("institutionCodeEdit") : QStringLiteral("bicEdit")), Qt::Key_Return);
        QCOMPARE(commitSpy.count(), 1);
        QCOMPARE(commitSpy.at(0).at(0).value<QWidget *>(), editor);
        // This spy was not cleared, so the count also shows that filling the editor did not ask
        // for it to be closed.
        QCOMPARE(closeSpy.count(), 1);
        QCOMPARE(closeSpy.at(0).at(0).value<QWidget *>(), editor);
    }

    // Opening an editor on a row shows the IBAN in groups and the BIC as
    // stored; each change reaches the model at once; Return commits and
    // closes the editor.
    void ibanBicEditorInAView()
    {
        ibanBicItemDelegate delegate;
        IdentifierView fixture(mixedIdentifiers(), &delegate);
        QVERIFY(fixture.exposed());
        QSignalSpy changes(&fixture.model, &QAbstractItemModel::dataChanged);

        fixture.view.edit(fixture.row(0));
        auto *const editor = fixture.editorAt<ibanBicItemEdit>(0);
        QVERIFY(editor);
        QCOMPARE(field(editor, "ibanEdit")->text(), paperIban);
        QCOMPARE(field(editor, "bicEdit")->text(), QStringLiteral("COBADEFF"));

        QLineEdit *const bicEdit = field(editor, "bicEdit");
        bicEdit->clear();
        // Emptying the field is one change and is written at once. The eleven keys that follow add
        // one write each, which makes the 12 expected below.
        QCOMPARE(changes.count(), 1);
        QTest::keyClicks(bicEdit, QStringLiteral("deutdeffxxx"));
        QCOMPARE(changes.count(), 12);
        // Taken from the model before Return is pressed, to prove that the value was already
        // there. It is compared again after the editor has closed, so that the final commit cannot
        // alter it unnoticed.
        const payeeIdentifierTyped<ibanBic> stored(fixture.model.identifiers().at(0));
        QCOMPARE(stored.id(), 1u);
        QCOMPARE(stored->storedBic(), QStringLiteral("DEUTDEFF"));
        QCOMPARE(stored->electronicIban(), iban);
        QCOMPARE(stored->ownerName(), QStringLiteral("Owner"));
        // Two identifiers and the empty row: the writes changed row 0 and did not append anything.
        QCOMPARE(fixture.model.rowCount(), 3);

        QTest::keyClick(bicEdit, Qt::Key_Return);
        QVERIFY(!fixture.view.indexWidget(fixture.row(0)));
        // The cast gives both sides of the comparison the same type, which QCOMPARE needs here.
        QCOMPARE(fixture.model.identifiers().at(0), static_cast<const payeeIdentifier &>(stored));
    }

    // Every write through the container model's empty row appends an
    // identifier and moves the editor down to the new empty row: the
    // editor's later writes must still go to the identifier it added.
    void typingOnTheEmptyRowAddsOneIdentifier()
    {
        ibanBicItemDelegate delegate;
        IdentifierView fixture(mixedIdentifiers(), &delegate);
        QVERIFY(fixture.exposed());

        fixture.view.openPersistentEditor(fixture.row(2));
        // Fetched once and kept, because the editor leaves row 2 with the first key and could not
        // be found there afterwards.
        auto *const editor = fixture.editorAt<ibanBicItemEdit>(2);
        QVERIFY(editor);
        QVERIFY(editor->identifier().iid().isEmpty());
        // Two keys are the smallest case that shows the problem: "d" appends the identifier, "e"
        // has to change that same one. If it went to the editor's new row, there would be four
        // identifiers and not three.
        QTest::keyClicks(field(editor, "ibanEdit"), QStringLiteral("de"));

        QCOMPARE(fixture.model.identifiers().size(), 3);
        QCOMPARE(fixture.model.rowCount(), 4);
        QTest::keyClicks(field(editor, "ibanEdit"), QStringLiteral("89 3704 0044 0532 0130 00"));
        QTest::keyClicks(field(editor, "bicEdit"), QStringLiteral("cobadeff"));
        // After 25 more keys in the IBAN field and 8 in the BIC field there is still a single
        // added identifier, and the values below show that it received the later writes too.
        QCOMPARE(fixture.model.identifiers().size(), 3);

        const payeeIdentifierTyped<ibanBic> added(fixture.model.identifiers().at(2));
        QCOMPARE(added.id(), 0u);
        QCOMPARE(added->electronicIban(), iban);
        QCOMPARE(added->storedBic(), QStringLiteral("COBADEFF"));
        // The writes must not have spilled over into the rows above.
        QCOMPARE(fixture.model.identifiers().mid(0, 2), mixedIdentifiers());
    }

    // On a row of another kind, or on the empty row of an editor nothing was
    // typed into, the delegates show and write nothing.
    void otherRowsAreNotWritten_data()
    {
        QTest::addColumn<bool>("national");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("fieldName");

        QTest::newRow("IBAN/BIC delegate, national row") << false << 1 << "ibanEdit";
        // No field name, so nothing is typed: on this row typing would rightly add an identifier,
        // as typingOnTheEmptyRowAddsOneIdentifier() shows. The national delegate is typed into on
        // the empty row as well, because its editor makes no new identifier.
        QTest::newRow("IBAN/BIC delegate, empty row untouched") << false << 2 << QString();
        QTest::newRow("national delegate, IBAN/BIC row") << true << 0 << "accountNumberEdit";
        QTest::newRow("national delegate, empty row") << true << 2 << "accountNumberEdit";
    }

    void otherRowsAreNotWritten()
    {
        QFETCH(bool, national);
        QFETCH(int, row);
        QFETCH(QString, fieldName);

        BothDelegates delegates;
        QAbstractItemDelegate *const delegate = delegates.of(national);
        IdentifierView fixture(mixedIdentifiers(), delegate);
        QVERIFY(fixture.exposed());
        QSignalSpy changes(&fixture.model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserts(&fixture.model, &QAbstractItemModel::rowsInserted);

        fixture.view.openPersistentEditor(fixture.row(row));
        QWidget *const editor = fixture.view.indexWidget(fixture.row(row));
        QVERIFY(editor);
        const auto fields = editor->findChildren<QLineEdit *>();
        for (const QLineEdit *const edit : fields) {
            // Foreign data must not appear in the editor either, since a user could take it for
            // the row's own.
            QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
        }
        if (!fieldName.isEmpty()) {
            QTest::keyClicks(editor->findChild<QLineEdit *>(fieldName), QStringLiteral("de89"));
        }
        // Called directly as well, so that the refusal is tested for an explicit commit and does
        // not rest on the editor having sent no signal.
        delegate->setModelData(editor, &fixture.model, fixture.row(row));

        QCOMPARE(changes.count(), 0);
        // A write to the empty row would show up as an inserted row and not necessarily as changed
        // data, so both signals are watched.
        QCOMPARE(inserts.count(), 0);
        QCOMPARE(fixture.model.identifiers(), mixedIdentifiers());
    }

    void nationalEditorInAView()
    {
        nationalAccountDelegate delegate;
        IdentifierView fixture(mixedIdentifiers(), &delegate);
        QVERIFY(fixture.exposed());
        QSignalSpy changes(&fixture.model, &QAbstractItemModel::dataChanged);

        fixture.view.edit(fixture.row(1));
        auto *const editor = fixture.editorAt<nationalAccountEdit>(1);
        QVERIFY(editor);
        QCOMPARE(editor->accountNumber(), QStringLiteral("12345678"));
        QCOMPARE(editor->institutionCode(), QStringLiteral("10020030"));

        // The view selects the whole text of the focus proxy.
        QTest::keyClick(field(editor, "accountNumberEdit"), Qt::Key_End);
        // The End key above has removed the selection, so the digit is appended; otherwise it
        // would replace the whole number and leave "9".
        QTest::keyClicks(field(editor, "accountNumberEdit"), QStringLiteral("9"));
        QCOMPARE(changes.count(), 0); // written only when the view commits
        QTest::keyClick(field(editor, "accountNumberEdit"), Qt::Key_Return);
        // One write for the whole edit, in contrast to the 12 in ibanBicEditorInAView(), where
        // each change is written.
        QCOMPARE(changes.count(), 1);
        QVERIFY(!fixture.view.indexWidget(fixture.row(1)));

        const payeeIdentifierTyped<nationalAccount> stored(fixture.model.identifiers().at(1));
        QCOMPARE(stored.id(), 2u);
        QCOMPARE(stored->accountNumber(), QStringLiteral("123456789"));
        // The field that was not touched is written back with its old value.
        QCOMPARE(stored->bankCode(), QStringLiteral("10020030"));
        QCOMPARE(stored->ownerName(), QStringLiteral("Owner"));
    }

    void forwarder()
    {
        KindForwarder forwarder;
        IdentifierView fixture(mixedIdentifiers(), &forwarder);
        QVERIFY(fixture.exposed());
        // Paints the three rows, so both delegates are used through the forwarder, the IBAN/BIC
        // one for the empty row too.
        QVERIFY(!fixture.view.grab().isNull());

        QStyleOptionViewItem option;
        option.font = fixture.view.font();
        // The same option and row are given to the forwarder and to the delegate it should choose.
        // The two kinds have different widths, so a wrong choice would be noticed.
        QCOMPARE(forwarder.sizeHint(option, fixture.row(0)), forwarder.ibanDelegate.sizeHint(option, fixture.row(0)));
        QCOMPARE(forwarder.sizeHint(option, fixture.row(1)), forwarder.nationalDelegate.sizeHint(option, fixture.row(1)));
        QCOMPARE(paintRow(forwarder, fixture.row(1)).size(), 3);

        // The editors' signals reach the view through the forwarder.
        QSignalSpy commits(&forwarder, &QAbstractItemDelegate::commitData);
        QSignalSpy closes(&forwarder, &QAbstractItemDelegate::closeEditor);
        QSignalSpy sizes(&forwarder, &QAbstractItemDelegate::sizeHintChanged);
        fixture.view.edit(fixture.row(1));
        auto *const national = fixture.editorAt<nationalAccountEdit>(1);
        QVERIFY(national);
        // The signal comes from the inner delegate's createEditor() and has to be passed on once;
        // a second connection would double the count.
        QCOMPARE(sizes.count(), 1);
        // This field is not the focus proxy, so its text is not selected and the digit is appended
        // without pressing End first: 10020030 becomes 100200307.
        QTest::keyClicks(field(national, "institutionCodeEdit"), QStringLiteral("7"));
        QTest::keyClick(field(national, "institutionCodeEdit"), Qt::Key_Return);
        QCOMPARE(commits.count(), 1);
        QCOMPARE(closes.count(), 1);
        QCOMPARE(payeeIdentifierTyped<nationalAccount>(fixture.model.identifiers().at(1))->bankCode(), QStringLiteral("100200307"));

        fixture.view.edit(fixture.row(0));
        auto *const ibanEditor = fixture.editorAt<ibanBicItemEdit>(0);
        QVERIFY(ibanEditor);
        // Opening the editor fills its fields, which can itself cause commits; the count starts
        // anew so that it covers the typed keys.
        commits.clear();
        QTest::keyClicks(field(ibanEditor, "bicEdit"), QStringLiteral("xxx"));
        // The stored BIC is the same before and after, as the ending XXX is dropped, so the three
        // commits are what proves that the keys arrived.
        QCOMPARE(commits.count(), 3);
        QCOMPARE(payeeIdentifierTyped<ibanBic>(fixture.model.identifiers().at(0))->storedBic(), QStringLiteral("COBADEFF"));
    }
};

QTEST_MAIN(PayeeIdentifierEditorsTest)
#include "payeeidentifiereditorstest.moc"
