#include "accountsviewproxymodel.h"
#include "zorvekaccountsviewbase.h"
#include "zorvekaccountsviewbase_p.h"
#include "zorvekaccounttreeview.h"

#include "corvaniaccount.h"

#include <QSignalSpy>
#include <QTest>

namespace
{
/// A derived private part that reports its deletion.
class CountingPrivate : public ZorvekAccountsViewBasePrivate
{
public:
    explicit CountingPrivate(int &deleted)
        : m_deleted(deleted)
    {
    }
    ~CountingPrivate() override
    {
        ++m_deleted;
    }

private:
    int &m_deleted;
};

/// A view as the host derives one: it says where it keeps its tree view
/// and makes the tree later, when it is first shown.
class HostView : public ZorvekAccountsViewBase
{
public:
    explicit HostView(int &deleted)
        : ZorvekAccountsViewBase(*new CountingPrivate(deleted), nullptr)
    {
    }

    void pointAtTree()
    {
        d_func()->m_accountTree = &m_tree;
    }

    void makeTree()
    {
        m_tree = new ZorvekAccountTreeView(this);
        d_func()->m_proxyModel = new AccountsViewProxyModel(this);
    }

    void announce(const CorvaniObject &object)
    {
        Q_EMIT selectByObject(object, eView::Intent::OpenObject);
        Q_EMIT customActionRequested(View::Accounts, eView::Action::None);
    }

    ZorvekAccountTreeView *m_tree = nullptr;

private:
    Q_DECLARE_PRIVATE(ZorvekAccountsViewBase)
};
}

class ZorvekViewBaseTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Before the derived view says where its tree is, and before it made
    // one, there is no tree view to give.
    void treeViewAccess()
    {
        int deleted = 0;
        {
            HostView view(deleted);
            QVERIFY(!view.getTreeView());
            QVERIFY(!view.getProxyModel());
            view.pointAtTree();
            QVERIFY(!view.getTreeView());
            view.makeTree();
            QCOMPARE(view.getTreeView(), view.m_tree);
            QVERIFY(view.getProxyModel());
            QCOMPARE(view.getProxyModel()->parent(), &view);
        }
        QCOMPARE(deleted, 1);
    }

    void plainBase()
    {
        ZorvekAccountsViewBase view;
        QVERIFY(!view.getTreeView());
        QVERIFY(!view.getProxyModel());
        // The default slots and action do nothing.
        view.slotSelectByObject(CorvaniAccount(), eView::Intent::None);
        view.slotSelectByVariant({QVariant(1)}, eView::Intent::ToggleColumn);
        view.executeCustomAction(eView::Action::None);
    }

    void signals()
    {
        int deleted = 0;
        HostView view(deleted);
        QStringList seen;
        connect(&view, &ZorvekViewBase::selectByObject, this, [&seen](const CorvaniObject &object, eView::Intent intent) {
            seen.append(object.id() + QLatin1Char(' ') + QString::number(static_cast<int>(intent)));
        });
        QSignalSpy actions(&view, &ZorvekViewBase::customActionRequested);
        CorvaniAccount account(QStringLiteral("A000001"), CorvaniAccount());
        view.announce(account);
        QCOMPARE(seen, QStringList{QStringLiteral("A000001 3")});
        QCOMPARE(actions.count(), 1);
        QCOMPARE(actions.at(0).at(0).value<View>(), View::Accounts);
    }
};

QTEST_MAIN(ZorvekViewBaseTest)
#include "zorvekviewbasetest.moc"
