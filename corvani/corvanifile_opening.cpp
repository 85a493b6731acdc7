// The engine's opening balances: an ordinary transaction between the account
// and the equity account that serves as opening balance account of the
// account's currency, which is found, or created when missing.

#include "corvanifile.h"
#include "corvanifile_p.h"

#include "corvaniexception.h"
#include "corvanifiletransaction.h"
#include "corvanistoragemgr.h"
#include "corvanitransactionfilter.h"

#include <KLocalizedString>

#include <QDebug>
#include <QRegularExpression>

namespace
{
// Finds the equity account that balances opening amounts in a currency, and books such an amount
// as a transaction with two splits. The const lookups only search and never create; the non-const
// lookup creates the account when the search throws. Booking goes through the non-const lookup, so
// it can add an account as well as a transaction. Accounts created here carry the key and mark
// below, by which later searches recognise them.
const QString openingBalanceKey = QStringLiteral("OpeningBalanceAccount");
const QString openingBalanceMark = QStringLiteral("Yes");

/// The equity accounts that may serve as opening balance accounts: the
/// children of the standard equity account, each followed by its own.
QList<CorvaniAccount> candidates(const CorvaniFile *file)
{
    QList<CorvaniAccount> list;
    file->accountList(list, file->equity().accountList(), true);
    return list;
}
}

QString CorvaniFile::openingBalancesPrefix()
{
    // Translated, so both the search by name and the name given to a first new account depend on
    // the language in use.
    return i18n("Opening Balances");
}

// Reports a missing account by throwing, which the callers use as their signal to create one or to
// give up.
CorvaniAccount CorvaniFile::openingBalanceAccount_internal(const CorvaniSecurity &security) const
{
    if (!security.isCurrency()) {
        throw CORVANIEXCEPTION("Opening balance for non currencies not supported");
    }

    const QList<CorvaniAccount> accounts = candidates(this);
    for (const CorvaniAccount &account : accounts) {
        if (account.value(openingBalanceKey) == openingBalanceMark && account.currencyId() == security.id()) {
            return account;
        }
    }
    // Older data sets know them only by their name.
    const QString prefix = openingBalancesPrefix();
    // A second pass, so that a marked account wins even over one listed earlier that matches only
    // by name.
    for (const CorvaniAccount &account : accounts) {
        if (account.name().startsWith(prefix) && account.currencyId() == security.id()) {
            return account;
        }
    }
    throw CORVANIEXCEPTION(QStringLiteral("No opening balance account for %1").arg(security.tradingSymbol()));
}

CorvaniAccount CorvaniFile::openingBalanceAccount(const CorvaniSecurity &security) const
{
    return openingBalanceAccount_internal(security);
}

CorvaniAccount CorvaniFile::openingBalanceAccount(const CorvaniSecurity &security)
{
    Q_D(const CorvaniFile);
    // Checked here as well, because the catch below would swallow the same exception from the
    // search and go on to create an account for a security that is no currency.
    if (!security.isCurrency()) {
        throw CORVANIEXCEPTION("Opening balance for non currencies not supported");
    }
    // Not absorbed below: without a store there is nothing to create in.
    d->requireStorage();

    try {
        return openingBalanceAccount_internal(security);
    } catch (const CorvaniException &) {
    }

    // createOpeningBalanceAccount() insists on an open engine transaction, so the creation is
    // wrapped in one.
    CorvaniFileTransaction ft;
    try {
        CorvaniAccount account = createOpeningBalanceAccount(security);
        ft.commit();
        return account;
    } catch (const CorvaniException &) {
        // A failed creation is only logged; the caller gets an empty account instead of an
        // exception.
        qDebug("Unable to create opening balance account for security %s", qPrintable(security.id()));
    }
    return CorvaniAccount();
}

CorvaniAccount CorvaniFile::createOpeningBalanceAccount(const CorvaniSecurity &security)
{
    Q_D(CorvaniFile);
    d->checkTransaction("CorvaniAccount CorvaniFile::createOpeningBalanceAccount(const CorvaniSecurity &)");

    // The model is the opening balance account whose name carries no
    // currency code: normally the base currency's.
    static const QRegularExpression currencyCode(QStringLiteral("\\([A-Z]{3}\\)"));
    // These defaults hold when no model is found: the plain prefix as name, and an empty parent id
    // that later selects the standard equity account.
    QString name = openingBalancesPrefix();
    QString parentId;
    const QList<CorvaniAccount> accounts = candidates(this);
    for (const CorvaniAccount &account : accounts) {
        // "Opening Balances (USD)" is passed over, while a marked "Opening Balances" becomes the
        // model for name and parent.
        if (account.value(openingBalanceKey) == openingBalanceMark && !currencyCode.match(account.name()).hasMatch()) {
            name = account.name();
            parentId = account.parentAccountId();
            break;
        }
    }

    // With EUR as base currency, USD gives "Opening Balances (USD)" and EUR keeps the bare name,
    // which lets its account serve as the model later.
    if (security.id() != baseCurrency().id()) {
        name += QStringLiteral(" (%1)").arg(security.id());
    }

    CorvaniAccount account;
    account.setName(name);
    account.setAccountType(eCorvani::Account::Type::Equity);
    account.setCurrencyId(security.id());
    account.setValue(openingBalanceKey, openingBalanceMark);

    // The new account becomes a sibling of the model, so a model the user has moved takes later
    // accounts along.
    CorvaniAccount parent = parentId.isEmpty() ? equity() : d->storage->account(parentId);
    addAccount(account, parent);
    return account;
}

QString CorvaniFile::openingBalanceTransaction(const CorvaniAccount &account) const
{
    Q_D(const CorvaniFile);
    const CorvaniSecurity currency = security(account.currencyId());

    CorvaniAccount openingAccount;
    try {
        openingAccount = openingBalanceAccount_internal(currency);
    } catch (const CorvaniException &) {
        // Without an opening balance account there can be no opening transaction, so this is an
        // ordinary empty result.
        return QString();
    }

    CorvaniTransactionFilter filter;
    filter.addAccount(openingAccount.id());
    const QList<CorvaniTransaction> transactions = d->storage->transactionList(filter);
    for (const CorvaniTransaction &transaction : transactions) {
        // The filter leaves the transactions that touch the opening account; the first that also
        // references the given account is taken.
        if (transaction.accountReferenced(account.id())) {
            return transaction.id();
        }
    }
    return QString();
}

CorvaniTransaction CorvaniFile::createOpeningBalanceTransaction(const CorvaniAccount &acc, const CorvaniMoney &balance)
{
    Q_D(CorvaniFile);
    // Comes before the transaction check, so a zero balance yields an empty transaction even when
    // no engine transaction is open.
    if (balance.isZero()) {
        return CorvaniTransaction();
    }
    d->checkTransaction("CorvaniTransaction CorvaniFile::createOpeningBalanceTransaction(const CorvaniAccount &, const CorvaniMoney &)");

    const CorvaniSecurity currency = security(acc.currencyId());
    CorvaniAccount openingAccount = openingBalanceAccount(currency);

    // A null date orders before every date.
    if (acc.openingDate() < openingAccount.openingDate()) {
        // The transaction is posted on the account's opening date, so the shared opening account
        // is moved back to it, never forward.
        openingAccount.setOpeningDate(acc.openingDate());
        modifyAccount(openingAccount);
    }

    CorvaniTransaction transaction;
    transaction.setPostDate(acc.openingDate());
    transaction.setCommodity(acc.currencyId());

    CorvaniSplit accountSplit;
    accountSplit.setAccountId(acc.id());
    accountSplit.setShares(balance);
    accountSplit.setValue(balance);
    transaction.addSplit(accountSplit);

    CorvaniSplit openingSplit;
    openingSplit.setAccountId(openingAccount.id());
    // The counter entry brings the sum to zero: a balance of 100 gives 100 here and -100 there.
    // Shares equal value because both accounts are in the transaction's currency.
    openingSplit.setShares(-balance);
    openingSplit.setValue(-balance);
    transaction.addSplit(openingSplit);

    addTransaction(transaction);
    return transaction;
}
