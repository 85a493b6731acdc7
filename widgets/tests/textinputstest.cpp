/*
 * Drives text inputs and small views with synthetic keys, focus changes and mouse events and
 * compares what they show. The text edit is tested from two sides: typing() expects keys beyond a
 * limit to be dropped, loadedText() expects text set by program to stay whole with the excess
 * marked. Both read Limits from a data table and hand them over through apply(), and marks() turns
 * the highlighting into comparable strings. The line edit tests move focus between two fields,
 * since its signal and select-all depend on entering and leaving. initTestCase() prepares the icon
 * names that the password test compares.
 */
#include "ktreewidgetfilterlinewidget.h"
#include "onlinejobmessagesview.h"
#include "passwordtoggle.h"
#include "zorveklineedit.h"
#include "zorvektextedit.h"

#include "focusform.h"
#include "testicontheme.h"
#include "tooltipat.h"

#include "icons.h"

#include <KTreeWidgetSearchLine>
#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTextBlock>

#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
// Types @p keys into @p widget: "\n" is Return, "\r" is Shift+Return.
void type(QWidget *widget, const QString &keys)
{
    for (const QChar c : keys) {
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(widget, Qt::Key_Return);
        } else if (c == QLatin1Char('\r')) {
            // In a Qt text edit Shift+Return puts in a line separator instead of a new paragraph;
            // toPlainText() gives both back as a line feed.
            QTest::keyClick(widget, Qt::Key_Return, Qt::ShiftModifier);
        } else {
            // The key goes out as a single Latin-1 character, so texts for this helper have to
            // stay within that set.
            QTest::keyClick(widget, c.toLatin1());
        }
    }
}

// One set of limits as a table column. In the rows -1 stands for no limit, while an empty allowed
// string accepts no character at all.
struct Limits {
    int maxLength;
    int maxLineLength;
    int maxLines;
    QString allowed;
};

void apply(ZorvekTextEdit *edit, const Limits &limits)
{
    edit->setMaxLength(limits.maxLength);
    edit->setMaxLineLength(limits.maxLineLength);
    edit->setMaxLines(limits.maxLines);
    // A new edit has no allowed characters, so without this call it would refuse the letters that
    // the rows type.
    edit->setAllowedChars(limits.allowed);
}

// One string per line: "x" where the limit marking is applied, "." elsewhere.
QStringList marks(const ZorvekTextEdit &edit)
{
    QStringList result;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        // The length of a block counts its closing separator, hence the -1; an empty line becomes
        // an empty string.
        QString line(block.length() - 1, QLatin1Char('.'));
        // A syntax highlighter keeps its formats in the block's layout, not in the character
        // formats of the document, so they are read from there.
        const auto formats = block.layout()->formats();
        for (const QTextLayout::FormatRange &range : formats) {
            // A range counts as marked when it is italic, red and singly underlined together;
            // another format leaves the dots in place.
            if (range.format.fontItalic() && range.format.foreground().color() == Qt::red
                && range.format.underlineStyle() == QTextCharFormat::SingleUnderline) {
                // The second condition keeps a range that reaches past the text from writing
                // beyond the string.
                for (int i = range.start; i < range.start + range.length && i < line.length(); ++i) {
                    line[i] = QLatin1Char('x');
                }
            }
        }
        result.append(line);
    }
    return result;
}

// "ab|cd" is the list of two lines "ab" and "cd".
QStringList lines(const char *text)
{
    // Empty parts are kept: "..|..|" gives three lines with the last one empty, and "" gives one
    // empty line, just as an empty document has one block.
    return QString::fromLatin1(text).split(QLatin1Char('|'));
}

const QString s_letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789 ");
// Built from s_letters, so it has to stay below it: constants of one source file are initialized
// in the order they are written.
const QString s_lettersAndLines = s_letters + QLatin1Char('\n');
}

// QTest columns and QFETCH carry values as meta types, so Limits has to be declared as one,
// outside the unnamed namespace and before its first use in a table.
Q_DECLARE_METATYPE(Limits)

class TextInputsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The theme is installed before the icon mappings are set up for its name. Without named
        // icons the comparisons in passwordToggle() would have nothing to tell apart.
        TestIconTheme::install();
        Icons::setUpMappings(TestIconTheme::name());
    }

    void typing_data()
    {
        QTest::addColumn<Limits>("limits");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");

        QTest::newRow("no limits") << Limits{-1, -1, -1, s_lettersAndLines} << "ab\ncd"
                                   << "ab\ncd" << true;
        QTest::newRow("length five") << Limits{5, -1, -1, s_letters} << "abcdef"
                                     << "abcde" << true;
        // The line feed takes one of the five places: a, b, line feed, c and d fill them, so e and
        // f are dropped.
        QTest::newRow("length counts line feeds") << Limits{5, -1, -1, s_lettersAndLines} << "ab\ncdef"
                                                  << "ab\ncd" << true;
        QTest::newRow("line length four") << Limits{-1, 4, -1, s_lettersAndLines} << "abcde\nfghij"
                                          << "abcd\nfghi" << true;
        // The second Return would open a third line and is refused, so e and f continue the second
        // line.
        QTest::newRow("two lines") << Limits{-1, -1, 2, s_lettersAndLines} << "ab\ncd\nef"
                                   << "ab\ncdef" << true;
        QTest::newRow("shift return is a line") << Limits{-1, -1, 2, s_lettersAndLines} << "ab\rcd\nef"
                                                << "ab\ncdef" << true;
        QTest::newRow("one line") << Limits{-1, -1, 1, s_lettersAndLines} << "ab\ncd"
                                  << "abcd" << true;
        QTest::newRow("refused characters") << Limits{-1, -1, -1, QStringLiteral("ab")} << "abcab"
                                            << "abab" << true;
        // Return is not held back by the allowed characters: the line feed gets into the text and
        // makes it invalid instead.
        QTest::newRow("line feed not allowed") << Limits{-1, -1, -1, s_letters} << "ab\ncd"
                                               << "ab\ncd" << false;
        QTest::newRow("nothing allowed") << Limits{-1, -1, -1, QString()} << "abc"
                                         << "" << true;
        // The line length drops f, g, m and n. With its two line feeds the text then has 5 + 1 + 5
        // + 1 = 12 characters, so the total length refuses everything from o on.
        QTest::newRow("all limits") << Limits{12, 5, 3, s_lettersAndLines} << "abcdefg\nhijklmn\nopq\nrs"
                                    << "abcde\nhijkl\n"
                                    << true;
    }

    void typing()
    {
        QFETCH(Limits, limits);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        ZorvekTextEdit edit;
        apply(&edit, limits);
        edit.show();
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        edit.setFocus(Qt::OtherFocusReason);
        // Keys arrive one at a time, so a refused one leaves the text as it was and the next is
        // judged afresh; that is why a row can lose characters in the middle.
        type(&edit, keys);
        QCOMPARE(edit.toPlainText(), text);
        QCOMPARE(edit.isValid(), valid);
    }

    void typingOverSelection()
    {
        ZorvekTextEdit edit;
        apply(&edit, Limits{5, -1, -1, s_letters});
        edit.show();
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        type(&edit, QStringLiteral("abcde"));
        edit.selectAll();
        // The text is already at its limit of five, but the key replaces the selection, so the
        // result has one character. Counting 5 + 1 without the selection would refuse it.
        type(&edit, QStringLiteral("x"));
        QCOMPARE(edit.toPlainText(), QStringLiteral("x"));
        // Keys without text, such as the arrows, are never refused.
        type(&edit, QStringLiteral("yzab"));
        // The text is now xyzab, again five long. Left puts the cursor before the b and Backspace
        // removes the a, which has to work at the limit too.
        QTest::keyClick(&edit, Qt::Key_Left);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.toPlainText(), QStringLiteral("xyzb"));
    }

    void loadedText_data()
    {
        QTest::addColumn<Limits>("limits");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<bool>("valid");

        QTest::newRow("fits") << Limits{5, -1, -1, s_letters} << "abcde" << lines(".....") << true;
        QTest::newRow("sixth character") << Limits{5, -1, -1, s_letters} << "abcdef" << lines(".....x") << false;
        // The first line and its line feed use nine of the ten places, so only the a still fits
        // and the other five letters are marked.
        QTest::newRow("length over two lines") << Limits{10, -1, -1, s_lettersAndLines} << "12345678\nabcdef" << lines("........|.xxxxx") << false;
        QTest::newRow("line starting past the length") << Limits{4, -1, -1, s_lettersAndLines} << "abcd\nef" << lines("....|xx") << false;
        QTest::newRow("two lines") << Limits{-1, -1, 2, s_lettersAndLines} << "ab\ncd" << lines("..|..") << true;
        QTest::newRow("third line") << Limits{-1, -1, 2, s_lettersAndLines} << "ab\ncd\nef" << lines("..|..|xx") << false;
        // The third line is empty and has nothing to mark, so isValid() alone reports the excess.
        QTest::newRow("trailing line feed") << Limits{-1, -1, 2, s_lettersAndLines} << "ab\ncd\n" << lines("..|..|") << false;
        QTest::newRow("line length") << Limits{-1, 4, -1, s_lettersAndLines} << "abcd\nabcdefg" << lines("....|....xxx") << false;
        QTest::newRow("refused characters") << Limits{-1, -1, -1, QStringLiteral("abc")} << "abxc" << lines("..x.") << false;
        // A refused line feed has no character of its own in a block, so no mark appears although
        // the text is invalid.
        QTest::newRow("line feed refused") << Limits{-1, -1, -1, QStringLiteral("ab")} << "a\nb" << lines(".|.") << false;
        QTest::newRow("nothing allowed") << Limits{-1, -1, -1, QString()} << "ab" << lines("xx") << false;
        QTest::newRow("empty text") << Limits{3, 1, 1, QString()} << "" << lines("") << true;
        // The line limit wins over the length, which wins over the line length.
        QTest::newRow("lines before length") << Limits{3, -1, 1, s_lettersAndLines} << "ab\ncdef" << lines("..|xxxx") << false;
        // The first line and its line feed use three of the six places, c, d and e the rest, so f
        // alone is marked. By the line length of two, e would be marked as well.
        QTest::newRow("length before line length") << Limits{6, 2, -1, s_lettersAndLines} << "ab\ncdef" << lines("..|...x") << false;
    }

    void loadedText()
    {
        QFETCH(Limits, limits);
        QFETCH(QString, text);
        QFETCH(QStringList, marked);
        QFETCH(bool, valid);
        ZorvekTextEdit edit;
        apply(&edit, limits);
        // The limits are in place before the text is set; limitsRehighlight() covers the opposite
        // order.
        edit.setPlainText(text);
        QCOMPARE(marks(edit), marked);
        QCOMPARE(edit.isValid(), valid);
    }

    // Each setter has to renew the marks of text already loaded, and at once: marks() is read with
    // no event loop in between. The limits add up from step to step unless lifted.
    void limitsRehighlight()
    {
        ZorvekTextEdit edit;
        edit.setAllowedChars(s_lettersAndLines);
        edit.setPlainText(QStringLiteral("abc\ndefgh"));
        QCOMPARE(marks(edit), lines("...|....."));
        edit.setMaxLineLength(3);
        QCOMPARE(marks(edit), lines("...|...xx"));
        edit.setMaxLines(1);
        QCOMPARE(marks(edit), lines("...|xxxxx"));
        // Lifting the line limit brings the remaining ones back into force. The first line and its
        // line feed take four of five places, so d fits and the other four letters are marked; the
        // line length of three is still set but would mark just two.
        edit.setMaxLines(-1);
        edit.setMaxLength(5);
        QCOMPARE(marks(edit), lines("...|.xxxx"));
        // The d lies within both lengths and is now marked because it is not an allowed character.
        edit.setAllowedChars(QStringLiteral("abc\n"));
        QCOMPARE(marks(edit), lines("...|xxxxx"));
    }

    void textEditProperties()
    {
        ZorvekTextEdit edit;
        QCOMPARE(edit.maxLength(), -1);
        QCOMPARE(edit.maxLineLength(), -1);
        QCOMPARE(edit.maxLines(), -1);
        QCOMPARE(edit.allowedChars(), QString());
        QCOMPARE(edit.wordWrapMode(), QTextOption::ManualWrap);
        // setProperty() returns true only for a property the class declares; for an unknown name
        // it would add a dynamic one and return false. The getters below then show that the values
        // arrived.
        QVERIFY(edit.setProperty("maxLength", 7));
        QVERIFY(edit.setProperty("maxLineLength", 8));
        QVERIFY(edit.setProperty("maxLines", 9));
        QVERIFY(edit.setProperty("allowedChars", QStringLiteral("xy")));
        QVERIFY(edit.setProperty("readOnly", true));
        QCOMPARE(edit.maxLength(), 7);
        QCOMPARE(edit.maxLineLength(), 8);
        QCOMPARE(edit.maxLines(), 9);
        QCOMPARE(edit.allowedChars(), QStringLiteral("xy"));
        QVERIFY(edit.isReadOnly());
        QVERIFY(edit.property("readOnly").toBool());
    }

    void lineChanged()
    {
        FocusForm<ZorvekLineEdit> form;
        QVERIFY(form.active());
        ZorvekLineEdit *edit = form.field;
        QLineEdit *other = form.other;
        // Counts the signal over the whole test, so the expected numbers below are running totals.
        QSignalSpy changed(edit, &ZorvekLineEdit::lineChanged);

        edit->setFocus(Qt::TabFocusReason);
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(changed.count(), 0);

        // Loaded text is the reference for later changes, so entering and leaving without an edit
        // stays silent.
        edit->loadText(QStringLiteral("memo"));
        edit->setFocus(Qt::TabFocusReason);
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(changed.count(), 0);

        edit->setFocus(Qt::TabFocusReason);
        // Entering by Tab selects the whole text, and a key would replace it. Moving to the end
        // without marking drops the selection, so the s is appended.
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral("s"));
        other->setFocus(Qt::TabFocusReason);
        edit->setFocus(Qt::TabFocusReason);
        other->setFocus(Qt::TabFocusReason);
        // The field was left twice with a text that differs from the loaded one, and each time the
        // signal came: leaving does not make the new text the reference.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toString(), QStringLiteral("memos"));

        edit->resetText();
        QCOMPARE(edit->text(), QStringLiteral("memo"));
        // Loading the text that is already shown still has to make it the reference; otherwise
        // leaving would report notes as a change from memo.
        edit->setText(QStringLiteral("notes"));
        edit->loadText(QStringLiteral("notes"));
        edit->setFocus(Qt::TabFocusReason);
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(changed.count(), 2);
    }

    void selectAllOnEntry_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<bool>("selected");
        // The line edit itself selects on Tab; these reasons leave it to us.
        QTest::newRow("mouse") << int(Qt::MouseFocusReason) << false << true;
        QTest::newRow("other") << int(Qt::OtherFocusReason) << false << true;
        QTest::newRow("skipped once") << int(Qt::OtherFocusReason) << true << false;
        // When focus comes back from a pop-up or with the window, the selection stays as it was,
        // which here means empty.
        QTest::newRow("from a pop-up") << int(Qt::PopupFocusReason) << false << false;
        QTest::newRow("window activated") << int(Qt::ActiveWindowFocusReason) << false << false;
    }

    void selectAllOnEntry()
    {
        QFETCH(int, reason);
        QFETCH(bool, skip);
        QFETCH(bool, selected);
        FocusForm<ZorvekLineEdit> form;
        QVERIFY(form.active());
        ZorvekLineEdit *edit = form.field;
        QLineEdit *other = form.other;
        // The focus has to be elsewhere first, or setFocus() below would cause no focus-in.
        other->setFocus(Qt::TabFocusReason);
        edit->loadText(QStringLiteral("memo"));
        edit->deselect();
        edit->skipSelectAll(skip);

        edit->setFocus(Qt::FocusReason(reason));
        // The selection is made after the focus-in.
        QVERIFY(!edit->hasSelectedText());
        // A fixed wait, because the rows without a selection would satisfy a retried comparison at
        // once, before a late selection could show up.
        QTest::qWait(10);
        QCOMPARE(edit->selectedText(), selected ? QStringLiteral("memo") : QString());

        // Skipping lasts for one entry only.
        other->setFocus(Qt::TabFocusReason);
        edit->deselect();
        edit->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(edit->selectedText(), QStringLiteral("memo"));
    }

    void deletedBeforeSelectAll()
    {
        FocusForm<ZorvekLineEdit> form;
        QVERIFY(form.active());
        ZorvekLineEdit *edit = form.field;
        edit->loadText(QStringLiteral("memo"));
        // This entry schedules the selection, and the edit is deleted before the event loop gets
        // to run it.
        edit->setFocus(Qt::OtherFocusReason);
        delete edit;
        // The pending selection must not reach the deleted edit.
        QTest::qWait(20);
    }

    void keypadDecimal_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("force");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");

        const int keypad = Qt::KeypadModifier;
        const int none = Qt::NoModifier;
        // German writes the decimal separator as a comma and US English as a point. When forced,
        // both keypad keys give the separator of the locale; the main keyboard's point stays what
        // it is.
        QTest::newRow("keypad point, comma locale") << "de_DE" << true << int(Qt::Key_Period) << keypad << "1,";
        QTest::newRow("keypad comma, comma locale") << "de_DE" << true << int(Qt::Key_Comma) << keypad << "1,";
        QTest::newRow("main point, comma locale") << "de_DE" << true << int(Qt::Key_Period) << none << "1.";
        QTest::newRow("keypad comma, point locale") << "en_US" << true << int(Qt::Key_Comma) << keypad << "1.";
        QTest::newRow("not forced") << "de_DE" << false << int(Qt::Key_Period) << keypad << "1.";
    }

    void keypadDecimal()
    {
        QFETCH(QString, locale);
        QFETCH(bool, force);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        // The locale is set before the edit is made, so the edit finds it both at construction and
        // at the key press.
        QLocale::setDefault(QLocale(locale));
        ZorvekLineEdit edit(nullptr, force);
        edit.show();
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        QTest::keyClick(&edit, '1');
        QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The default locale belongs to the whole process. It is reset ahead of the comparison
        // because a failing QCOMPARE leaves the method at once.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(edit.text(), text);
    }

    void alignment()
    {
        ZorvekLineEdit edit(nullptr, false, Qt::AlignRight);
        QCOMPARE(edit.alignment(), Qt::AlignRight);
    }

    void passwordToggle()
    {
        QLineEdit edit;
        edit.setEchoMode(QLineEdit::Password);
        // The toggle becomes a child of the edit, which deletes it, so the test does not.
        auto *toggle = new PasswordToggle(&edit);
        QCOMPARE(toggle->parent(), &edit);
        edit.show();
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        const auto actions = edit.actions();
        QCOMPARE(actions.size(), 1);
        QAction *action = actions.first();
        QCOMPARE(action->toolTip(), QStringLiteral("Change the visibility of the password"));
        // The action is hidden while the field is empty; typing below shows it and clearing hides
        // it again.
        QVERIFY(!action->isVisible());
        const QString visibility = Icons::get(Icons::Icon::Visibility).name();
        const QString hint = Icons::get(Icons::Icon::Hint).name();
        QVERIFY(!visibility.isEmpty());
        // If both icons had the same name, the comparisons after each trigger could not notice a
        // missing change.
        QVERIFY(visibility != hint);
        QCOMPARE(action->icon().name(), visibility);

        QTest::keyClicks(&edit, QStringLiteral("pw"));
        QVERIFY(action->isVisible());
        action->trigger();
        QCOMPARE(edit.echoMode(), QLineEdit::Normal);
        QCOMPARE(action->icon().name(), hint);
        action->trigger();
        QCOMPARE(edit.echoMode(), QLineEdit::Password);
        QCOMPARE(action->icon().name(), visibility);

        edit.clear();
        QVERIFY(!action->isVisible());

        // The action switches between Password and Normal; a field in another mode has to keep it.
        edit.setEchoMode(QLineEdit::NoEcho);
        action->trigger();
        QCOMPARE(edit.echoMode(), QLineEdit::NoEcho);
    }

    void filterLine()
    {
        QTreeWidget tree;
        KTreeWidgetFilterLineWidget filter(nullptr, &tree);
        // The label is added after the filter was constructed but before the event loop runs, so
        // the filter still finds it and renames it.
        auto *label = new QLabel(QStringLiteral("Search:"), &filter);
        // The widgets are made once the event loop runs.
        QTRY_COMPARE(label->text(), QStringLiteral("Fi&lter:"));
        QVERIFY(filter.isAncestorOf(filter.searchLine()));

        // Without a label nothing is named.
        KTreeWidgetFilterLineWidget bare(nullptr, &tree);
        // Waiting for the search line comes first: before the widgets exist, the check for a
        // missing label would pass without proving anything.
        QTRY_VERIFY(bare.isAncestorOf(bare.searchLine()));
        QVERIFY(!bare.findChild<QLabel *>());
    }

    void messagesView()
    {
        onlineJobMessagesView view;
        QCOMPARE(view.objectName(), QStringLiteral("onlineJobMessageView"));
        QCOMPARE(view.size(), QSize(668, 262));
        auto *table = view.findChild<QTableView *>(QStringLiteral("tableView"));
        auto *button = view.findChild<QPushButton *>(QStringLiteral("closeButton"));
        QVERIFY(table);
        QVERIFY(button);
        QVERIFY(view.findChild<QVBoxLayout *>(QStringLiteral("verticalLayout")));
        QVERIFY(view.findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout")));
        QCOMPARE(button->text(), QStringLiteral("Close"));
        QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
        QVERIFY(table->verticalHeader()->isHidden());

        QStandardItemModel model(2, 3);
        view.setModel(&model);
        QCOMPARE(table->model(), &model);
        // The message column is the third one, index 2, and has to be wide as soon as the model is
        // set, before the view is shown.
        QVERIFY(table->columnWidth(2) >= 4 * table->horizontalHeader()->defaultSectionSize());

        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The view has to close on the press already. The release afterwards just completes the
        // click so that no button stays down for later tests.
        QTest::mousePress(button, Qt::LeftButton);
        QVERIFY(!view.isVisible());
        QTest::mouseRelease(button, Qt::LeftButton);
    }

    // Dates and kinds are shown whole, the message column fills the rest of
    // the view, and a message cut short shows whole as its tool tip.
    void messagesViewShowsWholeTexts()
    {
        const QString longMessage = QStringLiteral(
            "The bank refused the order: the recipient's account number does not match the bank "
            "code given, please check both and send the order again");
        QStandardItemModel model;
        model.setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Kind"), QStringLiteral("Message")});
        model.appendRow({new QStandardItem(QStringLiteral("15.03.2024 10:15:42")),
                         new QStandardItem(QStringLiteral("Information")),
                         new QStandardItem(QStringLiteral("Sent"))});
        model.appendRow({new QStandardItem(QStringLiteral("16.03.2024 08:01:07")), new QStandardItem(QStringLiteral("Error")), new QStandardItem(longMessage)});
        // The text is as long as in the row above, so the tool tip of the full text would apply
        // here too; the item's own tip has to win.
        auto *const withOwnTip = new QStandardItem(longMessage);
        withOwnTip->setToolTip(QStringLiteral("own tip"));
        model.appendRow({new QStandardItem(QStringLiteral("16.03.2024 08:01:09")), new QStandardItem(QStringLiteral("Warning")), withOwnTip});

        onlineJobMessagesView view;
        view.setModel(&model);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *table = view.findChild<QTableView *>(QStringLiteral("tableView"));
        // QTableView makes sizeHintForColumn() protected, while it is public in the base class, so
        // the call goes through a base pointer.
        const QAbstractItemView *const asView = table;
        for (const int column : {0, 1}) {
            QVERIFY2(table->columnWidth(column) >= asView->sizeHintForColumn(column), qPrintable(QString::number(column)));
        }
        QVERIFY(table->columnViewportPosition(2) + table->columnWidth(2) >= table->viewport()->width());

        const auto toolTipAt = [table](int row) {
            // The leading colons pick the helper function; the plain name would mean this lambda
            // itself.
            return ::toolTipAt(table->viewport(), table->visualRect(table->model()->index(row, 2)).center());
        };
        // The short message fits its column and needs no tool tip.
        QCOMPARE(toolTipAt(0), QString());
        QCOMPARE(toolTipAt(1), longMessage);
        QCOMPARE(toolTipAt(2), QStringLiteral("own tip"));

        view.resize(1400, 262);
        // After widening, the column has to end exactly at the viewport's edge, neither short of
        // it nor beyond. The comparison is retried because the new layout may need the event loop.
        QTRY_COMPARE(table->columnViewportPosition(2) + table->columnWidth(2), table->viewport()->width());
    }
};

QTEST_MAIN(TextInputsTest)
#include "textinputstest.moc"
