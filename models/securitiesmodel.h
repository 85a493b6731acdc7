/*
    The securities and the currencies of the data set below two top items,
    "Securities" and "Currencies", with symbol, type, market, trading
    currency and smallest fraction. It follows the engine through its slots;
    the models holder creates, loads and empties it.
*/

#ifndef SECURITIESMODEL_H
#define SECURITIESMODEL_H

#include "zvk_models_export.h"

#include "corvanienums.h"

#include <QList>
#include <QMetaType>
#include <QStandardItemModel>
#include <QString>

class SecuritiesModelPrivate;

class ZVK_MODELS_EXPORT SecuritiesModel : public QStandardItemModel
{
    Q_OBJECT
    Q_DECLARE_PRIVATE(SecuritiesModel)

public:
    enum class Column : int {
        Security = 0,
        Symbol = 1,
        Type = 2,
        Market = 3,
        Currency = 4,
        Fraction = 5,
    };

    enum class ItemRole : int {
        SecurityId = Qt::UserRole, ///< QString, on the Security cell
    };

    explicit SecuritiesModel(QObject *parent = nullptr);
    ~SecuritiesModel() override;

    /// Fills the model from the engine, appending; ends in one reset.
    void load();

    /// The translated header of @p column; empty for another value.
    static QString getHeaderName(Column column);
    /// The model's own column list, all six columns in order.
    QList<Column> *getColumns();

public Q_SLOTS:
    void slotObjectAdded(eCorvani::File::Object objType, const QString &id);
    void slotObjectModified(eCorvani::File::Object objType, const QString &id);
    void slotObjectRemoved(eCorvani::File::Object objType, const QString &id);

private:
    Q_DISABLE_COPY(SecuritiesModel)
    SecuritiesModelPrivate *const d_ptr;
};

Q_DECLARE_METATYPE(SecuritiesModel::Column)

#endif
