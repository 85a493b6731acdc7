// The engine's core: its life, attaching the store, engine transactions, the
// change notices and their burst on commit, the data set's pairs and id.

#include "corvanifile.h"
#include "corvanifile_p.h"

#include "corvaniexception.h"
#include "corvanifiletransaction.h"
#include "corvanistoragemgr.h"
#include "storagereference.h"

#include <QBitArray>
#include <QUuid>
#include <QtDebug>

namespace
{
// So that the object signals can be queued and spied on.
void registerObjectKindMetaType()
{
    qRegisterMetaType<eCorvani::File::Object>("eCorvani::File::Object");
}
}

// Runs during static initialisation, so that no caller has to register the type.
Q_CONSTRUCTOR_FUNCTION(registerObjectKindMetaType)

// In this order: the separator first, then the engine, which may use it.
const QString CorvaniFile::AccountSeparator = QStringLiteral(":");
CorvaniFile CorvaniFile::file;

// ---------------------------------------------------------------------------
// The notice queue
// ---------------------------------------------------------------------------

void CorvaniNotificationQueue::append(const CorvaniNotification &notice)
{
    // The -1 marks the end of a chain of entries with the same id. The index is kept up only once
    // removeId() has built it, so a queue without removals does no hashing.
    m_entries.append(Entry{notice, -1, true});
    ++m_live;
    if (m_indexed) {
        index(m_entries.size() - 1);
    }
}

// Links an entry to the earlier ones with its id. Entries for A, B and A at positions 0, 1 and 2
// give A a chain from 0 to 2, with entry 0 pointing to 2. Positions must stay stable for this, so
// entries are never taken out one by one.
void CorvaniNotificationQueue::index(int position)
{
    const auto it = m_chains.find(m_entries.at(position).notice.id);
    if (it == m_chains.end()) {
        m_chains.insert(m_entries.at(position).notice.id, Chain{position, position});
    } else {
        m_entries[it->last].next = position;
        it->last = position;
    }
}

void CorvaniNotificationQueue::removeId(const QString &id)
{
    // The first removal builds the index over all live entries; append() extends it from then on
    // until clear() drops it.
    if (!m_indexed) {
        m_chains.reserve(m_entries.size());
        for (int position = 0; position < m_entries.size(); ++position) {
            if (m_entries.at(position).live) {
                index(position);
            }
        }
        m_indexed = true;
    }
    const auto it = m_chains.find(id);
    if (it == m_chains.end()) {
        return;
    }
    // Entries are only marked dead, since taking them out would shift the positions that the
    // chains hold; notices() skips them.
    for (int position = it->first; position != -1; position = m_entries.at(position).next) {
        m_entries[position].live = false;
        --m_live;
    }
    // Without this, a later notice for the same id would join the dead chain, and the next removal
    // would count the dead entries off m_live a second time.
    m_chains.erase(it);
}

void CorvaniNotificationQueue::clear()
{
    m_entries.clear();
    m_chains.clear();
    m_indexed = false;
    m_live = 0;
}

QVector<CorvaniNotification> CorvaniNotificationQueue::notices() const
{
    QVector<CorvaniNotification> result;
    result.reserve(m_live);
    for (const Entry &entry : m_entries) {
        if (entry.live) {
            result.append(entry.notice);
        }
    }
    return result;
}

QVector<CorvaniNotification> CorvaniNotificationQueue::take()
{
    const QVector<CorvaniNotification> result = notices();
    clear();
    return result;
}

// ---------------------------------------------------------------------------
// The private part
// ---------------------------------------------------------------------------

CorvaniFilePrivate::CorvaniFilePrivate(CorvaniFile *q)
    : q_ptr(q)
{
}

CorvaniFilePrivate::~CorvaniFilePrivate()
{
    // A store still attached when the engine goes is the engine's to delete.
    delete storage;
}

void CorvaniFilePrivate::requireStorage() const
{
    if (!storage) {
        throw CORVANIEXCEPTION("No storage object attached to CorvaniFile");
    }
}

void CorvaniFilePrivate::checkTransaction(const char *signature) const
{
    requireStorage();
    if (!inTransaction) {
        throw CORVANIEXCEPTION(QStringLiteral("No transaction started for %1").arg(QString::fromLatin1(signature)));
    }
}

// Only notes the account and date. The cached balances stay until flushCacheNotifications() runs.
void CorvaniFilePrivate::addCacheNotification(const QString &accountId, const QDate &date)
{
    if (!accountId.isEmpty()) {
        balanceNotifyList.append(qMakePair(accountId, date));
    }
}

// Drops the noted balances from the cache, by account and date where the date is valid and
// otherwise by account alone. Each account also enters balanceChangedSet, from which
// commitTransaction() sends its balanceChanged() signals.
void CorvaniFilePrivate::flushCacheNotifications()
{
    for (const auto &noted : qAsConst(balanceNotifyList)) {
        balanceChangedSet.insert(noted.first);
        if (noted.second.isValid()) {
            balanceCache.clear(noted.first, noted.second);
        } else {
            balanceCache.clear(noted.first);
        }
    }
    balanceNotifyList.clear();
}

void CorvaniFilePrivate::queueNotification(eCorvani::File::Object objectType, eCorvani::File::Mode mode, const QString &id)
{
    notificationList.append(CorvaniNotification(objectType, mode, id));
    // Every change of an account queues a notice of its own.
    if (objectType == eCorvani::File::Object::Account) {
        valueNotedCurrencies.clear();
    }
}

// Forgets what an engine transaction gathered without announcing any of it, for a rollback or a
// detach. The balance cache is left alone here, so both callers clear it themselves.
void CorvaniFilePrivate::resetTransactionState()
{
    inTransaction = false;
    valueNotedCurrencies.clear();
    balanceChangedSet.clear();
    valueChangedSet.clear();
    notificationList.clear();
    balanceNotifyList.clear();
}

// ---------------------------------------------------------------------------
// Life and the store
// ---------------------------------------------------------------------------

CorvaniFile::CorvaniFile()
    : m_d(new CorvaniFilePrivate(this))
{
}

CorvaniFile::CorvaniFile(CorvaniStorageMgr *storage)
    : m_d(new CorvaniFilePrivate(this))
{
    // The destructor does not run for an object whose constructor throws, so m_d has to be freed
    // here. attachStorage() refuses a null store before storing the pointer.
    try {
        attachStorage(storage);
    } catch (...) {
        delete m_d;
        throw;
    }
}

CorvaniFile::~CorvaniFile()
{
    delete m_d;
}

CorvaniFile *CorvaniFile::instance()
{
    return &file;
}

// Takes one store at a time and owns it until detachStorage() lets it go.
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
    // The base currency and balances of an earlier store must not show up in this one. They are
    // reset before the signals go out, so that slots already see the new state.
    d->baseCurrency = CorvaniSecurity();
    d->balanceCache.clear();
    Q_EMIT beginChangeNotification();
    Q_EMIT dataChanged();
    Q_EMIT endChangeNotification();
}

// Lets go of whichever store is attached, whatever the argument says, and does not delete it: from
// here on it is the caller's. No signal is sent.
void CorvaniFile::detachStorage(CorvaniStorageMgr *storage)
{
    Q_D(CorvaniFile);
    Q_UNUSED(storage)
    if (d->inTransaction) {
        // Left open, the engine could never leave its transaction again: no
        // later store would know about it.
        qWarning("Storage detached while an engine transaction was open; the transaction was rolled back");
        if (d->storage) {
            // A CorvaniException from the rollback is only logged, so that the engine's own state
            // is still reset and the store still detached.
            try {
                d->storage->rollbackTransaction();
            } catch (const CorvaniException &e) {
                qWarning("%s", e.what());
            }
        }
        d->resetTransactionState();
    }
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

// ---------------------------------------------------------------------------
// Engine transactions
// ---------------------------------------------------------------------------

void CorvaniFile::startTransaction()
{
    Q_D(CorvaniFile);
    d->requireStorage();
    if (d->inTransaction) {
        throw CORVANIEXCEPTION("Already started a transaction!");
    }
    // The store goes first: if it throws, inTransaction stays false and the engine does not
    // believe in a transaction that was never opened.
    d->storage->startTransaction();
    d->inTransaction = true;
    d->notificationList.clear();
    d->valueNotedCurrencies.clear();
}

bool CorvaniFile::hasTransaction() const
{
    Q_D(const CorvaniFile);
    return d->inTransaction;
}

// Commits the store, then sends one burst of signals between beginChangeNotification() and
// endChangeNotification(): object notices in queue order, then balances, then values, then
// dataChanged().
void CorvaniFile::commitTransaction()
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::commitTransaction()");

    // If the store throws here, inTransaction and the gathered notices are still untouched.
    const bool changed = d->storage->commitTransaction();
    d->inTransaction = false;
    d->valueNotedCurrencies.clear();

    // From here on only local copies: slots may use the engine, also for
    // engine transactions of their own, whose bursts come in between.
    const QVector<CorvaniNotification> notices = d->notificationList.take();
    QSet<QString> balanceChanged;
    QSet<QString> valueChanged;
    balanceChanged.swap(d->balanceChangedSet);
    valueChanged.swap(d->valueChangedSet);

    // Collected before anything is sent, because a removal may be queued after the notices it
    // cancels. Add, Modify and Remove for one id lead to objectRemoved() alone.
    QSet<QString> removed;
    for (const CorvaniNotification &notice : notices) {
        if (notice.notificationMode == eCorvani::File::Mode::Remove) {
            removed.insert(notice.id);
        }
    }

    Q_EMIT beginChangeNotification();

    for (const CorvaniNotification &notice : notices) {
        switch (notice.notificationMode) {
        case eCorvani::File::Mode::Add:
            if (!removed.contains(notice.id)) {
                Q_EMIT objectAdded(notice.objectType, notice.id);
            }
            break;
        case eCorvani::File::Mode::Modify:
            if (!removed.contains(notice.id)) {
                Q_EMIT objectModified(notice.objectType, notice.id);
            }
            break;
        case eCorvani::File::Mode::Remove:
            Q_EMIT objectRemoved(notice.objectType, notice.id);
            balanceChanged.remove(notice.id);
            break;
        }
    }

    for (const QString &id : qAsConst(balanceChanged)) {
        if (removed.contains(id)) {
            continue;
        }
        // A changed balance stands for a changed value too: an account in both sets gets
        // balanceChanged() only. This loop must therefore finish before the next one starts.
        valueChanged.remove(id);
        // The local set hides the signal of the same name, hence the "this->".
        Q_EMIT this->balanceChanged(account(id));
    }

    for (const QString &id : qAsConst(valueChanged)) {
        if (removed.contains(id)) {
            continue;
        }
        Q_EMIT this->valueChanged(account(id));
    }

    // Sent only when the store reports a change, while the begin and end signals frame every
    // commit that gets this far.
    if (changed) {
        Q_EMIT dataChanged();
    }

    Q_EMIT endChangeNotification();
}

void CorvaniFile::rollbackTransaction()
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::rollbackTransaction()");
    // Rolls back the store before the engine forgets its notices. Unlike a commit, this sends no
    // signals itself.
    d->storage->rollbackTransaction();
    d->resetTransactionState();
    // Balances read inside the transaction may hold changes that are gone now.
    d->balanceCache.clear();
}

// ---------------------------------------------------------------------------
// The data set's pairs, id and dirty flag
// ---------------------------------------------------------------------------

QString CorvaniFile::value(const QString &key) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->value(key);
}

void CorvaniFile::setValue(const QString &key, const QString &value)
{
    Q_D(CorvaniFile);
    // Writing a pair needs an open engine transaction, while value() asks only for a store.
    d->checkTransaction("void CorvaniFile::setValue(const QString &, const QString &)");
    d->storage->setValue(key, value);
}

void CorvaniFile::deletePair(const QString &key)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::deletePair(const QString &)");
    d->storage->deletePair(key);
}

// Returns the data set's id, creating and storing one on the first call that finds none.
QString CorvaniFile::storageId()
{
    Q_D(CorvaniFile);
    d->requireStorage();

    const QString key = QStringLiteral("zvk-id");
    const QString id = d->storage->value(key);
    if (!id.isEmpty()) {
        return id;
    }

    // setValue() insists on an open engine transaction, hence the CorvaniFileTransaction. If
    // storing the id fails with a CorvaniException, the caller gets an empty string and the next
    // call tries again.
    try {
        CorvaniFileTransaction ft;
        const QString created = QUuid::createUuid().toString();
        setValue(key, created);
        ft.commit();
        return created;
    } catch (const CorvaniException &) {
        qDebug("Unable to setup UID for new storage object");
    }
    return QString();
}

// Without a store this answers false, whereas setDirty() throws.
bool CorvaniFile::dirty() const
{
    Q_D(const CorvaniFile);
    return d->storage && d->storage->dirty();
}

// Can be const because the flag lives in the store, and needs no engine transaction.
void CorvaniFile::setDirty() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    d->storage->setDirty();
}

// ---------------------------------------------------------------------------
// References, cache and forced notice
// ---------------------------------------------------------------------------

bool CorvaniFile::isReferenced(const CorvaniObject &object, const QBitArray &skipCheck) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->isReferenced(object, skipCheck);
}

bool CorvaniFile::isReferenced(const CorvaniObject &object) const
{
    return isReferenced(object, storageReferenceMask());
}

void CorvaniFile::clearCache()
{
    Q_D(CorvaniFile);
    d->requireStorage();
    d->balanceCache.clear();
}

// Sends dataChanged() alone, without the begin and end signals that frame it elsewhere, and works
// without a store.
void CorvaniFile::forceDataChanged()
{
    Q_EMIT dataChanged();
}
