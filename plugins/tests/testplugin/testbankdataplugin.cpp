/*
 * Answers bank-data queries from constants for a single bank and registers two actions that can be
 * looked up by name. The constructor fills a one-row model owned by the plug-in; provideData()
 * then switches on the query type and hands out a constant or that model. A query it has no answer
 * for gives an invalid QVariant.
 */
#include "testbankdataplugin.h"

#include "ibanbicdatatype.h"

#include <KActionCollection>
#include <KPluginFactory>
#include <KToggleAction>
#include <QStandardItemModel>

K_PLUGIN_CLASS_WITH_JSON(TestBankDataPlugin, "testbankdata.json")

namespace
{
const QLatin1String knownIban("DE89370400440532013000");
const QLatin1String knownBic("COBADEFFXXX");
}

TestBankDataPlugin::TestBankDataPlugin(QObject *parent, const QVariantList &args)
    : Plugin(parent, "testbankdata")
    , m_bicModel(new QStandardItemModel(this))
{
    Q_UNUSED(args)
    actionCollection()->add<KToggleAction>(QStringLiteral("testbankdata_offline"));
    actionCollection()->addAction(QStringLiteral("testbankdata_refresh"));

    auto *const item = new QStandardItem(QString(knownBic));
    item->setData(QStringLiteral("Test Bank"), Qt::UserRole);
    m_bicModel->appendRow(item);
}

TestBankDataPlugin::~TestBankDataPlugin() = default;

QVariant TestBankDataPlugin::provideData(const QString &id, uint type)
{
    switch (static_cast<IbanBicDataType>(type)) {
    case IbanBicDataType::IbanLengthByCountry:
        return id == QLatin1String("DE") ? QVariant(18) : QVariant();
    case IbanBicDataType::BicByIban:
        return id == knownIban ? QVariant(QString(knownBic)) : QVariant();
    case IbanBicDataType::InstitutionNameByBic:
        return id == knownBic ? QVariant(QStringLiteral("Test Bank")) : QVariant();
    case IbanBicDataType::LocalBankCodeByIban:
        return id == knownIban ? QVariant(QStringLiteral("37040044")) : QVariant();
    case IbanBicDataType::BicAllocated:
        // Unlike the other lookups, an unknown id gets a valid int here: 0 for the known BIC, 1
        // for everything else, the empty string included.
        return id == knownBic ? 0 : 1;
    case IbanBicDataType::BicModel:
        return QVariant::fromValue(static_cast<QAbstractItemModel *>(m_bicModel));
    }
    return QVariant();
}

#include "testbankdataplugin.moc"
