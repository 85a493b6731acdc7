/*
 * Builds a tree of two levels, with one row per security or currency below its top item, and keeps
 * it in step with the engine. load() fills everything with signals held back and ends in one
 * reset; after that the slots change single rows as notices arrive. The private class does the row
 * work and holds an index by id, so that a slot finds its row without walking the tree. Loading
 * appends, so a filled model has to be emptied first or its top items would appear twice.
 */
#include "securitiesmodel.h"
#include "engineguard_p.h"
#include "itemindex_p.h"

#include "corvanifile.h"
#include "corvanisecurity.h"

#include <KLocalizedString>

#include <QPersistentModelIndex>
#include <QScopeGuard>
#include <QSignalBlocker>

using Column = SecuritiesModel::Column;
using Role = SecuritiesModel::ItemRole;
using Object = eCorvani::File::Object;

class SecuritiesModelPrivate
{
public:
    explicit SecuritiesModelPrivate(SecuritiesModel *model)
        : q(model)
        , file(CorvaniFile::instance())
        , columns({Column::Security, Column::Symbol, Column::Type, Column::Market, Column::Currency, Column::Fraction})
        , index(new ItemIndex({roleOf(Role::SecurityId)}))
    {
    }

    /// The top item of currencies or of securities; null once the holder
    /// emptied the model, so that a later notice adds nothing.
    QStandardItem *topItem(bool currency) const
    {
        // A persistent index follows its row and turns invalid once the row is removed, where a
        // stored item pointer would be left dangling.
        const QPersistentModelIndex &top = currency ? currencies : securities;
        return top.isValid() ? q->itemFromIndex(top) : nullptr;
    }

    QStandardItem *appendTop(const QString &text)
    {
        auto *item = new QStandardItem(text);
        item->setEditable(false);
        q->invisibleRootItem()->appendRow(item);
        return item;
    }

    void appendRow(QStandardItem *parent, const CorvaniSecurity &security)
    {
        auto *item = new IndexedItem(index, security.name());
        item->setEditable(false);
        // The item goes into the tree before the row is filled, because fillRow() needs the row
        // number and the item only has one once it has a parent.
        parent->appendRow(item);
        fillRow(parent, item->row(), security);
    }

    void fillRow(QStandardItem *parent, int row, const CorvaniSecurity &security);

    SecuritiesModel *q;
    CorvaniFile *file;
    // The position of a column in this list is the position of its cell in a row.
    QList<Column> columns;
    QSharedPointer<ItemIndex> index;
    QPersistentModelIndex currencies;
    QPersistentModelIndex securities;
};

// Serves new and existing rows alike: a cell that is missing is created, one that exists only gets
// new text. A refill therefore keeps the items, and with them selections and persistent indexes.
void SecuritiesModelPrivate::fillRow(QStandardItem *parent, int row, const CorvaniSecurity &security)
{
    const auto setCell = [&](Column column, const QVariant &text) {
        const int pos = columns.indexOf(column);
        QStandardItem *item = parent->child(row, pos);
        if (!item) {
            item = new QStandardItem;
            item->setEditable(false);
            parent->setChild(row, pos, item);
        }
        item->setData(text, Qt::DisplayRole);
        return item;
    };
    ItemIndex::setRoles(setCell(Column::Security, security.name()), {{roleOf(Role::SecurityId), security.id()}});
    setCell(Column::Symbol, security.tradingSymbol());
    setCell(Column::Type, CorvaniSecurity::securityTypeToString(security.securityType()));
    setCell(Column::Market, security.isCurrency() ? QStringLiteral("ISO 4217") : security.tradingMarket());
    // A currency has no trading currency, so its cell stays blank and the engine is not asked. For
    // a security the stored id is looked up and the symbol of the currency found is shown.
    setCell(Column::Currency, security.isCurrency() ? QString() : file->security(security.tradingCurrency()).tradingSymbol());
    setCell(Column::Fraction, QString::number(security.smallestAccountFraction()));
}

SecuritiesModel::SecuritiesModel(QObject *parent)
    : QStandardItemModel(parent)
    , d_ptr(new SecuritiesModelPrivate(this))
{
    Q_D(SecuritiesModel);
    qRegisterMetaType<SecuritiesModel::Column>();
    QStringList headers;
    for (const Column column : qAsConst(d->columns)) {
        headers.append(getHeaderName(column));
    }
    setHorizontalHeaderLabels(headers);
}

SecuritiesModel::~SecuritiesModel()
{
    delete d_ptr;
}

QString SecuritiesModel::getHeaderName(Column column)
{
    switch (column) {
    case Column::Security:
        return i18n("Security");
    case Column::Symbol:
        return i18n("Symbol");
    case Column::Type:
        return i18n("Type");
    case Column::Market:
        return i18n("Market");
    case Column::Currency:
        return i18n("Currency");
    case Column::Fraction:
        return i18n("Fraction");
    }
    return QString();
}

QList<SecuritiesModel::Column> *SecuritiesModel::getColumns()
{
    Q_D(SecuritiesModel);
    // This is the live list, not a copy, and the pointer is valid only as long as the model
    // exists.
    return &d->columns;
}

void SecuritiesModel::load()
{
    Q_D(SecuritiesModel);
    QStandardItem *securities = nullptr;
    QStandardItem *currencies = nullptr;
    {
        // The guard is declared before the signal blocker and so runs after it: signals are
        // released first, then the reset is sent. It also runs when the engine throws halfway, so
        // views learn of the rows added up to then.
        const auto reset = qScopeGuard([this] {
            beginResetModel();
            endResetModel();
        });
        const QSignalBlocker blocker(this);

        securities = d->appendTop(QStringLiteral("Securities"));
        const QList<CorvaniSecurity> securityList = d->file->securityList();
        for (const CorvaniSecurity &security : securityList) {
            d->appendRow(securities, security);
        }
        currencies = d->appendTop(QStringLiteral("Currencies"));
        const QList<CorvaniSecurity> currencyList = d->file->currencyList();
        for (const CorvaniSecurity &currency : currencyList) {
            d->appendRow(currencies, currency);
        }
    }
    // Taken after the reset, which lets go of every persistent index.
    d->securities = securities->index();
    d->currencies = currencies->index();
}

void SecuritiesModel::slotObjectAdded(eCorvani::File::Object objType, const QString &id)
{
    Q_D(SecuritiesModel);
    if (objType != Object::Security) {
        return;
    }
    runGuarded("SecuritiesModel::slotObjectAdded", [&] {
        const CorvaniSecurity security = d->file->security(id);
        QStandardItem *parent = d->topItem(security.isCurrency());
        if (security.id().isEmpty() || !parent) {
            return;
        }
        // An id that already has a row is refilled instead of appended, so a repeated notice makes
        // no duplicate.
        if (QStandardItem *item = d->index->first(roleOf(Role::SecurityId), id)) {
            d->fillRow(ItemIndex::parentOf(item), item->row(), security);
        } else {
            d->appendRow(parent, security);
        }
    });
}

void SecuritiesModel::slotObjectModified(eCorvani::File::Object objType, const QString &id)
{
    Q_D(SecuritiesModel);
    if (objType != Object::Security) {
        return;
    }
    runGuarded("SecuritiesModel::slotObjectModified", [&] {
        const CorvaniSecurity security = d->file->security(id);
        // A change to a security without a row is ignored; only the added notice creates rows.
        if (QStandardItem *item = d->index->first(roleOf(Role::SecurityId), id)) {
            d->fillRow(ItemIndex::parentOf(item), item->row(), security);
        }
    });
}

void SecuritiesModel::slotObjectRemoved(eCorvani::File::Object objType, const QString &id)
{
    Q_D(SecuritiesModel);
    if (objType != Object::Security) {
        return;
    }
    // Works from the id alone and does not ask the engine.
    d->index->removeRows(this, roleOf(Role::SecurityId), id);
}
