#include "zorvekplugin.h"

#include "hostinterfaces.h"

#include <KActionCollection>
#include <KToggleAction>
#include <QString>

#include <new>

namespace
{
// Handed out for names that lead to no toggle action, so callers can connect
// and toggle without checking; toggling it affects nothing.
struct DummyToggleAction {
    KToggleAction action{QStringLiteral("Dummy"), nullptr};
};
Q_GLOBAL_STATIC(DummyToggleAction, dummyToggleAction)

template<typename T>
T *checked(T *pointer)
{
    if (!pointer) {
        throw std::bad_alloc();
    }
    return pointer;
}
}

namespace ZorvekPlugin
{

Plugin::Plugin(QObject *parent, const char *name)
    : QObject(nullptr)
{
    // Plug-ins are deleted by whoever created them, never by a Qt parent.
    Q_UNUSED(parent)
    setObjectName(QString::fromUtf8(name));
}

Plugin::~Plugin() = default;

void Plugin::plug()
{
}

void Plugin::unplug()
{
}

void Plugin::configurationChanged()
{
}

KToggleAction *Plugin::toggleAction(const QString &name) const
{
    KToggleAction *const dummy = &dummyToggleAction()->action;

    QAction *const action = actionCollection()->action(name);
    if (!action) {
        qWarning("Action with name '%s' not found!", qPrintable(name));
        return dummy;
    }
    auto *const toggle = qobject_cast<KToggleAction *>(action);
    if (!toggle) {
        qWarning("Action '%s' is not of type KToggleAction", qPrintable(name));
        return dummy;
    }
    return toggle;
}

AppInterface *Plugin::appInterface() const
{
    return checked(pluginInterfaces().appInterface);
}

ViewInterface *Plugin::viewInterface() const
{
    return checked(pluginInterfaces().viewInterface);
}

StatementInterface *Plugin::statementInterface() const
{
    return checked(pluginInterfaces().statementInterface);
}

ImportInterface *Plugin::importInterface() const
{
    return checked(pluginInterfaces().importInterface);
}

} // namespace ZorvekPlugin
