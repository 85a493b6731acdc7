/*
 * Lays out the items of the tag entry from left to right in as many rows as the given width needs.
 * Measuring and placing share arrange(): heightForWidth() only measures with it and setGeometry()
 * places with it, so the height announced and the rows shown follow the same wrapping. Items are
 * kept in the order in which addItem() receives them and belong to the layout until takeAt() hands
 * them out.
 */
#include "ktagcontainerlayout_p.h"

#include <QWidget>

KTagContainerLayout::KTagContainerLayout(QWidget *parent)
    : QLayout(parent)
{
}

KTagContainerLayout::~KTagContainerLayout()
{
    // A layout owns its QLayoutItems but not the widgets behind them; those stay with their parent
    // widget.
    while (!m_items.isEmpty()) {
        delete m_items.takeLast();
    }
}

void KTagContainerLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

int KTagContainerLayout::count() const
{
    return m_items.size();
}

QLayoutItem *KTagContainerLayout::itemAt(int index) const
{
    // QLayout walks the items by rising index until it gets null, so an index past the end has to
    // give null.
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *KTagContainerLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size()) {
        return nullptr;
    }
    QLayoutItem *const item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations KTagContainerLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

bool KTagContainerLayout::hasHeightForWidth() const
{
    return true;
}

int KTagContainerLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize KTagContainerLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : m_items) {
        if (!item->isEmpty()) {
            size = size.expandedTo(item->minimumSize());
        }
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize KTagContainerLayout::sizeHint() const
{
    // Everything in one row, as far as the room allows.
    const int gap = qMax(0, spacing());
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty()) {
            continue;
        }
        const QSize hint = item->sizeHint();
        width += (width > 0 ? gap : 0) + hint.width();
        height = qMax(height, hint.height());
    }
    const QMargins margins = contentsMargins();
    return QSize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
}

void KTagContainerLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int KTagContainerLayout::arrange(const QRect &rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = qMax(0, spacing());

    struct Row {
        int first;
        int end;
        int used;
        int height;
    };
    QList<Row> rows;
    Row row{0, 0, 0, 0};
    for (int i = 0; i < m_items.size(); ++i) {
        const QLayoutItem *const item = m_items.at(i);
        if (item->isEmpty()) {
            continue;
        }
        const QSize hint = item->sizeHint().boundedTo(item->maximumSize()).expandedTo(item->minimumSize());
        const int width = qMin(hint.width(), area.width());
        const bool startsRow = row.used == 0;
        // With 100 to fill, no gap and widths 60, 30 and 40, the first two make 90 and the third
        // opens a new row. The first item of a row is taken however wide it is, so no empty row
        // arises.
        if (!startsRow && row.used + gap + width > area.width()) {
            row.end = i;
            rows.append(row);
            row = Row{i, i, 0, 0};
        }
        row.used += (row.used > 0 ? gap : 0) + width;
        row.height = qMax(row.height, hint.height());
    }
    row.end = m_items.size();
    if (row.used > 0) {
        rows.append(row);
    }

    int y = area.top();
    for (const Row &r : qAsConst(rows)) {
        int x = area.left();
        for (int i = r.first; i < r.end; ++i) {
            QLayoutItem *const item = m_items.at(i);
            if (item->isEmpty()) {
                continue;
            }
            const QSize hint = item->sizeHint().boundedTo(item->maximumSize()).expandedTo(item->minimumSize());
            int width = qMin(hint.width(), area.width());
            // Only index 0 grows: in the example above 60 becomes 70, and its row then ends
            // exactly at the right edge.
            if (i == 0) {
                width += qMax(0, area.width() - r.used);
            }
            if (place) {
                // An item with a smaller maximum height is centred: 20 in a row of 24 starts 2
                // lower.
                const int height = qMin(r.height, item->maximumSize().height());
                item->setGeometry(QRect(x, y + (r.height - height) / 2, width, height));
            }
            x += width + gap;
        }
        y += r.height + gap;
    }
    if (!rows.isEmpty()) {
        // The loop adds a gap after the last row too: two rows of 20 with a gap of 4 give 48, less
        // 4.
        y -= gap;
    }
    return y - area.top() + contentsMargins().top() + contentsMargins().bottom();
}
