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
class ShapeRadius : public ::testing::TestWithParam<radiusCase> {};

TEST_P(ShapeRadius, EnclosesTheBoundingBoxAboutTheOrigin) {
    shape_t shape;
    EXPECT_EQ(shape.pathRadius(), 0);
    QPainterPath path;
    path.addRect(GetParam().box);
    shape.setPath(path);
    EXPECT_EQ(shape.pathRadius(), GetParam().radius);
    const shape_t copy(shape);
    EXPECT_EQ(copy.pathRadius(), GetParam().radius);
    shape.clear();
    EXPECT_EQ(shape.pathRadius(), 0);
    EXPECT_EQ(copy.pathRadius(), GetParam().radius);
}

INSTANTIATE_TEST_SUITE_P(, ShapeRadius, ::testing::Values(
    radiusCase{QRectF(QPointF(-5, -20), QPointF(5, 15)), 21},
    radiusCase{QRectF(QPointF(10, 10), QPointF(12, 12)), 17},
    radiusCase{QRectF(QPointF(-3, -4), QPointF(0, 0)), 5}));

// A bar 20 pixels long along the symbol's front (+y), drawn at the centre pixel
// (49, 49); the ink's centroid lies 10 pixels along the front on screen.
struct orientationCase { const char* name; double rotation, heading, dx, dy; };
class ShapeOrientation : public ::testing::TestWithParam<orientationCase> {};

TEST_P(ShapeOrientation, FrontPointsAlongTheRotationInTheTurnedView) {
    canvas_t canvas(100, 100, 0.0, 0.0, 1.0, GetParam().heading);
    shape_t shape;
    QPainterPath bar;
    bar.addRect(-1, 0, 2, 20);
    shape.setPath(bar);
    shape.setPen(QPen(Qt::NoPen));
    shape.setBrush(QBrush(Qt::green));
    auto context = canvas.context();
    shape.draw(&context, 0.0, 0.0, GetParam().rotation, 1.0);
    const QPointF c = canvas.centroid(Qt::green);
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

QStringList warnings;
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg)
        warnings << text;
}

// With the deprecated scale 2 a 10-pixel square is always drawn 20 pixels wide;
// only a scale argument other than 1 and 2 warns.
struct deprecatedCase { double scale; bool warns; };
class DeprecatedScale : public ::testing::TestWithParam<deprecatedCase> {};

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
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    auto context = canvas.context();
    shape.draw(&context, 0.0, 0.0, M_PI / 2, GetParam().scale);
    qInstallMessageHandler(previous);
    EXPECT_EQ(canvas.count(Qt::green), 20 * 20);
    if (GetParam().warns) {
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_EQ(warnings[0], "shape_t::draw: Warning, ignoring scale_ (0.500000) and using deprecated setScale (2.000000)");
    } else {
        EXPECT_TRUE(warnings.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(, DeprecatedScale, ::testing::Values(
    deprecatedCase{1.0, false}, deprecatedCase{2.0, false}, deprecatedCase{0.5, true}));

TEST(Shape, DrawsTheShadowUnderTheOutline) {
    canvas_t canvas(100, 100);
    shape_t shape;
    QPainterPath line;
    line.moveTo(0, -20);
    line.lineTo(0, 20);
    shape.setPath(line);
    shape.setPen(QPen(Qt::green, 0));
    auto context = canvas.context();
    shape.draw(&context, 0.0, 0.0, M_PI / 2, 1.0);
    EXPECT_EQ(canvas.at(49, 49), QColor(Qt::green));
    EXPECT_EQ(canvas.at(48, 49), geoviewTest::shadow);
    EXPECT_EQ(canvas.at(50, 49), geoviewTest::shadow);
}

}
