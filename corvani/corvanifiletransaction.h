/*
    A scoped engine transaction. Created while no engine transaction is open,
    it opens one, commits it on commit() and rolls it back when destroyed
    uncommitted. Created while one is open, it joins it and does nothing on
    commit, rollback, restart or destruction: the changes stay with whoever
    opened the transaction.

        CorvaniFileTransaction ft;
        CorvaniFile::instance()->addPayee(payee);
        ft.commit();

    An exception between the two leaves the scope and so rolls back.
*/

#ifndef CORVANIFILETRANSACTION_H
#define CORVANIFILETRANSACTION_H

#include "zvk_corvani_export.h"

#include <QtGlobal>

class CorvaniFileTransactionPrivate;

class ZVK_CORVANI_EXPORT CorvaniFileTransaction
{
    Q_DECLARE_PRIVATE_D(m_d, CorvaniFileTransaction)

public:
    /// Throws "No storage object attached to CorvaniFile" when it has to
    /// open a transaction and cannot.
    CorvaniFileTransaction();
    /// Rolls back what this object opened and did not commit; never throws.
    ~CorvaniFileTransaction();

    /// Commits the engine transaction this object opened.
    void commit();
    /// Rolls back the engine transaction this object opened and still owns.
    void rollback();
    /// Rolls back what it still owns, then opens a new engine transaction
    /// unless it joined one.
    void restart();

private:
    Q_DISABLE_COPY(CorvaniFileTransaction)
    CorvaniFileTransactionPrivate *const m_d;
};

#endif
