/*
    A shown window holding the widget under test and a second field, so that
    a test can move the focus into the widget and out of it again with the
    reasons the behaviour depends on.
*/

#ifndef FOCUSFORM_H
#define FOCUSFORM_H

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

template<typename Widget, typename Window = QWidget>
struct FocusForm {
    /// The widget is made with the window as parent and then @p args.
    template<typename... Args>
    explicit FocusForm(Args... args)
    {
        auto *layout = new QVBoxLayout(&window);
        field = new Widget(&window, args...);
        other = new QLineEdit(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
    }

    /// Waits until the window can take the focus.
    bool active()
    {
        return QTest::qWaitForWindowActive(&window);
    }

    void enter(Qt::FocusReason reason = Qt::TabFocusReason)
    {
        field->setFocus(reason);
    }

    void leave()
    {
        other->setFocus(Qt::TabFocusReason);
    }

    Window window;
    Widget *field;
    QLineEdit *other;
};

#endif
