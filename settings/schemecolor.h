/*
    The colour roles that ZorvekSettings::schemeColor resolves. The data
    models pick the colour of an amount as PositiveText plus one when it is
    negative, so PositiveText and NegativeText must stay 7 and 8.
*/

#ifndef SCHEMECOLOR_H
#define SCHEMECOLOR_H

enum class SchemeColor : int {
    ViewBackground = 0,
    ViewAlternateBackground = 1,
    ViewInactiveText = 2,
    SelectionText = 3,
    SelectionBackground = 4,
    WindowText = 5,
    WindowBackground = 6,
    PositiveText = 7,
    NegativeText = 8,
    TransactionImported = 9,
    TransactionMatched = 10,
    TransactionErroneous = 11,
    FieldRequired = 12,
    GroupMarker = 13,
    MissingConversionRate = 14,
};

#endif
