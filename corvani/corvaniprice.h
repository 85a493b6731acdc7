/*
    The price of one security or currency in another on one day, with the
    source that supplied it. A plain value: no id, no pairs, no setters.
*/

#ifndef CORVANIPRICE_H
#define CORVANIPRICE_H

#include "zvk_corvani_export.h"

#include "corvanimoney.h"

#include <QDate>
#include <QMetaType>
#include <QString>

#include <utility>

class QDomElement;
class CorvaniPricePrivate;

class ZVK_CORVANI_EXPORT CorvaniPrice
{
    Q_DECLARE_PRIVATE(CorvaniPrice)

public:
    CorvaniPrice();
    /// One unit of @p from is worth @p rate units of @p to on @p date.
    CorvaniPrice(const QString &from, const QString &to, const QDate &date, const CorvaniMoney &rate, const QString &source);
    /**
     * A price read from a "PRICE" element: attributes "date" (ISO),
     * "price" (money text) and "source". Throws CorvaniException for an
     * element of another tag.
     */
    CorvaniPrice(const QString &from, const QString &to, const QDomElement &node);
    CorvaniPrice(const CorvaniPrice &other);
    CorvaniPrice(CorvaniPrice &&other);
    CorvaniPrice &operator=(CorvaniPrice other);
    virtual ~CorvaniPrice();

    friend void swap(CorvaniPrice &first, CorvaniPrice &second) noexcept
    {
        std::swap(first.d_ptr, second.d_ptr);
    }

    QString from() const;
    QString to() const;
    QDate date() const;
    QString source() const;

    /**
     * The price in units of @p id: the rate for to() or an empty id, its
     * inverse for from(), and 1 for every id while the price is not valid.
     * Throws CorvaniException for any other id.
     */
    CorvaniMoney rate(const QString &id) const;

    /// A valid date and both ids set.
    bool isValid() const;

    bool operator==(const CorvaniPrice &other) const;
    bool operator!=(const CorvaniPrice &other) const
    {
        return !operator==(other);
    }

    bool hasReferenceTo(const QString &id) const;

private:
    CorvaniPricePrivate *d_ptr;
};

Q_DECLARE_METATYPE(CorvaniPrice)

#endif
