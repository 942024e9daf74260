// The vessel's map item and its decorations: decorations by vessel type, the
// rebuilt offset list, hover texts, flashing, the heading-deviation sectors,
// the bearing line's hit distance, and an offscreen picture of a moving
// primary vessel with all its decorations.
#include "degrees.h"

#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/bearingLine.h>
#include <hestrel-overhead1/bearingLineItem.h>
#include <hestrel-overhead1/bearingLineManager.h>
#include <hestrel-overhead1/headingDeviationItem.h>
#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/offsetManager.h>
#include <hestrel-overhead1/overheadVesselItem.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/vessel.h>

#include <hestrel1/device.h>
#include <lxgeodesy1/coordSystem.h>
#include <lxgeodesy1/coordSystemXY.h>
#include <lxgeoview2/decorationList.h>
#include <lxgeoview2/layer.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/view.h>
#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/timestamp.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>

#include <climits>
#include <cmath>

using namespace hestrel::overhead;
using lxgeodesy::coordLL_t;
using lxgeoview::vesselItem_t;

namespace {
}

TEST(VesselItem, DecorationsByVesselType) {
    const struct { vesselType_t type; unsigned under; } cases[] = {
        {vesselPrimary, 5}, {vesselAuxiliary, 3}, {vesselGhost, 2}, {vesselAis, 1}, {vesselInvalid, 0},
    };
    for (const auto& c : cases) {
        vessel_t vessel(c.type);
        EXPECT_EQ(vessel.overheadVesselItem()->decorationList(vesselItem_t::DECORATION_BACKGROUND).numDecorations(),
                  c.under)
            << c.type;
    }
}

// An added offset rebuilds the list over the outline: every offset, then the
// bearing lines, then (primary vessel only) the steer vector.
TEST(VesselItem, OffsetListRebuildsWithBearingLinesAndSteerVector) {
    vessel_t vessel(vesselPrimary);
    lxgeoview::decorationList_t& over = vessel.overheadVesselItem()->decorationList(vesselItem_t::DECORATION_FOREGROUND);
    offset_t gps;
    gps.setName(QStringLiteral("GPS"));
    vessel.offsetManager().addOffset(gps);
    vessel.offsetManager().triggerSignal();
    ASSERT_EQ(over.numDecorations(), 3u);   // datum, GPS, steer vector
    EXPECT_EQ(over.decoration(0)->type(), "com.pendrix.dravel/offsetItem");
    EXPECT_EQ(over.decoration(2)->type(), "com.pendrix.dravel/bearingLineItem");
    vessel_t aux(vesselAuxiliary);
    aux.offsetManager().triggerSignal();
    EXPECT_EQ(aux.overheadVesselItem()->decorationList(vesselItem_t::DECORATION_FOREGROUND).numDecorations(), 1u);
}

// Names reach the hover text escaped; no MMSI or Status rows when unset, no
// offset block while the primary offset is the datum offset.
TEST(VesselItem, HoverTextEscapesNamesAndSkipsUnsetRows) {
    vessel_t vessel(vesselAuxiliary);
    vesselSettings_t settings(vessel.vesselSettings());
    settings.setShipName(QStringLiteral("<Tug & Tow>"));
    vessel.setVesselSettings(settings);
    const QString text = QString::fromStdString(vessel.overheadVesselItem()->info(nullptr));
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "<table><tr><td>Vessel Name: </td><td><b>&lt;Tug &amp; Tow&gt;</b></td></tr>"
        "<tr><td>Vessel Type: </td><td>Auxiliary Vessel</td></tr><tr><td>&nbsp;</td></tr>")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("MMSI")));
    EXPECT_FALSE(text.contains(QStringLiteral("Status")));
    EXPECT_EQ(text.count(QStringLiteral(" Latitude: ")), 1);
    EXPECT_TRUE(text.endsWith(QStringLiteral("</td></tr></table>")));
}

namespace {
// A picture of the vessel's item alone on a map in UTM zone 15 north.
QImage pictureOf(vessel_t& vessel, QSize size, double metresPerPixel, const coordLL_t& centre) {
    lxgeoview::model_t model;
    model.setCoordSystem(lxgeodesy::coordSystemXY_t(lxgeodesy::getCoordSystem("utm_15n", lxgeodesy::DATUM_WGS84, -1)));
    model.rootLayer()->foreground()->addChild(vessel.overheadVesselItem());
    lxgeoview::view_t view(&model);
    view.resize(size);
    view.enableZoomAnimation(false);
    view.setZoomScale(metresPerPixel);
    view.setCenter(centre);
    view.show();
    QApplication::processEvents();
    const QImage shot = view.grab().toImage();
    view.hide();
    model.rootLayer()->foreground()->removeChild(vessel.overheadVesselItem());
    return shot;
}

int pixelsOf(const QImage& shot, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            count += shot.pixelColor(x, y) == colour;
    return count;
}
}

// A settings round trip through the vessel, as every page's Apply makes one
// (copy, change, assign; then the copy goes), leaves the primary offset
// marked: the map draws it larger than a plain offset and its hover text says
// that it is the primary offset.
TEST(VesselItem, PrimaryOffsetStaysMarkedThroughSettingsRoundTrips) {
    vessel_t vessel(vesselPrimary);
    offset_t gps;
    gps.setName(QStringLiteral("GPS"));
    gps.setColor(Qt::cyan);
    vessel.offsetManager().addOffset(gps);
    vessel.offsetManager().triggerSignal();
    offset_t* primary = vessel.offsetManager().offsetForName(QStringLiteral("GPS"));
    {
        vesselSettings_t settings(vessel.vesselSettings());
        settings.setSensorOffset(primary);
        vessel.setVesselSettings(settings);
    }
    {
        vesselSettings_t settings(vessel.vesselSettings());
        settings.setShipColor(QColor(255, 170, 0));
        vessel.setVesselSettings(settings);
    }
    EXPECT_TRUE(primary->currentOffset());
    const lxgeoview::decorationList_t& over =
        vessel.overheadVesselItem()->decorationList(vesselItem_t::DECORATION_FOREGROUND);
    ASSERT_GE(over.numDecorations(), 2u);   // the datum, then GPS
    EXPECT_TRUE(QString::fromStdString(over.decoration(1)->info(nullptr)).contains("This is the primary offset"));

    const coordLL_t here(-91.5 * deg, 27.25 * deg);
    vessel.overheadVesselItem()->setCurrentPosition(here);
    const int marked = pixelsOf(pictureOf(vessel, QSize(200, 200), 0.2, here), Qt::cyan);
    primary->setCurrentOffset(false);
    const int plain = pixelsOf(pictureOf(vessel, QSize(200, 200), 0.2, here), Qt::cyan);
    EXPECT_GT(plain, 0);
    EXPECT_GT(marked, plain);
}

// Flashing fills the outline in the ship colour and empties it in turn; the
// next position stops it with the outline empty. Ghost ships never flash.
TEST(VesselItem, FlashingAlternatesAndStopsOnTheNextPosition) {
    vessel_t vessel(vesselPrimary);
    overheadVesselItem_t* item = vessel.overheadVesselItem();
    const QBrush empty(Qt::transparent, Qt::SolidPattern);
    QMetaObject::invokeMethod(item, "flashVessel");
    EXPECT_TRUE(item->isFlashing());
    EXPECT_EQ(item->brush(), QBrush(vessel.vesselSettings().shipColor(), Qt::SolidPattern));
    QMetaObject::invokeMethod(item, "flashVessel");
    EXPECT_EQ(item->brush(), empty);
    QMetaObject::invokeMethod(item, "flashVessel");
    item->setCurrentPosition(coordLL_t(-91.5 * deg, 27.25 * deg));
    EXPECT_FALSE(item->isFlashing());
    EXPECT_EQ(item->brush(), empty);
}

// Sectors in 1/16 degree, 90 degrees ahead, for white 5, yellow 10, red 20.
TEST(HeadingDeviationItem, SectorsFollowTheEnabledAlerts) {
    const double degrees[3] = {5, 10, 20};
    struct sectorCase { bool enabled[3]; int white[2]; int yellow[2]; int red[2]; };
    const sectorCase cases[] = {
        {{true, true, true}, {95 * 16, 5 * 16}, {100 * 16, 10 * 16}, {110 * 16, 70 * 16}},
        {{true, true, false}, {95 * 16, 5 * 16}, {100 * 16, 80 * 16}, {0, 0}},
        {{true, false, false}, {95 * 16, 85 * 16}, {0, 0}, {0, 0}},
        {{true, false, true}, {95 * 16, 15 * 16}, {0, 0}, {110 * 16, 70 * 16}},
    };
    for (const auto& c : cases) {
        headingDeviationItem_t::sector_t out[3];
        headingDeviationItem_t::sectors(degrees, c.enabled, out);
        const int* expected[3] = {c.white, c.yellow, c.red};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(out[i].drawn, c.enabled[i]) << i;
            if (c.enabled[i]) {
                EXPECT_EQ(out[i].start, expected[i][0]) << i;
                EXPECT_EQ(out[i].span, expected[i][1]) << i;
            }
        }
    }
}

TEST(HeadingDeviationItem, LabelShowsTheDesiredHeading) {
    headingDeviationItem_t item(nullptr);
    item.setVesselSettings(40, 10 * deg);
    EXPECT_EQ(item.radius(), 50);
    EXPECT_EQ(item.labelText(), QStringLiteral("10.00") + QChar(0x00B0));
}

// Pixel distance of the cursor from a bearing line: only the segment counts.
TEST(BearingLineItem, HitDistanceOnlyAlongTheSegment) {
    const struct { QPoint p0, p1, m; int distance; } cases[] = {
        {{0, 0}, {100, 0}, {50, 3}, 3},
        {{0, 0}, {100, 0}, {50, -3}, 3},
        {{0, 0}, {100, 0}, {0, 2}, 2},        // at an end
        {{0, 0}, {100, 0}, {103, 0}, INT_MAX},  // beyond the end, on its extension
        {{0, 0}, {100, 0}, {-1, 0}, INT_MAX},
        {{5, 5}, {5, 5}, {5, 6}, INT_MAX},     // both ends on one pixel
        {{0, 0}, {30, 40}, {40, 30}, 14},      // |30*30 - 40*40| / 50 = 14
    };
    for (const auto& c : cases)
        EXPECT_EQ(bearingLineItem_t::segmentDistance(c.p0, c.p1, c.m), c.distance) << c.m.x() << "," << c.m.y();
}

// A primary vessel steaming north at 5 m/s for 20 s: outline, trail, offsets
// with a watch circle, heading line, heading-deviation sectors, predicted
// position and a bearing line to a point, drawn offscreen.
TEST(VesselItem, Screenshot) {
    double now = 1.8e9;
    vorn_common_qt::setDataClock([&] { return now; });
    alertManager_t& alerts = alertManager_t::instance();
    const double limits[3] = {5, 10, 20};
    const alertType_t kinds[3] = {alertWhiteHdgDeviation, alertYellowHdgDeviation, alertRedHdgDeviation};
    for (int i = 0; i < 3; ++i)
        alerts.setAlert(alert_t(kinds[i], true, false, QString(), limits[i] * deg));

    hestrel::device_t device(nullptr, QStringLiteral("gps"));
    vorn_common_qt::remoteDevice_t remote(vorn_common_qt::deviceInfo_t(), nullptr);
    device.setRemoteDevice(&remote);
    vessel_t vessel(vesselPrimary);
    offset_t gps;
    gps.setName(QStringLiteral("GPS"));
    gps.setColor(Qt::cyan);
    gps.setRawOffsets({4, 25, 0});
    gps.setWatchCircleEnabled(true);
    gps.setWatchCircle(12);
    vessel.offsetManager().addOffset(gps);
    offset_t crane;
    crane.setName(QStringLiteral("Crane"));
    crane.setColor(Qt::green);
    crane.setRawOffsets({-8, -30, 0});
    crane.setSymbol(offsetSquare);
    vessel.offsetManager().addOffset(crane);
    vessel.offsetManager().triggerSignal();
    vesselSettings_t settings(vessel.vesselSettings());
    settings.setShipName(QStringLiteral("Seahorse"));
    settings.setShipColor(QColor(255, 170, 0));
    settings.setPoints({QPointF(0, 50), QPointF(10, 35), QPointF(10, -45), QPointF(-10, -45), QPointF(-10, 35)});
    settings.setShipShapeType(shipShapeCustom);
    settings.setPosFilterTimeConstant(0);
    settings.setInputDevice(&device);
    settings.setShowHeadingLine(true);
    settings.setShowPositionPrediction(true);
    settings.setPositionPredictionTime(30);
    settings.setDesiredHeading(20 * deg);
    settings.setSensorOffset(vessel.offsetManager().offsetForName(QStringLiteral("GPS")));
    vessel.setVesselSettings(settings);

    point_t target;
    target.setName(QStringLiteral("Wellhead"));
    target.setColor(Qt::magenta);
    target.setPosition(coordLL_t(-91.4985 * deg, 27.2512 * deg));
    bearingLine_t line;
    line.setOffset(vessel.offsetManager().offsetForName(QStringLiteral("GPS")));
    line.setPoint(&target);
    vessel.bearingLineManager().addBearingLine(line);
    vessel.bearingLineManager().triggerSignal();

    // 5 m/s north is 5 / 110800 degrees of latitude a second at 27 degrees.
    const double step = 5.0 / 110800.0;
    for (int i = 0; i <= 20; ++i) {
        remote.updateDataPosition(vorn_common_qt::position_t((27.25 + i * step) * deg, -91.5 * deg), now);
        remote.updateHeading(float(10 * deg), now);
        vessel.handleClockTimeout();
        now += 1;
    }
    vessel.bearingLineManager().bearingLines().front()->calculateRangeBearing();
    const QImage shot =
        pictureOf(vessel, QSize(640, 480), 0.6, coordLL_t(-91.4993 * deg, (27.25 + 20 * step) * deg + 0.0004 * deg));
    const QString dir = QStringLiteral(DRAVEL_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/vessel-item.png"));
    EXPECT_GT(pixelsOf(shot, QColor(255, 170, 0)), 100);
    vorn_common_qt::setDataClock({});
}
