// The current-point page: rows for every point and object, their texts and
// sorting, Apply with and without a selection, the lock, and rows that never
// outlive the points they show.
#include "columnFit.h"
#include "scriptedPrompts.h"

#include <hestrel-overhead1/dlgCurrentPoint.h>
#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>

#include <hestrel1/context.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <cmath>

using namespace hestrel::overhead;
using lxgeodesy::coordLL_t;

namespace {
// deg takes latitude first but coordLL_t is built longitude first, both converted to radians.
coordLL_t deg(double lat, double lon) { return coordLL_t(lon * M_PI / 180, lat * M_PI / 180); }

// The point goes into the shared manager, but the page shows it only after announce(). With the
// default type 7 its row's type column reads "Wellhead", as the tests look it up.
void addPoint(const char* name, coordLL_t at, unsigned type = 7) {
    point_t p;
    p.setName(QString::fromLatin1(name));
    p.setPosition(at);
    p.setType(type);
    pointManager_t::instance().addPoint(p);
}

// The default object type 0 reads "Platform" in the type column, the same text a type 3 point
// gets, so row() needs the point's type to differ to tell them apart.
void addObject(const char* name, std::vector<coordLL_t> outline, unsigned type = 0) {
    object_t o;
    o.setName(QString::fromLatin1(name));
    o.setPoints(outline);
    o.setType(type);
    objectManager_t::instance().addObject(o);
}
}

class CurrentPointPage : public ::testing::Test {
protected:
    // The managers and settings are singletons that outlive each test, so they are reset here. The
    // current point is dropped before the points it could refer to are cleared. Metres and
    // degrees-minutes fix the texts the tests expect. The page is built last, over empty lists.
    void SetUp() override {
        overheadSettings_t::instance().useDefaults();
        overheadSettings_t::instance().setCurrentPoint(static_cast<corePoint_t*>(nullptr));
        pointManager_t::instance().clearPoints();
        objectManager_t::instance().clearObjects();
        auto& gui = vorn_common_qt_gui::guiSettings_t::get();
        gui.setDistanceUnit(vorn_common_qt::distanceMetres);
        gui.setLatLonFormat(vorn_common_qt::latLonDegreesMinutes);
        page = new dlgCurrentPoint_t(nullptr, nullptr);
        tree = page->findChild<QTreeWidget*>("treeWidget");
        ASSERT_TRUE(tree);
    }
    // The page goes first, so it is no longer listening while the singletons are emptied.
    void TearDown() override {
        delete page;
        overheadSettings_t::instance().setCurrentPoint(static_cast<corePoint_t*>(nullptr));
        pointManager_t::instance().clearPoints();
        objectManager_t::instance().clearObjects();
        overheadSettings_t::instance().useDefaults();
    }
    // Both list signals are sent, because the page fills its rows only from these signals, not
    // from addPoint or addObject.
    void announce() {
        pointManager_t::instance().triggerSignal();
        objectManager_t::instance().triggerSignal();
    }
    // Texts are read in the tree's present order, so this shows the effect of a sort.
    QStringList column(int c) const {
        QStringList texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            texts << tree->topLevelItem(i)->text(c);
        return texts;
    }
    // Matches on the name in column 0 and the type text in column 3. It returns the first match or
    // nullptr, and some callers dereference the result unchecked.
    QTreeWidgetItem* row(const QString& name, const QString& type) const {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == name && tree->topLevelItem(i)->text(3) == type)
                return tree->topLevelItem(i);
        return nullptr;
    }
    void apply() { page->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply)->click(); }

    dlgCurrentPoint_t* page = nullptr;
    QTreeWidget* tree = nullptr;
    // Records the warnings and password prompts the page raises and hands out the scripted
    // password answers.
    scriptedPrompts_t prompts;
};

TEST_F(CurrentPointPage, RowsShowPositionsInTheGuiFormatsAndChooseACurrentPoint) {
    addPoint("P1", deg(27.25, -91.5), 3);
    // A default coordLL_t is unset, which the page shows as "No Data" in both position columns.
    addPoint("Nowhere", coordLL_t());   // never placed
    EXPECT_EQ(tree->topLevelItemCount(), 0);   // empty until the first list signal
    announce();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* p1 = row("P1", "Platform");
    ASSERT_TRUE(p1);
    // Latitude is on the first line and longitude on the second, the longitude padded to three
    // degree digits: 27.25° is 27°15', and 91.5°W is 091°30'.
    EXPECT_EQ(p1->text(1), QString::fromUtf8("27°15.00000'N\n091°30.00000'W"));
    // echo "27.25 -91.5" | cs2cs -f %.4f EPSG:4326 EPSG:32615 -> 648502.1845 3015015.7236
    EXPECT_EQ(p1->text(2), "3015015.724 m\n648502.185 m");
    EXPECT_EQ(row("Nowhere", "Wellhead")->text(1), "No Data");
    EXPECT_EQ(row("Nowhere", "Wellhead")->text(2), "No Data");
    // No current point was set: the first point became it and its row is selected.
    EXPECT_EQ(overheadSettings_t::instance().currentPoint(), pointManager_t::instance().points()[0]);
    EXPECT_EQ(tree->currentItem(), p1);

    // A change of unit alone rewrites the texts without any list signal, so the row is looked up
    // again.
    vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceInternationalFeet);
    // python3 -c "print(3015015.7236/0.3048, 648502.1845/0.3048)" -> 9891783.8701 2127631.8389
    EXPECT_EQ(row("P1", "Platform")->text(2), "9891783.870 ft\n2127631.839 ft");
}

// No Part gives the list a width: each column fits its widest value, and
// fits again when the list refills in other units.
TEST_F(CurrentPointPage, ColumnsShowTheirValuesWhole) {
    addPoint("P1", deg(27.25, -91.5), 3);
    // The long object name tests whether column 0 fits its widest text.
    addObject("Pipeline corridor of the export line", {deg(27.3, -91.6), deg(27.31, -91.6), deg(27.31, -91.61)});
    announce();
    // Lets queued work run before the widths are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(dravelTest::columnsCut(tree), "");
    const QFontMetrics metrics(tree->font());
    // The width must exceed one line of the two-line grid text.
    EXPECT_GT(tree->columnWidth(2), metrics.horizontalAdvance(QStringLiteral("3015015.724 m")));
    vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceInternationalFeet);
    QCoreApplication::processEvents();
    EXPECT_EQ(dravelTest::columnsCut(tree), "");
    EXPECT_GT(tree->columnWidth(2), metrics.horizontalAdvance(QStringLiteral("9891783.870 ft")));
}

TEST_F(CurrentPointPage, SortsPositionsByLatitudeThenLongitudeAndTypesByNumber) {
    addPoint("A", deg(27.0, -91.0), 7);
    addPoint("B", deg(26.0, -90.0), 0);
    addPoint("C", deg(27.0, -92.0), 8);
    addObject("D", {deg(26.5, -91.0), deg(26.5, -91.0)}, 3);
    announce();
    // Column 1 sorts by latitude, then longitude, not by its text. B (26.0) and D (26.5) come
    // first, then C before A at 27.0, since -92 lies west of -91.
    tree->sortItems(1, Qt::AscendingOrder);
    EXPECT_EQ(column(0), QStringList({"B", "D", "C", "A"}));   // C and A share a latitude
    tree->sortItems(3, Qt::AscendingOrder);
    // The type column sorts by type number, so object D with type 3 falls between B (0) and A (7).
    EXPECT_EQ(column(0), QStringList({"B", "D", "A", "C"}));   // 0, 3 (pipeline), 7, 8
    tree->sortItems(2, Qt::DescendingOrder);
    EXPECT_EQ(column(0).first(), "A");   // northernmost, and east of C on the same parallel
}

TEST_F(CurrentPointPage, ApplyMakesTheSelectedObjectCurrentEvenBesideAPointOfItsName) {
    addPoint("Twin", deg(27.0, -91.0));
    addObject("Twin", {deg(27.1, -91.1), deg(27.2, -91.2)});
    announce();
    // The spies start after announce(), so they count only what Apply emits.
    QSignalSpy modified(page, &overheadDialog_t::projectConfigurationModified);
    QSignalSpy messages(page, &overheadDialog_t::newAlertMessage);
    // The point "Twin" has type 7 ("Wellhead"), so this selects the object's row.
    tree->setCurrentItem(row("Twin", "Platform"));
    apply();
    corePoint_t* current = overheadSettings_t::instance().currentPoint();
    ASSERT_TRUE(current);
    EXPECT_FALSE(current->isPoint());
    EXPECT_EQ(modified.count(), 1);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages[0][0].toString(), "Current Point updated");
    EXPECT_EQ(messages[0][1].toUInt(), 7u);
    // Apply keeps the applied row selected.
    EXPECT_EQ(tree->currentItem(), row("Twin", "Platform"));
}

TEST_F(CurrentPointPage, ApplyWithoutRowsReportsYetReappliesThePrimaryVessel) {
    announce();
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    ASSERT_TRUE(primary);
    QSignalSpy vesselSettings(primary, &vessel_t::settingsModified);
    QSignalSpy modified(page, &overheadDialog_t::projectConfigurationModified);
    apply();
    // Each warning is recorded as "title|text".
    EXPECT_EQ(prompts.warnings, QStringList({"Error|Please select a point or object as the \"Current Point\"."}));
    // Even with nothing to apply, the primary vessel's settings are signalled while the project
    // stays unmodified.
    EXPECT_GE(vesselSettings.count(), 1);
    EXPECT_EQ(modified.count(), 0);
}

TEST_F(CurrentPointPage, ALockedApplyChangesNothing) {
    addPoint("First", deg(27.0, -91.0));
    addPoint("Second", deg(27.5, -91.0));
    announce();
    overheadSettings_t::instance().setPasswordEnabled(true);
    // A nullopt answer stands for a cancelled password prompt.
    prompts.passwords = {std::nullopt};
    tree->setCurrentItem(row("Second", "Wellhead"));
    apply();
    // Password checking is switched off before the checks, so a failed expectation cannot leave it
    // on.
    overheadSettings_t::instance().setPasswordEnabled(false);
    EXPECT_EQ(prompts.passwordPrompts, 1);
    // The current point stays the one chosen automatically on announce().
    EXPECT_EQ(overheadSettings_t::instance().currentPoint()->name(), "First");
}

TEST_F(CurrentPointPage, RowsLeaveWithTheirPointsAndTheNewCurrentPointIsSelected) {
    addPoint("Old", deg(27.0, -91.0));
    addPoint("Kept", deg(27.5, -91.0));
    addObject("Box", {deg(27.1, -91.1), deg(27.2, -91.2)});
    announce();
    // With no current point set, announce() made the first point current.
    ASSERT_EQ(overheadSettings_t::instance().currentPoint()->name(), "Old");
    // A "clear first" import or a reload deletes the points before any list
    // signal: no row may keep pointing at them.
    pointManager_t::instance().clearPoints();
    EXPECT_EQ(column(0), QStringList({"Box"}));
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        EXPECT_TRUE(static_cast<dlgCurrentPoint_t::item_t*>(tree->topLevelItem(i))->point());
    apply();   // must not reach a deleted point
    // Box, the only row left, becomes current.
    EXPECT_EQ(overheadSettings_t::instance().currentPoint()->name(), "Box");

    addPoint("New", deg(27.0, -91.0));
    pointManager_t::instance().triggerSignal();
    // The point is deleted with no further list signal, yet its row still leaves.
    pointManager_t::instance().deletePoint("New");
    EXPECT_EQ(column(0), QStringList({"Box"}));
    // The selection stays on the current point's row.
    EXPECT_EQ(tree->currentItem(), row("Box", "Platform"));
}
