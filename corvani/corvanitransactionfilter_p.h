/*
    The transaction filter's private part: its criteria and flags, set and
    read in corvanitransactionfilter.cpp and corvanitransactionfilter_dates.cpp
    and matched in corvanitransactionfilter_matching.cpp. Not installed; the
    store includes it to hand the filter its reader (ReaderScope).
*/

#ifndef CORVANITRANSACTIONFILTER_P_H
#define CORVANITRANSACTIONFILTER_P_H

#include "corvanimoney.h"
#include "corvanitransactionfilter.h"

#include <QDate>
#include <QRegExp>
#include <QSet>
#include <QString>

class CorvaniStorageReader;

class CorvaniTransactionFilterPrivate
{
public:
    /**
     * While it lives, the filter looks the accounts, securities, payees and
     * tags of its matches up in @p reader rather than in the store attached
     * to the engine: the store that runs the filter over its own
     * transactions hands it its reader for the run.
     */
    class ReaderScope
    {
    public:
        ReaderScope(CorvaniTransactionFilter &filter, const CorvaniStorageReader &reader)
            : m_d(filter.d_func())
            , m_previous(m_d->m_reader)
        {
            m_d->m_reader = &reader;
        }
        ~ReaderScope()
        {
            m_d->m_reader = m_previous;
        }
        ReaderScope(const ReaderScope &) = delete;
        ReaderScope &operator=(const ReaderScope &) = delete;

    private:
        CorvaniTransactionFilterPrivate *const m_d;
        const CorvaniStorageReader *const m_previous;
    };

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
    /// The two bounds negated, so that a negative amount is tested without
    /// making its absolute value.
    CorvaniMoney m_negatedFromAmount;
    CorvaniMoney m_negatedToAmount;

    /// Set by a ReaderScope; null: the engine's store. Not copied with the
    /// filter, whose copy may outlive the scope.
    const CorvaniStorageReader *m_reader = nullptr;
};

#endif
