/*
    The engine: the one process-wide object through which every caller
    reads and changes the data set. It keeps no records of its own; it reads
    through the storage manager attached to it, validates every change and
    announces changes through its signals.

    Reach it through CorvaniFile::instance(). It exists from the moment the
    library is loaded, at first without a storage manager; while none is
    attached every read of the data set throws "No storage object attached
    to CorvaniFile".
*/

#ifndef CORVANIFILE_H
#define CORVANIFILE_H

#include "zvk_corvani_export.h"

#include "corvaniaccount.h"
#include "corvanienums.h"
#include "corvaniinstitution.h"
#include "corvanipayee.h"
#include "corvanisecurity.h"
#include "corvanitag.h"
#include "corvanitransaction.h"

#include <QList>
#include <QObject>
#include <QString>

class CorvaniFilePrivate;
class CorvaniStorageMgr;
class CorvaniTransactionFilter;

class ZVK_CORVANI_EXPORT CorvaniFile : public QObject
{
    Q_OBJECT
    Q_DECLARE_PRIVATE_D(m_d, CorvaniFile)

public:
    /// An engine without a storage manager.
    CorvaniFile();
    /// An engine with @p storage attached (see attachStorage).
    explicit CorvaniFile(CorvaniStorageMgr *storage);
    /// Deletes a storage manager that is still attached.
    ~CorvaniFile() override;

    /// The process-wide engine; never null.
    static CorvaniFile *instance();

    /**
     * Makes @p storage the data set that every read and change goes to, and
     * announces it with beginChangeNotification, dataChanged and
     * endChangeNotification. The caller keeps ownership. Throws when a
     * storage manager is attached already or @p storage is null.
     */
    void attachStorage(CorvaniStorageMgr *storage);
    /// Lets go of the attached storage manager without deleting it and
    /// without signals. The argument is not used.
    void detachStorage(CorvaniStorageMgr *storage = nullptr);
    /// The attached storage manager, or null.
    CorvaniStorageMgr *storage() const;
    /// Whether a storage manager is attached.
    bool storageAttached() const;

    /// The account @p id; an empty account for an empty id.
    CorvaniAccount account(const QString &id) const;
    CorvaniInstitution institution(const QString &id) const;
    /// The security or currency @p id, an empty security when there is
    /// neither; the base currency for an empty id.
    CorvaniSecurity security(const QString &id) const;
    /// The data set's base currency; an empty security while none is set.
    CorvaniSecurity baseCurrency() const;
    /// The stored transactions that @p filter selects, by post date, then
    /// id; a transaction appears once per matching split.
    QList<CorvaniTransaction> transactionList(CorvaniTransactionFilter &filter) const;
    /// The payee @p id; an empty payee for an empty id.
    CorvaniPayee payee(const QString &id) const;
    CorvaniTag tag(const QString &id) const;
    /// The record of the data set's owner.
    CorvaniPayee user() const;

    /// Separates the names in account and category paths (":").
    static const QString AccountSeparator;
    /// The engine itself; use instance().
    static CorvaniFile file;

Q_SIGNALS:
    /// First signal of a burst of change notifications.
    void beginChangeNotification();
    /// Last signal of a burst.
    void endChangeNotification();
    void dataChanged();
    void objectAdded(eCorvani::File::Object objType, const QString &id);
    void objectRemoved(eCorvani::File::Object objType, const QString &id);
    void objectModified(eCorvani::File::Object objType, const QString &id);
    /// The transactions of @p acc changed.
    void balanceChanged(const CorvaniAccount &acc);
    /// The value of @p acc changed through prices alone.
    void valueChanged(const CorvaniAccount &acc);

private:
    Q_DISABLE_COPY(CorvaniFile)
    CorvaniFilePrivate *const m_d;
};

Q_DECLARE_METATYPE(eCorvani::File::Object)

#endif
