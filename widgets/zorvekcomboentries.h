/*
    Filling a combo's entries in one go. Inserting entry by entry makes the
    combo, its view and its completer react to every row; one batch of rows
    costs one reaction.
*/

#ifndef ZORVEKCOMBOENTRIES_H
#define ZORVEKCOMBOENTRIES_H

#include <QString>
#include <QVector>

class QComboBox;

struct ZorvekComboEntry {
    QString text;
    QString id;
};

/// Sorts @p entries by text (case-sensitive, by character codes; equal texts
/// keep their order).
void sortComboEntries(QVector<ZorvekComboEntry> &entries);

/// Appends an entry with an empty text and a null id, then @p entries in
/// their order, to the (emptied) @p combo, and makes the first entry current
/// with an empty edit text.
void fillCombo(QComboBox *combo, const QVector<ZorvekComboEntry> &entries);

#endif
