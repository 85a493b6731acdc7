// A plug-in whose metadata can be read but which cannot be loaded: it needs
// a variable that no library defines, so the dynamic loader refuses it.

#include "testtaskfactory.h"

#include <KPluginFactory>

extern "C" int zvkTestSymbolThatNoLibraryDefines;

class UnloadableTaskFactory : public TestTaskFactory
{
public:
    UnloadableTaskFactory(QObject *parent, const QVariantList &)
        : TestTaskFactory(parent, QStringLiteral("zvktestunloadable"), QString(), {QStringLiteral("org.zorvek.test.unloadable")}, {})
    {
        ++zvkTestSymbolThatNoLibraryDefines;
    }
};

K_PLUGIN_CLASS_WITH_JSON(UnloadableTaskFactory, "zvktestunloadable.json")

#include "unloadable.moc"
