// Track lines: editing, arrows, markers, hits and hover texts, on a 300 x 200
// view of UTM 31N at one metre per pixel. A waypoint at projected offset
// (dx, dy) from the view centre lies at pixel (149 + dx, 99 - dy).

#include "canvas.h"
#include "utm31.h"

#include <lxgeoview2/hit.h>
#include <lxgeoview2/hitDetector.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/trackLineItem.h>
#include <lxgeoview2/view.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using namespace lxgeoview;
using geoviewTest::canvas_t;
using geoviewTest::utm;

namespace {

using offsets_t = std::vector<std::pair<int, int>>;

// utm() throws std::invalid_argument for an offset missing from its table, so only tabled offsets
// can be used here.
trackLinePoint_t waypoint(int dx, int dy, const std::string& name = "") {
    trackLinePoint_t p;
    p.setPosition(utm(dx, dy));
    p.setName(name);
    return p;
}

class TrackLineTest : public ::testing::Test {
protected:
    TrackLineTest()
        : canvas(300, 200, geoviewTest::utmCentreX, geoviewTest::utmCentreY, 1.0), widget(&model) {
        model.setCoordSystem(geoviewTest::utm31());
        // Adding the line to the root layer is what lets model.draw() paint it and lets the
        // detector find it.
        model.rootLayer()->addChild(&line);
        canvas.view.view = &widget;
        detector.setViewContext(viewContext_t(&canvas.view));
        // The handler records the most recent hit. On a null hit only found is reset and the other
        // fields keep old values, so every test checks found before reading them.
        QObject::connect(&detector, &hitDetector_t::hitDetected, [this](const hit_t* hit) {
            found = hit != nullptr;
            if (!hit)
                return;
            distance = hit->distance();
            // Each index is an invalid QVariant when the hit does not carry that property, which
            // the hit tests use to tell a point hit from a segment hit.
            pointIndex = hit->hitProperty("pointIndex");
            segIndex = hit->hitProperty("segIndex");
            text = line.info(hit);
        });
    }
    void setPoints(const offsets_t& points) {
        line.clearPoints();
        // Each point is appended at index numPoints(), so the order of the offsets is the order of
        // the line.
        for (const auto& [dx, dy] : points)
            line.insertPoint(line.numPoints(), waypoint(dx, dy));
    }
    void draw() {
        canvas.clear();
        auto context = canvas.context();
        model.draw(&context);
    }
    // Pen-coloured pixels of the upper wing of an arrow pointing east at p:
    // the wing runs from p back to (p.x - 6, p.y - 5).
    int eastWing(QPoint p) { return canvas.count(Qt::white, QRect(p.x() - 6, p.y() - 5, 6, 3)); }
    // The same for an arrow pointing west.
    int westWing(QPoint p) { return canvas.count(Qt::white, QRect(p.x() + 1, p.y() - 5, 6, 3)); }

    canvas_t canvas;
    model_t model;
    view_t widget;
    trackLineItem_t line;
    hitDetector_t detector;
    bool found = false;
    int distance = -1;
    QVariant pointIndex, segIndex;
    std::string text;
};

TEST_F(TrackLineTest, EditingClampsInsertsAndIgnoresBadIndices) {
    setPoints({{-60, 0}, {0, 0}, {60, 0}});
    QSignalSpy updates(&line, &hittable_t::requestUpdate);
    // Index 100 is past the end and is clamped to an append, making the point index 3. The invalid
    // index 4 in modifyPoint and removePoint changes nothing.
    line.insertPoint(100, waypoint(60, 60, "last"));
    ASSERT_EQ(line.numPoints(), 4u);
    EXPECT_EQ(line.point(3).name(), "last");
    EXPECT_NEAR(line.point(3).projectedPosition().x, geoviewTest::utmCentreX + 60, 1e-3);
    EXPECT_NEAR(line.point(3).projectedPosition().y, geoviewTest::utmCentreY + 60, 1e-3);
    line.modifyPoint(4, waypoint(0, 0));
    line.removePoint(4);
    EXPECT_EQ(line.numPoints(), 4u);
    // Only the insertion emits requestUpdate; the two ignored calls emit nothing.
    EXPECT_EQ(updates.count(), 1);
    line.reversePoints();
    EXPECT_EQ(line.point(0).name(), "last");
}

TEST_F(TrackLineTest, WaypointCopiesHaveOneOwner) {
    auto* owner = new QObject;
    auto* original = new trackLinePoint_t(owner);
    original->setPosition(utm(0, 0));
    original->setName("A");
    const trackLinePoint_t copy(*original);
    // A copy does not take the original's parent.
    EXPECT_EQ(copy.parent(), nullptr);
    line.insertPoint(0, *original);
    line.modifyPoint(0, *original);
    // insertPoint and modifyPoint store copies, so owner still has one child, the original.
    EXPECT_EQ(owner->children().size(), 1);
    // Deleting owner destroys the original but leaves the line's copy.
    delete owner;   // the line's copy lives on
    EXPECT_EQ(line.point(0).name(), "A");
    EXPECT_EQ(line.point(0).parent(), nullptr);
    EXPECT_EQ(copy.name(), "A");
}

// Intermediate arrows every 56 pixels: floor(length / 56) - 1 of them, evenly
// spaced; none on a segment shorter than 112 pixels.
struct arrowCase { const char* name; int from, to; std::vector<int> arrows, none; };
class TrackLineArrows : public TrackLineTest, public ::testing::WithParamInterface<arrowCase> {};

TEST_P(TrackLineArrows, AreSpacedAlongTheSegment) {
    const auto& c = GetParam();
    setPoints({{c.from, 0}, {c.to, 0}});
    draw();
    EXPECT_GT(eastWing({149 + c.from, 99}), 2) << "start arrow";
    EXPECT_GT(eastWing({149 + c.to, 99}), 2) << "end arrow";
    for (int x : c.arrows)
        EXPECT_GT(eastWing({x, 99}), 2) << "arrow at " << x;
    for (int x : c.none)
        EXPECT_EQ(eastWing({x, 99}), 0) << "no arrow at " << x;
    EXPECT_EQ(canvas.at(149, 98), geoviewTest::shadow);   // under the line, beside it
    EXPECT_EQ(canvas.at(149, 100), geoviewTest::shadow);

    line.setShowArrows(false);
    line.setLineName("x");   // rebuilds the path
    draw();
    EXPECT_EQ(eastWing({149 + c.to, 99}), 0);
}

// Length 120 from x 89: floor(120 / 56) - 1 = 1 arrow at the midpoint, 149. Length 168 from 65: 2
// arrows at thirds, 121 and 177. Length 111: floor(1.98) - 1 = 0.
INSTANTIATE_TEST_SUITE_P(, TrackLineArrows, ::testing::Values(
    arrowCase{"Length120", -60, 60, {149}, {119, 179}},
    arrowCase{"Length168", -84, 84, {121, 177}, {149}},
    arrowCase{"Length111", -55, 56, {}, {121, 149, 177}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackLineTest, CrowdedArrowsAreCulledInOrder) {
    // The start arrow at x 149 is kept and the end arrow at 155 is dropped, so earlier arrows win.
    setPoints({{0, 0}, {6, 0}});   // the end arrow's rectangle overlaps the start arrow's
    draw();
    EXPECT_GT(eastWing({149, 99}), 2);
    EXPECT_EQ(eastWing({155, 99}), 0);
}

TEST_F(TrackLineTest, ReversingSwapsTheEndArrows) {
    setPoints({{-60, 0}, {60, 0}});
    draw();
    // Before reversing, the line runs east from 89 to 209, so no arrow at 209 points west.
    EXPECT_EQ(westWing({209, 99}), 0);
    line.reversePoints();
    draw();
    // After reversing, 209 is the start and 89 the end, and both arrows point west.
    EXPECT_GT(westWing({209, 99}), 2);
    EXPECT_GT(westWing({89, 99}), 2);
    EXPECT_EQ(eastWing({209, 99}), 0);
}

TEST_F(TrackLineTest, AnUnprojectedWaypointHidesThePathButNotTheMarkers) {
    setPoints({{-60, 0}, {60, 0}});
    trackLinePoint_t nowhere;
    // coordLL_t is in radians here; 2.0 radians is about 114.6 degrees of latitude.
    nowhere.setPosition(lxgeodesy::coordLL_t(0.05, 2.0));   // latitude beyond the pole
    line.insertPoint(1, nowhere);
    draw();
    // A 4 × 4 white block at pixels 87 to 90 by 97 to 100, all 16 pixels, around waypoint (89,
    // 99).
    EXPECT_EQ(canvas.count(Qt::white, QRect(87, 97, 4, 4)), 16);    // marker of the first
    EXPECT_EQ(canvas.count(Qt::white, QRect(207, 97, 4, 4)), 16);   // marker of the last
    // A waypoint that cannot be projected removes every segment, including the one from the first
    // to the last point.
    EXPECT_EQ(canvas.at(149, 99), geoviewTest::background);         // no segment
    line.removePoint(1);
    draw();
    EXPECT_EQ(canvas.at(149, 99), QColor(Qt::white));
}

// Hits: H is the tested pixel; the nearest waypoint within 10 pixels wins over
// any segment; segment distances are truncated, waypoint distances rounded up.
// By hand: hypot(8, 2) = 8.2 -> 9; hypot(10, 3) = 10.4 -> 11; the diagonal
// (119,139)-(179,59) has length 100 and |s| / 100 = 10.6 at (157,106), 11.4 at (158,106).
struct hitCase { const char* name; offsets_t points; QPoint h; const char* kind; unsigned index; int distance; };
class TrackLineHits : public TrackLineTest, public ::testing::WithParamInterface<hitCase> {};

TEST_P(TrackLineHits, PickTheNearestPointBeforeAnySegment) {
    const auto& c = GetParam();
    setPoints(c.points);
    draw();
    detector.findHit(c.h);
    if (std::string(c.kind) == "none") {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(distance, c.distance);
    // A hit carries exactly one of the two indices; the other must be invalid.
    const QVariant& index = std::string(c.kind) == "point" ? pointIndex : segIndex;
    const QVariant& other = std::string(c.kind) == "point" ? segIndex : pointIndex;
    ASSERT_TRUE(index.isValid());
    EXPECT_EQ(index.toUInt(), c.index);
    EXPECT_FALSE(other.isValid());
}

// Pixel corners (89, 99), (209, 99) and (209, 39).
const offsets_t corner{{-60, 0}, {60, 0}, {60, 60}};
// BeyondTheSegmentEnd is 12 pixels left of point 0, past the segment's end, so nothing is within
// 10. NearerPointWins is 4 pixels from point 0 and 2 from point 1. EqualDistance is 3 from each
// and takes index 0.
INSTANTIATE_TEST_SUITE_P(, TrackLineHits, ::testing::Values(
    hitCase{"SegmentAtTen", corner, {149, 89}, "segment", 0, 10},
    hitCase{"SegmentAtEleven", corner, {149, 88}, "none", 0, 0},
    hitCase{"NinePixelPointBeatsTwoPixelSegment", corner, {201, 97}, "point", 1, 9},
    hitCase{"PointAtTen", corner, {219, 99}, "point", 1, 10},
    hitCase{"PointAtTenPointFour", corner, {219, 102}, "none", 0, 0},
    hitCase{"BeyondTheSegmentEnd", corner, {77, 101}, "none", 0, 0},
    hitCase{"DiagonalTruncatedToTen", {{-30, -40}, {30, 40}}, {157, 106}, "segment", 0, 10},
    hitCase{"DiagonalElevenIsNoHit", {{-30, -40}, {30, 40}}, {158, 106}, "none", 0, 0},
    hitCase{"NearerPointWins", {{0, 0}, {6, 0}}, {153, 99}, "point", 1, 2},
    hitCase{"EqualDistanceLowerIndexWins", {{0, 0}, {6, 0}}, {152, 99}, "point", 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Bearing texts of a hit in the middle of the segment, clockwise from grid north.
struct bearingCase { const char* name; offsets_t points; QPoint h; const char* bearing; };
class TrackLineBearing : public TrackLineTest, public ::testing::WithParamInterface<bearingCase> {};

TEST_P(TrackLineBearing, IsShownWithOneDecimal) {
    setPoints(GetParam().points);
    draw();
    detector.findHit(GetParam().h);
    ASSERT_TRUE(found);
    // The text holds a single bearing row with one decimal.
    EXPECT_EQ(text, std::string("<table><tr><td>Bearing:</td><td></td><td>") + GetParam().bearing + "</td></tr></table>");
}

// Each H lies 4 pixels beside the segment's middle. West is the East segment reversed, giving
// 270.0 rather than 90.0.
INSTANTIATE_TEST_SUITE_P(, TrackLineBearing, ::testing::Values(
    bearingCase{"East", {{-60, 0}, {60, 0}}, {149, 95}, "90.0"},
    bearingCase{"North", {{0, -60}, {0, 60}}, {145, 99}, "0.0"},
    bearingCase{"West", {{60, 0}, {-60, 0}}, {149, 95}, "270.0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackLineTest, WaypointTextNamesUnnamedPointsByNumberAndEscapesNames) {
    setPoints({{-60, 0}, {60, 0}});
    draw();
    // (209, 99) is the second waypoint, so the hit is a point hit.
    detector.findHit({209, 99});
    ASSERT_TRUE(found);
    // Latitude 0.090473136201 deg = 0 deg 5.428 min; longitude 3.000539205520 deg = 3 deg 0.032 min.
    EXPECT_EQ(text, "<table><tr><td><b>Waypoint:</b></td></tr>"
                    "<tr><td>Name:</td><td></td><td>#2</td></tr>"
                    "<tr><td>Latitude:</td><td></td><td align=\"right\">00:05.428 N</td></tr>"
                    "<tr><td>Longitude:</td><td></td><td align=\"right\">003:00.032 E</td></tr></table>");

    line.setLineName("Route <A&B>");
    line.modifyPoint(1, waypoint(60, 0, "<img src=x>"));
    draw();
    detector.findHit({209, 99});
    // rfind at position 0 tests that the text starts with the escaped line name in <big>.
    EXPECT_EQ(text.rfind("<big>Route &lt;A&amp;B&gt;</big><table>", 0), 0u) << text;
    EXPECT_NE(text.find("<td>&lt;img src=x&gt;</td>"), std::string::npos) << text;

    // The text comes back empty while a hit is still found; a missed hit would have left the
    // previous text in place.
    line.setEnableInfo(false);
    detector.findHit({209, 99});
    EXPECT_EQ(text, "");
}

}
