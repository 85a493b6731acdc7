/*
 * Gives the abstract transfer its fixed task id and out-of-line destructors.
 */
#include "sepaonlinetransfer.h"

sepaOnlineTransfer::settings::~settings() = default;

QString sepaOnlineTransfer::taskIid() const
{
    return QStringLiteral("org.zorvek.creditTransfer.sepa");
}

sepaOnlineTransfer::~sepaOnlineTransfer() = default;
