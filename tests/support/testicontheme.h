/*
    The small icon theme shipped with the tests: pictures of known size and
    colour (one colour, top-left quarter in its complement) for the icon
    names the libraries' tests ask for. install() makes it the only theme Qt
    looks in, so no test depends on the icons of the machine.
*/

#ifndef ZVK_TESTSUPPORT_TESTICONTHEME_H
#define ZVK_TESTSUPPORT_TESTICONTHEME_H

#include <QImage>
#include <QString>

class TestIconTheme
{
public:
    /// "zvk-test"; holds none of the words that select theme-specific names.
    static QString name();
    /// The folder that holds the theme's folder.
    static QString searchPath();
    /// Points Qt's icon lookup at the test theme alone. Needs a QGuiApplication.
    static void install();
    /// The picture the theme holds under @p iconName, as ARGB32; a null image
    /// when the theme has no such icon.
    static QImage picture(const QString &iconName);
};

#endif
