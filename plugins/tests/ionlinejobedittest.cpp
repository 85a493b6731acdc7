// Online-job editors are found by their interface id, from any editor class
// derived from the base, and announce their validity by signal.

#include "ionlinejobedit.h"

#include "testonlinejobedit.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace
{
// An editor one class further down, with a meta-object of its own,
// declaring nothing of the interface.
class DerivedJobEdit : public TestOnlineJobEdit
{
    Q_OBJECT
public:
    using TestOnlineJobEdit::TestOnlineJobEdit;
};

using WidgetMaker = std::function<std::unique_ptr<QWidget>()>;
}

// QTest::addColumn() and QFETCH pass values by meta type, so the alias has to be known to it. The
// macro specialises a Qt template and must stand outside any namespace.
Q_DECLARE_METATYPE(WidgetMaker)

class IonlineJobEditTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void castById_data();
    void castById();
    void validityBySignature();
};

void IonlineJobEditTest::castById_data()
{
    QTest::addColumn<WidgetMaker>("make");
    QTest::addColumn<bool>("isEditor");
    // The rows hold makers rather than widgets: a unique_ptr cannot be copied into the test table,
    // and this way a widget exists only while its row runs.
    QTest::newRow("editor") << WidgetMaker([] {
        return std::make_unique<TestOnlineJobEdit>();
    }) << true;
    QTest::newRow("editor of a derived class") << WidgetMaker([] {
        return std::make_unique<DerivedJobEdit>();
    }) << true;
    QTest::newRow("plain widget") << WidgetMaker([] {
        return std::make_unique<QWidget>();
    }) << false;
    QTest::newRow("line edit") << WidgetMaker([] {
        return std::make_unique<QLineEdit>();
    }) << false;
}

void IonlineJobEditTest::castById()
{
    QFETCH(WidgetMaker, make);
    QFETCH(bool, isEditor);
    std::unique_ptr<QWidget> widget = make();
    // The cast starts from a plain QObject pointer, so the result depends on the object's
    // meta-object and not on its static type.
    QObject *object = widget.get();
    IonlineJobEdit *editor = qobject_cast<IonlineJobEdit *>(object);
    QCOMPARE(editor != nullptr, isEditor);
    QCOMPARE(widget->qt_metacast("org.zorvek.plugin.ionlinejobedit") != nullptr, isEditor);
    if (isEditor) {
        QCOMPARE(static_cast<QWidget *>(editor), widget.get());
        const QObject *constObject = object;
        QCOMPARE(qobject_cast<const IonlineJobEdit *>(constObject), editor);
    }
}

void IonlineJobEditTest::validityBySignature()
{
    DerivedJobEdit editor;
    QSignalSpy spy(&editor, SIGNAL(validityChanged(bool)));
    // The signature is matched as text at run time; a mismatch would leave the spy invalid instead
    // of failing to compile.
    QVERIFY(spy.isValid());
    QVERIFY(!editor.isValid());

    editor.field()->setText(QStringLiteral("x"));
    editor.field()->setText(QStringLiteral("xy"));
    editor.field()->clear();
    // Three edits, two signals: "x" makes the editor valid, "xy" leaves it valid and is silent,
    // and clearing makes it invalid again.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    QVERIFY(!editor.isValid());
}

QTEST_MAIN(IonlineJobEditTest)

#include "ionlinejobedittest.moc"
