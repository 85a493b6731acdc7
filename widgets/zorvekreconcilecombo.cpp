/*
 * Offers reconciliation states as combo rows whose item data is a one-letter id, and converts
 * between that id and the State enum. setState() maps a state to its id and hands it to
 * setSelectedItem(), while state() reads the id of the current row and maps it back. The two
 * mappings and the rows added in the constructor have to use the same ids.
 */
#include "zorvekreconcilecombo.h"

#include <KLocalizedString>

#include <QDebug>

using State = eCorvani::Split::State;

namespace
{
// Counted from zero in the order of the addItem() calls below; inserting or moving a row there has
// to change this number too.
const int dontCareRow = 3;
}

ZorvekReconcileCombo::ZorvekReconcileCombo(QWidget *parent)
    : ZorvekMVCCombo(false, parent)
{
    addItem(i18n("Reconciled"), QStringLiteral("R"));
    addItem(i18nc("Reconciliation state 'Cleared'", "Cleared"), QStringLiteral("C"));
    addItem(i18n("Not reconciled"), QStringLiteral(" "));
    addItem(QStringLiteral(" "), QStringLiteral("U"));
    connect(this, &ZorvekMVCCombo::itemSelected, this, &ZorvekReconcileCombo::slotSetState);
}

ZorvekReconcileCombo::~ZorvekReconcileCombo() = default;

void ZorvekReconcileCombo::slotSetState(const QString &id)
{
    setSelectedItem(id);
}

void ZorvekReconcileCombo::setState(State state)
{
    QString id;
    switch (state) {
    case State::NotReconciled:
        id = QStringLiteral(" ");
        break;
    case State::Cleared:
        id = QStringLiteral("C");
        break;
    case State::Reconciled:
        id = QStringLiteral("R");
        break;
    case State::Finalized:
        id = QStringLiteral("F");
        break;
    case State::Unknown:
        id = QStringLiteral("U");
        break;
    // The id stays a null string here, so the selection is still updated, with an id that no row
    // carries.
    default:
        qDebug() << "Unknown reconcile state '" << static_cast<int>(state) << "' in ZorvekReconcileCombo::setState()"
                 << "\n";
        break;
    }
    setSelectedItem(id);
}

State ZorvekReconcileCombo::state() const
{
    const QVariant data = itemData(currentIndex());
    const QString id = data.toString();
    if (!data.isValid() || id.isEmpty()) {
        return State::NotReconciled;
    }
    if (id == QLatin1String("U")) {
        return State::Unknown;
    }
    if (id == QLatin1String("F")) {
        return State::Finalized;
    }
    if (id == QLatin1String("R")) {
        return State::Reconciled;
    }
    if (id == QLatin1String("C")) {
        return State::Cleared;
    }
    // The blank id of "Not reconciled" has no test of its own and ends up here.
    return State::NotReconciled;
}

void ZorvekReconcileCombo::removeDontCare()
{
    removeItem(dontCareRow);
}
