// The store's securities, currencies and prices.

#include "corvanistoragemgr.h"
#include "corvanistoragemgr_p.h"

#include "corvaniexception.h"
#include "corvanitoday_p.h"

namespace
{
using PricePair = QPair<QString, QString>;
using PriceHistory = QMap<QDate, CorvaniPrice>;
}

// --- securities -------------------------------------------------------------------

CorvaniSecurity CorvaniStorageMgr::security(const QString &id) const
{
    Q_D(const CorvaniStorageMgr);
    return d->storedSecurity(id);
}

// Gives the security an id from the store's counter and returns the stored copy through the
// argument, which is why the argument is not const. Currencies work differently and bring their
// own id.
void CorvaniStorageMgr::addSecurity(CorvaniSecurity &security)
{
    Q_D(CorvaniStorageMgr);
    const QString id = d->nextSecurityId();
    const CorvaniSecurity stored(id, security);
    d->securities.insert(id, stored);
    security = stored;
}

void CorvaniStorageMgr::modifySecurity(const CorvaniSecurity &security)
{
    Q_D(CorvaniStorageMgr);
    // Replacing needs an entry in the securities map. A currency id is not found here, since
    // currencies have a map of their own and go through modifyCurrency().
    if (!d->securities.contains(security.id())) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown security '%1'").arg(security.id()));
    }
    d->securities.modify(security.id(), security);
}

void CorvaniStorageMgr::removeSecurity(const CorvaniSecurity &security)
{
    Q_D(CorvaniStorageMgr);
    if (!d->securities.contains(security.id())) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown security '%1'").arg(security.id()));
    }
    d->securities.remove(security.id());
}

QList<CorvaniSecurity> CorvaniStorageMgr::securityList() const
{
    Q_D(const CorvaniStorageMgr);
    return d->securities.values();
}

// --- currencies -------------------------------------------------------------------

void CorvaniStorageMgr::addCurrency(const CorvaniSecurity &currency)
{
    Q_D(CorvaniStorageMgr);
    // The caller chooses the id, so no counter keeps it unique and the test is needed here. A
    // second currency with the same id throws and the first stays as it is.
    if (d->currencies.contains(currency.id())) {
        throw CORVANIEXCEPTION(QStringLiteral("Cannot add currency with existing id %1").arg(currency.id()));
    }
    d->currencies.insert(currency.id(), currency);
}

void CorvaniStorageMgr::modifyCurrency(const CorvaniSecurity &currency)
{
    Q_D(CorvaniStorageMgr);
    // The counterpart of the test in addCurrency(): adding needs an unused id, modifying a used
    // one, so neither can quietly do the work of the other.
    if (!d->currencies.contains(currency.id())) {
        throw CORVANIEXCEPTION(QStringLiteral("Cannot modify currency with unknown id %1").arg(currency.id()));
    }
    d->currencies.modify(currency.id(), currency);
}

void CorvaniStorageMgr::removeCurrency(const CorvaniSecurity &currency)
{
    Q_D(CorvaniStorageMgr);
    if (!d->currencies.contains(currency.id())) {
        throw CORVANIEXCEPTION(QStringLiteral("Cannot remove currency with unknown id %1").arg(currency.id()));
    }
    d->currencies.remove(currency.id());
}

CorvaniSecurity CorvaniStorageMgr::currency(const QString &id) const
{
    Q_D(const CorvaniStorageMgr);
    // Searches the currencies only; the id of another security throws here even if it is stored.
    const auto it = d->currencies.find(id);
    if (it == d->currencies.end()) {
        throw CORVANIEXCEPTION(QStringLiteral("Cannot retrieve currency with unknown id '%1'").arg(id));
    }
    return it.value();
}

QList<CorvaniSecurity> CorvaniStorageMgr::currencyList() const
{
    Q_D(const CorvaniStorageMgr);
    return d->currencies.values();
}

// --- prices -------------------------------------------------------------------------
// A pair's history is changed in place: after the first change in a storage
// transaction, which the journal keeps, it is not copied again.

void CorvaniStorageMgr::addPrice(const CorvaniPrice &price)
{
    Q_D(CorvaniStorageMgr);
    // The pair has a direction: prices from EUR to USD and from USD to EUR are kept as two
    // separate histories.
    const PricePair pair(price.from(), price.to());
    const auto history = d->prices.find(pair);
    if (history != d->prices.end()) {
        // A price equal to the stored one in date, rate and source returns early, so adding it
        // again causes no change to the store. A difference in rate or source alone is enough to
        // go on.
        const auto existing = history.value().constFind(price.date());
        if (existing != history.value().constEnd() && existing.value().rate(QString()) == price.rate(QString())
            && existing.value().source() == price.source()) {
            return;
        }
    }
    // There is at most one price per pair and date, so inserting replaces an earlier price for
    // that day. The closure is given the stored history itself, so the other dates stay untouched.
    d->prices.update(pair, [&price](PriceHistory &stored) {
        stored.insert(price.date(), price);
    });
}

void CorvaniStorageMgr::removePrice(const CorvaniPrice &price)
{
    Q_D(CorvaniStorageMgr);
    const PricePair pair(price.from(), price.to());
    const auto history = d->prices.find(pair);
    if (history == d->prices.end()) {
        // Nothing is stored for the pair, so there is nothing to remove.
        return;
    }
    const PriceHistory &prices = history.value();
    // When the last price goes, the pair goes with it, so no empty history is left behind. Both
    // conditions matter: a history holding one price for another date must be kept.
    if (prices.size() == 1 && prices.contains(price.date())) {
        d->prices.remove(pair);
        return;
    }
    // Stored again even when the date holds no price, as a record of the
    // request.
    d->prices.update(pair, [&price](PriceHistory &stored) {
        stored.remove(price.date());
    });
}

// Finds the price for a day, or the latest one before it if exactDate is false. An empty price,
// not an exception, is returned when nothing fits, and the opposite pair is not tried.
CorvaniPrice CorvaniStorageMgr::price(const QString &fromId, const QString &toId, const QDate &date, bool exactDate) const
{
    Q_D(const CorvaniStorageMgr);
    const auto history = d->prices.find(PricePair(fromId, toId));
    if (history == d->prices.end()) {
        return CorvaniPrice();
    }
    const PriceHistory &prices = history.value();
    // An invalid date stands for today, so a caller can leave it out to get the current price.
    const QDate day = date.isValid() ? date : Corvani::today();
    // lowerBound() gives the first entry on or after the day. With prices on 1 and 10 March,
    // asking for 5 March lands on 10 March, which is not an exact hit.
    auto it = prices.lowerBound(day);
    if (it != prices.constEnd() && it.key() == day) {
        return it.value();
    }
    // At the first entry there is no earlier price to fall back on, and stepping back from there
    // would leave the map. This also covers an empty history, where begin and end are the same.
    if (exactDate || it == prices.constBegin()) {
        return CorvaniPrice();
    }
    // In the example this moves from 10 back to 1 March. For a day after the last price the
    // iterator is at the end, and the step back reaches the newest price.
    --it;
    return it.value();
}

QMap<QPair<QString, QString>, QMap<QDate, CorvaniPrice>> CorvaniStorageMgr::priceList() const
{
    Q_D(const CorvaniStorageMgr);
    return d->prices.toMap();
}
