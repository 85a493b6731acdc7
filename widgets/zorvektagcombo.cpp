#include "zorvektagcombo.h"
#include "zorvekmvccombo_p.h"

#include "zorvekcomboentries.h"

#include "corvanitag.h"

#include <KLocalizedString>
#include <KMessageBox>

#include <QSet>

class ZorvekTagComboPrivate : public ZorvekMVCComboPrivate
{
public:
    QList<QString> usedIdList;
    QList<QString> usedTagNameList;
    /// Every name met as closed by a load; a set, as each reload meets them
    /// again.
    QSet<QString> closedTagNameList;

    /// The open tags of the last list loaded, sorted; reused while the same
    /// list comes back, as it does on every reload of the tag entry.
    QList<CorvaniTag> sortedFrom;
    QVector<ZorvekComboEntry> sortedOpenTags;

    const QVector<ZorvekComboEntry> &openTags(const QList<CorvaniTag> &list);
};

const QVector<ZorvekComboEntry> &ZorvekTagComboPrivate::openTags(const QList<CorvaniTag> &list)
{
    if (list.isEmpty() || !list.isSharedWith(sortedFrom)) {
        sortedOpenTags.clear();
        sortedOpenTags.reserve(list.size());
        for (const CorvaniTag &tag : list) {
            if (tag.isClosed()) {
                closedTagNameList.insert(tag.name());
            } else {
                sortedOpenTags.append({tag.name(), tag.id()});
            }
        }
        sortComboEntries(sortedOpenTags);
        sortedFrom = list;
    }
    return sortedOpenTags;
}

ZorvekTagCombo::ZorvekTagCombo(QWidget *parent)
    : ZorvekMVCCombo(*new ZorvekTagComboPrivate, true, parent)
{
}

ZorvekTagCombo::~ZorvekTagCombo() = default;

void ZorvekTagCombo::loadTags(const QList<CorvaniTag> &list)
{
    Q_D(ZorvekTagCombo);
    fillCombo(this, d->openTags(list));
}

void ZorvekTagCombo::setUsedTagList(const QList<QString> &usedIdList, const QList<QString> &usedTagNameList)
{
    Q_D(ZorvekTagCombo);
    d->usedIdList = usedIdList;
    d->usedTagNameList = usedTagNameList;
    // One pass over the entries, removing the first entry of each used id.
    QSet<QString> pending(usedIdList.cbegin(), usedIdList.cend());
    for (int row = 0; row < count() && !pending.isEmpty();) {
        const QVariant data = itemData(row);
        if (data.isValid() && pending.remove(data.toString())) {
            removeItem(row);
        } else {
            ++row;
        }
    }
}

void ZorvekTagCombo::reloadTags(const QList<CorvaniTag> &list, const QList<QString> &usedIdList, const QList<QString> &usedTagNameList)
{
    Q_D(ZorvekTagCombo);
    d->usedIdList = usedIdList;
    d->usedTagNameList = usedTagNameList;
    const QVector<ZorvekComboEntry> &open = d->openTags(list);
    QSet<QString> pending(usedIdList.cbegin(), usedIdList.cend());
    if (pending.isEmpty()) {
        fillCombo(this, open);
        return;
    }
    QVector<ZorvekComboEntry> unused;
    unused.reserve(open.size());
    for (const ZorvekComboEntry &entry : open) {
        if (!pending.remove(entry.id)) {
            unused.append(entry);
        }
    }
    fillCombo(this, unused);
}

void ZorvekTagCombo::refuse(const QString &message, const QString &caption, const QString &dontShowAgainName)
{
    KMessageBox::information(this, QLatin1String("<qt>") + message + QLatin1String("</qt>"), caption, dontShowAgainName);
    setCurrentText();
}

void ZorvekTagCombo::checkCurrentText()
{
    Q_D(ZorvekTagCombo);
    const QString text = currentText();
    if (findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
        return;
    }
    // The closed check comes first: a name once seen closed stays refused.
    if (d->closedTagNameList.contains(text)) {
        refuse(i18n("Closed tags cannot be used."), i18n("Closed tag"), QStringLiteral("Closed tag"));
        return;
    }
    if (d->usedTagNameList.contains(text)) {
        refuse(i18n("The tag is already present."), i18n("Duplicate tag"), QStringLiteral("Duplicate tag"));
        return;
    }
    // The selected id follows from the new current entry when it is read.
    requestCreation(text);
}
