/*
 * Gives the QObject base its parent and its object name, read as UTF-8.
 */
#include "importinterface.h"

#include <QString>

namespace ZorvekPlugin
{

ImportInterface::ImportInterface(QObject *parent, const char *name)
    : QObject(parent)
{
    setObjectName(QString::fromUtf8(name));
}

ImportInterface::~ImportInterface() = default;

} // namespace ZorvekPlugin
