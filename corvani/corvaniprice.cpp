/*
 * Implements a price as a value made of two security ids, a day, a rate and a source. The
 * constructors that take data work out the inverse rate once, and rate() later picks the rate or
 * the inverse by the id asked for. Copying clones the private object while moving and assigning
 * swap pointers, so each finished object owns exactly one.
 */
#include "corvaniprice.h"
#include "corvaniprice_p.h"

#include "corvaniexception.h"

#include <QDomElement>

#include <utility>

CorvaniPrice::CorvaniPrice()
    : d_ptr(new CorvaniPricePrivate)
{
}

CorvaniPrice::CorvaniPrice(const QString &from, const QString &to, const QDate &date, const CorvaniMoney &rate, const QString &source)
    : d_ptr(new CorvaniPricePrivate)
{
    Q_D(CorvaniPrice);
    d->m_fromSecurity = from;
    d->m_toSecurity = to;
    d->m_date = date;
    d->m_rate = rate;
    d->m_source = source;
    if (d->m_rate.isZero()) {
        qDebug("Price with zero value created for '%s' to '%s'", qUtf8Printable(from), qUtf8Printable(to));
    } else {
        // A rate of 4 stores 1/4 here. A zero rate has no inverse, so the division has to be
        // skipped for it.
        d->m_invRate = CorvaniMoney::ONE / d->m_rate;
    }
}

CorvaniPrice::CorvaniPrice(const QString &from, const QString &to, const QDomElement &node)
    : d_ptr(new CorvaniPricePrivate)
{
    if (node.tagName() != QLatin1String("PRICE")) {
        // The destructor does not run for an object whose constructor throws here, so the private
        // object has to be freed by hand first.
        delete d_ptr;
        throw CORVANIEXCEPTION("Node was not PRICE");
    }
    Q_D(CorvaniPrice);
    d->m_fromSecurity = from;
    d->m_toSecurity = to;
    // A missing or malformed date gives an invalid QDate and no exception; isValid() is then false
    // and rate() answers 1.
    d->m_date = QDate::fromString(node.attribute(QStringLiteral("date")), Qt::ISODate);
    d->m_rate = CorvaniMoney(node.attribute(QStringLiteral("price")));
    d->m_source = node.attribute(QStringLiteral("source"), QString());
    if (d->m_rate.isZero()) {
        qDebug("Price with zero value loaded");
    } else {
        d->m_invRate = CorvaniMoney::ONE / d->m_rate;
    }
}

CorvaniPrice::CorvaniPrice(const CorvaniPrice &other)
    : d_ptr(new CorvaniPricePrivate(*other.d_func()))
{
}

CorvaniPrice::CorvaniPrice(CorvaniPrice &&other)
    : CorvaniPrice()
{
    // The moved-from price receives the default private object created above, so it can still be
    // used and destroyed.
    swap(*this, other);
}

CorvaniPrice &CorvaniPrice::operator=(CorvaniPrice other)
{
    // The parameter is already a copy, so self-assignment works and the old data is freed with it.
    swap(*this, other);
    return *this;
}

CorvaniPrice::~CorvaniPrice()
{
    delete d_ptr;
}

QString CorvaniPrice::from() const
{
    Q_D(const CorvaniPrice);
    return d->m_fromSecurity;
}

QString CorvaniPrice::to() const
{
    Q_D(const CorvaniPrice);
    return d->m_toSecurity;
}

QDate CorvaniPrice::date() const
{
    Q_D(const CorvaniPrice);
    return d->m_date;
}

QString CorvaniPrice::source() const
{
    Q_D(const CorvaniPrice);
    return d->m_source;
}

CorvaniMoney CorvaniPrice::rate(const QString &id) const
{
    Q_D(const CorvaniPrice);
    static const CorvaniMoney one(1, 1);

    // Tested before the id, so an invalid price does not throw for an unknown one.
    if (!isValid()) {
        return one;
    }
    // to() before from(): a price of a security in itself gives its rate.
    if (id.isEmpty() || id == d->m_toSecurity) {
        // For a price from A to B at rate 4, asking for B or for an empty id gives 4, and asking
        // for A gives 1/4.
        return d->m_rate;
    }
    if (id == d->m_fromSecurity) {
        return d->m_invRate;
    }
    throw CORVANIEXCEPTION(QStringLiteral("Unknown security id %1 for price info %2/%3.").arg(id, d->m_fromSecurity, d->m_toSecurity));
}

bool CorvaniPrice::isValid() const
{
    Q_D(const CorvaniPrice);
    return d->m_date.isValid() && !d->m_fromSecurity.isEmpty() && !d->m_toSecurity.isEmpty();
}

bool CorvaniPrice::operator==(const CorvaniPrice &other) const
{
    Q_D(const CorvaniPrice);
    const CorvaniPricePrivate *o = other.d_func();
    // The inverse is left out because it follows from the rate.
    return d->m_date == o->m_date //
        && d->m_rate == o->m_rate //
        && d->m_fromSecurity == o->m_fromSecurity //
        && d->m_toSecurity == o->m_toSecurity //
        && d->m_source == o->m_source;
}

bool CorvaniPrice::hasReferenceTo(const QString &id) const
{
    Q_D(const CorvaniPrice);
    return id == d->m_fromSecurity || id == d->m_toSecurity;
}
