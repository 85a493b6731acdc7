/*
    Tracks the required fields of a form: each widget added is painted in
    the required-field colour, every change of one re-checks all of them, and
    an OK button handed to the group is enabled only while every enabled
    required widget is filled. Online-job editors of plug-ins take part
    through their validity.

    The group owns neither its widgets nor its button; one that is destroyed
    while the group lives simply drops out.

    GUI thread only.
*/

#ifndef KMANDATORYFIELDGROUP_H
#define KMANDATORYFIELDGROUP_H

#include "zvk_widgets_export.h"

#include <QObject>

class KMandatoryFieldGroupPrivate;
class QPushButton;
class QWidget;

class ZVK_WIDGETS_EXPORT KMandatoryFieldGroup : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(KMandatoryFieldGroup)

public:
    explicit KMandatoryFieldGroup(QObject *parent = nullptr);
    ~KMandatoryFieldGroup() override;

    /// Makes @p widget a required field; kinds the group cannot check are
    /// refused with a warning.
    void add(QWidget *widget);
    /// Gives @p widget the application's palette and takes it out of the
    /// group.
    void remove(QWidget *widget);
    void removeAll();
    /// The button to enable while the group is filled; a button set before
    /// is enabled and forgotten.
    void setOkButton(QPushButton *button);
    /// The result of the last check.
    bool isEnabled() const;

Q_SIGNALS:
    /// After every check.
    void stateChanged();
    void stateChanged(bool state);

public Q_SLOTS:
    /// Forgets widgets and button, restoring the widgets' palette and
    /// enabling the button; no check runs.
    void clear();
    /// Re-checks every widget.
    void changed();
    /// A condition from outside; while false the group is not filled.
    void setExternalMandatoryState(bool state);

private:
    KMandatoryFieldGroupPrivate *const d;
};

#endif
