/*
    A line edit for an IBAN, with its own ibanValidator.
*/

#ifndef KIBANLINEEDIT_H
#define KIBANLINEEDIT_H

#include "zvk_widgets_export.h"

#include <KLineEdit>

class ibanValidator;

class ZVK_WIDGETS_EXPORT KIbanLineEdit : public KLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY(KIbanLineEdit)

public:
    explicit KIbanLineEdit(QWidget *parent = nullptr);

    /// The edit's IBAN validator; null once another validator was installed.
    const ibanValidator *validator() const;
};

#endif
