/*
 * Gives the abstract view interface its QObject parent, object name and out-of-line destructor.
 */
#include "viewinterface.h"

#include <QString>

namespace ZorvekPlugin
{

ViewInterface::ViewInterface(QObject *parent, const char *name)
    : QObject(parent)
{
    setObjectName(QString::fromUtf8(name));
}

ViewInterface::~ViewInterface() = default;

} // namespace ZorvekPlugin
