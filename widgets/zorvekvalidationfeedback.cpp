/*
 * Shows one message at a time, with the ui's label doubling as the record of which message that
 * is. Callers asking to hide the line are compared with the label's text, so several checks can
 * share one line. Hiding leaves the label's text in place.
 */
#include "zorvekvalidationfeedback.h"

#include "ui_zorvekvalidationfeedback.h"

#include "icons.h"

using MessageType = eWidgets::ValidationFeedback::MessageType;

class ZorvekValidationFeedbackPrivate
{
public:
    Ui::ZorvekValidationFeedback ui;
    MessageType type = MessageType::None;
};

namespace
{
Icons::Icon iconOf(MessageType type)
{
    // Positive shares the information icon. None would fall to the warning icon, but setFeedback()
    // returns before it asks for one.
    switch (type) {
    case MessageType::Information:
    case MessageType::Positive:
        return Icons::Icon::DialogInformation;
    case MessageType::Error:
        return Icons::Icon::DialogError;
    default:
        return Icons::Icon::DialogWarning;
    }
}
}

ZorvekValidationFeedback::ZorvekValidationFeedback(QWidget *parent)
    : QWidget(parent)
    , d(new ZorvekValidationFeedbackPrivate)
{
    d->ui.setupUi(this);
    // Hiding explicitly keeps the line out of sight when the parent widget is shown; only a later
    // show() reveals it.
    setHidden(true);
    setSizePolicy(QSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed, QSizePolicy::Label));
}

ZorvekValidationFeedback::~ZorvekValidationFeedback()
{
    delete d;
}

void ZorvekValidationFeedback::setFeedback(MessageType type, const QString &message)
{
    d->type = type;

    if (type == MessageType::None) {
        // An empty message hides whatever is shown; a non-empty one must equal the label's text
        // exactly.
        if (message.isEmpty() || message == d->ui.label->text()) {
            hide();
        }
        return;
    }

    show();
    d->ui.label->setText(message);
    d->ui.icon->setPixmap(Icons::get(iconOf(type)).pixmap(24, 24, QIcon::Normal, QIcon::Off));
}

void ZorvekValidationFeedback::removeFeedback()
{
    hide();
}

void ZorvekValidationFeedback::removeFeedback(MessageType type, const QString &message)
{
    if (d->type == type && d->ui.label->text() == message) {
        hide();
    }
}
