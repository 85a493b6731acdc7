// The accounts of the store by parent and name, kept beside the account
// container.

#include "corvaniaccountnameindex.h"

#include <algorithm>

QStringList CorvaniAccountNameIndex::ids(const QString &parentId, const QString &name) const
{
    QStringList result = m_ids.values(Key(parentId, name));
    if (result.size() > 1) {
        std::sort(result.begin(), result.end());
    }
    return result;
}

void CorvaniAccountNameIndex::entryChanging(const QString &key, const CorvaniAccount *before, const CorvaniAccount *after)
{
    // Most changes (balances, pairs, child lists) leave both alone.
    if (before && after && before->parentAccountId() == after->parentAccountId() && before->name() == after->name()) {
        return;
    }
    if (before) {
        m_ids.remove(Key(before->parentAccountId(), before->name()), key);
    }
    if (after) {
        m_ids.insert(Key(after->parentAccountId(), after->name()), key);
    }
}

void CorvaniAccountNameIndex::contentReplaced(const QMap<QString, CorvaniAccount> &content)
{
    m_ids.clear();
    m_ids.reserve(content.size());
    for (auto it = content.constBegin(); it != content.constEnd(); ++it) {
        m_ids.insert(Key(it.value().parentAccountId(), it.value().name()), it.key());
    }
}
