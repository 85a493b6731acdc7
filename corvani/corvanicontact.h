/*
    Personal data from the desktop for the host: the owner's default e-mail
    identity, read at once, and the phone number and postal address that the
    personal-information store keeps for an e-mail address, searched in the
    background and delivered through contactFetched().

    Of a contact's phone entries the work or preferred one is taken before a
    home one, and likewise of its postal addresses; a single entry is taken
    whatever its type. The first contact in the store's order that lists the
    address exactly (letter case included) answers.
*/

#ifndef CORVANICONTACT_H
#define CORVANICONTACT_H

#include "zvk_corvani_export.h"

#include "contactdata.h"

#include <QObject>
#include <QString>

class KJob;

class ZVK_CORVANI_EXPORT CorvaniContact : public QObject
{
    Q_OBJECT

public:
    explicit CorvaniContact(QObject *parent = nullptr);

    /// Whether the owner has a default identity that is not empty.
    bool ownerExists() const;
    /// The default identity's primary e-mail address.
    QString ownerEmail() const;
    /// The default identity's full name.
    QString ownerFullName() const;

Q_SIGNALS:
    /// The answer to one fetchContact() call.
    void contactFetched(const ContactData &identity);

public Q_SLOTS:
    /**
     * Searches the store for the contact with @p email. Something that is
     * no e-mail address (no text on both sides of an at sign) is answered at
     * once with empty data; otherwise the answer follows once the search
     * has finished, holding at least the address.
     */
    void fetchContact(const QString &email);

private Q_SLOTS:
    void searchContactResult(KJob *job);
};

#endif
