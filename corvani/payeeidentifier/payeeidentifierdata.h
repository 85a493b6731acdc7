/*
    The abstract payload of a payee identifier: one kind per way of reaching a
    payee (IBAN/BIC, national account, or a kind that only a plug-in knows).
*/

#ifndef PAYEEIDENTIFIERDATA_H
#define PAYEEIDENTIFIERDATA_H

#include "zvk_payeeidentifier_export.h"

#include <QString>

class QDomDocument;
class QDomElement;

class ZVK_PAYEEIDENTIFIER_EXPORT payeeIdentifierData
{
public:
    virtual ~payeeIdentifierData();

    /// Reverse-domain type id of the payload's kind.
    virtual QString iid() const = 0;

    /// Same kind and same content.
    virtual bool operator==(const payeeIdentifierData &other) const = 0;
    virtual bool operator!=(const payeeIdentifierData &other) const;

    /// The content is complete and correct for its kind.
    virtual bool isValid() const = 0;

    /// A new payload of this kind read from @p element, owned by the caller;
    /// null when the element cannot be read.
    virtual payeeIdentifierData *createFromXml(const QDomElement &element) const = 0;

    /// Adds this payload's attributes (and children, if any) to @p parent.
    virtual void writeXML(QDomDocument &document, QDomElement &parent) const = 0;

    /// A new, equal payload of the same kind, owned by the caller.
    virtual payeeIdentifierData *clone() const = 0;

protected:
    payeeIdentifierData() = default;
    payeeIdentifierData(const payeeIdentifierData &) = default;
    payeeIdentifierData &operator=(const payeeIdentifierData &) = default;
};

#endif
