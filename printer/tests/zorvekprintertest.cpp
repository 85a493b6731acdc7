// The shared printer and print dialog: made on first use, kept with the mode
// of the first request, and made anew after cleanup().

#include "zorvekprinter.h"

#include "modalboxcloser.h"

#include <QPointer>
#include <QPrintDialog>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

// Needed so that the data table can carry the mode in a QVariant.
Q_DECLARE_METATYPE(QPrinter::PrinterMode)

namespace
{
// A printer has no mode getter; its resolution tells the two modes apart.
int resolutionOf(QPrinter::PrinterMode mode)
{
    return QPrinter(mode).resolution();
}
}

class ZorvekPrinterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void firstModeHolds_data();
    void firstModeHolds();
    void dialogBeforePrinter();
    void cleanupStartsAfresh();
    void startPrintKeepsChoices();
};

void ZorvekPrinterTest::initTestCase()
{
    // Otherwise the mode checks below prove nothing.
    QVERIFY(resolutionOf(QPrinter::HighResolution) != resolutionOf(QPrinter::ScreenResolution));
}

void ZorvekPrinterTest::cleanup()
{
    // Runs after each test function and each data row, so the next one starts with neither printer
    // nor dialog.
    ZorvekPrinter::cleanup();
}

void ZorvekPrinterTest::firstModeHolds_data()
{
    QTest::addColumn<QPrinter::PrinterMode>("first");
    QTest::addColumn<QPrinter::PrinterMode>("later");
    QTest::newRow("high, then screen") << QPrinter::HighResolution << QPrinter::ScreenResolution;
    QTest::newRow("screen, then high") << QPrinter::ScreenResolution << QPrinter::HighResolution;
}

void ZorvekPrinterTest::firstModeHolds()
{
    QFETCH(QPrinter::PrinterMode, first);
    QFETCH(QPrinter::PrinterMode, later);
    QPrinter *printer = ZorvekPrinter::instance(first);
    QVERIFY(printer);
    // The later mode must change nothing: the pointer stays the same, and the resolution still
    // belongs to the first mode.
    QCOMPARE(ZorvekPrinter::instance(later), printer);
    QCOMPARE(printer->resolution(), resolutionOf(first));
    // The dialog made afterwards shows that same printer.
    QCOMPARE(ZorvekPrinter::dialog()->printer(), printer);
}

// When dialog() comes first it has to create the printer itself, in screen resolution. The request
// for high resolution afterwards must return that printer unchanged.
void ZorvekPrinterTest::dialogBeforePrinter()
{
    QPrintDialog *dialog = ZorvekPrinter::dialog();
    QVERIFY(dialog);
    QCOMPARE(ZorvekPrinter::dialog(), dialog);
    QCOMPARE(dialog->parentWidget(), nullptr);
    QVERIFY(dialog->windowTitle().isEmpty());
    QPrinter *printer = dialog->printer();
    QCOMPARE(printer->resolution(), resolutionOf(QPrinter::ScreenResolution));
    QCOMPARE(ZorvekPrinter::instance(QPrinter::HighResolution), printer);
    QCOMPARE(printer->resolution(), resolutionOf(QPrinter::ScreenResolution));
}

void ZorvekPrinterTest::cleanupStartsAfresh()
{
    QPrinter *printer = ZorvekPrinter::instance(QPrinter::ScreenResolution);
    // The name marks this printer. A new printer may land at the freed address, so comparing
    // pointers would prove nothing; an empty name does.
    printer->setDocName(QStringLiteral("kept until cleanup"));
    QPointer<QPrintDialog> dialog = ZorvekPrinter::dialog();

    ZorvekPrinter::cleanup();
    // The QPointer turns null only because the dialog was really deleted, not just forgotten.
    QVERIFY(!dialog);

    QPrinter *fresh = ZorvekPrinter::instance(QPrinter::HighResolution);
    QCOMPARE(fresh->resolution(), resolutionOf(QPrinter::HighResolution));
    QVERIFY(fresh->docName().isEmpty());
    QPrintDialog *freshDialog = ZorvekPrinter::dialog();
    QCOMPARE(freshDialog->printer(), fresh);

    // Twice in a row is harmless.
    ZorvekPrinter::cleanup();
    ZorvekPrinter::cleanup();
}

void ZorvekPrinterTest::startPrintKeepsChoices()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // This first request also fixes the mode: startPrint() below asks for screen resolution and
    // still gets the high-resolution printer.
    ZorvekPrinter::instance(QPrinter::HighResolution)->setOutputFileName(folder.filePath(QStringLiteral("out.pdf")));

    // The user asks for three copies and prints.
    QPointer<QWidget> shown;
    // Has to exist before startPrint(), whose exec() returns only once the dialog is closed.
    ModalBoxCloser print(ModalBoxCloser::Answer::Accept);
    print.setInspector([&shown](QWidget *box) {
        shown = box;
        auto *copies = box->findChild<QSpinBox *>(QStringLiteral("copies"));
        // On failure this leaves the lambda only; the test function itself goes on.
        QVERIFY(copies);
        copies->setValue(3);
    });
    QPrinter *printer = ZorvekPrinter::startPrint(QPrinter::ScreenResolution);
    QCOMPARE(print.count(), 1);
    QVERIFY(printer);
    QCOMPARE(printer, ZorvekPrinter::instance(QPrinter::ScreenResolution));
    QCOMPARE(printer->resolution(), resolutionOf(QPrinter::HighResolution));
    QCOMPARE(shown.data(), static_cast<QWidget *>(ZorvekPrinter::dialog()));
    // Accepting the dialog carries the 3 from its spin box into the shared printer, where the next
    // job finds it.
    QCOMPARE(printer->copyCount(), 3);

    // The next job opens the same dialog on those choices; the user cancels.
    int copiesShown = 0;
    ModalBoxCloser cancel(ModalBoxCloser::Answer::Reject);
    cancel.setInspector([&](QWidget *box) {
        QCOMPARE(box, shown.data());
        // Starts at 0 outside the lambda, so the later comparison with 3 also fails if the
        // inspector never ran.
        copiesShown = box->findChild<QSpinBox *>(QStringLiteral("copies"))->value();
    });
    // Cancelling gives null but keeps the shared printer, so the pointer from the first job stays
    // valid.
    QCOMPARE(ZorvekPrinter::startPrint(QPrinter::ScreenResolution), nullptr);
    QCOMPARE(cancel.count(), 1);
    QCOMPARE(copiesShown, 3);
    QCOMPARE(printer->copyCount(), 3);
}

QTEST_MAIN(ZorvekPrinterTest)

#include "zorvekprintertest.moc"
