/*
    The attributes of a DOM element as a map from name to value. Qt's DOM
    writes attributes in an order that changes from run to run, so tests
    compare these maps, never the written text.

    Header only, so that the test-support library does not link Qt Xml; a
    test that includes it links Qt5::Xml.
*/

#ifndef ZVK_TESTSUPPORT_DOMATTRIBUTES_H
#define ZVK_TESTSUPPORT_DOMATTRIBUTES_H

#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QMap>
#include <QString>

inline QMap<QString, QString> domAttributes(const QDomElement &element)
{
    QMap<QString, QString> result;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr attribute = map.item(i).toAttr();
        result.insert(attribute.name(), attribute.value());
    }
    return result;
}

#endif
