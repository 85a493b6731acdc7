/*
    The private part of ZorvekViewBase: empty, so that the host's views can
    derive their own private parts from it and hand them to the base.
*/

#ifndef ZORVEKVIEWBASE_P_H
#define ZORVEKVIEWBASE_P_H

#include "zvk_widgets_export.h"

class ZVK_WIDGETS_EXPORT ZorvekViewBasePrivate
{
public:
    ZorvekViewBasePrivate();
    virtual ~ZorvekViewBasePrivate();
    ZorvekViewBasePrivate(const ZorvekViewBasePrivate &) = delete;
    ZorvekViewBasePrivate &operator=(const ZorvekViewBasePrivate &) = delete;
};

#endif
