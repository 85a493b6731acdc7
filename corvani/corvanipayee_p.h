/*
 * Holds the field values of a payee record as plain data; a new one starts with matching off and
 * with case ignored for its match key.
 */
#ifndef CORVANIPAYEE_P_H
#define CORVANIPAYEE_P_H

#include "corvaniobject_p.h"

#include <QString>

class CorvaniPayeePrivate : public CorvaniObjectPrivate
{
public:
    QString m_name;
    QString m_address;
    QString m_city;
    QString m_state;
    QString m_postcode;
    QString m_telephone;
    QString m_email;
    QString m_notes;
    bool m_matchingEnabled = false;
    bool m_usingMatchKey = false;
    bool m_matchKeyIgnoreCase = true;
    QString m_matchKey;
    QString m_defaultAccountId;
    QString m_reference;
};

#endif
