/*
    Accepts what can be typed of a BIC: six letters, then letters or digits,
    at most eleven characters; upper-cases as it is typed. Whether a BIC is
    assigned to an institution is left to validateWithMessage(), which asks
    the bank-data plug-in.
*/

#ifndef BICVALIDATOR_H
#define BICVALIDATOR_H

#include "zvk_widgets_export.h"

#include "widgetenums.h"

#include <QPair>
#include <QValidator>

class ZVK_WIDGETS_EXPORT bicValidator : public QValidator
{
    Q_OBJECT
    Q_DISABLE_COPY(bicValidator)

public:
    explicit bicValidator(QObject *parent = nullptr);

    /// Invalid for a wrong character or more than 11; Acceptable for 8 or 11
    /// characters; Intermediate otherwise.
    State validate(QString &input, int &pos) const override;

    /// A message for the user about @p bic: a wrong length, a BIC that the
    /// bank-data plug-in knows to be unassigned, or (None, empty).
    static QPair<eWidgets::ValidationFeedback::MessageType, QString> validateWithMessage(const QString &bic);
};

#endif
