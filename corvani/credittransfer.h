/*
    What every credit transfer answers, whatever its kind: the amount and its
    currency, the purpose, the sending account and the recipient. A task is
    a credit transfer when it implements this interface beside onlineTask.
*/

#ifndef CREDITTRANSFER_H
#define CREDITTRANSFER_H

#include "zvk_corvani_export.h"

#include "corvanimoney.h"
#include "corvanisecurity.h"
#include "payeeidentifier.h"

#include <QString>

class ZVK_CORVANI_EXPORT creditTransfer
{
public:
    virtual ~creditTransfer();

    virtual CorvaniMoney value() const = 0;
    virtual CorvaniSecurity currency() const = 0;
    virtual QString purpose() const = 0;
    /// The id of the sending account.
    virtual QString responsibleAccount() const = 0;
    /// The recipient.
    virtual payeeIdentifier beneficiary() const = 0;
    virtual QString jobTypeName() const = 0;

protected:
    creditTransfer() = default;
    creditTransfer(const creditTransfer &) = default;
    creditTransfer &operator=(const creditTransfer &) = default;
};

#endif
