// The vessel item: scale modes, heading turned by convergence, decoration
// order, on-screen test and the hit at the reference point.

#include "canvas.h"
#include "utm31.h"
#include "degrees.h"

#include <lxgeoview2/decoration.h>
#include <lxgeoview2/decorationList.h>
#include <lxgeoview2/edgeBadge.h>
#include <lxgeoview2/history.h>
#include <lxgeoview2/hit.h>
#include <lxgeoview2/hitDetector.h>
#include <lxgeoview2/itemContext.h>
#include <lxgeoview2/layer.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/vesselItem.h>
#include <lxgeoview2/view.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using namespace lxgeoview;

namespace {


// Paints a one-pixel dot at the item position and notes what it was given.
class recorder_t : public decoration_t {
public:
    recorder_t(QColor colour, std::vector<std::string>* log, std::string tag)
        : decoration_t("com.pendrix.geoViewTest/recorder", nullptr), colour_(colour), log_(log), tag_(tag) {}
    void draw(const drawContext_t* context, const itemContext_t& item) override {
        rotation = item.rotation();
        onScreen = item.isOnScreen();
        log_->push_back(tag_);
        const QPoint p = context->coordToPixel(item.position());
        context->painter()->fillRect(p.x(), p.y(), 1, 1, colour_);
    }
    double rotation = -1;
    bool onScreen = true;

private:
    QColor colour_;
    std::vector<std::string>* log_;
    std::string tag_;
};

// A vessel in a UTM 31N model drawn on a 100 x 100 canvas around (x, y).
struct vesselFixture_t {
    vesselFixture_t(double x = geoviewTest::utmCentreX, double y = geoviewTest::utmCentreY, double scale = 1.0)
        : canvas(100, 100, x, y, scale) {
        model.setCoordSystem(geoviewTest::utm31());
        model.rootLayer()->foreground()->addChild(&vessel);
    }
    void draw() {
        auto context = canvas.context();
        vessel.draw(&context);
    }
    geoviewTest::canvas_t canvas;
    model_t model;
    vesselItem_t vessel;
    std::vector<std::string> log;
};

// Point scale factor 0.9996 on the central meridian at the equator
// (echo "3 0" | proj -S +proj=utm +zone=31 +ellps=WGS84 -> k 0.9996).
struct scaleCase {
    const char* name; vesselItem_t::scaleMode_t mode; double viewScale, minimum, maximum, expected;
};
class VesselScale : public ::testing::TestWithParam<scaleCase> {};

TEST_P(VesselScale, FixedOrTrueToScaleWithinLimits) {
    const scaleCase& c = GetParam();
    vesselFixture_t f(geoviewTest::utmCentreX, 0.0, c.viewScale);
    f.vessel.setPosition(1.0, lxgeodesy::coordLL_t(3 * deg, 0.0));
    f.vessel.setHeading(1.0, 0.0);
    f.vessel.setScalingMode(c.mode);
    f.vessel.setFixedScale(1.5);
    f.vessel.setDynamicScale(c.minimum, c.maximum);
    f.draw();
    EXPECT_NEAR(f.vessel.factors().scaleFactor, 0.9996, 1e-9);   // PROJ differentiates numerically
    EXPECT_NEAR(f.vessel.currentScale(), c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(, VesselScale, ::testing::Values(
    scaleCase{"dynamic", vesselItem_t::SCALE_DYNAMIC, 2.0, 0.0, 1e300, 0.4998},   // 0.9996 / 2
    scaleCase{"raisedToMinimum", vesselItem_t::SCALE_DYNAMIC, 2.0, 1.0, 1e300, 1.0},
    scaleCase{"loweredToMaximum", vesselItem_t::SCALE_DYNAMIC, 0.5, 0.0, 1.5, 1.5},
    scaleCase{"fixed", vesselItem_t::SCALE_FIXED, 2.0, 1.0, 1e300, 1.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VesselSettings, DefaultsRejectedLimitsAndQuietModeChange) {
    vesselItem_t vessel;
    EXPECT_EQ(vessel.heading(), 0.0);
    EXPECT_FALSE(vessel.projectedPosition().isSet());
    vessel.setDynamicScale(0.5, 4);
    vessel.setDynamicScale(2, 1);
    vessel.setDynamicScale(-1, 5);
    EXPECT_EQ(vessel.minDynamicScale(), 0.5);
    EXPECT_EQ(vessel.maxDynamicScale(), 4.0);
    QSignalSpy updates(&vessel, &hittable_t::requestUpdate);
    vessel.setScalingMode(vesselItem_t::SCALE_FIXED);
    EXPECT_EQ(updates.count(), 0);
    vessel.setScalingMode(vesselItem_t::SCALE_DYNAMIC);
    EXPECT_EQ(updates.count(), 1);
    vessel.setPosition(0, geoviewTest::utm(0, 0));   // no model: cannot project
    EXPECT_FALSE(vessel.projectedPosition().isSet());
}

TEST(VesselSettingsDeath, ProgrammingErrorsStop) {
    vesselItem_t vessel;
    EXPECT_DEATH(vessel.setFixedScale(0), "fixedScale value \\(0.000000\\) is invalid");
    EXPECT_DEATH(vessel.setMinDynamicScale(-1), "minDynamicScale value \\(-1.000000\\) is invalid");
    EXPECT_DEATH(vessel.decorationList(vesselItem_t::decorationType_t(2)), "Invalid decoration type");
}

// Heading 90 degrees at 45N, 5.828E in UTM 31N, where the convergence is
//   echo "5.828 45" | proj -V +proj=utm +zone=31 +ellps=WGS84 -> 2.00051835 degrees,
// so the symbol turns to grid heading 88 degrees: rotation pi/2 - 87.99948 degrees.
TEST(VesselHeading, IsTurnedByTheGridConvergence) {
    vesselFixture_t f;
    f.vessel.setPosition(0, lxgeodesy::coordLL_t(5.828 * deg, 45 * deg));
    f.canvas.view.center = f.vessel.projectedPosition();
    f.canvas.view.headingChanged = true;
    f.canvas.view.calcXYBounds();
    auto* recorder = new recorder_t(Qt::red, &f.log, "fg");
    f.vessel.decorationList(vesselItem_t::DECORATION_FOREGROUND).addDecoration(recorder);
    f.vessel.setHeading(0, 90 * deg);
    f.draw();
    EXPECT_NEAR(f.vessel.factors().convergence, 2.00051835 * deg, 1e-9);
    EXPECT_NEAR(recorder->rotation, M_PI / 2 - (90 - 2.00051835) * deg, 1e-9);
    EXPECT_TRUE(recorder->onScreen);
    // The bow (15 pixels ahead) points right on the screen, 2 degrees above east.
    const QPoint centre = f.canvas.view.pixelBounds.center();
    EXPECT_EQ(f.canvas.at(centre.x() + 15, centre.y() - 1), QColor(Qt::white));
}

TEST(VesselDecorations, BackgroundUnderTheSymbolForegroundOver) {
    vesselFixture_t f;
    f.vessel.setBrush(QBrush(Qt::white));   // a filled hull covers the reference point
    f.vessel.setPosition(0, geoviewTest::utm(0, 0));
    f.vessel.setHeading(0, 0);
    auto* under = new recorder_t(Qt::red, &f.log, "bg");
    f.vessel.decorationList(vesselItem_t::DECORATION_BACKGROUND).addDecoration(under);
    f.draw();
    const QPoint p = viewContext_t(&f.canvas.view).coordToPixel(f.vessel.projectedPosition());
    EXPECT_EQ(f.canvas.at(p.x(), p.y()), QColor(Qt::white));
    f.vessel.decorationList(vesselItem_t::DECORATION_FOREGROUND).addDecoration(new recorder_t(Qt::blue, &f.log, "fg"));
    f.canvas.clear();
    f.log.clear();
    f.draw();
    EXPECT_EQ(f.canvas.at(p.x(), p.y()), QColor(Qt::blue));
    EXPECT_EQ(f.log, (std::vector<std::string>{"bg", "fg"}));
}

// 1 km east of a 100-pixel view at 1 m/pixel: the symbol is not drawn, its
// decorations are, and an edge badge stands on the right edge.
TEST(VesselDecorations, OffScreenSymbolStillDrawsDecorations) {
    vesselFixture_t f;
    lxgeodesy::coordLL_t east;
    ASSERT_TRUE(geoviewTest::utm31().toStandard(lxgeodesy::coordXY_t(geoviewTest::utmCentreX + 1000, geoviewTest::utmCentreY), east));
    f.vessel.setPosition(0, east);
    f.vessel.setHeading(0, 0);
    auto* recorder = new recorder_t(Qt::red, &f.log, "fg");
    f.vessel.decorationList(vesselItem_t::DECORATION_FOREGROUND).addDecoration(recorder);
    auto* badge = new edgeBadge_t;
    shape_t square;
    QPainterPath path;
    path.addRect(-3, -3, 6, 6);
    square.setPath(path);
    square.setPen(QPen(Qt::NoPen));
    square.setBrush(QBrush(Qt::green));
    badge->setShape(square);
    badge->setScale(1.0);
    f.vessel.decorationList(vesselItem_t::DECORATION_BACKGROUND).addDecoration(badge);
    f.draw();
    EXPECT_FALSE(f.vessel.isOnScreen());
    EXPECT_FALSE(recorder->onScreen);
    EXPECT_EQ(f.canvas.count(Qt::white), 0);
    EXPECT_GT(f.canvas.count(Qt::green, QRect(85, 40, 15, 20)), 0);
    f.vessel.setPosition(0, geoviewTest::utm(0, 0));
    f.canvas.clear();
    f.draw();
    EXPECT_TRUE(f.vessel.isOnScreen());
    EXPECT_GT(f.canvas.count(Qt::white), 0);
}

TEST(VesselDecorations, NothingWithoutAProjectedPosition) {
    vesselFixture_t f;
    auto* recorder = new recorder_t(Qt::red, &f.log, "fg");
    f.vessel.decorationList(vesselItem_t::DECORATION_FOREGROUND).addDecoration(recorder);
    f.vessel.setPosition(0, lxgeodesy::coordLL_t(100 * deg, 0));   // outside zone 31
    f.draw();
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.canvas.count(Qt::white), 0);
}

// The symbol is on screen when some of its outline is: a 100-pixel view at
// 1 m/pixel spans about 50 m either side of its centre (the bottom right
// corner about 49 m east and south). The hull reaches 5 m abeam, 15 m ahead
// and 20 m astern; the plain circle 6.25 m. Outlines wholly inside or clear,
// outlines across an edge, and a turned hull whose bounds cross the corner
// while the hull passes it 5 m off (9.9 m from its centre line at 56 m, 56 m).
struct onScreenCase {
    const char* name; int dx, dy; bool headed; double headingDeg; bool onScreen;
};
class VesselOnScreen : public ::testing::TestWithParam<onScreenCase> {};

TEST_P(VesselOnScreen, WhenSomeOfTheOutlineIsInTheView) {
    const onScreenCase& c = GetParam();
    vesselFixture_t f;
    lxgeodesy::coordLL_t at;
    ASSERT_TRUE(geoviewTest::utm31().toStandard(
        lxgeodesy::coordXY_t(geoviewTest::utmCentreX + c.dx, geoviewTest::utmCentreY + c.dy), at));
    f.vessel.setPosition(0, at);
    if (c.headed)
        f.vessel.setHeading(0, c.headingDeg * deg);
    f.draw();
    EXPECT_EQ(f.vessel.isOnScreen(), c.onScreen);
    EXPECT_EQ(f.canvas.count(Qt::white) > 0, c.onScreen);
}

INSTANTIATE_TEST_SUITE_P(, VesselOnScreen, ::testing::Values(
    onScreenCase{"hullInside", 0, 0, true, 0, true},
    onScreenCase{"hullEastOfTheView", 60, 0, true, 0, false},
    onScreenCase{"hullAcrossTheEastEdge", 48, 0, true, 0, true},
    onScreenCase{"hullNorthOfTheView", 0, 75, true, 0, false},
    onScreenCase{"sternAcrossTheNorthEdge", 0, 65, true, 0, true},
    onScreenCase{"hullTurnedAlongTheCorner", 56, -56, true, 45, false},
    onScreenCase{"bowTurnedIntoTheCorner", 56, -56, true, -45, true},
    onScreenCase{"circleInside", 0, 0, false, 0, true},
    onScreenCase{"circleWestOfTheView", -60, 0, false, 0, false},
    onScreenCase{"circleAcrossTheWestEdge", -53, 0, false, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The vessel and its trail leave the painter as they found it: the layer
// draws them without saving and restoring it.
TEST(VesselDecorations, PainterLeftAsFound) {
    vesselFixture_t f;
    f.vessel.setPosition(0, geoviewTest::utm(0, 0));
    f.vessel.setHeading(0, 30 * deg);
    f.vessel.setBrush(QBrush(Qt::blue));
    auto* trail = new history_t;
    trail->setHistoryDuration(600);
    trail->setColor(Qt::green);
    lxgeodesy::coordLL_t behind;
    ASSERT_TRUE(geoviewTest::utm31().toStandard(
        lxgeodesy::coordXY_t(geoviewTest::utmCentreX - 30, geoviewTest::utmCentreY - 30), behind));
    trail->addPosition(0, behind);
    f.vessel.decorationList(vesselItem_t::DECORATION_BACKGROUND).addDecoration(trail);
    EXPECT_TRUE(f.vessel.restoresPainter());
    EXPECT_TRUE(trail->restoresPainter());
    QPainter& painter = f.canvas.painter;
    painter.setPen(QPen(Qt::yellow, 2));
    painter.setBrush(Qt::cyan);
    painter.translate(3, 4);
    const QTransform transform = painter.worldTransform();
    f.draw();
    EXPECT_EQ(painter.pen(), QPen(Qt::yellow, 2));
    EXPECT_EQ(painter.brush(), QBrush(Qt::cyan));
    EXPECT_EQ(painter.worldTransform(), transform);
    EXPECT_GT(f.canvas.count(Qt::green), 0);   // the trail was drawn
}

// A list whose decorations are all hidden or have nothing to draw (an empty
// trail) is passed by without a draw call; any change of it (a position, a
// decoration shown or added) has it drawn at the next paint.
TEST(VesselDecorations, ListsWithNothingToDrawArePassedByUntilTheyChange) {
    struct blank_t : recorder_t {
        using recorder_t::recorder_t;
        bool hasNothingToDraw() const override { return true; }
    };
    vesselFixture_t f;
    f.vessel.setPosition(0, geoviewTest::utm(0, 0));
    f.vessel.setHeading(0, 0);
    auto* trail = new history_t;
    trail->setHistoryDuration(600);
    trail->setColor(Qt::green);
    decorationList_t& under = f.vessel.decorationList(vesselItem_t::DECORATION_BACKGROUND);
    decorationList_t& over = f.vessel.decorationList(vesselItem_t::DECORATION_FOREGROUND);
    under.addDecoration(trail);
    under.addDecoration(new blank_t(Qt::blue, &f.log, "blank"));
    auto* hidden = new recorder_t(Qt::red, &f.log, "shown");
    hidden->setVisible(false);
    over.addDecoration(hidden);
    const auto paint = [&f] {
        f.log.clear();
        f.canvas.clear();
        f.draw();
    };
    paint();
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.canvas.count(Qt::green), 0);

    lxgeodesy::coordLL_t behind;
    ASSERT_TRUE(geoviewTest::utm31().toStandard(
        lxgeodesy::coordXY_t(geoviewTest::utmCentreX - 30, geoviewTest::utmCentreY - 30), behind));
    trail->addPosition(0, behind);
    hidden->setVisible(true);
    paint();
    EXPECT_GT(f.canvas.count(Qt::green), 0);
    EXPECT_EQ(f.log, (std::vector<std::string>{"blank", "shown"}));

    trail->clear();
    hidden->setVisible(false);
    paint();
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.canvas.count(Qt::green), 0);
    over.addDecoration(new recorder_t(Qt::red, &f.log, "added"));
    paint();
    EXPECT_EQ(f.log, (std::vector<std::string>{"added"}));
}

// A symbol 35 m long at true size, hit only within 10 pixels of the reference point.
struct vesselHitCase { int dx, dy; bool hit; };
class VesselHit : public ::testing::TestWithParam<vesselHitCase> {};

TEST_P(VesselHit, AtTheReferencePointOnly) {
    vesselFixture_t f(geoviewTest::utmCentreX, geoviewTest::utmCentreY, 0.1);
    view_t widget(&f.model);
    f.canvas.view.view = &widget;
    f.vessel.setPosition(0, geoviewTest::utm(0, 0));
    f.vessel.setHeading(0, 0);
    f.vessel.setScalingMode(vesselItem_t::SCALE_DYNAMIC);
    hitDetector_t detector;
    detector.setViewContext(viewContext_t(&f.canvas.view));
    const hittable_t* found = nullptr;
    QObject::connect(&detector, &hitDetector_t::hitDetected, [&](const hit_t* hit) { found = hit ? hit->item() : nullptr; });
    detector.findHit(QPoint(49 + GetParam().dx, 49 + GetParam().dy));
    EXPECT_EQ(found == &f.vessel, GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(, VesselHit, ::testing::Values(
    vesselHitCase{0, 0, true}, vesselHitCase{6, 8, true}, vesselHitCase{0, -11, false},
    vesselHitCase{0, -100, false}));   // on the bow, 10 m ahead at 0.1 m/pixel

}
