/*
    The engine under long sequences of changes (see operations.h), as the
    host and importers make them, with its validation in front of the store;
    its own kind of change is finding or creating a category by path, as an
    import does for every row.
*/

#include "corvanifile.h"
#include "corvanisecurity.h"

#include "operations.h"

#include <cstdint>

namespace
{
class EngineBackend
{
public:
    EngineBackend()
    {
        m_file->attachStorage(&m_store);
        m_file->startTransaction();
        m_file->addCurrency(CorvaniSecurity(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("EUR"), 100, 100, 4));
        m_file->addCurrency(CorvaniSecurity(QStringLiteral("USD"), QStringLiteral("Dollar"), QStringLiteral("USD"), 100, 100, 4));
        m_file->setBaseCurrency(m_file->currency(QStringLiteral("EUR")));
        m_file->commitTransaction();
    }
    ~EngineBackend()
    {
        m_file->detachStorage(&m_store);
    }
    const CorvaniStorageMgr &store() const
    {
        return m_store;
    }

    void addAccount(CorvaniAccount &account, CorvaniAccount &parent)
    {
        m_file->addAccount(account, parent);
    }
    void modifyAccount(const CorvaniAccount &account)
    {
        m_file->modifyAccount(account);
    }
    void reparentAccount(CorvaniAccount &account, CorvaniAccount &parent)
    {
        m_file->reparentAccount(account, parent);
    }
    void removeAccount(const CorvaniAccount &account)
    {
        m_file->removeAccount(account);
    }
    void addTransaction(CorvaniTransaction &transaction, bool)
    {
        m_file->addTransaction(transaction);
    }
    void modifyTransaction(const CorvaniTransaction &transaction)
    {
        m_file->modifyTransaction(transaction);
    }
    void removeTransaction(const CorvaniTransaction &transaction)
    {
        m_file->removeTransaction(transaction);
    }
    void addPrice(const CorvaniPrice &price)
    {
        m_file->addPrice(price);
    }
    void removePrice(const CorvaniPrice &price)
    {
        m_file->removePrice(price);
    }
    void extra(FuzzInput &in)
    {
        // Asked twice, a path must give the same category and create nothing
        // the second time.
        const QString path = in.text(12);
        const CorvaniMoney first = in.money();
        const CorvaniMoney second = in.money();
        const QString id = m_file->checkCategory(path, first, second);
        const unsigned int count = m_store.accountCount();
        FUZZ_CHECK(m_file->checkCategory(path, first, second) == id && m_store.accountCount() == count, path);
    }
    void start()
    {
        m_file->startTransaction();
    }
    void commit()
    {
        m_file->commitTransaction();
        for (const QString &id : Fuzz::accountIds(m_store)) {
            FUZZ_CHECK(m_file->balance(id) == m_store.balance(id, QDate()), id);
        }
    }
    void rollback()
    {
        m_file->rollbackTransaction();
    }

private:
    CorvaniFile *const m_file = CorvaniFile::instance();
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
    return Fuzz::runOperations<EngineBackend>(data, size);
}
