/*
 * Holds the pairs of one container, sorted by key.
 */
#ifndef CORVANIKEYVALUECONTAINER_P_H
#define CORVANIKEYVALUECONTAINER_P_H

#include <QMap>
#include <QString>

class CorvaniKeyValueContainerPrivate
{
public:
    QMap<QString, QString> m_kvp;
};

#endif
