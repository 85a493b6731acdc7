/*
    A string list written as a brace list of plain texts, for the tables of
    the widget tests.
*/

#ifndef STRINGLIST_H
#define STRINGLIST_H

#include <QStringList>

#include <initializer_list>

inline QStringList strings(std::initializer_list<const char *> texts)
{
    QStringList result;
    for (const char *text : texts) {
        result.append(QString::fromUtf8(text));
    }
    return result;
}

#endif
