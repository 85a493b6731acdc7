/*
    The import profile of bank statements.
*/

#ifndef BANKINGPROFILE_H
#define BANKINGPROFILE_H

#include "csvprofile.h"

#include <QList>

class ZVK_CSVIMPORTERCORE_EXPORT BankingProfile : public CSVProfile
{
public:
    BankingProfile() = default;

    Profile type() const override;
    bool readSettings(const KSharedConfigPtr &config) override;
    void writeSettings(const KSharedConfigPtr &config) override;

    /// Columns whose texts make up the memo, in order.
    QList<int> m_memoColumns;
    /// The file's amounts have the opposite sign.
    bool m_oppositeSigns = false;
};

#endif
