// The vessel model and its clock update: a scripted input device fed through
// ticks with an injected data clock, the values it writes into the data
// store, the navigation alerts, the ghost ship's grid heading and outline,
// and the vessel's settings, menus and destroyed offsets.
#include "degrees.h"

#include <hestrel-overhead1/bearingLineManager.h>
#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/offsetManager.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/vessel.h>

#include <hestrel1/device.h>
#include <hestrel1/deviceStore.h>
#include <lxconfig4/config.h>
#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/timestamp.h>

#include <gtest/gtest.h>

#include <QMenu>
#include <QSignalSpy>
#include <QWidgetAction>
#include <QLabel>

#include <cmath>
#include <memory>

using namespace hestrel::overhead;
using lxgeodesy::coordLL_t;
using lxgeodesy::coordXY_t;

namespace {

constexpr double t0 = 1.8e9;

// Reference position and its projection:
//   echo "27.25 -91.5" | cs2cs -f %.4f EPSG:4326 EPSG:32615      -> 648502.1845 3015015.7236
const coordLL_t here(-91.5 * deg, 27.25 * deg);
constexpr double hereX = 648502.1845, hereY = 3015015.7236;

// A device with a client model whose items the test sets by hand.
struct scriptedDevice_t {
    hestrel::device_t device{nullptr, QStringLiteral("gps")};
    vorn_common_qt::remoteDevice_t remote{vorn_common_qt::deviceInfo_t(), nullptr};
    scriptedDevice_t() { device.setRemoteDevice(&remote); }

    void feed(double time, bool withHeading, double headingValue = 30 * deg) {
        remote.updateDataPosition(vorn_common_qt::position_t(here.latitude, here.longitude), time);
        if (withHeading)
            remote.updateHeading(float(headingValue), time);
        remote.updatePitch(float(1 * deg), time);
        remote.updateRoll(float(-2 * deg), time);
        remote.updateHeave(0.5f, time);
        remote.updateDataEllipsoidalHeight(true, 12.5, time);
    }
};

class VesselClock : public ::testing::Test {
protected:
    void SetUp() override { vorn_common_qt::setDataClock([this] { return now; }); }
    void TearDown() override {
        overheadSettings_t::instance().setCurrentPoint(nullptr);
        vorn_common_qt::setDataClock({});
    }

    // A primary vessel on the scripted device, no position filtering.
    std::unique_ptr<vessel_t> primaryOn(scriptedDevice_t& source) {
        auto vessel = std::make_unique<vessel_t>(vesselPrimary);
        vesselSettings_t settings(vessel->vesselSettings());
        settings.setShipName(QStringLiteral("Primary Vessel"));
        settings.setPosFilterTimeConstant(0);
        settings.setInputDevice(&source.device);
        vessel->setVesselSettings(settings);
        return vessel;
    }

    void tick(vessel_t& vessel, scriptedDevice_t& source, bool withHeading) {
        source.feed(now, withHeading);
        vessel.handleClockTimeout();
        now += 1;
    }

    static bool value(vessel_t& vessel, unsigned id, double& time, QVariant& v) {
        return vessel.dataStore().getValue(id, time, v);
    }

    double now = t0;
};

}

// Ids 0 to 14 after three ticks (the filter needs a previous position for
// its first step and a previous filtered one for speed and course). Range and bearing to a point 30 km away:
//   echo "27.25 -91.5 40 30000" | GeodSolve -p 9   -> 27.45725973761667 -91.30492119430778 40.0896...
// The range clamps at 25000 m while the bearing stays the true 40 degrees.
TEST_F(VesselClock, ScriptedDeviceWritesEveryIdAndClampsTheRange) {
    scriptedDevice_t source;
    point_t far;
    far.setName(QStringLiteral("Far"));
    far.setPosition(coordLL_t(-91.30492119430778 * deg, 27.45725973761667 * deg));
    overheadSettings_t::instance().setCurrentPoint(&far);
    auto vessel = primaryOn(source);
    for (int i = 0; i < 3; ++i)
        tick(*vessel, source, true);
    const double last = now - 1;

    double time = 0;
    QVariant v;
    for (unsigned id : {0u, 1u, 3u, 4u}) {
        ASSERT_TRUE(value(*vessel, id, time, v)) << id;
        EXPECT_EQ(time, last) << id;
        const coordLL_t ll = dataStore_t::toCoordLL(v);
        EXPECT_NEAR(ll.latitude, here.latitude, 1e-10) << id;
        EXPECT_NEAR(ll.longitude, here.longitude, 1e-10) << id;
    }
    for (unsigned id : {2u, 5u}) {
        ASSERT_TRUE(value(*vessel, id, time, v)) << id;
        const coordXY_t xy = dataStore_t::toCoordXY(v);
        EXPECT_NEAR(xy.x, hereX, 1e-3) << id;
        EXPECT_NEAR(xy.y, hereY, 1e-3) << id;
    }
    ASSERT_TRUE(value(*vessel, 9, time, v));
    EXPECT_NEAR(v.toDouble(), 0, 1e-6);   // standing still
    ASSERT_TRUE(value(*vessel, 6, time, v));
    const struct { unsigned id; double expected; double tolerance; } scalars[] = {
        {7, 30 * deg, 1e-6}, {8, 12.5, 1e-9}, {10, 1 * deg, 1e-6}, {11, -2 * deg, 1e-6}, {12, 0.5, 1e-6},
        {13, 25000, 1e-9},   {14, 40 * deg, 1e-9},
    };
    for (const auto& s : scalars) {
        ASSERT_TRUE(value(*vessel, s.id, time, v)) << s.id;
        EXPECT_EQ(time, last) << s.id;
        EXPECT_NEAR(v.toDouble(), s.expected, s.tolerance) << s.id;
    }
}

// Without a heading nothing is stored as one: id 7 stays absent (a recent 0
// would read as north), the No Heading alert repeats and the outline is empty.
TEST_F(VesselClock, NoHeadingStoresNoHeadingAndRaisesTheAlertEveryTick) {
    scriptedDevice_t source;
    auto vessel = primaryOn(source);
    QSignalSpy alerts(vessel.get(), &vessel_t::navAlert);
    for (int i = 0; i < 3; ++i)
        tick(*vessel, source, false);
    double time = 0;
    QVariant v;
    EXPECT_FALSE(value(*vessel, 7, time, v));
    EXPECT_TRUE(value(*vessel, 0, time, v));
    EXPECT_EQ(vessel->heading(), -1);
    EXPECT_EQ(vessel->gridHeading(), -1);
    EXPECT_TRUE(vessel->vesselPolygon().isEmpty());
    // The device's position is current from the first tick on, also before
    // the filter has a position of its own: every alert names the heading.
    ASSERT_EQ(alerts.count(), 3);
    for (const QList<QVariant>& alert : alerts)
        EXPECT_EQ(alert.at(0).value<navAlertType_t>(), navNoHeading);
}

// A heading outside 0 to 2*pi is no heading.
TEST_F(VesselClock, HeadingOutOfRangeCountsAsNone) {
    scriptedDevice_t source;
    auto vessel = primaryOn(source);
    source.feed(now, true, -0.01);
    vessel->handleClockTimeout();
    double time = 0;
    QVariant v;
    EXPECT_FALSE(value(*vessel, 7, time, v));
    EXPECT_EQ(vessel->gridHeading(), -1);
}

// A position 4 s old is no position: ids 0 to 5 are written unset with the
// tick's time and No Position is raised on every tick; when position and
// heading recover the alerts are cleared exactly once.
TEST_F(VesselClock, StalePositionResetsPositionsAndRecoveryClearsOnce) {
    scriptedDevice_t source;
    auto vessel = primaryOn(source);
    QSignalSpy alerts(vessel.get(), &vessel_t::navAlert);
    QSignalSpy cleared(vessel.get(), &vessel_t::clearNavAlerts);
    source.feed(now - 4, true);
    vessel->handleClockTimeout();
    vessel->handleClockTimeout();
    double time = 0;
    QVariant v;
    for (unsigned id = 0; id <= 5; ++id) {
        ASSERT_TRUE(vessel->dataStore().getValue(id, time, v)) << id;
        EXPECT_EQ(time, now) << id;
        if (id == 2 || id == 5)
            EXPECT_FALSE(dataStore_t::toCoordXY(v).isSet()) << id;
        else
            EXPECT_FALSE(dataStore_t::toCoordLL(v).isSet()) << id;
    }
    ASSERT_EQ(alerts.count(), 2);
    EXPECT_EQ(alerts.at(0).at(0).value<navAlertType_t>(), navNoPosition);
    for (int i = 0; i < 4; ++i) {
        now += 1;
        source.feed(now, true);
        vessel->handleClockTimeout();
    }
    EXPECT_EQ(cleared.count(), 1);
}

// A primary offset with a lever arm, where the display projection's grid
// convergence is 0.6869369 degrees:
//   echo "91.5w 27.25n" | proj -V +proj=utm +zone=15 +ellps=WGS84   -> Convergence : 0d41'12.973" [ 0.68693690 ]
// With heading 30 degrees the arm (5 starboard, 20 ahead) is turned by the
// grid heading g = 30 - 0.6869369: east 5 cos g + 20 sin g, north -5 sin g + 20 cos g.
// When the heading goes stale the offset cannot be placed: the tick stores no
// position of it and no range or bearing as fresh, and the alert names the
// heading, while the device's position is current.
TEST_F(VesselClock, LostHeadingLeavesALeverArmOffsetUnplacedAndSaysNoHeading) {
    scriptedDevice_t source;
    point_t buoy;
    buoy.setName(QStringLiteral("Buoy"));
    buoy.setPosition(coordLL_t(here.longitude, here.latitude + 0.01 * deg));
    overheadSettings_t::instance().setCurrentPoint(&buoy);
    auto vessel = primaryOn(source);
    offset_t antenna;
    antenna.setName(QStringLiteral("GPS"));
    antenna.setRawOffsets({5, 20, 0});
    vessel->offsetManager().addOffset(antenna);
    vesselSettings_t settings(vessel->vesselSettings());
    settings.setSensorOffset(vessel->offsetManager().offsetForName(QStringLiteral("GPS")));
    vessel->setVesselSettings(settings);
    QSignalSpy alerts(vessel.get(), &vessel_t::navAlert);

    auto feed = [&](double headingTime) {
        source.remote.updateDataPosition(vorn_common_qt::position_t(here.latitude, here.longitude), now);
        source.remote.updateHeading(float(30 * deg), headingTime);
        source.remote.updatePitch(0.f, now);
        source.remote.updateRoll(0.f, now);
        vessel->handleClockTimeout();
    };
    for (int i = 0; i < 3; ++i, now += 1)
        feed(now);
    const double placed = now - 1;
    double time = 0;
    QVariant datumValue, offsetValue;
    ASSERT_TRUE(value(*vessel, projectedDatumPosition, time, datumValue));
    ASSERT_TRUE(value(*vessel, projectedOffsetPosition, time, offsetValue));
    EXPECT_EQ(time, placed);
    const double g = (30 - 0.68693690) * deg;
    const coordXY_t datum = dataStore_t::toCoordXY(datumValue), offset = dataStore_t::toCoordXY(offsetValue);
    EXPECT_NEAR(offset.x - datum.x, 5 * std::cos(g) + 20 * std::sin(g), 1e-4);
    EXPECT_NEAR(offset.y - datum.y, -5 * std::sin(g) + 20 * std::cos(g), 1e-4);
    ASSERT_TRUE(value(*vessel, rangeToPoint, time, offsetValue));
    EXPECT_EQ(time, placed);

    feed(now - 4);   // the heading is 4 s old, the position current
    QVariant v;
    for (unsigned id : {3u, 4u}) {
        ASSERT_TRUE(value(*vessel, id, time, v)) << id;
        EXPECT_TRUE(time != now || !dataStore_t::toCoordLL(v).isSet()) << id << " stored as fresh";
    }
    ASSERT_TRUE(value(*vessel, projectedOffsetPosition, time, v));
    EXPECT_TRUE(time != now || !dataStore_t::toCoordXY(v).isSet()) << "5 stored as fresh";
    for (unsigned id : {13u, 14u}) {
        ASSERT_TRUE(value(*vessel, id, time, v)) << id;
        EXPECT_NE(time, now) << id << " stored as fresh";
    }
    ASSERT_TRUE(value(*vessel, rawDatumPosition, time, v));
    EXPECT_EQ(time, now);
    EXPECT_TRUE(dataStore_t::toCoordLL(v).isSet());
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_EQ(alerts.last().at(0).value<navAlertType_t>(), navNoHeading);
}

// The ghost ship at a place where the display projection's convergence is 2
// degrees, set heading 10 degrees: grid heading 8 degrees, outline turned by it.
//   lat 29.959054250871418, lon -89: TransverseMercatorProj -l -93 -k 0.9996 -> gamma 2.000000000000
TEST_F(VesselClock, GhostHeadingTenWithConvergenceTwoGivesGridEight) {
    vessel_t ghost(vesselGhost);
    vesselSettings_t settings(ghost.vesselSettings());
    settings.setShipName(QStringLiteral("Ghost Ship"));
    settings.setPoints({QPointF(0, 50), QPointF(10, -50), QPointF(-10, -50)});
    settings.setShipShapeType(shipShapeCustom);
    ghost.setVesselSettings(settings);
    ghost.dataStore().setValue(heading, 0, 10 * deg);
    ghost.dataStore().setValue(rawOffsetPosition, 0, QVariant::fromValue(coordLL_t(-89 * deg, 29.959054250871418 * deg)));
    ghost.updateGhostShipPosition();
    EXPECT_NEAR(ghost.gridHeading(), 8 * deg, 1e-9);
    double time = -1;
    QVariant v;
    ASSERT_TRUE(ghost.dataStore().getValue(rawDatumPosition, time, v));
    EXPECT_EQ(time, 0);
    // Bow point 50 m ahead, turned 8 degrees east of grid north.
    const QPolygonF& outline = ghost.vesselPolygon();
    ASSERT_EQ(outline.size(), 3);
    ASSERT_TRUE(ghost.dataStore().getValue(projectedDatumPosition, time, v));
    const coordXY_t datum = dataStore_t::toCoordXY(v);
    EXPECT_NEAR(outline[0].x() - datum.x, 50 * std::sin(8 * deg), 1e-6);
    EXPECT_NEAR(outline[0].y() - datum.y, 50 * std::cos(8 * deg), 1e-6);
}

// Pages and menus by type; the primary vessel's menu is titled "Primary
// Vessel" whatever its name, the name label shows the name.
TEST(VesselModel, MenusActionsAndNameByType) {
    vessel_t primary(vesselPrimary), ghost(vesselGhost), ais(vesselAis), none(vesselInvalid);
    vesselSettings_t settings(primary.vesselSettings());
    settings.setShipName(QStringLiteral("Seahorse"));
    settings.setTrailDuration(60);
    primary.setVesselSettings(settings);
    EXPECT_EQ(primary.vesselMenu()->title(), QStringLiteral("Primary Vessel"));
    auto* label = qobject_cast<QLabel*>(primary.nameAction()->defaultWidget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Seahorse"));
    ASSERT_NE(primary.clearTrailsAction(), nullptr);
    EXPECT_TRUE(primary.clearTrailsAction()->isEnabled());
    EXPECT_EQ(ghost.clearTrailsAction(), nullptr);
    EXPECT_EQ(ais.clearTrailsAction(), nullptr);
    EXPECT_EQ(none.nameAction(), nullptr);
    EXPECT_NE(primary.attitudeQualityWidget(), nullptr);
    EXPECT_EQ(ghost.attitudeQualityWidget(), nullptr);
}

// Deleting the primary offset makes the datum offset primary and announces it.
TEST(VesselModel, DeletedPrimaryOffsetFallsBackToTheDatum) {
    vessel_t vessel(vesselPrimary);
    offset_t antenna;
    antenna.setName(QStringLiteral("GPS"));
    antenna.setRawOffsets({1, 2, 3});
    vessel.offsetManager().addOffset(antenna);
    offset_t* listed = vessel.offsetManager().offsetForName(QStringLiteral("GPS"));
    ASSERT_NE(listed, nullptr);
    vesselSettings_t settings(vessel.vesselSettings());
    settings.setSensorOffset(listed);
    vessel.setVesselSettings(settings);
    QSignalSpy modified(&vessel, &vessel_t::settingsModified);
    vessel.offsetManager().deleteOffset(QStringLiteral("GPS"));
    EXPECT_GE(modified.count(), 1);
    EXPECT_EQ(vessel.vesselSettings().sensorOffset(), &vessel.offsetManager().datumOffset());
}

// Saved keys name the primary offset; a name that no longer exists loads as none.
TEST(VesselModel, SaveAndLoadThePrimaryOffsetByName) {
    vessel_t vessel(vesselPrimary);
    vesselSettings_t settings(vessel.vesselSettings());
    settings.setShipName(QStringLiteral("Sea Horse"));
    vessel.setVesselSettings(settings);
    lxconfig::config_t config;
    vessel.saveSettings(config);
    std::string name;
    ASSERT_TRUE(config.getValue("vessel_sea_horse_sensor_offset_name", name));
    EXPECT_EQ(name, vessel.offsetManager().datumOffset().name().toStdString());
    config.setValue("vessel_sea_horse_sensor_offset_name", std::string("Nowhere"));
    vessel.loadSettings(config);
    EXPECT_EQ(vessel.vesselSettings().sensorOffset(), nullptr);
}

TEST(VesselModel, CoverageFlagWithTheSameValueDoesNothing) {
    scriptedDevice_t source;
    vessel_t vessel(vesselPrimary);
    vesselSettings_t settings(vessel.vesselSettings());
    settings.setInputDevice(&source.device);
    vessel.setVesselSettings(settings);
    QSignalSpy alerts(&vessel, &vessel_t::navAlert);
    vessel.setCoverageNavAlert(false);
    EXPECT_EQ(alerts.count(), 0);
    vessel.setCoverageNavAlert(true);
    EXPECT_EQ(alerts.count(), 1);   // no position yet: No Position
}

// The console reads its settings before the engine reports its devices: the
// stored input device is taken when its port appears, and kept meanwhile.
TEST(VesselModel, StoredInputDeviceIsTakenWhenTheEngineReportsItsPort) {
    vessel_t vessel(vesselPrimary);
    vesselSettings_t settings(vessel.vesselSettings());
    settings.setShipName(QStringLiteral("Sea Horse"));
    vessel.setVesselSettings(settings);
    lxconfig::config_t config;
    config.setValue("vessel_sea_horse_input_device_id", 47);
    vessel.loadSettings(config);
    EXPECT_EQ(vessel.vesselSettings().inputDevice(), nullptr);

    lxconfig::config_t saved;
    vessel.saveSettings(saved);
    int port = -1;
    EXPECT_TRUE(saved.getValue("vessel_sea_horse_input_device_id", port));
    EXPECT_EQ(port, 47);

    QSignalSpy modified(&vessel, &vessel_t::settingsModified);
    hestrel::device_t other(nullptr, QStringLiteral("gps"));
    other.setPortId(46);
    hestrel::deviceStore_t::instance().addDevice(&other);
    EXPECT_EQ(vessel.vesselSettings().inputDevice(), nullptr);
    hestrel::device_t device(nullptr, QStringLiteral("sim"));
    device.setPortId(47);
    hestrel::deviceStore_t::instance().addDevice(&device);
    EXPECT_EQ(vessel.vesselSettings().inputDevice(), &device);
    EXPECT_EQ(modified.count(), 1);
    hestrel::deviceStore_t::instance().removeDevice(&device);

    // The engine comes back without the device, then with it again: the
    // vessel keeps its port meanwhile and takes the new device entry.
    auto* gone = new hestrel::device_t(nullptr, QStringLiteral("sim"));
    gone->setPortId(47);
    hestrel::deviceStore_t::instance().addDevice(gone);
    vesselSettings_t again(vessel.vesselSettings());
    again.setInputDevice(gone);
    vessel.setVesselSettings(again);
    delete gone;
    EXPECT_EQ(vessel.vesselSettings().inputDevice(), nullptr);
    EXPECT_EQ(vessel.remoteDevice(), nullptr);
    EXPECT_EQ(vessel.vesselSettings().pendingInputPortId(), 47);
    hestrel::device_t back(nullptr, QStringLiteral("sim"));
    back.setPortId(47);
    hestrel::deviceStore_t::instance().addDevice(&back);
    EXPECT_EQ(vessel.vesselSettings().inputDevice(), &back);
    hestrel::deviceStore_t::instance().removeDevice(&back);
    hestrel::deviceStore_t::instance().removeDevice(&other);
}
