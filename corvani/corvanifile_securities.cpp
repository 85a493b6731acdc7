// The engine's base currency, its lookups of single securities and
// currencies, and the changes of securities, currencies and the base
// currency.

#include "corvanifile.h"
#include "corvanifile_p.h"

#include "corvaniexception.h"
#include "corvanistoragemgr.h"

namespace
{
// The key under which the data set keeps the id of its base currency. baseCurrency(),
// removeCurrency() and setBaseCurrency() must all use this one key, or the guard and the lookup
// would disagree with what was set.
const QString baseCurrencyKey()
{
    return QStringLiteral("zvk-baseCurrency");
}
}

// ---------------------------------------------------------------------------
// Lookups
// ---------------------------------------------------------------------------

CorvaniSecurity CorvaniFile::baseCurrency() const
{
    Q_D(const CorvaniFile);
    // The id tells whether the cache is filled. While it is, the answer needs no storage. With no
    // stored id the cache stays empty, an empty security is returned, and the next call asks the
    // store again.
    if (d->baseCurrency.id().isEmpty()) {
        d->requireStorage();
        const QString id = d->storage->value(baseCurrencyKey());
        // This test also prevents endless recursion: currency() with an empty id calls
        // baseCurrency() again.
        if (!id.isEmpty()) {
            // The cache is the engine's own state, kept also by const reads.
            m_d->baseCurrency = currency(id);
        }
    }
    return d->baseCurrency;
}

CorvaniSecurity CorvaniFile::security(const QString &id) const
{
    Q_D(const CorvaniFile);
    // An empty id stands for the base currency, here and in currency().
    if (id.isEmpty()) {
        return baseCurrency();
    }
    d->requireStorage();
    return d->storage->security(id);
}

CorvaniSecurity CorvaniFile::currency(const QString &id) const
{
    Q_D(const CorvaniFile);
    if (id.isEmpty()) {
        return baseCurrency();
    }
    d->requireStorage();
    // A currency first, a security of that id failing that.
    try {
        const CorvaniSecurity currency = d->storage->currency(id);
        if (currency.id().isEmpty()) {
            // Caught by the handler just below, so this message never reaches the caller. It sends
            // an empty result down the same path as an exception from the store: on to the lookup
            // among the securities.
            throw CORVANIEXCEPTION(QStringLiteral("Currency '%1' not found.").arg(id));
        }
        return currency;
    } catch (const CorvaniException &) {
    }
    const CorvaniSecurity security = d->storage->security(id);
    if (security.id().isEmpty()) {
        throw CORVANIEXCEPTION(QStringLiteral("Security '%1' not found.").arg(id));
    }
    return security;
}

QString CorvaniFile::foreignCurrency(const QString &first, const QString &second) const
{
    // Returns whichever of the two is not the base currency. With a base of EUR, both (USD, EUR)
    // and (EUR, USD) give USD. If neither is the base, the second is returned: (USD, GBP) gives
    // GBP.
    return baseCurrency().id() == second ? first : second;
}

QList<CorvaniSecurity> CorvaniFile::securityList() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->securityList();
}

QList<CorvaniSecurity> CorvaniFile::currencyList() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->currencyList();
}

// ---------------------------------------------------------------------------
// Changes
// ---------------------------------------------------------------------------

void CorvaniFile::addSecurity(CorvaniSecurity &security)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::addSecurity(CorvaniSecurity &)");
    d->storage->addSecurity(security);
    d->queueNotification(eCorvani::File::Object::Security, eCorvani::File::Mode::Add, security.id());
}

void CorvaniFile::modifySecurity(const CorvaniSecurity &security)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::modifySecurity(const CorvaniSecurity &)");
    d->storage->modifySecurity(security);
    d->queueNotification(eCorvani::File::Object::Security, eCorvani::File::Mode::Modify, security.id());
}

void CorvaniFile::removeSecurity(const CorvaniSecurity &security)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::removeSecurity(const CorvaniSecurity &)");
    d->storage->removeSecurity(security);
    d->queueNotification(eCorvani::File::Object::Security, eCorvani::File::Mode::Remove, security.id());
}

// The currency is const, so unlike addSecurity() this cannot hand an id back: the caller must have
// set it. Notices for currencies use the Security object type, so listeners get both kinds through
// it.
void CorvaniFile::addCurrency(const CorvaniSecurity &currency)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::addCurrency(const CorvaniSecurity &)");
    d->storage->addCurrency(currency);
    d->queueNotification(eCorvani::File::Object::Security, eCorvani::File::Mode::Add, currency.id());
}

void CorvaniFile::modifyCurrency(const CorvaniSecurity &currency)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::modifyCurrency(const CorvaniSecurity &)");
    // The next baseCurrency() reads the changed record.
    if (!d->baseCurrency.id().isEmpty() && currency.id() == d->baseCurrency.id()) {
        // Dropping the id is enough to mark the cache as empty. Should the store then refuse the
        // change, nothing is lost, as the next read loads the unchanged record again.
        d->baseCurrency.clearId();
    }
    d->storage->modifyCurrency(currency);
    d->queueNotification(eCorvani::File::Object::Security, eCorvani::File::Mode::Modify, currency.id());
}

void CorvaniFile::removeCurrency(const CorvaniSecurity &currency)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::removeCurrency(const CorvaniSecurity &)");
    // The cache is empty right after attaching and after a switch of the
    // base currency, so the data set's own pair decides.
    if (!currency.id().isEmpty() && (currency.id() == d->baseCurrency.id() || currency.id() == d->storage->value(baseCurrencyKey()))) {
        throw CORVANIEXCEPTION("Cannot delete base currency.");
    }
    d->storage->removeCurrency(currency);
    d->queueNotification(eCorvani::File::Object::Security, eCorvani::File::Mode::Remove, currency.id());
}

void CorvaniFile::setBaseCurrency(const CorvaniSecurity &currency)
{
    Q_D(CorvaniFile);
    // The lookup throws for an unknown id, so the stored base currency is not replaced by one that
    // cannot be found. The explicit "this" is needed because the parameter hides the method of the
    // same name.
    const CorvaniSecurity found = this->currency(currency.id());
    // Setting the cached base currency again changes nothing. An empty id ends here too, since
    // currency() then returns the base currency itself.
    if (found.id() == d->baseCurrency.id()) {
        return;
    }
    setValue(baseCurrencyKey(), currency.id());
    // Cleared after the new id is written, so the next baseCurrency() loads the new record and not
    // the previous one.
    d->baseCurrency = CorvaniSecurity();
}
