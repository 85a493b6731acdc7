/*
    Enumerations that the widgets share with their callers.
*/

#ifndef WIDGETENUMS_H
#define WIDGETENUMS_H

namespace eWidgets
{
namespace eRegister
{
/// Which way money moves in a transaction entry; the numbers are the ids of
/// the cash-flow combo's entries.
enum class CashFlowDirection : int {
    Deposit = 0,
    Payment = 1,
    Unknown = 2,
};
}
}

#endif
