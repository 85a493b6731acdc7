/*
    A single-line edit that remembers the text it was loaded with, reports a
    changed line when the focus leaves, selects its whole text when entered
    and can turn the keypad's decimal key into the locale's decimal point.
*/

#ifndef ZORVEKLINEEDIT_H
#define ZORVEKLINEEDIT_H

#include "zvk_widgets_export.h"

#include <KLineEdit>

class ZorvekLineEditPrivate;

class ZVK_WIDGETS_EXPORT ZorvekLineEdit : public KLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekLineEdit)

public:
    explicit ZorvekLineEdit(QWidget *parent = nullptr, bool forceDecimalSymbol = false, Qt::Alignment alignment = (Qt::AlignLeft | Qt::AlignVCenter));
    ~ZorvekLineEdit() override;

    /// Shows the loaded text again.
    void resetText();
    /// When true, the next focus-in leaves the text unselected.
    void skipSelectAll(bool skipIt);

public Q_SLOTS:
    /// Shows @p text and keeps it as the text lineChanged() compares with.
    void loadText(const QString &text);

Q_SIGNALS:
    /// The focus left while the text differed from the loaded one.
    void lineChanged(const QString &str);

protected:
    void keyPressEvent(QKeyEvent *ev) override;
    void keyReleaseEvent(QKeyEvent *ev) override;
    void focusInEvent(QFocusEvent *ev) override;
    void focusOutEvent(QFocusEvent *ev) override;

private:
    ZorvekLineEditPrivate *const d;
};

#endif
