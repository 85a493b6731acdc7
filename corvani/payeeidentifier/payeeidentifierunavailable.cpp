#include "payeeidentifierunavailable.h"

#include <QDomDocument>

namespace payeeIdentifiers
{

payeeIdentifierUnavailable::payeeIdentifierUnavailable(const QDomElement &data)
    : m_data(data)
{
}

payeeIdentifierUnavailable::payeeIdentifierUnavailable(const payeeIdentifierUnavailable &other) = default;
payeeIdentifierUnavailable &payeeIdentifierUnavailable::operator=(const payeeIdentifierUnavailable &other) = default;
payeeIdentifierUnavailable::~payeeIdentifierUnavailable() = default;

const QString &payeeIdentifierUnavailable::staticPayeeIdentifierIid()
{
    static const QString iid = QStringLiteral("org.zorvek.payeeIdentifier.payeeIdentifierUnavailable");
    return iid;
}

QString payeeIdentifierUnavailable::iid() const
{
    return staticPayeeIdentifierIid();
}

bool payeeIdentifierUnavailable::operator==(const payeeIdentifierData &other) const
{
    if (other.iid() != iid()) {
        return false;
    }
    const auto *const otherUnavailable = dynamic_cast<const payeeIdentifierUnavailable *>(&other);
    return otherUnavailable && m_data == otherUnavailable->m_data;
}

bool payeeIdentifierUnavailable::isValid() const
{
    return false;
}

payeeIdentifierUnavailable *payeeIdentifierUnavailable::createFromXml(const QDomElement &element) const
{
    return new payeeIdentifierUnavailable(element);
}

void payeeIdentifierUnavailable::writeXML(QDomDocument &document, QDomElement &parent) const
{
    if (m_data.isNull()) {
        return;
    }
    // Appending the kept node itself would move it out of the document it was
    // read from, and a second write would move it again: only the last copy
    // would survive. A fresh deep copy each time leaves every write intact.
    parent = document.importNode(m_data, true).toElement();
}

payeeIdentifierUnavailable *payeeIdentifierUnavailable::clone() const
{
    return new payeeIdentifierUnavailable(*this);
}

} // namespace payeeIdentifiers
