// A plug-in library whose root object is not a plug-in factory.

#include <QObject>

class NotAFactory : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.zorvek.test.NotAFactory" FILE "zvktestnotafactory.json")
};

#include "notafactory.moc"
