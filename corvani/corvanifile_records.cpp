// The engine's payees, tags, owner record, price list and cost centres:
// records that need no rule of the engine's own.

#include "corvanifile.h"
#include "corvanifile_p.h"

#include "corvanicostcenter.h"
#include "corvanistoragemgr.h"

// ---------------------------------------------------------------------------
// Payees
// ---------------------------------------------------------------------------

void CorvaniFile::addPayee(CorvaniPayee &payee)
{
    // Each change here runs in the same order: the transaction check, the store, then the notice.
    // An exception from either of the first two leaves the method before anything is queued, so
    // listeners are not told of a change that failed.
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::addPayee(CorvaniPayee &)");
    d->storage->addPayee(payee);
    // The id is read only after the store has had the payee, because the parameter is not const
    // and the store can fill in the id of a new record. Queued earlier, the notice could carry an
    // empty id.
    d->queueNotification(eCorvani::File::Object::Payee, eCorvani::File::Mode::Add, payee.id());
}

void CorvaniFile::modifyPayee(const CorvaniPayee &payee)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::modifyPayee(const CorvaniPayee &)");
    d->storage->modifyPayee(payee);
    d->queueNotification(eCorvani::File::Object::Payee, eCorvani::File::Mode::Modify, payee.id());
}

void CorvaniFile::removePayee(const CorvaniPayee &payee)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::removePayee(const CorvaniPayee &)");
    d->storage->removePayee(payee);
    d->queueNotification(eCorvani::File::Object::Payee, eCorvani::File::Mode::Remove, payee.id());
}

CorvaniPayee CorvaniFile::payee(const QString &id) const
{
    Q_D(const CorvaniFile);
    // An empty id yields an empty payee before storage is needed, so this one case also works with
    // no storage attached. Callers can pass the payee id of a split that names none.
    if (id.isEmpty()) {
        return CorvaniPayee();
    }
    d->requireStorage();
    return d->storage->payee(id);
}

CorvaniPayee CorvaniFile::payeeByName(const QString &payee) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->payeeByName(payee);
}

QList<CorvaniPayee> CorvaniFile::payeeList() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->payeeList();
}

// ---------------------------------------------------------------------------
// Tags
// ---------------------------------------------------------------------------

void CorvaniFile::addTag(CorvaniTag &tag)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::addTag(CorvaniTag &)");
    d->storage->addTag(tag);
    // As with payees, the tag's id is taken after the store call, which may set it through the
    // non-const reference.
    d->queueNotification(eCorvani::File::Object::Tag, eCorvani::File::Mode::Add, tag.id());
}

void CorvaniFile::modifyTag(const CorvaniTag &tag)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::modifyTag(const CorvaniTag &)");
    d->storage->modifyTag(tag);
    d->queueNotification(eCorvani::File::Object::Tag, eCorvani::File::Mode::Modify, tag.id());
}

void CorvaniFile::removeTag(const CorvaniTag &tag)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::removeTag(const CorvaniTag &)");
    d->storage->removeTag(tag);
    d->queueNotification(eCorvani::File::Object::Tag, eCorvani::File::Mode::Remove, tag.id());
}

CorvaniTag CorvaniFile::tag(const QString &id) const
{
    // Unlike payee(), this has no shortcut for an empty id: storage is required and the id goes to
    // the store as it is.
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->tag(id);
}

CorvaniTag CorvaniFile::tagByName(const QString &tag) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->tagByName(tag);
}

QList<CorvaniTag> CorvaniFile::tagList() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->tagList();
}

// ---------------------------------------------------------------------------
// The owner, prices and cost centres
// ---------------------------------------------------------------------------

CorvaniPayee CorvaniFile::user() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->user();
}

void CorvaniFile::setUser(const CorvaniPayee &user)
{
    // Replacing the owner needs an open transaction like the other changes, but queues no notice
    // of its own, so code that waits for one per object will not hear of it from here.
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::setUser(const CorvaniPayee &)");
    d->storage->setUser(user);
}

QMap<QPair<QString, QString>, QMap<QDate, CorvaniPrice>> CorvaniFile::priceList() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->priceList();
}

void CorvaniFile::costCenterList(QList<CorvaniCostCenter> &list) const
{
    // The result is assigned, not appended: whatever the caller's list held before is replaced.
    Q_D(const CorvaniFile);
    d->requireStorage();
    list = d->storage->costCenterList();
}
