// The centre-map page: typed latitude and longitude or easting and northing,
// each pair following the other, centring behind the lock, and the page's
// centre reaching the overhead window's main map.
#include "scriptedPrompts.h"
#include "surveyDataTestUtil.h"

#include <hestrel-overhead1/dlgCenterMap.h>
#include <hestrel-overhead1/dlgOverhead.h>
#include <hestrel-overhead1/mainMap.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/projectManager.h>
#include <hestrel-overhead1/reportLoggingManager.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>

#include <hestrel1/context.h>
#include <hestrel1/device.h>
#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/timestamp.h>
#include <lxconfig4/config.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/hestrelPage.h>
#include <vorn-common-qt-gui1/latitudeEdit.h>
#include <vorn-common-qt-gui1/longitudeEdit.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace hestrel::overhead;
using lxgeodesy::coordLL_t;

namespace {
// Degrees to radians, since the latitude and longitude edits and the emitted coordinates work in
// radians; 27.25 degrees becomes about 0.4756.
constexpr double rad = M_PI / 180;

// Finds a push button by its visible text rather than its object name, returning the first match
// among all descendants or null when no button carries that text.
QPushButton* button(QWidget* page, const char* text) {
    for (QPushButton* b : page->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Sets only the two edits; the tests call updateValuesFromLatLon afterwards when they need the
// easting and northing fields to follow.
void typeLatLon(QWidget* page, double latDeg, double lonDeg) {
    page->findChild<vorn_common_qt_gui::latitudeEdit_t*>("latitudeEdit")->setLatitude(latDeg * rad);
    page->findChild<vorn_common_qt_gui::longitudeEdit_t*>("longitudeEdit")->setLongitude(lonDeg * rad);
}
}

// Each test gets a fresh page with default overhead settings and metres as the distance unit, so
// the grid fields read in metres. The scripted prompts record the page's warnings and answer its
// password prompts from their passwords list.
class CenterMapPage : public ::testing::Test {
protected:
    void SetUp() override {
        overheadSettings_t::instance().useDefaults();
        vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceMetres);
        page = new dlgCenterMap_t(nullptr, nullptr);
        easting = page->findChild<QLineEdit*>("eastingLineEdit");
        northing = page->findChild<QLineEdit*>("northingLineEdit");
        // Stops the test here if either named grid field is missing.
        ASSERT_TRUE(easting && northing);
    }
    void TearDown() override {
        delete page;
        overheadSettings_t::instance().useDefaults();
        vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceMetres);
    }
    dlgCenterMap_t* page = nullptr;
    QLineEdit *easting = nullptr, *northing = nullptr;
    scriptedPrompts_t prompts;
};

TEST_F(CenterMapPage, TypedCoordinatesFollowEachOtherAndCentre) {
    EXPECT_EQ(easting->text(), "00000000.000");
    typeLatLon(page, 27.25, -91.5);
    // Converts the typed position to UTM zone 15N. 648502.184544 is shown as 00648502.185, rounded
    // to three decimals and zero-padded to eight integer digits.
    page->updateValuesFromLatLon();
    // echo "27.25 -91.5" | cs2cs -f %.6f EPSG:4326 EPSG:32615 -> 648502.184544 3015015.723566
    EXPECT_EQ(easting->text(), "00648502.185");
    EXPECT_EQ(northing->text(), "03015015.724");
    // The page emits the signal declared on overheadDialog_t, and the spy counts each emission.
    QSignalSpy centre(page, &overheadDialog_t::setMapCenter);
    button(page, "Center Map")->click();
    ASSERT_EQ(centre.count(), 1);
    const auto raw = centre[0][0].value<coordLL_t>();   // raw and display datums are both WGS84
    EXPECT_NEAR(raw.latitude, 27.25 * rad, 1e-12);
    EXPECT_NEAR(raw.longitude, -91.5 * rad, 1e-12);

    // echo "600000 3000000" | cs2cs -f %.9f EPSG:32615 EPSG:4326 -> 27.118845826 -91.991057638
    easting->setText("00600000.000");
    northing->setText("03000000.000");
    // Goes the other way, grid to latitude and longitude, so the next click centres on the
    // converted position. A tolerance of 1e-8 degrees is about a millimetre.
    page->updateValuesFromXY();
    centre.clear();
    button(page, "Center Map")->click();
    ASSERT_EQ(centre.count(), 1);
    EXPECT_NEAR(centre[0][0].value<coordLL_t>().latitude / rad, 27.118845826, 1e-8);
    EXPECT_NEAR(centre[0][0].value<coordLL_t>().longitude / rad, -91.991057638, 1e-8);
    EXPECT_TRUE(prompts.warnings.isEmpty());
}

TEST_F(CenterMapPage, InvalidEntriesWarnAndALockedPageCentresNothing) {
    page->updateValuesFromLatLon();   // nothing typed yet
    EXPECT_EQ(prompts.warnings, QStringList({"Invalid Coordinates|Please enter valid coordinates and try again"}));
    QSignalSpy centre(page, &overheadDialog_t::setMapCenter);
    button(page, "Center Map")->click();
    EXPECT_EQ(centre.count(), 0);
    // With no valid position, the click emits nothing and gives a second, different warning.
    EXPECT_EQ(prompts.warnings.last(), "Invalid Coordinates|Failed to convert the coordinates");

    typeLatLon(page, 27.25, -91.5);
    // With the lock on, centring asks for the password first. The scripted answer std::nullopt
    // stands for a cancel, so there is one prompt and no centre.
    overheadSettings_t::instance().setPasswordEnabled(true);
    prompts.passwords = {std::nullopt};
    button(page, "Center Map")->click();
    EXPECT_EQ(prompts.passwordPrompts, 1);
    EXPECT_EQ(centre.count(), 0);
}

// "Use Here" takes the primary vessel's input position while it is recent and
// is usable only while the vessel has an input device.
TEST_F(CenterMapPage, UseHereTakesTheInputDevicesRecentPosition) {
    // A fixed data clock decides how old the device's position is; now is moved below to cross the
    // age limit.
    double now = 1.8e9;
    vorn_common_qt::setDataClock([&now] { return now; });
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    ASSERT_TRUE(primary);
    // The ship manager is shared, so the primary vessel's settings are saved here and restored at
    // the end.
    const vesselSettings_t before(primary->vesselSettings());
    vesselSettings_t without(before);
    without.setInputDevice(nullptr);
    primary->setVesselSettings(without);
    QPushButton* useHere = button(page, "Use Here");
    EXPECT_FALSE(useHere->isEnabled());

    hestrel::device_t device{nullptr, QStringLiteral("gps")};
    vorn_common_qt::remoteDevice_t remote{vorn_common_qt::deviceInfo_t(), nullptr};
    device.setRemoteDevice(&remote);
    vesselSettings_t with(before);
    with.setInputDevice(&device);
    primary->setVesselSettings(with);
    EXPECT_TRUE(useHere->isEnabled());
    remote.updateDataPosition(vorn_common_qt::position_t(27.25 * rad, -91.5 * rad), now);
    // 3.5 s after the fix, the click leaves the fields untouched. At 2.5 s it fills them, so the
    // age limit lies between those two values.
    now += 3.5;   // too old
    useHere->click();
    EXPECT_EQ(easting->text(), "00000000.000");
    now -= 1.0;
    useHere->click();
    EXPECT_EQ(easting->text(), "00648502.185");   // cs2cs as above
    EXPECT_EQ(northing->text(), "03015015.724");

    primary->setVesselSettings(before);
    // Clears the fixed clock installed at the start.
    vorn_common_qt::setDataClock({});
}

// The page's centre travels through the window's page group to its main map.
TEST(CenterMapInWindow, ThePageCentresTheMainMap) {
    QTemporaryDir tmp;
    const QString root = tmp.path() + "/";
    scriptedPrompts_t prompts;
    hestrel::context_t context(4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy");
    context.stopClock();
    projectManager_t& projects = projectManager_t::instance();
    projects.setDataDir(root + "data");
    QDir().mkpath(root + "projects/Survey");
    // A minimal Survey project folder with a near-empty ProjectInfo.ini, which setCurrentProject
    // below must accept.
    surveyDataTest::writeFile(root + "projects/Survey/ProjectInfo.ini", "\n");
    projects.setProjectsDir(root + "none");
    projects.setProjectsDir(root + "projects");
    overheadSettings_t::instance().useDefaults();
    {
        dlgOverhead_t window(&context, nullptr);
        ASSERT_TRUE(projects.setCurrentProject("Survey"));
        // Waits for the point manager's loading thread started by the project change.
        ASSERT_TRUE(surveyDataTest::waitIdle(pointManager_t::instance()));
        QAction* open = window.pageAction("Center Map...");
        ASSERT_TRUE(open && open->isEnabled());
        auto* page = window.findChild<dlgCenterMap_t*>();
        ASSERT_TRUE(page);
        // Shown so that the map repaints, because the view only takes the new centre then.
        window.show();
        typeLatLon(page, 28.0, -90.0);
        QSignalSpy sent(page, &overheadDialog_t::setMapCenter);
        // One project-configuration change is expected for each centring of the main map.
        QSignalSpy moved(window.mainMap(), &mainMap_t::projectConfigurationModified);
        button(page, "Center Map")->click();
        ASSERT_EQ(sent.count(), 1);
        ASSERT_EQ(moved.count(), 1);
        // The view takes a new centre with its next repaint.
        double lat = 0, lon = 0;
        QElapsedTimer waited;
        waited.start();
        // Polls the map's saved settings every 50 ms, for up to 10 s, until center_lat reaches 28
        // degrees within 1e-6.
        do {
            QTest::qWait(50);
            lxconfig::config_t cfg;
            window.mainMap()->saveProjectSettings(cfg);
            cfg.getValue("center_lat", lat);
            cfg.getValue("center_lon", lon);
        } while (std::abs(lat - 28.0) > 1e-6 && waited.elapsed() < 10000);
        EXPECT_NEAR(lat, 28.0, 1e-6);
        EXPECT_NEAR(lon, -90.0, 1e-6);
        // Closes the window's pages before the window is destroyed at the end of the block.
        window.closeAll();
    }
    reportLoggingSettings_t off;   // the project's settings started its timer
    off.enabled = false;
    // Turns report logging off on the shared manager once the window is gone.
    reportLoggingManager_t::instance().setReportLoggingSettings(off);
    overheadSettings_t::instance().useDefaults();
}
