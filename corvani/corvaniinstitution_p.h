/*
 * Holds the fields behind an institution; its implicit copy constructor is what the copying
 * constructors of CorvaniInstitution rely on.
 */
#ifndef CORVANIINSTITUTION_P_H
#define CORVANIINSTITUTION_P_H

#include "corvaniobject_p.h"

#include <QString>
#include <QStringList>

class CorvaniInstitutionPrivate : public CorvaniObjectPrivate
{
public:
    QString m_name;
    QString m_town;
    QString m_street;
    QString m_postcode;
    QString m_telephone;
    QString m_manager;
    QString m_sortcode;
    QStringList m_accountList;
};

#endif
