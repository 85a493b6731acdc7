/*
 * Passes the parent to QObject and sets the UTF-8 name as object name.
 */
#include "appinterface.h"

#include <QString>

namespace ZorvekPlugin
{

AppInterface::AppInterface(QObject *parent, const char *name)
    : QObject(parent)
{
    setObjectName(QString::fromUtf8(name));
}

AppInterface::~AppInterface() = default;

} // namespace ZorvekPlugin
