/*
 * Keeps a tag's data in a private object that each constructor allocates and hands to the base
 * class. Copies clone that object, so changing one tag leaves its copies alone, while moves and
 * assignments exchange whole private objects through swap. Accessors reach the fields through the
 * pointer that Q_D sets up.
 */
#include "corvanitag.h"
#include "corvanitag_p.h"

// Built during static initialisation, so static objects in other source files cannot count on it
// being ready.
const CorvaniTag CorvaniTag::null;

CorvaniTag::CorvaniTag()
    : CorvaniObject(*new CorvaniTagPrivate)
{
}

CorvaniTag::CorvaniTag(const QString &id)
    : CorvaniObject(*new CorvaniTagPrivate, id)
{
}

CorvaniTag::CorvaniTag(const QString &name, const QColor &tagColor)
    : CorvaniObject(*new CorvaniTagPrivate)
{
    Q_D(CorvaniTag);
    d->m_name = name;
    d->m_tagColor = tagColor;
}

CorvaniTag::CorvaniTag(const CorvaniTag &other)
    : CorvaniObject(*new CorvaniTagPrivate(*other.d_func()))
{
}

// Delegating first gives this tag a private object to trade, so the source ends up as an empty but
// usable tag.
CorvaniTag::CorvaniTag(CorvaniTag &&other)
    : CorvaniTag()
{
    swap(*this, other);
}

CorvaniTag::CorvaniTag(const QString &id, const CorvaniTag &other)
    : CorvaniObject(*new CorvaniTagPrivate(*other.d_func()), id)
{
}

// The by-value parameter is complete before the swap, so self-assignment works, and the old data
// goes away with the parameter.
CorvaniTag &CorvaniTag::operator=(CorvaniTag other)
{
    swap(*this, other);
    return *this;
}

CorvaniTag::~CorvaniTag() = default;

bool CorvaniTag::operator==(const CorvaniTag &other) const
{
    Q_D(const CorvaniTag);
    const CorvaniTagPrivate *o = other.d_func();
    // Colours count by their red, green and blue alone.
    const bool sameColor = (!d->m_tagColor.isValid() && !o->m_tagColor.isValid()) || d->m_tagColor.name() == o->m_tagColor.name();
    // Opaque and half-transparent red both give "#ff0000", so they match here.
    return CorvaniObject::operator==(other) //
        && d->m_name == o->m_name //
        && sameColor //
        && d->m_closed == o->m_closed;
}

// Tags with equal names are equivalent in sorting even where operator== tells them apart.
bool CorvaniTag::operator<(const CorvaniTag &other) const
{
    Q_D(const CorvaniTag);
    return d->m_name < other.d_func()->m_name;
}

QString CorvaniTag::name() const
{
    Q_D(const CorvaniTag);
    return d->m_name;
}

void CorvaniTag::setName(const QString &name)
{
    Q_D(CorvaniTag);
    d->m_name = name;
}

bool CorvaniTag::isClosed() const
{
    Q_D(const CorvaniTag);
    return d->m_closed;
}

void CorvaniTag::setClosed(bool closed)
{
    Q_D(CorvaniTag);
    d->m_closed = closed;
}

QColor CorvaniTag::tagColor() const
{
    Q_D(const CorvaniTag);
    return d->m_tagColor;
}

void CorvaniTag::setTagColor(const QColor &tagColor)
{
    Q_D(CorvaniTag);
    d->m_tagColor = tagColor;
}

void CorvaniTag::setNamedTagColor(const QString &tagColor)
{
    Q_D(CorvaniTag);
    d->m_tagColor.setNamedColor(tagColor);
}

QString CorvaniTag::notes() const
{
    Q_D(const CorvaniTag);
    return d->m_notes;
}

void CorvaniTag::setNotes(const QString &notes)
{
    Q_D(CorvaniTag);
    d->m_notes = notes;
}

bool CorvaniTag::hasReferenceTo(const QString &id) const
{
    Q_UNUSED(id)
    return false;
}
