// The store's payees, tags and cost centres.

#include "corvanistoragemgr.h"
#include "corvanistoragemgr_p.h"
#include "corvanistoragereader.h"

#include "corvaniexception.h"

#include <QRegularExpression>

// --- payees -----------------------------------------------------------------------

void CorvaniStorageMgr::loadPayees(const QMap<QString, CorvaniPayee> &map)
{
    // Loading replaces the whole payee map rather than merging into it, so payees added before a
    // load are gone unless the new map holds them too.
    Q_D(CorvaniStorageMgr);
    // Captures the digits at the end of an id that follow a P, so P000012 gives 000012. The
    // pattern is static, so it is built on the first call and reused by later loads.
    static const QRegularExpression idPattern(QStringLiteral("P(\\d+)$"));
    d->payees = map;
    CorvaniStorageMgrPrivate::rebuildCounter(d->payeeSeq, map, idPattern);
}

// Stores the payee under the next free id and writes the stored copy back through the argument.
// The caller must pass a modifiable object and can use its new id right after the call. An id
// already on the argument is not checked here.
void CorvaniStorageMgr::addPayee(CorvaniPayee &payee)
{
    Q_D(CorvaniStorageMgr);
    const QString id = d->nextPayeeId();
    const CorvaniPayee stored(id, payee);
    d->payees.insert(id, stored);
    payee = stored;
}

// The lookup goes through a temporary reader built on this store, so the handling of an unknown id
// is decided there and not in this method.
CorvaniPayee CorvaniStorageMgr::payee(const QString &id) const
{
    return CorvaniStorageReader(*this).payee(id);
}

CorvaniPayee CorvaniStorageMgr::payeeByName(const QString &name) const
{
    Q_D(const CorvaniStorageMgr);
    // An empty name yields the null payee without a search, whereas a name that is given but not
    // found throws.
    if (name.isEmpty()) {
        return CorvaniPayee::null;
    }
    // Names are not the key of the map, so this walks the payees one by one. The comparison is
    // case-sensitive, and if two payees share a name, the first one met is returned.
    for (auto it = d->payees.begin(); it != d->payees.end(); ++it) {
        if (it.value().name() == name) {
            return it.value();
        }
    }
    throw CORVANIEXCEPTION(QStringLiteral("Unknown payee '%1'").arg(name));
}

void CorvaniStorageMgr::modifyPayee(const CorvaniPayee &payee)
{
    Q_D(CorvaniStorageMgr);
    // The id inside the record selects what gets replaced. Modifying can therefore never create a
    // payee, and an unknown id leaves the map as it was.
    if (!d->payees.contains(payee.id())) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown payee '%1'").arg(payee.id()));
    }
    d->payees.modify(payee.id(), payee);
}

void CorvaniStorageMgr::removePayee(const CorvaniPayee &payee)
{
    Q_D(CorvaniStorageMgr);
    if (!d->payees.contains(payee.id())) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown payee '%1'").arg(payee.id()));
    }
    // This test has to come before the clean-up below, which rewrites reports and budgets. A payee
    // still in use is refused while nothing has been changed yet, and the kind found completes the
    // message, as in "referenced to a schedule".
    const QString kind = d->referringTransactionOrSchedule(payee.id());
    if (!kind.isEmpty()) {
        throw CORVANIEXCEPTION(QStringLiteral("Cannot remove payee that is still referenced to a %1").arg(kind));
    }
    // Reports and budgets do not block the removal. They drop the id instead, and only then does
    // the payee itself go.
    d->removeReferences(payee.id());
    d->payees.remove(payee.id());
}

QList<CorvaniPayee> CorvaniStorageMgr::payeeList() const
{
    Q_D(const CorvaniStorageMgr);
    return d->payees.values();
}

// --- tags -------------------------------------------------------------------------

void CorvaniStorageMgr::loadTags(const QMap<QString, CorvaniTag> &map)
{
    Q_D(CorvaniStorageMgr);
    static const QRegularExpression idPattern(QStringLiteral("G(\\d+)$"));
    // As with payees, the given map takes the place of the current tags, and the tag counter is
    // then rebuilt from the same map.
    d->tags = map;
    CorvaniStorageMgrPrivate::rebuildCounter(d->tagSeq, map, idPattern);
}

void CorvaniStorageMgr::addTag(CorvaniTag &tag)
{
    Q_D(CorvaniStorageMgr);
    // The id comes from the tag counter, separate from the one for payees, and reaches the caller
    // when the stored copy is assigned back at the end.
    const QString id = d->nextTagId();
    const CorvaniTag stored(id, tag);
    d->tags.insert(id, stored);
    tag = stored;
}

CorvaniTag CorvaniStorageMgr::tag(const QString &id) const
{
    return CorvaniStorageReader(*this).tag(id);
}

CorvaniTag CorvaniStorageMgr::tagByName(const QString &name) const
{
    Q_D(const CorvaniStorageMgr);
    // Looking up no name is not an error and gives the null tag. The exception at the end is kept
    // for a non-empty name that matches nothing.
    if (name.isEmpty()) {
        return CorvaniTag::null;
    }
    for (auto it = d->tags.begin(); it != d->tags.end(); ++it) {
        if (it.value().name() == name) {
            return it.value();
        }
    }
    throw CORVANIEXCEPTION(QStringLiteral("Unknown tag '%1'").arg(name));
}

void CorvaniStorageMgr::modifyTag(const CorvaniTag &tag)
{
    Q_D(CorvaniStorageMgr);
    // Checked first so that only a stored tag can be replaced; the name and other data may differ,
    // but the id must match.
    if (!d->tags.contains(tag.id())) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown tag '%1'").arg(tag.id()));
    }
    d->tags.modify(tag.id(), tag);
}

void CorvaniStorageMgr::removeTag(const CorvaniTag &tag)
{
    Q_D(CorvaniStorageMgr);
    if (!d->tags.contains(tag.id())) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown tag '%1'").arg(tag.id()));
    }
    // Transactions and schedules hold a tag in place, so a hit in either one ends the call before
    // reports, budgets or the tag map are touched.
    const QString kind = d->referringTransactionOrSchedule(tag.id());
    if (!kind.isEmpty()) {
        throw CORVANIEXCEPTION(QStringLiteral("Cannot remove tag that is still referenced to a %1").arg(kind));
    }
    d->removeReferences(tag.id());
    d->tags.remove(tag.id());
}

QList<CorvaniTag> CorvaniStorageMgr::tagList() const
{
    Q_D(const CorvaniStorageMgr);
    return d->tags.values();
}

// --- cost centres -------------------------------------------------------------------

void CorvaniStorageMgr::loadCostCenters(const QMap<QString, CorvaniCostCenter> &map)
{
    Q_D(CorvaniStorageMgr);
    static const QRegularExpression idPattern(QStringLiteral("C(\\d+)$"));
    // Cost centre ids end in C and digits, and the loaded map becomes the full set of cost
    // centres.
    d->costCenters = map;
    CorvaniStorageMgrPrivate::rebuildCounter(d->costCenterSeq, map, idPattern);
}

CorvaniCostCenter CorvaniStorageMgr::costCenter(const QString &id) const
{
    Q_D(const CorvaniStorageMgr);
    // One search serves both the existence test and the result. Unlike payees and tags, cost
    // centres are looked up directly here, and an unknown id throws.
    const auto it = d->costCenters.find(id);
    if (it == d->costCenters.end()) {
        throw CORVANIEXCEPTION(QStringLiteral("Invalid cost center id '%1'").arg(id));
    }
    return it.value();
}

QList<CorvaniCostCenter> CorvaniStorageMgr::costCenterList() const
{
    Q_D(const CorvaniStorageMgr);
    return d->costCenters.values();
}
