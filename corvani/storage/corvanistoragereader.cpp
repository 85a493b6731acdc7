// The store's const, non-copying reads.

#include "corvanistoragereader.h"

#include "corvanistoragemgr_p.h"

#include "corvaniexception.h"

CorvaniStorageReader::CorvaniStorageReader(const CorvaniStorageMgr &storage)
    : d(CorvaniStorageMgrPrivate::get(&storage))
{
}

const CorvaniAccount *CorvaniStorageReader::findAccount(const QString &id) const
{
    return d->storedAccount(id);
}

const CorvaniAccount &CorvaniStorageReader::account(const QString &id) const
{
    // The lookup is the same one findAccount() makes; only the null result is turned into an
    // exception here. That is why the pointer can be dereferenced below without a further test.
    const CorvaniAccount *account = d->storedAccount(id);
    if (!account) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown account id '%1'").arg(id));
    }
    return *account;
}

int CorvaniStorageReader::fraction(const CorvaniAccount &account) const
{
    return d->fractionOf(account);
}

const CorvaniSecurity &CorvaniStorageReader::security(const QString &id) const
{
    return d->storedSecurity(id);
}

const CorvaniPayee &CorvaniStorageReader::payee(const QString &id) const
{
    // The iterator is local, but value() refers to the record inside the container, so the
    // reference outlives this call. The comparison with end() has to come first, since there is no
    // record to refer to at the end position.
    const auto it = d->payees.find(id);
    if (it == d->payees.end()) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown payee '%1'").arg(id));
    }
    return it.value();
}

const CorvaniTag &CorvaniStorageReader::tag(const QString &id) const
{
    const auto it = d->tags.find(id);
    if (it == d->tags.end()) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown tag '%1'").arg(id));
    }
    return it.value();
}
