/*
    A storage back end: reads a data file into a new storage manager and
    writes the engine's data set back. The host picks the back end by the
    format of the file it opens.
*/

#ifndef STORAGEPLUGIN_H
#define STORAGEPLUGIN_H

#include "zvk_plugin_export.h"

class CorvaniStorageMgr;
class QString;
class QUrl;

namespace ZorvekPlugin
{

class ZVK_PLUGIN_EXPORT StoragePlugin
{
public:
    StoragePlugin();
    virtual ~StoragePlugin();

    /// A new storage manager filled from the file, owned by the caller;
    /// null when the file cannot be read.
    virtual CorvaniStorageMgr *open(const QUrl &url) = 0;
    /// Writes the data set of the engine to the file; false on failure.
    virtual bool save(const QUrl &url) = 0;
    /// The name of the format, as shown to users.
    virtual QString formatName() const = 0;
    /// The usual file name extension of the format, without the dot.
    virtual QString fileExtension() const = 0;
};

} // namespace ZorvekPlugin

#endif
