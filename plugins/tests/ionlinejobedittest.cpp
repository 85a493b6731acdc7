// Online-job editors are found by their interface id, from any editor class
// derived from the base, and announce their validity by signal.

#include "ionlinejobedit.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace
{
// A plug-in's editor: valid while its field holds text.
class TestJobEdit : public IonlineJobEdit
{
    Q_OBJECT
public:
    explicit TestJobEdit(QWidget *parent = nullptr)
        : IonlineJobEdit(parent)
        , m_field(new QLineEdit(this))
    {
        connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
            if (text.isEmpty() != m_wasEmpty) {
                m_wasEmpty = text.isEmpty();
                Q_EMIT validityChanged(!m_wasEmpty);
            }
        });
    }
    bool isValid() const override
    {
        return !m_field->text().isEmpty();
    }
    QLineEdit *field() const
    {
        return m_field;
    }

private:
    QLineEdit *m_field;
    bool m_wasEmpty = true;
};

// An editor one class further down, declaring nothing of the interface.
class DerivedJobEdit : public TestJobEdit
{
    Q_OBJECT
public:
    using TestJobEdit::TestJobEdit;
};

using WidgetMaker = std::function<std::unique_ptr<QWidget>()>;
}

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
    QTest::newRow("editor") << WidgetMaker([] {
        return std::make_unique<TestJobEdit>();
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
    QVERIFY(spy.isValid());
    QVERIFY(!editor.isValid());

    editor.field()->setText(QStringLiteral("x"));
    editor.field()->setText(QStringLiteral("xy"));
    editor.field()->clear();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    QVERIFY(!editor.isValid());
}

QTEST_MAIN(IonlineJobEditTest)

#include "ionlinejobedittest.moc"
