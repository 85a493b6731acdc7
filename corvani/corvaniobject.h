/*
    Base of every stored record: it owns the record's private part and holds
    the record's id there. Records are values: copying a record copies its
    private part, assigning swaps in a fresh copy, and X(id, other) copies
    other under a new id.
*/

#ifndef CORVANIOBJECT_H
#define CORVANIOBJECT_H

#include "zvk_corvani_export.h"

#include <QString>
#include <QtGlobal>

class CorvaniObjectPrivate;

class ZVK_CORVANI_EXPORT CorvaniObject
{
    Q_DECLARE_PRIVATE(CorvaniObject)

public:
    virtual ~CorvaniObject();

    /// Whether this record refers to the object with @p id.
    virtual bool hasReferenceTo(const QString &id) const = 0;

    QString id() const;
    void clearId();

    /// Records are the same object when their ids are equal.
    bool operator==(const CorvaniObject &other) const;

protected:
    /// Takes ownership of @p dd; the id stays as @p dd holds it.
    explicit CorvaniObject(CorvaniObjectPrivate &dd);
    /// Takes ownership of @p dd and gives it @p id.
    CorvaniObject(CorvaniObjectPrivate &dd, const QString &id);

    CorvaniObject(const CorvaniObject &) = delete;
    CorvaniObject &operator=(const CorvaniObject &) = delete;

    /// Exchanges the private parts, for the records' copy-and-swap assignment.
    void swapPrivate(CorvaniObject &other) noexcept;

    CorvaniObjectPrivate *d_ptr;
};

#endif
