// The engine's prices: adding and removing them with the accounts whose
// value they change, the lookup in either direction, and the warning about a
// missing rate.

#include "corvanifile.h"
#include "corvanifile_p.h"

#include "corvaniexception.h"
#include "corvanistoragemgr.h"
#include "corvanitoday_p.h"

#include <QtDebug>

void CorvaniFilePrivate::priceChanged(const CorvaniPrice &price)
{
    // Once per call: it is the same for every account.
    const QString baseId = q_ptr->baseCurrency().id();
    if (baseId != valueNotedBase) {
        valueNotedCurrencies.clear();
        valueNotedBase = baseId;
    }
    // The store's index gives the accounts of each side; the accounts of a
    // currency are noted once per engine transaction until an account
    // changes.
    for (const QString &currencyId : {price.from(), price.to()}) {
        if (currencyId == baseId || valueNotedCurrencies.contains(currencyId)) {
            continue;
        }
        valueNotedCurrencies.insert(currencyId);
        const QStringList ids = storage->accountIdsByCurrency(currencyId);
        for (const QString &id : ids) {
            valueChangedSet.insert(id);
        }
    }
}

void CorvaniFile::addPrice(const CorvaniPrice &price)
{
    Q_D(CorvaniFile);
    if (price.rate(QString()).isZero()) {
        return;
    }
    d->checkTransaction("void CorvaniFile::addPrice(const CorvaniPrice &)");
    d->storage->addPrice(price);
    d->priceChanged(price);
}

void CorvaniFile::removePrice(const CorvaniPrice &price)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::removePrice(const CorvaniPrice &)");
    d->storage->removePrice(price);
    d->priceChanged(price);
}

CorvaniPrice CorvaniFile::price(const QString &fromId, const QString &toId, const QDate &date, bool exactDate) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();

    // The pair itself, never the cached base currency.
    const QString to = toId.isEmpty() ? d->storage->value(QStringLiteral("zvk-baseCurrency")) : toId;
    if (fromId.isEmpty() || to.isEmpty()) {
        return CorvaniPrice();
    }
    if (fromId == toId) {
        return CorvaniPrice(fromId, toId, date, CorvaniMoney::ONE, QStringLiteral("Zorvek"));
    }

    CorvaniPrice found = d->storage->price(fromId, to, date, true);
    if (found.isValid()) {
        return found;
    }
    found = d->storage->price(to, fromId, date, true);
    if (found.isValid() || exactDate) {
        return found;
    }

    const CorvaniPrice asked = d->storage->price(fromId, to, date, false);
    const CorvaniPrice inverse = d->storage->price(to, fromId, date, false);
    if (asked.isValid() && inverse.isValid()) {
        return inverse.date() > asked.date() ? inverse : asked;
    }
    if (asked.isValid()) {
        return asked;
    }
    if (inverse.isValid()) {
        return inverse;
    }
    return CorvaniPrice();
}

CorvaniPrice CorvaniFile::price(const QString &fromId, const QString &toId) const
{
    return price(fromId, toId, Corvani::today(), false);
}

CorvaniPrice CorvaniFile::price(const QString &fromId) const
{
    return price(fromId, QString(), Corvani::today(), false);
}

void CorvaniFile::warningMissingRate(const QString &fromId, const QString &toId) const
{
    try {
        const CorvaniSecurity from = security(fromId);
        const CorvaniSecurity to = security(toId);
        qWarning("Missing price info for conversion from %s to %s", from.name().toLocal8Bit().constData(), to.name().toLocal8Bit().constData());
    } catch (const CorvaniException &e) {
        qWarning("Missing security caught in CorvaniFile::warningMissingRate(). %s", e.what());
    }
}
