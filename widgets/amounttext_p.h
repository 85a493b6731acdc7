/*
    Rounding and writing amounts for the amount input, exact for every
    precision the input accepts (up to 20 decimals).
*/

#ifndef AMOUNTTEXT_P_H
#define AMOUNTTEXT_P_H

#include "corvanimoney.h"

#include <QString>

namespace AmountText
{
/// @p amount rounded half to even to @p precision decimals; unchanged for a
/// negative precision.
CorvaniMoney round(const CorvaniMoney &amount, int precision);

/**
 * @p amount with the money type's decimal separator, no group separators
 * and "-" before the number when it is negative. A negative @p precision
 * rounds to nine decimals and shows only the digits that are not trailing
 * zeros.
 */
QString format(const CorvaniMoney &amount, int precision);
}

#endif
