/*
    What import plug-ins may ask of the host before they read a file: the
    choice of the file, in the host's own dialog.
*/

#ifndef IMPORTINTERFACE_H
#define IMPORTINTERFACE_H

#include "zvk_plugin_export.h"

#include <QObject>

class QString;
class QWidget;

namespace ZorvekPlugin
{

class ZVK_PLUGIN_EXPORT ImportInterface : public QObject
{
    Q_OBJECT

public:
    ImportInterface(QObject *parent, const char *name);
    ~ImportInterface() override;

    /// Lets the user pick a file under the title, starting in path and
    /// offering the name filter mask; an empty string when cancelled.
    virtual QString selectFile(const QString &title, const QString &path, const QString &mask, QWidget *parent) const = 0;
};

} // namespace ZorvekPlugin

#endif
