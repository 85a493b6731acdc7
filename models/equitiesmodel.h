/*
    Every investment account with its stock accounts below it; per stock its
    trading symbol, value, number of shares and today's price. It follows the
    engine through its slots, which the host connects to the engine's
    signals. The models holder creates, loads and empties it.
*/

#ifndef EQUITIESMODEL_H
#define EQUITIESMODEL_H

#include "zvk_models_export.h"

#include "corvanienums.h"

#include <QList>
#include <QMetaType>
#include <QStandardItemModel>
#include <QString>

class CorvaniAccount;
class EquitiesModelPrivate;

class ZVK_MODELS_EXPORT EquitiesModel : public QStandardItemModel
{
    Q_OBJECT
    Q_DECLARE_PRIVATE(EquitiesModel)

public:
    enum class Column : int {
        Equity = 0,
        Symbol = 1,
        Value = 2,
        Quantity = 3,
        Price = 4,
    };

    enum class ItemRole : int {
        AccountId = Qt::UserRole, ///< QString, on the Equity cell
        SecurityId = Qt::UserRole + 1, ///< QString: the account's currency or security
    };

    explicit EquitiesModel(QObject *parent = nullptr);
    ~EquitiesModel() override;

    /// Fills the model from the engine, appending; ends in one reset.
    void load();

    /// The translated header of @p column; empty for another value.
    static QString getHeaderName(Column column);
    /// The model's own column list, all five columns in order.
    QList<Column> *getColumns();

public Q_SLOTS:
    void slotObjectAdded(eCorvani::File::Object objType, const QString &id);
    void slotObjectModified(eCorvani::File::Object objType, const QString &id);
    void slotObjectRemoved(eCorvani::File::Object objType, const QString &id);
    void slotBalanceOrValueChanged(const CorvaniAccount &account);

private:
    Q_DISABLE_COPY(EquitiesModel)
    EquitiesModelPrivate *const d_ptr;
};

Q_DECLARE_METATYPE(EquitiesModel::Column)

#endif
