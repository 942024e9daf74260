#pragma once
// Shared by the two target summaries: one row per target, kept in order.

#include <QTreeWidget>

namespace vorn_common_qt_gui::detail {

// Makes the tree hold exactly count rows of that many columns, reusing rows.
inline void resizeRows(QTreeWidget* tree, int count)
{
    while (tree->topLevelItemCount() > count)
        delete tree->takeTopLevelItem(tree->topLevelItemCount() - 1);
    while (tree->topLevelItemCount() < count)
        tree->addTopLevelItem(new QTreeWidgetItem);
}

inline void setUpTree(QTreeWidget* tree, const QStringList& headers)
{
    tree->setColumnCount(int(headers.size()));
    tree->setHeaderLabels(headers);
    tree->setRootIsDecorated(false);
    tree->setSelectionMode(QAbstractItemView::NoSelection);
    for (int c = 1; c < headers.size(); ++c)
        tree->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

}
