/*
    The private part of ZorvekMVCCombo; combos that keep more state derive
    from it and hand it to the combo's protected constructors.
*/

#ifndef ZORVEKMVCCOMBO_P_H
#define ZORVEKMVCCOMBO_P_H

#include <QString>

class QCompleter;

class ZorvekMVCComboPrivate
{
public:
    ZorvekMVCComboPrivate() = default;
    virtual ~ZorvekMVCComboPrivate();

    /// True while createItem has a receiver: typed text that names no entry
    /// is then offered for creation instead of being discarded.
    mutable bool canCreateObjects = false;
    /// A connection to createItem went away: canCreateObjects is to be
    /// asked anew.
    mutable bool creatorsChanged = false;
    /// Set while the focus-out handling runs; a nested focus-out (a dialog
    /// opened by a receiver) only gets the base handling.
    bool inFocusOutEvent = false;
    /// A child of the combo, over the combo's own item model.
    QCompleter *completer = nullptr;
    /// The id of the selected entry as last read, set or announced; reading
    /// the selection refreshes it, hence mutable.
    mutable QString id;
};

#endif
