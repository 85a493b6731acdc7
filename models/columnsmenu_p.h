/*
    The column choice of this library's proxies: which source columns are
    shown, changed through the menu of columnsmenu.h.
*/

#ifndef COLUMNSMENU_P_H
#define COLUMNSMENU_P_H

#include "columnsmenu.h"

#include <QList>
#include <QObject>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVector>

/// The visible columns of a proxy over a model with a column list.
template<typename Column>
class ColumnChoice
{
public:
    ColumnChoice(const QList<Column> *sourceColumns, const QList<Column> &visible)
        : sourceColumns(sourceColumns)
        , visible(visible)
    {
    }

    /// Every column while the list is empty; otherwise the columns whose
    /// meaning is listed.
    bool accepts(int sourceColumn) const
    {
        if (visible.isEmpty() || !sourceColumns || sourceColumn < 0 || sourceColumn >= sourceColumns->size()) {
            return true;
        }
        return visible.contains(sourceColumns->at(sourceColumn));
    }

    QMenu *menu(const QVector<Column> &offered, QString (*name)(Column), QWidget *parent) const
    {
        QVector<int> numbers;
        for (const Column column : offered) {
            numbers.append(static_cast<int>(column));
        }
        return ColumnsMenu::build(
            numbers,
            [name](int column) {
                return name(static_cast<Column>(column));
            },
            [this](int column) {
                return visible.contains(static_cast<Column>(column));
            },
            parent);
    }

    /**
     * Applies the entry @p action: a column that is listed and now
     * unchecked loses its first occurrence, one that is not listed and now
     * checked is appended. True when the list changed; @p column and
     * @p show then tell how.
     */
    bool apply(const QAction *action, Column &column, bool &show)
    {
        int number = 0;
        if (!ColumnsMenu::entry(action, number, show)) {
            return false;
        }
        column = static_cast<Column>(number);
        const int at = visible.indexOf(column);
        if (at >= 0 && !show) {
            visible.removeAt(at);
            return true;
        }
        if (at < 0 && show) {
            visible.append(column);
            return true;
        }
        return false;
    }

    const QList<Column> *sourceColumns;
    QList<Column> visible;
};

/// The settings of the column proxies: recursive, dynamic, locale-aware and
/// case-insensitive, the pattern matched on all columns, over @p model.
inline void setUpColumnProxy(QSortFilterProxyModel *proxy, QAbstractItemModel *model)
{
    proxy->setRecursiveFilteringEnabled(true);
    proxy->setDynamicSortFilter(true);
    proxy->setFilterKeyColumn(-1);
    proxy->setSortLocaleAware(true);
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy->setSourceModel(model);
}

/// Applies the menu entry @p action to the visible columns of @p proxy's
/// @p choice; a change is announced with the proxy's columnToggled() and
/// shown by filtering again.
template<typename Proxy, typename Column>
void applyColumnChoice(Proxy *proxy, ColumnChoice<Column> &choice, const QAction *action)
{
    Column column = Column();
    bool show = false;
    if (choice.apply(action, column, show)) {
        Q_EMIT proxy->columnToggled(column, show);
        proxy->invalidate();
    }
}

#endif
