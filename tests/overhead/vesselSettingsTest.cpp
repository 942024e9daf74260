// Vessel settings: enumerations, outlines, copy rules, key prefix, settings keys.
#include "surveyDataTestUtil.h"

#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/shipShapeType.h>
#include <hestrel-overhead1/vesselSettings.h>
#include <hestrel-overhead1/vesselTrackingMode.h>
#include <hestrel-overhead1/vesselType.h>

#include <hestrel1/device.h>
#include <hestrel1/deviceStore.h>
#include <lxconfig4/config.h>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>

using namespace hestrel::overhead;
using surveyDataTest::fixture;

namespace {
// Reference outline for the drill-ship preset: the default settings and shape type 12 must both
// yield exactly these five points, and each point becomes one boundary offset with a zero third
// coordinate.
const QVector<QPointF> drillShip = {{0, 128}, {19, 77}, {19, -127}, {-19, -127}, {-19, 77}};
// Four-point outline with a notch at (0, -8); its path has five elements (a move, three lines and
// the closing line), and copies must carry four boundaries.
const QVector<QPointF> workBoat = {{0, 30}, {6, -12.5}, {0, -8}, {-6, -12.5}};
}

// Unknown enum values print as "Unknown". Lookups from strings are case sensitive: "center" is not
// found and yields vesselTrackingModeCount, while an unknown shape name falls back to
// shipShapeCustom.
TEST(VesselEnumerations, NamesAndUnknownValues) {
    EXPECT_EQ(vesselTypeString(vesselPrimary), QStringLiteral("Primary Vessel"));
    EXPECT_EQ(vesselTypeString(vesselAis), QStringLiteral("AIS Vessel"));
    EXPECT_EQ(vesselTypeString(vesselType_t(7)), QStringLiteral("Unknown"));
    EXPECT_EQ(vesselTrackingModeFromString(QStringLiteral("Center")), vesselTrackingCenter);
    EXPECT_EQ(vesselTrackingModeFromString(QStringLiteral("center")), vesselTrackingModeCount);
    EXPECT_EQ(vesselTrackingModeString(vesselTrackingMode_t(3)), QStringLiteral("Unknown"));
    EXPECT_EQ(shipShapeTypeFromString(QStringLiteral("QEL Crew Boat")), shipShapeCrewBoat);
    EXPECT_EQ(shipShapeTypeFromString(QStringLiteral("Barge")), shipShapeCustom);
    // The raw value 12 is the drill-ship preset, checked both by its name and by its points.
    EXPECT_EQ(shipShapeTypeString(shipShapeType_t(12)), QStringLiteral("Drill Ship"));
    EXPECT_EQ(shipPointsFromType(shipShapeType_t(12)), drillShip);
    // Only the presets carry outline points; custom has none of its own.
    EXPECT_TRUE(shipPointsFromType(shipShapeCustom).isEmpty());
    // Two presets typed from the outline table: a half-metre width and the crew boat.
    EXPECT_EQ(shipPointsFromType(shipShapeOsv280),
              (QVector<QPointF>{{0, 43}, {9.5, 25}, {9.5, -43}, {-9.5, -43}, {-9.5, 25}}));
    EXPECT_EQ(shipPointsFromType(shipShapeCrewBoat),
              (QVector<QPointF>{{0, 29}, {5, 17}, {5, -29}, {-5, -29}, {-5, 17}}));
}

// The key prefix lower-cases the name, turns spaces into underscores, and wraps it in "vessel_"
// and "_". Name matching ignores case and treats a space and an underscore as equal, but a dropped
// space or an added suffix still makes a different name.
TEST(VesselKeyPrefix, NamesThatShareKeysAreTheSameName) {
    EXPECT_EQ(vesselKeyPrefix(QStringLiteral("Primary Vessel")), "vessel_primary_vessel_");
    EXPECT_EQ(vesselKeyPrefix(QStringLiteral("Ghost Ship")), "vessel_ghost_ship_");
    EXPECT_TRUE(isSameVesselName(QStringLiteral("Work Boat"), QStringLiteral("work_boat")));
    EXPECT_TRUE(isSameVesselName(QStringLiteral("WORK BOAT"), QStringLiteral("Work_Boat")));
    EXPECT_FALSE(isSameVesselName(QStringLiteral("Work Boat"), QStringLiteral("Work Boat 2")));
    EXPECT_FALSE(isSameVesselName(QStringLiteral("Work Boat"), QStringLiteral("WorkBoat")));
}

TEST(VesselSettings, DefaultOutlineAndPresetRules) {
    vesselSettings_t s;
    EXPECT_EQ(s.shipShapeType(), shipShapeDrillShip);
    ASSERT_EQ(s.shipPoints(), drillShip);
    ASSERT_EQ(s.shipBoundaries().size(), 5u);
    EXPECT_EQ(s.shipBoundaries()[2].rawOffsets(), vorn_common_qt::xyz_t(19, -127, 0));
    const QPainterPath path = s.shipShape().path();
    ASSERT_EQ(path.elementCount(), 6);   // move, four lines, the closing line
    // The closing line ends back on the first point, the bow at (0, 128).
    EXPECT_EQ(QPointF(path.elementAt(5)), QPointF(0, 128));
    EXPECT_EQ(s.datumName(), QStringLiteral("CRP"));
    EXPECT_EQ(s.posFilterTimeConstant(), 1u);
    EXPECT_EQ(s.positionPredictionTime(), 3600u);

    s.setPoints(workBoat);
    // Setting the preset already in force leaves the points untouched, so points set by hand
    // survive under the preset's name.
    s.setShipShapeType(shipShapeDrillShip);   // the preset in force: nothing happens
    EXPECT_EQ(s.shipPoints(), workBoat);
    s.setShipShapeType(shipShapeCustom);      // custom keeps the points
    EXPECT_EQ(s.shipPoints(), workBoat);
    // Emptying the points clears both points and boundaries, yet the shape keeps the last path it
    // was built from.
    s.setPoints({});
    EXPECT_TRUE(s.shipPoints().isEmpty());
    EXPECT_TRUE(s.shipBoundaries().empty());
    EXPECT_EQ(s.shipShape().path().elementCount(), 5);   // the work boat's path stays
}

// mmsiChanged carries the old and the new value, and it fires only when the value actually
// differs, whether it comes from a setter or from an assignment.
TEST(VesselSettings, MmsiSignalsOnlyOnChange) {
    vesselSettings_t a, b;
    QSignalSpy changed(&a, &vesselSettings_t::mmsiChanged);
    a.setMmsi(0);
    EXPECT_EQ(changed.count(), 0);
    a.setMmsi(366999001);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toUInt(), 0u);
    EXPECT_EQ(changed[0][1].toUInt(), 366999001u);
    b.setMmsi(366999001);
    // The assignment brings in the same MMSI that a already has, so no signal is emitted.
    a = b;
    EXPECT_EQ(changed.count(), 1);
    b.setMmsi(235000111);
    a = b;
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[1][0].toUInt(), 366999001u);
    EXPECT_EQ(changed[1][1].toUInt(), 235000111u);
}

// Copies and assignments take the outline and the offset pointers. Setting a sensor offset raises
// that offset's currentOffset flag, and each settings object watches the offsets it holds.
TEST(VesselSettings, CopyTakesOutlineOffsetsAndWatchesThem) {
    offset_t gps, crp;
    vesselSettings_t a;
    a.setPoints(workBoat);   // points of its own under the drill-ship preset
    a.setSensorOffset(&gps);
    a.setTrailOffset(&crp);
    EXPECT_TRUE(gps.currentOffset());

    vesselSettings_t b(a);
    EXPECT_EQ(b.shipPoints(), workBoat);
    EXPECT_EQ(b.shipBoundaries().size(), 4u);
    EXPECT_EQ(b.sensorOffset(), &gps);
    // The assignment also carries the shape type, so custom points survive into b.
    a.setShipShapeType(shipShapeCustom);
    a.setPoints(drillShip.mid(0, 3));
    b = a;
    EXPECT_EQ(b.shipShapeType(), shipShapeCustom);
    EXPECT_EQ(b.shipPoints(), drillShip.mid(0, 3));

    offset_t other;
    a.setSensorOffset(&other);
    EXPECT_FALSE(gps.currentOffset());   // b still holds it, but the flag follows a's change
    QSignalSpy modified(&b, &vesselSettings_t::settingsModified);
    {
        // The offset is destroyed at the end of this scope. b must then drop both pointers without
        // emitting settingsModified, unlike a destroyed input device.
        auto doomed = std::make_unique<offset_t>();
        b.setSensorOffset(doomed.get());
        b.setTrailOffset(doomed.get());
    }
    EXPECT_EQ(b.sensorOffset(), nullptr);
    EXPECT_EQ(b.trailOffset(), nullptr);
    EXPECT_EQ(modified.count(), 0);
}

// A destroyed input device is cleared and reported with exactly one settingsModified.
TEST(VesselSettings, InputDeviceDestroyedIsDroppedWithSignal) {
    vesselSettings_t s;
    QSignalSpy modified(&s, &vesselSettings_t::settingsModified);
    auto* device = new hestrel::device_t(nullptr, QStringLiteral("gnss"));
    s.setInputDevice(device);
    delete device;
    EXPECT_EQ(s.inputDevice(), nullptr);
    EXPECT_EQ(modified.count(), 1);
}

// The saved keys of a custom four-point outline, byte for byte; loading them
// back gives every field again.
TEST(VesselSettings, CustomOutlineKeysRoundTrip) {
    // Loading resolves the input device through the device store by its id. The device is
    // registered here and removed again before it goes out of scope.
    hestrel::device_t device(nullptr, QStringLiteral("gnss"));
    device.setPortId(7);
    hestrel::deviceStore_t::instance().addDevice(&device);

    vesselSettings_t s;
    s.setShipName(QStringLiteral("Work Boat"));
    s.setMmsi(366999001);
    s.setStatus(QStringLiteral("Under way"));
    s.setWatchCircleEnabled(true);
    s.setWatchCircle(25.5);
    s.setDatumName(QStringLiteral("Datum"));
    s.setShipColor(QColor(255, 128, 0));
    s.setShipShapeType(shipShapeCustom);
    s.setPoints(workBoat);
    s.setVisible(false);
    s.setShowSteerVector(true);
    s.setShowPositionPrediction(true);
    s.setPositionPredictionTime(600);
    s.setTrailDuration(0);
    s.setShowEdgeBadge(false);
    s.setPosFilterTimeConstant(55);
    s.setShowHeadingLine(true);
    // The heading passes through text, so it is compared within 1e-6 rather than exactly.
    s.setDesiredHeading(M_PI_2);
    s.setInputDevice(&device);

    lxconfig::config_t cfg;
    const std::string prefix = vesselKeyPrefix(s.shipName());
    s.saveSettings(prefix, cfg);
    // The saved text must match the fixture file byte for byte, so any change in key names, order
    // or number format breaks this test.
    EXPECT_EQ(QByteArray::fromStdString(cfg.toText()), fixture("vesselSettings.ini"));
    // Four points with an x and a y key each give eight point keys.
    int pointKeys = 0;
    for (const auto& k : cfg.keys())
        pointKeys += k.find("custom_ship_point_") != std::string::npos;
    EXPECT_EQ(pointKeys, 8);

    vesselSettings_t back;
    QSignalSpy modified(&back, &vesselSettings_t::settingsModified);
    QSignalSpy mmsi(&back, &vesselSettings_t::mmsiChanged);
    back.loadSettings(prefix, cfg);
    // A full load emits settingsModified once, not once per field. mmsiChanged fires once because
    // the value moves from 0 to 366999001.
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(mmsi.count(), 1);
    EXPECT_EQ(back.shipName(), s.shipName());
    EXPECT_EQ(back.mmsi(), 366999001u);
    EXPECT_EQ(back.status(), s.status());
    EXPECT_TRUE(back.watchCircleEnabled());
    EXPECT_DOUBLE_EQ(back.watchCircle(), 25.5);
    EXPECT_EQ(back.datumName(), s.datumName());
    EXPECT_EQ(back.shipColor(), s.shipColor());
    EXPECT_EQ(back.shipShapeType(), shipShapeCustom);
    EXPECT_EQ(back.shipPoints(), workBoat);
    EXPECT_EQ(back.shipShape().path().elementCount(), 5);
    EXPECT_FALSE(back.isVisible());
    EXPECT_TRUE(back.showSteerVector());
    EXPECT_TRUE(back.showPositionPrediction());
    EXPECT_EQ(back.positionPredictionTime(), 600u);
    EXPECT_EQ(back.trailDuration(), 0u);
    EXPECT_FALSE(back.showEdgeBadge());
    EXPECT_EQ(back.posFilterTimeConstant(), 55u);
    EXPECT_TRUE(back.showHeadingLine());
    EXPECT_NEAR(back.desiredHeading(), M_PI_2, 1e-6);
    EXPECT_EQ(back.inputDevice(), &device);
    hestrel::deviceStore_t::instance().removeDevice(&device);
}

// Every preset lies below shipShapeCustom in the enumeration. A preset is saved by name only, with
// no point keys, and loading it overrides a custom type and restores the preset's points.
TEST(VesselSettings, EveryPresetRoundTrips) {
    for (unsigned t = 0; t < shipShapeCustom; ++t) {
        vesselSettings_t s;
        s.setShipShapeType(shipShapeType_t(t));
        lxconfig::config_t cfg;
        s.saveSettings("vessel_x_", cfg);
        EXPECT_FALSE(cfg.hasKey("vessel_x_custom_ship_point_0_x"));
        vesselSettings_t back;
        back.setShipShapeType(shipShapeCustom);
        back.loadSettings("vessel_x_", cfg);
        EXPECT_EQ(back.shipShapeType(), shipShapeType_t(t));
        EXPECT_EQ(back.shipPoints(), shipPointsFromType(shipShapeType_t(t))) << t;
    }
}

// Points are read in index order and stop at the first index missing an x or a y. Index 2 has no
// y, so the complete index 3 is never reached. The unknown device id 999 resolves to no device,
// and absent keys keep their defaults, such as a trail duration of 60.
TEST(VesselSettings, CustomPointsLoadUpToTheFirstIncompleteIndex) {
    lxconfig::config_t cfg;
    cfg.fromText("v_ship_shape=Custom Shape\n"
                 "v_custom_ship_point_0_x=1.00\nv_custom_ship_point_0_y=2.00\n"
                 "v_custom_ship_point_1_x=3.00\nv_custom_ship_point_1_y=4.00\n"
                 "v_custom_ship_point_2_x=5.00\n"
                 "v_custom_ship_point_3_x=7.00\nv_custom_ship_point_3_y=8.00\n"
                 "v_input_device_id=999\n");
    vesselSettings_t s;
    s.loadSettings("v_", cfg);
    EXPECT_EQ(s.shipShapeType(), shipShapeCustom);
    EXPECT_EQ(s.shipPoints(), (QVector<QPointF>{{1, 2}, {3, 4}}));
    EXPECT_EQ(s.inputDevice(), nullptr);
    EXPECT_EQ(s.shipName(), QString());   // missing keys leave fields alone
    EXPECT_EQ(s.trailDuration(), 60u);
}
