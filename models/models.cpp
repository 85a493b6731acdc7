/*
 * Holds one instance of each model for the whole process and creates it on first request as a
 * child of the holder. Opening a file loads the models in turn and then announces it with a single
 * signal. Closing a file empties them but keeps the objects, so pointers handed out earlier stay
 * valid for the next file.
 */
#include "models.h"

#include "accountsmodel.h"
#include "costcentermodel.h"
#include "equitiesmodel.h"
#include "institutionsmodel.h"
#include "payeesmodel.h"
#include "roleof_p.h"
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

namespace
{
/// @p model, created with @p parent when it does not exist yet.
template<typename Model>
Model *ensure(Model *&model, QObject *parent)
{
    // The pointer is taken by reference, so the new model is stored in the holder's field and
    // later calls return the same one.
    if (!model) {
        model = new Model(parent);
    }
    return model;
}
}

Models::Models()
    : d(new ModelsPrivate)
{
}

Models::~Models()
{
    // Frees only the struct of pointers; the models are QObject children and are deleted
    // afterwards by the base class destructor.
    delete d;
}

Models *Models::instance()
{
    // Code that still runs at process exit, after the global static is gone, gets null and has to
    // check for it.
    if (s_holder.isDestroyed()) {
        return nullptr;
    }
    return s_holder()->models;
}

AccountsModel *Models::accountsModel()
{
    return ensure(d->accounts, this);
}

InstitutionsModel *Models::institutionsModel()
{
    return ensure(d->institutions, this);
}

QAbstractItemModel *Models::costCenterModel()
{
    return ensure(d->costCenters, this);
}

PayeesModel *Models::payeesModel()
{
    return ensure(d->payees, this);
}

EquitiesModel *Models::equitiesModel()
{
    return ensure(d->equities, this);
}

SecuritiesModel *Models::securitiesModel()
{
    return ensure(d->securities, this);
}

QModelIndex Models::indexById(QAbstractItemModel *model, int role, const QString &id)
{
    if (!model) {
        return QModelIndex();
    }
    // The account trees find their rows through their own index.
    if (auto *accounts = qobject_cast<AccountsModel *>(model)) {
        // InstitutionsModel derives from AccountsModel, so it takes this path too; for other roles
        // both fall through to the search.
        if (role == roleOf(eAccountsModel::ItemRole::Id)) {
            return accounts->accountById(id);
        }
    }
    // Searches column 0 from the first row through all levels and stops at the first hit.
    const QModelIndexList hits = model->match(model->index(0, 0), role, QVariant(id), 1, Qt::MatchRecursive);
    return hits.size() == 1 ? hits.first() : QModelIndex();
}

void Models::fileOpened()
{
    accountsModel()->load();
    institutionsModel()->load();
    // Goes through the typed field because costCenterModel() returns the abstract base, which has
    // no load().
    ensure(d->costCenters, this)->load();
    payeesModel()->load();
    equitiesModel()->load();
    securitiesModel()->load();
    Q_EMIT modelsLoaded();
}

void Models::fileClosed()
{
    // The institution and equity loads append, so without this emptying the next file's rows would
    // follow the old ones.
    AccountsModel *accounts = accountsModel();
    accounts->removeRows(0, accounts->rowCount());
    InstitutionsModel *institutions = institutionsModel();
    institutions->removeRows(0, institutions->rowCount());
    ensure(d->costCenters, this)->unload();
    payeesModel()->unload();
    EquitiesModel *equities = equitiesModel();
    equities->removeRows(0, equities->rowCount());
    SecuritiesModel *securities = securitiesModel();
    securities->removeRows(0, securities->rowCount());
}
