/*
    The date entry field: a date edit in the locale's short date format, a
    button that opens a month calendar, keys that step the date or set
    today's date, and an empty state that stands for no date.

    Inside the edit, no date is the marker date 1800-01-01 shown as a blank;
    every read turns it into an invalid QDate. A field that is cleared still
    reports the change with dateChanged(1800-01-01); receivers read date().
*/

#ifndef ZORVEKDATEINPUT_H
#define ZORVEKDATEINPUT_H

#include "zvk_widgets_export.h"

#include <QColor>
#include <QDate>
#include <QWidget>

class ZorvekDateInputPrivate;

namespace Zorvek
{
class OldDateEdit;
}

class ZVK_WIDGETS_EXPORT ZorvekDateInput : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekDateInput)
    Q_PROPERTY(QDate date READ date WRITE setDate STORED false)

public:
    explicit ZorvekDateInput(QWidget *parent = nullptr, Qt::AlignmentFlag flags = Qt::AlignLeft);
    ~ZorvekDateInput() override;

    /// The date shown; invalid when the field is empty.
    QDate date() const;
    /// Shows @p date; an invalid date empties the field.
    void setDate(QDate date);
    /// Shows @p date without dateChanged() and makes it the reset date.
    void loadDate(const QDate &date);
    /// Returns to the date loaded last or held when the focus last left.
    void resetDate();
    void setMaximumDate(const QDate &date);

    /// The widget that takes the focus for the input.
    QWidget *focusWidget() const;

    /// Colours the text with @p color, or back to the plain colours.
    void markAsBadDate(bool bad = false, const QColor &color = QColor());

Q_SIGNALS:
    void dateChanged(const QDate &date);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *k) override;
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    void slotDateChosen(QDate date);
    void toggleDatePicker();

private Q_SLOTS:
    void slotDateChosenRef(const QDate &date);
    void fixSize();

private:
    ZorvekDateInputPrivate *const d;
    friend class Zorvek::OldDateEdit;
};

#endif
