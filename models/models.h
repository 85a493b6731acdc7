/*
    The process-wide holder of the six shared item models: accounts,
    institutions, cost centres, payees, equities and securities. The host
    asks it for the models, tells it when a data file was opened (all six are
    loaded from the engine) and when it was closed (all six are emptied).
    Each model is created on first need with the holder as its Qt parent and
    lives as long as the holder, which lives until process exit.
*/

#ifndef MODELS_H
#define MODELS_H

#include "zvk_models_export.h"

#include <QModelIndex>
#include <QObject>
#include <QString>

class QAbstractItemModel;
class AccountsModel;
class EquitiesModel;
class InstitutionsModel;
class PayeesModel;
class SecuritiesModel;
class ModelsPrivate;

class ZVK_MODELS_EXPORT Models : public QObject
{
    Q_OBJECT

public:
    /// The holder, created on the first call; null once it was destroyed at
    /// process exit.
    static Models *instance();

    AccountsModel *accountsModel();
    InstitutionsModel *institutionsModel();
    /// The list of cost centres with an empty entry first.
    QAbstractItemModel *costCenterModel();
    PayeesModel *payeesModel();
    EquitiesModel *equitiesModel();
    SecuritiesModel *securitiesModel();

    /// The first index of @p model, depth first, whose data under @p role
    /// equals @p id; invalid when there is none.
    static QModelIndex indexById(QAbstractItemModel *model, int role, const QString &id);

Q_SIGNALS:
    /// At the end of fileOpened().
    void modelsLoaded();

public Q_SLOTS:
    /// Loads all six models (creating those still missing) and then emits
    /// modelsLoaded(). An engine exception passes to the caller; the models
    /// loaded before it keep their rows.
    void fileOpened();
    /// Empties all six models.
    void fileClosed();

private:
    Models();
    ~Models() override;
    Q_DISABLE_COPY(Models)
    friend class ModelsHolder;
    ModelsPrivate *const d;
};

#endif
