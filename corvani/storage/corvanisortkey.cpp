// The store's transaction keys, packed where their shape allows.

#include "corvanisortkey.h"

#include "corvanitransaction.h"

#include <QDate>

namespace
{
bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

/// Reads @p count decimal digits at @p units into @p value.
bool readDigits(const QChar *units, int count, quint64 &value)
{
    value = 0;
    for (int i = 0; i < count; ++i) {
        if (!isDigit(units[i])) {
            return false;
        }
        value = value * 10 + (units[i].unicode() - '0');
    }
    return true;
}

/// Writes @p value as @p count decimal digits, zeros on the left.
void writeDigits(char16_t *units, int count, quint64 value)
{
    for (int i = count - 1; i >= 0; --i) {
        units[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
}
}

bool CorvaniSortKey::readNumber(const QChar *units, quint64 &number)
{
    return readDigits(units, kIdDigits, number);
}

CorvaniSortKey::CorvaniSortKey(const QString &text)
    : m_text(text)
{
    const QChar *units = text.constData();
    const int length = text.size();
    if (length == 1 + kIdDigits && units[0] == QLatin1Char('T')) {
        if (readNumber(units + 1, m_number)) {
            m_shape = Shape::Id;
        }
        return;
    }
    // "yyyy-MM-dd-T" and the id's digits.
    if (length != kStorageKeyLength || units[4] != QLatin1Char('-') || units[7] != QLatin1Char('-') || units[10] != QLatin1Char('-')
        || units[11] != QLatin1Char('T')) {
        return;
    }
    quint64 year = 0;
    quint64 month = 0;
    quint64 day = 0;
    if (readDigits(units, 4, year) && readDigits(units + 5, 2, month) && readDigits(units + 8, 2, day) && readNumber(units + 12, m_number)) {
        m_date = quint32((year * 100 + month) * 100 + day);
        m_shape = Shape::StorageKey;
    }
}

CorvaniSortKey CorvaniSortKey::storageKeyOf(const CorvaniTransaction &transaction)
{
    // A valid date of a four-digit year and an id of the store's own shape
    // make a key of the packed shape; its text would be parsed into the
    // same numbers.
    const QDate date = transaction.postDate();
    const QString id = transaction.id();
    CorvaniSortKey key;
    if (date.isValid() && date.year() >= 1 && date.year() <= 9999 && id.size() == 1 + kIdDigits && id.at(0) == QLatin1Char('T')
        && readNumber(id.constData() + 1, key.m_number)) {
        key.m_date = quint32((date.year() * 100 + date.month()) * 100 + date.day());
        key.m_shape = Shape::StorageKey;
        return key;
    }
    return CorvaniSortKey(transaction.uniqueSortKey());
}

int CorvaniSortKey::packedText(char16_t *units) const
{
    if (m_shape == Shape::Id) {
        units[0] = u'T';
        writeDigits(units + 1, kIdDigits, m_number);
        return 1 + kIdDigits;
    }
    writeDigits(units, 4, m_date / 10000);
    units[4] = u'-';
    writeDigits(units + 5, 2, m_date / 100 % 100);
    units[7] = u'-';
    writeDigits(units + 8, 2, m_date % 100);
    units[10] = u'-';
    units[11] = u'T';
    writeDigits(units + 12, kIdDigits, m_number);
    return kStorageKeyLength;
}

const QString &CorvaniSortKey::text() const
{
    if (m_shape != Shape::Text && m_text.isNull()) {
        char16_t units[kStorageKeyLength];
        const int length = packedText(units);
        m_text = QString(reinterpret_cast<const QChar *>(units), length);
    }
    return m_text;
}

int CorvaniSortKey::compareText(const CorvaniSortKey &other) const
{
    // Mixed shapes are rare (query bounds, loaded keys of other shapes):
    // the packed side's text is made on the stack, not kept.
    char16_t mine[kStorageKeyLength];
    char16_t theirs[kStorageKeyLength];
    const QStringView left = m_shape == Shape::Text ? QStringView(m_text) : QStringView(mine, packedText(mine));
    const QStringView right = other.m_shape == Shape::Text ? QStringView(other.m_text) : QStringView(theirs, other.packedText(theirs));
    return left.compare(right);
}
