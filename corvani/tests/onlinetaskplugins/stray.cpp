// A task plug-in outside the plug-in search path, beside the tests' current
// folder: it must never be loaded.

#include "testtaskfactory.h"

#include <KPluginFactory>

class StrayTaskFactory : public TestTaskFactory
{
public:
    StrayTaskFactory(QObject *parent, const QVariantList &)
        : TestTaskFactory(parent, QStringLiteral("zvkteststray"), QString(), {QStringLiteral("org.zorvek.test.stray")}, {})
    {
    }
};

K_PLUGIN_CLASS_WITH_JSON(StrayTaskFactory, "zvkteststray.json")

#include "stray.moc"
