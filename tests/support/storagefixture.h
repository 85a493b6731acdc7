/*
    A fresh storage manager attached to the engine for the lifetime of the
    fixture; detached and deleted afterwards. Header only, so that only tests
    that link the core library use it.
*/

#ifndef STORAGEFIXTURE_H
#define STORAGEFIXTURE_H

#include "corvanifile.h"
#include "corvanistoragemgr.h"

class StorageFixture
{
public:
    StorageFixture()
        : m_storage(new CorvaniStorageMgr)
    {
        CorvaniFile::instance()->attachStorage(m_storage);
    }
    ~StorageFixture()
    {
        CorvaniFile::instance()->detachStorage(m_storage);
        delete m_storage;
    }
    StorageFixture(const StorageFixture &) = delete;
    StorageFixture &operator=(const StorageFixture &) = delete;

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
