/*
 * Implements a payload with a text number, whose instances are counted, and a second kind without
 * content, both for exercising the handle. The count rises in both constructors and falls in the
 * destructor, so it returns to its former value only when each new object is destroyed exactly
 * once. The second kind is not counted.
 */
#include "fixturepayload.h"

#include <QDomDocument>
#include <QDomElement>

namespace
{
int s_live = 0;
}

fixturePayload::fixturePayload(const QString &number)
    : m_number(number)
{
    ++s_live;
}

fixturePayload::fixturePayload(const fixturePayload &other)
    : payeeIdentifierData(other)
    , m_number(other.m_number)
{
    // clone() comes through here; uncounted, each clone would leave the count one too low when it
    // dies.
    ++s_live;
}

fixturePayload::~fixturePayload()
{
    --s_live;
}

int fixturePayload::liveCount()
{
    return s_live;
}

QString fixturePayload::iid() const
{
    return QStringLiteral("org.zorvek.payeeIdentifier.fixture");
}

bool fixturePayload::operator==(const payeeIdentifierData &other) const
{
    const auto *const same = dynamic_cast<const fixturePayload *>(&other);
    return same && same->m_number == m_number;
}

bool fixturePayload::isValid() const
{
    return !m_number.isEmpty();
}

payeeIdentifierData *fixturePayload::createFromXml(const QDomElement &element) const
{
    return new fixturePayload(element.attribute(QStringLiteral("number")));
}

void fixturePayload::writeXML(QDomDocument &, QDomElement &parent) const
{
    parent.setAttribute(QStringLiteral("number"), m_number);
}

payeeIdentifierData *fixturePayload::clone() const
{
    return new fixturePayload(*this);
}

QString fixturePayload::number() const
{
    return m_number;
}

void fixturePayload::setNumber(const QString &number)
{
    m_number = number;
}

QString otherFixturePayload::iid() const
{
    return QStringLiteral("org.zorvek.payeeIdentifier.otherfixture");
}

bool otherFixturePayload::operator==(const payeeIdentifierData &other) const
{
    // There is no content to compare, so sharing the kind is enough.
    return dynamic_cast<const otherFixturePayload *>(&other) != nullptr;
}

bool otherFixturePayload::isValid() const
{
    return true;
}

payeeIdentifierData *otherFixturePayload::createFromXml(const QDomElement &) const
{
    return new otherFixturePayload;
}

void otherFixturePayload::writeXML(QDomDocument &, QDomElement &) const
{
}

payeeIdentifierData *otherFixturePayload::clone() const
{
    return new otherFixturePayload;
}

QString fixtureNumberOf(const payeeIdentifier &identifier)
{
    // The const dataAs() is compiled into this library, so its cast and the badCast it throws
    // originate here; an empty handle throws earlier, in operator->.
    return identifier.dataAs<fixturePayload>()->number();
}
