#ifndef CORVANIACCOUNT_P_H
#define CORVANIACCOUNT_P_H

#include "corvanienums.h"
#include "corvanikeyvaluecontainer.h"
#include "corvanimoney.h"
#include "corvaniobject_p.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

class CorvaniAccountPrivate : public CorvaniObjectPrivate
{
public:
    eCorvani::Account::Type m_accountType = eCorvani::Account::Type::Unknown;
    QString m_institution;
    QString m_name;
    QString m_number;
    QString m_description;
    QDate m_lastModified;
    QDate m_openingDate;
    QDate m_lastReconciliationDate;
    QStringList m_accountList;
    QString m_parentAccount;
    QString m_currencyId;
    CorvaniMoney m_balance;
    CorvaniKeyValueContainer m_onlineBankingSettings;
    int m_fraction = -1;
    QMap<QDate, CorvaniMoney> m_reconciliationHistory;

    // The text of the pair "reconciliationHistory" that the history above
    // was read from or last written as. It shares the pair's buffer while
    // the pair is unchanged, which makes the check for outside changes cheap.
    QString m_reconciliationHistoryText;
    // Whether that text is exactly the history's own text form, so that a
    // later entry may be appended to it instead of rewriting it whole.
    bool m_reconciliationHistoryTextCanonical = true;
};

#endif
