/*
    A bank or other institution that holds accounts: its address, contact
    and sort code, and the ids of the accounts it holds.
*/

#ifndef CORVANIINSTITUTION_H
#define CORVANIINSTITUTION_H

#include "zvk_corvani_export.h"

#include "corvanikeyvaluecontainer.h"
#include "corvaniobject.h"

#include <QMetaType>
#include <QPixmap>
#include <QString>
#include <QStringList>

class CorvaniInstitutionPrivate;

class ZVK_CORVANI_EXPORT CorvaniInstitution : public CorvaniObject, public CorvaniKeyValueContainer
{
    Q_DECLARE_PRIVATE_D(CorvaniObject::d_ptr, CorvaniInstitution)

public:
    CorvaniInstitution();
    explicit CorvaniInstitution(const QString &id);
    /// An institution without id.
    CorvaniInstitution(const QString &name,
                       const QString &town,
                       const QString &street,
                       const QString &postcode,
                       const QString &telephone,
                       const QString &manager,
                       const QString &sortcode);
    CorvaniInstitution(const CorvaniInstitution &other);
    CorvaniInstitution(CorvaniInstitution &&other);
    /// A copy of @p other under @p id.
    CorvaniInstitution(const QString &id, const CorvaniInstitution &other);
    CorvaniInstitution &operator=(CorvaniInstitution other);
    ~CorvaniInstitution() override;

    friend void swap(CorvaniInstitution &first, CorvaniInstitution &second) noexcept
    {
        first.swapPrivate(second);
        first.swapPairs(second);
    }

    /// Every field and the account list in order; the pairs are ignored.
    bool operator==(const CorvaniInstitution &other) const;
    bool operator!=(const CorvaniInstitution &other) const
    {
        return !operator==(other);
    }
    /// By name.
    bool operator<(const CorvaniInstitution &other) const;

    QString name() const;
    void setName(const QString &name);

    QString town() const;
    void setTown(const QString &town);
    /// The town under another name.
    QString city() const;
    void setCity(const QString &city);

    QString street() const;
    void setStreet(const QString &street);

    QString postcode() const;
    void setPostcode(const QString &postcode);

    QString telephone() const;
    void setTelephone(const QString &telephone);

    QString manager() const;
    void setManager(const QString &manager);

    QString sortcode() const;
    void setSortcode(const QString &sortcode);

    // Ids of the accounts held, in insertion order and without duplicates.
    QStringList accountList() const;
    int accountCount() const;
    void addAccountId(const QString &id);
    /// Removes the first occurrence of @p id and returns it; an empty string
    /// when it is not there.
    QString removeAccountId(const QString &id);

    /// Always false: an institution refers to nothing.
    bool hasReferenceTo(const QString &id) const override;

    /// The institution icon at @p size x @p size.
    static QPixmap pixmap(int size = 64);
};

Q_DECLARE_METATYPE(CorvaniInstitution)

#endif
