/*
    What an online-banking plug-in offers for accounts: the protocols it
    speaks, a settings page per account and the mapping of an account to
    the bank's account.
*/

#ifndef ONLINEPLUGIN_H
#define ONLINEPLUGIN_H

#include "zvk_plugin_export.h"

class CorvaniAccount;
class CorvaniKeyValueContainer;
class QString;
class QStringList;
class QWidget;

namespace ZorvekPlugin
{

class ZVK_PLUGIN_EXPORT OnlinePlugin
{
public:
    OnlinePlugin();
    virtual ~OnlinePlugin();

    /// Appends the names of the online-banking protocols the plug-in speaks.
    virtual void protocols(QStringList &protocolList) const = 0;

    /// A page for the account's online settings, owned by the caller, or
    /// null; tabName receives the page's title.
    virtual QWidget *accountConfigTab(const CorvaniAccount &account, QString &tabName) = 0;

    /// Reads the settings the page returned by accountConfigTab() holds into
    /// settings. False when the page holds nothing to keep.
    virtual bool onlineBankingSettings(CorvaniKeyValueContainer &settings) = 0;

    /// Lets the user pick the bank's account for the account; the choice is
    /// written into settings. False when the user cancelled.
    virtual bool mapAccount(const CorvaniAccount &account, CorvaniKeyValueContainer &settings) = 0;

    /// Fetches the account's statements from the bank. moreAccounts tells
    /// that further calls follow, so that a session can stay open.
    virtual bool updateAccount(const CorvaniAccount &account, bool moreAccounts) = 0;
};

} // namespace ZorvekPlugin

#endif
