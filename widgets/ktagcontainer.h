/*
    The tag entry of a transaction editor: a tag combo followed by one chip
    per chosen tag. A tag picked in the combo becomes a chip when the combo is
    left; a chip's button removes its tag again.

    GUI thread only.
*/

#ifndef KTAGCONTAINER_H
#define KTAGCONTAINER_H

#include "zvk_widgets_export.h"

#include <QList>
#include <QString>
#include <QWidget>

class CorvaniTag;
class KTagContainerPrivate;
class ZorvekTagCombo;

class ZVK_WIDGETS_EXPORT KTagContainer : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(KTagContainer)

public:
    explicit KTagContainer(QWidget *parent = nullptr);
    ~KTagContainer() override;

    /// All tags, open and closed; the combo offers the open ones not chosen.
    void loadTags(const QList<CorvaniTag> &list);
    /// For the owner's connections, createItem among them.
    ZorvekTagCombo *tagCombo();
    /// The ids of the chosen tags, a tag still picked in the combo included.
    QList<QString> selectedTags();
    /// Adds a chip for the tag @p id unless the id is empty or chosen already.
    void addTagWidget(const QString &id);
    void RemoveAllTagWidgets();

protected Q_SLOTS:
    /// Removes the chip whose button sent the signal.
    void slotRemoveTagWidget();
    /// Turns the combo's selection into a chip.
    void slotAddTagWidget();

private:
    Q_DECLARE_PRIVATE(KTagContainer)
    KTagContainerPrivate *const d_ptr;
};

#endif
