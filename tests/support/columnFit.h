#pragma once
// What a list's columns need to show their cells whole, as the view itself
// measures them (its size hint of a column, the header's of its title), and
// the tool tip a hovered cell shows. GUI thread only.

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStringList>
#include <QToolTip>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <string>

namespace dravelTest {

// The width a column needs: its widest cell or its title, whichever is more.
inline int columnNeeds(const QTreeView* tree, int column) {
    return std::max(static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(column),
                    tree->header()->sectionSizeHint(column));
}

// Whether a column is the stretched last one, whose width the window sets.
inline bool isStretched(const QTreeView* tree, int column) {
    return tree->header()->stretchLastSection() && column == tree->header()->count() - 1;
}

// The columns, but a stretched last one, narrower than they need or than
// `least`, as "title: width < needed" lines; empty when every value shows
// whole.
inline std::string columnsCut(const QTreeView* tree, int least = 0) {
    QStringList cut;
    for (int column = 0; column < tree->header()->count(); ++column) {
        const int needed = std::max(columnNeeds(tree, column), least);
        if (!isStretched(tree, column) && tree->columnWidth(column) < needed)
            cut << QStringLiteral("%1: %2 < %3")
                       .arg(tree->model()->headerData(column, Qt::Horizontal).toString())
                       .arg(tree->columnWidth(column))
                       .arg(needed);
    }
    return cut.join(QLatin1Char('\n')).toStdString();
}

// The tool tip the cell at `index` shows when the pointer rests on it; empty
// when it shows none.
inline QString cellToolTip(QTreeView* tree, const QModelIndex& index) {
    QToolTip::hideText();
    const QPoint at = tree->visualRect(index).center();
    QHelpEvent help(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Saves a picture of the widget as screenshots/<name> under the build folder.
inline bool saveScreenshot(QWidget* widget, const QString& buildDir, const QString& name) {
    const QDir dir(buildDir + QStringLiteral("/screenshots"));
    QDir().mkpath(dir.path());
    return widget->grab().save(dir.filePath(name));
}

}
