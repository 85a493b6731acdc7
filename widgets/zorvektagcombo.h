/*
    The editable combo from which the tag entry picks tags: open tags only,
    without those already chosen; typing the name of a closed or chosen tag
    is refused with a message.
*/

#ifndef ZORVEKTAGCOMBO_H
#define ZORVEKTAGCOMBO_H

#include "zorvekmvccombo.h"
#include "zvk_widgets_export.h"

#include <QList>
#include <QString>

class CorvaniTag;
class ZorvekTagComboPrivate;

class ZVK_WIDGETS_EXPORT ZorvekTagCombo : public ZorvekMVCCombo
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekTagCombo)

public:
    explicit ZorvekTagCombo(QWidget *parent = nullptr);
    ~ZorvekTagCombo() override;

    /// Replaces the entries by an empty one and the open tags sorted by name;
    /// the names of closed tags are remembered for the combo's lifetime.
    void loadTags(const QList<CorvaniTag> &list);
    /// The tags already chosen (ids and names in the same order): each id's
    /// first entry is removed.
    void setUsedTagList(const QList<QString> &usedIdList, const QList<QString> &usedTagNameList);

    void checkCurrentText() override;

private:
    Q_DECLARE_PRIVATE(ZorvekTagCombo)
    friend class KTagContainerPrivate;
    /// loadTags() followed by setUsedTagList(), in one filling of the entries.
    void reloadTags(const QList<CorvaniTag> &list, const QList<QString> &usedIdList, const QList<QString> &usedTagNameList);
    /// Tells the user why the typed name cannot be used, and blanks it.
    void refuse(const QString &message, const QString &caption, const QString &dontShowAgainName);
};

#endif
