/*
    What import and online-banking plug-ins may ask of the host when they
    hand over statements: the import itself, the account a statement belongs
    to, the account's online settings and the collected messages.
*/

#ifndef STATEMENTINTERFACE_H
#define STATEMENTINTERFACE_H

#include "zvk_plugin_export.h"

#include <QObject>

class CorvaniAccount;
class CorvaniKeyValueContainer;
class CorvaniStatement;
class QString;

namespace ZorvekPlugin
{

class ZVK_PLUGIN_EXPORT StatementInterface : public QObject
{
    Q_OBJECT

public:
    StatementInterface(QObject *parent, const char *name);
    ~StatementInterface() override;

    /// Imports the statement into the data set; silent skips the questions
    /// the host would ask. False when nothing was imported.
    virtual bool import(const CorvaniStatement &statement, bool silent) = 0;
    /// The id of the account whose key/value pair key has the value; empty
    /// when there is none. The plug-in reads the account through the engine.
    virtual QString accountId(const QString &key, const QString &value) const = 0;
    /// Stores the plug-in's online settings in the account.
    virtual void setAccountOnlineParameters(const CorvaniAccount &account, const CorvaniKeyValueContainer &parameters) const = 0;
    /// Forgets the messages collected by earlier imports.
    virtual void resetMessages() = 0;
    /// Shows the messages collected while importing the statements.
    virtual void showMessages(int statementCount) = 0;
};

} // namespace ZorvekPlugin

#endif
