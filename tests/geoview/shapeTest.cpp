// Symbols: enclosing radius, orientation on screen and the deprecated scale.

#include "canvas.h"

#include <lxgeoview2/shape.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace lxgeoview;
using geoviewTest::canvas_t;

namespace {

// Radius about the origin: ceil(hypot(max |x|, max |y|)) of the bounding box,
// by hand: hypot(5, 20) = 20.6, hypot(12, 12) = 16.97.
struct radiusCase { QRectF box; int radius; };
// Each parameter is a bounding box and the whole-number radius expected for a rectangle path
// filling it.
class ShapeRadius : public ::testing::TestWithParam<radiusCase> {};

// The radius is 0 before any path is set and again after clear(). A copy made while the path was
// set keeps its radius after the original is cleared. First case: max |x| = 5, max |y| = 20, hypot
// 20.6, so 21.
TEST_P(ShapeRadius, EnclosesTheBoundingBoxAboutTheOrigin) {
    shape_t shape;
    EXPECT_EQ(shape.pathRadius(), 0);
    QPainterPath path;
    path.addRect(GetParam().box);
    shape.setPath(path);
    EXPECT_EQ(shape.pathRadius(), GetParam().radius);
    // The copy is taken before clear() so the last check shows the copy holds its own radius
    // rather than reading the original's.
    const shape_t copy(shape);
    EXPECT_EQ(copy.pathRadius(), GetParam().radius);
    shape.clear();
    EXPECT_EQ(shape.pathRadius(), 0);
    EXPECT_EQ(copy.pathRadius(), GetParam().radius);
}

// The second box lies wholly away from the origin yet still gets hypot(12, 12) → 17, so the radius
// is measured from the origin and not from the box centre. The third gives exactly 5, which ceil
// must leave unchanged.
INSTANTIATE_TEST_SUITE_P(, ShapeRadius, ::testing::Values(
    radiusCase{QRectF(QPointF(-5, -20), QPointF(5, 15)), 21},
    radiusCase{QRectF(QPointF(10, 10), QPointF(12, 12)), 17},
    radiusCase{QRectF(QPointF(-3, -4), QPointF(0, 0)), 5}));

// A bar 20 pixels long along the symbol's front (+y), drawn at the centre pixel
// (49, 49); the ink's centroid lies 10 pixels along the front on screen.
struct orientationCase { const char* name; double rotation, heading, dx, dy; };
// Each case pairs a symbol rotation with a view heading, both in radians, and the expected unit
// direction (dx, dy) of the front in screen pixels, y down.
class ShapeOrientation : public ::testing::TestWithParam<orientationCase> {};

// Tracing the cases, the front's on-screen direction, counter-clockwise from screen right, is
// rotation plus heading. East in an east-up view is 0 + π/2, which is straight up (0, -1).
// South-west is 5π/4, which is down-left (-√½, +√½).
TEST_P(ShapeOrientation, FrontPointsAlongTheRotationInTheTurnedView) {
    canvas_t canvas(100, 100, 0.0, 0.0, 1.0, GetParam().heading);
    shape_t shape;
    QPainterPath bar;
    // A 2-pixel-wide bar from y = 0 to y = 20, so its filled area is centred 10 units along the
    // front.
    bar.addRect(-1, 0, 2, 20);
    shape.setPath(bar);
    // With no pen only the green fill is counted, and the centroid is that of the bar alone.
    shape.setPen(QPen(Qt::NoPen));
    shape.setBrush(QBrush(Qt::green));
    auto context = canvas.context();
    shape.draw(&context, 0.0, 0.0, GetParam().rotation, 1.0);
    const QPointF c = canvas.centroid(Qt::green);
    // The 1.5-pixel tolerance absorbs antialiasing at the bar's edges. North in a north-up view
    // expects (49, 39).
    EXPECT_NEAR(c.x(), 49 + 10 * GetParam().dx, 1.5);
    EXPECT_NEAR(c.y(), 49 + 10 * GetParam().dy, 1.5);
}

INSTANTIATE_TEST_SUITE_P(, ShapeOrientation, ::testing::Values(
    orientationCase{"NorthInNorthUpView", M_PI / 2, 0.0, 0, -1},
    orientationCase{"NorthInEastUpView", M_PI / 2, M_PI / 2, -1, 0},
    orientationCase{"EastInNorthUpView", 0.0, 0.0, 1, 0},
    orientationCase{"EastInEastUpView", 0.0, M_PI / 2, 0, -1},
    orientationCase{"SouthWestInNorthUpView", M_PI * 5 / 4, 0.0, -M_SQRT1_2, M_SQRT1_2}),
    [](const auto& info) { return std::string(info.param.name); });

// Kept at namespace scope because QtMessageHandler is a plain function pointer, and
// collectWarnings cannot capture a local list.
QStringList warnings;
// Only QtWarningMsg texts are collected; debug and other messages are dropped.
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg)
        warnings << text;
}

// With the deprecated scale 2 a 10-pixel square is always drawn 20 pixels wide;
// only a scale argument other than 1 and 2 warns.
struct deprecatedCase { double scale; bool warns; };
class DeprecatedScale : public ::testing::TestWithParam<deprecatedCase> {};

// The shape's own scale 2 wins over the draw argument. A 10 × 10 square with no pen fills 20 × 20
// = 400 pixels for all three arguments.
TEST_P(DeprecatedScale, OverridesTheArgumentAndWarnsWhenTheyDisagree) {
    canvas_t canvas(100, 100);
    shape_t shape;
    QPainterPath square;
    square.addRect(-5, -5, 10, 10);
    shape.setPath(square);
    shape.setPen(QPen(Qt::NoPen));
    shape.setBrush(QBrush(Qt::green));
    shape.setScale(2.0);
    warnings.clear();
    // The handler is installed only around draw() and the previous one is restored before any
    // assertion, so just draw()'s warnings are collected.
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    auto context = canvas.context();
    shape.draw(&context, 0.0, 0.0, M_PI / 2, GetParam().scale);
    qInstallMessageHandler(previous);
    EXPECT_EQ(canvas.count(Qt::green), 20 * 20);
    if (GetParam().warns) {
        ASSERT_EQ(warnings.size(), 1);
        // Both scales are printed with %f-style six decimals, with the argument first.
        EXPECT_EQ(warnings[0], "shape_t::draw: Warning, ignoring scale_ (0.500000) and using deprecated setScale (2.000000)");
    } else {
        EXPECT_TRUE(warnings.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(, DeprecatedScale, ::testing::Values(
    deprecatedCase{1.0, false}, deprecatedCase{2.0, false}, deprecatedCase{0.5, true}));

// A one-pixel green line along the symbol's y axis, turned by π/2 to run vertically through pixel
// column 49. The shadow appears in the columns beside it, so it is wider than the outline and lies
// underneath.
TEST(Shape, DrawsTheShadowUnderTheOutline) {
    canvas_t canvas(100, 100);
    shape_t shape;
    QPainterPath line;
    line.moveTo(0, -20);
    line.lineTo(0, 20);
    shape.setPath(line);
    // Width 0 is Qt's cosmetic pen, one pixel wide whatever the transform.
    shape.setPen(QPen(Qt::green, 0));
    auto context = canvas.context();
    shape.draw(&context, 0.0, 0.0, M_PI / 2, 1.0);
    EXPECT_EQ(canvas.at(49, 49), QColor(Qt::green));
    EXPECT_EQ(canvas.at(48, 49), geoviewTest::shadow);
    EXPECT_EQ(canvas.at(50, 49), geoviewTest::shadow);
}

// A symbol drawn many times (at one scale, then another, at every turn, a
// second time from what it kept) looks exactly as the painter draws it by
// itself: the halo stroked with the shadow pen under whatever brush the
// painter holds, then the outline with the symbol's pen and brush. The
// painter's pen, brush and transform are left as found.
struct pictureCase { const char* name; QPainterPath path; QBrush painterBrush; };
class ShapePicture : public ::testing::TestWithParam<pictureCase> {};

TEST_P(ShapePicture, IsThePaintersOwnStrokes) {
    const QPen pen(QColor(Qt::green));
    const QBrush brush(Qt::transparent);
    canvas_t drawn(120, 120, 0.0, 0.0, 1.0, 0.3);
    canvas_t expected(120, 120, 0.0, 0.0, 1.0, 0.3);
    shape_t shape;
    shape.setPath(GetParam().path);
    shape.setPen(pen);
    shape.setBrush(brush);
    // One context serves both canvases: draw() uses it, and the reference uses its coordToPixel()
    // and shadowPen(), so both pictures share one projection and one shadow pen.
    const auto context = drawn.context();
    // 72 turns repeat the 36 rotations twice, from 0 to 360.5 degrees in 10.3-degree steps. The
    // second pass at each scale redraws from whatever the shape kept on the first.
    for (double scale : {1.0, 2.5})
        for (int turn = 0; turn < 2 * 36; ++turn) {
            const double rotation = (turn % 36) * 10.3 * M_PI / 180;
            drawn.clear();
            drawn.painter.setBrush(GetParam().painterBrush);
            // The extra translate means draw() must build on the existing world transform, and the
            // checks afterwards show it restores that transform exactly.
            drawn.painter.translate(0.25, 0.5);
            const QTransform transform = drawn.painter.worldTransform();
            shape.draw(&context, 3.0, -2.0, rotation, scale);
            EXPECT_EQ(drawn.painter.worldTransform(), transform);
            // After draw() the pen must equal the white pen the canvas painter held before, so
            // draw() restores it.
            EXPECT_EQ(drawn.painter.pen(), QPen(QColor(Qt::white)));
            EXPECT_EQ(drawn.painter.brush(), GetParam().painterBrush);

            expected.clear();
            QPainter& p = expected.painter;
            p.setBrush(GetParam().painterBrush);
            p.translate(0.25, 0.5);
            // The reference scales the path's coordinates, not the painter. The pens then keep
            // their widths, and at scale 2.5 neither the halo nor the outline widens.
            QPainterPath path = GetParam().path;
            for (int i = 0; i < path.elementCount(); ++i)
                path.setElementPositionAt(i, path.elementAt(i).x * scale, path.elementAt(i).y * scale);
            p.translate(context.coordToPixel(lxgeodesy::coordXY_t(3.0, -2.0)));
            // QPainter::rotate takes clockwise degrees. Heading plus rotation, less π/2 because
            // the front is +y, is negated and converted. scale(1, -1) then turns +y up on screen.
            // Rotation π/2 with heading 0.3 gives about -17.2 degrees.
            p.rotate(-(0.3 + rotation - M_PI / 2) * 180.0 / M_PI);
            p.scale(1.0, -1.0);
            p.setPen(context.shadowPen());
            p.drawPath(path);
            p.setPen(pen);
            p.setBrush(brush);
            p.drawPath(path);
            // Both painters are ended so their images are complete before the comparison, then
            // begun again for the next turn. ASSERT stops at the first differing turn.
            drawn.end();
            expected.end();
            ASSERT_EQ(drawn.image, expected.image) << "scale " << scale << ", turn " << turn;
            drawn.begin();
            expected.begin();
        }
}

QPainterPath outline(std::initializer_list<QPointF> points, bool close) {
    QPainterPath path;
    for (const QPointF& p : points)
        path.isEmpty() ? path.moveTo(p) : path.lineTo(p);
    // Without closeSubpath the last corner is left unjoined, as OpenHull needs even though its
    // last point repeats its first.
    if (close)
        path.closeSubpath();
    return path;
}

QPainterPath circle() {
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), 6.25, 6.25);
    return path;
}

INSTANTIATE_TEST_SUITE_P(, ShapePicture, ::testing::Values(
    pictureCase{"AisOutline", outline({{0, 20}, {8, 15}, {8, -20}, {-8, -20}, {-8, 15}}, true), QBrush()},
    pictureCase{"OpenHull", outline({{-5, -20}, {-5, 10}, {0, 15}, {5, 10}, {5, -20}, {-5, -20}}, false), QBrush()},
    pictureCase{"UnderAFilledBrush", outline({{0, 20}, {8, 15}, {8, -20}, {-8, -20}}, true), QBrush(Qt::blue)},
    pictureCase{"Circle", circle(), QBrush()}),
    [](const auto& info) { return std::string(info.param.name); });

}
