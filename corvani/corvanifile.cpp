#include "corvanifile.h"
#include "corvanifile_p.h"

#include "corvaniexception.h"
#include "corvanistoragemgr.h"

namespace
{
// So that the object signals can be queued and spied on.
void registerObjectKindMetaType()
{
    qRegisterMetaType<eCorvani::File::Object>("eCorvani::File::Object");
}
}

Q_CONSTRUCTOR_FUNCTION(registerObjectKindMetaType)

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

CorvaniFile::CorvaniFile(CorvaniStorageMgr *storage)
    : m_d(new CorvaniFilePrivate)
{
    attachStorage(storage);
}

CorvaniFile::~CorvaniFile()
{
    delete m_d->storage;
    delete m_d;
}

CorvaniFile *CorvaniFile::instance()
{
    return &file;
}

void CorvaniFile::attachStorage(CorvaniStorageMgr *storage)
{
    Q_D(CorvaniFile);
    if (d->storage) {
        throw CORVANIEXCEPTION("Storage already attached");
    }
    if (!storage) {
        throw CORVANIEXCEPTION("Storage must not be 0");
    }
    d->storage = storage;
    d->baseCurrency = CorvaniSecurity();
    d->balanceCache.clear();
    Q_EMIT beginChangeNotification();
    Q_EMIT dataChanged();
    Q_EMIT endChangeNotification();
}

void CorvaniFile::detachStorage(CorvaniStorageMgr *storage)
{
    Q_D(CorvaniFile);
    Q_UNUSED(storage)
    d->balanceCache.clear();
    d->storage = nullptr;
}

CorvaniStorageMgr *CorvaniFile::storage() const
{
    Q_D(const CorvaniFile);
    return d->storage;
}

bool CorvaniFile::storageAttached() const
{
    Q_D(const CorvaniFile);
    return d->storage != nullptr;
}

CorvaniAccount CorvaniFile::account(const QString &id) const
{
    Q_D(const CorvaniFile);
    if (id.isEmpty()) {
        return CorvaniAccount();
    }
    d->requireStorage();
    return d->storage->account(id);
}

CorvaniInstitution CorvaniFile::institution(const QString &id) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->institution(id);
}

CorvaniSecurity CorvaniFile::security(const QString &id) const
{
    Q_D(const CorvaniFile);
    if (id.isEmpty()) {
        return baseCurrency();
    }
    d->requireStorage();
    return d->storage->security(id);
}

CorvaniSecurity CorvaniFile::baseCurrency() const
{
    Q_D(const CorvaniFile);
    if (!d->baseCurrency.id().isEmpty()) {
        return d->baseCurrency;
    }
    d->requireStorage();
    const QString id = d->storage->value(QStringLiteral("zvk-baseCurrency"));
    if (id.isEmpty()) {
        return CorvaniSecurity();
    }
    // A currency first, a security of that id failing that.
    CorvaniSecurity base;
    try {
        base = d->storage->currency(id);
    } catch (const CorvaniException &) {
        base = d->storage->security(id);
        if (base.id().isEmpty()) {
            throw CORVANIEXCEPTION(QStringLiteral("Security '%1' not found.").arg(id));
        }
    }
    // The cache is the engine's own state, kept also by const reads.
    m_d->baseCurrency = base;
    return base;
}

QList<CorvaniTransaction> CorvaniFile::transactionList(CorvaniTransactionFilter &filter) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->transactionList(filter);
}

CorvaniPayee CorvaniFile::payee(const QString &id) const
{
    Q_D(const CorvaniFile);
    if (id.isEmpty()) {
        return CorvaniPayee();
    }
    d->requireStorage();
    return d->storage->payee(id);
}

CorvaniTag CorvaniFile::tag(const QString &id) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->tag(id);
}

CorvaniPayee CorvaniFile::user() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->user();
}
