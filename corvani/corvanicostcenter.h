/*
    A cost centre that splits can be booked to. Its name may begin with a
    number, which then serves as its short name.
*/

#ifndef CORVANICOSTCENTER_H
#define CORVANICOSTCENTER_H

#include "zvk_corvani_export.h"

#include "corvaniobject.h"

#include <QMetaType>
#include <QString>

class CorvaniCostCenterPrivate;

class ZVK_CORVANI_EXPORT CorvaniCostCenter : public CorvaniObject
{
    Q_DECLARE_PRIVATE_D(CorvaniObject::d_ptr, CorvaniCostCenter)

public:
    CorvaniCostCenter();
    explicit CorvaniCostCenter(const QString &id);
    CorvaniCostCenter(const CorvaniCostCenter &other);
    CorvaniCostCenter(CorvaniCostCenter &&other);
    /// A copy of @p other under @p id.
    CorvaniCostCenter(const QString &id, const CorvaniCostCenter &other);
    CorvaniCostCenter &operator=(CorvaniCostCenter other);
    ~CorvaniCostCenter() override;

    friend void swap(CorvaniCostCenter &first, CorvaniCostCenter &second) noexcept
    {
        first.swapPrivate(second);
    }

    bool operator==(const CorvaniCostCenter &other) const;
    bool operator!=(const CorvaniCostCenter &other) const
    {
        return !operator==(other);
    }
    /// By name, collated for the default locale.
    bool operator<(const CorvaniCostCenter &other) const;

    QString name() const;
    void setName(const QString &name);

    /// The leading number of a name made of digits, white space and more
    /// text ("4711 Marketing" gives "4711"); otherwise the whole name.
    QString shortName() const;

    /// Cost centres refer to nothing.
    bool hasReferenceTo(const QString &id) const override;

    static const CorvaniCostCenter null;
};

Q_DECLARE_METATYPE(CorvaniCostCenter)

#endif
