/*
    The process-wide maps of the host's actions and menus. The host defines
    the identifiers (the enumerators of eMenu::Action and eMenu::Menu) in its
    own headers, fills the maps and keeps ownership of what they point to:
    removing an entry or destroying the maps deletes nothing.

    GUI thread only.
*/

#ifndef MENUENUMS_H
#define MENUENUMS_H

#include "zvk_menus_export.h"

#include <QHash>

class QAction;
class QMenu;

namespace eMenu
{
/// Declared here, enumerated by the host.
enum class Action : int;
enum class Menu : int;

inline uint qHash(Action key, uint seed = 0) noexcept
{
    return ::qHash(static_cast<int>(key), seed);
}

inline uint qHash(Menu key, uint seed = 0) noexcept
{
    return ::qHash(static_cast<int>(key), seed);
}
}

/// Empty when the library is loaded.
extern ZVK_MENUS_EXPORT QHash<eMenu::Action, QAction *> pActions;
extern ZVK_MENUS_EXPORT QHash<eMenu::Menu, QMenu *> pMenus;

#endif
