/*
    The editable combo of payees: an empty entry first, then the payees
    sorted by name.
*/

#ifndef ZORVEKPAYEECOMBO_H
#define ZORVEKPAYEECOMBO_H

#include "zorvekmvccombo.h"
#include "zvk_widgets_export.h"

#include <QList>

class CorvaniPayee;

class ZVK_WIDGETS_EXPORT ZorvekPayeeCombo : public ZorvekMVCCombo
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekPayeeCombo)

public:
    explicit ZorvekPayeeCombo(QWidget *parent = nullptr);
    ~ZorvekPayeeCombo() override;

    /// Replaces the entries by an empty one and the payees, sorted by name
    /// (case-sensitive, by character codes); the empty entry is current.
    void loadPayees(const QList<CorvaniPayee> &list);
};

#endif
