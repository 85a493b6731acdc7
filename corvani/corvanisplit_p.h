#ifndef CORVANISPLIT_P_H
#define CORVANISPLIT_P_H

#include "corvanienums.h"
#include "corvanimoney.h"
#include "corvaniobject_p.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

class CorvaniTransaction;

class CorvaniSplitPrivate : public CorvaniObjectPrivate
{
public:
    QString m_payee;
    QList<QString> m_tagList;
    QString m_account;
    QString m_costCenter;
    CorvaniMoney m_shares;
    CorvaniMoney m_value;
    CorvaniMoney m_price;
    QString m_memo;
    eCorvani::Split::State m_reconcileFlag = eCorvani::Split::State::NotReconciled;
    QDate m_reconcileDate;
    QString m_action;
    QString m_number;
    QString m_bankID;
    QString m_transactionId;
    /// The match, shared between copies and replaced whole, never changed;
    /// null while not matched. Most splits are never matched, so they need
    /// no transaction of their own.
    std::shared_ptr<const CorvaniTransaction> m_match;
};

#endif
