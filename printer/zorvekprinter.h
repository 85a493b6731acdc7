/*
    The printer that every print job of the application starts from, and the
    print dialog that edits it, so that a job begins with the settings the
    user chose last. Both are made on first use and live until cleanup().

    GUI thread only.
*/

#ifndef ZORVEKPRINTER_H
#define ZORVEKPRINTER_H

#include "zvk_printer_export.h"

#include <QPrinter>

class QPrintDialog;

class ZVK_PRINTER_EXPORT ZorvekPrinter
{
public:
    ZorvekPrinter();

    /// The shared printer. The first request creates it in @p mode; the mode
    /// of every later request is ignored.
    static QPrinter *instance(QPrinter::PrinterMode mode);

    /// The shared print dialog, without a parent widget, showing the shared
    /// printer (created in screen resolution when there is none yet).
    static QPrintDialog *dialog();

    /// Runs the print dialog over the printer of instance(@p mode): the
    /// printer when the user accepts, null when the user cancels.
    static QPrinter *startPrint(QPrinter::PrinterMode mode);

    /// Deletes the dialog and the printer; the next request makes new ones.
    /// The host calls it once it prints no more.
    static void cleanup();
};

#endif
