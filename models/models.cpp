#include "models.h"

#include "accountsmodel.h"
#include "costcentermodel.h"
#include "equitiesmodel.h"
#include "institutionsmodel.h"
#include "payeesmodel.h"
#include "securitiesmodel.h"

#include <QGlobalStatic>

class ModelsPrivate
{
public:
    AccountsModel *accounts = nullptr;
    InstitutionsModel *institutions = nullptr;
    CostCenterModel *costCenters = nullptr;
    PayeesModel *payees = nullptr;
    EquitiesModel *equities = nullptr;
    SecuritiesModel *securities = nullptr;
};

// Deletes the holder, and its models with it, at process exit.
class ModelsHolder
{
public:
    ModelsHolder()
        : models(new Models)
    {
    }
    ~ModelsHolder()
    {
        delete models;
    }
    Models *const models;
};

// Created on first use under the lock of the global static.
Q_GLOBAL_STATIC(ModelsHolder, s_holder)

Models::Models()
    : d(new ModelsPrivate)
{
}

Models::~Models()
{
    delete d;
}

Models *Models::instance()
{
    if (s_holder.isDestroyed()) {
        return nullptr;
    }
    return s_holder()->models;
}

AccountsModel *Models::accountsModel()
{
    if (!d->accounts) {
        d->accounts = new AccountsModel(this);
    }
    return d->accounts;
}

InstitutionsModel *Models::institutionsModel()
{
    if (!d->institutions) {
        d->institutions = new InstitutionsModel(this);
    }
    return d->institutions;
}

QAbstractItemModel *Models::costCenterModel()
{
    if (!d->costCenters) {
        d->costCenters = new CostCenterModel(this);
    }
    return d->costCenters;
}

PayeesModel *Models::payeesModel()
{
    if (!d->payees) {
        d->payees = new PayeesModel(this);
    }
    return d->payees;
}

EquitiesModel *Models::equitiesModel()
{
    if (!d->equities) {
        d->equities = new EquitiesModel(this);
    }
    return d->equities;
}

SecuritiesModel *Models::securitiesModel()
{
    if (!d->securities) {
        d->securities = new SecuritiesModel(this);
    }
    return d->securities;
}

QModelIndex Models::indexById(QAbstractItemModel *model, int role, const QString &id)
{
    if (!model) {
        return QModelIndex();
    }
    // The account trees find their rows through their own index.
    if (auto *accounts = qobject_cast<AccountsModel *>(model)) {
        if (role == static_cast<int>(eAccountsModel::ItemRole::Id)) {
            return accounts->accountById(id);
        }
    }
    const QModelIndexList hits = model->match(model->index(0, 0), role, QVariant(id), 1, Qt::MatchRecursive);
    return hits.size() == 1 ? hits.first() : QModelIndex();
}

void Models::fileOpened()
{
    accountsModel()->load();
    institutionsModel()->load();
    costCenterModel();
    d->costCenters->load();
    payeesModel()->load();
    equitiesModel()->load();
    securitiesModel()->load();
    Q_EMIT modelsLoaded();
}

void Models::fileClosed()
{
    AccountsModel *accounts = accountsModel();
    accounts->removeRows(0, accounts->rowCount());
    InstitutionsModel *institutions = institutionsModel();
    institutions->removeRows(0, institutions->rowCount());
    costCenterModel();
    d->costCenters->unload();
    payeesModel()->unload();
    EquitiesModel *equities = equitiesModel();
    equities->removeRows(0, equities->rowCount());
    SecuritiesModel *securities = securitiesModel();
    securities->removeRows(0, securities->rowCount());
}
