/*
 * Gives the two extern maps their one definition, both empty.
 */
#include "menuenums.h"

QHash<eMenu::Action, QAction *> pActions;
QHash<eMenu::Menu, QMenu *> pMenus;
