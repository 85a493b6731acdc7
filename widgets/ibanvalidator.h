/*
    Accepts what can be typed of an IBAN: a letter, a letter or digit, then
    letters and digits with white space between groups. Upper-cases the
    country code as it is typed. The checksum is left to
    validateWithMessage(), so that a half-typed IBAN is never refused.
*/

#ifndef IBANVALIDATOR_H
#define IBANVALIDATOR_H

#include "zvk_widgets_export.h"

#include "widgetenums.h"

#include <QPair>
#include <QValidator>

class ZVK_WIDGETS_EXPORT ibanValidator : public QValidator
{
    Q_OBJECT
    Q_DISABLE_COPY(ibanValidator)

public:
    explicit ibanValidator(QObject *parent = nullptr);

    /// Invalid for a character that cannot be part of an IBAN or for more
    /// than 32 letters and digits; Acceptable from 6 letters and digits on;
    /// Intermediate below.
    State validate(QString &input, int &pos) const override;

    /// The paper form: groups of four separated by one blank.
    void fixup(QString &input) const override;

    /// A message for the user about @p iban: too short, a wrong checksum, or
    /// (None, empty) when there is nothing to say.
    static QPair<eWidgets::ValidationFeedback::MessageType, QString> validateWithMessage(const QString &iban);
};

#endif
