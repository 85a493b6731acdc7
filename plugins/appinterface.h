/*
    What plug-ins may ask of the host application: the open file, the recent
    files, the caption and status bar, and a few application-wide actions.
    The host derives from it and fills ZorvekPlugin::pluginInterfaces().
*/

#ifndef APPINTERFACE_H
#define APPINTERFACE_H

#include "zvk_plugin_export.h"

#include <QObject>

class QString;
class QTimer;
class QUrl;
class QWidget;

namespace ZorvekPlugin
{

class ZVK_PLUGIN_EXPORT AppInterface : public QObject
{
    Q_OBJECT

public:
    AppInterface(QObject *parent, const char *name);
    ~AppInterface() override;

    /// The location of the open data file; empty when none is open.
    virtual QUrl filenameURL() const = 0;
    /// The file opened last, as remembered across sessions.
    virtual QUrl lastOpenedURL() = 0;
    /// Remembers the file as the one to open at the next start.
    virtual void writeLastUsedFile(const QString &fileName) = 0;
    /// Closes the open file and opens the given one.
    virtual void openRecentFile(const QUrl &url) = 0;
    /// Adds the file to the list of recent files.
    virtual void addToRecentFiles(const QUrl &url) = 0;
    /// Refreshes the main window's caption from the open file.
    virtual void updateCaption() = 0;
    /// Whether the open file is kept in a database rather than a file.
    virtual bool isDatabase() = 0;
    /// Whether the open file is in the application's own format.
    virtual bool isNativeFile() = 0;
    /// Whether a data file is open.
    virtual bool fileOpen() = 0;
    /// Runs the consistency check; the result is shown always, or only when
    /// it found something.
    virtual void consistencyCheck(bool alwaysDisplayResult) = 0;
    /// The timer that drives automatic saving; owned by the host.
    virtual QTimer *autosaveTimer() = 0;
    /// Shows the text in the main window's status bar.
    virtual void setStatusMessage(const QString &message) = 0;
    /// The main window, as parent of the plug-in's dialogs.
    virtual QWidget *mainWindow() const = 0;

Q_SIGNALS:
    /// A file action of a plug-in; host and plug-ins agree on the numbers.
    void zvkFilePlugin(unsigned int);
};

} // namespace ZorvekPlugin

#endif
