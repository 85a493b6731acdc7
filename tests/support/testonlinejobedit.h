/*
    An online-job editor as a plug-in would write one: valid while its one
    field holds text. Header only, for the tests of programs that link the
    plug-in library; it adds no signals of its own, so needs no moc.
*/

#ifndef ZVK_TESTSUPPORT_TESTONLINEJOBEDIT_H
#define ZVK_TESTSUPPORT_TESTONLINEJOBEDIT_H

#include "ionlinejobedit.h"

#include <QLineEdit>
#include <QVBoxLayout>

class TestOnlineJobEdit : public IonlineJobEdit
{
public:
    explicit TestOnlineJobEdit(QWidget *parent = nullptr)
        : IonlineJobEdit(parent)
        , m_field(new QLineEdit(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_field);
        connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
            if (text.isEmpty() != m_wasEmpty) {
                m_wasEmpty = text.isEmpty();
                Q_EMIT validityChanged(!m_wasEmpty);
            }
        });
    }

    bool isValid() const override
    {
        return !m_field->text().isEmpty();
    }

    QLineEdit *field() const
    {
        return m_field;
    }

private:
    QLineEdit *m_field;
    bool m_wasEmpty = true;
};

#endif
