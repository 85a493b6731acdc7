/*
 * Holds a payee's data in its private part and turns the matching rule into stored fields and
 * back. setMatchData encodes the rule as three flags and one text, and matchData decodes them, so
 * the two must agree on the separator and on the exact-name marker. Their text overloads only
 * convert the keys and leave the rule to the list overloads. Copies, moves and assignment treat
 * two things separately, the private part and the identifier container, because the latter is a
 * second base class.
 */
#include "corvanipayee.h"
#include "corvanipayee_p.h"

namespace
{
const QLatin1Char lineFeed('\n');
const QLatin1Char semicolon(';');
const QLatin1String exactNameKey("^$");

// Keys are stored one per line; older data separated them by ";".
QStringList splitKeys(const QString &text)
{
    // One line feed anywhere makes it the only separator: "a;b\nc" gives "a;b" and "c", while
    // "a;b" gives "a" and "b". An empty text gives one empty key, not an empty list.
    return text.split(text.contains(lineFeed) ? lineFeed : semicolon, Qt::KeepEmptyParts);
}

// Only the space character counts as blank here, so a key holding just a tab is kept.
bool hasNonBlank(const QString &key)
{
    for (const QChar c : key) {
        if (c != QLatin1Char(' ')) {
            return true;
        }
    }
    return false;
}
}

const CorvaniPayee CorvaniPayee::null;

CorvaniPayee::CorvaniPayee()
    : CorvaniObject(*new CorvaniPayeePrivate)
{
}

CorvaniPayee::CorvaniPayee(const QString &id)
    : CorvaniObject(*new CorvaniPayeePrivate, id)
{
}

CorvaniPayee::CorvaniPayee(const CorvaniPayee &other)
    : CorvaniObject(*new CorvaniPayeePrivate(*other.d_func()))
    , CorvaniPayeeIdentifierContainer(other)
{
}

// Starts as an empty payee, so after the swap the source still owns a valid private part and can
// be read, assigned or destroyed.
CorvaniPayee::CorvaniPayee(CorvaniPayee &&other)
    : CorvaniPayee()
{
    swap(*this, other);
}

CorvaniPayee::CorvaniPayee(const QString &id, const CorvaniPayee &other)
    : CorvaniObject(*new CorvaniPayeePrivate(*other.d_func()), id)
    , CorvaniPayeeIdentifierContainer(other)
{
}

// The parameter is already a separate payee, so self-assignment is harmless, and the old contents
// go away with it on return.
CorvaniPayee &CorvaniPayee::operator=(CorvaniPayee other)
{
    swap(*this, other);
    return *this;
}

CorvaniPayee::~CorvaniPayee() = default;

bool CorvaniPayee::operator==(const CorvaniPayee &other) const
{
    Q_D(const CorvaniPayee);
    const CorvaniPayeePrivate *o = other.d_func();
    // The base comparison is not virtual: through a CorvaniObject reference only the ids are
    // compared.
    return CorvaniObject::operator==(other) //
        && d->m_name == o->m_name //
        && d->m_address == o->m_address //
        && d->m_city == o->m_city //
        && d->m_state == o->m_state //
        && d->m_postcode == o->m_postcode //
        && d->m_telephone == o->m_telephone //
        && d->m_email == o->m_email //
        && d->m_matchingEnabled == o->m_matchingEnabled //
        && d->m_usingMatchKey == o->m_usingMatchKey //
        && d->m_matchKeyIgnoreCase == o->m_matchKeyIgnoreCase //
        && d->m_matchKey == o->m_matchKey //
        && d->m_reference == o->m_reference //
        && d->m_defaultAccountId == o->m_defaultAccountId;
}

bool CorvaniPayee::operator<(const CorvaniPayee &other) const
{
    Q_D(const CorvaniPayee);
    // Two payees of the same name are equivalent in this order even when their ids differ and
    // operator== tells them apart.
    return d->m_name < other.d_func()->m_name;
}

QString CorvaniPayee::name() const
{
    Q_D(const CorvaniPayee);
    return d->m_name;
}

void CorvaniPayee::setName(const QString &name)
{
    Q_D(CorvaniPayee);
    d->m_name = name;
}

QString CorvaniPayee::address() const
{
    Q_D(const CorvaniPayee);
    return d->m_address;
}

void CorvaniPayee::setAddress(const QString &address)
{
    Q_D(CorvaniPayee);
    d->m_address = address;
}

QString CorvaniPayee::city() const
{
    Q_D(const CorvaniPayee);
    return d->m_city;
}

void CorvaniPayee::setCity(const QString &city)
{
    Q_D(CorvaniPayee);
    d->m_city = city;
}

QString CorvaniPayee::state() const
{
    Q_D(const CorvaniPayee);
    return d->m_state;
}

void CorvaniPayee::setState(const QString &state)
{
    Q_D(CorvaniPayee);
    d->m_state = state;
}

QString CorvaniPayee::postcode() const
{
    Q_D(const CorvaniPayee);
    return d->m_postcode;
}

void CorvaniPayee::setPostcode(const QString &postcode)
{
    Q_D(CorvaniPayee);
    d->m_postcode = postcode;
}

QString CorvaniPayee::telephone() const
{
    Q_D(const CorvaniPayee);
    return d->m_telephone;
}

void CorvaniPayee::setTelephone(const QString &telephone)
{
    Q_D(CorvaniPayee);
    d->m_telephone = telephone;
}

QString CorvaniPayee::email() const
{
    Q_D(const CorvaniPayee);
    return d->m_email;
}

void CorvaniPayee::setEmail(const QString &email)
{
    Q_D(CorvaniPayee);
    d->m_email = email;
}

QString CorvaniPayee::notes() const
{
    Q_D(const CorvaniPayee);
    return d->m_notes;
}

void CorvaniPayee::setNotes(const QString &notes)
{
    Q_D(CorvaniPayee);
    d->m_notes = notes;
}

QString CorvaniPayee::reference() const
{
    Q_D(const CorvaniPayee);
    return d->m_reference;
}

void CorvaniPayee::setReference(const QString &reference)
{
    Q_D(CorvaniPayee);
    d->m_reference = reference;
}

QString CorvaniPayee::defaultAccountId() const
{
    Q_D(const CorvaniPayee);
    return d->m_defaultAccountId;
}

void CorvaniPayee::setDefaultAccountId(const QString &id)
{
    Q_D(CorvaniPayee);
    d->m_defaultAccountId = id;
}

bool CorvaniPayee::isMatchingEnabled() const
{
    Q_D(const CorvaniPayee);
    return d->m_matchingEnabled;
}

bool CorvaniPayee::isUsingMatchKey() const
{
    Q_D(const CorvaniPayee);
    return d->m_usingMatchKey;
}

bool CorvaniPayee::isMatchKeyIgnoreCase() const
{
    Q_D(const CorvaniPayee);
    return d->m_matchKeyIgnoreCase;
}

QString CorvaniPayee::matchKey() const
{
    Q_D(const CorvaniPayee);
    return d->m_matchKey;
}

eCorvani::Payee::MatchType CorvaniPayee::matchData(bool &ignoreCase, QStringList &keys) const
{
    Q_D(const CorvaniPayee);
    // Both outputs are set before the first return, so callers never see keys left from an earlier
    // call.
    keys.clear();
    ignoreCase = d->m_matchKeyIgnoreCase;

    if (!d->m_matchingEnabled) {
        return eCorvani::Payee::MatchType::Disabled;
    }
    if (d->m_usingMatchKey) {
        keys = splitKeys(d->m_matchKey);
        return eCorvani::Payee::MatchType::ByKeyList;
    }
    // The exact-name rule has no flag of its own: it is the marker text with m_usingMatchKey off.
    // With that flag on, the same text would be an ordinary key.
    return d->m_matchKey == exactNameKey ? eCorvani::Payee::MatchType::ByExactName : eCorvani::Payee::MatchType::ByName;
}

eCorvani::Payee::MatchType CorvaniPayee::matchData(bool &ignoreCase, QString &keys) const
{
    QStringList keyList;
    const eCorvani::Payee::MatchType type = matchData(ignoreCase, keyList);
    keys = keyList.join(lineFeed);
    return type;
}

void CorvaniPayee::setMatchData(eCorvani::Payee::MatchType type, bool ignoreCase, const QStringList &keys)
{
    Q_D(CorvaniPayee);
    d->m_matchingEnabled = type != eCorvani::Payee::MatchType::Disabled;
    d->m_matchKeyIgnoreCase = ignoreCase;
    // Cleared for every type, so neither old keys nor the exact-name marker survives a change of
    // rule; ByName relies on this, as it stores no text.
    d->m_matchKey = QString();

    if (!d->m_matchingEnabled) {
        // m_usingMatchKey keeps its former value here, so it means something only while matching
        // is enabled.
        return;
    }

    d->m_usingMatchKey = type == eCorvani::Payee::MatchType::ByKeyList;
    if (type == eCorvani::Payee::MatchType::ByKeyList) {
        QStringList kept;
        kept.reserve(keys.size());
        for (const QString &key : keys) {
            if (hasNonBlank(key)) {
                kept.append(key);
            }
        }
        // The keys "Shop", " " and "Mart" are stored as "Shop\nMart", which splitKeys takes apart
        // again.
        d->m_matchKey = kept.join(lineFeed);
    } else if (type == eCorvani::Payee::MatchType::ByExactName) {
        d->m_matchKey = exactNameKey;
    }
}

void CorvaniPayee::setMatchData(eCorvani::Payee::MatchType type, bool ignoreCase, const QString &keys)
{
    // Empty parts, such as the one after the last separator in "Shop;", are dropped by the list
    // overload.
    setMatchData(type, ignoreCase, splitKeys(keys));
}

bool CorvaniPayee::hasReferenceTo(const QString &id) const
{
    Q_D(const CorvaniPayee);
    return id == d->m_defaultAccountId;
}
