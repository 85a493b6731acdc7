/*
 * Manages an owned payload behind a copyable, numbered handle. Constructors taking a pointer adopt
 * it, copies call the payload's virtual clone(), and the destructor deletes what is held, so one
 * payload must never be given to two handles. A null payload is a legal state that the queries
 * answer quietly, while access through operator-> or data() throws. The id is independent of the
 * payload, so an empty handle may still carry one.
 */
#include "payeeidentifier.h"

#include "payeeidentifierdata.h"

#include <QDomDocument>
#include <QDomElement>

namespace
{
std::string located(const char *message, const char *file, int line)
{
    return std::string(message) + ' ' + file + ':' + std::to_string(line);
}

// "IDENT000042" leaves "000042" and so gives 42. Text that is too short, not a number, or beyond
// the range of unsigned int, such as "IDENT4294967296", gives 0, which means no id.
unsigned int idFromString(const QString &id)
{
    // Ids are written as "IDENT" and a number; the prefix is skipped whatever it holds.
    bool ok = false;
    const unsigned int value = id.midRef(5).toUInt(&ok);
    return ok ? value : 0;
}

// Registered by name when the library loads, so that the handle can cross
// queued connections and be found by its type name before its first use.
void registerPayeeIdentifierMetaType()
{
    qRegisterMetaType<payeeIdentifier>("payeeIdentifier");
}
}

Q_CONSTRUCTOR_FUNCTION(registerPayeeIdentifierMetaType)

payeeIdentifier::empty::empty(const char *file, int line)
    : std::runtime_error(located("Requested payeeIdentifierData of empty payeeIdentifier", file, line))
{
}

payeeIdentifier::empty::~empty() = default;

payeeIdentifier::payeeIdentifier()
    : m_id(0)
    , m_payload(nullptr)
{
}

payeeIdentifier::payeeIdentifier(payeeIdentifierData *data)
    : m_id(0)
    , m_payload(data)
{
}

payeeIdentifier::payeeIdentifier(const unsigned int &id, payeeIdentifierData *data)
    : m_id(id)
    , m_payload(data)
{
}

payeeIdentifier::payeeIdentifier(const QString &id, payeeIdentifierData *data)
    : m_id(idFromString(id))
    , m_payload(data)
{
}

payeeIdentifier::payeeIdentifier(const payeeIdentifier &other)
    : m_id(other.m_id)
    , m_payload(other.m_payload ? other.m_payload->clone() : nullptr)
{
}

payeeIdentifier::payeeIdentifier(const unsigned int &id, const payeeIdentifier &other)
    : m_id(id)
    , m_payload(other.m_payload ? other.m_payload->clone() : nullptr)
{
}

payeeIdentifier &payeeIdentifier::operator=(const payeeIdentifier &other)
{
    // Keeps the payload's address as well, so pointers taken from data() before a self-assignment
    // stay usable.
    if (this == &other) {
        return *this;
    }
    // Clone first: should the clone throw, this handle stays as it was.
    payeeIdentifierData *const copy = other.m_payload ? other.m_payload->clone() : nullptr;
    delete m_payload;
    m_payload = copy;
    m_id = other.m_id;
    return *this;
}

payeeIdentifier::~payeeIdentifier()
{
    delete m_payload;
}

bool payeeIdentifier::isValid() const
{
    return m_payload && m_payload->isValid();
}

QString payeeIdentifier::iid() const
{
    return m_payload ? m_payload->iid() : QString();
}

unsigned int payeeIdentifier::id() const
{
    return m_id;
}

QString payeeIdentifier::idString() const
{
    if (m_id == 0) {
        return QString();
    }
    // Six is a minimum width: 5 gives "IDENT000005", 1234567 gives "IDENT1234567". idFromString()
    // reads both back.
    return QStringLiteral("IDENT%1").arg(m_id, 6, 10, QLatin1Char('0'));
}

payeeIdentifierData *payeeIdentifier::operator->()
{
    if (!m_payload) {
        throw empty(__FILE__, __LINE__);
    }
    return m_payload;
}

const payeeIdentifierData *payeeIdentifier::operator->() const
{
    if (!m_payload) {
        throw empty(__FILE__, __LINE__);
    }
    return m_payload;
}

payeeIdentifierData *payeeIdentifier::data()
{
    return operator->();
}

const payeeIdentifierData *payeeIdentifier::data() const
{
    return operator->();
}

bool payeeIdentifier::operator==(const payeeIdentifier &other) const
{
    if (m_id != other.m_id) {
        return false;
    }
    // Two empty handles are equal once their ids match; one empty side alone makes them differ,
    // and no null is dereferenced below.
    if (!m_payload || !other.m_payload) {
        return !m_payload && !other.m_payload;
    }
    return *m_payload == *other.m_payload;
}

void payeeIdentifier::writeXML(QDomDocument &document, QDomElement &parent, const QString &name) const
{
    QDomElement element = document.createElement(name);
    if (m_id != 0) {
        element.setAttribute(QStringLiteral("id"), m_id);
    }
    if (m_payload) {
        element.setAttribute(QStringLiteral("type"), m_payload->iid());
        // The payload may replace the element, as payeeIdentifierUnavailable does, which discards
        // the id and type set above. Appending must therefore wait until this call has returned.
        m_payload->writeXML(document, element);
    }
    parent.appendChild(element);
}
