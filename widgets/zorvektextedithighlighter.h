/*
    Marks the text of a ZorvekTextEdit that breaks one of its limits, after
    the spell-check marking of its base. It keeps its own copy of the limits.
*/

#ifndef ZORVEKTEXTEDITHIGHLIGHTER_H
#define ZORVEKTEXTEDITHIGHLIGHTER_H

#include "zvk_widgets_export.h"

#include <sonnet/highlighter.h>

class ZorvekTextEditHighlighterPrivate;

class ZVK_WIDGETS_EXPORT ZorvekTextEditHighlighter : public Sonnet::Highlighter
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekTextEditHighlighter)

public:
    explicit ZorvekTextEditHighlighter(QTextEdit *parent = nullptr);
    ~ZorvekTextEditHighlighter() override;

    void setAllowedChars(const QString &chars);
    void setMaxLength(const int &length);
    void setMaxLines(const int &lines);
    void setMaxLineLength(const int &length);

protected:
    void highlightBlock(const QString &text) override;

private:
    ZorvekTextEditHighlighterPrivate *const d;
};

#endif
