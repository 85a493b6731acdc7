#ifndef CORVANITRANSACTIONFILTER_P_H
#define CORVANITRANSACTIONFILTER_P_H

#include "corvanimoney.h"
#include "corvanitransactionfilter.h"

#include <QDate>
#include <QRegExp>
#include <QSet>
#include <QString>

class CorvaniTransactionFilterPrivate
{
public:
    CorvaniTransactionFilter::FilterSet m_filterSet;
    bool m_reportAllSplits = false;
    bool m_considerCategory = false;
    bool m_considerCategorySplits = false;
    /// Set while match() or matchingSplitsCount() runs: no list is built.
    bool m_matchOnly = false;
    bool m_treatTransfersAsIncomeExpense = false;
    uint m_matchingSplitsCount = 0;

    QRegExp m_text;
    bool m_invertText = false;
    QSet<QString> m_accounts;
    QSet<QString> m_payees;
    QSet<QString> m_tags;
    QSet<QString> m_categories;
    QSet<int> m_states;
    QSet<int> m_types;
    QSet<int> m_validity;
    QString m_fromNr;
    QString m_toNr;
    QDate m_fromDate;
    QDate m_toDate;
    CorvaniMoney m_fromAmount;
    CorvaniMoney m_toAmount;
};

#endif
