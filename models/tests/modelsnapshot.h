/*
    A model's rows as one text, to compare a model that followed the
    engine's notices with one freshly loaded from the same engine: one line
    per row with its id, the display texts of its cells, its full name,
    the balance, value and total it holds and a struck-out font. Siblings
    are listed in the order of their ids (then texts), so the order in which
    rows arrived does not count, but every row does: a row twice, a row
    missing or below another parent shows.

    Header only, shared by the models' tests and the models fuzz target.
*/

#ifndef MODELS_TESTS_MODELSNAPSHOT_H
#define MODELS_TESTS_MODELSNAPSHOT_H

#include "corvanimoney.h"
#include "modelenums.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ModelSnapshot
{
inline QString amountText(const QModelIndex &index, eAccountsModel::ItemRole role)
{
    const QVariant value = index.data(static_cast<int>(role));
    return value.isValid() ? value.value<CorvaniMoney>().toString() : QStringLiteral("-");
}

inline QString rowText(const QAbstractItemModel *model, const QModelIndex &item)
{
    using Role = eAccountsModel::ItemRole;
    QString line = item.data(static_cast<int>(Role::Id)).toString() + QLatin1String(" | ") + item.data().toString();
    line += QLatin1String(" | ") + item.data(static_cast<int>(Role::FullName)).toString();
    line += QLatin1String(" | ") + amountText(item, Role::Balance) + QLatin1Char(' ') + amountText(item, Role::Value) + QLatin1Char(' ')
        + amountText(item, Role::TotalValue);
    if (item.data(Qt::FontRole).value<QFont>().strikeOut()) {
        line += QLatin1String(" | closed");
    }
    // The cells with a text: a row may have more cells than another.
    for (int column = 1; column < model->columnCount(item.parent()); ++column) {
        const QString cell = item.sibling(item.row(), column).data().toString();
        if (!cell.isEmpty()) {
            line += QStringLiteral(" | %1: ").arg(column) + cell;
        }
    }
    return line;
}

/// The rows below @p parent and their sub-trees, indented by level.
inline QString text(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex(), const QString &indent = QString())
{
    QStringList blocks;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex item = model->index(row, 0, parent);
        QString block = indent + rowText(model, item) + QLatin1Char('\n');
        block += text(model, item, indent + QLatin1String("  "));
        blocks.append(block);
    }
    blocks.sort();
    return blocks.join(QString());
}
}

#endif
