/*
    Couples two amount inputs, a credit and a debit column, so that only one
    of them holds a value and a negative amount moves to the other side. The
    edits are not owned; one that is deleted counts as empty.
*/

#ifndef CREDITDEBITHELPER_H
#define CREDITDEBITHELPER_H

#include "zvk_widgets_export.h"

#include <QObject>

class AmountEdit;
class CorvaniMoney;
class CreditDebitHelperPrivate;

class ZVK_WIDGETS_EXPORT CreditDebitHelper : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CreditDebitHelper)

public:
    explicit CreditDebitHelper(QObject *parent, AmountEdit *credit, AmountEdit *debit);
    ~CreditDebitHelper() override;

    /// Either edit holds text.
    bool haveValue() const;

    /// The debit amount, or the negated credit amount when the credit edit holds text.
    CorvaniMoney value() const;
    /// A negative @p value goes to the credit edit, negated; any other to the debit edit.
    void setValue(const CorvaniMoney &value);

Q_SIGNALS:
    void valueChanged();

private Q_SLOTS:
    void creditChanged();
    void debitChanged();

private:
    CreditDebitHelperPrivate *const d;
};

#endif
