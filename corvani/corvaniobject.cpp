/*
 * Keeps the id inside the private part, so one pointer carries a record's whole private state and
 * swapPrivate exchanges ids along with everything else there.
 */
#include "corvaniobject.h"
#include "corvaniobject_p.h"

#include <utility>

CorvaniObjectPrivate::~CorvaniObjectPrivate() = default;

CorvaniObject::CorvaniObject(CorvaniObjectPrivate &dd)
    : d_ptr(&dd)
{
}

CorvaniObject::CorvaniObject(CorvaniObjectPrivate &dd, const QString &id)
    : d_ptr(&dd)
{
    d_ptr->m_id = id;
}

CorvaniObject::~CorvaniObject()
{
    // The virtual destructor of the private class lets this free the derived private part.
    delete d_ptr;
}

QString CorvaniObject::id() const
{
    Q_D(const CorvaniObject);
    return d->m_id;
}

void CorvaniObject::clearId()
{
    Q_D(CorvaniObject);
    d->m_id = QString();
}

bool CorvaniObject::operator==(const CorvaniObject &other) const
{
    Q_D(const CorvaniObject);
    return d->m_id == other.d_func()->m_id;
}

void CorvaniObject::swapPrivate(CorvaniObject &other) noexcept
{
    std::swap(d_ptr, other.d_ptr);
}
