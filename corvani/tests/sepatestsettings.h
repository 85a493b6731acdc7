/*
    Settings for SEPA credit transfers whose answers a test sets, and a
    transfer that takes them instead of asking a plug-in.
*/

#ifndef SEPATESTSETTINGS_H
#define SEPATESTSETTINGS_H

#include "sepaonlinetransferimpl.h"

#include <QSharedPointer>
#include <QStringList>

#include <utility>

// Every call of a check is recorded, with its argument.
class FakeSettings : public sepaOnlineTransfer::settings
{
public:
    // The limits are constants and leave nothing in calls; only the functions that go through
    // record() do.
    int purposeMaxLines() const override
    {
        return 4;
    }
    int purposeLineLength() const override
    {
        return 35;
    }
    int purposeMinLength() const override
    {
        return 0;
    }
    int recipientNameMaxLines() const override
    {
        return 1;
    }
    int recipientNameLineLength() const override
    {
        return 70;
    }
    int recipientNameMinLength() const override
    {
        return 1;
    }
    bool hasExecutionDate() const override
    {
        return false;
    }
    QString allowedChars() const override
    {
        return QString();
    }
    bool purposeRuleA(const QString &purpose) const override
    {
        return record(QStringLiteral("purposeRuleA"), purpose, ruleA);
    }
    bool purposeRuleB(const QString &purpose) const override
    {
        return record(QStringLiteral("purposeRuleB"), purpose, ruleB);
    }
    int purposeCheck(const QString &purpose) const override
    {
        return record(QStringLiteral("purposeCheck"), purpose, check);
    }
    bool purposeRuleC(const QString &purpose) const override
    {
        return record(QStringLiteral("purposeRuleC"), purpose, ruleC);
    }
    int payeeNameMaxLines() const override
    {
        return 1;
    }
    int payeeNameLineLength() const override
    {
        return 70;
    }
    int endToEndReferenceLength() const override
    {
        return 35;
    }
    int payeeNameMinLength() const override
    {
        return 1;
    }
    bool endToEndReferenceRequired() const override
    {
        return false;
    }
    int endToEndReferenceCheck(const QString &reference) const override
    {
        return record(QStringLiteral("endToEndReferenceCheck"), reference, referenceCheck);
    }
    bool acceptsBic(const QString &bic) const override
    {
        return record(QStringLiteral("acceptsBic"), bic, bicAccepted);
    }
    // Both IBANs go into one entry, the payee's first, parted by '|': "X" and "Y" are logged as
    // "bicRequired(X|Y)".
    bool bicRequired(const QString &payeeIban, const QString &beneficiaryIban) const override
    {
        return record(QStringLiteral("bicRequired"), payeeIban + QLatin1Char('|') + beneficiaryIban, needsBic);
    }
    bool allowsScheduling() const override
    {
        return true;
    }

    // The answers are read at the moment of each call, so a test may change them between two
    // steps, even after the object went into a TestTransfer.
    int check = 0;
    bool ruleA = true;
    bool ruleB = true;
    bool ruleC = true;
    int referenceCheck = 0;
    bool bicAccepted = true;
    bool needsBic = false;
    // Mutable because the checks are const. Entries stand in call order, repeats included, and
    // nothing here clears them, so a test that looks at a single step has to empty the list first.
    mutable QStringList calls;

private:
    // T is deduced from the answer field, so bool and int checks share this body. The argument
    // only reaches the log and has no effect on the answer.
    template<typename T>
    T record(const QString &name, const QString &argument, T answer) const
    {
        calls << name + QLatin1Char('(') + argument + QLatin1Char(')');
        return answer;
    }
};

// A transfer that takes its settings from the test instead of a plug-in.
class TestTransfer : public sepaOnlineTransferImpl
{
public:
    // Shares the object with the caller, who can keep a pointer to it to set answers and read
    // calls later.
    explicit TestTransfer(QSharedPointer<FakeSettings> settings)
        : m_fake(std::move(settings))
    {
    }
    // Base class code that asks through this virtual function gets the fake, except during the
    // base constructor, when this override is not yet active.
    QSharedPointer<const settings> getSettings() const override
    {
        return m_fake;
    }

private:
    QSharedPointer<FakeSettings> m_fake;
};

#endif
