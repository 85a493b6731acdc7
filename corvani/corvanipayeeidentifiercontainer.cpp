/*
 * Keeps payee identifiers in list order and moves them to and from XML. Loading walks the tree
 * below an element and wraps each matching element in a handle, whose payload is either a kind
 * served here or the raw element; saving writes back the handles that have a payload. Adding
 * checks neither ids nor duplicates, so searches by id or by value act on the first match and
 * leave later ones alone.
 */
#include "corvanipayeeidentifiercontainer.h"

#include "ibanbic.h"
#include "nationalaccount.h"
#include "payeeidentifierunavailable.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>

namespace
{
const QString &elementName()
{
    static const QString name = QStringLiteral("payeeIdentifier");
    return name;
}

bool hasPayload(const payeeIdentifier &ident)
{
    // data() throws for a handle without a payload, which serves as the test here. Other
    // exceptions pass through to the caller.
    try {
        (void)ident.data();
        return true;
    } catch (const payeeIdentifier::empty &) {
        return false;
    }
}

// The exact type text picks the kind, and a temporary of that kind acts as the factory. A missing
// or unknown type ends in the payload that keeps the element.
payeeIdentifierData *payloadFromXml(const QDomElement &element, const QString &type)
{
    if (type == payeeIdentifiers::ibanBic::staticPayeeIdentifierIid()) {
        return payeeIdentifiers::ibanBic().createFromXml(element);
    }
    if (type == payeeIdentifiers::nationalAccount::staticPayeeIdentifierIid()) {
        return payeeIdentifiers::nationalAccount().createFromXml(element);
    }
    return new payeeIdentifiers::payeeIdentifierUnavailable(element);
}

/// Appends the identifier of @p identElement to @p list; false when its
/// element is kept whole, so that nothing below it is to be loaded.
bool loadIdentifier(const QDomElement &identElement, QList<payeeIdentifier> &list)
{
    const QString type = identElement.attribute(QStringLiteral("type"));
    bool ok = false;
    // A missing, malformed or negative id becomes 0: "12" gives 12, "-3" gives 0. Several loaded
    // identifiers can therefore share id 0.
    unsigned int id = identElement.attribute(QStringLiteral("id")).toUInt(&ok);
    if (!ok) {
        id = 0;
    }
    ::payeeIdentifier ident(id, payloadFromXml(identElement, type));
    if (hasPayload(ident)) {
        list.append(ident);
    } else {
        qWarning().noquote() << "Could not load payee identifier" << identElement.attribute(QStringLiteral("type"), QStringLiteral("*no pidid set*"));
    }
    return ident.iid() != payeeIdentifiers::payeeIdentifierUnavailable::staticPayeeIdentifierIid();
}
}

CorvaniPayeeIdentifierContainer::CorvaniPayeeIdentifierContainer() = default;

unsigned int CorvaniPayeeIdentifierContainer::payeeIdentifierCount() const
{
    return m_payeeIdentifiers.count();
}

payeeIdentifier CorvaniPayeeIdentifierContainer::payeeIdentifier(unsigned int index) const
{
    // The bound is checked before at(), which must not be given an index outside the list. An
    // empty list turns down index 0 too.
    if (index >= static_cast<unsigned int>(m_payeeIdentifiers.count())) {
        return ::payeeIdentifier();
    }
    return m_payeeIdentifiers.at(index);
}

QList<payeeIdentifier> CorvaniPayeeIdentifierContainer::payeeIdentifiers() const
{
    return m_payeeIdentifiers;
}

void CorvaniPayeeIdentifierContainer::addPayeeIdentifier(const ::payeeIdentifier &ident)
{
    m_payeeIdentifiers.append(ident);
}

void CorvaniPayeeIdentifierContainer::addPayeeIdentifier(unsigned int position, const ::payeeIdentifier &ident)
{
    if (position >= static_cast<unsigned int>(m_payeeIdentifiers.count())) {
        m_payeeIdentifiers.append(ident);
        return;
    }
    m_payeeIdentifiers.insert(static_cast<int>(position), ident);
}

void CorvaniPayeeIdentifierContainer::removePayeeIdentifier(const ::payeeIdentifier &ident)
{
    // indexOf() gives -1 when nothing matches; of several equal entries, the later ones stay.
    const int index = m_payeeIdentifiers.indexOf(ident);
    if (index >= 0) {
        m_payeeIdentifiers.removeAt(index);
    }
}

void CorvaniPayeeIdentifierContainer::removePayeeIdentifier(int index)
{
    if (index < 0 || index >= m_payeeIdentifiers.count()) {
        return;
    }
    m_payeeIdentifiers.removeAt(index);
}

void CorvaniPayeeIdentifierContainer::modifyPayeeIdentifier(const ::payeeIdentifier &ident)
{
    // Iterating by reference replaces the entry in place, so it keeps its position. Lists handed
    // out earlier by payeeIdentifiers() keep the old value.
    for (auto &stored : m_payeeIdentifiers) {
        if (stored.id() == ident.id()) {
            stored = ident;
            return;
        }
    }
}

void CorvaniPayeeIdentifierContainer::modifyPayeeIdentifier(int index, const ::payeeIdentifier &ident)
{
    if (index < 0 || index >= m_payeeIdentifiers.count()) {
        return;
    }
    m_payeeIdentifiers[index] = ident;
}

void CorvaniPayeeIdentifierContainer::resetPayeeIdentifiers(const QList<::payeeIdentifier> &list)
{
    m_payeeIdentifiers = list;
}

void CorvaniPayeeIdentifierContainer::loadXML(QDomElement element)
{
    // Identifiers at any depth, in document order, but none from inside the
    // element of a kind no code serves: that one is kept whole, nested
    // identifiers included, and written back so. Loading those as well
    // would add them once more on every load and save. Walked without
    // recursion, as the nesting comes from a file.
    QDomNode node = element.firstChild();
    while (!node.isNull()) {
        bool descend = node.hasChildNodes();
        if (node.isElement() && node.toElement().tagName() == elementName()) {
            // loadIdentifier() has to stand on the left of the &&: with the operands swapped, an
            // identifier element without children would be skipped and never loaded.
            descend = loadIdentifier(node.toElement(), m_payeeIdentifiers) && descend;
        }
        if (descend) {
            node = node.firstChild();
            continue;
        }
        // With no sibling left, the walk climbs until an ancestor has one. Meeting the starting
        // element ends it, since going on would read elements that follow it.
        while (node.nextSibling().isNull()) {
            node = node.parentNode();
            if (node.isNull() || node == element) {
                return;
            }
        }
        node = node.nextSibling();
    }
}

void CorvaniPayeeIdentifierContainer::writeXML(QDomDocument document, QDomElement parent) const
{
    for (const auto &ident : m_payeeIdentifiers) {
        // Filtering here keeps empty handles in memory but out of the XML, so they are gone after
        // a save and load.
        if (hasPayload(ident)) {
            ident.writeXML(document, parent, elementName());
        }
    }
}

void CorvaniPayeeIdentifierContainer::swapPayeeIdentifiers(CorvaniPayeeIdentifierContainer &other) noexcept
{
    m_payeeIdentifiers.swap(other.m_payeeIdentifiers);
}
