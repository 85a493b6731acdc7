/*
 * Derives inequality from the virtual equality, so a kind need only override operator==.
 */
#include "payeeidentifierdata.h"

payeeIdentifierData::~payeeIdentifierData() = default;

bool payeeIdentifierData::operator!=(const payeeIdentifierData &other) const
{
    return !operator==(other);
}
