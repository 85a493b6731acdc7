/*
 * Draws and measures two-line rows. paint() lets the style draw the background, then places the
 * display text at the top and the Qt::UserRole text at the bottom of the same inset rectangle.
 * sizeHint() must reserve the height for both lines with the same fonts and margins, or they would
 * overlap.
 */
#include "bicitemdelegate_p.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace
{
QStyle *styleOf(const QStyleOptionViewItem &option)
{
    // An option need not carry a widget; the application's style then stands in.
    return option.widget ? option.widget->style() : QApplication::style();
}

int marginOf(const QStyle *style)
{
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin);
}

// The row font at nine tenths of its size, in whole points (in whole pixels
// for a font sized in pixels, which has no point size).
QFont smallFont(const QFont &rowFont)
{
    QFont font = rowFont;
    if (rowFont.pointSize() > 0) {
        // The cast truncates: 10 points become 9, and 9 points become 8.
        font.setPointSize(static_cast<int>(0.9 * rowFont.pointSize()));
    } else if (rowFont.pixelSize() > 0) {
        font.setPixelSize(static_cast<int>(0.9 * rowFont.pixelSize()));
    }
    return font;
}
}

bicItemDelegate::bicItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void bicItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    // Fills the copy with the row's own font and state, which the metrics and the text colours
    // below depend on.
    initStyleOption(&opt, index);
    QStyle *const style = styleOf(opt);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);

    const int margin = marginOf(style) + 1;
    const QRect textArea = opt.rect.adjusted(margin, margin, -margin, -margin);
    const bool selected = opt.state.testFlag(QStyle::State_Selected);
    const QPalette palette = QApplication::palette();

    // The font changes below must not leak into the next row, which is drawn with the same
    // painter.
    painter->save();

    QFont bold = painter->font();
    bold.setWeight(QFont::Bold);
    painter->setFont(bold);
    const QRect bicRect(textArea.topLeft(), QSize(textArea.width(), QFontMetrics(opt.font).lineSpacing()));
    style->drawItemText(painter,
                        bicRect,
                        Qt::AlignTop | Qt::AlignLeft,
                        palette,
                        true,
                        index.data(Qt::DisplayRole).toString(),
                        selected ? QPalette::HighlightedText : QPalette::Text);

    painter->setFont(smallFont(opt.font));
    style->drawItemText(painter,
                        textArea,
                        Qt::AlignBottom | Qt::AlignLeft,
                        palette,
                        true,
                        index.data(Qt::UserRole).toString(),
                        selected ? QPalette::HighlightedText : QPalette::Mid);

    painter->restore();
}

QSize bicItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const int margin = marginOf(styleOf(opt));

    const QFontMetrics metrics(opt.font);
    const QFontMetrics smallMetrics(smallFont(opt.font));
    // The 2 matches the extra pixel that paint() adds to the margin on each side: a style margin
    // of 2 insets by 3, or 6 over both sides. The additional leading falls between the lines,
    // since the second is aligned to the bottom. The width asks for a single character.
    return QSize(metrics.horizontalAdvance(QLatin1Char('X')) + 2 * margin + 2,
                 metrics.lineSpacing() + smallMetrics.lineSpacing() + smallMetrics.leading() + 2 * margin + 2);
}
