/*
    The least a host or an online plug-in has to write to get objects of the
    abstract classes, for the tests of construction and meta-object glue.
*/

#ifndef ZVK_PLUGIN_TESTS_STUBS_H
#define ZVK_PLUGIN_TESTS_STUBS_H

#include "appinterface.h"
#include "importinterface.h"
#include "statementinterface.h"
#include "testonlineplugin.h"
#include "viewinterface.h"

#include <QString>
#include <QUrl>

// The tests' online plug-in, offering nothing.
class StubOnlinePlugin : public TestOnlinePlugin
{
public:
    using TestOnlinePlugin::TestOnlinePlugin;
};

// Has no Q_OBJECT, so metaObject() still reports AppInterface; adding one would change the class
// name that metaObjectGlue() reads. The overrides do nothing or return an empty, false or null
// value, with one exception.
class StubAppInterface : public ZorvekPlugin::AppInterface
{
public:
    // Hands both on unchanged, since the tests check what the base class does with the parent and
    // the name, null included.
    StubAppInterface(QObject *parent, const char *name)
        : AppInterface(parent, name)
    {
    }
    QUrl filenameURL() const override
    {
        return {};
    }
    QUrl lastOpenedURL() override
    {
        return {};
    }
    void writeLastUsedFile(const QString &) override
    {
    }
    void openRecentFile(const QUrl &) override
    {
    }
    void addToRecentFiles(const QUrl &) override
    {
    }
    void updateCaption() override
    {
    }
    bool isDatabase() override
    {
        return false;
    }
    bool isNativeFile() override
    {
        // The exception: a caller that asks is told yes, although there is no file and
        // filenameURL() is empty.
        return true;
    }
    bool fileOpen() override
    {
        return false;
    }
    void consistencyCheck(bool) override
    {
    }
    QTimer *autosaveTimer() override
    {
        return nullptr;
    }
    void setStatusMessage(const QString &) override
    {
    }
    QWidget *mainWindow() const override
    {
        return nullptr;
    }
};

// No override keeps or deletes what it is given, so a widget passed to addView() stays with its
// caller.
class StubViewInterface : public ZorvekPlugin::ViewInterface
{
public:
    StubViewInterface(QObject *parent, const char *name)
        : ViewInterface(parent, name)
    {
    }
    void refreshViews() override
    {
    }
    void addView(QWidget *, const QString &, int, const QString &) override
    {
    }
    void removeView(int) override
    {
    }
};

// Takes in no statement: import() gives false and accountId() an empty string whatever the
// arguments are, so no result depends on earlier calls.
class StubStatementInterface : public ZorvekPlugin::StatementInterface
{
public:
    StubStatementInterface(QObject *parent, const char *name)
        : StatementInterface(parent, name)
    {
    }
    bool import(const CorvaniStatement &, bool) override
    {
        return false;
    }
    QString accountId(const QString &, const QString &) const override
    {
        return {};
    }
    void setAccountOnlineParameters(const CorvaniAccount &, const CorvaniKeyValueContainer &) const override
    {
    }
    void resetMessages() override
    {
    }
    void showMessages(int) override
    {
    }
};

// selectFile() opens no dialog and returns an empty string at once, so a test can't block on user
// input.
class StubImportInterface : public ZorvekPlugin::ImportInterface
{
public:
    StubImportInterface(QObject *parent, const char *name)
        : ImportInterface(parent, name)
    {
    }
    QString selectFile(const QString &, const QString &, const QString &, QWidget *) const override
    {
        return {};
    }
};

#endif
