// A second plug-in offering one id that the main test plug-in offers too,
// made through a factory without keyword.

#include "testtaskfactory.h"

#include <KPluginFactory>

class SharedTaskFactory : public TestTaskFactory
{
public:
    SharedTaskFactory(QObject *parent, const QVariantList &)
        : TestTaskFactory(parent, QStringLiteral("zvktestshared"), QString(), {QStringLiteral("org.zorvek.test.shared")}, {})
    {
    }
};

K_PLUGIN_CLASS_WITH_JSON(SharedTaskFactory, "zvktestshared.json")

#include "tasksshared.moc"
