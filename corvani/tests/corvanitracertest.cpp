// The scope tracer: what it writes to the standard error stream, with which
// indentation, and that the depth is counted while tracing is off.

#include "corvanitracer.h"

#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <functional>
#include <iostream>
#include <unistd.h>

// Checks the exact text CorvaniTracer writes to standard error: an ENTER line when a tracer is
// built, a LEAVE line when it is destroyed and printf lines in between, indented by two blanks per
// open tracer. The tests run their code through captureStderr(), and the tracers live inside the
// callback so that their LEAVE lines are written before the stream is put back. The on/off switch
// and the depth outlive a single tracer and so carry over from test to test. Thus cleanup()
// switches tracing off after each test, and a tracer left undestroyed would shift the indentation
// of later ones.
class CorvaniTracerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void signature_data();
    void signature();
    void nesting();
    void printfLine();
    void offWritesNothing();
    void builtOffDestroyedOn();
    void onOffValues();
};

namespace
{
// Runs @p body with the standard error stream going to a file and returns
// what was written.
QString captureStderr(const std::function<void()> &body)
{
    QTemporaryFile file;
    // The marker text makes a comparison with the expected lines fail readably; the body is not
    // run.
    if (!file.open()) {
        return QStringLiteral("<no temporary file>");
    }
    // Text still buffered from before must go to the real stream, or it would turn up in the file.
    std::cerr.flush();
    fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    // The redirection works on the descriptor, so it catches output of the C++ stream and of the C
    // stream alike.
    dup2(file.handle(), STDERR_FILENO);
    body();
    // Flushed before the descriptor is put back, since buffered text of the body would otherwise
    // miss the file.
    std::cerr.flush();
    fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // The duplicated descriptor shares its file position with the file, which stands at the end
    // after the writes.
    file.seek(0);
    return QString::fromLocal8Bit(file.readAll());
}
}

void CorvaniTracerTest::cleanup()
{
    CorvaniTracer::off();
}

void CorvaniTracerTest::signature_data()
{
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QString>("names");

    QTest::newRow("member") << QByteArray("void CorvaniFile::addPayee(CorvaniPayee &)") << "void CorvaniFile::addPayee(CorvaniPayee &)";
    QTest::newRow("nested class") << QByteArray("int A::B::f()") << "int A::B::f()";
    // With no "::" in the signature the whole text stands before the separator and nothing after
    // it.
    QTest::newRow("free function") << QByteArray("void f()") << "void f()::";
}

void CorvaniTracerTest::signature()
{
    QFETCH(QByteArray, signature);
    QFETCH(QString, names);

    CorvaniTracer::on();
    const QString out = captureStderr([&]() {
        CorvaniTracer t(signature.constData());
    });
    QCOMPARE(out, QStringLiteral("ENTER: %1\nLEAVE: %1\n").arg(names));
}

void CorvaniTracerTest::nesting()
{
    CorvaniTracer::on();
    const QString out = captureStderr([]() {
        CorvaniTracer outer(QStringLiteral("Outer"), QStringLiteral("run"));
        {
            CorvaniTracer inner(QStringLiteral("Inner"), QStringLiteral("step"));
        }
        // The inner tracer is gone by now, so this one gets the same indentation of two blanks.
        CorvaniTracer second(QStringLiteral("Second"), QStringLiteral("go"));
    });
    QCOMPARE(out,
             QStringLiteral("ENTER: Outer::run\n"
                            "  ENTER: Inner::step\n"
                            "  LEAVE: Inner::step\n"
                            "  ENTER: Second::go\n"
                            "  LEAVE: Second::go\n"
                            "LEAVE: Outer::run\n"));
}

void CorvaniTracerTest::printfLine()
{
    CorvaniTracer::on();
    const QString out = captureStderr([]() {
        CorvaniTracer t(QStringLiteral("C"), QStringLiteral("m"));
        t.printf("%d items in %s", 3, "list");
    });
    QCOMPARE(out, QStringLiteral("ENTER: C::m\n  3 items in list\nLEAVE: C::m\n"));
}

void CorvaniTracerTest::offWritesNothing()
{
    CorvaniTracer::off();
    const QString out = captureStderr([]() {
        CorvaniTracer t(QStringLiteral("C"), QStringLiteral("m"));
        t.printf("hidden");
    });
    QVERIFY(out.isEmpty());
}

void CorvaniTracerTest::builtOffDestroyedOn()
{
    const QString out = captureStderr([]() {
        CorvaniTracer::off();
        CorvaniTracer outer("void Outer::run()");
        // Kept on the heap so that it can be destroyed while tracing is on, ahead of the outer
        // tracer.
        auto *unnamed = new CorvaniTracer("void Quiet::f()");
        CorvaniTracer::on();
        {
            CorvaniTracer inner(QStringLiteral("Inner"), QStringLiteral("step"));
        }
        // With outer and unnamed open the depth is 2, hence four blanks for Inner; this delete
        // brings it to 1, hence two blanks for its LEAVE line.
        delete unnamed;
        // Switched off before outer is destroyed at the end of the callback, so outer writes no
        // line but still lowers the depth to 0.
        CorvaniTracer::off();
    });
    // The depth counted the quiet tracers; the one built while tracing was
    // off has no names.
    QCOMPARE(out,
             QStringLiteral("    ENTER: Inner::step\n"
                            "    LEAVE: Inner::step\n"
                            "  LEAVE: ::\n"));

    // The depth is back where it started.
    CorvaniTracer::on();
    const QString after = captureStderr([]() {
        CorvaniTracer t(QStringLiteral("C"), QStringLiteral("m"));
    });
    QCOMPARE(after, QStringLiteral("ENTER: C::m\nLEAVE: C::m\n"));
}

void CorvaniTracerTest::onOffValues()
{
    // A value other than 1 switches tracing on too; 0 switches it off.
    CorvaniTracer::onOff(5);
    QVERIFY(!captureStderr([]() {
                 CorvaniTracer t(QStringLiteral("C"), QStringLiteral("m"));
             }).isEmpty());
    CorvaniTracer::onOff(0);
    QVERIFY(captureStderr([]() {
                CorvaniTracer t(QStringLiteral("C"), QStringLiteral("m"));
            }).isEmpty());
}

QTEST_GUILESS_MAIN(CorvaniTracerTest)

#include "corvanitracertest.moc"
