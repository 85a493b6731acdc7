// The main test plug-in: its factory makes the task factory only for the
// keyword its metadata names, and the task factory makes a credit transfer
// and two plain tasks; a fourth listed id it does not make.

#include "testtaskfactory.h"

#include <KPluginFactory>

class KeywordTasksFactory : public KPluginFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KPluginFactory_iid FILE "zvktesttasks.json")
    Q_INTERFACES(KPluginFactory)

protected:
    QObject *create(const char *iface, QWidget *parentWidget, QObject *parent, const QVariantList &args, const QString &keyword) override
    {
        Q_UNUSED(iface)
        Q_UNUSED(parentWidget)
        Q_UNUSED(args)
        if (keyword != QLatin1String("tasks")) {
            return nullptr;
        }
        return new TestTaskFactory(parent,
                                   QStringLiteral("zvktesttasks"),
                                   keyword,
                                   {QStringLiteral("org.zorvek.test.note"), QStringLiteral("org.zorvek.test.shared")},
                                   {QStringLiteral("org.zorvek.test.transfer")});
    }
};

#include "taskskeyword.moc"
