// Hit detection, the selection and the action table.

#include "canvas.h"

#include <lxgeoview2/actionTable.h>
#include <lxgeoview2/hit.h>
#include <lxgeoview2/hitContext.h>
#include <lxgeoview2/hitDetector.h>
#include <lxgeoview2/layer.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/selectionModel.h>
#include <lxgeoview2/view.h>

#include <QAction>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace lxgeoview;
using geoviewTest::canvas_t;
using geoviewTest::probeItem_t;

namespace {

// Distance in pixels from the tested pixel: ceil of the Euclidean distance,
// -1 beyond 10 pixels (hand calculation: hypot(6,8) = 10, hypot(7,8) = 10.63).
struct distanceCase { int dx, dy, distance; };
class HitDistance : public ::testing::TestWithParam<distanceCase> {};

TEST_P(HitDistance, IsTheCeilingWithinTenPixels) {
    canvas_t canvas(100, 100);
    hitContext_t context(canvas.context());
    context.setPixelHit(QPoint(40, 50));
    const auto& c = GetParam();
    // Pixel (40+dx, 50+dy) maps to x = 40+dx−49 = −9+dx and y = 49−(50+dy) = −1−dy, so projected y
    // grows upwards while pixel y grows downwards, and both calls must give the same distance.
    EXPECT_EQ(context.hitDistanceFromPixel(QPoint(40 + c.dx, 50 + c.dy)), c.distance);
    // The same through projected coordinates (scale 1, centre at pixel (49, 49)).
    EXPECT_EQ(context.hitDistanceFromCoord(lxgeodesy::coordXY_t(-9 + c.dx, -1 - c.dy)), c.distance);
}

// Cases cover both signs and both axes: (1,1) gives hypot 1.41, rounded up to 2; (−7,−7) gives
// 9.90, rounded up to 10; (11,0) and (7,8) lie just past 10 and give −1.
INSTANTIATE_TEST_SUITE_P(, HitDistance, ::testing::Values(
    distanceCase{0, 0, 0}, distanceCase{1, 1, 2}, distanceCase{10, 0, 10}, distanceCase{0, -10, 10},
    distanceCase{6, 8, 10}, distanceCase{11, 0, -1}, distanceCase{7, 8, -1}, distanceCase{-7, -7, 10}));

// Fixture with a 100×100 canvas whose view points at a view_t on the test's model, so the detector
// searches that model's tree. Every search ends in hitDetected, whose slot stores the winner.
class DetectorTest : public ::testing::Test {
protected:
    DetectorTest() : canvas(100, 100), widget(&model) {
        canvas.view.view = &widget;
        detector.setViewContext(viewContext_t(&canvas.view));
        // The slot runs once per findHit. The hit may be null when nothing was accepted, so found
        // is reset on every search.
        QObject::connect(&detector, &hitDetector_t::hitDetected, [this](const hit_t* hit) {
            found = hit;
            // Both the hit and its context are checked for null, and (−1,−1) records that no pixel
            // was available.
            const hitContext_t* context = hit ? hit->context() : nullptr;
            pixelDuringSignal = context ? context->pixelHit() : QPoint(-1, -1);
        });
    }
    // An item in the root layer that offers hits with the given distances.
    probeItem_t* offer(std::vector<int> distances, layer_t* layer = nullptr) {
        // The model is passed as the third constructor argument, which is how anchoredItem_t
        // forwards its QObject parent.
        auto* item = new probeItem_t("p", nullptr, &model);
        // The lambda copies the distances and runs on every search, adding one hit per entry, so
        // one item can offer several competing hits.
        item->hits = [item, distances](hitDetector_t* detector) {
            for (int d : distances)
                detector->addHit(new hit_t(item, d));
        };
        (layer ? layer : static_cast<layer_t*>(model.rootLayer()))->addChild(item);
        return item;
    }
    canvas_t canvas;
    model_t model;
    view_t widget;
    hitDetector_t detector;
    const hit_t* found = nullptr;
    QPoint pixelDuringSignal;   // the hit context lives only while the signal runs
};

struct acceptCase { int distance; bool accepted; };
class HitAcceptance : public DetectorTest, public ::testing::WithParamInterface<acceptCase> {};

// Boundary values: 0 and 10 are the inclusive ends of the accepted range, and 11 and the "out of
// range" value −1 must both leave found null.
TEST_P(HitAcceptance, OnlyDistancesZeroToTenAreKept) {
    probeItem_t* item = offer({GetParam().distance});
    detector.findHit(QPoint(10, 10));
    if (GetParam().accepted) {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->item(), item);
        EXPECT_EQ(found->distance(), GetParam().distance);
    } else {
        EXPECT_EQ(found, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(, HitAcceptance, ::testing::Values(
    acceptCase{10, true}, acceptCase{0, true}, acceptCase{11, false}, acceptCase{-1, false}));

// Distance 4 is offered by both first and second, and first wins, so a later hit of equal distance
// never replaces the current best. Distance 5 from the third item loses to both.
TEST_F(DetectorTest, NearestWinsAndTiesGoToTheFirstAdded) {
    probeItem_t* first = offer({7, 4});
    probeItem_t* second = offer({4, 9});
    offer({5});
    detector.findHit(QPoint(10, 10));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->item(), first);
    EXPECT_EQ(found->distance(), 4);

    offer({2}, model.rootLayer()->background());   // searched first, but farther than nothing
    // Replacing the callback makes second offer 1, which is nearer than the background item's 2,
    // so second wins even though the background layer is searched earlier.
    second->hits = [second](hitDetector_t* d) { d->addHit(new hit_t(second, 1)); };
    detector.findHit(QPoint(10, 10));
    EXPECT_EQ(found->item(), second);
}

// Each of the three items offers distance 1, which would be accepted, so null here proves that the
// hidden item, the item in a hidden layer and the unhittable item are each skipped.
TEST_F(DetectorTest, HiddenAndUnhittableItemsAreSkipped) {
    probeItem_t* hidden = offer({1});
    hidden->setVisible(false);
    auto* layer = new layer_t(&model);
    model.rootLayer()->addChild(layer);
    offer({1}, layer);
    layer->setVisible(false);
    probeItem_t* unhittable = offer({1});
    unhittable->setHittable(false);
    detector.findHit(QPoint(10, 10));
    EXPECT_EQ(found, nullptr);
}

TEST_F(DetectorTest, EmptyTreeGivesNullAndDropsThePreviousBest) {
    probeItem_t* item = offer({3});
    detector.findHit(QPoint(10, 10));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(pixelDuringSignal, QPoint(10, 10));
    // The QPointer turns null when the next search destroys the previous winner, which is checked
    // on the last line.
    QPointer<const hit_t> previous(found);
    EXPECT_EQ(found->context(), nullptr);   // the search is over
    // No search property was set on this hit, so reading one gives an invalid QVariant.
    EXPECT_FALSE(found->hitProperty("pointIndex").isValid());

    delete item;
    QSignalSpy detected(&detector, &hitDetector_t::hitDetected);
    // Only the root's own background and foreground layers remain. The search still signals
    // exactly once, with null.
    detector.findHit(QPoint(10, 10));
    ASSERT_EQ(detected.count(), 1);
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(previous.isNull());
}

// Hit properties are stored as Qt dynamic properties under the "_lxgeoview_hit_" prefix, and a hit
// built outside any search has no context.
TEST_F(DetectorTest, HitPropertiesUseTheirOwnPrefix) {
    hit_t hit(nullptr, 0);
    hit.hitProperty("pointIndex", 3u);
    EXPECT_EQ(hit.property("_lxgeoview_hit_pointIndex").toUInt(), 3u);
    EXPECT_EQ(hit.hitProperty("pointIndex").toUInt(), 3u);
    EXPECT_EQ(hit.context(), nullptr);
}

// The selection keeps a's duplicate entries in their order. Deleting a removes both entries
// without emitting selectionChanged, so the count stays 1.
TEST(SelectionModel, DuplicatesKeptAndDestroyedItemsDropSilently) {
    selectionModel_t selection;
    auto* a = new probeItem_t("a");
    probeItem_t b("b");
    QSignalSpy changed(&selection, &selectionModel_t::selectionChanged);
    selection.setSelection({a, &b, a});
    EXPECT_EQ(selection.selected(), (std::list<const item_t*>{a, &b, a}));
    delete a;
    EXPECT_EQ(selection.selected(), (std::list<const item_t*>{&b}));
    EXPECT_EQ(changed.count(), 1);

    // The cast chooses the single-item overload. A null item clears the selection and still emits.
    selection.setSelection(static_cast<const item_t*>(nullptr));
    EXPECT_TRUE(selection.selected().empty());
    EXPECT_EQ(changed.count(), 2);
    selection.setSelection(&b);
    selection.clearSelection();
    // setSelection(&b) and clearSelection() each emit, taking the count from 2 to 4.
    EXPECT_EQ(changed.count(), 4);
}

// Registering under a group name that already exists opens a second group. actions() joins the
// groups with one separator between them and none at either end, so a, b, separator, c gives four
// entries.
TEST(ActionTable, GroupsAreSeparatedAndRemovedWhenEmpty) {
    geoviewTest::ensureApplication();
    QAction a("a"), b("b"), c("c");
    actionTable_t table;
    const std::string type = "com.pendrix.geoView/trackLine";
    table.registerActions(type, "edit", {&a, &b});
    EXPECT_EQ(table.actions(type), (std::list<QAction*>{&a, &b}));

    table.registerActions(type, "edit", {&c});   // same name: a second group
    std::list<QAction*> both = table.actions(type);
    ASSERT_EQ(both.size(), 4u);
    int separators = 0;
    // The bool from isSeparator() adds 0 or 1.
    for (QAction* action : both)
        separators += action->isSeparator();
    EXPECT_EQ(separators, 1);
    EXPECT_FALSE(both.front()->isSeparator());
    EXPECT_FALSE(both.back()->isSeparator());

    // Unregistering with a group name removes the listed actions from every group of that name.
    // The emptied group is dropped together with its separator.
    table.unregisterActions(type, "edit", {&a, &c});   // visits both groups
    EXPECT_EQ(table.actions(type), (std::list<QAction*>{&b}));
    // A group name that was never registered leaves b in place.
    table.unregisterActions(type, "other", {&b});
    EXPECT_EQ(table.actions(type), (std::list<QAction*>{&b}));
    table.unregisterActions(type, "edit", {&b});
    EXPECT_TRUE(table.actions(type).empty());
    // A type with no registrations gives an empty list.
    EXPECT_TRUE(table.actions("com.pendrix.geoView/layer").empty());
}

}

namespace {

// An item hit within the radius of one projected point, or of a segment's
// bounding rectangle, or (without bounds) of that point all the same.
class anchoredItem_t : public probeItem_t {
public:
    // The point and unbounded kinds hit identically; they differ only in whether hitBounds reports
    // a rectangle.
    enum kind_t { point, box, unbounded };
    anchoredItem_t(kind_t kind, lxgeodesy::coordXY_t a, lxgeodesy::coordXY_t b, QObject* parent)
        : probeItem_t("a", nullptr, parent), kind_(kind), a_(a), b_(b) {
        at = a;
    }
    // The anchor is tried first. A box that is out of range at its anchor is measured from the
    // rectangle point nearest the searched coordinate; for example, an x range of 0..20 with a
    // search at x 30 clamps to x 20.
    void findHits(hitDetector_t* detector) const override {
        const hitContext_t* c = detector->hitContext();
        int distance = c->hitDistanceFromCoord(a_);
        if (kind_ == box && distance < 0) {
            // The rectangle's point nearest to the searched position.
            const QRectF r = QRectF(QPointF(a_.x, a_.y), QPointF(b_.x, b_.y)).normalized();
            const lxgeodesy::coordXY_t& h = c->coordHit();
            distance = c->hitDistanceFromCoord(lxgeodesy::coordXY_t(std::clamp(h.x, r.left(), r.right()),
                                                                    std::clamp(h.y, r.top(), r.bottom())));
        }
        // −1 means out of range, so only non-negative distances become hits.
        if (distance >= 0)
            detector->addHit(new hit_t(this, distance));
    }
    // The unbounded kind reports no rectangle while still producing hits, so the index must find
    // items it cannot place. A point reports a zero-size rectangle at its anchor.
    bool hitBounds(QRectF& bounds) const override {
        if (kind_ == unbounded)
            return false;
        bounds = kind_ == point ? QRectF(a_.x, a_.y, 0, 0) : QRectF(QPointF(a_.x, a_.y), QPointF(b_.x, b_.y));
        return true;
    }

private:
    kind_t kind_;
    lxgeodesy::coordXY_t a_, b_;
};

// Keeps every accepted hit of a search, in the order they were added.
class recordingDetector_t : public hitDetector_t {
public:
    // Filled on every search with the item and distance of each accepted hit, in hitList() order.
    std::vector<std::pair<const hittable_t*, int>> hits;

private:
    // Called when a search ends to choose the winner. The const_cast lets this const method record
    // the list, and the strict < keeps the first of equal distances, as in the tie test above.
    const hit_t* bestHit() const override {
        auto& self = const_cast<recordingDetector_t&>(*this);
        self.hits.clear();
        const hit_t* best = nullptr;
        for (const hit_t* hit : hitList()) {
            self.hits.emplace_back(hit->item(), hit->distance());
            if (!best || hit->distance() < best->distance())
                best = hit;
        }
        return best;
    }
};

}

// Random scenes: the index finds exactly the hits of the full walk, in the
// same order, at any scale and orientation, with hidden items, items without
// bounds and items of every size.
TEST(HitIndex, FindsWhatTheFullWalkFindsOnRandomScenes) {
    geoviewTest::ensureApplication();
    // The fixed seed makes every scene and every queried pixel the same on each run.
    std::mt19937 random(20);
    std::uniform_real_distribution<double> coord(-500.0, 500.0);
    for (int scene = 0; scene < 6; ++scene) {
        model_t model;
        view_t widget(&model);
        auto* layer = new layer_t(&model);
        model.rootLayer()->addChild(layer);
        // Scenes grow from 600 to 2600 items in steps of 400.
        const int n = 600 + 400 * scene;
        for (int i = 0; i < n; ++i) {
            const lxgeodesy::coordXY_t a(coord(random), coord(random));
            // Of the 20 values of pick, 0–15 make points, 16–18 make boxes and 19 makes an
            // unbounded item. pick 18 gives a box up to 400 units across, the others up to 20.
            const int pick = int(random() % 20);
            const auto kind = pick < 16 ? anchoredItem_t::point : pick < 19 ? anchoredItem_t::box : anchoredItem_t::unbounded;
            const double size = pick == 18 ? 400.0 : 20.0;
            // coord/500 lies in ±1, so b is offset from a by at most size on each axis.
            const lxgeodesy::coordXY_t b(a.x + size * (coord(random) / 500.0), a.y + size * (coord(random) / 500.0));
            auto* item = new anchoredItem_t(kind, a, b, layer);
            layer->addChild(item);
            // About one item in ten is hidden.
            if (random() % 10 == 0)
                item->setVisible(false);
        }
        // Per scene, two random values within ±100 are passed, then 0.25 + 0.5·scene (0.25 up to
        // 2.75) and 0.7·scene.
        canvas_t canvas(200, 200, coord(random) * 0.2, coord(random) * 0.2, 0.25 + scene * 0.5, scene * 0.7);
        canvas.view.view = &widget;
        recordingDetector_t detector;
        detector.setViewContext(viewContext_t(&canvas.view));
        for (int q = 0; q < 300; ++q) {
            const QPoint pixel(int(random() % 200), int(random() % 200));
            // The switch belongs to layer_t as a whole. Each pixel is searched first by the full
            // walk and then through the index, and the walked list is copied because the second
            // search clears detector.hits.
            layer_t::setHitIndexEnabled(false);
            detector.findHit(pixel);
            const auto walked = detector.hits;
            layer_t::setHitIndexEnabled(true);
            detector.findHit(pixel);
            ASSERT_EQ(detector.hits, walked) << "scene " << scene << " pixel " << pixel.x() << "," << pixel.y();
        }
    }
}
