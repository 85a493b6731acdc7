/*
 * Converts between the core's values and the text they are stored or shown as. The functions share
 * no changing state, and input without a usable value comes back as an empty string, a null date
 * or 0.
 */
#include "corvaniutils.h"

#include "corvaniaccount.h"
#include "corvanimoney.h"
#include "corvanisecurity.h"

#include <QRegularExpression>

QString CorvaniUtils::getFileExtension(QString name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // Without this check mid(-1 + 1) would return the whole name as its extension.
    if (dot == -1) {
        return QString();
    }
    return name.mid(dot + 1).toUpper();
}

QString CorvaniUtils::formatMoney(const CorvaniMoney &amount, const CorvaniAccount &account, const CorvaniSecurity &security, bool showThousandSeparator)
{
    return amount.formatMoney(security.tradingSymbol(), CorvaniMoney::denomToPrec(account.fraction()), showThousandSeparator);
}

QString CorvaniUtils::formatMoney(const CorvaniMoney &amount, const CorvaniSecurity &security, bool showThousandSeparator)
{
    return amount.formatMoney(security.tradingSymbol(), CorvaniMoney::denomToPrec(security.smallestAccountFraction()), showThousandSeparator);
}

QString CorvaniUtils::dateToString(const QDate &date)
{
    if (!date.isValid()) {
        return QString();
    }
    return date.toString(Qt::ISODate);
}

QDate CorvaniUtils::stringToDate(const QString &text)
{
    if (text.isEmpty()) {
        return QDate();
    }
    return QDate::fromString(text, Qt::ISODate);
}

QString CorvaniUtils::QStringEmpty(const QString &text)
{
    return text.isEmpty() ? QString() : text;
}

qint64 CorvaniUtils::extractId(const QString &id)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    const QRegularExpressionMatch match = digits.match(id);
    if (!match.hasMatch()) {
        return 0;
    }
    bool ok = false;
    // In "A000012" the match starts at 1 and "000012" gives 12. In "A12B" the rest is "12B", which
    // toInt refuses, so the result is 0.
    const int number = id.midRef(match.capturedStart()).toInt(&ok, 10);
    return ok ? number : 0;
}
