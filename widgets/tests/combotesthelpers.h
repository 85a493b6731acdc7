/*
    Steps shared by the tests of the completing combos and the tag entry:
    reading a combo's entries, literal lists, and keys typed as the user
    types them.
*/

#ifndef ZVK_WIDGETS_TESTS_COMBOTESTHELPERS_H
#define ZVK_WIDGETS_TESTS_COMBOTESTHELPERS_H

#include "zorvekmvccombo.h"

#include <QComboBox>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <initializer_list>

/// Lists of literal texts; null and empty texts compare equal.
inline QStringList strings(std::initializer_list<const char *> texts)
{
    QStringList result;
    for (const char *text : texts) {
        result.append(QString::fromUtf8(text));
    }
    return result;
}

inline QStringList entryTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int row = 0; row < combo->count(); ++row) {
        texts.append(combo->itemText(row));
    }
    return texts;
}

inline QStringList entryIds(const QComboBox *combo)
{
    QStringList ids;
    for (int row = 0; row < combo->count(); ++row) {
        ids.append(combo->itemData(row).toString());
    }
    return ids;
}

/// Keys through the window of a shown widget, so that an open pop-up (the
/// completion list) sees them first.
inline void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QTest::keyClick(widget->window()->windowHandle(), c.toLatin1());
    }
}

inline void pressKey(QWidget *widget, Qt::Key key)
{
    QTest::keyClick(widget->window()->windowHandle(), key);
}

/// What a combo announced, in order ("itemSelected:<id>", "objectCreation:
/// true", "createItem:<text>", ...), and the owner's answer to createItem.
struct ComboSignalLog {
    QStringList entries;
    /// Written back by the creator; empty declines.
    QString createdId = QStringLiteral("new");

    void watchCreation(ZorvekMVCCombo *combo)
    {
        QObject::connect(combo, &ZorvekMVCCombo::objectCreation, combo, [this](bool on) {
            entries.append(on ? QStringLiteral("objectCreation:true") : QStringLiteral("objectCreation:false"));
        });
    }

    void watchSelection(ZorvekMVCCombo *combo)
    {
        QObject::connect(combo, &ZorvekMVCCombo::itemSelected, combo, [this](const QString &id) {
            entries.append(QStringLiteral("itemSelected:") + id);
        });
        QObject::connect(combo, &ZorvekMVCCombo::lostFocus, combo, [this] {
            entries.append(QStringLiteral("lostFocus"));
        });
    }

    /// A creator connected directly, as the combo needs it.
    void answerCreation(ZorvekMVCCombo *combo)
    {
        QObject::connect(combo, &ZorvekMVCCombo::createItem, combo, [this](const QString &name, QString &id) {
            entries.append(QStringLiteral("createItem:") + name);
            id = createdId;
        });
    }
};

/// Shows the window, makes it active and gives @p focus the focus.
inline bool showActive(QWidget *window, QWidget *focus)
{
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        return false;
    }
    focus->setFocus(Qt::OtherFocusReason);
    return focus->hasFocus() || (focus->focusProxy() && focus->focusProxy()->hasFocus());
}

#endif
