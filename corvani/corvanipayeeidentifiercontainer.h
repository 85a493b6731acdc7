/*
    The ordered list of payee identifiers that a record carries (payees derive
    from it), and its XML form: one "payeeIdentifier" child per identifier
    under the owning record's element.
*/

#ifndef CORVANIPAYEEIDENTIFIERCONTAINER_H
#define CORVANIPAYEEIDENTIFIERCONTAINER_H

#include "zvk_corvani_export.h"

#include "payeeidentifier.h"

#include <QList>

class QDomDocument;
class QDomElement;

class ZVK_CORVANI_EXPORT CorvaniPayeeIdentifierContainer
{
public:
    CorvaniPayeeIdentifierContainer();

    unsigned int payeeIdentifierCount() const;
    /// A copy of the identifier at @p index; an empty handle for an index
    /// outside the list.
    ::payeeIdentifier payeeIdentifier(unsigned int index) const;
    QList<::payeeIdentifier> payeeIdentifiers() const;

    void addPayeeIdentifier(const ::payeeIdentifier &ident);
    /// Inserts before @p position; at the end when @p position is the count
    /// or beyond it.
    void addPayeeIdentifier(unsigned int position, const ::payeeIdentifier &ident);

    /// Removes the first identifier equal to @p ident (same id and payload).
    void removePayeeIdentifier(const ::payeeIdentifier &ident);
    /// Nothing for an index outside the list.
    void removePayeeIdentifier(int index);

    /// Replaces the first identifier with the id of @p ident; nothing when no
    /// identifier has that id.
    void modifyPayeeIdentifier(const ::payeeIdentifier &ident);
    /// Nothing for an index outside the list.
    void modifyPayeeIdentifier(int index, const ::payeeIdentifier &ident);

    void resetPayeeIdentifiers(const QList<::payeeIdentifier> &list = QList<::payeeIdentifier>());

    /// Appends the identifiers of every "payeeIdentifier" element below
    /// @p element, at any depth, in document order. Kinds that no code here
    /// serves are kept as their element and written back unchanged.
    void loadXML(QDomElement element);
    /// Appends one "payeeIdentifier" element per identifier to @p parent;
    /// empty handles are left out.
    void writeXML(QDomDocument document, QDomElement parent) const;

protected:
    void swapPayeeIdentifiers(CorvaniPayeeIdentifierContainer &other) noexcept;

private:
    QList<::payeeIdentifier> m_payeeIdentifiers;
};

#endif
