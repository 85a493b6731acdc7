/*
    A label with a colour; a split may carry any number of tags.
*/

#ifndef CORVANITAG_H
#define CORVANITAG_H

#include "zvk_corvani_export.h"

#include "corvaniobject.h"

#include <QColor>
#include <QMetaType>
#include <QString>

class CorvaniTagPrivate;

class ZVK_CORVANI_EXPORT CorvaniTag : public CorvaniObject
{
    Q_DECLARE_PRIVATE_D(CorvaniObject::d_ptr, CorvaniTag)

public:
    CorvaniTag();
    explicit CorvaniTag(const QString &id);
    /// A tag without id, with @p name and @p tagColor.
    CorvaniTag(const QString &name, const QColor &tagColor);
    CorvaniTag(const CorvaniTag &other);
    CorvaniTag(CorvaniTag &&other);
    /// A copy of @p other under @p id.
    CorvaniTag(const QString &id, const CorvaniTag &other);
    CorvaniTag &operator=(CorvaniTag other);
    ~CorvaniTag() override;

    friend void swap(CorvaniTag &first, CorvaniTag &second) noexcept
    {
        first.swapPrivate(second);
    }

    /// Id, name, colour (as #rrggbb) and the closed flag; not the notes.
    bool operator==(const CorvaniTag &other) const;
    bool operator!=(const CorvaniTag &other) const
    {
        return !operator==(other);
    }
    /// By name (UTF-16 code units, case-sensitive).
    bool operator<(const CorvaniTag &other) const;

    QString name() const;
    void setName(const QString &name);

    bool isClosed() const;
    void setClosed(bool closed);

    QColor tagColor() const;
    void setTagColor(const QColor &tagColor);
    /// A colour name or #rrggbb; text that names no colour gives an invalid colour.
    void setNamedTagColor(const QString &tagColor);

    QString notes() const;
    void setNotes(const QString &notes);

    /// Tags refer to nothing.
    bool hasReferenceTo(const QString &id) const override;

    /// The empty tag, for lookups by an empty name.
    static const CorvaniTag null;
};

Q_DECLARE_METATYPE(CorvaniTag)

#endif
