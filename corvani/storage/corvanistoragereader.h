/*
    A const view of one storage manager's records for the parts of this
    library that read many of them in a row: the engine's checks of a new
    transaction and the transaction filter. It hands out the stored records
    themselves where CorvaniStorageMgr hands out copies, so that looking at an
    account costs a lookup, not a copy of the account with its pairs. A
    reference it gives holds until the container it came from changes.

    It reads only: every change still goes through CorvaniStorageMgr. Not
    part of the installed interface; hosts read through CorvaniStorageMgr
    and CorvaniFile.
*/

#ifndef CORVANISTORAGEREADER_H
#define CORVANISTORAGEREADER_H

#include "zvk_corvani_export.h"

#include <QString>

class CorvaniAccount;
class CorvaniPayee;
class CorvaniSecurity;
class CorvaniStorageMgr;
class CorvaniStorageMgrPrivate;
class CorvaniTag;

class ZVK_CORVANI_EXPORT CorvaniStorageReader
{
public:
    explicit CorvaniStorageReader(const CorvaniStorageMgr &storage);

    /// The stored account of @p id, or null.
    const CorvaniAccount *findAccount(const QString &id) const;
    /// The stored account of @p id; throws as CorvaniStorageMgr::account()
    /// does when there is none. Its own fraction is the stored one, maybe
    /// -1: fraction() gives the one that account() fills in.
    const CorvaniAccount &account(const QString &id) const;
    /// The fraction that CorvaniStorageMgr::account() gives @p account: its
    /// own, or that of its currency or security.
    int fraction(const CorvaniAccount &account) const;
    /// A security, else a currency, as CorvaniStorageMgr::security() finds
    /// it; a default record when neither is stored.
    const CorvaniSecurity &security(const QString &id) const;
    /// The stored payee or tag; throws as CorvaniStorageMgr::payee() and
    /// tag() do when there is none.
    const CorvaniPayee &payee(const QString &id) const;
    const CorvaniTag &tag(const QString &id) const;

private:
    const CorvaniStorageMgrPrivate *d;
};

#endif
