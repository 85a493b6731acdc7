/*
 * Sorts text and id pairs and loads them behind a blank first entry, as a single batch when the
 * combo has a standard item model and row by row otherwise.
 */
#include "zorvekcomboentries.h"

#include <QComboBox>
#include <QStandardItemModel>

#include <algorithm>

void sortComboEntries(QVector<ZorvekComboEntry> &entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const ZorvekComboEntry &left, const ZorvekComboEntry &right) {
        return left.text < right.text;
    });
}

void fillCombo(QComboBox *combo, const QVector<ZorvekComboEntry> &entries)
{
    combo->clear();
    auto *items = qobject_cast<QStandardItemModel *>(combo->model());
    if (items) {
        QList<QStandardItem *> rows;
        rows.reserve(entries.size() + 1);
        auto makeRow = [](const QString &text, const QString &id) {
            auto *item = new QStandardItem(text);
            // The same role in which QComboBox::addItem() stores its user data, so currentData()
            // and findData() work alike for both branches.
            item->setData(id, Qt::UserRole);
            return item;
        };
        rows.append(makeRow(QString(), QString()));
        for (const ZorvekComboEntry &entry : entries) {
            rows.append(makeRow(entry.text, entry.id));
        }
        // The model takes ownership of the items and reports all rows as one insertion.
        items->invisibleRootItem()->appendRows(rows);
    } else {
        // A model of the host's own: entry by entry.
        combo->addItem(QString(), QString());
        for (const ZorvekComboEntry &entry : entries) {
            combo->addItem(entry.text, entry.id);
        }
    }
    combo->setCurrentIndex(0);
    combo->clearEditText();
}
