/*
    The host's views and actions as the view widgets name them. The widgets
    give meaning to the listed views only; the host defines the other values
    of both enumerations and passes them through unchanged.
*/

#ifndef VIEWTYPES_H
#define VIEWTYPES_H

#include <QMetaType>

enum class View : int {
    Institutions = 1,
    Accounts = 2,
    Categories = 4,
    Budget = 10,
    /// A tree view before it is set up.
    None = 14,
};

namespace eView
{
/// What a view asks the host to do; the values are the host's.
enum class Action : int {
    None = 0,
};
}

Q_DECLARE_METATYPE(View)
Q_DECLARE_METATYPE(eView::Action)

#endif
