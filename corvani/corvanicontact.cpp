/*
 * Finds the contact details for an email address through Akonadi and reads name and address of the
 * default identity. fetchContact() starts an asynchronous search whose result arrives in
 * searchContactResult(); contactDataFromItems() picks the data from the items and contactFetched
 * delivers it. Receivers connect to that signal before they call fetchContact(), since an address
 * that fails its check is answered before the call returns.
 */
#include "corvanicontact.h"
#include "corvanicontact_p.h"

#include <Akonadi/Collection>
#include <Akonadi/ItemFetchScope>
#include <Akonadi/RecursiveItemFetchJob>
#include <KContacts/Addressee>
#include <KIdentityManagement/Identity>
#include <KIdentityManagement/IdentityManager>

#include <QDebug>
#include <QRegularExpression>

#include <exception>

namespace
{
// Carries the searched address on the job itself, so that several searches can run at once without
// mixing up their addresses.
const char emailProperty[] = "CorvaniContact_email";

// Work or preferred, work, home or preferred, home.
constexpr int phonePriority[] = {KContacts::PhoneNumber::Work | KContacts::PhoneNumber::Pref,
                                 KContacts::PhoneNumber::Work,
                                 KContacts::PhoneNumber::Home | KContacts::PhoneNumber::Pref,
                                 KContacts::PhoneNumber::Home};
constexpr int addressPriority[] = {KContacts::Address::Work | KContacts::Address::Pref,
                                   KContacts::Address::Work,
                                   KContacts::Address::Home | KContacts::Address::Pref,
                                   KContacts::Address::Home};

/*
    One entry of @p entries: a single entry whatever its type; otherwise, for
    each value of @p priority in turn, the first entry sharing a bit with it,
    until the choice is not empty; failing that the first entry.
*/
template<typename Entry, typename IsEmpty>
Entry choose(const QVector<Entry> &entries, const int (&priority)[4], IsEmpty isEmpty)
{
    if (entries.size() == 1) {
        return entries.first();
    }
    Entry chosen;
    // One shared bit is a match, so Pref alone is enough in the first round: a preferred home
    // number listed before a work number wins. Only the first match of a round is looked at; when
    // it is empty, the next value is tried.
    for (const int value : priority) {
        for (const Entry &entry : entries) {
            if (static_cast<int>(entry.type()) & value) {
                chosen = entry;
                break;
            }
        }
        if (!isEmpty(chosen)) {
            return chosen;
        }
    }
    // Reached when the entries have other types or the matches were empty; an empty list gives a
    // default entry.
    return entries.isEmpty() ? chosen : entries.first();
}

/// A copy of the owner's default identity, from a manager of its own that
/// does not save.
KIdentityManagement::Identity defaultIdentity()
{
    const KIdentityManagement::IdentityManager manager(true);
    return manager.defaultIdentity();
}
}

ContactData Corvani::contactDataFromItems(const Akonadi::Item::List &items, const QString &email)
{
    ContactData data;
    // Set before the search, so that a result without a match still carries the address.
    data.email = email;
    for (const Akonadi::Item &item : items) {
        // Asked first because payload() throws when the item holds no such contact.
        if (!item.hasPayload<KContacts::Addressee>()) {
            continue;
        }
        const KContacts::Addressee contact = item.payload<KContacts::Addressee>();
        // Compared exactly, upper and lower case included; the first contact with the address is
        // used and later ones are ignored.
        if (!contact.emails().contains(email)) {
            continue;
        }
        data.phoneNumber = choose(contact.phoneNumbers(), phonePriority, [](const KContacts::PhoneNumber &phone) {
                               return phone.number().isEmpty();
                           }).number();
        const KContacts::Address address = choose(contact.addresses(), addressPriority, [](const KContacts::Address &address) {
            return address.isEmpty();
        });
        data.street = address.street();
        data.locality = address.locality();
        data.country = address.country();
        data.region = address.region();
        data.postalCode = address.postalCode();
        break;
    }
    return data;
}

CorvaniContact::CorvaniContact(QObject *parent)
    : QObject(parent)
{
}

bool CorvaniContact::ownerExists() const
{
    return !defaultIdentity().isNull();
}

QString CorvaniContact::ownerEmail() const
{
    return defaultIdentity().primaryEmailAddress();
}

QString CorvaniContact::ownerFullName() const
{
    return defaultIdentity().fullName();
}

void CorvaniContact::fetchContact(const QString &email)
{
    // Needs at least one character on each side of the @: a@b passes, @b does not.
    static const QRegularExpression address(QStringLiteral(".+@.+"));
    if (!address.match(email).hasMatch()) {
        Q_EMIT contactFetched(ContactData());
        return;
    }

    auto *const job = new Akonadi::RecursiveItemFetchJob(Akonadi::Collection::root(), QStringList{KContacts::Addressee::mimeType()});
    // The contact is the payload; items that came back without it would be skipped when the result
    // is read.
    job->fetchScope().fetchFullPayload();
    job->fetchScope().setAncestorRetrieval(Akonadi::ItemFetchScope::Parent);
    job->setProperty(emailProperty, email);
    connect(job, &KJob::result, this, &CorvaniContact::searchContactResult);
    job->start();
}

void CorvaniContact::searchContactResult(KJob *job)
{
    // Runs inside the job's signal: nothing may escape.
    ContactData data;
    try {
        // A job of another type gives a null pointer here and counts as a search without items.
        const auto *const search = qobject_cast<Akonadi::RecursiveItemFetchJob *>(job);
        const Akonadi::Item::List items = search ? search->items() : Akonadi::Item::List();
        data = Corvani::contactDataFromItems(items, job->property(emailProperty).toString());
    } catch (const std::exception &e) {
        qWarning("Contact search failed: %s", e.what());
        data = ContactData();
        // The receiver still gets its answer after a failure, with the address filled in again.
        data.email = job->property(emailProperty).toString();
    }
    Q_EMIT contactFetched(data);
}

#include "moc_corvanicontact.cpp"
