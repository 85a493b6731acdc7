/*
    An editable list over the model's own copy of a list of payee
    identifiers, with one extra empty row through which a new identifier is
    appended. Edits change only the copy; the caller reads the result back
    with identifiers(). For the host's editors of payee identifiers.
*/

#ifndef PAYEEIDENTIFIERCONTAINERMODEL_H
#define PAYEEIDENTIFIERCONTAINERMODEL_H

#include "zvk_models_export.h"

#include "corvanipayeeidentifiercontainer.h"
#include "payeeidentifier.h"

#include <QAbstractListModel>
#include <QList>
#include <QSharedPointer>

class ZVK_MODELS_EXPORT payeeIdentifierContainerModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit payeeIdentifierContainerModel(QObject *parent = nullptr);

    /// Copies @p container, in a model reset.
    void setSource(CorvaniPayeeIdentifierContainer container);
    /// The identifiers of the copy in row order; empty without a source.
    QList<payeeIdentifier> identifiers() const;

    /// The identifiers and the empty row; none without a source.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    /**
     * With role payeeIdentifierModel::PayeeIdentifier: on the empty row
     * appends the identifier, on an identifier's row replaces it. False for
     * any other role, without a source and for a row outside the list.
     */
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    /// Rows are added through setData() on the empty row: always false.
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    /// Removes identifiers; the empty row cannot be removed.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

public Q_SLOTS:
    /// Lets go of the copy, in a model reset.
    void closeSource();

private:
    QSharedPointer<CorvaniPayeeIdentifierContainer> m_data;
};

#endif
