/*
    A read-only combo box whose entries each carry an integer id in their
    user data, so that callers select and read entries by id, never by
    position or text.
*/

#ifndef ZORVEKGENERALCOMBO_H
#define ZORVEKGENERALCOMBO_H

#include "zvk_widgets_export.h"

#include <KComboBox>

class ZVK_WIDGETS_EXPORT ZorvekGeneralCombo : public KComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekGeneralCombo)
    Q_PROPERTY(int currentItem READ currentItem WRITE setCurrentItem STORED false)

public:
    explicit ZorvekGeneralCombo(QWidget *parent = nullptr);
    ~ZorvekGeneralCombo() override;

    /// Makes the first entry with @p id current; none is current when no entry has it.
    void setCurrentItem(int id);
    /// The id of the current entry; 0 when none is current.
    int currentItem() const;

    /// Inserts at @p index: zero or below at the top, past the end appends.
    void insertItem(const QString &text, int id, int index = -1);
    /// Removes the first entry with @p id, if any.
    void removeItem(int id);

public Q_SLOTS:
    void clear();

Q_SIGNALS:
    /// The user highlighted the entry with @p id in the open list.
    void itemSelected(int id);

protected Q_SLOTS:
    void slotChangeItem(int idx);
};

#endif
