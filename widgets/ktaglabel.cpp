/*
 * Builds a chip from a close button and a name label and passes the button's click on as its own
 * signal.
 */
#include "ktaglabel.h"

#include "icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

KTagLabel::KTagLabel(const QString &id, const QString &name, QWidget *parent)
    : QFrame(parent)
    , m_tagId(id)
{
    auto *button = new QToolButton(this);
    button->setAutoRaise(true);
    button->setIcon(Icons::get(Icons::Icon::DialogClose));
    auto *label = new QLabel(name, this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(button);
    layout->addWidget(label);
    // Signal to signal, so that sender() in KTagContainer::slotRemoveTagWidget() is the chip and
    // not its button.
    connect(button, &QToolButton::clicked, this, &KTagLabel::clicked);
}

KTagLabel::~KTagLabel() = default;
