/*
    What a view asks of the host when the user acts on it or when a model
    announces new totals. The values are shared with the host, which defines
    the ones not listed here.
*/

#ifndef VIEWENUMS_H
#define VIEWENUMS_H

#include <QMetaType>

namespace eView
{
enum class Intent : int {
    None = 0, ///< a plain change of the selection
    OpenContextMenu = 2, ///< a context menu asked for on an object
    OpenObject = 3, ///< Return, Enter or a double click on an object
    ToggleColumn = 8, ///< a column was shown or hidden
    UpdateNetWorth = 9,
    UpdateProfit = 10,
};
}

Q_DECLARE_METATYPE(eView::Intent)

#endif
