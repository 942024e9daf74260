// The list with a context menu: columns that fit their cells as rows come,
// change and go, a given default width kept as the least, the whole text of
// a cut cell as its tool tip, and a long list fitted from a bounded sample.
#include "columnFit.h"

#include <hestrel1/abstractTreeWidget.h>
#include <lxconfig4/config.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <algorithm>

using dravelTest::columnNeeds;

namespace {

struct treeWidget : ::testing::Test {
    hestrel::abstractTreeWidget_t tree;
    void SetUp() override {
        tree.setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Port"), QStringLiteral("Connection")});
        tree.resize(600, 300);
    }
    QTreeWidgetItem* addRow(const QString& name, const QString& port) {
        auto* item = new QTreeWidgetItem(&tree);
        item->setText(0, name);
        item->setText(1, port);
        item->setText(2, QStringLiteral("Replay"));
        return item;
    }
    // Lets the list fit its columns, as the event loop does after a change.
    static void settle() { QCoreApplication::processEvents(); }
    int textWidth(const QString& text) const { return QFontMetrics(tree.font()).horizontalAdvance(text); }
};

}

// Each column but the stretched last one is exactly as wide as its widest
// cell or its title: whole names, and no wide empty column beside them.
TEST_F(treeWidget, ColumnsFitTheirWidestCellOrTitle) {
    const QString name = QStringLiteral("Simulator (Simulator 1)");
    addRow(name, QStringLiteral("0"));
    addRow(QStringLiteral("GNSS"), QStringLiteral("1"));
    settle();
    EXPECT_EQ(tree.columnWidth(0), columnNeeds(&tree, 0));
    EXPECT_GT(tree.columnWidth(0), textWidth(name));
    EXPECT_EQ(tree.columnWidth(1), columnNeeds(&tree, 1));
    EXPECT_EQ(tree.columnWidth(1), tree.header()->sectionSizeHint(1));   // the title is wider than "0"
}

// The lists refill on every change: rows added, texts changed and a refill
// with other rows are fitted again, and a hidden row takes no room.
TEST_F(treeWidget, ColumnsKeepFittingAsRowsComeChangeAndGo) {
    addRow(QStringLiteral("GNSS"), QStringLiteral("1"));
    settle();
    const int narrow = tree.columnWidth(0);

    addRow(QStringLiteral("Blended (Blended Navigation)"), QStringLiteral("2"));
    settle();
    EXPECT_GT(tree.columnWidth(0), narrow);
    EXPECT_EQ(tree.columnWidth(0), columnNeeds(&tree, 0));

    QTreeWidgetItem* renamed = tree.topLevelItem(0);
    renamed->setText(0, QStringLiteral("GNSS (Rovan GNSS Receiver, Primary Antenna)"));
    settle();
    EXPECT_EQ(tree.columnWidth(0), columnNeeds(&tree, 0));
    EXPECT_GT(tree.columnWidth(0), textWidth(renamed->text(0)));

    tree.clear();
    addRow(QStringLiteral("GNSS"), QStringLiteral("12345678901234567890"));
    addRow(QStringLiteral("Hidden device with a long name"), QStringLiteral("3"))->setHidden(true);
    settle();
    EXPECT_EQ(tree.columnWidth(0), narrow);
    EXPECT_EQ(tree.columnWidth(1), columnNeeds(&tree, 1));
    EXPECT_GT(tree.columnWidth(1), textWidth(QStringLiteral("12345678901234567890")));
}

// A list filled unsorted and sorted at the end (as the long lists are built)
// gives each title the room of its sort indicator.
TEST_F(treeWidget, SortingTurnedOnAfterAFillWidensTheTitles) {
    addRow(QStringLiteral("A"), QStringLiteral("1"));
    settle();
    const int unsorted = tree.columnWidth(1);
    tree.setSortingEnabled(true);
    settle();
    EXPECT_GT(tree.columnWidth(1), unsorted);
    EXPECT_EQ(dravelTest::columnsCut(&tree), "");
}

// A list whose columns were given a width keeps it as their least and
// widens a column only for a cell that needs more.
TEST_F(treeWidget, GivenDefaultWidthIsTheLeast) {
    tree.header()->setDefaultSectionSize(127);
    tree.setDefaultSectionSizeAsLeast(true);
    const QString stamp = QStringLiteral("2024-03-01 12:34:56 (a timestamp wider than 127 pixels)");
    addRow(stamp, QStringLiteral("1"));
    settle();
    EXPECT_EQ(tree.columnWidth(1), 127);
    EXPECT_EQ(tree.columnWidth(0), columnNeeds(&tree, 0));
    EXPECT_GT(tree.columnWidth(0), textWidth(stamp));
    EXPECT_EQ(tree.header()->defaultSectionSize(), 127);
}

// Column settings restored from a file are fitted to the rows shown.
TEST_F(treeWidget, RestoredColumnSettingsAreFitted) {
    addRow(QStringLiteral("Simulator (Simulator 1)"), QStringLiteral("0"));
    settle();
    const int fitted = tree.columnWidth(0);
    tree.setColumnWidth(0, 30);
    lxconfig::config_t cfg("test");
    tree.saveColumnSettings(cfg, "devices");
    tree.setColumnWidth(0, fitted);
    tree.loadColumnSettings(cfg, "devices");
    settle();
    EXPECT_EQ(tree.columnWidth(0), fitted);
}

// A cell its column cuts (the operator narrowed it, or the stretched last
// column ends at the window) shows its whole text as tool tip; a whole cell
// shows none, and an item's own tool tip stays its own.
TEST_F(treeWidget, CutCellShowsItsWholeTextAsToolTip) {
    tree.show();
    const QString name = QStringLiteral("Simulator (Simulator 1)");
    QTreeWidgetItem* row = addRow(name, QStringLiteral("0"));
    settle();
    auto toolTip = [&](int column) {
        return dravelTest::cellToolTip(&tree, tree.model()->index(0, column)).toStdString();
    };
    EXPECT_EQ(toolTip(0), "");
    tree.setColumnWidth(0, 40);
    EXPECT_EQ(toolTip(0), name.toStdString());
    row->setToolTip(0, QStringLiteral("own"));
    EXPECT_EQ(toolTip(0), "own");
    const QString message = QStringLiteral("A message far longer than the last column of a window 600 pixels wide "
                                           "can ever show, so that its end is cut at the window's edge");
    row->setText(2, message);
    settle();
    EXPECT_EQ(toolTip(2), message.toStdString());
    QToolTip::hideText();
}

// A long list is fitted from a bounded sample: fitting 100,000 rows costs
// about what fitting 1,000 does, and a row beyond the sample is not measured.
TEST_F(treeWidget, LongListIsFittedFromABoundedSample) {
    auto fill = [&](int n) {
        tree.clear();
        settle();
        QList<QTreeWidgetItem*> rows;
        for (int i = 0; i < n; ++i) {
            auto* item = new QTreeWidgetItem;
            item->setText(0, QStringLiteral("G%1").arg(i));
            item->setText(1, QStringLiteral("3099938.555 m\n648502.184 m"));
            rows << item;
        }
        rows.back()->setText(0, QStringLiteral("The last point, with a name far longer than any other"));
        tree.addTopLevelItems(rows);
        QElapsedTimer clock;
        clock.start();
        settle();
        return double(clock.nsecsElapsed());
    };
    double small = 1e300, large = 1e300;
    for (int round = 0; round < 3; ++round) {
        small = std::min(small, fill(1000));
        large = std::min(large, fill(100000));
    }
    EXPECT_LT(large / small, 10.0) << small / 1e6 << " ms, then " << large / 1e6 << " ms";
    EXPECT_LT(tree.columnWidth(0), textWidth(QStringLiteral("The last point, with a name far longer than any other")));
    EXPECT_GT(tree.columnWidth(1), textWidth(QStringLiteral("3099938.555 m")));
}
