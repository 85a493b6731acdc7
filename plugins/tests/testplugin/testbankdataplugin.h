/*
    A small plug-in loaded from disk by the tests: a bank-data provider with a
    fixed table of one bank, and two actions, one toggle and one plain.
*/

#ifndef TESTBANKDATAPLUGIN_H
#define TESTBANKDATAPLUGIN_H

#include "dataproviderplugin.h"
#include "zorvekplugin.h"

#include <QVariantList>

class QStandardItemModel;

class TestBankDataPlugin : public ZorvekPlugin::Plugin, public ZorvekPlugin::DataProviderPlugin
{
    Q_OBJECT

public:
    TestBankDataPlugin(QObject *parent, const QVariantList &args);
    ~TestBankDataPlugin() override;

    QVariant provideData(const QString &id, uint type) override;

private:
    QStandardItemModel *m_bicModel;
};

#endif
