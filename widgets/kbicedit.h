/*
    A line edit for a BIC, with a bicValidator and completion from the BICs
    that the bank-data plug-in ("ibanbicdata") knows. Each completion row
    shows the BIC and, below it, the institution's name.
*/

#ifndef KBICEDIT_H
#define KBICEDIT_H

#include "zvk_widgets_export.h"

#include <KLineEdit>

class QAbstractItemDelegate;

class ZVK_WIDGETS_EXPORT KBicEdit : public KLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY(KBicEdit)

public:
    explicit KBicEdit(QWidget *parent = nullptr);
    ~KBicEdit() override;

private:
    QAbstractItemDelegate *m_popupDelegate;
};

#endif
