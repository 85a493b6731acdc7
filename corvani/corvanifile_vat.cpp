// The engine's VAT split: divides the amount of a simple transaction between
// an asset or liability account and a category into the net part on the
// category and the tax part on the category's VAT account. Only the
// transaction object passed in changes, and only when the tax split could be
// made; the data set is never touched.

#include "corvanifile.h"

#include "corvaniaccount.h"
#include "corvanimoney.h"
#include "corvanisecurity.h"
#include "corvanisplit.h"
#include "corvanitransaction.h"

#include <QDebug>

namespace
{
const QString vatAccountKey = QStringLiteral("VatAccount");
const QString vatRateKey = QStringLiteral("VatRate");
const QString vatAmountKey = QStringLiteral("VatAmount");
const QString taxKey = QStringLiteral("Tax");
}

void CorvaniFile::updateVAT(CorvaniTransaction &transaction) const
{
    if (transaction.splitCount() < 2 || transaction.splitCount() > 3) {
        return;
    }

    CorvaniMoney amount;
    CorvaniAccount assetLiability;
    CorvaniAccount category;
    CorvaniSplit taxSplit;

    const QList<CorvaniSplit> splits = transaction.splits();
    for (const CorvaniSplit &split : splits) {
        const CorvaniAccount acc = account(split.accountId());
        if (acc.currencyId() != transaction.commodity()) {
            return;
        }
        if (acc.isAssetLiability()) {
            if (!assetLiability.id().isEmpty()) {
                return;
            }
            assetLiability = acc;
            amount = split.shares();
        } else if (category.id().isEmpty() && !acc.value(vatAccountKey).isEmpty()) {
            category = acc;
        } else if (taxSplit.id().isEmpty() && acc.value(taxKey).toLower() == QLatin1String("yes")) {
            taxSplit = split;
        } else {
            return;
        }
    }

    // Without the asset or liability side there is no amount to divide: the
    // split would zero the category or lose the old tax split.
    if (category.id().isEmpty() || assetLiability.id().isEmpty()) {
        return;
    }

    if (taxSplit.id().isEmpty()) {
        addVATSplit(transaction, assetLiability, category, amount);
        return;
    }
    if (taxSplit.accountId() != category.value(vatAccountKey)) {
        return;
    }
    // The old tax split goes only when its replacement could be made.
    CorvaniTransaction replaced(transaction);
    replaced.removeSplit(taxSplit);
    if (addVATSplit(replaced, assetLiability, category, amount)) {
        transaction = replaced;
    }
}

bool CorvaniFile::addVATSplit(CorvaniTransaction &transaction, const CorvaniAccount &account, const CorvaniAccount &category, const CorvaniMoney &amount) const
{
    const QString vatAccountId = category.value(vatAccountKey);
    if (vatAccountId.isEmpty()) {
        return false;
    }
    const CorvaniAccount vatAccount = this->account(vatAccountId);

    const CorvaniSecurity accountCurrency = security(account.currencyId());
    const CorvaniSecurity categoryCurrency = security(category.currencyId());
    const CorvaniSecurity vatCurrency = security(vatAccount.currencyId());
    if (accountCurrency.id() != categoryCurrency.id() || accountCurrency.id() != vatCurrency.id()) {
        qDebug("Auto VAT assignment only works if all three accounts use the same currency.");
        return false;
    }

    const CorvaniMoney rate(vatAccount.value(vatRateKey));
    if (rate.isZero()) {
        return false;
    }
    int fraction = account.fraction();
    if (fraction <= 0) {
        // A record that was never stored carries no fraction yet.
        fraction = account.fraction(accountCurrency);
    }

    // Everything happens on a copy, so a failure leaves the caller's
    // transaction exactly as it was.
    CorvaniTransaction result(transaction);
    CorvaniSplit tax;
    tax.setAccountId(vatAccount.id());

    CorvaniMoney gross;
    CorvaniMoney net;
    if (category.value(vatAmountKey).toLower() == QLatin1String("net")) {
        net = amount;
        gross = (net * (CorvaniMoney::ONE + rate)).convert(fraction, AlkValue::RoundRound);
        CorvaniSplit accountSplit = result.splitByAccount(account.id(), true);
        accountSplit.setValue(gross);
        accountSplit.setShares(accountSplit.value());
        result.modifySplit(accountSplit);
    } else {
        gross = amount;
        net = (gross / (CorvaniMoney::ONE + rate)).convert(fraction, AlkValue::RoundRound);
        CorvaniSplit categorySplit = result.splitByAccount(account.id(), false);
        categorySplit.setShares(-net);
        categorySplit.setValue(categorySplit.shares());
        result.modifySplit(categorySplit);
    }

    tax.setValue(-(gross - net).convert(fraction, AlkValue::RoundRound));
    tax.setShares(tax.value());
    result.addSplit(tax);

    transaction = result;
    return true;
}
