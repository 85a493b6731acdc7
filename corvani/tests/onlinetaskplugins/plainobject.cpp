// A plug-in factory whose object does not implement the task factory
// interface.

#include <KPluginFactory>

#include <QObject>

class PlainObject : public QObject
{
    Q_OBJECT

public:
    PlainObject(QObject *parent, const QVariantList &)
        : QObject(parent)
    {
    }
};

K_PLUGIN_CLASS_WITH_JSON(PlainObject, "zvktestplainobject.json")

#include "plainobject.moc"
