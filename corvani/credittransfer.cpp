/*
 * Defines the destructor out of line, so dynamic_cast sees one type.
 */
#include "credittransfer.h"

creditTransfer::~creditTransfer() = default;
