/*
 * Pairs two line edits with the identifier last set and merges them only when identifier() is
 * called. Changes of text are passed on as the widget's own signals, and Return in either field
 * leads to editFinished().
 */
#include "nationalaccountedit.h"

#include "ui_nationalaccountedit.h"

#include "nationalaccount.h"

class nationalAccountEditPrivate
{
public:
    Ui::nationalAccountEdit ui;
    // Assigned only in setIdentifier(), once both fields have been filled from it.
    payeeIdentifier identifier;
};

nationalAccountEdit::nationalAccountEdit(QWidget *parent)
    : QWidget(parent)
    , d(new nationalAccountEditPrivate)
{
    d->ui.setupUi(this);
    // Focus given to the editor goes to the account number, so typing can start there at once.
    setFocusProxy(d->ui.accountNumberEdit);

    connect(d->ui.accountNumberEdit, &QLineEdit::textChanged, this, &nationalAccountEdit::accountNumberChannged);
    connect(d->ui.institutionCodeEdit, &QLineEdit::textChanged, this, &nationalAccountEdit::institutionCodeChanged);
    connect(d->ui.accountNumberEdit, &QLineEdit::returnPressed, this, &nationalAccountEdit::editFinished);
    connect(d->ui.institutionCodeEdit, &QLineEdit::returnPressed, this, &nationalAccountEdit::editFinished);
}

nationalAccountEdit::~nationalAccountEdit()
{
    delete d;
}

payeeIdentifier nationalAccountEdit::identifier() const
{
    // Nothing to merge into: text in the fields is not returned as long as no identifier was set.
    if (d->identifier.iid().isEmpty()) {
        return d->identifier;
    }
    try {
        payeeIdentifierTyped<payeeIdentifiers::nationalAccount> typed(d->identifier);
        typed->setAccountNumber(accountNumber());
        typed->setBankCode(institutionCode());
        return typed;
    } catch (const payeeIdentifier::badCast &) {
        return d->identifier;
    }
}

QString nationalAccountEdit::accountNumber() const
{
    return d->ui.accountNumberEdit->text();
}

QString nationalAccountEdit::institutionCode() const
{
    return d->ui.institutionCodeEdit->text();
}

void nationalAccountEdit::setIdentifier(const payeeIdentifier &identifier)
{
    try {
        // The conversion comes first: if it throws, the fields and the stored identifier are still
        // as they were.
        const payeeIdentifierTyped<payeeIdentifiers::nationalAccount> typed(identifier);
        d->ui.accountNumberEdit->setText(typed->accountNumber());
        d->ui.institutionCodeEdit->setText(typed->bankCode());
        d->identifier = identifier;
    } catch (const payeeIdentifier::empty &) {
    } catch (const payeeIdentifier::badCast &) {
    }
}

void nationalAccountEdit::setAccountNumber(const QString &accountNumber)
{
    d->ui.accountNumberEdit->setText(accountNumber);
}

void nationalAccountEdit::setInstitutionCode(const QString &institutionCode)
{
    d->ui.institutionCodeEdit->setText(institutionCode);
}

void nationalAccountEdit::editFinished()
{
    // Commit goes before close, because the host may dispose of the editor once it is told to
    // close it.
    Q_EMIT commitData(this);
    Q_EMIT closeEditor(this);
}
