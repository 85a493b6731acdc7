/*
    A fresh storage manager attached to the engine for the lifetime of the
    fixture; detached and deleted afterwards. A program that keeps several
    data sets, such as a benchmark over two sizes, hands each fixture a
    store of its own and attach()es the one it works on. Header only, so
    that only tests and benchmarks that link the core library use it.
*/

#ifndef STORAGEFIXTURE_H
#define STORAGEFIXTURE_H

#include "corvanifile.h"
#include "corvanistoragemgr.h"

class StorageFixture
{
public:
    StorageFixture()
        : StorageFixture(new CorvaniStorageMgr)
    {
    }
    /// Takes @p storage, filled already (for instance through its load
    /// operations), and attaches it.
    explicit StorageFixture(CorvaniStorageMgr *storage)
        : m_storage(storage)
    {
        CorvaniFile::instance()->attachStorage(m_storage);
    }
    ~StorageFixture()
    {
        detach();
        delete m_storage;
    }
    StorageFixture(const StorageFixture &) = delete;
    StorageFixture &operator=(const StorageFixture &) = delete;

    /// Makes this fixture's store the engine's, letting go of any other.
    void attach()
    {
        CorvaniFile *file = CorvaniFile::instance();
        if (file->storage() != m_storage) {
            file->detachStorage();
            file->attachStorage(m_storage);
        }
    }
    /// Lets go of this fixture's store while it is the engine's.
    void detach()
    {
        if (CorvaniFile::instance()->storage() == m_storage) {
            CorvaniFile::instance()->detachStorage(m_storage);
        }
    }

    CorvaniStorageMgr *storage() const
    {
        return m_storage;
    }
    CorvaniStorageMgr *operator->() const
    {
        return m_storage;
    }

private:
    CorvaniStorageMgr *m_storage;
};

#endif
