/*
    Shared set-up of the models' tests: the test icon theme and mappings,
    test mode for the settings, and small readers of item roles.
*/

#ifndef MODELS_TESTS_MODELTESTUTILS_H
#define MODELS_TESTS_MODELTESTUTILS_H

#include "corvanimoney.h"
#include "icons.h"
#include "modelenums.h"
#include "testicontheme.h"

#include <QAbstractItemModel>
#include <QModelIndex>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

namespace ModelTest
{
/// Once per test program, before the first model is made.
inline void setUpEnvironment()
{
    QStandardPaths::setTestModeEnabled(true);
    TestIconTheme::install();
    Icons::setUpMappings(TestIconTheme::name());
}

inline int role(eAccountsModel::ItemRole role)
{
    return static_cast<int>(role);
}

/// The amount held under @p r of @p index as its stored text ("7/2").
inline QString amount(const QModelIndex &index, eAccountsModel::ItemRole r)
{
    const QVariant value = index.data(role(r));
    return value.isValid() ? value.value<CorvaniMoney>().toString() : QStringLiteral("<none>");
}

/// The display texts of the rows below @p parent, column @p column.
inline QStringList childTexts(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex(), int column = 0)
{
    QStringList result;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        result.append(model->index(row, column, parent).data().toString());
    }
    return result;
}
}

#endif
