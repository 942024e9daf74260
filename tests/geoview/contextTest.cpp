// The view geometry that items draw with: bounds, transforms and the handles.

#include "canvas.h"

#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/itemContext.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace lxgeoview;

namespace {

// 100 x 100 pixels at scale 1 around (100, 200), by hand: d = int(hypot(100, 100))
// = 141, so the bounds are the 141-unit square from (29.5, 129.5); the pixel
// centre is ((0 + 99) / 2, (0 + 99) / 2) = (49, 49).
TEST(ViewGeometry, BoundsCoverTheWidgetAtAnyRotation) {
    viewContextRecord_t record;
    record.pixelBounds = QRect(0, 0, 100, 100);
    record.center = lxgeodesy::coordXY_t(100, 200);
    record.calcXYBounds();
    EXPECT_TRUE(record.boundsChanged);
    EXPECT_EQ(record.coordBounds, QRectF(29.5, 129.5, 141, 141));
    const viewContext_t context(&record);
    EXPECT_EQ(context.coordToPixel(lxgeodesy::coordXY_t(100, 200)), QPoint(49, 49));
    EXPECT_DOUBLE_EQ(context.xCenter(), 100.0);
    EXPECT_DOUBLE_EQ(context.yCenter(), 200.0);
    const QPolygonF visible = context.drawingCoordBounds();
    ASSERT_EQ(visible.size(), 5);
    EXPECT_EQ(visible[0], QPointF(51, 249));   // pixel (0, 0): 49 left of and 49 above the centre
    EXPECT_EQ(visible[2], QPointF(150, 150));  // pixel (99, 99)
    EXPECT_EQ(visible[4], visible[0]);

    record.calcXYBounds();   // nothing moved
    EXPECT_FALSE(record.boundsChanged);
}

// A point 10 units from the centre in each grid direction, at view heading h,
// lands 10 pixels from the pixel centre (49, 49).
struct turnCase { const char* name; double heading, dx, dy; QPoint pixel; };
class ViewHeading : public ::testing::TestWithParam<turnCase> {};

TEST_P(ViewHeading, TurnsTheMapSoThatTheHeadingPointsUp) {
    viewContextRecord_t record;
    record.pixelBounds = QRect(0, 0, 100, 100);
    record.center = lxgeodesy::coordXY_t(100, 200);
    record.heading = GetParam().heading;
    record.headingChanged = true;
    record.calcXYBounds();
    const viewContext_t context(&record);
    const lxgeodesy::coordXY_t p(100 + GetParam().dx, 200 + GetParam().dy);
    EXPECT_EQ(context.coordToPixel(p), GetParam().pixel);
    const lxgeodesy::coordXY_t back = context.pixelToCoord(GetParam().pixel);
    EXPECT_NEAR(back.x, p.x, 1e-9);
    EXPECT_NEAR(back.y, p.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(, ViewHeading, ::testing::Values(
    turnCase{"NorthUpNorth", 0.0, 0, 10, {49, 39}},
    turnCase{"NorthUpEast", 0.0, 10, 0, {59, 49}},
    turnCase{"EastUpEast", M_PI / 2, 10, 0, {49, 39}},
    turnCase{"EastUpNorth", M_PI / 2, 0, 10, {39, 49}},
    turnCase{"SouthUpSouth", M_PI, 0, -10, {49, 39}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Contexts, HandlesShareTheRecordAndDrawRecordsAreCopied) {
    viewContextRecord_t record;
    const viewContext_t empty;
    EXPECT_FALSE(empty.isValid());
    const viewContext_t handle(&record);
    EXPECT_TRUE(handle.isValid());
    EXPECT_EQ(handle.view(), nullptr);
    record.scale = 4.0;
    EXPECT_EQ(handle.scale(), 4.0);   // live values

    drawRecord_t draw;
    EXPECT_EQ(draw.shadowPen.width(), 3);
    drawContext_t first(&record, draw);
    drawContext_t second(first);
    QPainter* painter = reinterpret_cast<QPainter*>(&record);   // never dereferenced
    second.setPainter(painter);
    EXPECT_EQ(first.painter(), nullptr);
    first = second;
    EXPECT_EQ(first.painter(), painter);

    const itemContext_t item;
    EXPECT_FALSE(item.position().isSet());
    EXPECT_EQ(item.rotation(), 0.0);
    EXPECT_FALSE(item.isOnScreen());
    EXPECT_EQ(item.factors().scaleFactor, 1.0);
}

}
