#ifndef CORVANITRANSACTION_P_H
#define CORVANITRANSACTION_P_H

#include "corvaniobject_p.h"
#include "corvanisplit.h"

#include <QDate>
#include <QList>
#include <QString>

class CorvaniTransactionPrivate : public CorvaniObjectPrivate
{
public:
    /// "S" and the next split number, at least four digits; takes the number.
    QString nextSplitId();

    /// Index of the first split with @p splitId, or -1.
    int indexOfSplit(const QString &splitId) const;

    QDate m_entryDate;
    QDate m_postDate;
    QString m_memo;
    QList<CorvaniSplit> m_splits;
    quint32 m_nextSplitNumber = 1;
    QString m_commodity;
    QString m_bankID;
};

#endif
