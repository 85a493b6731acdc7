/*
    A combo box through which an editor picks a record by its id. Every entry
    has a display text and, in Qt::UserRole, the id of the record it stands
    for. Typing completes against the entries; an editable combo left with a
    text that names no entry asks its owner to create a record of that name
    (createItem, while a receiver is connected) or discards the text.

    GUI thread only.
*/

#ifndef ZORVEKMVCCOMBO_H
#define ZORVEKMVCCOMBO_H

#include "zvk_widgets_export.h"

#include <KComboBox>

class ZorvekMVCComboPrivate;

class ZVK_WIDGETS_EXPORT ZorvekMVCCombo : public KComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekMVCCombo)
    Q_PROPERTY(QString selectedItem READ selectedItem WRITE setSelectedItem STORED false)

public:
    /// A non-editable combo without completer.
    explicit ZorvekMVCCombo(QWidget *parent = nullptr);
    /// An editable or non-editable combo with a case-insensitive completer
    /// over its entries (a non-editable one installs it when turning
    /// editable); typed text never becomes an entry by itself.
    explicit ZorvekMVCCombo(bool editable, QWidget *parent = nullptr);
    ~ZorvekMVCCombo() override;

    /// The id of the current entry; empty when there is none.
    QString selectedItem() const;
    /// Makes current the first entry whose id is @p id, none when no entry
    /// has it. Emits nothing.
    void setSelectedItem(const QString &id);

    /// Also installs the completer (made when missing) when turning editable.
    void setEditable(bool editable);

    /// Pop-up completion of entries containing the typed text anywhere
    /// (@p enabled) or starting with it. Needs the completer that the
    /// constructor taking the editable flag or setEditable(true) makes;
    /// without one nothing changes.
    void setSubstringSearch(bool enabled);
    /// setSubstringSearch() on every ZorvekMVCCombo below @p widget.
    static void setSubstringSearchForChildren(QWidget *widget, bool enabled);

    /// The placeholder of the edit field, when that is a KLineEdit.
    void setPlaceholderText(const QString &text) const;

    /// Replaces the text of the current entry.
    void setCurrentText(const QString &text);
    /// Blanks the text of the current entry, and with it the edit field.
    void setCurrentText();

    /// Makes the entry in @p row unselectable (@p protect) or selectable
    /// again; a row that names no entry is ignored.
    void protectItem(int row, bool protect);

    /// Inserts an entry before the first one whose text compares greater
    /// (case-sensitive, by character codes), so a sorted list stays sorted.
    void addEntry(const QString &text, const QString &id);

    /// Run at focus-out on a typed text while createItem has a receiver:
    /// asks for a record of that name unless an entry has it.
    virtual void checkCurrentText();
    /// Clears the edit text, then shows and makes current the entry of @p id
    /// if there is one.
    virtual void setCurrentTextById(const QString &id);

Q_SIGNALS:
    /// The user (or the focus-out handling) chose the entry of @p id; an
    /// empty id when the edit text was erased.
    void itemSelected(const QString &id);
    /// true before and false after every createItem.
    void objectCreation(bool);
    /// Asks the receiver to create a record named by the text and to write
    /// its id into the second argument before returning (connect directly);
    /// an id left empty declines.
    void createItem(const QString &, QString &);
    /// After each fully handled focus-out.
    void lostFocus();

protected Q_SLOTS:
    /// Announces the id of entry @p index, if it has one.
    void activated(int index);

protected:
    ZorvekMVCCombo(ZorvekMVCComboPrivate &dd, QWidget *parent);
    ZorvekMVCCombo(ZorvekMVCComboPrivate &dd, bool editable, QWidget *parent);

    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;
    void focusOutEvent(QFocusEvent *event) override;

    /// The row of the first entry whose id is @p id, or -1.
    int indexOfId(const QString &id) const;
    /// Emits the createItem bracket for @p text and, when the receiver gave
    /// an id, adds the entry and makes it current; a declined request only
    /// clears the edit text. Returns the id the receiver wrote.
    QString requestCreation(const QString &text);

    ZorvekMVCComboPrivate *const d_ptr;

private:
    Q_DECLARE_PRIVATE(ZorvekMVCCombo)
    void init(bool withCompleter);
    void makeCompleter();
    bool focusInOwnPopup() const;
    bool focusLeavesEditor() const;
    bool canCreateObjects() const;
};

#endif
