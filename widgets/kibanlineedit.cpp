/*
 * Installs an ibanValidator as child of the edit and returns it under its own type.
 */
#include "kibanlineedit.h"

#include "ibanvalidator.h"

KIbanLineEdit::KIbanLineEdit(QWidget *parent)
    : KLineEdit(parent)
{
    setValidator(new ibanValidator(this));
}

const ibanValidator *KIbanLineEdit::validator() const
{
    return qobject_cast<const ibanValidator *>(KLineEdit::validator());
}
