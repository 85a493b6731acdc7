#include "ktagcontainer.h"

#include "ktagcontainerlayout_p.h"
#include "ktaglabel.h"
#include "zorvektagcombo.h"

#include "corvanitag.h"

#include <QHash>

class KTagContainerPrivate
{
public:
    ZorvekTagCombo *tagCombo = nullptr;
    QList<KTagLabel *> tagLabelList;
    QList<QString> tagIdList;
    QList<QString> tagNameList;
    QList<CorvaniTag> list;
    /// Names of all loaded tags by id, closed ones included: a closed tag
    /// already on a transaction has no combo entry to take its name from.
    QHash<QString, QString> namesById;

    void reloadCombo()
    {
        tagCombo->reloadTags(list, tagIdList, tagNameList);
        tagCombo->setCurrentIndex(0);
    }
};

KTagContainer::KTagContainer(QWidget *parent)
    : QWidget(parent)
    , d_ptr(new KTagContainerPrivate)
{
    Q_D(KTagContainer);
    d->tagCombo = new ZorvekTagCombo(this);
    // Chips follow the combo and wrap to further rows, so that many tags do
    // not make the entry wider than the window.
    auto *layout = new KTagContainerLayout(this);
    layout->setContentsMargins(0, 0, 5, 0);
    layout->setSpacing(0);
    layout->addWidget(d->tagCombo);
    setFocusProxy(d->tagCombo);
    connect(d->tagCombo, &ZorvekMVCCombo::lostFocus, this, &KTagContainer::slotAddTagWidget);
}

KTagContainer::~KTagContainer()
{
    Q_D(KTagContainer);
    // The combo outlives the private part and may still lose the focus.
    disconnect(d->tagCombo, &ZorvekMVCCombo::lostFocus, this, &KTagContainer::slotAddTagWidget);
    delete d_ptr;
}

void KTagContainer::loadTags(const QList<CorvaniTag> &list)
{
    Q_D(KTagContainer);
    d->list = list;
    d->namesById.clear();
    d->namesById.reserve(list.size());
    for (const CorvaniTag &tag : list) {
        d->namesById.insert(tag.id(), tag.name());
    }
    d->tagCombo->loadTags(d->list);
}

ZorvekTagCombo *KTagContainer::tagCombo()
{
    Q_D(KTagContainer);
    return d->tagCombo;
}

QList<QString> KTagContainer::selectedTags()
{
    Q_D(KTagContainer);
    slotAddTagWidget();
    return d->tagIdList;
}

void KTagContainer::addTagWidget(const QString &id)
{
    Q_D(KTagContainer);
    if (id.isEmpty() || d->tagIdList.contains(id)) {
        return;
    }
    auto known = d->namesById.constFind(id);
    QString name;
    if (known != d->namesById.constEnd()) {
        name = known.value();
    } else {
        // A tag the owner just created: only the combo knows it.
        name = d->tagCombo->itemText(d->tagCombo->findData(id));
    }
    auto *label = new KTagLabel(id, name, this);
    connect(label, &KTagLabel::clicked, this, &KTagContainer::slotRemoveTagWidget);
    d->tagLabelList.append(label);
    d->tagNameList.append(name);
    d->tagIdList.append(id);
    layout()->addWidget(label);
    d->reloadCombo();
    d->tagCombo->setFocus(Qt::OtherFocusReason);
}

void KTagContainer::slotAddTagWidget()
{
    Q_D(KTagContainer);
    addTagWidget(d->tagCombo->selectedItem());
}

void KTagContainer::slotRemoveTagWidget()
{
    Q_D(KTagContainer);
    d->tagCombo->setFocus(Qt::OtherFocusReason);
    auto *label = qobject_cast<KTagLabel *>(sender());
    const int index = label ? d->tagLabelList.indexOf(label) : -1;
    if (index >= 0) {
        d->tagLabelList.removeAt(index);
        d->tagIdList.removeAt(index);
        d->tagNameList.removeAt(index);
        // We are inside the chip's own signal: it goes once that is over.
        disconnect(label, nullptr, this, nullptr);
        layout()->removeWidget(label);
        label->hide();
        label->deleteLater();
    }
    d->reloadCombo();
}

void KTagContainer::RemoveAllTagWidgets()
{
    Q_D(KTagContainer);
    d->tagIdList.clear();
    d->tagNameList.clear();
    while (!d->tagLabelList.isEmpty()) {
        delete d->tagLabelList.takeLast();
    }
    d->reloadCombo();
}
