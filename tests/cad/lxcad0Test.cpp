/*
 * Tests the lxcad CAD database model with GoogleTest. They cover the predefined line styles, the
 * name-unique tables for layers, blocks and line styles, the rules that decide whether an entity
 * may be attached, renamed or restyled, and some shape defaults. A fresh scene_t gives each test a
 * database holding one layer, one block and one extra style. The parameterized suites run each
 * table case and each rule case against their own scene. Each test reads the messages left by its
 * operations through a messageLog_t created before them, and it deletes any object the model
 * refuses.
 */
#include "messageLog.h"

#include <lxcad0/block.h>
#include <lxcad0/blockRef.h>
#include <lxcad0/cadDb.h>
#include <lxcad0/cadLayer.h>
#include <lxcad0/ellipse.h>
#include <lxcad0/leader.h>
#include <lxcad0/lineStyle.h>
#include <lxcad0/polyline.h>
#include <lxcad0/text.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace lxcad;

namespace {

// Returns a heap layer that the caller owns until a table accepts it.
cadLayer_t* makeLayer(const std::string& name, const lineStyle_t* style)
{
    auto* layer = new cadLayer_t;
    layer->setName(name);
    layer->setLineStyle(style);
    return layer;
}

block_t* makeBlock(const std::string& name)
{
    auto* block = new block_t;
    block->setName(name);
    return block;
}

lineStyle_t* makeStyle(const std::string& name)
{
    auto* style = new lineStyle_t;
    style->setName(name);
    return style;
}

// A database with layer "L" in the solid style, block "B" and the line style "DASH".
struct scene_t {
    // Declared first so the database exists before the constructor body fills it. The scene never
    // deletes layer, block or solid; they are left to the database.
    std::unique_ptr<cadDb_t> db = std::make_unique<cadDb_t>();
    cadLayer_t* layer;
    block_t* block;
    lineStyle_t* solid;

    scene_t()
    {
        // The style is looked up before the layer is made, because a layer added without a style
        // is refused (see layerWithoutStyleIsRefused).
        solid = db->findLineStyle("*SOLID");
        layer = makeLayer("L", solid);
        db->addLayer(layer);
        block = makeBlock("B");
        db->addBlock(block);
        db->addLineStyle(makeStyle("DASH"));
    }
};

}

TEST(CadDb, NewDatabaseHoldsTheThreePredefinedStylesOnly)
{
    cadDb_t db;
    ASSERT_EQ(db.lineStyles().size(), 3u);
    const char* names[] = {"*BYBLOCK", "*BYLAYER", "*SOLID"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(db.lineStyles()[i]->name(), names[i]);
        // The type enumerators run 0..2 in the same order as the names above.
        EXPECT_EQ(db.lineStyles()[i]->type(), lineStyleType_t(i));
        EXPECT_EQ(db.lineStyles()[i]->database(), &db);
    }
    EXPECT_EQ(db.findLineStyle("*SOLID"), db.lineStyles()[2]);
    // Lookup is case-sensitive, so the lowercase name finds nothing.
    EXPECT_EQ(db.findLineStyle("*solid"), nullptr);
    EXPECT_TRUE(db.blocks().empty());
    EXPECT_TRUE(db.layers().empty());
    EXPECT_EQ(db.database(), &db);
    // The database is its own parent, which ends the parent chain that entities follow to find
    // their database.
    EXPECT_EQ(db.parent(), &db);
}

// Each table refuses a second entry of the same name and keeps the first;
// names that differ only in case are different entries.
struct tableCase_t {
    // Also used by the name generator below as the suffix of each instantiated test.
    const char* table;
    std::function<entity_t*(scene_t&, const std::string&)> make;
    std::function<bool(scene_t&, entity_t*)> add;
    std::function<entity_t*(scene_t&, const std::string&)> find;
    const char* duplicateMessage;
};

class CadDbTables : public ::testing::TestWithParam<tableCase_t> {};

TEST_P(CadDbTables, DuplicateNamesAreRefusedCaseDifferencesAreNot)
{
    const auto& c = GetParam();
    scene_t s;
    messageLog_t log;
    entity_t* first = c.make(s, "Name");
    ASSERT_TRUE(c.add(s, first));
    entity_t* second = c.make(s, "Name");
    // Same name as first, so the table refuses it and logs duplicateMessage.
    EXPECT_FALSE(c.add(s, second));
    EXPECT_TRUE(log.contains(c.duplicateMessage)) << log.messages().join('|').toStdString();
    EXPECT_EQ(c.find(s, "Name"), first);
    // After a refusal the object has no parent, so the test must delete it itself.
    EXPECT_EQ(second->parent(), nullptr);   // refused: still the caller's
    delete second;
    // Differs from "Name" only in case, so it counts as a new entry and is accepted.
    entity_t* other = c.make(s, "NAME");
    EXPECT_TRUE(c.add(s, other));
    EXPECT_EQ(c.find(s, "NAME"), other);
    EXPECT_FALSE(c.add(s, first));          // already in the table
}

// The empty prefix plus the generator give names such as
// CadDbTables.DuplicateNamesAreRefusedCaseDifferencesAreNot/layer.
INSTANTIATE_TEST_SUITE_P(, CadDbTables, ::testing::Values(
    tableCase_t{"layer",
                [](scene_t& s, const std::string& n) -> entity_t* { return makeLayer(n, s.solid); },
                [](scene_t& s, entity_t* e) { return s.db->addLayer(static_cast<cadLayer_t*>(e)); },
                [](scene_t& s, const std::string& n) -> entity_t* { return s.db->findLayer(n); },
                "Layer with name Name already exists in table"},
    tableCase_t{"block",
                [](scene_t&, const std::string& n) -> entity_t* { return makeBlock(n); },
                [](scene_t& s, entity_t* e) { return s.db->addBlock(static_cast<block_t*>(e)); },
                [](scene_t& s, const std::string& n) -> entity_t* { return s.db->findBlock(n); },
                "Block with name Name already exists in table"},
    tableCase_t{"lineStyle",
                [](scene_t&, const std::string& n) -> entity_t* { return makeStyle(n); },
                [](scene_t& s, entity_t* e) { return s.db->addLineStyle(static_cast<lineStyle_t*>(e)); },
                [](scene_t& s, const std::string& n) -> entity_t* { return s.db->findLineStyle(n); },
                "Linestyle with name Name already exists in table"}),
    [](const auto& info) { return std::string(info.param.table); });

// Each rule of the model: the operation's result and the message it leaves.
struct ruleCase_t {
    const char* name;
    std::function<bool(scene_t&)> run;
    bool result;
    const char* message;    // empty: no message expected
};

class CadModelRules : public ::testing::TestWithParam<ruleCase_t> {};

TEST_P(CadModelRules, ResultAndMessage)
{
    const auto& c = GetParam();
    scene_t s;
    messageLog_t log;
    EXPECT_EQ(c.run(s), c.result);
    // Tests only the first character. With an empty message the case also requires that nothing at
    // all was logged.
    if (*c.message)
        EXPECT_TRUE(log.contains(c.message)) << log.messages().join('|').toStdString();
    else
        EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join('|').toStdString();
}

// Deletes the shape when the owner refuses it, because a refused shape stays with the caller. An
// accepted shape belongs to owner and must not be deleted here.
template <class T>
bool addOwned(compositeEntity_t* owner, T* shape)
{
    const bool ok = owner->addShape(shape);
    if (!ok)
        delete shape;
    return ok;
}

INSTANTIATE_TEST_SUITE_P(, CadModelRules, ::testing::Values(
    ruleCase_t{"layerWithoutStyleIsRefused",
               [](scene_t& s) {
                   // No style is set, so the table refuses the layer.
                   auto* layer = new cadLayer_t;
                   layer->setName("NoStyle");
                   const bool ok = s.db->addLayer(layer);
                   if (!ok) delete layer;
                   return ok;
               }, false, "Attempt to set database reference with null pointer"},
    ruleCase_t{"layerStyleByLayerPointerRefused",
               [](scene_t& s) { return s.layer->setLineStyle(s.db->findLineStyle("*BYLAYER")); },
               false, "Cannot set layer line style to ByBlock or ByLayer"},
    ruleCase_t{"layerStyleByLayerNameAccepted",
               [](scene_t& s) {
                   // Passing the reserved name as text is accepted, while passing the *BYLAYER
                   // pointer is refused by the case above.
                   return s.layer->setLineStyle(std::string("*BYLAYER")) &&
                          s.layer->lineStyle() == s.db->findLineStyle("*BYLAYER");
               }, true, ""},
    ruleCase_t{"layerStyleUnknownName",
               [](scene_t& s) { return s.layer->setLineStyle(std::string("NONE")); },
               false, "Line style NONE not found in database"},
    ruleCase_t{"unattachedLayerStyleByName",
               [](scene_t&) { cadLayer_t l; return l.setLineStyle(std::string("*SOLID")); },
               false, "Layer does not belong to a database"},
    ruleCase_t{"shapeWithStyleOfOtherDatabaseRefused",
               [](scene_t& s) {
                   // other lives only inside this lambda. addOwned deletes the refused polyline
                   // before other is destroyed.
                   cadDb_t other;
                   auto* p = new polyline_t;
                   p->setLineStyle(other.findLineStyle("*SOLID"));
                   return addOwned(s.block, p);
               }, false, "Cannot reference an entity in another database"},
    ruleCase_t{"shapeHeldByOneLayerRefusedBySecond",
               [](scene_t& s) {
                   auto* p = new polyline_t;
                   p->setLineStyle(s.solid);
                   // p now belongs to s.layer. The refused second add leaves it there, so p is not
                   // deleted here.
                   s.layer->addShape(p);
                   cadLayer_t* second = makeLayer("L2", s.solid);
                   s.db->addLayer(second);
                   return second->addShape(p);
               }, false, "Shape already belongs to a database"},
    ruleCase_t{"shapeWithoutStyleRefused",
               [](scene_t& s) { return addOwned(s.layer, new polyline_t); },
               false, "Attempt to set database reference with null pointer"},
    ruleCase_t{"shapeOnUnattachedLayerRefused",
               [](scene_t& s) {
                   // The stack layer never joins s.db, so adding shapes to it fails. addOwned then
                   // deletes p.
                   cadLayer_t l;
                   l.setName("Loose");
                   auto* p = new polyline_t;
                   p->setLineStyle(s.solid);
                   return addOwned(&l, p);
               }, false, "Entity must belong to a database before adding shapes"},
    ruleCase_t{"nullShapeRefused",
               [](scene_t& s) { return s.layer->addShape(nullptr); },
               false, "Attempt to add null pointer to composite entity"},
    ruleCase_t{"blockRefToBlockOfOtherDatabaseRefused",
               [](scene_t& s) {
                   // foreign is owned by other, which is destroyed when the lambda returns.
                   cadDb_t other;
                   block_t* foreign = makeBlock("F");
                   other.addBlock(foreign);
                   auto* r = new blockRef_t;
                   r->setLineStyle(s.solid);
                   // Unattached, the reference accepts any attached block; the layer refuses it.
                   return !r->setBlock(foreign) || addOwned(s.layer, r);
               }, false, "Cannot reference an entity in another database"},
    ruleCase_t{"blockRefWithoutBlockRefused",
               [](scene_t& s) {
                   auto* r = new blockRef_t;
                   r->setLineStyle(s.solid);
                   return addOwned(s.layer, r);
               }, false, "Attempt to set database reference with null pointer"},
    ruleCase_t{"blockRefToOwnBlockAccepted",
               [](scene_t& s) {
                   auto* r = new blockRef_t;
                   r->setLineStyle(s.solid);
                   // Once attached, the reference's database resolves through s.layer to s.db.
                   return r->setBlock(s.block) && addOwned(s.layer, r) && r->database() == s.db.get();
               }, true, ""},
    ruleCase_t{"reservedStyleName",
               [](scene_t&) { lineStyle_t st; return st.setName("*MINE"); },
               false, "Name *MINE starts with reserved character '*'"},
    ruleCase_t{"emptyStyleName",
               [](scene_t&) { lineStyle_t st; return st.setName(""); },
               false, "Line style name cannot be empty"},
    ruleCase_t{"predefinedStyleNotRenamed",
               [](scene_t& s) { return s.solid->setName("OTHER"); },
               false, "Cannot rename predefined line style"},
    ruleCase_t{"solidTurnedCustomLosesStar",
               [](scene_t& s) {
                   // Turning the predefined solid style custom drops the leading '*' from its
                   // name. The test still expects a lookup by "*SOLID" to return the same object.
                   s.solid->setType(lineStyleCustom);
                   return s.solid->name() == "SOLID" && s.db->findLineStyle("*SOLID") == s.solid;
               }, true, ""},
    ruleCase_t{"attachedLayerNotRenamed",
               [](scene_t& s) { return s.layer->setName("X"); },
               false, "Entity belongs to a database and cannot be renamed"},
    ruleCase_t{"emptyEntityName",
               [](scene_t&) { block_t b; return b.setName(""); },
               false, "Entity name cannot be empty"},
    ruleCase_t{"emptyLayerNameRefusedByTable",
               [](scene_t& s) {
                   // setName is never called, so the layer's name is empty and the table refuses
                   // it.
                   auto* l = new cadLayer_t;
                   l->setLineStyle(s.solid);
                   const bool ok = s.db->addLayer(l);
                   if (!ok) delete l;
                   return ok;
               }, false, "Cannot add layer with empty name"},
    ruleCase_t{"nullBlockRefused",
               [](scene_t& s) { return s.db->addBlock(nullptr); },
               false, "Attempt to add null pointer to block table"},
    ruleCase_t{"unattachedShapeId",
               [](scene_t&) { polyline_t p; return p.setId("X"); },
               false, "Shape does not belong to a database"},
    ruleCase_t{"attachedShapeId",
               [](scene_t& s) {
                   // An id can be set only once the shape belongs to a database, here through
                   // s.layer.
                   auto* p = new polyline_t;
                   p->setLineStyle(s.solid);
                   return addOwned(s.layer, p) && p->setId("1F") && p->id() == "1F";
               }, true, ""},
    ruleCase_t{"shapeStyleByName",
               [](scene_t& s) {
                   // The style is set twice. The pointer is needed before adding, and the name
                   // form works only after the block attaches the shape to s.db.
                   auto* p = new polyline_t;
                   p->setLineStyle(s.solid);
                   return addOwned(s.block, p) && p->setLineStyle(std::string("*BYLAYER")) &&
                          p->lineStyle() == s.db->findLineStyle("*BYLAYER");
               }, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks that radii are sorted and that changing the start angle opens the arc.
TEST(CadShapes, EllipseRadiiAndArcs)
{
    ellipse_t e;
    EXPECT_TRUE(e.isClosed());
    EXPECT_EQ(e.startAngle(), 0.0);
    // A full turn, 2π. A default ellipse covers the whole curve and reports closed.
    EXPECT_EQ(e.endAngle(), 6.283185307179586);
    // The arguments are stored by size, not by position: (2, 5) and (7, 3) both give the larger
    // value as the major radius.
    e.setRadius(2, 5);
    EXPECT_EQ(e.majorRadius(), 5.0);
    EXPECT_EQ(e.minorRadius(), 2.0);
    e.setRadius(7, 3);
    EXPECT_EQ(e.majorRadius(), 7.0);
    EXPECT_EQ(e.minorRadius(), 3.0);
    // A nonzero start angle makes the ellipse open. The end angle stays at 2π.
    e.setStartAngle(1.0);
    EXPECT_FALSE(e.isClosed());
    EXPECT_EQ(e.startAngle(), 1.0);
    EXPECT_EQ(e.endAngle(), 6.283185307179586);
    // setClosed resets both angles to the full turn.
    e.setClosed();
    EXPECT_TRUE(e.isClosed());
    EXPECT_EQ(e.startAngle(), 0.0);
    EXPECT_EQ(e.endAngle(), 6.283185307179586);
}

TEST(CadShapes, IdsDefaultsAndLeaderNames)
{
    // Each new polyline gets its own non-empty id. An empty id is refused and the old id is kept.
    polyline_t a, b;
    EXPECT_NE(a.id(), b.id());
    EXPECT_FALSE(a.id().empty());
    const std::string before = a.id();
    EXPECT_FALSE(a.setId(""));
    EXPECT_EQ(a.id(), before);

    leader_t l;
    EXPECT_EQ(l.annoType(), leader_t::annoNone);
    EXPECT_EQ(l.arrowSize(), 0.15);
    // Values 0 to 3 map to fixed names. 7 matches none of them and gives "Unknown".
    const std::pair<int, const char*> names[] = {
        {0, "Text"}, {1, "FeatureControlFrame"}, {2, "BlockRef"}, {3, "None"}, {7, "Unknown"}};
    for (auto [type, name] : names) {
        l.setAnnotationType(leader_t::annotationType_t(type));
        EXPECT_EQ(l.annoTypeString(), name);
    }
    text_t t;
    EXPECT_EQ(t.height(), 1.0);
    EXPECT_EQ(t.widthScale(), 1.0);
    EXPECT_EQ(t.font().typeface(), "");
    color_t c;
    // Setting a custom color switches the mode to colorCustom, and copy assignment carries the
    // color over.
    c.setCustomColor(QColor(1, 2, 3));
    EXPECT_EQ(c.mode(), colorCustom);
    color_t copy;
    copy = c;
    EXPECT_EQ(copy.customColor(), QColor(1, 2, 3));
}

// Checks that the layer's signal and its slots, including both setLineStyle overloads, are
// registered with Qt's meta-object system.
TEST(CadLayer, MetaObjectAndVisibilitySignal)
{
    cadLayer_t layer;
    const QMetaObject* mo = layer.metaObject();
    EXPECT_STREQ(mo->className(), "lxcad::cadLayer_t");
    EXPECT_GE(mo->indexOfSignal("visibilityChanged(bool)"), 0);
    for (const char* slot : {"setColor(QColor)", "setLineStyle(const lineStyle_t*)", "setLineStyle(std::string)",
                             "setVisible(bool)"})
        EXPECT_GE(mo->indexOfSlot(slot), 0) << slot;
    QSignalSpy spy(&layer, &cadLayer_t::visibilityChanged);
    // No signal here, so a new layer is already visible. The two false calls give exactly one
    // emission, since the signal fires only when the state changes.
    layer.setVisible(true);
    EXPECT_EQ(spy.count(), 0);
    layer.setVisible(false);
    layer.setVisible(false);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toBool(), false);
    EXPECT_FALSE(layer.isVisible());
}

TEST(CadDb, MembershipFollowsTheParentChain)
{
    scene_t s;
    auto* p = new polyline_t;
    EXPECT_EQ(p->database(), nullptr);
    p->setLineStyle(s.solid);
    ASSERT_TRUE(s.block->addShape(p));
    EXPECT_EQ(p->parent(), s.block);
    EXPECT_EQ(p->database(), s.db.get());
    EXPECT_EQ(s.block->shapes().size(), 1u);
    // Adding shapes to the block leaves the layer table as the scene built it.
    EXPECT_EQ(s.db->layers().front(), s.layer);
}
