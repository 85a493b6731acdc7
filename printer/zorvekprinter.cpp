#include "zorvekprinter.h"

#include <QPrintDialog>

namespace
{
// Owned here from their creation until cleanup(); never deleted at exit,
// when the application object the dialog needs may already be gone.
QPrinter *sharedPrinter = nullptr;
QPrintDialog *sharedDialog = nullptr;
}

ZorvekPrinter::ZorvekPrinter() = default;

QPrinter *ZorvekPrinter::instance(QPrinter::PrinterMode mode)
{
    if (!sharedPrinter) {
        sharedPrinter = new QPrinter(mode);
    }
    return sharedPrinter;
}

QPrintDialog *ZorvekPrinter::dialog()
{
    if (!sharedDialog) {
        sharedDialog = new QPrintDialog(instance(QPrinter::ScreenResolution), nullptr);
        sharedDialog->setWindowTitle(QString());
    }
    return sharedDialog;
}

QPrinter *ZorvekPrinter::startPrint(QPrinter::PrinterMode mode)
{
    QPrinter *printer = instance(mode);
    return dialog()->exec() == QDialog::Accepted ? printer : nullptr;
}

void ZorvekPrinter::cleanup()
{
    // The dialog points at the printer: it goes first.
    delete sharedDialog;
    sharedDialog = nullptr;
    delete sharedPrinter;
    sharedPrinter = nullptr;
}
