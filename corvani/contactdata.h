/*
    The contact data that the desktop's personal-information store holds for
    one e-mail address: the address searched, one phone number and one
    postal address. The two spare fields are the host's; the lookup leaves
    them empty.
*/

#ifndef CONTACTDATA_H
#define CONTACTDATA_H

#include <QMetaType>
#include <QString>

struct ContactData {
    QString email;
    QString phoneNumber;
    QString street;
    QString spare1;
    QString spare2;
    QString locality;
    QString country;
    QString region;
    QString postalCode;
};

Q_DECLARE_METATYPE(ContactData)

#endif
