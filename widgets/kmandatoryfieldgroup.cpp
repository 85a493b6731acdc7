/*
 * Keeps an OK button disabled until the enabled widgets of a group are filled in. add() connects a
 * widget's change signal to changed(), colours its field and lists it. From then on input runs
 * changed(), which asks isMissing() about the listed widgets, sets the button and emits both
 * stateChanged() signals. The external state is one more condition, set by the caller. Widgets and
 * button are held by guarded pointers, so entries of destroyed widgets have to be dropped or
 * skipped before use.
 */
#include "kmandatoryfieldgroup.h"

#include "ionlinejobedit.h"
#include "zorvekpayeecombo.h"
#include "zorvektextedit.h"

#include "zorveksettings.h"

#include <KComboBox>
#include <KLineEdit>
#include <KUrlRequester>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QList>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

class KMandatoryFieldGroupPrivate
{
public:
    /// Not owned: a widget destroyed while in the group turns null here and
    /// is dropped at the next look.
    QList<QPointer<QWidget>> widgets;
    QPointer<QPushButton> okButton;
    // A new group without widgets counts as satisfied.
    bool enabled = true;
    bool externalMandatoryState = true;

    void dropDestroyed()
    {
        // A QPointer whose widget was destroyed equals a null one, so this takes out the dead
        // entries in one go.
        widgets.removeAll(QPointer<QWidget>());
    }

    int indexOf(const QWidget *widget) const
    {
        for (int i = 0; i < widgets.size(); ++i) {
            if (widgets.at(i) == widget) {
                return i;
            }
        }
        return -1;
    }

    static bool isMissing(QWidget *widget);
};

// The first class that fits decides. A type without a branch, such as the spin box that add()
// accepts, is never missing; its signal merely runs the check again.
bool KMandatoryFieldGroupPrivate::isMissing(QWidget *widget)
{
    if (auto *payees = qobject_cast<ZorvekPayeeCombo *>(widget)) {
        return !payees->lineEdit() || payees->lineEdit()->text().isEmpty();
    }
    if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        // The partial state stands for "not answered yet"; checked and unchecked both count as an
        // answer.
        return check->checkState() == Qt::PartiallyChecked;
    }
    if (auto *combo = qobject_cast<KComboBox *>(widget)) {
        return combo->currentText().isEmpty();
    }
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        return edit->text().isEmpty();
    }
    if (auto *list = qobject_cast<QListWidget *>(widget)) {
        return list->selectedItems().isEmpty();
    }
    if (auto *url = qobject_cast<KUrlRequester *>(widget)) {
        return url->text().isEmpty();
    }
    if (auto *text = qobject_cast<ZorvekTextEdit *>(widget)) {
        return !text->isValid();
    }
    if (auto *editor = qobject_cast<IonlineJobEdit *>(widget)) {
        return !editor->isValid();
    }
    return false;
}

KMandatoryFieldGroup::KMandatoryFieldGroup(QObject *parent)
    : QObject(parent)
    , d(new KMandatoryFieldGroupPrivate)
{
}

KMandatoryFieldGroup::~KMandatoryFieldGroup()
{
    delete d;
}

void KMandatoryFieldGroup::add(QWidget *widget)
{
    if (!widget) {
        return;
    }
    d->dropDestroyed();
    // Adding a widget again would connect its signals a second time and list it twice.
    if (d->indexOf(widget) >= 0) {
        return;
    }

    bool colour = true;
    if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        connect(check, &QCheckBox::clicked, this, &KMandatoryFieldGroup::changed);
    } else if (auto *combo = qobject_cast<KComboBox *>(widget)) {
        // An editable combo reports each change of its text; without a KLineEdit the signals of
        // the list are used instead.
        if (auto *edit = qobject_cast<KLineEdit *>(combo->lineEdit())) {
            connect(edit, &QLineEdit::textChanged, this, &KMandatoryFieldGroup::changed);
        } else {
            connect(combo, QOverload<int>::of(&QComboBox::highlighted), this, &KMandatoryFieldGroup::changed);
            // highlighted comes while the list is browsed, before the choice
            // is taken; the check must also see the entry finally chosen.
            connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &KMandatoryFieldGroup::changed);
        }
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        connect(edit, &QLineEdit::textChanged, this, &KMandatoryFieldGroup::changed);
    } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &KMandatoryFieldGroup::changed);
    } else if (auto *list = qobject_cast<QListWidget *>(widget)) {
        connect(list, &QListWidget::itemSelectionChanged, this, &KMandatoryFieldGroup::changed);
    } else if (auto *url = qobject_cast<KUrlRequester *>(widget)) {
        connect(url, &KUrlRequester::textChanged, this, &KMandatoryFieldGroup::changed);
    } else if (auto *text = qobject_cast<ZorvekTextEdit *>(widget)) {
        connect(text, &QTextEdit::textChanged, this, &KMandatoryFieldGroup::changed);
    } else if (qobject_cast<IonlineJobEdit *>(widget)) {
        // An editor of a plug-in keeps its own colours.
        connect(widget, SIGNAL(validityChanged(bool)), this, SLOT(changed()));
        colour = false;
    } else {
        // An unsupported widget is never listed, so it cannot hold the button back.
        qWarning("MandatoryFieldGroup: unsupported class %s", widget->metaObject()->className());
        return;
    }

    if (colour) {
        const QBrush required(ZorvekSettings::schemeColor(SchemeColor::FieldRequired));
        // Starts from the widget's own palette, so that its other colours stay as they are.
        QPalette palette = widget->palette();
        palette.setBrush(QPalette::Base, required);
        // A combo without an edit is painted as a button, not as a field.
        auto *const combo = qobject_cast<QComboBox *>(widget);
        if (combo && !combo->isEditable()) {
            palette.setBrush(QPalette::Button, required);
        }
        widget->setPalette(palette);
    }
    d->widgets.append(widget);
    changed();
}

void KMandatoryFieldGroup::remove(QWidget *widget)
{
    if (!widget) {
        return;
    }
    widget->setPalette(QApplication::palette());
    d->dropDestroyed();
    const int index = d->indexOf(widget);
    if (index >= 0) {
        d->widgets.removeAt(index);
    }
    changed();
}

void KMandatoryFieldGroup::removeAll()
{
    // remove() ignores null, so the entry of a destroyed widget would keep the loop below from
    // ending.
    d->dropDestroyed();
    while (!d->widgets.isEmpty()) {
        remove(d->widgets.first());
    }
}

void KMandatoryFieldGroup::setOkButton(QPushButton *button)
{
    // The group no longer governs the old button, which would otherwise stay disabled if a field
    // was missing just then.
    if (d->okButton && d->okButton != button) {
        d->okButton->setEnabled(true);
    }
    d->okButton = button;
    changed();
}

bool KMandatoryFieldGroup::isEnabled() const
{
    // The result of the last changed(), not a fresh check.
    return d->enabled;
}

void KMandatoryFieldGroup::setExternalMandatoryState(bool state)
{
    if (d->externalMandatoryState != state) {
        d->externalMandatoryState = state;
        changed();
    }
}

void KMandatoryFieldGroup::changed()
{
    d->dropDestroyed();
    // Starting from the external state lets a false there keep the button disabled, however well
    // the widgets are filled.
    bool result = d->externalMandatoryState;
    for (const QPointer<QWidget> &widget : qAsConst(d->widgets)) {
        // A disabled widget cannot be filled in and is not required; Qt also reports a widget as
        // disabled when its parent is.
        if (widget->isEnabled() && KMandatoryFieldGroupPrivate::isMissing(widget)) {
            result = false;
            break;
        }
    }
    if (d->okButton) {
        d->okButton->setEnabled(result);
    }
    // Stored before the signals, so that a slot calling isEnabled() gets the new result. Both
    // signals come on every call, even when the result is the same as before.
    d->enabled = result;
    Q_EMIT stateChanged();
    Q_EMIT stateChanged(result);
}

// Unlike removeAll(), this also lets go of the OK button and emits no stateChanged(). The external
// state stays as it was set.
void KMandatoryFieldGroup::clear()
{
    for (const QPointer<QWidget> &widget : qAsConst(d->widgets)) {
        // Destroyed widgets have not been dropped here, so an entry can be null.
        if (widget) {
            widget->setPalette(QApplication::palette());
        }
    }
    d->widgets.clear();
    if (d->okButton) {
        d->okButton->setEnabled(true);
        d->okButton = nullptr;
        d->enabled = true;
    }
}
