/*
 * Stores the string pairs of a record in a private object that each container owns through a raw
 * pointer. The constructors allocate it, the destructor deletes it, and swapPairs() exchanges it,
 * so at each moment one container owns one private object. Assignment and the swap of derived
 * records build on that exchange.
 */
#include "corvanikeyvaluecontainer.h"
#include "corvanikeyvaluecontainer_p.h"

#include <utility>

CorvaniKeyValueContainer::CorvaniKeyValueContainer()
    : d_ptr(new CorvaniKeyValueContainerPrivate)
{
}

// Allocates a private object of its own; sharing the pointer would delete it twice. The map inside
// is implicitly shared, so its pairs are not duplicated until one side changes.
CorvaniKeyValueContainer::CorvaniKeyValueContainer(const CorvaniKeyValueContainer &other)
    : d_ptr(new CorvaniKeyValueContainerPrivate(*other.d_func()))
{
}

// The copy is made first, so a failed allocation leaves the old pairs in place. They are freed
// together with the local copy.
CorvaniKeyValueContainer &CorvaniKeyValueContainer::operator=(const CorvaniKeyValueContainer &other)
{
    CorvaniKeyValueContainer copy(other);
    swapPairs(copy);
    return *this;
}

CorvaniKeyValueContainer::~CorvaniKeyValueContainer()
{
    delete d_ptr;
}

// Looking up an absent key does not add it, unlike the non-const operator[].
QString CorvaniKeyValueContainer::value(const QString &key) const
{
    Q_D(const CorvaniKeyValueContainer);
    return d->m_kvp.value(key);
}

void CorvaniKeyValueContainer::setValue(const QString &key, const QString &value)
{
    Q_D(CorvaniKeyValueContainer);
    d->m_kvp[key] = value;
}

void CorvaniKeyValueContainer::deletePair(const QString &key)
{
    Q_D(CorvaniKeyValueContainer);
    d->m_kvp.remove(key);
}

QMap<QString, QString> CorvaniKeyValueContainer::pairs() const
{
    Q_D(const CorvaniKeyValueContainer);
    return d->m_kvp;
}

void CorvaniKeyValueContainer::setPairs(const QMap<QString, QString> &pairs)
{
    Q_D(CorvaniKeyValueContainer);
    d->m_kvp = pairs;
}

void CorvaniKeyValueContainer::clear()
{
    Q_D(CorvaniKeyValueContainer);
    d->m_kvp.clear();
}

QString CorvaniKeyValueContainer::operator[](const QString &key) const
{
    return value(key);
}

// Use the reference at once: removing the pair or replacing the map ends it, and a write through
// it after the map has been copied could show in the copy too.
QString &CorvaniKeyValueContainer::operator[](const QString &key)
{
    Q_D(CorvaniKeyValueContainer);
    auto it = d->m_kvp.find(key);
    if (it == d->m_kvp.end()) {
        // Empty rather than null, as if the caller had stored "".
        it = d->m_kvp.insert(key, QString(QLatin1String("")));
    }
    return it.value();
}

bool CorvaniKeyValueContainer::operator==(const CorvaniKeyValueContainer &other) const
{
    Q_D(const CorvaniKeyValueContainer);
    const QMap<QString, QString> &mine = d->m_kvp;
    const QMap<QString, QString> &theirs = other.d_func()->m_kvp;
    // Equal sizes let the loop below test one iterator for the end; both maps are sorted by key,
    // so equal maps match pair by pair.
    if (mine.size() != theirs.size()) {
        return false;
    }
    // QString equality already treats a null and an empty value alike.
    for (auto a = mine.cbegin(), b = theirs.cbegin(); a != mine.cend(); ++a, ++b) {
        if (a.key() != b.key() || a.value() != b.value()) {
            return false;
        }
    }
    return true;
}

void CorvaniKeyValueContainer::swapPairs(CorvaniKeyValueContainer &other) noexcept
{
    std::swap(d_ptr, other.d_ptr);
}
