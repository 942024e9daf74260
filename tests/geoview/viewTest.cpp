// The map widget: pending values applied at the paint, zoom limits,
// animations, geometry and the latitude/longitude bounds.

#include "utm31.h"
#include "viewFixture.h"
#include "degrees.h"

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

using namespace lxgeoview;
using geoviewTest::viewFixture_t;

namespace {


struct orientationCase { double set, applied; };
class ViewOrientation : public ::testing::TestWithParam<orientationCase> {};

TEST_P(ViewOrientation, IsWrappedAtThePaintAndAnnouncedOnce) {
    viewFixture_t f;
    QSignalSpy heading(&f.widget, &view_t::headingChanged), orientation(&f.widget, &view_t::orientationChanged);
    std::vector<std::string> order;
    QObject::connect(&f.widget, &view_t::headingChanged, [&] { order.push_back("heading"); });
    QObject::connect(&f.widget, &view_t::orientationChanged, [&] { order.push_back("orientation"); });
    f.widget.setOrientation(GetParam().set);
    EXPECT_EQ(f.widget.orientation(), 0.0);   // pending until the paint
    f.paint();
    EXPECT_NEAR(f.widget.orientation(), GetParam().applied, 1e-12);
    ASSERT_EQ(heading.count(), 1);
    ASSERT_EQ(orientation.count(), 1);
    EXPECT_NEAR(heading.at(0).at(0).toDouble(), GetParam().applied, 1e-12);
    EXPECT_EQ(order, (std::vector<std::string>{"heading", "orientation"}));
    f.paint();
    EXPECT_EQ(heading.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(, ViewOrientation, ::testing::Values(
    orientationCase{-M_PI / 2, 3 * M_PI / 2}, orientationCase{2 * M_PI, 0.0}, orientationCase{7.0, 7.0 - 2 * M_PI},
    orientationCase{-4 * M_PI, 0.0}, orientationCase{M_PI / 6, M_PI / 6}));

// Each step from scale 1.0 with the limits (min, max): the applied scale.
struct zoomCase { const char* name; double min, max; void (*step)(view_t&); double applied; };
class ViewZoom : public ::testing::TestWithParam<zoomCase> {};

TEST_P(ViewZoom, AppliesTheStepWithinTheLimitsAtThePaint) {
    viewFixture_t f;
    f.widget.setZoomLimits(GetParam().min, GetParam().max);
    QSignalSpy zoomed(&f.widget, &view_t::zoomChanged);
    GetParam().step(f.widget);
    EXPECT_EQ(f.widget.zoomScale(), 1.0);
    f.paint();
    EXPECT_DOUBLE_EQ(f.widget.zoomScale(), GetParam().applied);
    ASSERT_EQ(zoomed.count(), 1);
    EXPECT_DOUBLE_EQ(zoomed.at(0).at(0).toDouble(), GetParam().applied);
}

INSTANTIATE_TEST_SUITE_P(, ViewZoom, ::testing::Values(
    zoomCase{"zoomIn", 0.001, 1000, [](view_t& v) { v.zoomIn(); }, 0.5},
    zoomCase{"zoomOut", 0.001, 1000, [](view_t& v) { v.zoomOut(); }, 2.0},
    zoomCase{"factor4", 0.001, 1000, [](view_t& v) { v.setZoomFactor(4); }, 0.25},
    zoomCase{"aboveMax", 0.001, 1000, [](view_t& v) { v.setZoomScale(5000); }, 1000},
    zoomCase{"belowMin", 0.001, 1000, [](view_t& v) { v.setZoomScale(1e-6); }, 0.001},
    zoomCase{"crossedLimits", 10, 5, [](view_t& v) { v.setZoomScale(7); }, 10},
    zoomCase{"unchanged", 0.001, 1000, [](view_t& v) { v.setZoomScale(1.0); }, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewZoomAnimation, RunsFromTheAppliedScaleToTheLimitedTarget) {
    viewFixture_t f;
    f.widget.enableZoomAnimation(true);
    f.widget.setZoomScale(5000);
    QPropertyAnimation* zoom = f.animation("zoomScale");
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->duration(), 250);
    EXPECT_DOUBLE_EQ(zoom->startValue().toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(zoom->endValue().toDouble(), 1000.0);
    zoom->setCurrentTime(250);   // the last step writes the target
    f.paint();
    EXPECT_DOUBLE_EQ(f.widget.zoomScale(), 1000.0);
}

TEST(ViewPanAnimation, StepsTheCentreThroughTheProperty) {
    viewFixture_t f;
    f.place(100, 200);
    f.widget.enablePanAnimation(true);
    f.widget.setCenter(lxgeodesy::coordXY_t(1100, -800));
    QPropertyAnimation* centre = f.animation("center");
    ASSERT_NE(centre, nullptr);
    centre->setCurrentTime(125);   // half way, linear
    f.paint();
    EXPECT_NEAR(f.widget.center().x, 600, 1e-6);
    EXPECT_NEAR(f.widget.center().y, -300, 1e-6);
    centre->setCurrentTime(250);
    f.paint();
    EXPECT_NEAR(f.widget.center().x, 1100, 1e-6);
}

TEST(ViewGeometryOfTheWidget, CentreBoundsAndPixelCentre) {
    viewFixture_t f;
    EXPECT_EQ(f.widget.center(), lxgeodesy::coordXY_t(0, 0));   // before the first paint
    EXPECT_EQ(f.widget.zoomScale(), 1.0);
    f.widget.setCenter(lxgeodesy::coordXY_t(100, 200));
    EXPECT_EQ(f.widget.center(), lxgeodesy::coordXY_t(0, 0));   // pending
    f.paint();
    // By hand: d = int(hypot(100, 100)) = 141, bounds 100 -/+ 70.5 and 200 -/+ 70.5.
    double x0, y0, x1, y1;
    f.widget.viewBounds(x0, y0, x1, y1);
    EXPECT_DOUBLE_EQ(x0, 29.5);
    EXPECT_DOUBLE_EQ(y0, 129.5);
    EXPECT_DOUBLE_EQ(x1, 170.5);
    EXPECT_DOUBLE_EQ(y1, 270.5);
    EXPECT_EQ(f.widget.viewContext().pixelBounds(), QRect(0, 0, 100, 100));
    EXPECT_EQ(f.widget.viewContext().coordToPixel(lxgeodesy::coordXY_t(100, 200)), QPoint(49, 49));
}

// At 0.001 units per pixel the 141-pixel diagonal spans 0.141 units: whole
// units would collapse the bounds to a point.
TEST(ViewGeometryOfTheWidget, BoundsKeepTheirSizeAtDeepZoom) {
    viewFixture_t f;
    f.place(500000.25, 10000.5, 0.001);
    double x0, y0, x1, y1;
    f.widget.viewBounds(x0, y0, x1, y1);
    EXPECT_NEAR(x1 - x0, 0.141, 1e-9);
    EXPECT_NEAR(y1 - y0, 0.141, 1e-9);
    EXPECT_NEAR(f.widget.center().x, 500000.25, 1e-9);
    const lxgeodesy::coordXY_t c = f.widget.viewContext().pixelToCoord(QPoint(59, 49));
    EXPECT_NEAR(c.x, 500000.25 + 0.010, 1e-7);
    EXPECT_NEAR(c.y, 10000.5, 1e-7);
}

// Corner longitudes and latitudes from
//   echo "<x> <y>" | cs2cs -f %.9f +proj=tmerc +lon_0=<cm> +ellps=WGS84 +to +proj=longlat +ellps=WGS84
struct llCase {
    const char* name; const char* zone; double cm, x, y, scale;
    double latMinDeg, latMaxDeg, lonMinDeg, lonMaxDeg;
};
class ViewLatLonBounds : public ::testing::TestWithParam<llCase> {};

TEST_P(ViewLatLonBounds, WidenToWholeDegreesAroundTheNinePoints) {
    const llCase& c = GetParam();
    viewFixture_t f;
    f.model.setCoordSystem(geoviewTest::worldZone(c.zone, c.cm));
    f.widget.setZoomLimits(0.001, 1e6);
    f.place(c.x, c.y, c.scale);
    const viewContext_t v = f.widget.viewContext();
    EXPECT_NEAR(v.latMin(), c.latMinDeg * deg, 1e-12);
    EXPECT_NEAR(v.latMax(), c.latMaxDeg * deg, 1e-12);
    EXPECT_NEAR(v.lonMin(), c.lonMinDeg * deg, 1e-12);
    EXPECT_NEAR(v.lonMax(), c.lonMaxDeg * deg, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(, ViewLatLonBounds, ::testing::Values(
    // Corners (+/-70500, +/-70500) at lon_0=180: lon 179.366661760 on the left and
    // -179.366661760 on the right, lat +/-0.637541006. The right side is taken
    // past 180: max = 180.633 -> 182.
    llCase{"antimeridian", "test_tm_180", 180, 0, 0, 1000, -2, 2, 178, 182},
    // Half side 800 km around y = 9700000 at lon_0=0: the middle column reads
    // 80.133083, 87.296470 and 85.540991 (past the pole): the pole is in view.
    // The lowest of the nine is 77.838190 -> 76; longitudes from -121.811240
    // (-> -123) to 180 (-> 181).
    llCase{"pole", "test_tm_0", 0, 0, 9700000, 1600000.0 / 141, 76, 90, -123, 181},
    // No system: the whole world.
    llCase{"noSystem", "", 0, 0, 0, 1, -90, 90, -180, 180}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewGeographicCentre, IsProjectedThroughTheModelOrIgnored) {
    viewFixture_t f;
    f.model.setCoordSystem(geoviewTest::utm31());
    f.widget.setCenter(geoviewTest::utm(30, 40));
    f.paint();
    EXPECT_NEAR(f.widget.center().x, geoviewTest::utmCentreX + 30, 1e-3);
    EXPECT_NEAR(f.widget.center().y, geoviewTest::utmCentreY + 40, 1e-3);
    f.widget.setCenter(lxgeodesy::coordLL_t(170 * deg, 0));   // far outside zone 31
    f.paint();
    EXPECT_NEAR(f.widget.center().x, geoviewTest::utmCentreX + 30, 1e-3);
}

TEST(ViewUpdates, RequestsAreGatheredOnTheTimerTick) {
    viewFixture_t f;
    QTimer* timer = f.widget.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 200);
    EXPECT_TRUE(timer->isActive());
}

// A handle kept past its view answers a null view and the last geometry;
// under the sanitizers a read of the freed record would fail here.
TEST(ViewContextHandle, OutlivesItsViewAndAnswersANullView) {
    viewContext_t kept;
    {
        viewFixture_t f;
        f.widget.setZoomScale(4.0);
        f.paint();
        kept = f.widget.viewContext();
        EXPECT_EQ(kept.view(), &f.widget);
    }
    EXPECT_TRUE(kept.isValid());
    EXPECT_EQ(kept.view(), nullptr);
    EXPECT_DOUBLE_EQ(kept.scale(), 4.0);
}

}
