/*
    The base of the host's views: the signals and slots through which views
    and the host exchange selections and actions. The base itself emits
    nothing and does nothing with what it is given; the views derived from
    it do.
*/

#ifndef ZORVEKVIEWBASE_H
#define ZORVEKVIEWBASE_H

#include "zvk_widgets_export.h"

#include "viewenums.h"
#include "viewtypes.h"

#include <QList>
#include <QVariant>
#include <QWidget>

class CorvaniObject;
class ZorvekViewBasePrivate;

class ZVK_WIDGETS_EXPORT ZorvekViewBase : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekViewBase)

public:
    explicit ZorvekViewBase(QWidget *parent = nullptr);
    ~ZorvekViewBase() override;

    /// Carries out one of the host's actions; nothing by default.
    virtual void executeCustomAction(eView::Action action);

Q_SIGNALS:
    void selectByObject(const CorvaniObject &object, eView::Intent intent);
    void selectByVariant(const QList<QVariant> &variant, eView::Intent intent);
    void customActionRequested(View view, eView::Action action);

public Q_SLOTS:
    virtual void slotSelectByObject(const CorvaniObject &object, eView::Intent intent);
    virtual void slotSelectByVariant(const QList<QVariant> &variant, eView::Intent intent);

protected:
    /// For derived views: the base owns @p dd from now on.
    ZorvekViewBase(ZorvekViewBasePrivate &dd, QWidget *parent);

    ZorvekViewBasePrivate *const d_ptr;
};

#endif
