// Objects: types, vertex lists, centre, warn area, reference vertex, the
// object manager and objects.ini.
#include "surveyDataTestUtil.h"

#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/objectType.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <cmath>

using namespace hestrel::overhead;
using namespace surveyDataTest;
using lxgeodesy::coordLL_t;

namespace {
// Takes latitude then longitude in degrees and hands them to coordLL_t swapped and in radians,
// since that type takes longitude first. deg(29, -93) is therefore longitude -93 deg, latitude 29
// deg.
coordLL_t deg(double lat, double lon) { return coordLL_t(lon * M_PI / 180, lat * M_PI / 180); }
}

// Type values 0 to 8 map to these texts in order and back. The reverse lookup matches case
// exactly, so "nogo" is unknown, and 9, 10 and the largest unsigned all read "Unknown".
TEST(ObjectTypes, TextsAndUnknown) {
    const char* texts[] = {"Platform", "Block", "Flowline", "Pipeline", "Fairway",
                           "Escape Path", "Cable", "Protected", "NoGo"};
    for (unsigned i = 0; i < 9; ++i) {
        EXPECT_EQ(objectTypeString(objectType_t(i)), QString::fromLatin1(texts[i]));
        EXPECT_EQ(objectTypeFromString(QString::fromLatin1(texts[i])), i);
    }
    EXPECT_EQ(objectTypeFromString(QStringLiteral("nogo")), objectUnknown);
    for (unsigned t : {9u, 10u, 0xffffffffu})
        EXPECT_EQ(objectTypeString(objectType_t(t)), QStringLiteral("Unknown"));
}

// Centres by hand: the arithmetic mean of the latitudes and of the longitudes.
TEST(Object, CentreOfTheVertices) {
    // Arguments are longitude then latitude. The second case shows the mean does not wrap:
    // longitudes 3.1 and -3.1 rad lie on either side of the antimeridian yet give 0, not pi. A
    // single vertex is its own centre.
    struct centreCase { std::vector<coordLL_t> v; coordLL_t centre; };
    const centreCase cases[] = {{{coordLL_t(0, 0), coordLL_t(0.4, 0.2)}, coordLL_t(0.2, 0.1)},
                                {{coordLL_t(3.1, 0), coordLL_t(-3.1, 0)}, coordLL_t(0, 0)},
                                {{coordLL_t(0.3, 0.1)}, coordLL_t(0.3, 0.1)}};
    for (const auto& c : cases) {
        object_t o;
        o.setPoints(c.v);
        EXPECT_NEAR(o.position().latitude, c.centre.latitude, 1e-15);
        EXPECT_NEAR(o.position().longitude, c.centre.longitude, 1e-15);
    }
    object_t o;
    o.addPoint(coordLL_t(0.1, 0.2));
    o.addPoint(coordLL_t(5, 0));   // invalid: dropped
    // A longitude of 5 rad lies outside plus or minus pi, so only the first vertex remains.
    EXPECT_EQ(o.points().size(), 1u);
    o.deletePoint(0);   // the only vertex: the centre stays
    EXPECT_EQ(o.position(), coordLL_t(0.1, 0.2));
}

// A new object has no vertices and is no point. Two vertices give no warn area. With four vertices
// and the default scale 1.0, the warn area is the projected outline, vertex for vertex.
TEST(Object, WarnAreaScaleAndShape) {
    object_t o;
    EXPECT_FALSE(o.isPoint());
    o.setPoints({deg(29, -93), deg(29, -92.99)});
    EXPECT_TRUE(o.warnArea().isEmpty());
    o.addPoint(deg(29.01, -92.99));
    o.addPoint(deg(29.01, -93));
    ASSERT_EQ(o.warnArea().size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(o.warnArea()[i], QPointF(o.projectedPoints()[i].x, o.projectedPoints()[i].y));
    // Scales of 2.5, 0.5 and NaN are each refused and leave 1.0; 2.0 is then taken.
    for (double bad : {2.5, 0.5, double(NAN)})
        o.setWarnAreaScale(bad);
    EXPECT_EQ(o.warnAreaScale(), 1.0);
    o.setWarnAreaScale(2.0);
    // Twice the outline about its centroid: every edge twice as long, and the
    // middle (for this near-square within centimetres of the centroid) kept.
    auto outline = [&](int i) { return QPointF(o.projectedPoints()[i].x, o.projectedPoints()[i].y); };
    QPointF middle, warnMiddle;
    for (int i = 0; i < 4; ++i) {
        // Measuring every vertex from vertex 0 cancels where the scaling is centred, so this loop
        // only checks that edges double, to a micrometre. The middle is compared on its own below,
        // with the looser 5 cm.
        const QPointF edge = o.warnArea()[i] - o.warnArea()[0];
        const QPointF want = 2 * (outline(i) - outline(0));
        EXPECT_NEAR(edge.x(), want.x(), 1e-6);
        EXPECT_NEAR(edge.y(), want.y(), 1e-6);
        middle += outline(i) / 4;
        warnMiddle += o.warnArea()[i] / 4;
    }
    EXPECT_NEAR(warnMiddle.x(), middle.x(), 0.05);
    EXPECT_NEAR(warnMiddle.y(), middle.y(), 0.05);
}

// With three vertices, -2 and 3 are refused, and the default -1, meaning the centre, stays.
TEST(Object, ReferenceVertex) {
    object_t o;
    o.setPoints({coordLL_t(0.1, 0.1), coordLL_t(0.2, 0.2), coordLL_t(0.3, 0.3)});
    for (int bad : {-2, 3})
        o.setRefPointIndex(bad);
    EXPECT_TRUE(o.isCenterRefPoint());
    o.setRefPointIndex(1);
    EXPECT_EQ(o.refPosition(), coordLL_t(0.2, 0.2));
    o.deletePoint(0);   // the index now names the following vertex
    EXPECT_EQ(o.refPointIndex(), 1);
    EXPECT_EQ(o.refPosition(), coordLL_t(0.3, 0.3));
    o.deletePoint(1);   // the reference vertex was the last one
    EXPECT_EQ(o.refPointIndex(), -1);
    // Index -1 makes refPosition fall back to the centre of the remaining vertices.
    EXPECT_EQ(o.refPosition(), o.position());
}

// The three lists keep one entry per raw vertex, so index i always names the
// same vertex. Projection failure by cs2cs: echo "0 -3" | cs2cs EPSG:4326 EPSG:32615 -> * * inf.
TEST(Object, DisplayAndProjectedListsStayIndexAligned) {
    // The vertex at latitude 0, longitude -3 degrees lies far outside UTM zone 15N and does not
    // project, yet it keeps its slot. The raw and display lists hold it and the projected list has
    // an unset entry there, so the warn area is built from the other three.
    object_t o;
    o.setPoints({deg(29, -93), deg(0, -3), deg(29.01, -92.99), deg(29.01, -93)});
    ASSERT_EQ(o.points().size(), 4u);
    ASSERT_EQ(o.displayPoints().size(), 4u);
    ASSERT_EQ(o.projectedPoints().size(), 4u);
    EXPECT_TRUE(o.displayPoints()[1].isValid());
    EXPECT_FALSE(o.projectedPoints()[1].isSet());
    EXPECT_TRUE(o.projectedPoints()[2].isValid());
    EXPECT_EQ(o.warnArea().size(), 3);   // of the three vertices that project

    // 9 rad is out of range, so display entry 2 becomes unset rather than removed, and the later
    // entries keep their places.
    o.setPoint(coordLL_t(9, 9), 2);   // no range test here; the vertex cannot convert
    ASSERT_EQ(o.displayPoints().size(), 4u);
    EXPECT_FALSE(o.displayPoints()[2].isSet());
    EXPECT_TRUE(o.projectedPoints()[3].isValid());
    o.setRefPointIndex(2);
    EXPECT_FALSE(o.displayRefPosition().isSet());   // the reference vertex does not convert
    // Deleting vertex 1 shifts the later vertices down while the reference index stays 2. It now
    // names deg(29.01, -93), which projects.
    o.deletePoint(1);
    ASSERT_EQ(o.projectedPoints().size(), 3u);
    EXPECT_EQ(o.points()[2], deg(29.01, -93));
    EXPECT_EQ(o.projectedRefPosition(), o.projectedPoints()[2]);
    EXPECT_TRUE(o.projectedRefPosition().isValid());

    object_t copy(o);   // a copy drops the vertex that is out of range
    EXPECT_EQ(copy.points().size(), 2u);
    EXPECT_EQ(copy.displayPoints().size(), 2u);
}

namespace {

// There is no SetUp here. Each test writes objects.ini first if it needs one, then calls load,
// which asserts that the background work ends.
struct objectsFixture : ::testing::Test {
    QTemporaryDir dir;
    objectManager_t& m = objectManager_t::instance();
    QString file() const { return dir.filePath(QStringLiteral("objects.ini")); }
    void load() {
        m.loadProject(dir.path());
        ASSERT_TRUE(waitIdle(m));
    }
    void TearDown() override {
        waitIdle(m);
        m.clearObjects();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const object_t* o : m.objects())
            n.push_back(o->name().toStdString());
        return n;
    }
};

// Builds a named object of the given type and vertices, with every other field at its default.
object_t makeObject(const char* name, unsigned type, std::vector<coordLL_t> v) {
    object_t o;
    o.setName(QString::fromLatin1(name));
    o.setType(type);
    o.setPoints(v);
    return o;
}

}

// Keys and order written by hand in tests/data/overhead/objects.ini.
TEST_F(objectsFixture, SaveWritesTheFixtureKeyForKey) {
    load();
    // Blk and Pipe differ from the defaults in width, style, scale, reference, colour, polyline
    // and visibility, so each of those keys shows in the file.
    object_t blk = makeObject("Blk", objectBlock, {coordLL_t(-1.6, 0.5), coordLL_t(-1.6, 0.51), coordLL_t(-1.59, 0.51)});
    blk.setLineWidth(2);
    blk.setLineStyle(Qt::DashLine);
    blk.setWarnAreaScale(1.5);
    blk.setRefPointIndex(1);
    blk.setColor(Qt::red);
    object_t pipe = makeObject("Pipe", objectPipeline, {coordLL_t(-1.5, 0.4), coordLL_t(-1.49, 0.41)});
    pipe.setLineStyle(Qt::SolidLine);
    pipe.setIsPolyline(true);
    pipe.setColor(Qt::green);
    pipe.setVisible(false);
    ASSERT_TRUE(m.addObject(blk));
    ASSERT_TRUE(m.addObject(pipe));
    // A second object named Pipe is refused because the name is taken.
    EXPECT_FALSE(m.addObject(pipe));
    QSignalSpy messages(&m, &objectManager_t::newAlertMessage);
    m.saveObjects();
    m.saveObjects();   // asked for while the first writes: written after it
    ASSERT_TRUE(waitIdle(m));   // the write runs on a worker
    EXPECT_EQ(readFile(file()), fixture("objects.ini"));
    // Both saves emit an alert, so two messages arrive, and the later one is the one checked.
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages[1][0].toString(), QStringLiteral("Objects File Updated"));
    EXPECT_EQ(messages[1][1].toUInt(), 5u);

    // Loading the written file back gives the same objects in the same order, with style, scale,
    // reference, colour, vertices and visibility kept.
    load();
    ASSERT_EQ(names(), (std::vector<std::string>{"Blk", "Pipe"}));
    const object_t* back = m.objectForName(QStringLiteral("Blk"));
    EXPECT_EQ(back->lineStyle(), Qt::DashLine);
    EXPECT_EQ(back->warnAreaScale(), 1.5);
    EXPECT_EQ(back->refPointIndex(), 1);
    EXPECT_EQ(back->color(), QColor(Qt::red));
    EXPECT_EQ(back->points(), blk.points());
    EXPECT_FALSE(m.objectForName(QStringLiteral("Pipe"))->isVisible());

    QSignalSpy center(&m, &objectManager_t::setMapCenter);
    EXPECT_TRUE(m.centerOnObject(QStringLiteral("Blk")));   // on the reference vertex, not the centre
    // Reference index 1 is the second vertex of Blk, (-1.6, 0.51), so the map centre goes there.
    EXPECT_EQ(center[0][0].value<coordLL_t>(), coordLL_t(-1.6, 0.51));
    // An unknown name centres nothing and returns false.
    EXPECT_FALSE(m.centerOnObject(QStringLiteral("none")));
}

// label only names the case for a reader; the generated test names use the index.
struct objectLoadCase {
    const char* label;
    const char* file;
    std::vector<const char*> names;
};

class ObjectsLoadRules : public objectsFixture, public ::testing::WithParamInterface<objectLoadCase> {};

// #i stringizes the index, so OBJ(2, "C") expands to the seven keys of object 2 named C, with no
// vertex and no reference or visibility key. VTX(i, j) adds vertex j of object i at latitude 0.5,
// longitude 0.1.
#define OBJ(i, name) "object_" #i "_name=" name "\nobject_" #i "_type=Block\nobject_" #i "_line_width=1\nobject_" #i \
    "_line_style=1\nobject_" #i "_polyline=false\nobject_" #i "_warn_scale=1.00\nobject_" #i "_color=#ff0000\n"
#define VTX(i, j) "object_" #i "_point_" #j "_lat=0.5\nobject_" #i "_point_" #j "_lon=0.1\n"

// The list signal fires once per load, however many objects survive.
TEST_P(ObjectsLoadRules, KeepsOnlyCompleteObjects) {
    writeFile(file(), GetParam().file);
    QSignalSpy changed(&m, &objectManager_t::objectListChanged);
    load();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(names(), std::vector<std::string>(GetParam().names.begin(), GetParam().names.end()));
}

// Objects and vertices are both read by consecutive index: with no object 1, C is never reached,
// and vertex 2 after a missing vertex 1 is not read. An object without a colour is skipped alone.
// One whose only vertex lacks a longitude is not kept. Of two objects named A, only the first
// stays.
INSTANTIATE_TEST_SUITE_P(, ObjectsLoadRules, ::testing::Values(
    objectLoadCase{"gap ends the file", OBJ(0, "A") VTX(0, 0) OBJ(2, "C") VTX(2, 0), {"A"}},
    objectLoadCase{"missing colour skips only that object",
                   OBJ(0, "A") VTX(0, 0) "object_1_name=B\nobject_1_type=Block\nobject_1_line_width=1\n"
                   "object_1_line_style=1\nobject_1_polyline=false\nobject_1_warn_scale=1\n" VTX(1, 0)
                   OBJ(2, "C") VTX(2, 0), {"A", "C"}},
    objectLoadCase{"lat without lon is no vertex", OBJ(0, "A") "object_0_point_0_lat=0.5\n", {}},
    objectLoadCase{"duplicate names keep the first", OBJ(0, "A") VTX(0, 0) OBJ(1, "A") VTX(1, 0), {"A"}},
    objectLoadCase{"vertices end at the first gap", OBJ(0, "A") VTX(0, 0) VTX(0, 2), {"A"}}),
    [](const auto& info) { return std::to_string(info.index); });

// With no visibility or reference key, the object is visible and refers to its centre. Lower-case
// "nogo" is an unknown type, style 99 becomes solid, and scale 3 becomes 1.0. Saving writes the
// type back as the text "Unknown".
TEST_F(objectsFixture, LoadDefaultsAndUnknownTypeWrittenBack) {
    writeFile(file(), "object_0_name=A\nobject_0_type=nogo\nobject_0_line_width=1\nobject_0_line_style=99\n"
                      "object_0_polyline=false\nobject_0_warn_scale=3\nobject_0_color=#0000ff\n" VTX(0, 0) VTX(0, 1));
    load();
    ASSERT_EQ(m.objects().size(), 1u);
    const object_t* a = m.objects()[0];
    EXPECT_EQ(a->type(), unsigned(objectUnknown));
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->refPointIndex(), -1);
    EXPECT_EQ(a->warnAreaScale(), 1.0);
    EXPECT_EQ(a->lineStyle(), Qt::SolidLine);
    EXPECT_EQ(a->points().size(), 2u);
    m.saveObjects();
    ASSERT_TRUE(waitIdle(m));   // the write runs on a worker
    EXPECT_TRUE(readFile(file()).contains("object_0_type=Unknown\n"));
}

// Both saves are asked for right after loadProject starts on this 500-object file.
// resetConfigOpInProgress is invoked by name through the meta-object system between them. Still
// neither save writes: no alert arrives, and the file stays byte for byte as written.
TEST_F(objectsFixture, SaveDuringLoadIsDroppedAlsoAfterTheGuard) {
    QByteArray text;
    for (int i = 0; i < 500; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "object_" + n + "_name=O" + n + "\nobject_" + n + "_type=Block\nobject_" + n + "_line_width=1\nobject_" +
                n + "_line_style=1\nobject_" + n + "_polyline=false\nobject_" + n + "_warn_scale=1.00\nobject_" + n +
                "_color=#ff0000\nobject_" + n + "_point_0_lat=0.5\nobject_" + n + "_point_0_lon=0.1\n";
    }
    writeFile(file(), text);
    QSignalSpy messages(&m, &objectManager_t::newAlertMessage);
    m.loadProject(dir.path());
    m.saveObjects();
    QMetaObject::invokeMethod(&m, "resetConfigOpInProgress");
    m.saveObjects();
    ASSERT_TRUE(waitIdle(m));
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(readFile(file()), text);
    EXPECT_EQ(m.objects().size(), 500u);
}

// Text that cannot be parsed is kept, bytes intact, in a file named objects.ini.unreadable- plus a
// suffix, and one alert names it. A later save writes a fresh objects.ini holding only the new
// object. On failure, the first 40 bytes are printed.
TEST_F(objectsFixture, UnreadableFileIsKeptAsideAndSavesWriteAgain) {
    const QByteArray garbage("this is no objects file\n<xml/>\n");
    writeFile(file(), garbage);
    QSignalSpy messages(&m, &objectManager_t::newAlertMessage);
    load();
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("objects.ini.unreadable-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(readFile(dir.filePath(aside[0])), garbage);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages[0][0].toString().startsWith(QStringLiteral("The objects file could not be read and was kept as ")));
    m.addObject(makeObject("A", 0, {coordLL_t(0.1, 0.1)}));
    m.saveObjects();
    ASSERT_TRUE(waitIdle(m));   // the write runs on a worker
    EXPECT_TRUE(readFile(file()).startsWith("object_0_name=A\n")) << readFile(file()).left(40).toStdString();
}
