// The online-job administration before the host hands over its online
// plug-ins: the one instance, and no plug-in or settings for any account.

#include "onlinejobadministration.h"
#include "corvaniexception.h"
#include "ionlinetasksettings.h"

#include <QTest>

class OnlineJobAdministrationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void instance();
    void nothingBeforeHandOver();
    void unknownAccountPassesEngineException();
};

void OnlineJobAdministrationTest::instance()
{
    onlineJobAdministration *const administration = onlineJobAdministration::instance();
    QVERIFY(administration);
    QCOMPARE(onlineJobAdministration::instance(), administration);
    QVERIFY(!administration->parent());
    QCOMPARE(QString::fromLatin1(administration->metaObject()->className()), QStringLiteral("onlineJobAdministration"));
}

void OnlineJobAdministrationTest::nothingBeforeHandOver()
{
    const onlineJobAdministration *const administration = onlineJobAdministration::instance();
    // An empty account id needs no lookup: the engine gives an empty account.
    QVERIFY(!administration->getOnlinePlugin(QString()));
    QVERIFY(administration->taskSettings(QStringLiteral("org.zorvek.creditTransfer.sepa"), QString()).isNull());
}

void OnlineJobAdministrationTest::unknownAccountPassesEngineException()
{
    // Without a storage manager no account can be found.
    const onlineJobAdministration *const administration = onlineJobAdministration::instance();
    QVERIFY_EXCEPTION_THROWN(administration->taskSettings(QStringLiteral("org.zorvek.creditTransfer.sepa"), QStringLiteral("A000001")), CorvaniException);
    QVERIFY_EXCEPTION_THROWN(administration->getOnlinePlugin(QStringLiteral("A000001")), CorvaniException);
}

QTEST_GUILESS_MAIN(OnlineJobAdministrationTest)

#include "onlinejobadministrationtest.moc"
