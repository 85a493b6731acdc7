/*
    String key/value pairs, ordered by key, that records carry for extension
    data. Records that have pairs derive this class second, after
    CorvaniObject.
*/

#ifndef CORVANIKEYVALUECONTAINER_H
#define CORVANIKEYVALUECONTAINER_H

#include "zvk_corvani_export.h"

#include <QMap>
#include <QString>
#include <QtGlobal>

class CorvaniKeyValueContainerPrivate;

class ZVK_CORVANI_EXPORT CorvaniKeyValueContainer
{
    Q_DECLARE_PRIVATE(CorvaniKeyValueContainer)

public:
    CorvaniKeyValueContainer();
    CorvaniKeyValueContainer(const CorvaniKeyValueContainer &other);
    CorvaniKeyValueContainer &operator=(const CorvaniKeyValueContainer &other);
    virtual ~CorvaniKeyValueContainer();

    /// The value under @p key; a null string when the key is absent.
    QString value(const QString &key) const;
    /// Adds or replaces; an empty value is kept like any other.
    void setValue(const QString &key, const QString &value);
    void deletePair(const QString &key);

    QMap<QString, QString> pairs() const;
    void setPairs(const QMap<QString, QString> &pairs);
    void clear();

    QString operator[](const QString &key) const;
    /// The stored value; an absent key is added with an empty value first.
    QString &operator[](const QString &key);

    /// Same keys with the same values; a null and an empty value are equal.
    bool operator==(const CorvaniKeyValueContainer &other) const;
    bool operator!=(const CorvaniKeyValueContainer &other) const
    {
        return !operator==(other);
    }

protected:
    void swapPairs(CorvaniKeyValueContainer &other) noexcept;

    CorvaniKeyValueContainerPrivate *d_ptr;
};

#endif
