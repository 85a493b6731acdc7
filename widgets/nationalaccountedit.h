/*
    The in-place editor of a national account payee identifier: an account
    number and an institution (bank) code. It writes only when the view
    commits; Return in either field commits and closes the editor.
*/

#ifndef NATIONALACCOUNTEDIT_H
#define NATIONALACCOUNTEDIT_H

#include "zvk_widgets_export.h"

#include "payeeidentifier.h"

#include <QWidget>

class nationalAccountEditPrivate;

class ZVK_WIDGETS_EXPORT nationalAccountEdit : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(nationalAccountEdit)
    Q_PROPERTY(payeeIdentifier identifier READ identifier WRITE setIdentifier)
    Q_PROPERTY(QString accountNumber READ accountNumber WRITE setAccountNumber NOTIFY accountNumberChannged)
    Q_PROPERTY(QString institutionCode READ institutionCode WRITE setInstitutionCode NOTIFY institutionCodeChanged)

public:
    explicit nationalAccountEdit(QWidget *parent = nullptr);
    ~nationalAccountEdit() override;

    /// The identifier that was set, with the account number and bank code of
    /// the two fields; an empty identifier when none was set.
    payeeIdentifier identifier() const;
    QString accountNumber() const;
    QString institutionCode() const;

public Q_SLOTS:
    /// Shows @p identifier; an empty identifier or one of another kind is
    /// ignored.
    void setIdentifier(const payeeIdentifier &identifier);
    void setAccountNumber(const QString &accountNumber);
    void setInstitutionCode(const QString &institutionCode);

Q_SIGNALS:
    void institutionCodeChanged(const QString &institutionCode);
    // The name is part of the interface that hosts connect to.
    void accountNumberChannged(const QString &accountNumber);
    void commitData(QWidget *editor);
    void closeEditor(QWidget *editor);

private Q_SLOTS:
    void editFinished();

private:
    nationalAccountEditPrivate *const d;
};

#endif
