/*
    Connects the engine's change notifications to the slots of the data
    models as the host application does, for as long as the wiring lives.

        HostWiring wiring;
        wiring.wire(accountsModel);
        wiring.wire(Models::instance()); // the four shared models that follow the engine

    Header only, so that the test-support library does not link the models
    library; a test that includes it links libzvk_models.
*/

#ifndef ZVK_TESTSUPPORT_HOSTWIRING_H
#define ZVK_TESTSUPPORT_HOSTWIRING_H

#include "accountsmodel.h"
#include "corvanifile.h"
#include "equitiesmodel.h"
#include "institutionsmodel.h"
#include "models.h"
#include "securitiesmodel.h"

#include <QObject>

class HostWiring
{
public:
    explicit HostWiring(CorvaniFile *file = CorvaniFile::instance())
        : m_file(file)
    {
    }
    HostWiring(const HostWiring &) = delete;
    HostWiring &operator=(const HostWiring &) = delete;

    void wire(AccountsModel *model)
    {
        wireObjects(model);
        wireBalances(model);
    }

    void wire(InstitutionsModel *model)
    {
        wireObjects(model);
        wireBalances(model);
    }

    void wire(EquitiesModel *model)
    {
        wireObjects(model);
        wireBalances(model);
    }

    void wire(SecuritiesModel *model)
    {
        wireObjects(model);
    }

    void wire(Models *models)
    {
        wire(models->accountsModel());
        wire(models->institutionsModel());
        wire(models->equitiesModel());
        wire(models->securitiesModel());
    }

    /// Cuts every connection made so far.
    void unwire()
    {
        for (const QMetaObject::Connection &connection : qAsConst(m_connections)) {
            QObject::disconnect(connection);
        }
        m_connections.clear();
    }

    ~HostWiring()
    {
        unwire();
    }

private:
    /// The three object notices to the slots of @p model's own class.
    template<typename Model>
    void wireObjects(Model *model)
    {
        keep(QObject::connect(m_file, &CorvaniFile::objectAdded, model, &Model::slotObjectAdded));
        keep(QObject::connect(m_file, &CorvaniFile::objectModified, model, &Model::slotObjectModified));
        keep(QObject::connect(m_file, &CorvaniFile::objectRemoved, model, &Model::slotObjectRemoved));
    }
    template<typename Model>
    void wireBalances(Model *model)
    {
        keep(QObject::connect(m_file, &CorvaniFile::balanceChanged, model, &Model::slotBalanceOrValueChanged));
        keep(QObject::connect(m_file, &CorvaniFile::valueChanged, model, &Model::slotBalanceOrValueChanged));
    }
    void keep(const QMetaObject::Connection &connection)
    {
        m_connections.append(connection);
    }

    CorvaniFile *m_file;
    QList<QMetaObject::Connection> m_connections;
};

#endif
