/*
 * Both constructors end in the protected one, which stores the private part handed to it, so a
 * derived view passes its own extended object and the base allocates no second one.
 */
#include "zorvekviewbase.h"
#include "zorvekviewbase_p.h"

ZorvekViewBasePrivate::ZorvekViewBasePrivate() = default;

ZorvekViewBasePrivate::~ZorvekViewBasePrivate() = default;

ZorvekViewBase::ZorvekViewBase(QWidget *parent)
    : ZorvekViewBase(*new ZorvekViewBasePrivate, parent)
{
}

ZorvekViewBase::ZorvekViewBase(ZorvekViewBasePrivate &dd, QWidget *parent)
    : QWidget(parent)
    , d_ptr(&dd)
{
}

ZorvekViewBase::~ZorvekViewBase()
{
    // The private part must come from new; its virtual destructor lets this delete destroy a
    // derived one completely.
    delete d_ptr;
}

void ZorvekViewBase::executeCustomAction(eView::Action action)
{
    Q_UNUSED(action)
}

void ZorvekViewBase::slotSelectByObject(const CorvaniObject &object, eView::Intent intent)
{
    Q_UNUSED(object)
    Q_UNUSED(intent)
}

void ZorvekViewBase::slotSelectByVariant(const QList<QVariant> &variant, eView::Intent intent)
{
    Q_UNUSED(variant)
    Q_UNUSED(intent)
}
