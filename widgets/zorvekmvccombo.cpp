/*
 * Keeps the visible text, the current index and the cached id of a combo in step. Choosing from
 * the list runs activated(), which stores and announces the id; typed text is settled in
 * focusOutEvent(). There, text that names no entry goes through checkCurrentText() and
 * requestCreation() to a createItem receiver, or is cleared when there is none, and the index then
 * follows the text. The flags and the id these steps share live in the private object.
 */
#include "zorvekmvccombo.h"
#include "zorvekmvccombo_p.h"

#include "ktagcontainer.h"

#include <KLineEdit>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QStandardItemModel>

ZorvekMVCComboPrivate::~ZorvekMVCComboPrivate() = default;

ZorvekMVCCombo::ZorvekMVCCombo(QWidget *parent)
    : KComboBox(parent)
    , d_ptr(new ZorvekMVCComboPrivate)
{
    init(false);
}

ZorvekMVCCombo::ZorvekMVCCombo(bool editable, QWidget *parent)
    : KComboBox(editable, parent)
    , d_ptr(new ZorvekMVCComboPrivate)
{
    init(true);
}

// Takes ownership of dd, which must come from new: the destructor deletes it, through its virtual
// destructor.
ZorvekMVCCombo::ZorvekMVCCombo(ZorvekMVCComboPrivate &dd, QWidget *parent)
    : KComboBox(parent)
    , d_ptr(&dd)
{
    init(false);
}

ZorvekMVCCombo::ZorvekMVCCombo(ZorvekMVCComboPrivate &dd, bool editable, QWidget *parent)
    : KComboBox(editable, parent)
    , d_ptr(&dd)
{
    init(true);
}

ZorvekMVCCombo::~ZorvekMVCCombo()
{
    delete d_ptr;
}

void ZorvekMVCCombo::init(bool withCompleter)
{
    view()->setAlternatingRowColors(true);
    // The slot hides the signal of the same name, so a plain activated() call in this class
    // announces an id without emitting QComboBox::activated.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &ZorvekMVCCombo::activated);
    if (!withCompleter) {
        return;
    }
    // Made for a non-editable combo too, so that its settings hold once the
    // combo turns editable; typed text must never become an entry without
    // an id either way.
    Q_D(ZorvekMVCCombo);
    makeCompleter();
    if (lineEdit()) {
        setCompleter(d->completer);
    }
    setInsertPolicy(QComboBox::NoInsert);
}

void ZorvekMVCCombo::makeCompleter()
{
    Q_D(ZorvekMVCCombo);
    if (!d->completer) {
        // Owned by the combo, not by the line edit, so it outlives a switch to non-editable and
        // serves again later.
        d->completer = new QCompleter(model(), this);
        d->completer->setCaseSensitivity(Qt::CaseInsensitive);
    }
}

void ZorvekMVCCombo::activated(int index)
{
    Q_D(ZorvekMVCCombo);
    const QVariant data = itemData(index);
    if (data.isValid()) {
        d->id = data.toString();
        Q_EMIT itemSelected(d->id);
    }
}

QString ZorvekMVCCombo::selectedItem() const
{
    Q_D(const ZorvekMVCCombo);
    const QVariant data = itemData(currentIndex());
    if (data.isValid()) {
        d->id = data.toString();
    } else {
        d->id.clear();
    }
    return d->id;
}

void ZorvekMVCCombo::setSelectedItem(const QString &id)
{
    Q_D(ZorvekMVCCombo);
    d->id = id;
    setCurrentIndex(indexOfId(id));
}

int ZorvekMVCCombo::indexOfId(const QString &id) const
{
    for (int row = 0, rows = count(); row < rows; ++row) {
        const QVariant data = itemData(row);
        // Without the validity check an entry that has no id would match an empty id, since an
        // invalid QVariant converts to an empty string.
        if (data.isValid() && data.toString() == id) {
            return row;
        }
    }
    return -1;
}

void ZorvekMVCCombo::setEditable(bool editable)
{
    Q_D(ZorvekMVCCombo);
    KComboBox::setEditable(editable);
    if (!editable) {
        return;
    }
    // The line edit exists only after the base call and starts with Qt's default completer, which
    // ours replaces.
    makeCompleter();
    setCompleter(d->completer);
}

void ZorvekMVCCombo::setSubstringSearch(bool enabled)
{
    Q_D(ZorvekMVCCombo);
    if (!d->completer) {
        return;
    }
    // Inline completion can only append to the typed text, so matching "mart" inside "Smart" needs
    // the pop-up. The model is set again in case the combo was given another one.
    d->completer->setCompletionMode(QCompleter::PopupCompletion);
    d->completer->setModel(model());
    d->completer->setFilterMode(enabled ? Qt::MatchContains : Qt::MatchStartsWith);
}

void ZorvekMVCCombo::setSubstringSearchForChildren(QWidget *widget, bool enabled)
{
    if (!widget) {
        return;
    }
    const auto combos = widget->findChildren<ZorvekMVCCombo *>();
    for (ZorvekMVCCombo *combo : combos) {
        combo->setSubstringSearch(enabled);
    }
}

void ZorvekMVCCombo::setPlaceholderText(const QString &text) const
{
    if (auto *edit = qobject_cast<KLineEdit *>(lineEdit())) {
        edit->setPlaceholderText(text);
    }
}

void ZorvekMVCCombo::setCurrentText(const QString &text)
{
    // Renames the entry in the model and leaves its id alone, unlike the QComboBox method of this
    // name, which selects or edits.
    setItemText(currentIndex(), text);
}

void ZorvekMVCCombo::setCurrentText()
{
    setItemText(currentIndex(), QString());
}

void ZorvekMVCCombo::protectItem(int row, bool protect)
{
    auto *items = qobject_cast<QStandardItemModel *>(model());
    QStandardItem *item = items ? items->item(row) : nullptr;
    if (item) {
        item->setSelectable(!protect);
    }
}

void ZorvekMVCCombo::addEntry(const QString &text, const QString &id)
{
    int row = 0;
    const int rows = count();
    // Equal texts are passed over, so a duplicate lands after the existing ones. By character
    // codes "Zoo" precedes "apple".
    while (row < rows && QString::compare(itemText(row), text, Qt::CaseSensitive) <= 0) {
        ++row;
    }
    insertItem(row, QIcon(), text, id);
}

void ZorvekMVCCombo::setCurrentTextById(const QString &id)
{
    // Cleared first, so an empty or unknown id leaves a blank field; the current index then stays
    // as it was.
    clearEditText();
    if (id.isEmpty()) {
        return;
    }
    const int row = indexOfId(id);
    if (row < 0) {
        return;
    }
    const QString text = itemText(row);
    setCompletedText(text);
    setEditText(text);
    setCurrentIndex(row);
}

QString ZorvekMVCCombo::requestCreation(const QString &text)
{
    QString id;
    Q_EMIT objectCreation(true);
    Q_EMIT createItem(text, id);
    Q_EMIT objectCreation(false);
    // A declined request must not leave an entry that selects nothing.
    if (!id.isEmpty()) {
        addEntry(text, id);
    }
    setCurrentTextById(id);
    return id;
}

void ZorvekMVCCombo::checkCurrentText()
{
    Q_D(ZorvekMVCCombo);
    const QString text = currentText();
    // Case counts: "rent" does not match an entry "Rent" and is offered as a new record.
    if (findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
        return;
    }
    d->id = requestCreation(text);
}

void ZorvekMVCCombo::connectNotify(const QMetaMethod &signal)
{
    Q_D(ZorvekMVCCombo);
    if (signal == QMetaMethod::fromSignal(&ZorvekMVCCombo::createItem)) {
        d->canCreateObjects = true;
    }
    KComboBox::connectNotify(signal);
}

void ZorvekMVCCombo::disconnectNotify(const QMetaMethod &signal)
{
    Q_D(ZorvekMVCCombo);
    // Another receiver may remain, and a disconnection of everything comes
    // with an invalid method. The connections cannot be asked from here (the
    // sender is locked): they are asked when it matters.
    if (!signal.isValid() || signal == QMetaMethod::fromSignal(&ZorvekMVCCombo::createItem)) {
        d->creatorsChanged = true;
    }
    KComboBox::disconnectNotify(signal);
}

bool ZorvekMVCCombo::canCreateObjects() const
{
    Q_D(const ZorvekMVCCombo);
    // With two receivers and one disconnected, Qt is asked once and still answers true; that
    // answer holds until the next disconnection.
    if (d->creatorsChanged) {
        d->canCreateObjects = isSignalConnected(QMetaMethod::fromSignal(&ZorvekMVCCombo::createItem));
        d->creatorsChanged = false;
    }
    return d->canCreateObjects;
}

bool ZorvekMVCCombo::focusInOwnPopup() const
{
    // Opening the drop-down list takes the focus away twice: with the pop-up
    // reason, then for the list itself with the "other" reason.
    const QWidget *focus = QApplication::focusWidget();
    const QWidget *popup = view()->window();
    // When the view shares the combo's window, that window would hold the combo's siblings too, so
    // it does not count as a pop-up.
    return focus && popup != window() && (focus == popup || popup->isAncestorOf(focus));
}

bool ZorvekMVCCombo::focusLeavesEditor() const
{
    QWidget *editorParent = parentWidget();
    if (editorParent && qobject_cast<KTagContainer *>(editorParent)) {
        editorParent = editorParent->parentWidget();
    }
    // Nothing to compare with: the editor has been left.
    const QWidget *focus = QApplication::focusWidget();
    if (!focus) {
        return true;
    }
    const QWidget *viewport = focus->parentWidget();
    while (viewport && viewport->objectName() != QLatin1String("qt_scrollarea_viewport")) {
        viewport = viewport->parentWidget();
    }
    // The editor counts as left when the new focus lies in the scroll area whose viewport is the
    // editor's parent, is a direct child of that parent, or is the widget named "register".
    return viewport == editorParent || focus->parentWidget() == editorParent || focus->objectName() == QLatin1String("register");
}

void ZorvekMVCCombo::focusOutEvent(QFocusEvent *event)
{
    Q_D(ZorvekMVCCombo);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason || focusInOwnPopup()) {
        return;
    }
    if (d->inFocusOutEvent || (reason == Qt::MouseFocusReason && !focusLeavesEditor())) {
        KComboBox::focusOutEvent(event);
        return;
    }

    d->inFocusOutEvent = true;
    // Receivers of the signals below may close the editor that holds us.
    QPointer<ZorvekMVCCombo> alive(this);

    // Switching to another window leaves half-typed text as it is.
    if (isEditable() && !currentText().isEmpty() && reason != Qt::ActiveWindowFocusReason) {
        if (canCreateObjects()) {
            // Leaving by Tab with "ren" typed and "Rent" offered takes "Rent", so
            // checkCurrentText() finds the entry and asks for no new record.
            if (reason != Qt::MouseFocusReason && d->completer && d->completer->popup()->isVisible()) {
                const QString completion = d->completer->currentCompletion();
                if (completion.contains(currentText(), Qt::CaseInsensitive)) {
                    setEditText(completion);
                }
            }
            checkCurrentText();
        } else if (findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
            clearEditText();
        }
        // d is deleted along with the combo, so not even the flag may be reset here.
        if (!alive) {
            return;
        }
        // If "Rent" was typed while "Food" is current, the index moves to "Rent".
        // setCurrentIndex() does not report a choice, so activated() is called to announce the id.
        if (currentText() != itemText(currentIndex())) {
            setCurrentIndex(findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive));
            activated(currentIndex());
            if (!alive) {
                return;
            }
        }
    }

    KComboBox::focusOutEvent(event);

    if (isEditable() && currentText().isEmpty()) {
        const QString previous = d->id;
        d->id.clear();
        setCurrentIndex(-1);
        if (!previous.isEmpty()) {
            Q_EMIT itemSelected(QString());
            if (!alive) {
                return;
            }
        }
        update();
    }

    // Reset before the signal, so a focus-out caused by a receiver is handled in full. The signal
    // comes last because a receiver may delete the combo.
    d->inFocusOutEvent = false;
    Q_EMIT lostFocus();
}
