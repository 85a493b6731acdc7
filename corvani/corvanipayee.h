/*
    A person or organisation that money is paid to or received from: postal
    and contact data, a default category, the rule by which transactions are
    matched to it automatically, and its payee identifiers (bank accounts).
*/

#ifndef CORVANIPAYEE_H
#define CORVANIPAYEE_H

#include "zvk_corvani_export.h"

#include "corvanienums.h"
#include "corvaniobject.h"
#include "corvanipayeeidentifiercontainer.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

class CorvaniPayeePrivate;

class ZVK_CORVANI_EXPORT CorvaniPayee : public CorvaniObject, public CorvaniPayeeIdentifierContainer
{
    Q_DECLARE_PRIVATE_D(CorvaniObject::d_ptr, CorvaniPayee)

public:
    CorvaniPayee();
    explicit CorvaniPayee(const QString &id);
    CorvaniPayee(const CorvaniPayee &other);
    CorvaniPayee(CorvaniPayee &&other);
    /// A copy of @p other under @p id.
    CorvaniPayee(const QString &id, const CorvaniPayee &other);
    CorvaniPayee &operator=(CorvaniPayee other);
    ~CorvaniPayee() override;

    friend void swap(CorvaniPayee &first, CorvaniPayee &second) noexcept
    {
        first.swapPrivate(second);
        first.swapPayeeIdentifiers(second);
    }

    /// Every field but the notes and the payee identifiers.
    bool operator==(const CorvaniPayee &other) const;
    bool operator!=(const CorvaniPayee &other) const
    {
        return !operator==(other);
    }
    /// By name (UTF-16 code units, case-sensitive).
    bool operator<(const CorvaniPayee &other) const;

    QString name() const;
    void setName(const QString &name);

    QString address() const;
    void setAddress(const QString &address);

    QString city() const;
    void setCity(const QString &city);

    QString state() const;
    void setState(const QString &state);

    QString postcode() const;
    void setPostcode(const QString &postcode);

    QString telephone() const;
    void setTelephone(const QString &telephone);

    QString email() const;
    void setEmail(const QString &email);

    QString notes() const;
    void setNotes(const QString &notes);

    QString reference() const;
    void setReference(const QString &reference);

    /// Id of the account or category that transactions with this payee use.
    QString defaultAccountId() const;
    void setDefaultAccountId(const QString &id);

    bool isMatchingEnabled() const;
    bool isUsingMatchKey() const;
    bool isMatchKeyIgnoreCase() const;
    /// The match keys as stored: one per line.
    QString matchKey() const;

    /**
     * The matching rule. @p ignoreCase receives whether case is disregarded,
     * @p keys the match keys (only for ByKeyList).
     */
    eCorvani::Payee::MatchType matchData(bool &ignoreCase, QStringList &keys) const;
    /// The same with the keys joined by line feeds.
    eCorvani::Payee::MatchType matchData(bool &ignoreCase, QString &keys) const;

    /**
     * Sets the matching rule. Keys count only for ByKeyList, where keys that
     * are empty or all blanks are dropped. Any type other than Disabled,
     * ByKeyList and ByExactName works like ByName.
     */
    void setMatchData(eCorvani::Payee::MatchType type, bool ignoreCase, const QStringList &keys);
    /// The same with the keys in one text, one per line or, without a line
    /// feed, separated by ";".
    void setMatchData(eCorvani::Payee::MatchType type, bool ignoreCase, const QString &keys);

    /// Whether @p id is the default account.
    bool hasReferenceTo(const QString &id) const override;

    /// The empty payee, for lookups by an empty name.
    static const CorvaniPayee null;
};

Q_DECLARE_METATYPE(CorvaniPayee)

#endif
