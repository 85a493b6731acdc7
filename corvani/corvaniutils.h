/*
    Small helpers of the core: money with a security's symbol, dates in
    their stored text form, null for empty strings, file name extensions
    and the number inside an id.
*/

#ifndef CORVANIUTILS_H
#define CORVANIUTILS_H

#include "zvk_corvani_export.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

class CorvaniAccount;
class CorvaniMoney;
class CorvaniSecurity;

namespace CorvaniUtils
{
/// The text after the last "." in upper case; empty without a ".".
ZVK_CORVANI_EXPORT QString getFileExtension(QString name);

/// @p amount with the trading symbol of @p security and as many decimals
/// as the fraction of @p account gives.
ZVK_CORVANI_EXPORT QString formatMoney(const CorvaniMoney &amount,
                                       const CorvaniAccount &account,
                                       const CorvaniSecurity &security,
                                       bool showThousandSeparator = true);
/// @p amount with the trading symbol of @p security and as many decimals
/// as its smallest account fraction gives.
ZVK_CORVANI_EXPORT QString formatMoney(const CorvaniMoney &amount, const CorvaniSecurity &security, bool showThousandSeparator = true);

/// yyyy-MM-dd; empty for an invalid date.
ZVK_CORVANI_EXPORT QString dateToString(const QDate &date);
/// The date of a yyyy-MM-dd text; invalid for anything else.
ZVK_CORVANI_EXPORT QDate stringToDate(const QString &text);

/// @p text, or a null string when it is empty.
ZVK_CORVANI_EXPORT QString QStringEmpty(const QString &text);

/// The number that starts at the first digit of @p id and runs to its end
/// ("A000012" gives 12); 0 when there is none or it does not fit 32 bits.
ZVK_CORVANI_EXPORT qint64 extractId(const QString &id);
}

#endif
