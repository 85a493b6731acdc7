/*
    A key of the store's transaction containers: a text that orders exactly
    like the string, but holds the two shapes the store makes itself as
    integers, so that comparing, hashing and keeping such keys never touches
    a string:
    - a transaction's storage key "yyyy-MM-dd-T" and 18 digits (the post
      date's digits and the id's number);
    - a transaction id "T" and 18 digits.
    Any other text (loaded keys of another shape, years of more or fewer than
    four digits, longer ids, date bounds of queries) is kept as the text and
    compared as such. Two packed keys of one shape compare as their numbers,
    which is the text order since their texts have the same length and the
    same non-digits in the same places; every other pair compares the texts.
    Not installed.
*/

#ifndef CORVANISORTKEY_H
#define CORVANISORTKEY_H

#include "zvk_corvani_export.h"

#include <QHashFunctions>
#include <QString>
#include <QStringView>

class CorvaniTransaction;

class ZVK_CORVANI_EXPORT CorvaniSortKey
{
public:
    CorvaniSortKey() = default;
    // Implicit, so that the store and its callers keep using plain strings.
    CorvaniSortKey(const QString &text);

    /// The key under which @p transaction is stored: the same as
    /// CorvaniSortKey(transaction.uniqueSortKey()), made without the text
    /// where the key is packed.
    static CorvaniSortKey storageKeyOf(const CorvaniTransaction &transaction);

    /// The text; for a packed key it is made on first use and kept.
    const QString &text() const;

    bool operator<(const CorvaniSortKey &other) const
    {
        if (m_shape == other.m_shape && m_shape != Shape::Text) {
            return m_date != other.m_date ? m_date < other.m_date : m_number < other.m_number;
        }
        return compareText(other) < 0;
    }
    bool operator==(const CorvaniSortKey &other) const
    {
        if (m_shape != other.m_shape) {
            // A text of a packed shape is always packed.
            return false;
        }
        return m_shape == Shape::Text ? m_text == other.m_text : m_date == other.m_date && m_number == other.m_number;
    }
    bool operator!=(const CorvaniSortKey &other) const
    {
        return !operator==(other);
    }

    friend uint qHash(const CorvaniSortKey &key, uint seed = 0)
    {
        if (key.m_shape == Shape::Text) {
            return qHash(key.m_text, seed);
        }
        return qHash((quint64(key.m_date) << 32) ^ key.m_number ^ (quint64(key.m_shape) << 62), seed);
    }

private:
    enum class Shape : quint8 {
        Text,
        StorageKey,
        Id,
    };
    static constexpr int kIdDigits = 18;
    static constexpr int kStorageKeyLength = 11 + 1 + kIdDigits;

    /// Writes the packed key's text into @p units (kStorageKeyLength units
    /// at least) and returns its length.
    int packedText(char16_t *units) const;
    /// Negative, zero or positive as the texts compare.
    int compareText(const CorvaniSortKey &other) const;
    /// Reads the id's number from the 18 digits at @p units.
    static bool readNumber(const QChar *units, quint64 &number);

    quint32 m_date = 0; ///< yyyyMMdd as a decimal number
    Shape m_shape = Shape::Text;
    quint64 m_number = 0; ///< the id's number
    mutable QString m_text; ///< always for a text, on demand for a packed key
};

#endif
