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

namespace ValidationFeedback
{
/// How a check judged an input; None means there is nothing to tell.
enum class MessageType : int {
    None = 0,
    Information = 1,
    Positive = 2,
    Warning = 3,
    Error = 4,
};
}
}

#endif
