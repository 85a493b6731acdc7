#include "corvanifile.h"
#include "corvanifile_p.h"

#include "corvaniexception.h"

// In this order: the separator first, then the engine, which may use it.
const QString CorvaniFile::AccountSeparator = QStringLiteral(":");
CorvaniFile CorvaniFile::file;

void CorvaniFilePrivate::requireStorage() const
{
    if (!storage) {
        throw CORVANIEXCEPTION("No storage object attached to CorvaniFile");
    }
}

CorvaniFile::CorvaniFile()
    : m_d(new CorvaniFilePrivate)
{
}

CorvaniFile::~CorvaniFile()
{
    delete m_d;
}

CorvaniFile *CorvaniFile::instance()
{
    return &file;
}

bool CorvaniFile::storageAttached() const
{
    Q_D(const CorvaniFile);
    return d->storage != nullptr;
}

// No storage manager can be attached yet, so requireStorage() throws in every
// lookup below that gets that far; forwarding to the storage manager joins
// these lookups together with attaching.

CorvaniAccount CorvaniFile::account(const QString &id) const
{
    Q_D(const CorvaniFile);
    if (id.isEmpty()) {
        return CorvaniAccount();
    }
    d->requireStorage();
    return CorvaniAccount();
}

CorvaniInstitution CorvaniFile::institution(const QString &id) const
{
    Q_D(const CorvaniFile);
    Q_UNUSED(id)
    d->requireStorage();
    return CorvaniInstitution();
}

CorvaniSecurity CorvaniFile::security(const QString &id) const
{
    Q_D(const CorvaniFile);
    if (id.isEmpty()) {
        return baseCurrency();
    }
    d->requireStorage();
    return CorvaniSecurity();
}

CorvaniSecurity CorvaniFile::baseCurrency() const
{
    Q_D(const CorvaniFile);
    if (!d->baseCurrency.id().isEmpty()) {
        return d->baseCurrency;
    }
    d->requireStorage();
    return CorvaniSecurity();
}

QList<CorvaniTransaction> CorvaniFile::transactionList(CorvaniTransactionFilter &filter) const
{
    Q_D(const CorvaniFile);
    Q_UNUSED(filter)
    d->requireStorage();
    return QList<CorvaniTransaction>();
}

CorvaniPayee CorvaniFile::payee(const QString &id) const
{
    Q_D(const CorvaniFile);
    if (id.isEmpty()) {
        return CorvaniPayee();
    }
    d->requireStorage();
    return CorvaniPayee();
}

CorvaniTag CorvaniFile::tag(const QString &id) const
{
    Q_D(const CorvaniFile);
    Q_UNUSED(id)
    d->requireStorage();
    return CorvaniTag();
}

CorvaniPayee CorvaniFile::user() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return CorvaniPayee();
}
