/*
    Stands in for a payee identifier whose kind no code in the process serves
    (one that only a plug-in understands). It keeps the element it was read
    from and writes that element back as it was, its own "id" and "type"
    included, so that such identifiers survive a load and save.
*/

#ifndef PAYEEIDENTIFIERS_PAYEEIDENTIFIERUNAVAILABLE_H
#define PAYEEIDENTIFIERS_PAYEEIDENTIFIERUNAVAILABLE_H

#include "zvk_corvani_export.h"

#include "payeeidentifierdata.h"

#include <QDomElement>
#include <QString>

namespace payeeIdentifiers
{

class ZVK_CORVANI_EXPORT payeeIdentifierUnavailable : public payeeIdentifierData
{
public:
    /// Keeps a reference to @p data (the "payeeIdentifier" element), no copy.
    explicit payeeIdentifierUnavailable(const QDomElement &data = QDomElement());
    payeeIdentifierUnavailable(const payeeIdentifierUnavailable &other);
    payeeIdentifierUnavailable &operator=(const payeeIdentifierUnavailable &other);
    ~payeeIdentifierUnavailable() override;

    /// "org.zorvek.payeeIdentifier.payeeIdentifierUnavailable"
    static const QString &staticPayeeIdentifierIid();

    QString iid() const override;
    /// Equal when both keep the very same node: a payload and its clones are
    /// equal, payloads read from two textually equal elements are not.
    bool operator==(const payeeIdentifierData &other) const override;

    /// Always false: nothing here can tell what the identifier holds.
    bool isValid() const override;
    payeeIdentifierUnavailable *createFromXml(const QDomElement &element) const override;
    /// Replaces @p parent by a deep copy of the kept element, made anew on
    /// every call and owned by @p document.
    void writeXML(QDomDocument &document, QDomElement &parent) const override;
    payeeIdentifierUnavailable *clone() const override;

private:
    QDomElement m_data;
};

} // namespace payeeIdentifiers

#endif
