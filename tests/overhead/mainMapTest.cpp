// The main map: rotation modes against PROJ's convergence, vessel tracking,
// the zoom-save timer, the project keys, the display coordinate system as the
// one projection, and a map without a vessel.

#include "degrees.h"

#include <hestrel-overhead1/dataStore.h>
#include <hestrel-overhead1/dataStoreId.h>
#include <hestrel-overhead1/mainMap.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/overheadVesselItem.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>
#include <hestrel-overhead1/vesselSettings.h>
#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxconfig4/config.h>
#include <lxgeodesy1/coordSystemXY.h>
#include <lxgeoview2/layer.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/vesselItem.h>
#include <lxgeoview2/view.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace hestrel::overhead;
using lxgeodesy::coordLL_t;

namespace {

// echo "27.25 -91.5" | TransverseMercatorProj -l -93 -k 0.9996
//   -> 148502.184544 3015015.723566 0.686936900317 0.999872231536 (gamma in degrees)
constexpr double gamma = 0.686936900317 * deg;
const coordLL_t centre(-91.5 * deg, 27.25 * deg);

struct mapFixture : ::testing::Test {
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    mainMap_t map{nullptr, layout, &window};
    void SetUp() override {
        layout->setContentsMargins(0, 0, 0, 0);
        window.resize(200, 200);
        window.show();
        map.view()->enableZoomAnimation(false);
    }
    void paint() { map.view()->grab(); }
};

struct rotationCase {
    const char* name;
    rotationMode_t mode;
    bool centred;                    // centred on 27.25N 91.5W (else no centre: convergence 0)
    std::optional<double> angle;     // through setViewAngle (the settings' angle)
    std::optional<double> heading;
    double orientation;              // -1: no angle applies
};

class MainMapRotation : public mapFixture, public ::testing::WithParamInterface<rotationCase> {};

TEST_P(MainMapRotation, OrientationFollowsModeConvergenceAndHeading) {
    const rotationCase& c = GetParam();
    map.setRotationMode(c.mode);
    if (c.centred)
        map.setMapCenter(centre);
    if (c.angle)
        map.setViewAngle(*c.angle);
    if (c.heading)
        map.updateVesselHeading(*c.heading);
    EXPECT_NEAR(map.convergence(), c.centred ? gamma : 0.0, 1e-9);
    EXPECT_NEAR(map.viewAngle(), c.orientation, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(, MainMapRotation, ::testing::Values(
    rotationCase{"northUpGrid", rotationNorthUpGrid, true, {}, {}, 0.0},
    rotationCase{"northUpTrue", rotationNorthUpTrue, true, {}, {}, 2 * M_PI - gamma},
    rotationCase{"userGridUnwrapped", rotationUserDefinedGrid, true, 7.0, {}, 7.0},
    rotationCase{"userTrue", rotationUserDefinedTrue, true, 0.5, {}, 0.5 - gamma},
    rotationCase{"userTrueBeforeAngle", rotationUserDefinedTrue, true, {}, {}, -1},
    rotationCase{"headingUp", rotationHeadingUp, true, {}, 1.0, 1.0 - gamma},
    rotationCase{"sternUp", rotationSternUp, false, {}, 3 * M_PI / 2, M_PI / 2},
    rotationCase{"northUpIgnoresHeading", rotationNorthUpTrue, false, {}, 1.0, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(mapFixture, HeadingModeIgnoresRecentringUntilTheNextHeading) {
    map.setRotationMode(rotationHeadingUp);
    map.updateVesselHeading(1.0);
    paint();
    const double before = map.view()->orientation();
    EXPECT_NEAR(before, 1.0, 1e-9);
    map.setMapCenter(centre);
    paint();
    EXPECT_EQ(map.viewAngle(), -1);
    EXPECT_DOUBLE_EQ(map.view()->orientation(), before);
    map.updateVesselHeading(1.0);
    EXPECT_NEAR(map.viewAngle(), 1.0 - gamma, 1e-9);
}

TEST_F(mapFixture, TrackingCentreAndKeepInView) {
    lxgeoview::vesselItem_t vessel;
    dataStore_t store;
    map.setPrimaryVessel(&vessel, &store);
    QSignalSpy modified(&map, &mainMap_t::projectConfigurationModified);
    overheadSettings_t& settings = overheadSettings_t::instance();
    const vesselTrackingMode_t was = settings.vesselTrackingMode();

    settings.setVesselTrackingMode(vesselTrackingCenter);
    store.setValue(dataStoreId_t::rawDatumPosition, 0, QVariant::fromValue(centre));
    store.setValue(dataStoreId_t::rawDatumPosition, 1, QVariant::fromValue(centre));
    EXPECT_EQ(modified.count(), 2);

    // Keep In View: the vessel on screen leaves the map where it is ...
    settings.setVesselTrackingMode(vesselTrackingKeepInView);
    vessel.setPosition(0, centre);
    paint();
    ASSERT_TRUE(vessel.isOnScreen());
    store.setValue(dataStoreId_t::rawDatumPosition, 2, QVariant::fromValue(centre));
    EXPECT_EQ(modified.count(), 2);
    // ... and once it has left the screen the next position brings it back.
    const coordLL_t away(-91.0 * deg, 27.25 * deg);
    vessel.setPosition(0, away);
    paint();
    ASSERT_FALSE(vessel.isOnScreen());
    store.setValue(dataStoreId_t::rawDatumPosition, 3, QVariant::fromValue(away));
    EXPECT_EQ(modified.count(), 3);

    settings.setVesselTrackingMode(vesselTrackingOff);
    store.setValue(dataStoreId_t::rawDatumPosition, 4, QVariant::fromValue(centre));
    EXPECT_EQ(modified.count(), 3);
    settings.setVesselTrackingMode(was);
    map.setPrimaryVessel(nullptr, nullptr);
}

// The overhead window answers each signal by saving the project settings,
// which stops the timer: one zoom change, one save about 500 ms later.
TEST_F(mapFixture, ZoomChangeSavesOnceAboutHalfASecondLater) {
    lxconfig::config_t project;
    int saves = 0;
    QElapsedTimer clock;
    qint64 firstSaveAt = -1;
    QObject::connect(&map, &mainMap_t::projectConfigurationModified, [&] {
        if (firstSaveAt < 0)
            firstSaveAt = clock.elapsed();
        ++saves;
        map.saveProjectSettings(project);
    });
    clock.start();
    map.setZoomLevel(4.0);
    paint();
    QTest::qWait(2000);
    EXPECT_EQ(saves, 1);
    EXPECT_GE(firstSaveAt, 450);
    double zoom = 0;
    EXPECT_TRUE(project.getValue("zoom", zoom));
    EXPECT_DOUBLE_EQ(zoom, 4.0);
}

TEST_F(mapFixture, LoadWithLatitudeButNoLongitudeAppliesTheZoomOnly) {
    lxconfig::config_t project;
    project.setValue("zoom", 8.0, 2);
    project.setValue("center_lat", 27.25, 12);
    QSignalSpy modified(&map, &mainMap_t::projectConfigurationModified);
    const lxgeodesy::coordXY_t before = map.view()->center();
    map.loadProjectSettings(project);
    paint();
    EXPECT_DOUBLE_EQ(map.view()->zoomScale(), 8.0);
    EXPECT_EQ(modified.count(), 0);
    EXPECT_EQ(map.view()->center(), before);
}

// Saving converts the view centre back to the raw datum; loading it again
// lands on the same place.
TEST_F(mapFixture, CentreRoundTripsThroughTheProjectKeys) {
    map.setMapCenter(centre);
    paint();
    lxconfig::config_t project;
    map.saveProjectSettings(project);
    double lat = 0, lon = 0;
    ASSERT_TRUE(project.getValue("center_lat", lat));
    ASSERT_TRUE(project.getValue("center_lon", lon));
    EXPECT_NEAR(lat, 27.25, 1e-7);
    EXPECT_NEAR(lon, -91.5, 1e-7);
}

// A save before the view has painted (the overhead window is hidden at start
// while the project's layers finish loading) keeps what was loaded, not the
// view's previous centre and zoom.
TEST_F(mapFixture, SaveBeforeThePaintKeepsTheLoadedCentreAndZoom) {
    window.hide();
    lxconfig::config_t loaded;
    loaded.setValue("zoom", 6.0, 2);
    loaded.setValue("center_lat", 28.0085, 12);
    loaded.setValue("center_lon", -90.9925, 12);
    map.loadProjectSettings(loaded);
    lxconfig::config_t saved;
    map.saveProjectSettings(saved);
    double zoom = 0, lat = 0, lon = 0;
    ASSERT_TRUE(saved.getValue("zoom", zoom) && saved.getValue("center_lat", lat) && saved.getValue("center_lon", lon));
    EXPECT_DOUBLE_EQ(zoom, 6.0);
    EXPECT_NEAR(lat, 28.0085, 1e-10);
    EXPECT_NEAR(lon, -90.9925, 1e-10);
}

TEST_F(mapFixture, ModelProjectsInTheDisplaySystemAndFollowsIt) {
    auto& geo = hestrel::geodetics::geodeticSettings_t::instance();
    EXPECT_TRUE(map.view()->model()->coordSystem() == geo.displayCS());
    const std::string zone = geo.displayZone();
    ASSERT_TRUE(geo.setDisplayZone("utm_16n"));
    EXPECT_TRUE(map.view()->model()->coordSystem() == geo.displayCS());
    EXPECT_EQ(map.view()->model()->coordSystem().id().zoneId(), "utm_16n");
    geo.setDisplayZone(zone);
}

// Auxiliary vessels join the foreground over the primary vessel and the
// point-to-point line, each once however often the list is announced; a
// deleted vessel takes its item along.
TEST_F(mapFixture, AuxiliaryVesselItemsJoinTheForegroundOnce) {
    shipManager_t& ships = shipManager_t::instance();
    lxgeoview::layer_t* foreground = const_cast<lxgeoview::model_t*>(map.view()->model())->rootLayer()->foreground();
    auto position = [&](const lxgeoview::item_t* item) {
        const std::vector<lxgeoview::item_t*> c = foreground->children();
        return std::count(c.begin(), c.end(), item) == 1 ? int(std::find(c.begin(), c.end(), item) - c.begin()) : -1;
    };
    auto* aux = new vessel_t(vesselAuxiliary);
    vesselSettings_t named(aux->vesselSettings());
    named.setShipName(QStringLiteral("Tender 7"));
    aux->setVesselSettings(named);
    ASSERT_TRUE(ships.addAuxiliaryVessel(aux));
    const lxgeoview::item_t* auxItem = aux->overheadVesselItem();
    const int before = position(auxItem);
    ASSERT_GE(before, 0);
    map.setPrimaryVessel(ships.primaryVessel()->overheadVesselItem(), nullptr);
    EXPECT_LT(position(ships.primaryVessel()->overheadVesselItem()), position(auxItem));
    emit ships.auxiliaryVesselsModified();
    EXPECT_GE(position(auxItem), 0);   // still there, once
    const unsigned count = foreground->numChildren();
    ships.deleteAuxiliaryVessel(QStringLiteral("Tender 7"));
    EXPECT_EQ(foreground->numChildren(), count - 1);
}

// Without any vessel item nothing is dereferenced; tracking re-centres, as
// for a vessel that is not on screen.
TEST(MapWithoutVessel, PlacesNothingAndStillTracks) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    map_t plain(nullptr, layout, map_t::gridRelative);
    plain.setVesselPosition(lxgeodesy::coordXY_t(0, 0));
    plain.setVesselPosition(centre);
    mainMap_t map(nullptr, layout, &window);
    QSignalSpy modified(&map, &mainMap_t::projectConfigurationModified);
    overheadSettings_t::instance().setVesselTrackingMode(vesselTrackingKeepInView);
    map.updateVesselPosition(centre);
    EXPECT_EQ(modified.count(), 1);
}

}
