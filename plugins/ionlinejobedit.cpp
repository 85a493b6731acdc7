/*
 * Hands the parent to QWidget, which then owns the editor.
 */
#include "ionlinejobedit.h"

IonlineJobEdit::IonlineJobEdit(QWidget *parent)
    : QWidget(parent)
{
}

IonlineJobEdit::~IonlineJobEdit() = default;
