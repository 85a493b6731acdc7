// The action and menu maps as a host fills them: its own identifiers, its own
// actions and menus, which the maps never delete.

#include "menuenums.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <memory>

// What a host's header would hold.
namespace eMenu
{
enum class Action : int { FileOpen, FilePrint, EditCopy };
enum class Menu : int { Main, Account };
}

class MenuEnumsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Must run first: it looks at the maps as the library left them.
    void emptyAtLoad();
    void foundByIdentifier();
    void entriesOwnNothing();
    void cleanup();
};

void MenuEnumsTest::emptyAtLoad()
{
    QVERIFY(pActions.isEmpty());
    QVERIFY(pMenus.isEmpty());
}

void MenuEnumsTest::foundByIdentifier()
{
    QAction open(QStringLiteral("Open"));
    QAction print(QStringLiteral("Print"));
    QMenu main;
    pActions.insert(eMenu::Action::FileOpen, &open);
    pActions.insert(eMenu::Action::FilePrint, &print);
    pMenus.insert(eMenu::Menu::Main, &main);

    QCOMPARE(pActions.value(eMenu::Action::FileOpen), &open);
    QCOMPARE(pActions.value(eMenu::Action::FilePrint), &print);
    QCOMPARE(pActions.value(eMenu::Action::EditCopy), nullptr);
    QCOMPARE(pMenus.value(eMenu::Menu::Main), &main);
    QCOMPARE(pMenus.value(eMenu::Menu::Account), nullptr);
}

void MenuEnumsTest::entriesOwnNothing()
{
    auto action = std::make_unique<QAction>(QStringLiteral("Copy"));
    auto menu = std::make_unique<QMenu>();
    QPointer<QAction> actionAlive(action.get());
    QPointer<QMenu> menuAlive(menu.get());
    pActions.insert(eMenu::Action::EditCopy, action.get());
    pMenus.insert(eMenu::Menu::Account, menu.get());

    // Replacing, removing and clearing leave the host's objects alone.
    pActions.insert(eMenu::Action::EditCopy, nullptr);
    pMenus.remove(eMenu::Menu::Account);
    pActions.clear();
    pMenus.clear();
    QVERIFY(actionAlive);
    QVERIFY(menuAlive);
}

void MenuEnumsTest::cleanup()
{
    pActions.clear();
    pMenus.clear();
}

QTEST_MAIN(MenuEnumsTest)

#include "menuenumstest.moc"
