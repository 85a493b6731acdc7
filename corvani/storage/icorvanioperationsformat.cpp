#include "icorvanioperationsformat.h"

// Out of line so that the interface has one vtable and typeinfo for every
// back end that derives from it.
ICorvaniOperationsFormat::~ICorvaniOperationsFormat() = default;
