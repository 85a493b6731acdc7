/*
 * Configures QDoubleValidator so that neither range nor exponent notation such as 1e5 matters.
 */
#include "amountvalidator.h"

#include <limits>

AmountValidator::AmountValidator(QObject *parent)
    : QDoubleValidator(-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), 1000, parent)
{
    setNotation(QDoubleValidator::StandardNotation);
}
