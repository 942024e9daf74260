// Decoration lists, range rings, the history trail and the edge badge, drawn
// into offscreen images.

#include "canvas.h"
#include "utm31.h"

#include <lxgeoview2/decorationList.h>
#include <lxgeoview2/edgeBadge.h>
#include <lxgeoview2/history.h>
#include <lxgeoview2/itemContext.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rangeRing.h>
#include <lxgeoview2/rootLayer.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using namespace lxgeoview;
using geoviewTest::canvas_t;
using geoviewTest::probeItem_t;
using geoviewTest::utm;

namespace {

class DecorationListTest : public ::testing::Test {
protected:
    DecorationListTest() : owner("owner"), list(owner.createDecorationList()) {}
    probeItem_t owner;
    decorationList_t* list;
};

TEST_F(DecorationListTest, AddTwiceRemoveAndDeleteKeepTheListInOrder) {
    QSignalSpy updates(&owner, &hittable_t::requestUpdate);   // the list's updates reach the item
    auto* a = new rangeRing_t;
    auto* b = new history_t;
    auto* c = new edgeBadge_t;
    list->addDecoration(a);
    list->addDecoration(a);
    EXPECT_EQ(updates.count(), 1);
    list->addDecoration(b);
    list->addDecoration(c);
    EXPECT_FALSE(b->isHittable());
    EXPECT_EQ(b->type(), "com.pendrix.geoView/decoration/history");

    list->removeDecoration(b);   // deletes it
    ASSERT_EQ(list->numDecorations(), 2u);
    EXPECT_EQ(list->decoration(0), a);
    EXPECT_EQ(list->decoration(1), c);

    const int before = updates.count();
    delete a;
    ASSERT_EQ(list->numDecorations(), 1u);
    EXPECT_EQ(list->decoration(0), c);
    EXPECT_EQ(updates.count(), before + 1);

    c->setVisible(false);
    EXPECT_EQ(updates.count(), before + 2);
}

TEST_F(DecorationListTest, DecorationsFollowTheOwnersModel) {
    model_t model;
    auto* ring = new rangeRing_t;
    list->addDecoration(ring);
    model.rootLayer()->addChild(&owner);
    EXPECT_EQ(ring->model(), nullptr);   // until the owner passes the change on
    list->updateModel();
    EXPECT_EQ(list->model(), &model);
    EXPECT_EQ(ring->model(), &model);
}

void addToTwoLists() {
    probeItem_t first("first"), second("second");
    auto* ring = new rangeRing_t;
    first.createDecorationList()->addDecoration(ring);
    second.createDecorationList()->addDecoration(ring);
}

TEST(DecorationDeathTest, AddingToASecondListIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(addToTwoLists(), "decorationList_t::lxgeoview::decorationList_t::addDecoration: addDecoration: "
                                  "Attempt to add decoration to more than one list.");
}

// Rings of interval 100 at 2 units per pixel: radii 50, 100 and 150 pixels
// around the item at the view centre, pixel (199, 199) of a 400 x 400 image.
struct ringCase { int radius; bool drawn; };
class RangeRings : public ::testing::TestWithParam<ringCase> {};

TEST_P(RangeRings, AreDrawnAtIntervalOverScalePixels) {
    canvas_t canvas(400, 400, 0.0, 0.0, 2.0);
    rangeRing_t rings;
    rings.addRings(100.0f, 3);
    rings.color(Qt::green);
    itemContext_t item;
    item.setPosition(lxgeodesy::coordXY_t(0.0, 0.0));
    auto context = canvas.context();
    rings.draw(&context, item);
    const int r = GetParam().radius;
    const QColor expected = GetParam().drawn ? QColor(Qt::green) : geoviewTest::background;
    EXPECT_EQ(canvas.at(199 + r, 199), expected);
    EXPECT_EQ(canvas.at(199, 199 - r), expected);
    if (GetParam().drawn) {   // the 3-pixel shadow lies under the ring, visible beside it
        EXPECT_EQ(canvas.at(199 + r - 1, 199), geoviewTest::shadow);
        EXPECT_EQ(canvas.at(199, 199 - r - 1), geoviewTest::shadow);
    }
}

INSTANTIATE_TEST_SUITE_P(, RangeRings, ::testing::Values(
    ringCase{50, true}, ringCase{100, true}, ringCase{150, true}, ringCase{75, false}, ringCase{125, false},
    ringCase{175, false}));

struct ringsNotDrawnCase { const char* name; float interval; unsigned count; double itemX; };
class RangeRingsNotDrawn : public ::testing::TestWithParam<ringsNotDrawnCase> {};

TEST_P(RangeRingsNotDrawn, LeaveTheImageUntouched) {
    canvas_t canvas(100, 100);
    rangeRing_t rings;
    rings.addRings(100.0f, 3);
    rings.addRings(GetParam().interval, GetParam().count);   // replaces the rings
    itemContext_t item;
    item.setPosition(lxgeodesy::coordXY_t(GetParam().itemX, 0.0));
    auto context = canvas.context();
    rings.draw(&context, item);
    EXPECT_EQ(canvas.count(geoviewTest::background), 100 * 100);
}

INSTANTIATE_TEST_SUITE_P(, RangeRingsNotDrawn, ::testing::Values(
    ringsNotDrawnCase{"CountZero", 10.0f, 0, 0.0},
    ringsNotDrawnCase{"ViewOutsideTheLargestRing", 50.0f, 2, 1000.0},
    ringsNotDrawnCase{"ViewInsideTheSmallestRing", 500.0f, 2, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// History with duration 60 at the centre of UTM 31N, one pixel per metre: the
// positions sit at pixels 60 apart on the row of the centre (149, 99).
struct historyCase { const char* name; std::vector<double> times; std::vector<bool> kept; };
class History : public ::testing::TestWithParam<historyCase> {};

TEST_P(History, KeepsPositionsYoungerThanTheDuration) {
    model_t model;
    model.setCoordSystem(geoviewTest::utm31());
    probeItem_t owner("owner");
    model.rootLayer()->addChild(&owner);
    decorationList_t* list = owner.createDecorationList();
    auto* history = new history_t;
    history->setColor(Qt::green);
    list->addDecoration(history);
    const int offsets[] = {-60, 0, 60};
    const auto& c = GetParam();
    for (size_t i = 0; i < c.times.size(); ++i)
        history->addPosition(c.times[i], utm(offsets[i], 0));

    canvas_t canvas(300, 200, geoviewTest::utmCentreX, geoviewTest::utmCentreY, 1.0);
    itemContext_t item;
    auto context = canvas.context();
    list->draw(&context, item);
    for (size_t i = 0; i < c.kept.size(); ++i) {
        const int x = 149 + offsets[i];
        EXPECT_EQ(canvas.count(Qt::green, QRect(x - 1, 98, 3, 3)), c.kept[i] ? 9 : 0) << "position " << i;
        EXPECT_EQ(canvas.at(x - 2, 97), c.kept[i] ? geoviewTest::shadow : geoviewTest::background);
    }
}

INSTANTIATE_TEST_SUITE_P(, History, ::testing::Values(
    historyCase{"OldestDropped", {0, 30, 61}, {false, true, true}},
    historyCase{"ExactlyDurationOldStays", {0, 30, 60}, {true, true, true}},
    historyCase{"OneRecordDrawsItsSquares", {0}, {true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HistoryTrail, JoinsPositionsAndReprojectsWhenTheSystemChanges) {
    model_t model;
    probeItem_t owner("owner");
    model.rootLayer()->addChild(&owner);
    decorationList_t* list = owner.createDecorationList();
    auto* history = new history_t;
    history->setColor(Qt::green);
    list->addDecoration(history);
    history->addPosition(0, utm(-60, 0));
    history->addPosition(1, utm(60, 0));

    canvas_t canvas(300, 200, geoviewTest::utmCentreX, geoviewTest::utmCentreY, 1.0);
    itemContext_t item;
    auto context = canvas.context();
    list->draw(&context, item);   // no coordinate system: nothing can be projected
    EXPECT_EQ(canvas.count(Qt::green), 0);

    // Records newer than every projected one are projected at the next paint.
    model.setCoordSystem(geoviewTest::utm31());
    list->draw(&context, item);
    EXPECT_EQ(canvas.at(149, 99), QColor(Qt::green));   // the line between the two
    EXPECT_EQ(canvas.count(Qt::green, QRect(88, 98, 3, 3)), 9);

    // Projected records keep their projection until the paint that reports a
    // changed system; zone 32 puts them some 660 km west, off the view.
    model.setCoordSystem(lxgeodesy::coordSystemXY_t(lxgeodesy::getCoordSystem(lxgeodesy::DATUM_WGS84, "utm_32n")));
    canvas.clear();
    list->draw(&context, item);
    EXPECT_EQ(canvas.count(Qt::green, QRect(88, 98, 3, 3)), 9);
    canvas.view.coordSystemChanged = true;
    canvas.clear();
    list->draw(&context, item);
    EXPECT_EQ(canvas.count(Qt::green), 0);

    QSignalSpy updates(history, &hittable_t::requestUpdate);
    history->setHistoryDuration(60);
    history->setColor(Qt::green);
    EXPECT_EQ(updates.count(), 0);
    history->setHistoryDuration(30);
    EXPECT_EQ(updates.count(), 1);
}

// A badge symbol of an 8 x 8 square, radius ceil(hypot(4, 4)) = 6 at scale 1,
// in a 200 x 100 view whose centre pixel is (99, 49): the inset edges lie at
// x 6 and 194, y 6 and 94.
struct badgeCase { const char* name; double itemX, itemY; QPointF at; };
class EdgeBadge : public ::testing::TestWithParam<badgeCase> {};

TEST_P(EdgeBadge, SitsOnTheInsetEdgeTowardsTheItem) {
    canvas_t canvas(200, 100);
    edgeBadge_t badge;
    shape_t symbol;
    QPainterPath square;
    square.addRect(-4, -4, 8, 8);
    symbol.setPath(square);
    symbol.setPen(QPen(Qt::NoPen));
    symbol.setBrush(QBrush(Qt::green));
    badge.setShape(symbol);
    badge.setScale(1.0);
    itemContext_t item;
    item.setPosition(lxgeodesy::coordXY_t(GetParam().itemX, GetParam().itemY));
    item.setRotation(M_PI / 2);
    auto context = canvas.context();
    badge.draw(&context, item);
    const QPointF centre = canvas.centroid(Qt::green);
    // Within 2 pixels: the badge point is truncated to a whole pixel.
    EXPECT_NEAR(centre.x(), GetParam().at.x(), 2.0);
    EXPECT_NEAR(centre.y(), GetParam().at.y(), 2.0);

    canvas.clear();
    item.setIsOnScreen(true);
    badge.draw(&context, item);
    EXPECT_EQ(canvas.count(Qt::green), 0);
}

INSTANTIATE_TEST_SUITE_P(, EdgeBadge, ::testing::Values(
    badgeCase{"Right", 5000.0, 0.0, {194.0, 49.0}},
    badgeCase{"Left", -5000.0, 0.0, {6.0, 49.0}},
    badgeCase{"Top", 0.0, 5000.0, {99.0, 6.0}},
    badgeCase{"Bottom", 0.0, -5000.0, {99.0, 94.0}}),
    [](const auto& info) { return std::string(info.param.name); });

}
