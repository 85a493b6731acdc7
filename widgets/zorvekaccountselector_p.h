/*
    The private part of the account selector: the tree selector's, plus the
    selection buttons (null when not made).
*/

#ifndef ZORVEKACCOUNTSELECTOR_P_H
#define ZORVEKACCOUNTSELECTOR_P_H

#include "zorvekaccountselector.h"
#include "zorvekselector_p.h"

class QPushButton;

class ZorvekAccountSelectorPrivate : public ZorvekSelectorPrivate
{
    Q_DISABLE_COPY(ZorvekAccountSelectorPrivate)
    Q_DECLARE_PUBLIC(ZorvekAccountSelector)

public:
    explicit ZorvekAccountSelectorPrivate(ZorvekAccountSelector *qq)
        : ZorvekSelectorPrivate(qq)
    {
    }

    void createButtons();

    QPushButton *m_allAccountsButton = nullptr;
    QPushButton *m_noAccountButton = nullptr;
    QPushButton *m_incomeCategoriesButton = nullptr;
    QPushButton *m_expenseCategoriesButton = nullptr;
};

#endif
