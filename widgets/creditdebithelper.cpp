/*
 * Keeps two amount edits exclusive and reads them as one signed amount. A valueChanged() of either
 * edit arrives in its own slot, which calls couple() with that edit as the source; couple()
 * empties or moves amounts and then emits the helper's valueChanged(). value() and setValue()
 * share one sign rule, so what one writes the other reads back.
 */
#include "creditdebithelper.h"

#include "amountedit.h"

#include <QPointer>

class CreditDebitHelperPrivate
{
public:
    explicit CreditDebitHelperPrivate(CreditDebitHelper *owner)
        : q(owner)
    {
    }

    void couple(AmountEdit *source, AmountEdit *other)
    {
        if (!source || !other) {
            return;
        }
        // With text on both sides the edit that changed last wins. An empty source leaves the
        // other side alone, so clearing one edit does not wipe the amount in the other.
        if (!source->text().isEmpty() && !other->text().isEmpty()) {
            other->clear();
        }
        // A credit of -20 becomes a debit of 20 with the credit emptied, and value() then gives
        // 20.
        if (source->value().isNegative()) {
            other->setValue(-source->value());
            source->clear();
        }
        Q_EMIT q->valueChanged();
    }

    static bool holdsText(const AmountEdit *edit)
    {
        return edit && !edit->text().isEmpty();
    }

    CreditDebitHelper *q;
    QPointer<AmountEdit> credit;
    QPointer<AmountEdit> debit;
};

CreditDebitHelper::CreditDebitHelper(QObject *parent, AmountEdit *credit, AmountEdit *debit)
    : QObject(parent)
    , d(new CreditDebitHelperPrivate(this))
{
    d->credit = credit;
    d->debit = debit;
    if (credit) {
        connect(credit, &AmountEdit::valueChanged, this, &CreditDebitHelper::creditChanged);
    }
    if (debit) {
        connect(debit, &AmountEdit::valueChanged, this, &CreditDebitHelper::debitChanged);
    }
}

CreditDebitHelper::~CreditDebitHelper()
{
    delete d;
}

bool CreditDebitHelper::haveValue() const
{
    return CreditDebitHelperPrivate::holdsText(d->credit) || CreditDebitHelperPrivate::holdsText(d->debit);
}

CorvaniMoney CreditDebitHelper::value() const
{
    if (!d->credit || !d->debit) {
        qWarning("CreditDebitHelper::value() called with no objects attached. Zero returned.");
        return CorvaniMoney();
    }
    if (!d->credit->text().isEmpty()) {
        return -d->credit->value();
    }
    return d->debit->value();
}

void CreditDebitHelper::setValue(const CorvaniMoney &value)
{
    if (!d->credit || !d->debit) {
        qWarning("CreditDebitHelper::setValue() called with no objects attached. Skipped.");
        return;
    }
    // Zero goes to the debit edit; -50 becomes a credit of 50, which value() turns back into -50.
    if (value.isNegative()) {
        d->credit->setValue(-value);
        d->debit->clear();
    } else {
        d->debit->setValue(value);
        d->credit->clear();
    }
}

void CreditDebitHelper::creditChanged()
{
    d->couple(d->credit, d->debit);
}

void CreditDebitHelper::debitChanged()
{
    d->couple(d->debit, d->credit);
}
