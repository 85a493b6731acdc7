// Lists its one id as a string instead of an array, so it offers nothing,
// although its factory would make the task.

#include "testtaskfactory.h"

#include <KPluginFactory>

class StringIdsTaskFactory : public TestTaskFactory
{
public:
    StringIdsTaskFactory(QObject *parent, const QVariantList &)
        : TestTaskFactory(parent, QStringLiteral("zvkteststringids"), QString(), {QStringLiteral("org.zorvek.test.stringid")}, {})
    {
    }
};

K_PLUGIN_CLASS_WITH_JSON(StringIdsTaskFactory, "zvkteststringids.json")

#include "tasksstringids.moc"
