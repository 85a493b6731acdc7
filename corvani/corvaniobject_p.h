/*
    Private part shared by every record: the id. Each record's own private
    class derives from it.
*/

#ifndef CORVANIOBJECT_P_H
#define CORVANIOBJECT_P_H

#include <QString>

class CorvaniObjectPrivate
{
public:
    CorvaniObjectPrivate() = default;
    CorvaniObjectPrivate(const CorvaniObjectPrivate &) = default;
    CorvaniObjectPrivate &operator=(const CorvaniObjectPrivate &) = delete;
    virtual ~CorvaniObjectPrivate();

    QString m_id;
};

#endif
