/*
 * Sets up the QObject base; a parent, if given, deletes the object.
 */
#include "statementinterface.h"

#include <QString>

namespace ZorvekPlugin
{

StatementInterface::StatementInterface(QObject *parent, const char *name)
    : QObject(parent)
{
    setObjectName(QString::fromUtf8(name));
}

StatementInterface::~StatementInterface() = default;

} // namespace ZorvekPlugin
