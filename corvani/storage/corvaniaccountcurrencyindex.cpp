// The accounts of the store by currency, kept beside the account container.

#include "corvaniaccountcurrencyindex.h"

QStringList CorvaniAccountCurrencyIndex::ids(const QString &currencyId) const
{
    QStringList result;
    const auto it = m_ids.constFind(currencyId);
    if (it != m_ids.constEnd()) {
        result.reserve(int(it->size()));
        // The set iterates in ascending order, which gives the promised order without a sort.
        for (const QString &id : *it) {
            result.append(id);
        }
    }
    return result;
}

void CorvaniAccountCurrencyIndex::entryChanging(const QString &key, const CorvaniAccount *before, const CorvaniAccount *after)
{
    // Most changes (balances, pairs, child lists) leave the currency alone.
    if (before && after && before->currencyId() == after->currencyId()) {
        return;
    }
    // A switch from EUR to USD runs both blocks, while an added account runs only the second and a
    // removed one only the first.
    if (before) {
        const auto it = m_ids.find(before->currencyId());
        if (it != m_ids.end()) {
            it->erase(key);
            // Dropping the emptied set keeps currencies no account uses from piling up in the
            // hash.
            if (it->empty()) {
                m_ids.erase(it);
            }
        }
    }
    if (after) {
        m_ids[after->currencyId()].insert(key);
    }
}

void CorvaniAccountCurrencyIndex::contentReplaced(const QMap<QString, CorvaniAccount> &content)
{
    // No removals are reported for the replaced entries, so stale ids would otherwise remain.
    m_ids.clear();
    for (auto it = content.constBegin(); it != content.constEnd(); ++it) {
        m_ids[it.value().currencyId()].insert(it.key());
    }
}
