/*
    The storage manager under long sequences of changes (see operations.h),
    called directly, as a storage back end and the engine call it.
*/

#include "corvanifile.h"

#include "operations.h"

#include <cstdint>

namespace
{
// Adapts one storage manager to the set of operations that the generic runner drives, so that
// changes go straight to the store without passing through the engine. A fresh backend holds its
// own store, registers it with the engine on construction and takes it back on destruction. The
// operations forward to that store, and the const accessor lets a caller read the result.
class StoreBackend
{
public:
    StoreBackend()
    {
        // The transaction filter looks accounts up through the engine.
        CorvaniFile::instance()->attachStorage(&m_store);
    }
    ~StoreBackend()
    {
        // The body runs before the members are destroyed, so the engine lets go of the store while
        // it still exists.
        CorvaniFile::instance()->detachStorage(&m_store);
    }
    const CorvaniStorageMgr &store() const
    {
        return m_store;
    }

    void addAccount(CorvaniAccount &account, CorvaniAccount &parent)
    {
        // The account goes in by itself first and is then passed again with its parent. The
        // two-argument overload of the store takes the parent first, the reverse of the order
        // here.
        m_store.addAccount(account);
        m_store.addAccount(parent, account);
    }
    void modifyAccount(const CorvaniAccount &account)
    {
        m_store.modifyAccount(account);
    }
    void reparentAccount(CorvaniAccount &account, CorvaniAccount &parent)
    {
        m_store.reparentAccount(account, parent);
    }
    void removeAccount(const CorvaniAccount &account)
    {
        m_store.removeAccount(account);
    }
    void addTransaction(CorvaniTransaction &transaction, bool skipAccountUpdate)
    {
        m_store.addTransaction(transaction, skipAccountUpdate);
    }
    void modifyTransaction(const CorvaniTransaction &transaction)
    {
        m_store.modifyTransaction(transaction);
    }
    void removeTransaction(const CorvaniTransaction &transaction)
    {
        m_store.removeTransaction(transaction);
    }
    void addPrice(const CorvaniPrice &price)
    {
        m_store.addPrice(price);
    }
    void removePrice(const CorvaniPrice &price)
    {
        m_store.removePrice(price);
    }
    // The list of ids opens with the five standard ones whatever the store holds, so taking its
    // first five leaves out the other accounts.
    void extra(FuzzInput &in)
    {
        // A standard account renamed, as a data file may name them.
        const QString id = Fuzz::pick(in, Fuzz::accountIds(m_store).mid(0, 5));
        m_store.setAccountName(id, in.text(8));
    }
    void start()
    {
        m_store.startTransaction();
    }
    void commit()
    {
        m_store.commitTransaction();
    }
    void rollback()
    {
        m_store.rollbackTransaction();
    }

private:
    CorvaniStorageMgr m_store;
};
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return Fuzz::runOperations<StoreBackend>(data, size);
}
