/*
    Bit numbers of the skip mask of the reference check: a QBitArray of
    StorageReference::Count bits where a set bit leaves records of that kind
    out of the search. Shared by the storage manager and the engine.
*/

#ifndef STORAGEREFERENCE_H
#define STORAGEREFERENCE_H

#include <QBitArray>

enum class StorageReference : int {
    Account = 0,
    Institution = 1,
    Payee = 2,
    Transaction = 3,
    Report = 4, ///< reports are never searched, whatever the bit
    Budget = 5,
    Schedule = 6,
    Security = 7,
    Currency = 8,
    Price = 9, ///< a price pair refers to both of its ids
    Tag = 10,
    Count = 11, ///< the number of bits of a mask
};

/// A mask of StorageReference::Count clear bits: every kind is searched.
inline QBitArray storageReferenceMask()
{
    return QBitArray(static_cast<int>(StorageReference::Count));
}

/// Whether @p mask skips @p kind; a bit the mask does not have counts as clear.
inline bool storageReferenceSkipped(const QBitArray &mask, StorageReference kind)
{
    const int bit = static_cast<int>(kind);
    return bit < mask.size() && mask.testBit(bit);
}

#endif
