/*
 * Ties an engine transaction to the lifetime of an object through two flags: nested, set once in
 * the constructor, decides whether commit() and restart() reach the engine, and needRollback
 * decides whether rollback() and the destructor undo work.
 */
#include "corvanifiletransaction.h"

#include "corvaniexception.h"
#include "corvanifile.h"

#include <QtDebug>

class CorvaniFileTransactionPrivate
{
public:
    /// The engine had an open transaction when the object was made.
    bool nested = false;
    /// This object owns an open engine transaction that it has neither
    /// committed nor rolled back.
    bool needRollback = false;
};

CorvaniFileTransaction::CorvaniFileTransaction()
    : m_d(new CorvaniFileTransactionPrivate)
{
    Q_D(CorvaniFileTransaction);
    d->nested = CorvaniFile::file.hasTransaction();
    d->needRollback = !d->nested;
    if (!d->nested) {
        try {
            CorvaniFile::file.startTransaction();
        } catch (...) {
            // The destructor does not run for an object whose constructor throws, so the private
            // part has to be freed here.
            delete m_d;
            throw;
        }
    }
}

CorvaniFileTransaction::~CorvaniFileTransaction()
{
    Q_D(CorvaniFileTransaction);
    if (d->needRollback) {
        // Destructors are noexcept by default: an engine error escaping here would end the
        // program.
        try {
            CorvaniFile::file.rollbackTransaction();
        } catch (const CorvaniException &e) {
            qDebug("%s", e.what());
        }
    }
    d->needRollback = false;
    delete m_d;
}

void CorvaniFileTransaction::commit()
{
    Q_D(CorvaniFileTransaction);
    if (!d->nested) {
        // If this throws, needRollback stays set and the destructor still rolls back.
        CorvaniFile::file.commitTransaction();
    }
    d->needRollback = false;
}

void CorvaniFileTransaction::rollback()
{
    Q_D(CorvaniFileTransaction);
    if (d->needRollback) {
        CorvaniFile::file.rollbackTransaction();
    }
    d->needRollback = false;
}

void CorvaniFileTransaction::restart()
{
    Q_D(CorvaniFileTransaction);
    if (d->needRollback) {
        CorvaniFile::file.rollbackTransaction();
    }
    d->needRollback = !d->nested;
    if (!d->nested) {
        CorvaniFile::file.startTransaction();
    }
}
