/*
    The host's side of importing a bank file into one account: the profile
    of the file's shape, and the booking of the statement that the CSV
    import core builds from it. Each transaction of the statement becomes an
    engine transaction of two splits, the amount in the account and its
    counterpart in an income category (money in) or an expense category
    (money out); payees and duplicates are left to a fuller importer.
*/

#ifndef BANKIMPORT_H
#define BANKIMPORT_H

#include "bankingprofile.h"
#include "corvanistatement.h"

#include <QString>
#include <QStringList>

class AccountsModel;

namespace BankImport
{
/// "Date,Description,Memo,Amount" after one header line: ISO dates, ","
/// between the fields and "." before the decimals.
BankingProfile bankProfile();

/**
 * Books every transaction of @p statement into the account @p accountId,
 * each balanced by @p incomeId or @p expenseId by its sign, all in one
 * engine transaction: either all of them or, when the engine refuses one
 * (it throws CorvaniException), none.
 */
void post(const CorvaniStatement &statement, const QString &accountId, const QString &incomeId, const QString &expenseId);

/// The rows of @p model depth first, indented by two spaces a level: the
/// account's name and, after a colon, the text of its "Total Value" column
/// (which the model must show) where it has one.
QStringList accountLines(AccountsModel *model);
}

#endif
