/*
    The asset and liability accounts grouped by the institution that holds
    them: one top row per institution, one for the accounts without
    institution, the accounts listed flat below their institution and stock
    accounts below their investment account. Each institution row carries
    the total value held there.

    It shares the columns, roles, row fill and balance slot of
    AccountsModel and replaces the load and the three object slots; it has
    no favourites item and never announces net worth or profit.
*/

#ifndef INSTITUTIONSMODEL_H
#define INSTITUTIONSMODEL_H

#include "accountsmodel.h"

class InstitutionsModelPrivate;

class ZVK_MODELS_EXPORT InstitutionsModel : public AccountsModel
{
    Q_OBJECT
    Q_DECLARE_PRIVATE(InstitutionsModel)

public:
    explicit InstitutionsModel(QObject *parent = nullptr);
    ~InstitutionsModel() override;

    /// Builds the institution tree from the engine and appends it; ends in
    /// one reset. Engine exceptions pass to the caller.
    void load();

public Q_SLOTS:
    void slotObjectAdded(eCorvani::File::Object objType, const QString &id);
    void slotObjectModified(eCorvani::File::Object objType, const QString &id);
    void slotObjectRemoved(eCorvani::File::Object objType, const QString &id);

private:
    Q_DISABLE_COPY(InstitutionsModel)
};

#endif
