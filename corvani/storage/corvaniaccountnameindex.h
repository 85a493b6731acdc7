/*
    The accounts of the store by parent and name: which stored accounts name
    a given parent id and carry a given name. It follows the account
    container through its observer, so it stays exact through journaled
    changes, rollbacks and loads, and it lets a category path be resolved
    at a cost logarithmic in the accounts instead of visiting every child
    of every level. Not installed.
*/

#ifndef CORVANIACCOUNTNAMEINDEX_H
#define CORVANIACCOUNTNAMEINDEX_H

#include "corvaniaccount.h"
#include "corvanimap.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

class CorvaniAccountNameIndex : public CorvaniMapObserver<QString, CorvaniAccount>
{
public:
    /// The ids of the accounts whose parent id is @p parentId and whose name
    /// is exactly @p name, in ascending id order.
    QStringList ids(const QString &parentId, const QString &name) const;

    void entryChanging(const QString &key, const CorvaniAccount *before, const CorvaniAccount *after) override;
    void contentReplaced(const QMap<QString, CorvaniAccount> &content) override;

private:
    using Key = QPair<QString, QString>;
    QMultiHash<Key, QString> m_ids;
};

#endif
