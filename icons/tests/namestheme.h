/*
    An icon theme written into a temporary folder with one 64 by 64 picture
    per given name, each a colour of its own, so that a test can tell from a
    picture's pixels which name it was drawn from.
*/

#ifndef NAMESTHEME_H
#define NAMESTHEME_H

#include <QHash>
#include <QRgb>
#include <QStringList>
#include <QTemporaryDir>

class NamesTheme
{
public:
    explicit NamesTheme(const QStringList &names);
    NamesTheme(const NamesTheme &) = delete;
    NamesTheme &operator=(const NamesTheme &) = delete;

    bool isValid() const;
    /// Makes it the only theme Qt looks in.
    void install() const;
    /// The name whose picture has @p colour, or an empty string.
    QString nameOf(QRgb colour) const;

    /// Every name an icon value can resolve to, under any theme key.
    static QStringList allExpectedNames();

private:
    QTemporaryDir m_folder;
    bool m_valid = false;
    QHash<QRgb, QString> m_names;
};

#endif
