/*
    A copyable handle to one payee identifier: a number within its owner's
    list and an owned, polymorphic payload. Every copy holds its own clone of
    the payload, so handles behave as plain values.
*/

#ifndef PAYEEIDENTIFIER_H
#define PAYEEIDENTIFIER_H

#include "zvk_payeeidentifier_export.h"

#include <QMetaType>
#include <QString>

#include <stdexcept>
#include <string>

class QDomDocument;
class QDomElement;
class payeeIdentifierData;

class ZVK_PAYEEIDENTIFIER_EXPORT payeeIdentifier
{
public:
    /// Thrown when the payload of an empty handle is requested.
    class ZVK_PAYEEIDENTIFIER_EXPORT empty : public std::runtime_error
    {
    public:
        empty(const char *file, int line);
        ~empty() override;
    };

    /// Thrown when a payload is requested as a kind that it is not. Defined
    /// here so that every library using dataAs<T>() builds it; the default
    /// visibility keeps one typeinfo across libraries.
    class ZVK_PAYEEIDENTIFIER_EXPORT badCast : public std::runtime_error
    {
    public:
        badCast(const char *file, int line)
            : std::runtime_error(std::string("Casted payeeIdentifier with wrong type ") + file + ':' + std::to_string(line))
        {
        }
    };

    payeeIdentifier();
    explicit payeeIdentifier(payeeIdentifierData *data);
    payeeIdentifier(const unsigned int &id, payeeIdentifierData *data);
    payeeIdentifier(const QString &id, payeeIdentifierData *data);
    payeeIdentifier(const payeeIdentifier &other);
    payeeIdentifier(const unsigned int &id, const payeeIdentifier &other);
    payeeIdentifier &operator=(const payeeIdentifier &other);
    ~payeeIdentifier();

    /// False for an empty handle, else whether the payload is valid.
    bool isValid() const;

    /// The payload's type id; a null string for an empty handle.
    QString iid() const;

    /// The number of this identifier within its owner's list; 0 for none.
    unsigned int id() const;

    /// "IDENT" and the id filled to six digits; null for id 0.
    QString idString() const;

    /// The payload, still owned by the handle. Throw empty without one.
    payeeIdentifierData *operator->();
    const payeeIdentifierData *operator->() const;
    payeeIdentifierData *data();
    const payeeIdentifierData *data() const;

    template<class T>
    T *dataAs()
    {
        T *const result = dynamic_cast<T *>(operator->());
        if (!result) {
            throw badCast(__FILE__, __LINE__);
        }
        return result;
    }

    template<class T>
    const T *dataAs() const
    {
        const T *const result = dynamic_cast<const T *>(operator->());
        if (!result) {
            throw badCast(__FILE__, __LINE__);
        }
        return result;
    }

    bool operator==(const payeeIdentifier &other) const;
    bool operator!=(const payeeIdentifier &other) const
    {
        return !operator==(other);
    }

    /// Appends an element called @p name to @p parent with "id", "type" and
    /// the payload's own attributes.
    void writeXML(QDomDocument &document, QDomElement &parent, const QString &name) const;

private:
    unsigned int m_id;
    payeeIdentifierData *m_payload;
};

Q_DECLARE_METATYPE(payeeIdentifier)

#endif
