/*
    What an import plug-in offers: the file format it reads and the import of
    one file. The statements it builds go to the host through
    ZorvekPlugin::StatementInterface.
*/

#ifndef IMPORTERPLUGIN_H
#define IMPORTERPLUGIN_H

#include "zvk_plugin_export.h"

class QString;

namespace ZorvekPlugin
{

class ZVK_PLUGIN_EXPORT ImporterPlugin
{
public:
    ImporterPlugin();
    virtual ~ImporterPlugin();

    /// The name of the format, as shown to users.
    virtual QString formatName() const = 0;

    /// The file dialog filter of the format, e.g. "*.ofx".
    virtual QString formatFilenameFilter() const = 0;

    /// Whether the file looks like one of this format.
    virtual bool isMyFormat(const QString &filename) const = 0;

    /// Reads the file and hands its statements to the host; false on failure.
    virtual bool import(const QString &filename) = 0;

    /// What went wrong in the last import; empty after a success.
    virtual QString lastError() const = 0;
};

} // namespace ZorvekPlugin

#endif
