/*
 * Implements the institution record, whose data lies in two separate private objects: the fields
 * and account ids behind CorvaniObject, the key/value pairs behind CorvaniKeyValueContainer.
 * Whatever copies or exchanges an institution therefore has to handle both bases. Copying does so
 * base by base, while move and assignment go through swap(). The setters store what they are given
 * without checking it, and the account list stays free of duplicates because ids enter it through
 * addAccountId().
 */
#include "corvaniinstitution.h"
#include "corvaniinstitution_p.h"

#include "icons.h"

#include <QPixmapCache>

namespace
{
void registerInstitutionMetaType()
{
    qRegisterMetaType<CorvaniInstitution>("CorvaniInstitution");
}
}

// Runs the registration when the library is loaded, before the host can need the type by name, for
// instance in a queued signal.
Q_CONSTRUCTOR_FUNCTION(registerInstitutionMetaType)

CorvaniInstitution::CorvaniInstitution()
    : CorvaniObject(*new CorvaniInstitutionPrivate)
{
}

CorvaniInstitution::CorvaniInstitution(const QString &id)
    : CorvaniObject(*new CorvaniInstitutionPrivate, id)
{
}

// The id is not among the arguments, so the new record has none; the pairs start empty.
CorvaniInstitution::CorvaniInstitution(const QString &name,
                                       const QString &town,
                                       const QString &street,
                                       const QString &postcode,
                                       const QString &telephone,
                                       const QString &manager,
                                       const QString &sortcode)
    : CorvaniObject(*new CorvaniInstitutionPrivate)
{
    Q_D(CorvaniInstitution);
    d->m_name = name;
    d->m_town = town;
    d->m_street = street;
    d->m_postcode = postcode;
    d->m_telephone = telephone;
    d->m_manager = manager;
    d->m_sortcode = sortcode;
}

// The private object is cloned with its real type, so the fields and the account list come along.
// The second base has to be named too, or the compiler would default-construct it and the copy
// would lose its pairs.
CorvaniInstitution::CorvaniInstitution(const CorvaniInstitution &other)
    : CorvaniObject(*new CorvaniInstitutionPrivate(*other.d_func()))
    , CorvaniKeyValueContainer(other)
{
}

// Starts as an empty institution and exchanges contents, so the moved-from object ends up empty
// but still owns valid private objects and can be used or destroyed as usual.
CorvaniInstitution::CorvaniInstitution(CorvaniInstitution &&other)
    : CorvaniInstitution()
{
    swap(*this, other);
}

// Like the copy constructor, pairs included, but the base is given the new id.
CorvaniInstitution::CorvaniInstitution(const QString &id, const CorvaniInstitution &other)
    : CorvaniObject(*new CorvaniInstitutionPrivate(*other.d_func()), id)
    , CorvaniKeyValueContainer(other)
{
}

// The argument is taken by value: the caller's copy or move has already happened, and the swap
// hands the old data to the argument, which frees it on return. Assigning an object to itself
// needs no special case, and a copy that throws leaves this object untouched.
CorvaniInstitution &CorvaniInstitution::operator=(CorvaniInstitution other)
{
    swap(*this, other);
    return *this;
}

CorvaniInstitution::~CorvaniInstitution() = default;

bool CorvaniInstitution::operator==(const CorvaniInstitution &other) const
{
    Q_D(const CorvaniInstitution);
    const CorvaniInstitutionPrivate *o = other.d_func();
    return CorvaniObject::operator==(other) //
        && d->m_name == o->m_name //
        && d->m_town == o->m_town //
        && d->m_street == o->m_street //
        && d->m_postcode == o->m_postcode //
        && d->m_telephone == o->m_telephone //
        && d->m_sortcode == o->m_sortcode //
        && d->m_manager == o->m_manager //
        && d->m_accountList == o->m_accountList;
}

// Two institutions with the same name are equivalent in this order even where operator== tells
// them apart, so a sorted container that relies on it would treat them as one key.
bool CorvaniInstitution::operator<(const CorvaniInstitution &other) const
{
    Q_D(const CorvaniInstitution);
    return d->m_name < other.d_func()->m_name;
}

QString CorvaniInstitution::name() const
{
    Q_D(const CorvaniInstitution);
    return d->m_name;
}

void CorvaniInstitution::setName(const QString &name)
{
    Q_D(CorvaniInstitution);
    d->m_name = name;
}

QString CorvaniInstitution::town() const
{
    Q_D(const CorvaniInstitution);
    return d->m_town;
}

void CorvaniInstitution::setTown(const QString &town)
{
    Q_D(CorvaniInstitution);
    d->m_town = town;
}

// There is no field for the city; reading and writing go to the town, so setCity() also changes
// what town() returns.
QString CorvaniInstitution::city() const
{
    return town();
}

void CorvaniInstitution::setCity(const QString &city)
{
    setTown(city);
}

QString CorvaniInstitution::street() const
{
    Q_D(const CorvaniInstitution);
    return d->m_street;
}

void CorvaniInstitution::setStreet(const QString &street)
{
    Q_D(CorvaniInstitution);
    d->m_street = street;
}

QString CorvaniInstitution::postcode() const
{
    Q_D(const CorvaniInstitution);
    return d->m_postcode;
}

void CorvaniInstitution::setPostcode(const QString &postcode)
{
    Q_D(CorvaniInstitution);
    d->m_postcode = postcode;
}

QString CorvaniInstitution::telephone() const
{
    Q_D(const CorvaniInstitution);
    return d->m_telephone;
}

void CorvaniInstitution::setTelephone(const QString &telephone)
{
    Q_D(CorvaniInstitution);
    d->m_telephone = telephone;
}

QString CorvaniInstitution::manager() const
{
    Q_D(const CorvaniInstitution);
    return d->m_manager;
}

void CorvaniInstitution::setManager(const QString &manager)
{
    Q_D(CorvaniInstitution);
    d->m_manager = manager;
}

QString CorvaniInstitution::sortcode() const
{
    Q_D(const CorvaniInstitution);
    return d->m_sortcode;
}

void CorvaniInstitution::setSortcode(const QString &sortcode)
{
    Q_D(CorvaniInstitution);
    d->m_sortcode = sortcode;
}

// Returned by value: changing the returned list does not change the institution.
QStringList CorvaniInstitution::accountList() const
{
    Q_D(const CorvaniInstitution);
    return d->m_accountList;
}

int CorvaniInstitution::accountCount() const
{
    Q_D(const CorvaniInstitution);
    return d->m_accountList.count();
}

// An id that is already listed keeps its place. The search is linear.
void CorvaniInstitution::addAccountId(const QString &id)
{
    Q_D(CorvaniInstitution);
    if (!d->m_accountList.contains(id)) {
        d->m_accountList.append(id);
    }
}

// The null string returned for an unknown id lets the caller see that nothing was removed.
QString CorvaniInstitution::removeAccountId(const QString &id)
{
    Q_D(CorvaniInstitution);
    const int pos = d->m_accountList.indexOf(id);
    if (pos == -1) {
        return QString();
    }
    d->m_accountList.removeAt(pos);
    return id;
}

// This holds for the ids in the account list as well; they are not reported as references.
bool CorvaniInstitution::hasReferenceTo(const QString &id) const
{
    Q_UNUSED(id)
    return false;
}

QPixmap CorvaniInstitution::pixmap(int size)
{
    // The size is part of the key, as in "view_institution64", so icons of different sizes do not
    // replace each other.
    const QString key = QStringLiteral("view_institution%1").arg(size);
    QPixmap result;
    // The cache may drop entries when it is full, so a miss is normal at any time and the icon is
    // simply rendered and stored again.
    if (!QPixmapCache::find(key, &result)) {
        result = Icons::get(Icons::Icon::Institution).pixmap(size, size);
        QPixmapCache::insert(key, result);
    }
    return result;
}
