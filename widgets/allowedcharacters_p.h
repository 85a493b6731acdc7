/*
    A set of characters answered in constant time: one bit per UTF-16 code
    unit, so a text is checked unit by unit as QString holds it.
*/

#ifndef ALLOWEDCHARACTERS_P_H
#define ALLOWEDCHARACTERS_P_H

#include <QString>

#include <bitset>
#include <memory>

class AllowedCharacters
{
public:
    void assign(const QString &chars)
    {
        m_text = chars;
        if (!m_bits) {
            m_bits = std::make_unique<std::bitset<0x10000>>();
        }
        m_bits->reset();
        for (const QChar c : chars) {
            m_bits->set(c.unicode());
        }
    }

    const QString &text() const
    {
        return m_text;
    }

    bool contains(QChar c) const
    {
        return m_bits && m_bits->test(c.unicode());
    }

    /// Every character of @p text is allowed.
    bool containsAll(const QString &text) const
    {
        for (const QChar c : text) {
            if (!contains(c)) {
                return false;
            }
        }
        return true;
    }

private:
    QString m_text;
    std::unique_ptr<std::bitset<0x10000>> m_bits;
};

#endif
