/*
    What plug-ins may ask of the host's views, and what the views announce to
    them: the selected account and transactions, a finished reconciliation and
    whether the views show data.
*/

#ifndef VIEWINTERFACE_H
#define VIEWINTERFACE_H

#include "zvk_plugin_export.h"

#include <QList>
#include <QObject>
#include <QPair>

class CorvaniAccount;
class CorvaniMoney;
class CorvaniSplit;
class CorvaniTransaction;
class QDate;
class QString;
class QWidget;

namespace ZorvekRegister
{
class SelectedTransactions;
}

namespace ZorvekPlugin
{

class ZVK_PLUGIN_EXPORT ViewInterface : public QObject
{
    Q_OBJECT

public:
    ViewInterface(QObject *parent, const char *name);
    ~ViewInterface() override;

    /// Makes every view reload what it shows.
    virtual void refreshViews() = 0;
    /// Adds a page of the plug-in to the main window under the id; the
    /// host takes ownership of the widget.
    virtual void addView(QWidget *view, const QString &name, int viewId, const QString &iconName) = 0;
    /// Removes and deletes the page added under the id.
    virtual void removeView(int viewId) = 0;

Q_SIGNALS:
    void accountSelected(const CorvaniAccount &acc);
    void transactionsSelected(const ZorvekRegister::SelectedTransactions &transactions);
    void accountReconciled(const CorvaniAccount &account,
                           const QDate &date,
                           const CorvaniMoney &startingBalance,
                           const CorvaniMoney &endingBalance,
                           const QList<QPair<CorvaniTransaction, CorvaniSplit>> &transactionList);
    void viewStateChanged(bool);
};

} // namespace ZorvekPlugin

#endif
