/*
    A small data set for the search form: accounts of every group (with an
    investment account holding two stocks and a closed account), five payees
    added out of alphabetical order and three tags, one of them closed.
*/

#ifndef SEARCHBOOKS_H
#define SEARCHBOOKS_H

#include "corvanipayee.h"
#include "corvanitag.h"
#include "enginefixture.h"

#include <QColor>
#include <QHash>

#include <initializer_list>

/* Fills the engine in the constructor and records the id of each account, payee and tag under its
   name in one hash, so that a test can speak of entries by name. Accounts go in through add(),
   payees and tags directly within one transaction. As the three kinds share the hash, a name used
   twice would overwrite the earlier id. */
struct SearchBooks : EngineFixture {
    SearchBooks()
    {
        using Type = eCorvani::Account::Type;
        setBaseCurrency(QStringLiteral("EUR"));
        add(QStringLiteral("Checking"), Type::Checking);
        add(QStringLiteral("Savings"), Type::Savings);
        add(QStringLiteral("Broker"), Type::Investment);
        add(QStringLiteral("Share A"), Type::Stock, QStringLiteral("Broker"));
        add(QStringLiteral("Share B"), Type::Stock, QStringLiteral("Broker"));
        add(QStringLiteral("Visa"), Type::CreditCard);
        add(QStringLiteral("Opening"), Type::Equity);
        add(QStringLiteral("Salary"), Type::Income);
        add(QStringLiteral("Food"), Type::Expense);
        add(QStringLiteral("Auto"), Type::Expense);
        add(QStringLiteral("Car"), Type::Expense, QStringLiteral("Auto"));

        /* The flag is set on a local object and reaches the engine with modifyAccount(), which
           runs inside the transaction. */
        CorvaniAccount savings = engine()->account(ids[QStringLiteral("Savings")]);
        savings.setClosed(true);
        CorvaniFileTransaction ft;
        engine()->modifyAccount(savings);

        for (const char *name : {"Delta", "Alpha", "Echo", "Charlie", "Bravo"}) {
            CorvaniPayee payee;
            payee.setName(QLatin1String(name));
            engine()->addPayee(payee);
            /* The id is read from the payee after addPayee() has run; the tags below keep the same
               order. */
            ids[payee.name()] = payee.id();
        }
        for (const char *name : {"work", "home", "old"}) {
            CorvaniTag tag(QLatin1String(name), QColor(Qt::red));
            tag.setClosed(tag.name() == QLatin1String("old"));
            engine()->addTag(tag);
            ids[tag.name()] = tag.id();
        }
        ft.commit();
    }

    void add(const QString &name, eCorvani::Account::Type type, const QString &parent = QString())
    {
        /* The parent is looked up by name, so it has to be added first, as Auto is before Car. */
        ids[name] = addAccount(name, type, ids.value(parent));
    }

    /* Keeps the order of the names given; a name that was not added yields an empty string instead
       of a failure. */
    QStringList idsOf(std::initializer_list<const char *> names) const
    {
        QStringList result;
        for (const char *name : names) {
            result.append(ids.value(QLatin1String(name)));
        }
        return result;
    }

    QHash<QString, QString> ids;
};

#endif
