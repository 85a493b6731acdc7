/*
    Whether XML 1.0 can carry a text: the statement file refuses to write
    one that it cannot (a lone surrogate, a control character), and says
    which; the targets that write statement files check that it refuses
    exactly those.
*/

#ifndef ZVK_XMLTEXT_H
#define ZVK_XMLTEXT_H

#include <QChar>
#include <QString>

namespace Fuzz
{
inline bool isXmlText(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
        } else if ((c < 0x20 && c != 0x9 && c != 0xA && c != 0xD) || QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
            return false;
        }
    }
    return true;
}
}

#endif
