// The alert history page: the minimum level, the 1000-message bound, sorting
// and the displayed times.
#include "columnFit.h"

#include <hestrel-overhead1/dlgAlertHistory.h>
#include <hestrel-overhead1/overheadSettings.h>

#include <hestrel1/context.h>
#include <vorn-common-qt1/timestamp.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

using namespace hestrel::overhead;

class AlertHistory : public ::testing::Test {
protected:
    // The settings object is a process-wide instance, so it is reset before the test. The minimum
    // level of 1 lets every level used here through. The data clock is replaced before the page is
    // built, so each added alert is stamped with the fixture's now.
    void SetUp() override {
        context = new hestrel::context_t(4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy");
        context->stopClock();
        overheadSettings_t::instance().useDefaults();
        overheadSettings_t::instance().setMinimumAlertLevel(1);   // the default is 8
        vorn_common_qt::setDataClock([this] { return now; });
        page = new dlgAlertHistory_t(context, nullptr);
        tree = page->findChild<QTreeWidget*>("alertsTree");
        // Every test reaches the list through this object name. A failed lookup ends SetUp before
        // any test dereferences tree.
        ASSERT_NE(tree, nullptr);
    }
    // The page is deleted before the clock and settings are reset and before the context it was
    // given. The GUI time offset and alert settings are process-wide, so they are restored here to
    // keep them out of later tests.
    void TearDown() override {
        delete page;
        vorn_common_qt::setDataClock({});
        overheadSettings_t::instance().useDefaults();
        vorn_common_qt_gui::guiSettings_t::get().setTimeOffset(0);
        delete context;
    }
    // Reads one column's texts in display order: column 0 is the time, 1 the level, 2 the message.
    QStringList column(int c) const {
        QStringList texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            texts << tree->topLevelItem(i)->text(c);
        return texts;
    }
    hestrel::context_t* context = nullptr;
    dlgAlertHistory_t* page = nullptr;
    QTreeWidget* tree = nullptr;
    // Tests advance this between alerts so each one gets a distinct, increasing time.
    double now = 1773532790.75;   // date -u -d '2026-03-14 23:59:50' +%s, plus 0.75 s
};

// Level 7 is dropped and 8 and 9 are kept, so the minimum is inclusive. Raising the minimum to 9
// removes the level 8 row at once. Lowering it again does not restore that row.
TEST_F(AlertHistory, KeepsOnlyMessagesAtOrAboveTheMinimumLevel) {
    overheadSettings_t::instance().setMinimumAlertLevel(8);
    page->addAlert("seven", 7);
    page->addAlert("eight", 8);
    page->addAlert("nine", 9);
    EXPECT_EQ(tree->topLevelItemCount(), 2);
    overheadSettings_t::instance().setMinimumAlertLevel(9);
    EXPECT_EQ(column(2), QStringList({"nine"}));
    overheadSettings_t::instance().setMinimumAlertLevel(8);   // nothing comes back
    EXPECT_EQ(column(2), QStringList({"nine"}));
    page->findChild<QPushButton*>("clear")->click();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

// Levels are inserted as 10, 2, 5. A numeric sort gives 2, 5, 10, where a text sort would give 10,
// 2, 5.
TEST_F(AlertHistory, SortsLevelsAsNumbersAndAlertsAsText) {
    page->addAlert("b", 10);
    now += 1.0;
    page->addAlert("c", 2);
    now += 1.0;
    page->addAlert("a", 5);
    EXPECT_EQ(column(2), QStringList({"b", "c", "a"}));   // oldest first
    tree->sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(column(1), QStringList({"2", "5", "10"}));
    tree->sortByColumn(2, Qt::AscendingOrder);
    EXPECT_EQ(column(2), QStringList({"a", "b", "c"}));
}

// Whole seconds of the data time plus the GUI's offset, shown as UTC.
TEST_F(AlertHistory, TimesCarryTheGuiOffset) {
    // An offset of 3600 s moves 23:59:50 across midnight to 00:59:50 on the next day, and the 0.75
    // s fraction is not shown.
    vorn_common_qt_gui::guiSettings_t::get().setTimeOffset(3600);
    page->addAlert("later", 5);
    EXPECT_EQ(column(0), QStringList({"2026-03-15 00:59:50"}));
}

// The 1001st message drops the 250 oldest, whatever order the list shows.
TEST_F(AlertHistory, OverflowDropsTheOldestWhateverTheSortOrder) {
    // The loops cover all six sort states. The zero-padded index makes text order match insertion
    // order. Levels 1 + (i * 7 % 10) run over 1 to 10, so a level sort interleaves old and new
    // messages.
    for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        for (int column_ : {0, 1, 2}) {
            tree->clear();
            tree->sortByColumn(column_, order);
            for (int i = 0; i < 1001; ++i) {
                now += 1.0;
                page->addAlert(QStringLiteral("message %1").arg(i, 4, 10, QLatin1Char('0')), 1 + unsigned(i * 7 % 10));
            }
            // 1001 added minus the 250 oldest dropped leaves 751, namely messages 0250 to 1000.
            ASSERT_EQ(tree->topLevelItemCount(), 751);
            // The kept texts are sorted here because the tree's own order depends on the active
            // sort.
            QStringList kept = column(2);
            kept.sort();
            EXPECT_EQ(kept.first(), "message 0250") << column_ << order;
            EXPECT_EQ(kept.last(), "message 1000");
        }
    }
}

// The Part gives the columns 127 pixels by default: the timestamp widens to
// show its seconds, the level keeps 127, and a message longer than the
// stretched last column shows whole as its tool tip. The picture lands in
// the build folder (screenshots/alert-history.png).
TEST_F(AlertHistory, TimestampsShowWholeAndLongMessagesTellTheirTextAsToolTip) {
    // Showing the page and processing events lets the column widths be computed before they are
    // measured.
    page->show();
    page->addAlert("Red Alert: 25.00 m to current point Wellhead A-17", 9);
    const QString longMessage = QStringLiteral(
        "NoGo Alert: the vessel outline is within 5.00 m of the NoGo area of object Pipeline corridor of the "
        "export line, north-east of the drill centre");
    page->addAlert(longMessage, 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(tree->header()->defaultSectionSize(), 127);
    EXPECT_EQ(dravelTest::columnsCut(tree, 127), "");
    EXPECT_EQ(tree->columnWidth(1), 127);
    // The first row still has the fixture's unchanged now, so its stamp is 23:59:50.
    const QString stamp = tree->topLevelItem(0)->text(0);
    EXPECT_EQ(stamp, "2026-03-14 23:59:50");
    EXPECT_GT(tree->columnWidth(0), QFontMetrics(tree->font()).horizontalAdvance(stamp));
    EXPECT_TRUE(dravelTest::saveScreenshot(page, DRAVEL_BUILD_DIR, QStringLiteral("alert-history.png")));
    const QList<QTreeWidgetItem*> found = tree->findItems(longMessage, Qt::MatchExactly, 2);
    ASSERT_EQ(found.size(), 1);
    const QModelIndex message = tree->model()->index(tree->indexOfTopLevelItem(found[0]), 2);
    EXPECT_EQ(dravelTest::cellToolTip(tree, message).toStdString(), longMessage.toStdString());
    // Closes the tool tip so it does not stay open into later tests.
    QToolTip::hideText();
}
