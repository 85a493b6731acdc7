/*
 * Each limit is held twice: in the private part, which the key filter and isValid() read, and in
 * the highlighter, which marks text by its own copy. The setters for the limits and the allowed
 * characters write both and then rehighlight, so a new limit has to take the same route. Key
 * events are tested against the document as it stands before the base class handles them, while
 * isValid() judges the plain text as a whole, including text that arrived without a key press.
 */
#include "zorvektextedit.h"

#include "allowedcharacters_p.h"
#include "zorvektextedithighlighter.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>

class ZorvekTextEditPrivate
{
public:
    explicit ZorvekTextEditPrivate(ZorvekTextEdit *owner)
        : q(owner)
    {
    }

    bool isEventAllowed(const QKeyEvent *e) const;
    int lineFeeds() const;

    ZorvekTextEdit *q;
    int maxLength = -1;
    int maxLineLength = -1;
    int maxLines = -1;
    AllowedCharacters allowedChars;
    ZorvekTextEditHighlighter *highlighter = nullptr;
};

// The line feeds of the plain text: paragraph ends and the line breaks
// that Shift+Return puts inside a paragraph.
int ZorvekTextEditPrivate::lineFeeds() const
{
    const QTextDocument *document = q->document();
    int count = document->blockCount() - 1;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        count += block.text().count(QChar::LineSeparator);
    }
    return count;
}

bool ZorvekTextEditPrivate::isEventAllowed(const QKeyEvent *e) const
{
    const QString text = e->text();
    // Keys that carry no text, such as the arrows, insert nothing and go straight to the base
    // class.
    if (text.isEmpty()) {
        return true;
    }
    const QChar first = text.at(0);
    if (first.isPrint()) {
        if (!allowedChars.containsAll(text)) {
            return false;
        }
        const QTextCursor cursor = q->textCursor();
        // A single typed character replaces the selection, which holds at least one, so the total
        // length cannot grow here.
        if (cursor.hasSelection()) {
            return true;
        }
        // The plain text's length, without building it.
        if (maxLength != -1 && q->document()->characterCount() - 1 >= maxLength) {
            return false;
        }
        if (maxLineLength != -1) {
            // A block's length includes its closing separator: "abcd" gives 5, so 4 after the
            // subtraction. With a limit of 5 one more character passes, and the next is refused.
            const int lineLength = cursor.block().length() - 1;
            return lineLength + 1 <= maxLineLength;
        }
        return true;
    }
    if (first == QLatin1Char('\r') && maxLines != -1) {
        // The text has lineFeeds() + 1 lines before the key acts. With maxLines 3, Return passes
        // at two lines and is refused at three.
        return lineFeeds() + 1 < maxLines;
    }
    // Other control characters, Backspace among them, pass, so a text at its limit can still be
    // shortened.
    return true;
}

ZorvekTextEdit::ZorvekTextEdit(QWidget *parent)
    : KTextEdit(parent)
    , d(new ZorvekTextEditPrivate(this))
{
    setWordWrapMode(QTextOption::ManualWrap);
    // The highlighter becomes a child of this widget, which deletes it; the private part only
    // borrows the pointer.
    d->highlighter = new ZorvekTextEditHighlighter(this);
}

ZorvekTextEdit::~ZorvekTextEdit()
{
    delete d;
}

int ZorvekTextEdit::maxLength() const
{
    return d->maxLength;
}

int ZorvekTextEdit::maxLineLength() const
{
    return d->maxLineLength;
}

int ZorvekTextEdit::maxLines() const
{
    return d->maxLines;
}

QString ZorvekTextEdit::allowedChars() const
{
    return d->allowedChars.text();
}

void ZorvekTextEdit::setMaxLength(const int &maxLength)
{
    d->maxLength = maxLength;
    d->highlighter->setMaxLength(maxLength);
    d->highlighter->rehighlight();
}

void ZorvekTextEdit::setMaxLineLength(const int &maxLineLength)
{
    d->maxLineLength = maxLineLength;
    d->highlighter->setMaxLineLength(maxLineLength);
    d->highlighter->rehighlight();
}

void ZorvekTextEdit::setMaxLines(const int &maxLines)
{
    d->maxLines = maxLines;
    d->highlighter->setMaxLines(maxLines);
    d->highlighter->rehighlight();
}

void ZorvekTextEdit::setAllowedChars(const QString &allowedChars)
{
    d->allowedChars.assign(allowedChars);
    d->highlighter->setAllowedChars(allowedChars);
    d->highlighter->rehighlight();
}

void ZorvekTextEdit::setReadOnly(bool readOnly)
{
    KTextEdit::setReadOnly(readOnly);
}

bool ZorvekTextEdit::isValid() const
{
    const QString text = toPlainText();
    if (d->maxLength != -1 && text.length() > d->maxLength) {
        return false;
    }
    // The parts refer into text, which must outlive them. Empty text still yields one empty line.
    const QVector<QStringRef> lines = text.splitRef(QLatin1Char('\n'));
    if (d->maxLines != -1 && lines.size() > d->maxLines) {
        return false;
    }
    if (d->maxLineLength != -1) {
        for (const QStringRef &line : lines) {
            if (line.length() > d->maxLineLength) {
                return false;
            }
        }
    }
    return d->allowedChars.containsAll(text);
}

void ZorvekTextEdit::keyPressEvent(QKeyEvent *e)
{
    if (d->isEventAllowed(e)) {
        KTextEdit::keyPressEvent(e);
    }
}

void ZorvekTextEdit::keyReleaseEvent(QKeyEvent *e)
{
    if (d->isEventAllowed(e)) {
        KTextEdit::keyReleaseEvent(e);
    }
}
