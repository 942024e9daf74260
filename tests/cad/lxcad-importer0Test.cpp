/*
 * Checks the DXF importer against fixture drawings in the test data folder and against drawings
 * the tests write into the temporary folder. Every test goes through importFile or calls
 * cadImporter_t::import directly, then inspects the returned cadDb_t through its layers, blocks,
 * line styles and extents. shapesOf picks out the shapes of one type from a layer or block in
 * their stored order, and expectPoints compares point lists coordinate by coordinate.
 * Parameterised suites cover refused files, the two distance units, the order of sections in a
 * file and model space read in batches.
 */
#include "messageLog.h"

#include <lxcad-importer0/cadImporter.h>
#include <lxcad0/block.h>
#include <lxcad0/blockRef.h>
#include <lxcad0/cadDb.h>
#include <lxcad0/cadLayer.h>
#include <lxcad0/ellipse.h>
#include <lxcad0/leader.h>
#include <lxcad0/lineStyle.h>
#include <lxcad0/polyline.h>
#include <lxcad0/text.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

using namespace lxcad;

namespace {

// Ends in a slash, so a bare file name can be appended, and refusal messages are expected to quote
// exactly this prefix plus the name.
const std::string dataDir = std::string(DRAVEL_TEST_DATA) + "/cad/";

// Wraps the raw pointer the importer returns so the database is freed when the test ends; null
// stays null for refused files.
std::unique_ptr<cadDb_t> importFile(const std::string& name, std::string& errors, distanceUnit_t unit = distanceMetres)
{
    return std::unique_ptr<cadDb_t>(importer::cadImporter_t().import(dataDir + name, errors, unit));
}

// The cast relies on the caller passing the shapeType_t that matches T; a mismatched pair would
// cast shapes to the wrong class.
template <class T>
std::vector<const T*> shapesOf(const compositeEntity_t* owner, shapeType_t type)
{
    std::vector<const T*> found;
    for (const shape_t* s : owner->shapes())
        if (s->type() == type)
            found.push_back(static_cast<const T*>(s));
    return found;
}

// The size check is an ASSERT, so a length mismatch ends the calling test before any element is
// indexed; each failure message carries the point index.
void expectPoints(const std::vector<point_t>& points, const std::vector<point_t>& expected)
{
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_DOUBLE_EQ(points[i].x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(points[i].y, expected[i].y) << i;
    }
}

}

// An empty path gives null without writing to errors at all, so the text set beforehand must
// survive unchanged.
TEST(CadImporter, EmptyPathReturnsNullAndLeavesTheErrorText)
{
    std::string errors = "untouched";
    EXPECT_EQ(importer::cadImporter_t().import("", errors, distanceMetres), nullptr);
    EXPECT_EQ(errors, "untouched");
}

// A drawing that cannot be read gives null and says which file and why.
struct refusedCase_t {
    const char* file;
    const char* reason;
};

class CadImporterRefuses : public ::testing::TestWithParam<refusedCase_t> {};

// Each refusal must start with the fixed head naming the full path, for example "Error reading
// file: <dataDir>truncated.dxf\nError description: ", and contain the case's reason somewhere
// after it.
TEST_P(CadImporterRefuses, WithTheCauseInTheErrorText)
{
    std::string errors;
    EXPECT_EQ(importFile(GetParam().file, errors), nullptr);
    const std::string head = "Error reading file: " + dataDir + GetParam().file + "\nError description: ";
    EXPECT_EQ(errors.substr(0, head.size()), head);
    EXPECT_NE(errors.find(GetParam().reason), std::string::npos) << errors;
}

// The "." case opens the data folder itself, so the expected reason includes the system's "Is a
// directory" text.
INSTANTIATE_TEST_SUITE_P(, CadImporterRefuses, ::testing::Values(
    refusedCase_t{"drawing.dwg", "DWG drawings cannot be read"},
    refusedCase_t{"binary.dxf", "binary DXF drawings cannot be read"},
    refusedCase_t{"truncated.dxf", "the file is truncated"},
    refusedCase_t{"notdxf.txt", "not a DXF drawing"},
    refusedCase_t{"absent.dxf", "cannot be opened"},
    refusedCase_t{".", "the file cannot be read (Is a directory)"},   // a folder: a read error, not an end
    refusedCase_t{"damaged.dxf", "the drawing is damaged: a LWPOLYLINE declares 2000000000 items"}));

// Expected values by hand: 1 US survey foot = 1200/3937 m = 0.3048006096012192 m,
// so 100 ft = 30.48006096012192 m, 1000 ft = 304.8006096012192 m, 2000 ft = 609.6012192024384 m.
// Extents of units.dxf: circle 900..1100 x 1900..2100, arc (r 10, -90..90 deg) 0..10 x -10..10,
// ellipse 480..520 x 490..510; so x 0..1100, y -10..2100 and the centre (550, 1045).
struct unitCase_t {
    distanceUnit_t unit;
    double factor;
};

class CadImporterUnits : public ::testing::TestWithParam<unitCase_t> {};

// The factor scales every expected length; with metres it is 1, so the fixture's plain numbers are
// expected as they are.
TEST_P(CadImporterUnits, CircleArcEllipseAndExtents)
{
    const double f = GetParam().factor;
    // Starting from "stale" proves a successful import clears errors rather than leaving earlier
    // text in place.
    std::string errors = "stale";
    auto db = importFile("units.dxf", errors, GetParam().unit);
    ASSERT_TRUE(db);
    EXPECT_EQ(errors, "");
    ASSERT_EQ(db->layers().size(), 1u);
    EXPECT_EQ(db->layers()[0]->name(), "0");
    auto ellipses = shapesOf<ellipse_t>(db->layers()[0], shapeEllipse);
    ASSERT_EQ(ellipses.size(), 3u);

    const ellipse_t* circle = ellipses[0];
    EXPECT_TRUE(circle->isClosed());
    EXPECT_DOUBLE_EQ(circle->majorRadius(), 100 * f);
    EXPECT_DOUBLE_EQ(circle->minorRadius(), 100 * f);
    EXPECT_DOUBLE_EQ(circle->center().x, 1000 * f);
    EXPECT_DOUBLE_EQ(circle->center().y, 2000 * f);
    // Besides the factor product, the foot case is checked against the constants worked out by
    // hand above, so a wrong factor cannot pass by being used on both sides.
    if (GetParam().unit == distanceUsSurveyFeet) {
        EXPECT_DOUBLE_EQ(circle->majorRadius(), 30.48006096012192);
        EXPECT_DOUBLE_EQ(circle->center().x, 304.8006096012192);
    }

    const ellipse_t* arc = ellipses[1];
    EXPECT_FALSE(arc->isClosed());
    // The arc runs from -90 to 90 degrees; the start comes back as 3π/2, so negative angles are
    // turned into their positive equivalent, while the end stays π/2.
    EXPECT_DOUBLE_EQ(arc->startAngle(), 3 * M_PI / 2);
    EXPECT_DOUBLE_EQ(arc->endAngle(), M_PI / 2);

    const ellipse_t* full = ellipses[2];
    EXPECT_TRUE(full->isClosed());
    // Exact comparisons here: a full ellipse must report exactly 0 and 2π, not values that are
    // merely close.
    EXPECT_EQ(full->startAngle(), 0.0);
    EXPECT_EQ(full->endAngle(), 2 * M_PI);
    EXPECT_DOUBLE_EQ(full->majorRadius(), 20 * f);
    EXPECT_DOUBLE_EQ(full->minorRadius(), 10 * f);

    // The reference point is the middle of the extents: x (0 + 1100) / 2 = 550 and y (-10 + 2100)
    // / 2 = 1045, each times the factor.
    EXPECT_NEAR(db->refPoint().x, 550 * f, 1e-9);
    EXPECT_NEAR(db->refPoint().y, 1045 * f, 1e-9);
    // The minimum x is 0 in both units because 0 times any factor stays 0.
    EXPECT_NEAR(db->minBoundsPoint().x, 0, 1e-9);
    EXPECT_NEAR(db->minBoundsPoint().y, -10 * f, 1e-9);
    EXPECT_NEAR(db->maxBoundsPoint().x, 1100 * f, 1e-9);
    EXPECT_NEAR(db->maxBoundsPoint().y, 2100 * f, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(, CadImporterUnits, ::testing::Values(
    unitCase_t{distanceMetres, 1.0}, unitCase_t{distanceUsSurveyFeet, 1200.0 / 3937.0}));

// With no shapes, the extents keep their unset values: the minimum at 1e20 and the maximum at
// -1e20, while the reference point stays at the origin.
TEST(CadImporter, EmptyDrawingImportsWithUnsetExtents)
{
    std::string errors;
    auto db = importFile("empty.dxf", errors);
    ASSERT_TRUE(db);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(db->refPoint().x, 0.0);
    EXPECT_EQ(db->refPoint().y, 0.0);
    EXPECT_EQ(db->minBoundsPoint().x, 1e20);
    EXPECT_EQ(db->maxBoundsPoint().y, -1e20);
}

// drawing.dxf is imported once per test; every test below reads the same database, and errors
// holds the importer's messages for the first test to compare.
class CadImporterDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = importFile("drawing.dxf", errors);
        ASSERT_TRUE(db);
    }
    messageLog_t log;
    const cadLayer_t* layer(const char* name) const { return db->findLayer(name); }

    std::string errors;
    std::unique_ptr<cadDb_t> db;
};

// The messages must equal drawing.errors.txt exactly, and the same text must also reach log under
// the import heading.
TEST_F(CadImporterDrawing, MessagesAreThoseOfTheFixture)
{
    std::ifstream file(dataDir + "drawing.errors.txt");
    std::stringstream expected;
    expected << file.rdbuf();
    EXPECT_EQ(errors, expected.str());
    EXPECT_TRUE(log.contains(QString::fromStdString("The following errors occured during the import:\n" + errors)));
    // The model's own refusals behind three of those lines.
    EXPECT_TRUE(log.contains("Name *BAD starts with reserved character '*'"));
    EXPECT_TRUE(log.contains("Cannot set layer line style to ByBlock or ByLayer"));
}

// Line styles come back sorted by name, with the three built-in styles first because of their
// leading '*'.
TEST_F(CadImporterDrawing, LineStylesWithNormalisedDashes)
{
    std::vector<std::string> names;
    for (const lineStyle_t* s : db->lineStyles())
        names.push_back(s->name());
    EXPECT_EQ(names, (std::vector<std::string>{"*BYBLOCK", "*BYLAYER", "*SOLID", "DASHDOT", "PLAIN"}));
    EXPECT_EQ(db->findLineStyle("DASHDOT")->customDashPattern(), (std::vector<double>{2, 1, 0, 1}));
    EXPECT_TRUE(db->findLineStyle("PLAIN")->customDashPattern().empty());
}

TEST_F(CadImporterDrawing, LayersVisibilityColourAndStyle)
{
    struct layerCase_t {
        const char* name;
        bool visible;
        QColor color;
        const char* style;
    };
    // Cases follow the order of db->layers(); FROZEN and OFF both come back invisible, and NOWHERE
    // carries the default white and *SOLID.
    const layerCase_t cases[] = {
        {"0", true, QColor(255, 255, 255), "*SOLID"},   {"FROZEN", false, QColor(255, 255, 0), "*SOLID"},
        {"OFF", false, QColor(0, 255, 0), "*SOLID"},    {"SHOWN", true, QColor(255, 0, 0), "DASHDOT"},
        {"NOSTYLE", true, QColor(0, 255, 255), "*SOLID"},
        {"NOWHERE", true, QColor(255, 255, 255), "*SOLID"},   // undeclared: made for line 3C with defaults
    };
    // Checking the count first means no layer beyond the table goes unnoticed, and the loop never
    // indexes past the cases.
    ASSERT_EQ(db->layers().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const cadLayer_t* l = db->layers()[i];
        EXPECT_EQ(l->name(), cases[i].name);
        EXPECT_EQ(l->isVisible(), cases[i].visible) << cases[i].name;
        EXPECT_EQ(l->color(), cases[i].color) << cases[i].name;
        EXPECT_EQ(l->lineStyle()->name(), cases[i].style) << cases[i].name;
    }
    EXPECT_EQ(db->findLayer("BYLAYERLT"), nullptr);
}

TEST_F(CadImporterDrawing, SolidBecomesAFilledOutlineABDC)
{
    auto lines = shapesOf<polyline_t>(layer("SHOWN"), shapePolyline);
    ASSERT_FALSE(lines.empty());
    const polyline_t* solid = lines[0];
    EXPECT_TRUE(solid->isClosed());
    EXPECT_TRUE(solid->isFilled());
    // The outline goes round the square in order, so the file's third and fourth corners end up
    // swapped, as the test name's ABDC says.
    expectPoints(solid->points(), {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
}

TEST_F(CadImporterDrawing, HatchOfLinesBecomesLinesOnItsLayerInItsColour)
{
    // lines[0] is the solid, lines[1] to lines[4] the hatch edges in boundary order, lines[5] the
    // true-colour line.
    auto lines = shapesOf<polyline_t>(layer("SHOWN"), shapePolyline);
    // The solid, the four hatch edges, then line 3F on the same layer.
    ASSERT_EQ(lines.size(), 6u);
    const std::vector<std::vector<point_t>> edges = {
        {{20, 0}, {30, 0}}, {{30, 0}, {30, 10}}, {{30, 10}, {20, 10}}, {{20, 10}, {20, 0}}};
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const polyline_t* piece = lines[1 + i];
        expectPoints(piece->points(), edges[i]);
        EXPECT_FALSE(piece->isFilled());
        // Each edge keeps SHOWN as its draw layer, a custom green colour and the *BYLAYER style,
        // so the hatch's properties pass to every line made from it.
        EXPECT_EQ(piece->drawLayer(), layer("SHOWN"));
        EXPECT_EQ(piece->color().mode(), colorCustom);
        EXPECT_EQ(piece->color().customColor(), QColor(0, 255, 0));
        EXPECT_EQ(piece->lineStyle()->name(), "*BYLAYER");
    }
    const polyline_t* trueColour = lines[5];
    EXPECT_EQ(trueColour->color().customColor(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(trueColour->lineStyle(), db->findLineStyle("DASHDOT"));
}

TEST_F(CadImporterDrawing, ForwardBlockReferenceIsKeptAndBlocksSitOnTheirBasePoint)
{
    std::vector<std::string> names;
    for (const block_t* b : db->blocks())
        names.push_back(b->name());
    // Only named blocks are listed, in file order; model and paper space do not appear among them.
    EXPECT_EQ(names, (std::vector<std::string>{"OUTER", "INNER", "TAGGED"}));   // no model or paper space

    auto refs = shapesOf<blockRef_t>(db->findBlock("OUTER"), shapeBlockRef);
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0]->block(), db->findBlock("INNER"));
    auto inner = shapesOf<polyline_t>(db->findBlock("INNER"), shapePolyline);
    ASSERT_EQ(inner.size(), 1u);
    // Block contents are stored relative to the base point: (5,5)-(6,5) minus (5,5) gives
    // (0,0)-(1,0).
    expectPoints(inner[0]->points(), {{0, 0}, {1, 0}});   // line (5,5)-(6,5), base point (5,5)
    EXPECT_EQ(inner[0]->drawLayer(), layer("0"));

    // Attribute definitions are left out; the circle stays.
    ASSERT_EQ(db->findBlock("TAGGED")->shapes().size(), 1u);
    EXPECT_EQ(db->findBlock("TAGGED")->shapes()[0]->type(), shapeEllipse);
}

TEST_F(CadImporterDrawing, BlockReferenceWithScaleRotationAndBounds)
{
    auto refs = shapesOf<blockRef_t>(layer("0"), shapeBlockRef);
    ASSERT_EQ(refs.size(), 1u);   // OUTER; the reference to the missing block is left out
    const blockRef_t* ref = refs[0];
    EXPECT_EQ(ref->block(), db->findBlock("OUTER"));
    // Only x of the insertion point is checked; the bounds below confirm y through the transform.
    EXPECT_DOUBLE_EQ(ref->refPoint().x, 100);
    EXPECT_DOUBLE_EQ(ref->xScale(), 2);
    EXPECT_DOUBLE_EQ(ref->yScale(), 2);
    EXPECT_DOUBLE_EQ(ref->rotation(), M_PI / 2);
    // By hand: INNER's line sits at (1,2)-(2,2) in OUTER; scaled by 2, turned 90 degrees
    // and moved to (100,100), (x,y) -> (100 - 2y, 100 + 2x) gives (96,102)-(96,104).
    EXPECT_NEAR(ref->minBoundsPoint().x, 96, 1e-9);
    EXPECT_NEAR(ref->minBoundsPoint().y, 102, 1e-9);
    EXPECT_NEAR(ref->maxBoundsPoint().x, 96, 1e-9);
    EXPECT_NEAR(ref->maxBoundsPoint().y, 104, 1e-9);
}

TEST_F(CadImporterDrawing, AttributeTextPrecedesItsReference)
{
    const auto& shapes = layer("SHOWN")->shapes();
    // Both indices start at shapes.size() as "not found"; text takes the first text shape, ref the
    // last block reference.
    std::size_t text = shapes.size(), ref = shapes.size();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (shapes[i]->type() == shapeText && text == shapes.size())
            text = i;
        if (shapes[i]->type() == shapeBlockRef)
            ref = i;
    }
    ASSERT_LT(text, shapes.size());
    ASSERT_LT(ref, shapes.size());
    EXPECT_LT(text, ref);
    EXPECT_EQ(static_cast<const text_t*>(shapes[text])->text(), "Pump");
}

TEST_F(CadImporterDrawing, TextsLeaderAndColours)
{
    auto texts = shapesOf<text_t>(layer("0"), shapeText);
    // The multiline text splits into one text shape per line, placed after the single-line TEXT.
    ASSERT_EQ(texts.size(), 3u);   // TEXT, then the two lines of the multiline text
    const text_t* hello = texts[0];
    EXPECT_EQ(hello->text(), "Hello");
    EXPECT_DOUBLE_EQ(hello->refPoint().x, 5);
    EXPECT_DOUBLE_EQ(hello->refPoint().y, 6);
    EXPECT_DOUBLE_EQ(hello->height(), 2);
    EXPECT_DOUBLE_EQ(hello->widthScale(), 0.8);
    EXPECT_NEAR(hello->rotation(), M_PI / 6, 1e-12);
    EXPECT_EQ(hello->font().typeface(), "Arial");
    EXPECT_TRUE(hello->font().isBold());
    EXPECT_FALSE(hello->font().isItalic());
    EXPECT_EQ(hello->color().customColor(), QColor(255, 0, 0));
    EXPECT_EQ(texts[1]->text(), "First");
    EXPECT_EQ(texts[2]->text(), "Second");
    // The second line of the multiline text sits below the first, so its reference point has the
    // smaller y.
    EXPECT_GT(texts[1]->refPoint().y, texts[2]->refPoint().y);

    auto leaders = shapesOf<leader_t>(layer("0"), shapeLeader);
    ASSERT_EQ(leaders.size(), 1u);
    expectPoints(leaders[0]->points(), {{0, 0}, {3, 4}});
    EXPECT_TRUE(leaders[0]->hasArrowHead());
    // The leader has an arrowhead but no annotation.
    EXPECT_EQ(leaders[0]->annoType(), leader_t::annoNone);

    auto lines = shapesOf<polyline_t>(layer("0"), shapePolyline);
    ASSERT_FALSE(lines.empty());
    // Only the last polyline on layer 0 is checked for ByBlock colour; the loop then makes sure no
    // two-point line ending at x 5 came in from paper space.
    EXPECT_EQ(lines.back()->color().mode(), colorByBlock);   // line 40
    for (const polyline_t* l : lines)                          // no paper-space line (0,0)-(5,5)
        EXPECT_FALSE(l->points().size() == 2 && l->points()[1].x == 5);
}

TEST(CadImporter, HatchArcsAndBulgesBecomeChordsOnTheirCircles)
{
    std::string errors;
    auto db = importFile("hatch.dxf", errors);
    ASSERT_TRUE(db);
    EXPECT_EQ(errors, "");
    auto pieces = shapesOf<polyline_t>(db->findLayer("0"), shapePolyline);
    ASSERT_GT(pieces.size(), 4u);
    // Distance from a point to a centre, used to show each chord end lies on its circle.
    auto distance = [](const point_t& p, double cx, double cy) { return std::hypot(p.x - cx, p.y - cy); };

    // Arc edge: centre (0,0), radius 5, from (0,5) counter-clockwise to (-5,0).
    std::size_t i = 0;
    EXPECT_NEAR(pieces[0]->points()[0].x, 0, 1e-9);
    EXPECT_NEAR(pieces[0]->points()[0].y, 5, 1e-9);
    // Walks pieces while their end stays within radius 5 of the origin; the first piece of the
    // bulge ends about 10 or more away and stops the walk, leaving i at the bulge.
    for (; i < pieces.size() && distance(pieces[i]->points()[1], 0, 0) < 5 + 1e-9; ++i)
        EXPECT_NEAR(distance(pieces[i]->points()[1], 0, 0), 5, 1e-9);
    // At least two chords must make up the arc, and the last one, pieces[i - 1], must end exactly
    // at (-5,0).
    ASSERT_GT(i, 1u);
    EXPECT_NEAR(pieces[i - 1]->points()[1].x, -5, 1e-9);
    EXPECT_NEAR(pieces[i - 1]->points()[1].y, 0, 1e-9);

    // Bulge 1 from (10,0) to (20,0): a half circle about (15,0) through (15,-5), closed by the chord back.
    bool throughBottom = false;
    // Every piece but the last ends on the circle about (15,0); at least one end must be the
    // bottom point (15,-5), showing the bulge turned below the chord.
    for (; i + 1 < pieces.size(); ++i) {
        EXPECT_NEAR(distance(pieces[i]->points()[1], 15, 0), 5, 1e-9);
        throughBottom |= distance(pieces[i]->points()[1], 15, -5) < 1e-9;
    }
    EXPECT_TRUE(throughBottom);
    // The last piece is the straight chord from (20,0) back to (10,0) that closes the loop.
    expectPoints(pieces.back()->points(), {{20, 0}, {10, 0}});
}

TEST(CadImporter, BlockInsideItselfImportsAndBoundsItsOwnShapes)
{
    std::string errors;
    auto db = importFile("selfref.dxf", errors);
    ASSERT_TRUE(db);
    EXPECT_EQ(errors, "");
    auto refs = shapesOf<blockRef_t>(db->findLayer("0"), shapeBlockRef);
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0]->block(), db->findBlock("LOOP"));
    // LOOP holds two references to itself, yet the import must finish without error.
    EXPECT_EQ(shapesOf<blockRef_t>(db->findBlock("LOOP"), shapeBlockRef).size(), 2u);
    // The line (0,0)-(2,1) at (10,10); the inner references to LOOP itself add nothing.
    EXPECT_DOUBLE_EQ(refs[0]->minBoundsPoint().x, 10);
    EXPECT_DOUBLE_EQ(refs[0]->minBoundsPoint().y, 10);
    EXPECT_DOUBLE_EQ(refs[0]->maxBoundsPoint().x, 12);
    EXPECT_DOUBLE_EQ(refs[0]->maxBoundsPoint().y, 11);
}

TEST(CadImporter, SolidHatchOfOneLoopBecomesFilledTriangles)
{
    std::string errors;
    auto db = importFile("solidhatch.dxf", errors);
    ASSERT_TRUE(db);
    EXPECT_EQ(errors, "");
    auto pieces = shapesOf<polyline_t>(db->findLayer("0"), shapePolyline);
    // A six-cornered loop cut into triangles gives 6 - 2 = 4 pieces, each a closed filled outline
    // of four points.
    ASSERT_EQ(pieces.size(), 4u);   // six corners, four triangles
    double area = 0;
    for (const polyline_t* p : pieces) {
        EXPECT_TRUE(p->isFilled());
        EXPECT_TRUE(p->isClosed());
        ASSERT_EQ(p->points().size(), 4u);
        const point_t &a = p->points()[0], &b = p->points()[1], &c = p->points()[3];
        // Half the absolute cross product of the edges from a to b and from a to points[3] gives
        // each triangle's area.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
        EXPECT_EQ(p->color().customColor(), QColor(0, 0, 255));
    }
    EXPECT_DOUBLE_EQ(area, 300);   // by hand: 20 x 10 + 10 x 10
}

TEST(CadImporter, BlocksNestedManyTimesOverImportInBoundedTime)
{
    std::string errors;
    auto db = importFile("nested.dxf", errors);   // ten million lines if every reference were expanded
    ASSERT_TRUE(db);
    EXPECT_EQ(errors, "");
    // All eight blocks must come through even though expanding every nested reference would be far
    // too slow.
    EXPECT_EQ(db->blocks().size(), 8u);
    auto refs = shapesOf<blockRef_t>(db->findLayer("0"), shapeBlockRef);
    ASSERT_EQ(refs.size(), 1u);
    // The reference must have real extents, minimum not above maximum, unlike the unset 1e20 and
    // -1e20 of an empty drawing.
    EXPECT_LE(refs[0]->minBoundsPoint().x, refs[0]->maxBoundsPoint().x);
}

// By hand: the angle from the major axis of parameter p is atan2(0.5 sin p, cos p):
// pi/4 -> atan(0.5) = 0.4636476090008061, pi -> pi. The major axis (0,-10) points along -y.
TEST(CadImporter, EllipticArcKeepsAnglesFromItsMajorAxis)
{
    std::string errors;
    auto db = importFile("ellipsearc.dxf", errors);
    ASSERT_TRUE(db);
    auto ellipses = shapesOf<ellipse_t>(db->findLayer("0"), shapeEllipse);
    ASSERT_EQ(ellipses.size(), 1u);
    const ellipse_t* e = ellipses[0];
    EXPECT_FALSE(e->isClosed());
    EXPECT_DOUBLE_EQ(e->majorRadius(), 10);
    EXPECT_DOUBLE_EQ(e->minorRadius(), 5);
    // The major axis (0,-10) points straight down, so the rotation is -π/2 rather than 3π/2.
    EXPECT_DOUBLE_EQ(e->rotation(), -M_PI / 2);
    // atan2(0.5 · sin(π/4), cos(π/4)) = atan(0.5), since sin and cos are equal at π/4.
    EXPECT_DOUBLE_EQ(e->startAngle(), 0.4636476090008061);
    EXPECT_DOUBLE_EQ(e->endAngle(), M_PI);
}

// Model space is converted while the file is read where the drawing's order
// allows it, and from the whole drawing where it does not; either way the
// result is the same. Handles the file leaves out are numbered after its
// highest one, entities before blocks (by hand: FF is followed by 100).
struct orderCase_t {
    const char* what;
    std::vector<std::string> sections;   // each "NAME" followed by its groups, "code value" per line
    std::string errors;
    std::size_t shapes;                  // on layer L
};

class CadImporterOrder : public ::testing::TestWithParam<orderCase_t> {};

TEST_P(CadImporterOrder, ReadsAsTheDrawingAllows)
{
    const orderCase_t& c = GetParam();
    // Every case rewrites the same file in the gtest temporary folder before importing it.
    const std::string path = ::testing::TempDir() + "order.dxf";
    {
        std::ofstream out(path);
        for (const std::string& section : c.sections) {
            std::istringstream lines(section);
            std::string name, line;
            // The first line of a section string is its name; the rest are "code value" lines.
            std::getline(lines, name);
            out << "0\nSECTION\n2\n" << name << "\n";
            while (std::getline(lines, line))
                out << line.substr(0, line.find(' ')) << "\n" << line.substr(line.find(' ') + 1) << "\n";
            out << "0\nENDSEC\n";
        }
        // The EOF marker follows the last section.
        out << "0\nEOF\n";
    }
    std::string errors;
    std::unique_ptr<cadDb_t> db(importer::cadImporter_t().import(path, errors, distanceMetres));
    // Stops the case if the import fails, printing the importer's message.
    ASSERT_TRUE(db) << errors;
    EXPECT_EQ(errors, c.errors) << c.what;
    ASSERT_TRUE(db->findLayer("L")) << c.what;
    EXPECT_EQ(db->findLayer("L")->shapes().size(), c.shapes) << c.what;
}

// A SPLINE on layer L; the importer does not support it, so each one yields an error naming its
// handle.
const std::string spline = "0 SPLINE\n8 L\n70 8\n71 3\n72 0\n73 0\n74 0";
// Block B contains a spline with no handle, so the importer must number it itself.
const std::string blockWithSpline = "BLOCKS\n0 BLOCK\n2 B\n70 0\n10 0\n20 0\n" + spline + "\n0 ENDBLK";
const std::string dashed = "TABLES\n0 TABLE\n2 LTYPE\n0 LTYPE\n2 DASHED\n70 0\n72 65\n73 2\n49 0.5\n49 -0.25\n0 ENDTAB";
const std::string line = "0 LINE\n8 L\n10 0\n20 0\n11 1\n21 1";
// A LINE with handle A that uses line type DASHED, which the dashed table defines.
const std::string dashedLine = "0 LINE\n5 A\n8 L\n6 DASHED\n10 0\n20 0\n11 1\n21 1";
const std::string notSupported = "; the object type is not supported\n";

// First case: the highest handle is FF, so the block's spline gets 100; the block comes first in
// the file and is reported first. Second case: the line takes 100 and the first spline 101, then
// the block's spline 102. Fourth case: the highest handle is 11, so the block's spline gets 12.
INSTANTIATE_TEST_SUITE_P(, CadImporterOrder, ::testing::Values(
    orderCase_t{"a block entity without handle, entities with",
                {blockWithSpline, "ENTITIES\n0 LINE\n5 10\n8 L\n10 0\n20 0\n11 1\n21 1\n" + spline + "\n5 FF\n0 INSERT\n5 11\n8 L\n2 B\n10 5\n20 5"},
                "Could not import shape of type SPLINE with id 100" + notSupported +
                    "Could not import shape of type SPLINE with id FF" + notSupported, 2},
    orderCase_t{"entities without handles",
                {blockWithSpline, "ENTITIES\n" + line + "\n" + spline + "\n" + spline + "\n5 FF"},
                "Could not import shape of type SPLINE with id 102" + notSupported +
                    "Could not import shape of type SPLINE with id 101" + notSupported +
                    "Could not import shape of type SPLINE with id FF" + notSupported, 1},
    orderCase_t{"the line types after the entities", {"ENTITIES\n" + dashedLine, dashed}, "", 1},
    orderCase_t{"the blocks after the entities",
                {"ENTITIES\n0 INSERT\n5 11\n8 L\n2 B\n10 5\n20 5", blockWithSpline},
                "Could not import shape of type SPLINE with id 12" + notSupported, 1}));

// Shapes on undeclared layers land on a layer made with default properties
// (one layer for names that differ only in case); multiline texts break at
// column breaks and caret line feeds and skip an unknown code alone.
TEST(CadImporter, UndeclaredLayersAndMultilineTextCodes)
{
    std::string errors;
    auto db = importFile("undeclared.dxf", errors);
    ASSERT_TRUE(db);
    // No "was not found" message may appear, so shapes on undeclared layers are placed without
    // complaint.
    EXPECT_EQ(errors.find("was not found"), std::string::npos) << errors;

    const cadLayer_t* survey = db->findLayer("Survey");
    ASSERT_NE(survey, nullptr);
    int surveyLayers = 0;
    for (const cadLayer_t* l : db->layers())
        surveyLayers += QString::fromStdString(l->name()).compare("survey", Qt::CaseInsensitive) == 0;
    EXPECT_EQ(surveyLayers, 1);
    // The two shapes on Survey come from differently cased layer names merged into one layer.
    EXPECT_EQ(survey->shapes().size(), 2u);
    EXPECT_TRUE(survey->isVisible());
    EXPECT_EQ(survey->color(), db->findLayer("0")->color());   // both colour 7
    EXPECT_EQ(shapesOf<polyline_t>(db->findLayer("Declared"), shapePolyline).size(), 1u);

    const cadLayer_t* notes = db->findLayer("Notes");
    ASSERT_NE(notes, nullptr);
    std::vector<std::string> lines;
    for (const text_t* t : shapesOf<text_t>(notes, shapeText))
        lines.push_back(t->text());
    // The expected lines show breaks at column breaks and caret line feeds, and an unknown code
    // dropped without losing the text around it.
    EXPECT_EQ(lines, (std::vector<std::string>{"Line 1", "Line 2", "Line 3", "Depth 12 m", "Tab end", "Next"}));
}

// Model space is read in batches of entities: a polyline's vertices and an
// insert's attributes that straddle two batches stay with their entity, and
// the shapes keep the file's order, also when an entity far into the section
// has no handle and the drawing is read again whole. Entity i has i % 7
// vertices at (i, v), or i % 5 attributes "i.k", or is a line from (i, 0).
class CadImporterBatches : public ::testing::TestWithParam<int> {};

TEST_P(CadImporterBatches, KeepEveryEntityWholeAndInOrder)
{
    // 150 entities cycle through polyline, insert and line by i % 3, giving vertex and attribute
    // counts from 0 to 6 and 0 to 4.
    constexpr int count = 150;
    const std::string path = ::testing::TempDir() + "batches.dxf";
    {
        std::ofstream out(path);
        out << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n70\n0\n10\n0\n20\n0\n0\nENDBLK\n0\nENDSEC\n"
               "0\nSECTION\n2\nENTITIES\n";
        // Handles start at hex 100 and advance for every entity, including the one written without
        // a handle, so the others keep their numbers.
        int handle = 0x100;
        auto head = [&](int i, const char* type) {
            out << "0\n" << type << "\n";
            // Only the entity whose index equals the parameter goes without a handle; -1 matches
            // no index.
            if (i != GetParam())
                out << "5\n" << std::hex << std::uppercase << handle << std::dec << "\n";
            ++handle;
            out << "8\nL\n";
        };
        for (int i = 0; i < count; ++i) {
            if (i % 3 == 0) {
                head(i, "POLYLINE");
                // Group 66 set to 1 says vertices follow, ended by SEQEND; i % 7 can be 0, giving
                // a polyline with no vertices.
                out << "66\n1\n70\n0\n10\n0\n20\n0\n";
                for (int v = 0; v < i % 7; ++v)
                    out << "0\nVERTEX\n8\nL\n10\n" << i << "\n20\n" << v << "\n";
                out << "0\nSEQEND\n8\nL\n";
            } else if (i % 3 == 1) {
                head(i, "INSERT");
                out << "66\n1\n2\nB\n10\n" << i << "\n20\n0\n";
                for (int k = 0; k < i % 5; ++k)
                    out << "0\nATTRIB\n8\nL\n10\n0\n20\n0\n40\n1\n1\n" << i << '.' << k << "\n2\nT" << k << "\n70\n0\n";
                out << "0\nSEQEND\n8\nL\n";
            } else {
                head(i, "LINE");
                out << "10\n" << i << "\n20\n0\n11\n" << i << "\n21\n1\n";
            }
        }
        out << "0\nENDSEC\n0\nEOF\n";
    }
    std::string errors;
    std::unique_ptr<cadDb_t> db(importer::cadImporter_t().import(path, errors, distanceMetres));
    ASSERT_TRUE(db) << errors;
    EXPECT_EQ(errors, "");
    ASSERT_TRUE(db->findLayer("L"));
    const std::vector<shape_t*>& shapes = db->findLayer("L")->shapes();
    std::size_t next = 0;
    // Returns the next shape only if it has the expected type, otherwise null without advancing,
    // so the following ASSERT names the failing entity.
    auto take = [&](shapeType_t type) -> const shape_t* {
        if (next >= shapes.size() || shapes[next]->type() != type)
            return nullptr;
        return shapes[next++];
    };
    for (int i = 0; i < count; ++i) {
        if (i % 3 == 0) {
            auto* line = static_cast<const polyline_t*>(take(shapePolyline));
            ASSERT_TRUE(line) << i;
            std::vector<point_t> expected;
            for (int v = 0; v < i % 7; ++v)
                expected.emplace_back(i, v);
            expectPoints(line->points(), expected);
        } else if (i % 3 == 1) {
            // An insert's attribute texts come before its reference, in attribute order, matching
            // what AttributeTextPrecedesItsReference checks for the fixture.
            for (int k = 0; k < i % 5; ++k) {
                auto* text = static_cast<const text_t*>(take(shapeText));
                ASSERT_TRUE(text) << i << '.' << k;
                EXPECT_EQ(text->text(), std::to_string(i) + '.' + std::to_string(k));
            }
            auto* ref = static_cast<const blockRef_t*>(take(shapeBlockRef));
            ASSERT_TRUE(ref) << i;
            EXPECT_EQ(ref->refPoint().x, i);
        } else {
            auto* line = static_cast<const polyline_t*>(take(shapePolyline));
            ASSERT_TRUE(line) << i;
            expectPoints(line->points(), {{double(i), 0}, {double(i), 1}});
        }
    }
    // Every shape on L has been matched, so nothing was duplicated or left over.
    EXPECT_EQ(next, shapes.size());
}

// Every entity with a handle; the entity without one (read whole) in the third batch.
INSTANTIATE_TEST_SUITE_P(, CadImporterBatches, ::testing::Values(-1, 70));
