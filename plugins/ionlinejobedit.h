/*
    The base of the widgets with which online plug-ins edit an online job.
    Forms reach an editor by the interface id
    "org.zorvek.plugin.ionlinejobedit" (a qobject_cast to IonlineJobEdit)
    and follow whether it holds a job that can be sent.
*/

#ifndef IONLINEJOBEDIT_H
#define IONLINEJOBEDIT_H

#include "zvk_plugin_export.h"

#include <QWidget>

class IonlineJobEdit;
// Declared before the class so that the class itself answers to the id and
// every editor derived from it does without declaring anything.
Q_DECLARE_INTERFACE(IonlineJobEdit, "org.zorvek.plugin.ionlinejobedit")

class ZVK_PLUGIN_EXPORT IonlineJobEdit : public QWidget
{
    Q_OBJECT
    Q_INTERFACES(IonlineJobEdit)

public:
    explicit IonlineJobEdit(QWidget *parent = nullptr);
    ~IonlineJobEdit() override;

    /// True while the editor holds a job that can be sent.
    virtual bool isValid() const = 0;

Q_SIGNALS:
    /// Emitted when the answer of isValid() changes.
    void validityChanged(bool valid);
};

#endif
