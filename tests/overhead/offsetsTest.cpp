// Offsets: the offset record, placement by heading and attitude, the datum and
// sensor conversions, and the offset manager's list and keys.
#include "surveyDataTestUtil.h"
#include "degrees.h"

#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/offsetConversion.h>
#include <hestrel-overhead1/offsetManager.h>

#include <hestrel1/device.h>
#include <lxconfig4/config.h>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>

using namespace hestrel::overhead;
using lxgeodesy::coordLL_t;
using lxgeodesy::coordXY_t;
using vorn_common_qt::xyz_t;
using surveyDataTest::fixture;

namespace {
// Datum position in the default display system (WGS84, UTM 15N):
//   echo "27.25 -91.5" | cs2cs -f %.4f EPSG:4326 EPSG:32615   -> 648502.1845 3015015.7236
const coordLL_t datumLL(-91.5 * deg, 27.25 * deg);
// Easting and northing in metres to four decimals, which is why positions below are compared to
// 1e-3.
const coordXY_t datumXY(648502.1845, 3015015.7236);

// A named offset with the given raw arm and every other field at its default.
offset_t makeOffset(const char* name, const xyz_t& arm) {
    offset_t o;
    o.setName(QString::fromLatin1(name));
    o.setRawOffsets(arm);
    return o;
}
}

// Every value set first matches the default, so no detailsChanged fires. An arm within 0.001 m in
// each component counts as unchanged and keeps the old value. 3.0015 is 0.0015 m off and signals.
TEST(Offset, SettersSignalOnlyOnChangeAndArmTolerance) {
    offset_t o;
    QSignalSpy details(&o, &offset_t::detailsChanged);
    o.setName(QString());
    o.setColor(Qt::white);
    o.setWatchCircle(10.0);
    o.setSymbol(offsetCircle);
    EXPECT_EQ(details.count(), 0);
    o.setRawOffsets(xyz_t(1, 2, 3));
    EXPECT_EQ(details.count(), 1);
    o.setRawOffsets(xyz_t(1.001, 1.999, 3.0005));   // within 0.001 m in every component
    EXPECT_EQ(details.count(), 1);
    EXPECT_EQ(o.rawOffsets(), xyz_t(1, 2, 3));
    o.setRawOffsets(xyz_t(1, 2, 3.0015));
    EXPECT_EQ(details.count(), 2);

    QSignalSpy current(&o, &offset_t::currentOffsetChanged);
    // false is already the state, so only the first true signals.
    o.setCurrentOffset(false);
    o.setCurrentOffset(true);
    o.setCurrentOffset(true);
    EXPECT_EQ(current.count(), 1);
    EXPECT_EQ(offsetSymbolFromString(QStringLiteral("Triangle")), offsetTriangle);
    // An unknown text gives offsetSymbolCount, one past the last symbol, and value 5 has no text.
    EXPECT_EQ(offsetSymbolFromString(QStringLiteral("Star")), offsetSymbolCount);
    EXPECT_EQ(offsetSymbolString(offsetSymbol_t(5)), QStringLiteral("Unknown"));
}

// The device is made without a parent and deleted here. The offset reads the device's current name
// and colour. Once the device is deleted, neither the offset nor its copy, which points to the
// same device, reports an input offset.
TEST(Offset, FollowsItsInputDevicesNameAndColour) {
    auto* device = new hestrel::device_t(nullptr, QStringLiteral("gnss"));
    device->setName(QStringLiteral("GPS A"));
    device->setColor(Qt::red);
    offset_t o;
    o.setInputDevice(device);
    EXPECT_TRUE(o.inputOffset());
    EXPECT_EQ(o.name(), QStringLiteral("GPS A"));
    EXPECT_EQ(o.color(), QColor(Qt::red));
    device->setName(QStringLiteral("GPS B"));
    device->setColor(Qt::green);
    EXPECT_EQ(o.name(), QStringLiteral("GPS B"));
    EXPECT_EQ(o.color(), QColor(Qt::green));
    offset_t copy(o);
    EXPECT_EQ(copy.inputDevice(), device);
    delete device;
    EXPECT_FALSE(o.inputOffset());
    EXPECT_FALSE(copy.inputOffset());
}

// Placement of the arm (10, 20, 5) from the datum. Expected grid arms by hand
// from the axis rules (roll turns about the bow axis, pitch about the starboard
// axis, then the heading clockwise):
//   python3 -c "from math import *; x,y,z=10,20,5; r,p=.2,.1;
//     x,z=x*cos(r)+z*sin(r),-x*sin(r)+z*cos(r); y,z=y*cos(p)-z*sin(p),y*sin(p)+z*cos(p); print(x,y,z)"
//   -> 10.794012 19.609205 4.895752 at heading 0; heading pi/2 gives (y, -x), pi gives (-x, -y).
struct placementCase {
    // Angles are in radians; east, north and up are the expected grid arm in metres.
    double heading, pitch, roll;
    double east, north, up;
};
class OffsetPlacement : public ::testing::TestWithParam<placementCase> {};

// Each case places the arm at one attitude and checks the grid arm to 1e-6. It then checks that
// one update moves the projected position from datumXY by that arm, and that converting the
// display position back lands on the datum within 1e-11 rad.
TEST_P(OffsetPlacement, GridArmAndProjectedPosition) {
    const auto& c = GetParam();
    offset_t o = makeOffset("GPS", xyz_t(10, 20, 5));
    QSignalSpy moved(&o, &offset_t::positionChanged);
    o.calculateAdjustedOffsets(c.heading, c.pitch, c.roll);
    EXPECT_TRUE(o.adjustedOffsets().fuzzyEqual(xyz_t(c.east, c.north, c.up), 1e-6));
    o.updatePosition(datumLL);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_NEAR(o.projectedPosition().x, datumXY.x + c.east, 1e-3);
    EXPECT_NEAR(o.projectedPosition().y, datumXY.y + c.north, 1e-3);
    coordLL_t back;
    ASSERT_TRUE(sensorLL2DatumLL(&o, o.displayPosition(), back));   // datum -> sensor -> datum closes
    EXPECT_NEAR(back.latitude, datumLL.latitude, 1e-11);
    EXPECT_NEAR(back.longitude, datumLL.longitude, 1e-11);
}

// Heading pi/2 turns the bow arm (10, 20) into east 20, north -10. The last three cases apply roll
// 0.2 and pitch 0.1 before the heading. Up never changes with heading.
INSTANTIATE_TEST_SUITE_P(, OffsetPlacement, ::testing::Values(
    placementCase{0, 0, 0, 10, 20, 5},
    placementCase{M_PI_2, 0, 0, 20, -10, 5},
    placementCase{M_PI, 0, 0, -10, -20, 5},
    placementCase{0, 0.1, 0.2, 10.794012, 19.609205, 4.895752},
    placementCase{M_PI_2, 0.1, 0.2, 19.609205, -10.794012, 4.895752},
    placementCase{M_PI, 0.1, 0.2, -10.794012, -19.609205, 4.895752}));

// A heading of -1 marks it as lost. An offset with a nonzero arm then has all three positions
// unset, emits no positionChanged and cannot be converted. A zero arm still sits on the datum
// whatever the pitch and roll.
TEST(Offset, WithoutHeadingOnlyAZeroArmIsPlaced) {
    offset_t gps = makeOffset("GPS", xyz_t(10, 20, 5));
    gps.calculateAdjustedOffsets(M_PI_2, 0, 0);
    gps.updatePosition(datumLL);
    ASSERT_TRUE(gps.position().isValid());
    QSignalSpy moved(&gps, &offset_t::positionChanged);
    gps.calculateAdjustedOffsets(-1, 0, 0);   // the vessel lost its heading
    gps.updatePosition(datumLL);
    EXPECT_FALSE(gps.position().isSet());
    EXPECT_FALSE(gps.displayPosition().isSet());
    EXPECT_FALSE(gps.projectedPosition().isSet());
    EXPECT_EQ(moved.count(), 0);
    coordXY_t xy;
    EXPECT_FALSE(datumLL2SensorXY(&gps, datumLL, xy));
    EXPECT_FALSE(xy.isSet());

    offset_t crp = makeOffset("CRP", xyz_t());
    crp.calculateAdjustedOffsets(-1, 0.1, 0.2);
    crp.updatePosition(datumLL);
    EXPECT_NEAR(crp.projectedPosition().x, datumXY.x, 1e-3);
    EXPECT_NEAR(crp.projectedPosition().y, datumXY.y, 1e-3);

    crp.updatePosition(coordLL_t());   // no datum position: all unset, no signal
    EXPECT_FALSE(crp.position().isSet());
    EXPECT_FALSE(crp.projectedPosition().isSet());
}

// The arm (3, -4) at heading pi becomes (-3, 4). So the sensor lies at 648502.1845 - 3 =
// 648499.1845 east and 3015015.7236 + 4 = 3015019.7236 north, and converting back returns datumXY.
TEST(OffsetConversion, DatumSensorRoundTripsAndNullOffset) {
    offset_t o = makeOffset("GPS", xyz_t(3, -4, 0));
    o.calculateAdjustedOffsets(M_PI, 0, 0);   // grid arm (-3, 4)
    coordXY_t sensor, datum;
    ASSERT_TRUE(datumXY2SensorXY(&o, datumXY, sensor));
    EXPECT_NEAR(sensor.x, 648499.1845, 1e-9);
    EXPECT_NEAR(sensor.y, 3015019.7236, 1e-9);
    ASSERT_TRUE(sensorXY2DatumXY(&o, sensor, datum));
    EXPECT_NEAR(datum.x, datumXY.x, 1e-9);
    EXPECT_NEAR(datum.y, datumXY.y, 1e-9);

    coordLL_t sensorLL, datumBack;
    ASSERT_TRUE(datumXY2SensorLL(&o, datumXY, sensorLL));
    ASSERT_TRUE(sensorLL2DatumXY(&o, sensorLL, datum));
    EXPECT_NEAR(datum.x, datumXY.x, 1e-6);
    ASSERT_TRUE(sensorXY2DatumLL(&o, sensor, datumBack));
    EXPECT_NEAR(datumBack.latitude, datumLL.latitude, 1e-9);   // cs2cs at 4 decimals: 1e-9 rad is 6 mm
    EXPECT_NEAR(datumBack.longitude, datumLL.longitude, 1e-9);

    ASSERT_TRUE(datumLL2SensorLL(nullptr, datumLL, sensorLL));   // no offset: a plain copy
    EXPECT_EQ(sensorLL, datumLL);
    ASSERT_TRUE(datumLL2SensorXY(nullptr, datumLL, sensor));      // or a plain projection
    EXPECT_NEAR(sensor.x, datumXY.x, 1e-3);
    coordLL_t untouched(1, 1);
    // An unset input makes the conversion return false and leaves the output as it was.
    EXPECT_FALSE(sensorLL2DatumLL(&o, coordLL_t(), untouched));
    EXPECT_EQ(untouched, coordLL_t(1, 1));
}

// A new manager holds only its datum offset, CRP, first in the list, and with only that
// saveOffsets writes no key. addOffset refuses a name already used, the datum's included; it keeps
// the first GPS and emits no list signal. A bearing line needs a name. Deleting CRP leaves the
// datum in place, and input offsets are kept apart.
TEST(OffsetManager, DatumOffsetAndListRules) {
    offsetManager_t m;
    ASSERT_EQ(m.offsets().size(), 1u);
    EXPECT_EQ(m.offsets()[0], &m.datumOffset());
    EXPECT_EQ(m.datumOffset().name(), QStringLiteral("CRP"));
    EXPECT_TRUE(m.datumOffset().datumOffset());
    lxconfig::config_t cfg;
    m.saveOffsets("p_", cfg);
    EXPECT_TRUE(cfg.isEmpty());

    QSignalSpy list(&m, &offsetManager_t::offsetListChanged);
    m.addOffset(makeOffset("CRP", xyz_t(1, 1, 1)));
    m.addOffset(makeOffset("GPS", xyz_t(1, 1, 1)));
    m.addOffset(makeOffset("GPS", xyz_t(2, 2, 2)));
    ASSERT_EQ(m.offsets().size(), 2u);
    EXPECT_EQ(m.offsetForName(QStringLiteral("GPS"))->rawOffsets(), xyz_t(1, 1, 1));
    EXPECT_EQ(list.count(), 0);

    QSignalSpy bearing(&m, &offsetManager_t::newBearingLine);
    m.offsetForName(QStringLiteral("GPS"))->createBearingLine(QStringLiteral("Wellhead 7"));
    m.offsetForName(QStringLiteral("GPS"))->createBearingLine(QString());
    ASSERT_EQ(bearing.count(), 1);
    EXPECT_EQ(bearing[0][1].toString(), QStringLiteral("Wellhead 7"));

    m.deleteOffset(QStringLiteral("CRP"));
    m.deleteOffset(QStringLiteral("GPS"));
    EXPECT_EQ(m.offsets().size(), 1u);

    offset_t input = makeOffset("USBL", xyz_t(0, 0, -8));
    m.setInputOffsets({&input});
    EXPECT_EQ(m.inputOffsets().size(), 1u);
    EXPECT_EQ(m.offsetForName(QStringLiteral("USBL")), nullptr);   // input offsets are not searched
}

// At heading pi/2 the arm (0, 10) becomes east 10, and the USBL arm (5, 0) becomes north -5; the
// datum sits on datumXY. Crane, made the current offset, is not placed and stays unset.
TEST(OffsetManager, UpdatePlacesAllButThePrimaryOffset) {
    offsetManager_t m;
    m.addOffset(makeOffset("GPS", xyz_t(0, 10, 0)));
    m.addOffset(makeOffset("Crane", xyz_t(0, -10, 0)));
    offset_t usbl = makeOffset("USBL", xyz_t(5, 0, 0));
    m.setInputOffsets({&usbl});
    m.offsetForName(QStringLiteral("Crane"))->setCurrentOffset(true);
    m.updateOffsetPositions(datumLL, M_PI_2, 0, 0);
    EXPECT_NEAR(m.offsetForName(QStringLiteral("GPS"))->projectedPosition().x, datumXY.x + 10, 1e-3);
    EXPECT_NEAR(m.datumOffset().projectedPosition().y, datumXY.y, 1e-3);
    EXPECT_FALSE(m.offsetForName(QStringLiteral("Crane"))->position().isSet());
    EXPECT_NEAR(m.inputOffsets()[0]->projectedPosition().y, datumXY.y - 5, 1e-3);
}

// saveOffsets does not write the datum, so GPS 1 is index 0 and Moon Pool index 1. With Moon
// Pool's fill removed it is skipped, GPS 2 at index 2 still loads, and with no index 3, Beyond is
// never read. Loaded arms equal the raw arms until an attitude is applied.
TEST(OffsetManager, KeysByteForByteAndIncompleteIndexSkipped) {
    offsetManager_t m;
    offset_t gps = makeOffset("GPS 1", xyz_t(-4.25, 12, 18.125));
    gps.setColor(Qt::green);
    gps.setFill(true);
    gps.setSymbol(offsetTriangle);
    offset_t pool = makeOffset("Moon Pool", xyz_t(0, -3.5, -6));
    pool.setWatchCircleEnabled(true);
    pool.setWatchCircle(7.5);
    m.setOffsets({&m.datumOffset(), &gps, &pool});
    lxconfig::config_t cfg;
    m.saveOffsets("vessel_primary_vessel_", cfg);
    EXPECT_EQ(QByteArray::fromStdString(cfg.toText()), fixture("offsets.ini"));

    // Index 1 lacks its fill; index 2 still loads; index 4 is after the gap.
    std::string text = cfg.toText();
    text += "vessel_primary_vessel_offset_2_name=GPS 2\n";
    for (const char* field : {"color=#0000ff", "fill=false", "symbol=Square", "watch_circle_enabled=false",
                              "watch_circle_radius=10.00", "x_offset=1.000", "y_offset=2.000", "z_offset=3.000"})
        text += std::string("vessel_primary_vessel_offset_2_") + field + "\n";
    text += "vessel_primary_vessel_offset_4_name=Beyond\n";
    lxconfig::config_t in;
    in.fromText(text);
    in.removeKey("vessel_primary_vessel_offset_1_fill");
    offsetManager_t back;
    QSignalSpy list(&back, &offsetManager_t::offsetListChanged);
    back.loadOffsets("vessel_primary_vessel_", in);
    EXPECT_EQ(list.count(), 1);
    ASSERT_EQ(back.offsets().size(), 3u);
    const offset_t* g1 = back.offsets()[1];
    EXPECT_EQ(g1->name(), QStringLiteral("GPS 1"));
    EXPECT_EQ(g1->color(), QColor(Qt::green));
    EXPECT_TRUE(g1->fill());
    EXPECT_EQ(g1->symbol(), offsetTriangle);
    EXPECT_EQ(g1->rawOffsets(), xyz_t(-4.25, 12, 18.125));
    EXPECT_EQ(g1->adjustedOffsets(), xyz_t(-4.25, 12, 18.125));
    EXPECT_EQ(back.offsets()[2]->name(), QStringLiteral("GPS 2"));
    EXPECT_EQ(back.offsets()[2]->symbol(), offsetSquare);
}
