/*
 * Paints the card of an identifier row and works out the room it needs. A caller draws the panel
 * first and goes on to drawTexts() only if drawPanel() returns true. That method and sizeHint()
 * both ask openEditor() for a widget on the row, so an open editor takes the place of the texts
 * and decides the size.
 */
#include "payeeidentifiercard_p.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace
{
QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}
}

namespace PayeeIdentifierCard
{
QWidget *openEditor(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const auto *const view = qobject_cast<const QAbstractItemView *>(option.widget);
    // Null in two cases: the option's widget is no item view, or the row has no widget.
    return view ? view->indexWidget(index) : nullptr;
}

bool drawPanel(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    styleOf(option)->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);
    return !openEditor(option, index);
}

void drawTexts(QPainter *painter, const QStyleOptionViewItem &option, const Texts &texts)
{
    QStyle *const style = styleOf(option);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    const QRect textArea = option.rect.adjusted(margin, margin, -margin, -margin);
    const QPalette palette = QApplication::palette();
    const QPalette::ColorRole role = option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;

    const int upperHeight = QFontMetrics(option.font).lineSpacing();
    const int lowerHeight = painter->fontMetrics().lineSpacing();
    // alignedRect() mirrors for right-to-left layouts: the title then starts at the right and the
    // kind moves to the left.
    const QRect upper = QStyle::alignedRect(option.direction, Qt::AlignLeft | Qt::AlignTop, QSize(textArea.width(), upperHeight), textArea);
    // As wide as the kind's text: a fixed share of the row cuts it off in a
    // narrow row or with a large font.
    const int kindWidth = qMin(textArea.width(), painter->fontMetrics().horizontalAdvance(texts.kind) + 1);
    const QRect kind = QStyle::alignedRect(option.direction, Qt::AlignRight | Qt::AlignTop, QSize(kindWidth, upperHeight), textArea);
    // Starts right below the upper line: with a row top of 100, a margin of 3 and an upper height
    // of 16, at 119.
    const QRect lowerBand(textArea.left(), textArea.top() + upperHeight, textArea.width(), lowerHeight);
    const QRect lower = QStyle::alignedRect(option.direction, Qt::AlignLeft | Qt::AlignTop, lowerBand.size(), lowerBand);

    // Confines the bold font to the title; the three texts after restore() use the painter's own
    // font.
    painter->save();
    QFont bold = painter->font();
    bold.setWeight(QFont::Bold);
    painter->setFont(bold);
    style->drawItemText(painter, upper, Qt::AlignLeft | Qt::AlignTop, palette, true, texts.title, role);
    painter->restore();

    style->drawItemText(painter, kind, Qt::AlignRight | Qt::AlignTop, palette, true, texts.kind, role);
    style->drawItemText(painter, lower, Qt::AlignLeft | Qt::AlignBottom, palette, true, texts.lowerLeft, role);
    style->drawItemText(painter, lower, Qt::AlignRight | Qt::AlignBottom, palette, true, texts.lowerRight, role);
}

QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index, int widthInX, int margins)
{
    if (const QWidget *const editor = openEditor(option, index)) {
        return editor->sizeHint();
    }
    const int margin = styleOf(option)->pixelMetric(QStyle::PM_FocusFrameHMargin);
    const QFontMetrics metrics(option.font);
    // With an X 8 wide, line spacing 16, leading 0 and a margin of 2, a call with 28 and 2 gives
    // 28 * 8 + 4 + 2 = 230 by 48 + 4 + 2 = 54. Three line heights for two lines of text leave some
    // air.
    return QSize(widthInX * metrics.horizontalAdvance(QLatin1Char('X')) + margins * margin + margins,
                 3 * metrics.lineSpacing() + metrics.leading() + 2 * margin + 2);
}
}
