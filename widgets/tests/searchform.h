/*
    A shown search form with helpers that drive it as a user does: typing
    into its edits, clicking its buttons and check boxes, stepping its
    combos. Children are found by their object names.
*/

#ifndef SEARCHFORM_H
#define SEARCHFORM_H

#include "ktransactionfilter.h"
#include "zorvekaccountselector.h"

#include "itemclicks.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <initializer_list>

struct SearchForm {
    explicit SearchForm(bool withDates = true, bool withEquity = false, bool withInvestments = false)
        : filter(nullptr, withEquity, withInvestments, withDates)
    {
        filter.show();
    }

    bool shown()
    {
        return QTest::qWaitForWindowExposed(&filter);
    }

    template<typename T = QWidget>
    T *child(const char *name) const
    {
        return filter.findChild<T *>(QLatin1String(name));
    }

    QString summary() const
    {
        return child<QLabel>("m_selectedCriteria")->text();
    }

    /// Makes the tab page @p page current, so that its widgets can be clicked.
    void showTab(const char *page)
    {
        child<QTabWidget>("m_criteriaTab")->setCurrentWidget(child(page));
    }

    void type(const char *edit, const QString &text)
    {
        auto *line = child<QLineEdit>(edit);
        line->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(line, text);
    }

    /// A click near the left end, where check boxes and radio buttons have
    /// their indicator.
    void click(const char *button)
    {
        clickButton(child<QAbstractButton>(button));
    }

    /// The account selectors' buttons share their names: @p parent tells which.
    void click(const char *parent, const char *button)
    {
        clickButton(child(parent)->findChild<QAbstractButton *>(QLatin1String(button)));
    }

    static void clickButton(QAbstractButton *b)
    {
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(qMin(8, b->width() / 2), b->height() / 2));
    }

    /// Steps the combo to its next entry with the keyboard.
    void chooseNext(const char *combo)
    {
        auto *box = child<QComboBox>(combo);
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Down);
    }

    static QTreeWidgetItem *itemOf(QTreeWidget *tree, const QString &text)
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->text(0) == text) {
                return *it;
            }
        }
        return nullptr;
    }

    /// Clicks the check box of the entry @p text of a check list.
    void toggle(const char *list, const QString &text)
    {
        QTreeWidget *tree = child<QTreeWidget>(list);
        if (!tree) {
            tree = child<ZorvekAccountSelector>(list)->listView();
        }
        clickCheckBox(tree, itemOf(tree, text));
    }

    /// On the tab @p tab, clears the account selector @p view and checks
    /// only the entries @p names.
    void pickOnly(const char *view, const char *tab, std::initializer_list<const char *> names)
    {
        showTab(tab);
        click(view, "m_noAccountButton");
        for (const char *name : names) {
            toggle(view, QLatin1String(name));
        }
    }

    KTransactionFilter filter;
};

#endif
