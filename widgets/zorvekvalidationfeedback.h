/*
    A small line of an icon and a text, shown below an input to tell the user
    what a check found. Hidden while there is nothing to tell.
*/

#ifndef ZORVEKVALIDATIONFEEDBACK_H
#define ZORVEKVALIDATIONFEEDBACK_H

#include "zvk_widgets_export.h"

#include "widgetenums.h"

#include <QWidget>

class ZorvekValidationFeedbackPrivate;

class ZVK_WIDGETS_EXPORT ZorvekValidationFeedback : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekValidationFeedback)

public:
    explicit ZorvekValidationFeedback(QWidget *parent = nullptr);
    ~ZorvekValidationFeedback() override;

public Q_SLOTS:
    /// Shows @p message with the icon of @p type. None hides the line, unless
    /// @p message is another one than the line shows: a check that found
    /// nothing must not take away a message that another check put there.
    void setFeedback(eWidgets::ValidationFeedback::MessageType type, const QString &message);

    /// Hides the line.
    void removeFeedback();

    /// Hides the line only while it shows this very message of this type.
    void removeFeedback(eWidgets::ValidationFeedback::MessageType type, const QString &message);

private:
    ZorvekValidationFeedbackPrivate *const d;
};

#endif
