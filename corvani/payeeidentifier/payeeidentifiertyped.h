/*
    A payee identifier handle whose payload is known to be of kind T: the
    handle still owns the payload, the typed view only offers it as T.

    The built-in kinds are compiled once into the core library (see the
    extern declarations in their headers); kinds from plug-ins are built from
    the definitions below.
*/

#ifndef PAYEEIDENTIFIERTYPED_H
#define PAYEEIDENTIFIERTYPED_H

#include "payeeidentifier.h"
#include "payeeidentifierdata.h"

template<class T>
class payeeIdentifierTyped : public payeeIdentifier
{
public:
    /// Takes ownership of @p data (id 0). A null pointer throws empty.
    explicit payeeIdentifierTyped(T *data);

    /// A copy of @p other (id and a clone of its payload) seen as T. Throws
    /// empty for an empty handle and badCast for a payload of another kind.
    explicit payeeIdentifierTyped(const payeeIdentifier &other);

    payeeIdentifierTyped(const payeeIdentifierTyped &other);
    payeeIdentifierTyped &operator=(const payeeIdentifierTyped &other);

    T *operator->();
    const T *operator->() const;

private:
    // The payload that the handle part owns; never a second owner.
    T *m_typedPayload;
};

template<class T>
payeeIdentifierTyped<T>::payeeIdentifierTyped(T *data)
    : payeeIdentifier(data)
    , m_typedPayload(data)
{
    if (!data) {
        throw payeeIdentifier::empty(__FILE__, __LINE__);
    }
}

template<class T>
payeeIdentifierTyped<T>::payeeIdentifierTyped(const payeeIdentifier &other)
    : payeeIdentifier(other)
    , m_typedPayload(payeeIdentifier::dataAs<T>())
{
}

template<class T>
payeeIdentifierTyped<T>::payeeIdentifierTyped(const payeeIdentifierTyped &other)
    : payeeIdentifier(other)
    , m_typedPayload(payeeIdentifier::dataAs<T>())
{
}

template<class T>
payeeIdentifierTyped<T> &payeeIdentifierTyped<T>::operator=(const payeeIdentifierTyped &other)
{
    if (this != &other) {
        payeeIdentifier::operator=(other);
        m_typedPayload = payeeIdentifier::dataAs<T>();
    }
    return *this;
}

template<class T>
T *payeeIdentifierTyped<T>::operator->()
{
    // Assigning through a plain payeeIdentifier reference replaces the
    // payload behind our back; look it up again rather than dangle.
    if (payeeIdentifier::data() != m_typedPayload) {
        m_typedPayload = payeeIdentifier::dataAs<T>();
    }
    return m_typedPayload;
}

template<class T>
const T *payeeIdentifierTyped<T>::operator->() const
{
    if (payeeIdentifier::data() != m_typedPayload) {
        return payeeIdentifier::dataAs<T>();
    }
    return m_typedPayload;
}

#endif
