/*
    Helpers of the CSV import core's tests: fixture files in a temporary
    folder, a fresh configuration file, profiles with their columns.
*/

#ifndef CSVTESTUTILS_H
#define CSVTESTUTILS_H

#include "bankingprofile.h"
#include "convertdate.h"
#include "csvfile.h"
#include "csvimportercore.h"
#include "csvprofile.h"
#include "investmentprofile.h"
#include "pricesprofile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace CSVTest
{
/// A string list of UTF-8 literals, for tables of expected texts.
inline QStringList strings(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts) {
        list.append(QString::fromUtf8(text));
    }
    return list;
}

/// The CSV import configuration file of the test's home.
inline QString configPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/zorvek/csvimporterrc");
}

/// Starts from no configuration file (and no backup of one).
inline void removeConfig()
{
    QFile::remove(configPath());
    QFile::remove(configPath() + QStringLiteral(".bak"));
}

/// Writes @p content as the configuration file.
inline void writeConfig(const QByteArray &content)
{
    removeConfig();
    QDir().mkpath(QFileInfo(configPath()).absolutePath());
    QFile file(configPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

/// Writes @p content to @p name in @p dir; its path.
inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qFatal("cannot write the fixture %s", qPrintable(path));
    }
    file.write(content);
    return path;
}

/**
 * Makes @p profile the current profile of @p core and reads @p content as
 * its file, as an import does before detection and building: the date
 * order and the parser follow the profile.
 */
inline void readInto(CSVImporterCore &core, CSVProfile &profile, const QTemporaryDir &dir, const QByteArray &content)
{
    core.m_profile = &profile;
    core.m_dateConverter->setDateFormatIndex(profile.m_dateFormat);
    core.m_csvFile->m_inFileName = writeFile(dir, QStringLiteral("input.csv"), content);
    core.m_csvFile->readFile(&profile);
    core.m_csvFile->setupParser(&profile);
}

/// A new profile of @p kind.
inline std::unique_ptr<CSVProfile> makeProfile(Profile kind)
{
    switch (kind) {
    case Profile::Banking:
        return std::make_unique<BankingProfile>();
    case Profile::Investment:
        return std::make_unique<InvestmentProfile>();
    default:
        return std::make_unique<PricesProfile>(kind);
    }
}

/// Sets the columns of @p roles in @p profile; every other role of
/// @p unused gets -1, as reading a profile gives them.
inline void setColumns(CSVProfile &profile, const QMap<Column, int> &roles, const QList<Column> &unused = {})
{
    for (const Column role : unused) {
        profile.m_columnOfRole.insert(role, -1);
    }
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        profile.m_columnOfRole.insert(it.key(), it.value());
    }
}

/// Date (year first), payee, amount; comma, dot, one header line.
inline BankingProfile bankProfile()
{
    BankingProfile profile;
    profile.m_name = QStringLiteral("bank");
    profile.m_dateFormat = DateFormat::YearMonthDay;
    profile.m_fieldDelimiter = FieldDelimiter::Comma;
    profile.m_decimalSymbol = DecimalSymbol::Dot;
    profile.m_startLine = 1;
    setColumns(profile,
               {{Column::Date, 0}, {Column::Payee, 1}, {Column::Amount, 2}},
               {Column::Memo, Column::Number, Column::Credit, Column::Debit, Column::Category});
    return profile;
}
}

#endif
