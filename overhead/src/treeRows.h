#pragma once
// Walking the rows of the overhead's editable lists: a tree of the dialog's
// own item type, each item holding its working copy and a deleted mark until
// the list is applied. Main thread only.

#include <QList>
#include <QTreeWidget>

namespace hestrel::overhead {

// The list's rows as the dialog's own item type: all of them, or the selected.
template <typename item_t> QList<item_t*> treeItems(const QTreeWidget* tree) {
    QList<item_t*> items;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        items.push_back(static_cast<item_t*>(tree->topLevelItem(i)));
    return items;
}

template <typename item_t> QList<item_t*> selectedTreeItems(const QTreeWidget* tree) {
    QList<item_t*> items;
    for (QTreeWidgetItem* item : tree->selectedItems())
        items.push_back(static_cast<item_t*>(item));
    return items;
}

// The first selected row, or null.
template <typename item_t> item_t* firstSelectedItem(const QTreeWidget* tree) {
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    return selected.isEmpty() ? nullptr : static_cast<item_t*>(selected.first());
}

// Sets a row's deleted mark: the row hides and leaves the selection.
template <typename item_t> void markItemDeleted(item_t* item, bool& deleted) {
    deleted = true;
    item->updateTexts();
    item->setSelected(false);
}

}
