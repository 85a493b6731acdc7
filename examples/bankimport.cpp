/*
 * Describes the column layout a CSV import needs, books the statement that import yields, and
 * turns an account tree model into indented text. The profile comes first, since posting works on
 * the statement read with it. Posting goes through the shared engine instance, while the listing
 * reads only the model passed in.
 */
#include "bankimport.h"

#include "accountsmodel.h"

#include "corvanifile.h"
#include "corvanifiletransaction.h"
#include "corvanisplit.h"
#include "corvanitransaction.h"

namespace
{
CorvaniSplit split(const QString &accountId, const CorvaniMoney &amount, const QString &memo)
{
    CorvaniSplit split;
    split.setAccountId(accountId);
    // Shares and value are equal, so no price or conversion enters the split.
    split.setShares(amount);
    split.setValue(amount);
    split.setMemo(memo);
    return split;
}

void appendLines(const QAbstractItemModel *model, const QModelIndex &parent, int totalColumn, const QString &indent, QStringList &lines)
{
    // Recursion ends at a row without children, where the row count is 0.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex name = model->index(row, 0, parent);
        const QString total = model->index(row, totalColumn, parent).data().toString();
        lines.append(indent + name.data().toString() + (total.isEmpty() ? QString() : QLatin1String(": ") + total));
        appendLines(model, name, totalColumn, indent + QLatin1String("  "), lines);
    }
}
}

BankingProfile BankImport::bankProfile()
{
    BankingProfile profile;
    profile.m_name = QStringLiteral("bank file");
    profile.m_encoding = 106; // UTF-8
    profile.m_dateFormat = DateFormat::YearMonthDay;
    profile.m_fieldDelimiter = FieldDelimiter::Comma;
    profile.m_decimalSymbol = DecimalSymbol::Dot;
    profile.m_startLine = 1;
    // -1 marks a role without a column; with credit and debit unset, the signed amount in column 3
    // counts.
    for (const Column role : {Column::Memo, Column::Number, Column::Credit, Column::Debit, Column::Category}) {
        profile.m_columnOfRole.insert(role, -1);
    }
    profile.m_columnOfRole.insert(Column::Date, 0);
    profile.m_columnOfRole.insert(Column::Payee, 1);
    profile.m_memoColumns = {2};
    profile.m_columnOfRole.insert(Column::Amount, 3);
    return profile;
}

void BankImport::post(const CorvaniStatement &statement, const QString &accountId, const QString &incomeId, const QString &expenseId)
{
    CorvaniFile *const engine = CorvaniFile::instance();
    CorvaniFileTransaction transaction;
    for (const CorvaniStatement::Transaction &entry : statement.transactions) {
        CorvaniTransaction booking;
        booking.setPostDate(entry.datePosted);
        booking.setMemo(entry.memo);
        booking.setBankID(entry.bankID);
        CorvaniSplit inAccount = split(accountId, entry.amount, entry.memo);
        inAccount.setBankID(entry.bankID);
        booking.addSplit(inAccount);
        // An amount of -12.50 puts +12.50 in the expense category; zero counts as income. The
        // negation keeps the two splits summing to zero.
        CorvaniSplit counterpart = split(entry.amount.isNegative() ? expenseId : incomeId, -entry.amount, entry.memo);
        booking.addSplit(counterpart);
        engine->addTransaction(booking);
    }
    // An exception in the loop skips this commit, so the bookings already added are dropped too.
    transaction.commit();
}

QStringList BankImport::accountLines(AccountsModel *model)
{
    QStringList lines;
    const int totalColumn = model->getColumns()->indexOf(eAccountsModel::Column::TotalValue);
    // The index is -1 when the model lacks the column, and the list stays empty.
    if (totalColumn >= 0) {
        appendLines(model, QModelIndex(), totalColumn, QString(), lines);
    }
    return lines;
}
