/*
    The in-place editor of an IBAN/BIC payee identifier: an IBAN and a BIC
    field. Every change of either field updates the edited identifier at
    once and asks the view to write it (commitData); Return in either field
    commits and closes the editor.
*/

#ifndef IBANBICITEMEDIT_H
#define IBANBICITEMEDIT_H

#include "zvk_widgets_export.h"

#include "payeeidentifier.h"

#include <QWidget>

class ibanBicItemEditPrivate;

class ZVK_WIDGETS_EXPORT ibanBicItemEdit : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ibanBicItemEdit)
    Q_PROPERTY(payeeIdentifier identifier READ identifier WRITE setIdentifier NOTIFY identifierChanged)
    Q_PROPERTY(QString iban READ iban WRITE setIban NOTIFY ibanChanged)
    Q_PROPERTY(QString bic READ bic WRITE setBic NOTIFY bicChanged)

public:
    explicit ibanBicItemEdit(QWidget *parent = nullptr);
    ~ibanBicItemEdit() override;

    /// The edited identifier; empty until one was set or the user typed.
    payeeIdentifier identifier() const;
    /// The IBAN field's text, as shown.
    QString iban() const;
    /// The BIC field's text.
    QString bic() const;

public Q_SLOTS:
    /// Shows @p identifier and edits it from now on. An empty identifier or
    /// one of another kind is ignored.
    void setIdentifier(const payeeIdentifier &identifier);
    /// Shows @p iban in paper form.
    void setIban(const QString &iban);
    void setBic(const QString &bic);

Q_SIGNALS:
    void commitData(QWidget *editor);
    void closeEditor(QWidget *editor);
    void identifierChanged(const payeeIdentifier &identifier);
    void ibanChanged(const QString &iban);
    void bicChanged(const QString &bic);

private Q_SLOTS:
    void updateIdentifier();
    void editFinished();

private:
    ibanBicItemEditPrivate *const d;
};

#endif
