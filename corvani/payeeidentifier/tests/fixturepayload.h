/*
    Two small payload kinds for the handle's tests. They live in a shared
    library of their own so that casts and exceptions cross a library boundary.
*/

#ifndef FIXTUREPAYLOAD_H
#define FIXTUREPAYLOAD_H

#include "zvk_pidfixture_export.h"

#include "payeeidentifier.h"
#include "payeeidentifierdata.h"

class ZVK_PIDFIXTURE_EXPORT fixturePayload : public payeeIdentifierData
{
public:
    explicit fixturePayload(const QString &number = QString());

    QString iid() const override;
    bool operator==(const payeeIdentifierData &other) const override;
    bool isValid() const override;
    payeeIdentifierData *createFromXml(const QDomElement &element) const override;
    void writeXML(QDomDocument &document, QDomElement &parent) const override;
    payeeIdentifierData *clone() const override;

    QString number() const;
    void setNumber(const QString &number);

    /// Number of payloads of this kind alive, to catch leaks and double deletes.
    static int liveCount();
    ~fixturePayload() override;
    fixturePayload(const fixturePayload &other);

private:
    QString m_number;
};

class ZVK_PIDFIXTURE_EXPORT otherFixturePayload : public payeeIdentifierData
{
public:
    QString iid() const override;
    bool operator==(const payeeIdentifierData &other) const override;
    bool isValid() const override;
    payeeIdentifierData *createFromXml(const QDomElement &element) const override;
    void writeXML(QDomDocument &document, QDomElement &parent) const override;
    payeeIdentifierData *clone() const override;
};

/// Reads @p identifier as a fixturePayload inside this library; throws badCast
/// (or empty) from here.
ZVK_PIDFIXTURE_EXPORT QString fixtureNumberOf(const payeeIdentifier &identifier);

#endif
