// The grid item: interval choice, lines, label texts, ranking, fitting and
// drawing order of the easting/northing, relative and lat/lon grids.

#include "canvas.h"
#include "utm31.h"

#include <lxgeoview2/gridImpl.h>
#include <lxgeoview2/gridItem.h>
#include <lxgeoview2/layer.h>
#include <lxgeoview2/llGridImpl.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/relGridImpl.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/xyGridImpl.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using namespace lxgeoview;
using edge_t = gridItem_t::edge_t;

namespace {

constexpr double feet = 3.2808333333333333;

QStringList texts(const QVector<gridItem_t::label_t>& labels) {
    QStringList out;
    for (const auto& l : labels)
        out << l.text;
    return out;
}

// A grid item in a model, for grid implementations made directly.
struct gridFixture_t {
    gridFixture_t() {
        geoviewTest::ensureApplication();
        model.rootLayer()->background()->addChild(&item);
    }
    model_t model;
    gridItem_t item;
};

// Automatic interval of a distance grid at a scale (units per pixel): the
// display length of 50 pixels (25 for the relative grid), rounded, is raised
// to the next table value; beyond 5000 there is no grid. Hand calculations.
struct intervalCase { const char* name; bool relative; distanceUnit_t unit; double scale, metres; };
class DistanceInterval : public ::testing::TestWithParam<intervalCase> {};

TEST_P(DistanceInterval, ChoosesTheNextRoundDisplayValue) {
    const intervalCase& c = GetParam();
    gridFixture_t f;
    geoviewTest::canvas_t canvas(100, 100, 0, 0, c.scale);
    auto context = canvas.context();
    xyGridImpl_t xy(&f.item);
    relGridImpl_t rel(&f.item);
    distanceGridImpl_t& grid = c.relative ? static_cast<distanceGridImpl_t&>(rel) : xy;
    grid.unit = c.unit;
    grid.unitFactor = c.unit == DISTANCE_METRES ? 1.0 : feet;
    EXPECT_NEAR(grid.currentInterval(&context, c.relative ? 25 : 50), c.metres, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(, DistanceInterval, ::testing::Values(
    intervalCase{"twoMetres", false, DISTANCE_METRES, 2.0, 100},          // 100 m over 50 px
    intervalCase{"twoPointOne", false, DISTANCE_METRES, 2.1, 250},        // 105 m
    intervalCase{"feet", false, DISTANCE_US_SURVEY_FEET, 1.0, 250 / feet}, // 50 m = 164.0417 ft -> 250 ft
    intervalCase{"lastValue", false, DISTANCE_METRES, 100.0, 5000},
    intervalCase{"beyondTable", false, DISTANCE_METRES, 100.02, 0},       // 5001 m
    intervalCase{"relative", true, DISTANCE_METRES, 2.0, 50},             // 50 m over 25 px
    intervalCase{"relativeLast", true, DISTANCE_METRES, 200.0, 5000},
    intervalCase{"relativeBeyond", true, DISTANCE_METRES, 200.04, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Ranking steps for an interval I: the table from I on, else I, 2I, 5I
// (distance grids) or I, 2I, 3I (graticule); priority n - i + 1 of the
// largest step i dividing the value.
struct priorityCase { const char* name; bool graticule; double interval, value; int priority; };
class LabelPriority : public ::testing::TestWithParam<priorityCase> {};

TEST_P(LabelPriority, RoundValuesRankFirst) {
    const priorityCase& c = GetParam();
    const std::vector<double> steps =
        c.graticule ? llGridImpl_t::prioritySteps(c.interval) : distanceGridImpl_t::prioritySteps(c.interval);
    EXPECT_EQ(gridItem_t::gridImpl_t::labelPriority(steps, c.value), c.priority);
}

INSTANTIATE_TEST_SUITE_P(, LabelPriority, ::testing::Values(
    priorityCase{"tableTop", false, 100, 5000, 1}, priorityCase{"thousand", false, 100, 1000, 3},
    priorityCase{"threeHundred", false, 100, 300, 6}, priorityCase{"negative", false, 100, -2500, 2},
    priorityCase{"zero", false, 100, 0, 1}, priorityCase{"lastEntry", false, 5000, 15000, 3},
    priorityCase{"offTable", false, 30, 150, 1}, priorityCase{"offTableTwice", false, 30, 60, 2},
    priorityCase{"noStepDivides", false, 30, 45, 0}, priorityCase{"degrees", true, 15, 300, 1},
    priorityCase{"halfDegree", true, 15, 90, 4}, priorityCase{"degree", true, 15, 60, 3}, priorityCase{"quarter", true, 15, 75, 5},
    priorityCase{"graticuleOffTable", true, 20, 60, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A grid whose labels are placed by hand.
class labelGrid_t : public gridItem_t::gridImpl_t {
public:
    using gridImpl_t::gridImpl_t;
    using gridImpl_t::addLabel;
    bool regenerate(const drawContext_t*) override { return true; }
    QString labelText(double value, edge_t) const override { return QString::number(value); }
    void drawLines(const drawContext_t*) override {}
    QString text = "8888";
};

struct placeCase { edge_t edge; int position; int x, y; };   // x, y in terms of w, h: see below
class LabelPlacement : public ::testing::TestWithParam<placeCase> {};

// The top-left corner: left 6, top 6, right W - w - 7, bottom H - h - 7 from
// the view border; along the edge centred on the position (halves truncated).
TEST_P(LabelPlacement, KeepsSixAndSevenPixelsFromTheBorder) {
    gridFixture_t f;
    geoviewTest::canvas_t canvas(200, 100);
    auto context = canvas.context();
    labelGrid_t grid(&f.item);
    grid.addLabel(&context, GetParam().edge, 1234, GetParam().position, 0);
    const auto& labels = grid.labels(GetParam().edge);
    ASSERT_EQ(labels.size(), 1);
    const QFontMetrics metrics(gridItem_t::gridImpl_t::labelFont(&context));
    const int w = metrics.horizontalAdvance("1234"), h = metrics.height();
    const int x[] = {6, GetParam().position - w / 2, 200 - w - 7};
    const int y[] = {6, GetParam().position - h / 2, 100 - h - 7};
    EXPECT_EQ(labels[0].rect, QRect(x[GetParam().x], y[GetParam().y], w, h));
    EXPECT_EQ(labels[0].text, "1234");
}

INSTANTIATE_TEST_SUITE_P(, LabelPlacement, ::testing::Values(
    placeCase{gridItem_t::EDGE_LEFT, 40, 0, 1}, placeCase{gridItem_t::EDGE_TOP, 90, 1, 0},
    placeCase{gridItem_t::EDGE_RIGHT, 41, 2, 1}, placeCase{gridItem_t::EDGE_BOTTOM, 97, 1, 2}));

TEST(LabelPlacementDeath, NoEdgeIsAProgrammingError) {
    gridFixture_t f;
    geoviewTest::canvas_t canvas(100, 100);
    auto context = canvas.context();
    labelGrid_t grid(&f.item);
    EXPECT_DEATH(grid.addLabel(&context, gridItem_t::EDGE_NONE, 1, 0, 0),
                 "gridImpl_t::addLabel: Cannot draw to EDGE_NONE, use other addLabel");
}

gridItem_t::label_t label(int priority, QRect rect) { return {priority, "x", rect}; }

// Groups of one priority are shown or dropped as a whole.
struct limitCase { const char* name; QVector<gridItem_t::label_t> labels; int limit; };
class LabelLimit : public ::testing::TestWithParam<limitCase> {};

TEST_P(LabelLimit, KeepsTheGroupsThatFit) {
    gridFixture_t f;
    geoviewTest::canvas_t canvas(200, 100);
    auto context = canvas.context();
    EXPECT_EQ(gridItem_t::gridImpl_t::labelPriorityLimit(&context, GetParam().labels), GetParam().limit);
}

INSTANTIATE_TEST_SUITE_P(, LabelLimit, ::testing::Values(
    limitCase{"none", {}, -1},
    limitCase{"thirdGroupOverlaps", {label(1, {10, 10, 20, 10}), label(2, {50, 10, 20, 10}),
                                     label(3, {100, 10, 20, 10}), label(3, {115, 10, 20, 10})}, 2},
    limitCase{"firstGroupOverlaps", {label(1, {10, 10, 20, 10}), label(1, {25, 10, 20, 10})}, -1},
    limitCase{"allFit", {label(1, {10, 10, 20, 10}), label(4, {50, 10, 20, 10})}, 4},
    // The grown rect reaches past the view: skipped, not an overlap.
    limitCase{"outsideIgnored", {label(1, {10, 10, 20, 10}), label(2, {1, 10, 20, 10}), label(2, {190, 10, 20, 10})}, 2},
    limitCase{"touchingWithinThree", {label(1, {10, 10, 20, 10}), label(1, {35, 10, 20, 10})}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Pixels of the label colour (the grid colour made lighter) in an area.
int labelPixels(geoviewTest::canvas_t& canvas, const QColor& gridColour, QRect area = QRect()) {
    return canvas.count(gridColour.lighter(150), area);
}

TEST(LabelDrawing, EndsOfTheEdgeAndTheSharedRegion) {
    gridFixture_t f;
    geoviewTest::canvas_t canvas(300, 100);
    auto context = canvas.context();
    labelGrid_t grid(&f.item);
    grid.color = QColor(0, 100, 0);
    grid.showLabels = true;
    grid.edges[gridItem_t::EDGE_TOP].show = true;
    grid.addLabel(&context, gridItem_t::EDGE_TOP, 11, 20, 1);    // within 15 px of the left end
    grid.addLabel(&context, gridItem_t::EDGE_TOP, 22, 150, 1);
    grid.addLabel(&context, gridItem_t::EDGE_TOP, 33, 250, 1);
    QRegion occupied(QRect(240, 0, 60, 40));                      // taken by an earlier grid
    grid.drawLabels(&context, occupied);
    EXPECT_EQ(labelPixels(canvas, grid.color, QRect(0, 0, 60, 40)), 0);
    EXPECT_GT(labelPixels(canvas, grid.color, QRect(120, 0, 60, 40)), 0);
    EXPECT_EQ(labelPixels(canvas, grid.color, QRect(200, 0, 100, 40)), 0);
    EXPECT_TRUE(occupied.intersects(QRect(150, 10, 1, 1)));
    // The shadow comes first, one pixel down and right.
    EXPECT_GT(canvas.count(geoviewTest::shadow, QRect(120, 0, 60, 40)), 0);
}

TEST(LabelDrawing, EqualPrioritiesKeepTheirOrder) {
    gridFixture_t f;
    geoviewTest::canvas_t canvas(3000, 100);
    auto context = canvas.context();
    labelGrid_t grid(&f.item);
    grid.showLabels = true;
    grid.edges[gridItem_t::EDGE_TOP].show = true;
    for (int i = 0; i < 40; ++i)
        grid.addLabel(&context, gridItem_t::EDGE_TOP, i, 30 + 70 * i, i % 3);
    QRegion occupied;
    grid.drawLabels(&context, occupied);
    const auto& labels = grid.labels(gridItem_t::EDGE_TOP);
    for (int i = 1; i < labels.size(); ++i) {
        ASSERT_LE(labels[i - 1].priority, labels[i].priority);
        if (labels[i - 1].priority == labels[i].priority) {
            EXPECT_LT(labels[i - 1].text.toInt(), labels[i].text.toInt());
        }
    }
}

TEST(GridSettings, ClampsSwitchesAndUpdates) {
    gridFixture_t f;
    QSignalSpy updates(&f.item, &hittable_t::requestUpdate);
    gridItem_t::llGrid_t& ll = f.item.llGrid();
    EXPECT_EQ(ll.fixedInterval(), 30.0);
    ll.setFixedInterval(0);
    EXPECT_EQ(ll.fixedInterval(), 1.0);
    ll.setFixedInterval(1000);
    EXPECT_EQ(ll.fixedInterval(), 600.0);
    gridItem_t::xyGrid_t& xy = f.item.xyGrid();
    xy.setFixedInterval(0.5);
    EXPECT_EQ(xy.fixedInterval(), 1.0);
    xy.setFixedInterval(20000);
    EXPECT_EQ(xy.fixedInterval(), 10000.0);
    EXPECT_EQ(&f.item.xyGrid(), &xy);
    EXPECT_EQ(xy.color(), QColor(Qt::magenta));
    EXPECT_EQ(f.item.relGrid().color(), QColor(0, 191, 255));
    EXPECT_EQ(ll.color(), QColor(0, 255, 96));
    const int before = updates.count();
    xy.setDisplayUnits(DISTANCE_METRES);   // unchanged: still a repaint
    EXPECT_EQ(updates.count(), before + 1);
}

// A fixture drawing the grid item on a canvas around a projected point.
struct drawnGrid_t : gridFixture_t {
    drawnGrid_t(int w, int h, double x, double y, double scale, double heading = 0.0)
        : canvas(w, h, x, y, scale, heading) {}
    void draw() {
        auto context = canvas.context();
        item.draw(&context);
    }
    geoviewTest::canvas_t canvas;
};

// Master switch off, then an edge turned on: the switch comes back.
TEST(GridSettings, ShowingAnEdgeTurnsTheLabelsOn) {
    drawnGrid_t f(300, 300, 0, 0, 2.0);
    gridItem_t::xyGrid_t& xy = f.item.xyGrid();
    xy.setColor(QColor(0, 100, 0));
    xy.showLabels(gridItem_t::EDGE_LEFT, true);
    xy.showLabels(false);
    f.draw();
    EXPECT_EQ(labelPixels(f.canvas, QColor(0, 100, 0)), 0);
    f.canvas.clear();
    xy.showLabels(gridItem_t::EDGE_TOP, false);   // false leaves the switch off
    f.draw();
    EXPECT_EQ(labelPixels(f.canvas, QColor(0, 100, 0)), 0);
    f.canvas.clear();
    xy.showLabels(gridItem_t::EDGE_TOP, true);
    f.draw();
    EXPECT_GT(labelPixels(f.canvas, QColor(0, 100, 0), QRect(0, 0, 300, 40)), 0);   // top
    EXPECT_GT(labelPixels(f.canvas, QColor(0, 100, 0), QRect(0, 40, 60, 220)), 0);  // left
}

// 100 m lines shown in US survey feet: 400 x 400 pixels at 1 m/pixel around
// (0, 0) reach +/-282.5 m, so lines stand at -200 .. 200 m, labelled in feet
// (100 m = 328.0833 ft, printed without decimals). The pixel centre is 199, so
// -200 m east lies at column -1 (no label at the bottom) and +200 m north at
// row -1 (none on the left).
TEST(EastingNorthingGrid, FixedMetresLabelledInFeet) {
    drawnGrid_t f(400, 400, 0, 0, 1.0);
    xyGridImpl_t grid(&f.item);
    grid.autoInterval = false;
    grid.fixedInterval = 100;
    grid.unit = DISTANCE_US_SURVEY_FEET;
    auto context = f.canvas.context();
    ASSERT_TRUE(grid.regenerate(&context));
    EXPECT_EQ(texts(grid.labels(gridItem_t::EDGE_BOTTOM)), QStringList({"-328", "0", "328", "656"}));
    EXPECT_EQ(texts(grid.labels(gridItem_t::EDGE_LEFT)), QStringList({"-656", "-328", "0", "328"}));
    ASSERT_EQ(grid.lines.size(), 10);
    EXPECT_DOUBLE_EQ(grid.lines[0].x1(), -1.0);
    EXPECT_DOUBLE_EQ(grid.lines[1].x1(), 99.0);
    // Not a table value: steps I, 2I, 5I rank 0 first, then I.
    EXPECT_EQ(grid.labels(gridItem_t::EDGE_BOTTOM)[1].priority, 1);
    EXPECT_EQ(grid.labels(gridItem_t::EDGE_BOTTOM)[2].priority, 3);
    EXPECT_FALSE(grid.changed);
}

// The spacing check takes the interval in metres: 10 m fixed, shown in feet
// (32.8 ft), is 20 pixels at 0.5 m/pixel (too close) and 28.6 at 0.35. The
// relative grid checks its spacing the same way.
struct spacingCase { bool relative; distanceUnit_t unit; double scale; bool drawn; };
class DistanceGridSpacing : public ::testing::TestWithParam<spacingCase> {};

TEST_P(DistanceGridSpacing, ComparesPixelsOfTheIntervalInMetres) {
    drawnGrid_t f(100, 100, 0, 0, GetParam().scale);
    xyGridImpl_t xy(&f.item);
    relGridImpl_t rel(&f.item);
    distanceGridImpl_t& grid = GetParam().relative ? static_cast<distanceGridImpl_t&>(rel) : xy;
    grid.autoInterval = false;
    grid.fixedInterval = 10;
    grid.unit = GetParam().unit;
    auto context = f.canvas.context();
    EXPECT_EQ(grid.regenerate(&context), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(, DistanceGridSpacing, ::testing::Values(
    spacingCase{false, DISTANCE_US_SURVEY_FEET, 0.5, false}, spacingCase{false, DISTANCE_US_SURVEY_FEET, 0.35, true},
    spacingCase{false, DISTANCE_METRES, 0.5, false}, spacingCase{false, DISTANCE_METRES, 0.35, true},
    spacingCase{true, DISTANCE_US_SURVEY_FEET, 0.5, false}, spacingCase{true, DISTANCE_US_SURVEY_FEET, 0.35, true}));

TEST(EastingNorthingGrid, TurnsWithTheViewWhileTheRelativeGridDoesNot) {
    drawnGrid_t f(200, 200, 0, 0, 1.0, 30 * M_PI / 180);
    xyGridImpl_t xy(&f.item);
    relGridImpl_t rel(&f.item);
    auto context = f.canvas.context();
    ASSERT_TRUE(xy.regenerate(&context));
    ASSERT_TRUE(rel.regenerate(&context));
    for (const QLineF& line : rel.lines)
        EXPECT_TRUE(line.dx() == 0 || line.dy() == 0);
    const QLineF& first = xy.lines.first();   // a line of constant easting, turned by 30 degrees
    EXPECT_NEAR(std::atan2(std::fabs(first.dx()), std::fabs(first.dy())), 30 * M_PI / 180, 1e-9);
}

// Relative labels give unsigned distances: 400 px at 1 m/px with 25 m lines.
TEST(RelativeGrid, LabelsAreSymmetricAboutTheCentre) {
    drawnGrid_t f(400, 400, 1000, 1000, 1.0);
    relGridImpl_t rel(&f.item);
    auto context = f.canvas.context();
    ASSERT_TRUE(rel.regenerate(&context));
    const auto& top = rel.labels(gridItem_t::EDGE_TOP);
    ASSERT_EQ(top.size(), 17);   // N = floor(400 * 0.5 / 25) = 8
    EXPECT_EQ(top[7].text, "25");
    EXPECT_EQ(top[8].text, "0");
    EXPECT_EQ(top[9].text, "25");
    EXPECT_EQ(top[0].text, "200");
    EXPECT_EQ(rel.lines[8].x1(), 200.0);
    EXPECT_EQ(rel.lines[7].x1(), 175.0);
    EXPECT_EQ(rel.lines[9].x1(), 225.0);
    EXPECT_EQ(top[7].priority, top[9].priority);
}

// The graticule interval from the 50-pixel diagonal, at lon 3, lat 0 of a
// transverse Mercator zone with lon_0=3. Pixels (0, 0) and (50, 50) are
// (-49 s, 49 s) and (s, -s); from
//   echo "<x> <y>" | cs2cs -f %.9f +proj=tmerc +lon_0=3 +ellps=WGS84 +to +proj=longlat +ellps=WGS84
// s=500:   (2.779911666, 0.221568865), (3.004491576, -0.004521847): 13.47', 13.57' -> 15'
// s=10000: (-1.410437210, 4.418163953), (3.089831603, -0.090436835): 270.0', 270.5' -> 300'
// s=12000: (-2.297094445, 5.294808436), (3.107797962, -0.108524143): 324.3' -> none
struct graticuleCase { double scale, minutes; };
class GraticuleInterval : public ::testing::TestWithParam<graticuleCase> {};

TEST_P(GraticuleInterval, FromTheFiftyPixelDiagonal) {
    drawnGrid_t f(100, 100, 0, 0, GetParam().scale);
    f.model.setCoordSystem(geoviewTest::worldZone("test_tm_3", 3));
    llGridImpl_t ll(&f.item);
    auto context = f.canvas.context();
    EXPECT_EQ(ll.currentInterval(&context), GetParam().minutes);
}

INSTANTIATE_TEST_SUITE_P(, GraticuleInterval, ::testing::Values(
    graticuleCase{500, 15}, graticuleCase{10000, 300}, graticuleCase{12000, 0}));

// Across the antimeridian: 200 x 200 pixels at 1 km/pixel around lon 180,
// lat 0 (lon_0=180) show about +/-0.9 degrees. With 30' lines, those past 180
// are labelled with their western longitudes.
TEST(Graticule, LongitudesPastTheAntimeridianReadWest) {
    drawnGrid_t f(200, 200, 0, 0, 1000);
    f.model.setCoordSystem(geoviewTest::worldZone("test_tm_180", 180));
    f.canvas.view.lonMin = 177 * M_PI / 180;   // as the view widens them
    f.canvas.view.lonMax = 183 * M_PI / 180;
    f.canvas.view.latMin = -3 * M_PI / 180;
    f.canvas.view.latMax = 3 * M_PI / 180;
    llGridImpl_t ll(&f.item);
    ll.autoInterval = false;
    auto context = f.canvas.context();
    ASSERT_TRUE(ll.regenerate(&context));
    const QStringList top = texts(ll.labels(gridItem_t::EDGE_TOP));
    EXPECT_TRUE(top.contains(QString::fromUtf8("W179°30'"))) << top.join(" | ").toStdString();
    EXPECT_TRUE(top.contains(QString::fromUtf8("E179°30'"))) << top.join(" | ").toStdString();
    for (const QString& t : top)
        EXPECT_FALSE(t.contains("180°30") || t.contains("181")) << t.toStdString();
    const QStringList left = texts(ll.labels(gridItem_t::EDGE_LEFT));
    EXPECT_TRUE(left.contains(QString::fromUtf8("N00°30'"))) << left.join(" | ").toStdString();
    EXPECT_TRUE(left.contains(QString::fromUtf8("S00°30'"))) << left.join(" | ").toStdString();
    EXPECT_FALSE(ll.path.isEmpty());
}

TEST(Graticule, NothingOnAnInvalidSystem) {
    drawnGrid_t f(100, 100, 0, 0, 1000);
    llGridImpl_t ll(&f.item);
    auto context = f.canvas.context();
    EXPECT_FALSE(ll.regenerate(&context));
}

// The grid asked for first draws its lines last: where a relative line crosses
// an easting/northing line the relative colour shows.
TEST(GridItem, FirstGridDrawsOnTop) {
    for (bool relativeFirst : {true, false}) {
        drawnGrid_t f(100, 100, 0, 0, 1.0);
        if (relativeFirst)
            f.item.relGrid();
        f.item.xyGrid().enableAutoInterval(false);   // 100 m: one line each way through the centre
        f.item.relGrid().setColor(QColor(0, 0, 200));
        f.item.xyGrid().setColor(QColor(200, 0, 0));
        f.canvas.view.boundsChanged = true;
        f.draw();
        // Easting 0 maps to column 49; the relative centre row is 50.
        EXPECT_EQ(f.canvas.at(49, 50), relativeFirst ? QColor(0, 0, 200) : QColor(200, 0, 0));
    }
}

}
