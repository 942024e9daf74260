// Objects CSV files: the per-line rules of the import, the export's form and a
// round trip. All datums are WGS84, so display and raw positions are alike.
#include "surveyDataTestUtil.h"

#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/objectType.h>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>

using namespace hestrel::overhead;
using namespace surveyDataTest;
using lxgeodesy::coordLL_t;

namespace {

// Each test loads its own temporary directory as the project into the one shared manager instance.
// TearDown waits for queued work before clearObjects, so no object is left over for the next test.
struct objectsCsvFixture : ::testing::Test {
    QTemporaryDir dir;
    objectManager_t& m = objectManager_t::instance();
    void SetUp() override {
        m.loadProject(dir.path());
        waitIdle(m);
    }
    void TearDown() override {
        waitIdle(m);
        m.clearObjects();
    }
    // Hands importCsv the CSV text, a path inside the test directory, a lambda that starts the
    // import and the finished signal, and returns what it yields as the error list. The lambda
    // holds clearFirst by reference, so it is only good while this call runs.
    QStringList import(const QByteArray& csv, bool clearFirst = false) {
        return importCsv(m, dir.filePath(QStringLiteral("in.csv")), csv,
                         [&](const QString& f) { m.importObjects(f, clearFirst); }, &objectManager_t::importObjectsFinished);
    }
    std::vector<std::string> names() const { return namesOf(m.objects()); }
};

using importCase = csvImportCase;

}

class ObjectsCsvImport : public objectsCsvFixture, public ::testing::WithParamInterface<importCase> {};

// Old is added before an import that does not clear, so every case also shows that the import
// appends: the kept names follow Old in file order.
TEST_P(ObjectsCsvImport, ReportsEachLineAndKeepsTheGoodOnes) {
    const auto& c = GetParam();
    object_t old;
    old.setName(QStringLiteral("Old"));
    old.addPoint(coordLL_t(0, 0));
    m.addObject(old);
    QStringList expected;
    for (const char* e : c.errors)
        expected << QString::fromLatin1(e);
    // The messages are compared in full and in their order.
    EXPECT_EQ(import(c.csv), expected);
    std::vector<std::string> want{"Old"};
    want.insert(want.end(), c.names.begin(), c.names.end());
    EXPECT_EQ(names(), want);
}

INSTANTIATE_TEST_SUITE_P(, ObjectsCsvImport, ::testing::Values(
    importCase{"empty line, short line", "A,0,1,1,0,1.00,-1,#ff0000,1,10,20\n\nB,0,1,1,0,1.00,-1,#ff0000,1,10\n",
               {"2: Incorrect number of fields", "3: Incorrect number of fields"}, {"A"}},
    importCase{"type", "A,9,1,1,0,1,-1,red,1,1,1\nB,10,1,1,0,1,-1,red,1,1,1\nC,-1,1,1,0,1,-1,red,1,1,1\n"
               "D,x,1,1,0,1,-1,red,1,1,1\n",
               {"2: Invalid Type", "3: Invalid Type", "4: Invalid Type"}, {"A"}},
    importCase{"two faults, two messages", "A,0,w,1,0,1,-1,nocolour,1,1,1\n",
               {"1: Invalid Line Width", "1: Invalid Color"}, {}},
    importCase{"style, polyline, scale", "A,0,1,-1,0,1,-1,red,1,1,1\nB,0,1,1,x,1,-1,red,1,1,1\nC,0,1,1,0,s,-1,red,1,1,1\n",
               {"1: Invalid Line Style", "2: Invalid Polyline", "3: Invalid Warn Area Scale"}, {}},
    importCase{"nogo rules", "A,8,1,1,1,2.50,-1,red,1,10,20,10.1,20\n",
               {"1: NoGo object cannot be a polyline", "1: Invalid Warn Area Scale",
                "1: Not enough points for a NoGo object"}, {}},
    importCase{"reference and visibility words keep the object", "A,0,1,1,0,1,r,red,v,1,1,2,2\n",
               {"1: Invalid Reference Point", "1: Invalid Visibility"}, {"A"}},
    importCase{"coordinates", "A,0,1,1,0,1,-1,red,1,90.1,0\nB,0,1,1,0,1,-1,red,1,0,-180.5\nC,0,1,1,0,1,-1,red,1,90,-180\n",
               {"1: Invalid latitude", "2: Invalid longitude"}, {"C"}},
    importCase{"names already present", "Old,0,1,1,0,1,-1,red,1,1,1\nA,0,1,1,0,1,-1,red,1,1,1\nA,0,1,1,0,1,-1,red,1,2,2\n",
               {"Old already exists", "A already exists"}, {"A"}}),
    [](const auto& info) { return std::to_string(info.index); });

// Only C gives messages, one each for its reference and visibility words. For A and B, type 0
// reads as platform, #ff0000 as red, 1 as visible and -1 as the centre reference. Degrees in the
// file become radians, so 10 is 10 * pi / 180.
TEST_F(objectsCsvFixture, ElevenFieldsMakeOneVertexAndATwelfthIsIgnored) {
    ASSERT_TRUE(import("A,0,1,1,0,1.00,-1,#ff0000,1,10,20\nB,0,1,1,0,1.00,-1,#ff0000,1,10,20,30\n"
                       "C,0,1,1,0,1,r,red,v,1,1,2,2\n").size() == 2);
    for (const char* n : {"A", "B"}) {
        const object_t* o = m.objectForName(QString::fromLatin1(n));
        ASSERT_TRUE(o);
        EXPECT_EQ(o->type(), unsigned(objectPlatform));
        EXPECT_EQ(o->color(), QColor(Qt::red));
        EXPECT_TRUE(o->isVisible());
        EXPECT_TRUE(o->isCenterRefPoint());
        ASSERT_EQ(o->points().size(), 1u);
        EXPECT_NEAR(o->points()[0].latitude, 10 * M_PI / 180, 1e-12);
        EXPECT_NEAR(o->points()[0].longitude, 20 * M_PI / 180, 1e-12);
    }
    EXPECT_EQ(m.objectForName(QStringLiteral("C"))->refPointIndex(), 0);   // a word reads as the first vertex
}

// Expected line by hand: vertices 30 deg = pi/6, -90 deg = -pi/2, 45 deg = pi/4.
TEST_F(objectsCsvFixture, ExportForm) {
    // coordLL_t takes longitude first, so each vertex is written latitude then longitude with nine
    // decimals. The other fields come out as type 8, width 2, style 3 for Qt::DotLine, polyline 0,
    // scale with two decimals, reference 1, lower-case hex colour and visible 1.
    object_t o;
    o.setName(QStringLiteral("Blk"));
    o.setType(objectNoGo);
    o.setLineWidth(2);
    o.setLineStyle(Qt::DotLine);
    o.setColor(QColor(0x12, 0xab, 0xef));
    o.setPoints({coordLL_t(-M_PI / 2, M_PI / 6), coordLL_t(M_PI / 4, -M_PI / 4)});
    o.setWarnAreaScale(1.25);
    o.setRefPointIndex(1);
    m.addObject(o);
    const QString out = dir.filePath(QStringLiteral("out.csv"));
    ASSERT_TRUE(m.exportObjects(out));
    EXPECT_EQ(readFile(out),
              QByteArray("Blk,8,2,3,0,1.25,1,#12abef,1,30.000000000,-90.000000000,-45.000000000,45.000000000\n"));
    // A path in a directory that does not exist makes the export return false.
    EXPECT_FALSE(m.exportObjects(dir.filePath(QStringLiteral("missing/out.csv"))));
}

// Two objects with most fields away from their defaults are exported, cleared, imported and
// compared. The 0.6e-9 degree tolerance is just over half of the ninth decimal, so the rounded
// text of 28.987654321 or 179.999999999 must read back to the same value. 1.75 is exact in two
// decimals, so the scale is compared with EXPECT_EQ.
TEST_F(objectsCsvFixture, RoundTripToNineDecimals) {
    object_t a;
    a.setName(QStringLiteral("NG"));
    a.setType(objectNoGo);
    a.setWarnAreaScale(1.75);
    a.setColor(Qt::cyan);
    a.setPoints({coordLL_t(-91.123456789 * M_PI / 180, 28.987654321 * M_PI / 180),
                 coordLL_t(-91.1 * M_PI / 180, 28.9 * M_PI / 180), coordLL_t(-91.2 * M_PI / 180, 28.95 * M_PI / 180)});
    a.setRefPointIndex(2);
    object_t b;
    b.setName(QStringLiteral("Line"));
    b.setType(objectCable);
    b.setIsPolyline(true);
    b.setLineWidth(3);
    b.setLineStyle(Qt::DashDotLine);
    b.setVisible(false);
    b.setPoints({coordLL_t(179.999999999 * M_PI / 180, -89.5 * M_PI / 180), coordLL_t(-180 * M_PI / 180, 0)});
    m.addObject(a);
    m.addObject(b);
    const QString out = dir.filePath(QStringLiteral("trip.csv"));
    ASSERT_TRUE(m.exportObjects(out));
    m.clearObjects();
    // clearObjects has emptied the manager, so the import must bring both objects back without a
    // single message.
    ASSERT_TRUE(import(readFile(out)).isEmpty());
    for (const object_t* want : {&a, &b}) {
        const object_t* got = m.objectForName(want->name());
        ASSERT_TRUE(got);
        EXPECT_EQ(got->type(), want->type());
        EXPECT_EQ(got->lineWidth(), want->lineWidth());
        EXPECT_EQ(got->lineStyle(), want->lineStyle());
        EXPECT_EQ(got->isPolyline(), want->isPolyline());
        EXPECT_EQ(got->warnAreaScale(), want->warnAreaScale());
        EXPECT_EQ(got->refPointIndex(), want->refPointIndex());
        EXPECT_EQ(got->color(), want->color());
        EXPECT_EQ(got->isVisible(), want->isVisible());
        ASSERT_EQ(got->points().size(), want->points().size());
        for (size_t i = 0; i < got->points().size(); ++i) {
            EXPECT_NEAR(got->points()[i].latitude * 180 / M_PI, want->points()[i].latitude * 180 / M_PI, 0.6e-9);
            EXPECT_NEAR(got->points()[i].longitude * 180 / M_PI, want->points()[i].longitude * 180 / M_PI, 0.6e-9);
        }
    }
}

// A file that cannot be opened ends the import at once: finished has fired before importObjects
// returns, the one message ends in a newline, and clearFirst does not remove Keep.
TEST_F(objectsCsvFixture, FailedOpenKeepsTheObjectsAndFinishes) {
    object_t keep;
    keep.setName(QStringLiteral("Keep"));
    keep.addPoint(coordLL_t(0, 0));
    m.addObject(keep);
    QSignalSpy finished(&m, &objectManager_t::importObjectsFinished);
    m.importObjects(dir.filePath(QStringLiteral("absent.csv")), true);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(m.importErrors(), QStringList{QStringLiteral("Failed to open the file for reading\n")});
    EXPECT_EQ(names(), std::vector<std::string>{"Keep"});
}

// The second loadProject reads objects.ini, and the import asked for right after it is refused
// while that load runs. It still emits finished once, with a single message. Once the load ends
// only A from the ini file is present, and B from the CSV never arrives.
TEST_F(objectsCsvFixture, ImportRefusedDuringALoadSaysSoAndFinishes) {
    writeFile(dir.filePath(QStringLiteral("objects.ini")),
              "object_0_name=A\nobject_0_type=Block\nobject_0_line_width=1\nobject_0_line_style=1\n"
              "object_0_polyline=false\nobject_0_warn_scale=1\nobject_0_color=red\n"
              "object_0_point_0_lat=0\nobject_0_point_0_lon=0\n");
    writeFile(dir.filePath(QStringLiteral("in.csv")), "B,0,1,1,0,1,-1,red,1,1,1\n");
    m.loadProject(dir.path());
    QSignalSpy finished(&m, &objectManager_t::importObjectsFinished);
    m.importObjects(dir.filePath(QStringLiteral("in.csv")), true);
    EXPECT_EQ(finished.count(), 1);
    ASSERT_EQ(m.importErrors().size(), 1);
    EXPECT_TRUE(m.importErrors()[0].startsWith(QStringLiteral("Cannot import while")));
    ASSERT_TRUE(waitIdle(m));
    EXPECT_EQ(names(), std::vector<std::string>{"A"});
}
