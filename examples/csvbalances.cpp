/*
    A host program built against the installed core libraries: it imports
    the bank file given on its command line into the checking account of a
    fresh data set and prints the account tree with the totals that the
    account tree model holds.

        csvbalances FILE

    FILE holds "Date,Description,Memo,Amount" after one header line, with
    ISO dates and "." before the decimals. Nothing is saved.
*/

#include "bankimport.h"

#include "accountsmodel.h"
#include "csvimportercore.h"
#include "models.h"

#include "corvaniaccount.h"
#include "corvaniexception.h"
#include "corvanifile.h"
#include "corvanifiletransaction.h"
#include "corvanisecurity.h"
#include "corvanistoragemgr.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace
{
QString addAccount(const QString &name, eCorvani::Account::Type type, CorvaniAccount parent)
{
    CorvaniAccount account;
    account.setName(name);
    account.setAccountType(type);
    CorvaniFileTransaction transaction;
    CorvaniFile::instance()->addAccount(account, parent);
    transaction.commit();
    return account.id();
}

/// Imports @p path into a fresh data set attached to the engine and prints
/// the tree; the exit code.
int importAndPrint(const QString &path)
{
    // The import core asks for another file through a dialog when the one
    // it is given is missing; a command-line host checks for itself.
    if (!QFileInfo(path).isFile()) {
        std::fprintf(stderr, "csvbalances: no file %s\n", qUtf8Printable(path));
        return 1;
    }
    CorvaniFile *const engine = CorvaniFile::instance();
    {
        const CorvaniSecurity euro(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("€"), 100, 100, 4);
        CorvaniFileTransaction transaction;
        engine->addCurrency(euro);
        engine->setBaseCurrency(euro);
        transaction.commit();
    }
    using Type = eCorvani::Account::Type;
    const QString checking = addAccount(QStringLiteral("Checking"), Type::Checking, engine->asset());
    const QString income = addAccount(QStringLiteral("Bank income"), Type::Income, engine->income());
    const QString expense = addAccount(QStringLiteral("Bank expenses"), Type::Expense, engine->expense());

    CSVImporterCore core;
    BankingProfile profile = BankImport::bankProfile();
    const CorvaniStatement statement = core.unattendedImport(path, &profile);
    if (statement.transactions.isEmpty()) {
        std::fprintf(stderr, "csvbalances: nothing imported from %s\n", qUtf8Printable(path));
        return 1;
    }
    BankImport::post(statement, checking, income, expense);

    Models *const models = Models::instance();
    models->accountsModel()->setColumnVisibility(eAccountsModel::Column::TotalValue, true);
    models->fileOpened();
    QTextStream out(stdout);
    out << statement.transactions.size() << " transactions imported into Checking\n";
    for (const QString &line : BankImport::accountLines(models->accountsModel())) {
        out << line << '\n';
    }
    out.flush();
    models->fileClosed();
    return 0;
}
}

int main(int argc, char **argv)
{
    // The program shows no window: without a display of its own choosing it
    // runs on the offscreen platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: csvbalances FILE\n");
        return 2;
    }

    CorvaniStorageMgr storage;
    CorvaniFile::instance()->attachStorage(&storage);
    int result = 1;
    try {
        result = importAndPrint(QString::fromLocal8Bit(argv[1]));
    } catch (const CorvaniException &e) {
        std::fprintf(stderr, "csvbalances: %s\n", e.what());
    }
    CorvaniFile::instance()->detachStorage(&storage);
    return result;
}
