/*
    Reads a fuzz input as the values a structured target needs: small
    numbers, flags, dates, amounts and texts. Past the end every read gives
    zero, so that any input is a complete program and a longer one extends
    it. Dates and amounts favour ordinary values and reach the extremes
    (the first and last day QDate holds, huge and tiny fractions) often
    enough to matter.

    Read one value per statement, never two in the arguments of one call:
    the order in which those are evaluated is the compiler's, and an input
    must mean the same under gcc and clang.
*/

#ifndef ZVK_FUZZINPUT_H
#define ZVK_FUZZINPUT_H

#include "corvanimoney.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <cstring>
#include <limits>

class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool atEnd() const
    {
        return m_position >= m_size;
    }

    uint8_t byte()
    {
        return atEnd() ? 0 : m_data[m_position++];
    }

    bool flag()
    {
        return byte() & 1;
    }

    /// A number from 0 to @p count - 1.
    int below(int count)
    {
        return count <= 1 ? 0 : int(bits(count <= 256 ? 1 : count <= 65536 ? 2 : 4) % quint64(count));
    }

    /// Any value of the type, taken from as many bytes as it has.
    template<typename T>
    T any()
    {
        const quint64 value = bits(sizeof(T));
        T result;
        std::memcpy(&result, &value, sizeof(T));
        return result;
    }

    /// Mostly small, sometimes any int.
    int count()
    {
        const uint8_t kind = byte();
        if (kind < 200) {
            return kind % 40;
        }
        if (kind < 240) {
            return int(any<int16_t>());
        }
        return any<int>();
    }

    QDate date()
    {
        const uint8_t kind = byte();
        if (kind < 200) {
            return QDate(2024, 1, 1).addDays(any<int16_t>());
        }
        if (kind < 230) {
            const int year = int(any<int16_t>()) * (kind & 1 ? 1 : 97);
            const int month = 1 + below(12);
            return QDate(year, month, 1 + below(31));
        }
        switch (kind % 5) {
        case 0:
            return QDate(std::numeric_limits<int>::min(), 1, 1 + below(31));
        case 1:
            return QDate(std::numeric_limits<int>::max(), 12, 31 - below(31));
        case 2: {
            const int year = any<int>();
            const int month = 1 + below(12);
            return QDate(year, month, 1 + below(28));
        }
        case 3:
            return QDate(9999, 12, 31).addDays(below(3) - 1);
        default:
            return QDate();
        }
    }

    CorvaniMoney money()
    {
        const uint8_t kind = byte();
        if (kind < 200) {
            return CorvaniMoney(int(any<int16_t>()), kind % 3 == 0 ? 1 : 100);
        }
        static const unsigned int denominators[] = {1, 3, 7, 1000, 1000000, 4294967295u};
        const unsigned int denominator = denominators[kind % 6];
        return CorvaniMoney(any<qint64>(), denominator);
    }

    /// A text of up to @p maxLength characters, mostly from a small alphabet.
    QString text(int maxLength)
    {
        const int length = below(maxLength + 1);
        QString result;
        for (int i = 0; i < length && !atEnd(); ++i) {
            const uint8_t c = byte();
            if (c < 200) {
                result += QLatin1Char("abcdefghij:0123456789 ABC-/."[c % 28]);
            } else {
                result += QChar(ushort(c) << 8 | byte());
            }
        }
        return result;
    }

private:
    quint64 bits(size_t bytes)
    {
        quint64 value = 0;
        for (size_t i = 0; i < bytes; ++i) {
            value = value << 8 | byte();
        }
        return value;
    }

    const uint8_t *m_data;
    size_t m_size;
    size_t m_position = 0;
};

#endif
