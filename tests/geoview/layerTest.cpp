// The item tree: order, re-parenting, update propagation, the root layer's
// cache and visibility, drawn into offscreen images.

#include "canvas.h"

#include <lxgeoview2/layer.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace lxgeoview;
using geoviewTest::canvas_t;
using geoviewTest::probeItem_t;

namespace {

// Builds a vector so that children() can be compared with a braced list.
std::vector<item_t*> list(std::initializer_list<item_t*> items) { return items; }

// root is initialised from model, which is declared before it, so the pointer is valid. Probe
// items given &log append their name to log when drawn.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { geoviewTest::ensureApplication(); }
    model_t model;
    rootLayer_t* root = model.rootLayer();
    std::vector<std::string> log;
};

// New children go between the background and foreground layers, a reorder cannot move those two
// layers from the ends, and removing either one fails. A removed child loses its model.
TEST_F(ModelTest, RootKeepsBackgroundFirstAndForegroundLast) {
    layer_t a, b;
    EXPECT_TRUE(root->addChild(&a));
    EXPECT_TRUE(root->addChild(&b));
    layer_t* B = root->background();
    layer_t* F = root->foreground();
    EXPECT_EQ(root->children(), list({B, &a, &b, F}));

    root->reorderChildren({F, &b, &a, B});
    EXPECT_EQ(root->children(), list({B, &b, &a, F}));

    EXPECT_FALSE(root->removeChild(B));
    EXPECT_FALSE(root->removeChild(F));
    EXPECT_TRUE(root->removeChild(&b));
    EXPECT_EQ(root->children(), list({B, &a, F}));
    EXPECT_EQ(a.model(), &model);
    EXPECT_EQ(b.model(), nullptr);
}

// All probes draw at the same place, so the pixel at (19,19) shows whichever probe was drawn last.
TEST_F(ModelTest, DrawsBackgroundThenRootItemsThenForeground) {
    probeItem_t back("B", &log), a("a", &log), b("b", &log), front("F", &log);
    root->background()->addChild(&back);
    root->foreground()->addChild(&front);
    root->addChild(&a);
    root->addChild(&b);
    a.colour = Qt::green;
    b.colour = Qt::blue;
    front.colour = Qt::yellow;
    canvas_t canvas(40, 40);
    auto context = canvas.context();
    model.draw(&context);
    EXPECT_EQ(log, (std::vector<std::string>{"B", "a", "b", "F"}));
    EXPECT_EQ(canvas.at(19, 19), QColor(Qt::yellow));   // the foreground lies on top

    log.clear();
    root->reorderChildren({&b, &a});
    root->foreground()->removeChild(&front);
    // Setting boundsChanged makes the next draw rebuild the cache instead of reusing it, as
    // CacheTest shows.
    canvas.view.boundsChanged = true;
    canvas.clear();
    model.draw(&context);
    // The foreground item is gone and b now comes before a, so a's green ends on top.
    EXPECT_EQ(log, (std::vector<std::string>{"B", "b", "a"}));
    EXPECT_EQ(canvas.at(19, 19), QColor(Qt::green));
}

// Listed items come first in the given order, and a repeated entry counts once. Unlisted children
// follow in their old order, and x is taken away from other.
TEST_F(ModelTest, PartialReorderKeepsTheOthersAndTakesForeignItems) {
    layer_t layer, other;
    probeItem_t a("a"), b("b"), c("c"), x("x");
    for (item_t* item : {&a, &b, &c})
        layer.addChild(item);
    other.addChild(&x);
    layer.reorderChildren({&c, &x, &c});
    EXPECT_EQ(layer.children(), list({&c, &x, &a, &b}));
    EXPECT_EQ(x.parentItem(), &layer);
    EXPECT_EQ(other.numChildren(), 0u);
}

// The root layer reorders inside its own addChild; taking a foreign item in
// the middle of a reorder must not splice the outer list.
TEST_F(ModelTest, RootReorderTakesAForeignItemAndKeepsCountAndListInStep) {
    layer_t a, b, c;
    for (item_t* item : {&a, &b, &c})
        root->addChild(item);
    layer_t other;
    probeItem_t x("x");
    other.addChild(&x);
    // The same partial reorder on the root keeps B and F at the ends, and the cached count must
    // still match the list.
    root->reorderChildren({&c, &x, &a});
    layer_t* B = root->background();
    layer_t* F = root->foreground();
    EXPECT_EQ(root->children(), list({B, &c, &x, &a, &b, F}));
    EXPECT_EQ(root->numChildren(), root->children().size());
    EXPECT_EQ(x.parentItem(), root);
    EXPECT_EQ(other.numChildren(), 0u);
}

TEST_F(ModelTest, MovingAnItemRemovesItFromItsLayerAndGivesItTheNewModel) {
    layer_t first;
    model_t otherModel;
    layer_t second;
    otherModel.rootLayer()->addChild(&second);
    probeItem_t item("i");
    first.addChild(&item);
    // Moving the item out of first makes first emit one update. The item itself emits one for its
    // change of model.
    QSignalSpy firstUpdates(&first, &hittable_t::requestUpdate);
    QSignalSpy modelChanges(&item, &hittable_t::requestUpdate);

    EXPECT_TRUE(second.addChild(&item));
    EXPECT_EQ(first.numChildren(), 0u);
    EXPECT_EQ(item.parentItem(), &second);
    EXPECT_EQ(item.model(), &otherModel);
    EXPECT_EQ(firstUpdates.count(), 1);
    EXPECT_EQ(modelChanges.count(), 1);

    // Either entry point gives the same tree.
    item.setParentItem(&first);
    EXPECT_EQ(first.children(), list({&item}));
    EXPECT_EQ(second.numChildren(), 0u);
    // first belongs to no model, so the move back clears the item's model.
    EXPECT_EQ(item.model(), nullptr);
}

// A second add still returns true but adds no entry and no connection: one pen change gives one
// update. Null is refused by both calls, while removing a non-child returns true and changes
// nothing.
TEST_F(ModelTest, AddingTwiceKeepsOneEntryAndOneConnection) {
    layer_t layer;
    probeItem_t item("i");
    EXPECT_TRUE(layer.addChild(&item));
    EXPECT_TRUE(layer.addChild(&item));
    EXPECT_EQ(layer.numChildren(), 1u);
    QSignalSpy updates(&layer, &hittable_t::requestUpdate);
    item.setPen(QPen(Qt::red));
    EXPECT_EQ(updates.count(), 1);
    EXPECT_FALSE(layer.addChild(nullptr));
    EXPECT_FALSE(layer.removeChild(nullptr));
    probeItem_t stranger("s");
    EXPECT_TRUE(layer.removeChild(&stranger));
    EXPECT_EQ(layer.numChildren(), 1u);
}

TEST_F(ModelTest, UpdatesEmittedOnlyOnChange) {
    probeItem_t item("i");
    root->addChild(&item);
    QSignalSpy updates(&item, &hittable_t::requestUpdate);
    QSignalSpy modelUpdates(&model, &model_t::requestUpdate);
    // Setting visibility to its current value emits nothing. setPen and setBrush with the item's
    // current values each emit, so three calls give 3, and the model relays each one.
    item.setVisible(true);
    EXPECT_EQ(updates.count(), 0);
    item.setVisible(false);
    item.setPen(item.pen());
    item.setBrush(item.brush());
    EXPECT_EQ(updates.count(), 3);
    EXPECT_EQ(modelUpdates.count(), 3);
    item.setParentItem(root);   // same parent, same model: nothing
    EXPECT_EQ(updates.count(), 3);
}

// Deleting a layer clears each child's parent and model. The root's count of 2 is just its
// background and foreground.
TEST_F(ModelTest, DestroyedLayerLeavesItsChildrenWithoutParentOrModel) {
    probeItem_t a("a"), b("b");
    auto* layer = new layer_t;
    root->addChild(layer);
    layer->addChild(&a);
    layer->addChild(&b);
    EXPECT_EQ(b.model(), &model);
    delete layer;
    EXPECT_EQ(a.parentItem(), nullptr);
    EXPECT_EQ(b.model(), nullptr);
    EXPECT_EQ(root->numChildren(), 2u);

    auto* item = new probeItem_t("gone");
    root->addChild(item);
    // A deleted child is removed from its layer without a removeChild call.
    delete item;
    EXPECT_EQ(root->numChildren(), 2u);
}

// Item properties use the "_lxgeoview_" prefix and emit no update. Items of the same type return a
// reference to one stored type name.
TEST_F(ModelTest, ItemPropertiesAreDynamicPropertiesWithThePrefix) {
    probeItem_t item("i");
    EXPECT_FALSE(item.itemProperty("depth").isValid());
    QSignalSpy updates(&item, &hittable_t::requestUpdate);
    item.setItemProperty("depth", 12.5);
    EXPECT_EQ(item.property("_lxgeoview_depth").toDouble(), 12.5);
    EXPECT_EQ(item.itemProperty("depth").toDouble(), 12.5);
    EXPECT_EQ(updates.count(), 0);
    EXPECT_EQ(item.info(nullptr), "");
    EXPECT_EQ(root->type(), "com.pendrix.geoView/layer");
    EXPECT_EQ(&root->type(), &root->background()->type());   // one stored name per type
}

// Setting the current coordinate system still emits once.
TEST_F(ModelTest, CoordSystemChangedIsEmittedEvenWhenUnchanged) {
    QSignalSpy changes(&model, &model_t::coordSystemChanged);
    model.setCoordSystem(model.coordSystem());
    EXPECT_EQ(changes.count(), 1);
}

// Which change rebuilds the background cache on the next paint.
struct cacheCase {
    const char* name;
    std::function<void(ModelTest&, probeItem_t& back, probeItem_t& rootItem, probeItem_t& front, canvas_t&)> change;
    bool rebuilds;
    int frontDraws = 3;
};

class CacheTest : public ModelTest, public ::testing::WithParamInterface<cacheCase> {};

// The first draw builds the background cache and the second reuses it, so back is drawn once while
// the foreground is drawn on every paint.
TEST_P(CacheTest, OnlyChangesOutsideTheForegroundRebuildTheCache) {
    probeItem_t back("B"), rootItem("r"), front("F");
    root->background()->addChild(&back);
    root->addChild(&rootItem);
    root->foreground()->addChild(&front);
    // back sits 10 units left of the centre, so its colour shows at pixel (9,19), away from the
    // other probes.
    back.at = lxgeodesy::coordXY_t(-10, 0);
    back.colour = Qt::green;
    canvas_t canvas(40, 40);
    auto context = canvas.context();
    model.draw(&context);
    canvas.view.boundsChanged = false;
    model.draw(&context);
    ASSERT_EQ(back.draws, 1);
    ASSERT_EQ(front.draws, 2);

    GetParam().change(*this, back, rootItem, front, canvas);
    canvas.clear();
    model.draw(&context);
    EXPECT_EQ(back.draws, GetParam().rebuilds ? 2 : 1);
    EXPECT_EQ(front.draws, GetParam().frontDraws);
    // Cached or not, the background is on screen.
    EXPECT_EQ(canvas.at(9, 19), QColor(Qt::green));
}

// The last argument names each instance after its name field.
INSTANTIATE_TEST_SUITE_P(, CacheTest, ::testing::Values(
    cacheCase{"ForegroundItemChanged", [](auto&, auto&, auto&, auto& f, auto&) { f.setPen(QPen(Qt::red)); }, false},
    cacheCase{"ForegroundItemHidden", [](auto&, auto&, auto&, auto& f, auto&) { f.setVisible(false); }, false, 2},
    cacheCase{"BackgroundItemChanged", [](auto&, auto& b, auto&, auto&, auto&) { b.setPen(QPen(Qt::red)); }, true},
    cacheCase{"RootItemChanged", [](auto&, auto&, auto& r, auto&, auto&) { r.setBrush(QBrush(Qt::red)); }, true},
    cacheCase{"BoundsChanged", [](auto&, auto&, auto&, auto&, auto& c) { c.view.boundsChanged = true; }, true},
    cacheCase{"CoordSystemChanged", [](auto&, auto&, auto&, auto&, auto& c) { c.view.coordSystemChanged = true; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Hiding a layer stops its children from drawing but not the foreground's. Hiding the root stops
// every draw, leaving all 1600 pixels black.
TEST_F(ModelTest, InvisibleLayersAreNeitherDrawnNorTheirChildren) {
    auto* layer = new layer_t;
    root->addChild(layer);
    probeItem_t inner("inner"), outside("outside");
    layer->addChild(&inner);
    root->foreground()->addChild(&outside);
    inner.colour = Qt::green;
    outside.at = lxgeodesy::coordXY_t(10, 0);
    layer->setVisible(false);
    canvas_t canvas(40, 40);
    auto context = canvas.context();
    model.draw(&context);
    EXPECT_EQ(inner.draws, 0);
    EXPECT_EQ(outside.draws, 1);
    EXPECT_EQ(canvas.count(Qt::green), 0);

    root->setVisible(false);
    canvas.view.boundsChanged = true;
    canvas.clear();
    model.draw(&context);
    EXPECT_EQ(outside.draws, 1);
    EXPECT_EQ(canvas.count(Qt::black), 40 * 40);
    delete layer;
}

// The foreground's children (the vessels) change many times between two
// paints: they ask the view for one repaint, which shows each child as it
// last changed; after the paint the next change asks again. A plain layer
// passes every request on, and a layer of one update per draw that moves to
// another model asks it at once.
TEST_F(ModelTest, ForegroundChangesBetweenPaintsAskForOneRepaint) {
    layer_t* front = root->foreground();
    probeItem_t a("a"), b("b");
    front->addChild(&a);
    front->addChild(&b);
    b.at = lxgeodesy::coordXY_t(10, 0);
    canvas_t canvas(40, 40);
    auto context = canvas.context();
    // This first paint is what lets the next foreground change ask for a repaint.
    model.draw(&context);
    QSignalSpy asked(&model, &model_t::requestUpdate);

    a.colour = Qt::red;
    a.setPen(QPen(Qt::red));
    b.colour = Qt::blue;
    b.setPen(QPen(Qt::blue));
    a.colour = Qt::green;
    a.setPen(QPen(Qt::green));
    // Five changes of two foreground children lead to a single request.
    EXPECT_EQ(asked.count(), 1);
    canvas.clear();
    model.draw(&context);
    EXPECT_EQ(a.draws, 2);
    // Each probe covers 25 pixels. The paint shows a's last colour and none of its red.
    EXPECT_EQ(canvas.count(Qt::green), 25);
    EXPECT_EQ(canvas.count(Qt::red), 0);
    EXPECT_EQ(canvas.count(Qt::blue), 25);

    // After a paint the first change asks again and the next one does not.
    b.setPen(QPen(Qt::yellow));
    EXPECT_EQ(asked.count(), 2);
    b.setPen(QPen(Qt::cyan));
    EXPECT_EQ(asked.count(), 2);

    layer_t plain;
    root->addChild(&plain);
    probeItem_t c("c");
    plain.addChild(&c);
    QSignalSpy plainAsked(&plain, &hittable_t::requestUpdate);
    // A layer that is not limited to one update per draw passes on each of the two changes.
    c.setPen(QPen(Qt::red));
    c.setPen(QPen(Qt::green));
    EXPECT_EQ(plainAsked.count(), 2);

    // With the limit on, only the first change asks.
    plain.setOneUpdatePerDraw(true);
    c.setPen(QPen(Qt::blue));
    c.setPen(QPen(Qt::red));
    EXPECT_EQ(plainAsked.count(), 3);
    model_t other;
    // After the move, the first change asks the new model straight away, with no paint in between.
    other.rootLayer()->addChild(&plain);
    QSignalSpy otherAsked(&other, &model_t::requestUpdate);
    c.setPen(QPen(Qt::magenta));
    EXPECT_EQ(otherAsked.count(), 1);
    other.rootLayer()->removeChild(&plain);
    front->removeChild(&a);
    front->removeChild(&b);
}

// A probe item cannot hold children, so this re-parenting must end the process with the message
// checked below.
void reparentToPlainItem() {
    probeItem_t parent("p");
    probeItem_t child("c");
    child.setParentItem(&parent);
}

TEST(ItemDeathTest, ReparentingToAnItemWithoutChildrenIsFatal) {
    // The threadsafe style runs the death statement in a freshly started copy of the test binary.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(reparentToPlainItem(), "item_t::parentItem: Failed to re-parent item.");
}

}
