/*
    The base class of every plug-in of the application. A plug-in is a
    QObject and an XML GUI client, so that it can add actions to the host's
    windows. It is never owned by a Qt parent: whoever created it deletes it.
*/

#ifndef ZORVEKPLUGIN_H
#define ZORVEKPLUGIN_H

#include "zvk_plugin_export.h"

#include <KXMLGUIClient>
#include <QObject>

class KToggleAction;
class QString;

namespace ZorvekPlugin
{

class AppInterface;
class ViewInterface;
class StatementInterface;
class ImportInterface;

class ZVK_PLUGIN_EXPORT Plugin : public QObject, public KXMLGUIClient
{
    Q_OBJECT

public:
    /// The parent is ignored on purpose (see the class comment); a null
    /// name gives an empty object name.
    Plugin(QObject *parent, const char *name);
    ~Plugin() override;

public Q_SLOTS:
    /// Called by the host when the plug-in joins the application.
    virtual void plug();
    /// Called by the host before the plug-in leaves the application.
    virtual void unplug();
    /// Called by the host after the application's settings changed.
    virtual void configurationChanged();

public:
    /// The toggle action of that name in this plug-in's action collection.
    /// A missing action, or one that does not toggle, is reported as a
    /// warning and gives a dummy shared by all plug-ins, so callers never get
    /// a null pointer.
    KToggleAction *toggleAction(const QString &name) const;

    /// The host interfaces of ZorvekPlugin::pluginInterfaces(). Each throws
    /// std::bad_alloc while the host has not set its pointer.
    AppInterface *appInterface() const;
    ViewInterface *viewInterface() const;
    StatementInterface *statementInterface() const;
    ImportInterface *importInterface() const;
};

} // namespace ZorvekPlugin

#endif
