/*
 * Implements a value type for cost centres, with the data in a private object that each
 * constructor hands to the base class. Copies get a private object of their own, while moving and
 * assigning exchange private objects through swap(). Equality needs both the base comparison and
 * the name to agree, whereas ordering looks at the name alone, so unequal cost centres can still
 * sort as equivalent.
 */
#include "corvanicostcenter.h"
#include "corvanicostcenter_p.h"

#include <QCollator>
#include <QLocale>
#include <QRegExp>

namespace
{
// Made once per default locale rather than once per comparison: sorting
// compares often, and the default locale rarely changes.
const QCollator &defaultLocaleCollator()
{
    // One pair per thread, so replacing the collator needs no lock.
    thread_local QLocale locale;
    thread_local QCollator collator(locale);
    const QLocale current;
    if (current != locale) {
        locale = current;
        collator = QCollator(locale);
    }
    return collator;
}
}

const CorvaniCostCenter CorvaniCostCenter::null;

CorvaniCostCenter::CorvaniCostCenter()
    : CorvaniObject(*new CorvaniCostCenterPrivate)
{
}

CorvaniCostCenter::CorvaniCostCenter(const QString &id)
    : CorvaniObject(*new CorvaniCostCenterPrivate, id)
{
}

CorvaniCostCenter::CorvaniCostCenter(const CorvaniCostCenter &other)
    : CorvaniObject(*new CorvaniCostCenterPrivate(*other.d_func()))
{
}

CorvaniCostCenter::CorvaniCostCenter(CorvaniCostCenter &&other)
    : CorvaniCostCenter()
{
    // The delegated constructor has already made a fresh private object, so the source is left as
    // an empty cost centre, not without data.
    swap(*this, other);
}

CorvaniCostCenter::CorvaniCostCenter(const QString &id, const CorvaniCostCenter &other)
    : CorvaniObject(*new CorvaniCostCenterPrivate(*other.d_func()), id)
{
}

CorvaniCostCenter &CorvaniCostCenter::operator=(CorvaniCostCenter other)
{
    // The argument is this call's own object, so self-assignment is harmless and the old data goes
    // when it is destroyed.
    swap(*this, other);
    return *this;
}

CorvaniCostCenter::~CorvaniCostCenter() = default;

bool CorvaniCostCenter::operator==(const CorvaniCostCenter &other) const
{
    Q_D(const CorvaniCostCenter);
    return CorvaniObject::operator==(other) && d->m_name == other.d_func()->m_name;
}

bool CorvaniCostCenter::operator<(const CorvaniCostCenter &other) const
{
    Q_D(const CorvaniCostCenter);
    return defaultLocaleCollator().compare(d->m_name, other.d_func()->m_name) < 0;
}

QString CorvaniCostCenter::name() const
{
    Q_D(const CorvaniCostCenter);
    return d->m_name;
}

void CorvaniCostCenter::setName(const QString &name)
{
    Q_D(CorvaniCostCenter);
    d->m_name = name;
}

QString CorvaniCostCenter::shortName() const
{
    Q_D(const CorvaniCostCenter);
    // White space and more text must follow the digits: "12 A" gives "12", but "12A" is returned
    // whole.
    static const QRegExp leadingNumber(QStringLiteral("^(\\d+)\\s.+"));
    // exactMatch() keeps its captures in the object: match on a copy.
    QRegExp matcher(leadingNumber);
    if (matcher.exactMatch(d->m_name)) {
        return matcher.cap(1);
    }
    return d->m_name;
}

bool CorvaniCostCenter::hasReferenceTo(const QString &id) const
{
    Q_UNUSED(id)
    return false;
}
