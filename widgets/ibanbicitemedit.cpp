/*
 * Turns the text of an IBAN and a BIC field into one payee identifier while the user types. Each
 * textChanged runs updateIdentifier(), which compares the fields with the identifier held, changes
 * what differs and then emits identifierChanged() and commitData(). setIban() and setBic() only
 * set the text of a field and so take the same way.
 */
#include "ibanbicitemedit.h"

#include "ui_ibanbicitemedit.h"

#include "ibanbic.h"

class ibanBicItemEditPrivate
{
public:
    Ui::ibanBicItemEdit ui;
    payeeIdentifier identifier;
};

ibanBicItemEdit::ibanBicItemEdit(QWidget *parent)
    : QWidget(parent)
    , d(new ibanBicItemEditPrivate)
{
    d->ui.setupUi(this);
    setFocusProxy(d->ui.ibanEdit);

    // Qt runs slots in the order of connection, so identifier() is up to date by the time
    // ibanChanged() or bicChanged() is emitted.
    connect(d->ui.ibanEdit, &QLineEdit::textChanged, this, &ibanBicItemEdit::updateIdentifier);
    connect(d->ui.bicEdit, &QLineEdit::textChanged, this, &ibanBicItemEdit::updateIdentifier);
    connect(d->ui.ibanEdit, &QLineEdit::textChanged, this, &ibanBicItemEdit::ibanChanged);
    connect(d->ui.bicEdit, &QLineEdit::textChanged, this, &ibanBicItemEdit::bicChanged);
    connect(d->ui.ibanEdit, &QLineEdit::returnPressed, this, &ibanBicItemEdit::editFinished);
    connect(d->ui.bicEdit, &QLineEdit::returnPressed, this, &ibanBicItemEdit::editFinished);
}

ibanBicItemEdit::~ibanBicItemEdit()
{
    delete d;
}

payeeIdentifier ibanBicItemEdit::identifier() const
{
    return d->identifier;
}

QString ibanBicItemEdit::iban() const
{
    return d->ui.ibanEdit->text();
}

QString ibanBicItemEdit::bic() const
{
    return d->ui.bicEdit->text();
}

void ibanBicItemEdit::setIdentifier(const payeeIdentifier &identifier)
{
    try {
        // Throws for an empty identifier or one of another kind before a field is touched, so the
        // old text and identifier stay.
        const payeeIdentifierTyped<payeeIdentifiers::ibanBic> typed(identifier);
        d->ui.bicEdit->setText(typed->storedBic());
        d->ui.ibanEdit->setText(typed->paperformatIban(QStringLiteral(" ")));
        // Comes last because each setText() above can run updateIdentifier() on the identifier
        // held until then.
        d->identifier = identifier;
    } catch (const payeeIdentifier::empty &) {
    } catch (const payeeIdentifier::badCast &) {
    }
}

void ibanBicItemEdit::setIban(const QString &iban)
{
    d->ui.ibanEdit->setText(payeeIdentifiers::ibanBic::ibanToPaperformat(iban, QStringLiteral(" ")));
}

void ibanBicItemEdit::setBic(const QString &bic)
{
    d->ui.bicEdit->setText(bic);
}

void ibanBicItemEdit::updateIdentifier()
{
    // The first input creates the identifier under the id already held; the typed form below needs
    // one that is not empty.
    if (d->identifier.iid().isEmpty()) {
        d->identifier = payeeIdentifier(d->identifier.id(), new payeeIdentifiers::ibanBic);
    }

    // The field shows the paper form, so the comparison uses the electronic one; a change of
    // spacing alone commits nothing.
    const QString iban = payeeIdentifiers::ibanBic::ibanToElectronic(d->ui.ibanEdit->text());
    const QString bic = d->ui.bicEdit->text();

    try {
        payeeIdentifierTyped<payeeIdentifiers::ibanBic> typed(d->identifier);
        bool changed = false;
        if (typed->storedBic() != bic) {
            typed->setBic(bic);
            changed = true;
        }
        if (typed->electronicIban() != iban) {
            typed->setIban(iban);
            changed = true;
        }
        if (!changed) {
            return;
        }
        d->identifier = typed;
    } catch (const payeeIdentifier::badCast &) {
        // An identifier of another kind is never stored here.
        return;
    }

    Q_EMIT identifierChanged(d->identifier);
    Q_EMIT commitData(this);
}

void ibanBicItemEdit::editFinished()
{
    // The commit comes first, as the view may drop the editor on closeEditor().
    Q_EMIT commitData(this);
    Q_EMIT closeEditor(this);
}
