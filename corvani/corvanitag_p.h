/*
 * Holds a tag's own data beside the common object part; a new tag starts open and black.
 */
#ifndef CORVANITAG_P_H
#define CORVANITAG_P_H

#include "corvaniobject_p.h"

#include <QColor>
#include <QString>

class CorvaniTagPrivate : public CorvaniObjectPrivate
{
public:
    QString m_name;
    bool m_closed = false;
    QColor m_tagColor = QColor(Qt::black);
    QString m_notes;
};

#endif
