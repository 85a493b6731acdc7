/*
 * Holds the name that a cost centre adds to its base data.
 */
#ifndef CORVANICOSTCENTER_P_H
#define CORVANICOSTCENTER_P_H

#include "corvaniobject_p.h"

#include <QString>

class CorvaniCostCenterPrivate : public CorvaniObjectPrivate
{
public:
    QString m_name;
};

#endif
