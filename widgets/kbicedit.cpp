/*
 * Equips a BIC edit with completion and validation in its constructor; when bicModel() gives null,
 * the completer has no model and offers nothing.
 */
#include "kbicedit.h"

#include "bicitemdelegate_p.h"
#include "bicvalidator.h"

#include "dataproviderplugin.h"
#include "ibanbicdatatype.h"
#include "pluginregistry.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCompleter>

namespace
{
// The bank-data plug-in's list of known BICs; null without plug-in or list.
QAbstractItemModel *bicModel()
{
    ZorvekPlugin::DataProviderPlugin *const provider = pPlugins.dataProvider(QStringLiteral("ibanbicdata"));
    if (!provider) {
        return nullptr;
    }
    const QVariant answer = provider->provideData(QString(), static_cast<uint>(IbanBicDataType::BicModel));
    return qobject_cast<QAbstractItemModel *>(answer.value<QObject *>());
}
}

KBicEdit::KBicEdit(QWidget *parent)
    : KLineEdit(parent)
{
    auto *const completer = new QCompleter(this);
    if (QAbstractItemModel *const model = bicModel()) {
        completer->setModel(model);
    }
    m_popupDelegate = new bicItemDelegate(this);
    // popup() creates the list view on first use with a default delegate, which this one replaces.
    completer->popup()->setItemDelegate(m_popupDelegate);

    setCompleter(completer);
    setValidator(new bicValidator(this));
}

KBicEdit::~KBicEdit()
{
    // A view does not own the item delegate set on it, so the edit deletes it.
    delete m_popupDelegate;
}
