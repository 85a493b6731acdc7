/*
    The validator of the amount input: any double in standard notation,
    unbounded, with as many decimals as are typed.
*/

#ifndef AMOUNTVALIDATOR_H
#define AMOUNTVALIDATOR_H

#include "zvk_widgets_export.h"

#include <QDoubleValidator>

class ZVK_WIDGETS_EXPORT AmountValidator : public QDoubleValidator
{
    Q_OBJECT
    Q_DISABLE_COPY(AmountValidator)

public:
    explicit AmountValidator(QObject *parent);
};

#endif
