#include "convertdate.h"

#include <QLocale>
#include <QStringList>
#include <QVarLengthArray>
#include <QtDebug>

namespace
{
/// The value of @p text when it is all ASCII digits; -1 otherwise.
template<typename Text>
int digitsValue(const Text &text, int from, int length)
{
    int value = 0;
    for (int i = from; i < from + length; ++i) {
        const ushort c = text.at(i).unicode();
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

/**
 * @p text read with one of the three eight-digit formats, as
 * QDate::fromString reads it: any eight ASCII digits form the date's
 * numbers, which must make a valid date. Done by hand because Qt's parser
 * costs microseconds per call and every row of a file has a date.
 */
QDate readEightDigits(const QString &text, DateFormat order)
{
    if (text.size() != 8) {
        return QDate();
    }
    int year = -1;
    int month = -1;
    int day = -1;
    switch (order) {
    case DateFormat::YearMonthDay:
        year = digitsValue(text, 0, 4);
        month = digitsValue(text, 4, 2);
        day = digitsValue(text, 6, 2);
        break;
    case DateFormat::MonthDayYear:
        month = digitsValue(text, 0, 2);
        day = digitsValue(text, 2, 2);
        year = digitsValue(text, 4, 4);
        break;
    case DateFormat::DayMonthYear:
        day = digitsValue(text, 0, 2);
        month = digitsValue(text, 2, 2);
        year = digitsValue(text, 4, 4);
        break;
    }
    if (year < 0 || month < 0 || day < 0) {
        return QDate();
    }
    return QDate(year, month, day);
}

bool isEightDigits(const QString &text)
{
    return text.size() == 8 && digitsValue(text, 0, 8) >= 0;
}

/// The month number (1 to 12) of a month name of the system locale; 0 for none.
int monthOfName(const QString &name)
{
    const QLocale locale = QLocale::system();
    const QLocale::FormatType form = name.size() <= 3 ? QLocale::ShortFormat : QLocale::LongFormat;
    for (int month = 1; month <= 12; ++month) {
        if (name.compare(locale.standaloneMonthName(month, form), Qt::CaseInsensitive) == 0
            || name.compare(locale.monthName(month, form), Qt::CaseInsensitive) == 0) {
            return month;
        }
    }
    return 0;
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(' ') || c == QLatin1Char(':') || c == QLatin1Char('-');
}

bool isValidYearOfFour(const QStringRef &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0;
}
}

void ConvertDate::setDateFormatIndex(DateFormat format)
{
    m_dateFormatIndex = format;
}

QString ConvertDate::stringFormat() const
{
    switch (m_dateFormatIndex) {
    case DateFormat::YearMonthDay:
        return QStringLiteral("yyyyMMdd");
    case DateFormat::MonthDayYear:
        return QStringLiteral("MMddyyyy");
    case DateFormat::DayMonthYear:
        return QStringLiteral("ddMMyyyy");
    }
    qDebug("ConvertDate - date format unknown");
    return QString();
}

QDate ConvertDate::convertDate(const QString &text) const
{
    const QString format = stringFormat();
    QString date = text.trimmed();
    for (QChar &c : date) {
        if (isSeparator(c)) {
            c = QLatin1Char('/');
        }
    }

    if (!date.contains(QLatin1Char('/'))) {
        const QDate result = isEightDigits(date) ? readEightDigits(date, m_dateFormatIndex) : QDate::fromString(date, format);
        return result.isValid() && result.year() <= 1949 ? QDate() : result;
    }

    // Split at '/', empty parts kept; without a list per call.
    QVarLengthArray<QStringRef, 8> parts;
    for (int from = 0;;) {
        const int at = date.indexOf(QLatin1Char('/'), from);
        parts.append(date.midRef(from, at < 0 ? -1 : at - from));
        if (at < 0) {
            break;
        }
        from = at + 1;
    }
    QStringRef year;
    QStringRef month;
    QStringRef day;
    const auto unknownOrder = [] {
        qDebug("ConvertDate - not a valid date format");
        return QDate();
    };

    if (parts.size() >= 4) {
        // A time or more separators follow or precede: the four-digit year
        // anchors the date.
        int k = -1;
        for (int i = 0; i < parts.size(); ++i) {
            if (parts.at(i).size() != 4 || !isValidYearOfFour(parts.at(i))) {
                continue;
            }
            const bool room = m_dateFormatIndex == DateFormat::YearMonthDay ? i + 2 < parts.size() : i >= 2;
            if (room) {
                k = i;
                break;
            }
        }
        if (k < 0) {
            return QDate();
        }
        switch (m_dateFormatIndex) {
        case DateFormat::YearMonthDay:
            year = parts.at(k);
            month = parts.at(k + 1);
            day = parts.at(k + 2);
            break;
        case DateFormat::MonthDayYear:
            month = parts.at(k - 2);
            day = parts.at(k - 1);
            year = parts.at(k);
            break;
        case DateFormat::DayMonthYear:
            day = parts.at(k - 2);
            month = parts.at(k - 1);
            year = parts.at(k);
            break;
        default:
            return unknownOrder();
        }
    } else if (parts.size() == 3) {
        switch (m_dateFormatIndex) {
        case DateFormat::YearMonthDay:
            year = parts.at(0);
            month = parts.at(1);
            day = parts.at(2);
            break;
        case DateFormat::MonthDayYear:
            month = parts.at(0);
            day = parts.at(1);
            year = parts.at(2);
            break;
        case DateFormat::DayMonthYear:
            day = parts.at(0);
            month = parts.at(1);
            year = parts.at(2);
            break;
        default:
            return unknownOrder();
        }
    } else {
        // Two parts: a date of eight characters beside something else.
        QStringRef whole;
        if (parts.at(0).size() == 8) {
            whole = parts.at(0);
        } else if (parts.at(1).size() == 8) {
            whole = parts.at(1);
        } else {
            return QDate();
        }
        switch (m_dateFormatIndex) {
        case DateFormat::YearMonthDay:
            year = whole.left(4);
            month = whole.mid(4, 2);
            day = whole.right(2);
            break;
        case DateFormat::MonthDayYear:
            month = whole.left(2);
            day = whole.mid(2, 2);
            year = whole.right(4);
            break;
        case DateFormat::DayMonthYear:
            day = whole.left(2);
            month = whole.mid(2, 2);
            year = whole.right(4);
            break;
        default:
            return unknownOrder();
        }
    }

    // The parts would be joined in the order and read by QDate::fromString
    // with "yyyyMMdd" (or the order's form): eight ASCII digits making a
    // valid date. The same is checked on their numbers here.
    int yearValue = 0;
    if (year.size() == 4) {
        yearValue = digitsValue(year, 0, 4);
        if (yearValue < 1950 || yearValue > 2050) {
            return QDate();
        }
    } else if (year.size() == 2) {
        const int value = digitsValue(year, 0, 2);
        if (value < 0) {
            return QDate();
        }
        yearValue = value < 50 ? 2000 + value : 1900 + value;
    } else {
        return QDate();
    }

    if (day.size() != 1 && day.size() != 2) {
        return QDate();
    }
    int dayValue = digitsValue(day, 0, day.size());
    if (dayValue < 0 || dayValue > 31) {
        return QDate();
    }

    int monthValue = 0;
    if (month.size() == 2 || month.size() == 1) {
        monthValue = digitsValue(month, 0, month.size());
        if (monthValue < 1 || monthValue > 12) {
            return QDate();
        }
    } else {
        monthValue = monthOfName(month.toString());
        if (monthValue == 0) {
            return QDate();
        }
    }

    // A "30 February" from a 30-day month convention is the month's last day.
    if (monthValue == 2 && dayValue == 30 && day.size() == 2) {
        dayValue = QDate(yearValue, 2, 29).isValid() ? 29 : 28;
    }
    return QDate(yearValue, monthValue, dayValue);
}
