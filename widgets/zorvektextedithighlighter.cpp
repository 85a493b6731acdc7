/*
 * Marking runs block by block: the base class formats first, then refused characters are marked,
 * then whatever lies beyond a limit. A later setFormat() call replaces the earlier format on the
 * same range, so this order decides what stays visible. The setters only store their value; the
 * caller has to rehighlight before existing text shows the change.
 */
#include "zorvektextedithighlighter.h"

#include "allowedcharacters_p.h"

#include <QTextBlock>

class ZorvekTextEditHighlighterPrivate
{
public:
    ZorvekTextEditHighlighterPrivate()
    {
        errorFormat.setFontItalic(true);
        errorFormat.setForeground(QBrush(Qt::red, Qt::SolidPattern));
        errorFormat.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    }

    AllowedCharacters allowedChars;
    int maxLines = -1;
    int maxLineLength = -1;
    int maxLength = -1;
    QTextCharFormat errorFormat;
};

ZorvekTextEditHighlighter::ZorvekTextEditHighlighter(QTextEdit *parent)
    : Sonnet::Highlighter(parent)
    , d(new ZorvekTextEditHighlighterPrivate)
{
}

ZorvekTextEditHighlighter::~ZorvekTextEditHighlighter()
{
    delete d;
}

void ZorvekTextEditHighlighter::setAllowedChars(const QString &chars)
{
    d->allowedChars.assign(chars);
}

void ZorvekTextEditHighlighter::setMaxLength(const int &length)
{
    d->maxLength = length;
}

void ZorvekTextEditHighlighter::setMaxLines(const int &lines)
{
    d->maxLines = lines;
}

void ZorvekTextEditHighlighter::setMaxLineLength(const int &length)
{
    d->maxLineLength = length;
}

void ZorvekTextEditHighlighter::highlightBlock(const QString &text)
{
    Sonnet::Highlighter::highlightBlock(text);

    // Runs of refused characters are marked in one call each.
    const int length = text.length();
    // With only letters allowed, "a1b22" is marked by two calls: one character from 1, then two
    // from 3.
    for (int i = 0; i < length;) {
        if (d->allowedChars.contains(text.at(i))) {
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < length && !d->allowedChars.contains(text.at(end))) {
            ++end;
        }
        setFormat(i, end - i, d->errorFormat);
        i = end;
    }

    const QTextBlock block = currentBlock();
    // Block numbers start at 0, so with maxLines 3 the fourth block is the first to be marked
    // whole.
    if (d->maxLines != -1 && block.blockNumber() >= d->maxLines) {
        setFormat(0, length, d->errorFormat);
        return;
    }
    if (d->maxLength != -1 && block.position() + length > d->maxLength) {
        // The block's position counts the characters before it, separators included. With
        // maxLength 10, a block at 7 holding 6 characters is marked from 3 on; one starting at 12
        // would give -2, which qMax() raises to 0.
        const int start = qMax(0, d->maxLength - block.position());
        setFormat(start, length - start, d->errorFormat);
        return;
    }
    if (d->maxLineLength != -1 && length > d->maxLineLength) {
        setFormat(d->maxLineLength, length - d->maxLineLength, d->errorFormat);
    }
}
