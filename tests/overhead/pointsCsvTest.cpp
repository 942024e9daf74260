// Points CSV files: the per-line rules of the import, the export's form and a
// round trip. All datums are WGS84, so display and raw positions are alike.
#include "surveyDataTestUtil.h"

#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/pointType.h>

#include <vorn-common-qt-gui1/guiSettings.h>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>

using namespace hestrel::overhead;
using namespace surveyDataTest;
using lxgeodesy::coordLL_t;

namespace {

// Each test gets a fresh temporary directory loaded as the project into the singleton manager. The
// manager and the GUI settings outlive a single test, so TearDown waits for pending work, empties
// the list and puts the distance unit back to metres, which ExportFormAndUnit changes.
struct pointsCsvFixture : ::testing::Test {
    QTemporaryDir dir;
    pointManager_t& m = pointManager_t::instance();
    void SetUp() override {
        // Waiting after loadProject keeps a load still in progress from mixing with the points a
        // test adds.
        m.loadProject(dir.path());
        waitIdle(m);
    }
    void TearDown() override {
        waitIdle(m);
        m.clearPoints();
        vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceMetres);
    }
    // The bytes are written to in.csv and imported with clearFirst, which defaults to false so
    // points already present stay. The result holds the error lines the import reported, and an
    // empty list means every line was taken.
    QStringList import(const QByteArray& csv, bool clearFirst = false) {
        return importCsv(m, dir.filePath(QStringLiteral("in.csv")), csv,
                         [&](const QString& f) { m.importPoints(f, clearFirst); }, &pointManager_t::importPointsFinished);
    }
    std::vector<std::string> names() const { return namesOf(m.points()); }
};

using importCase = csvImportCase;

}

class PointsCsvImport : public pointsCsvFixture, public ::testing::WithParamInterface<importCase> {};

TEST_P(PointsCsvImport, ReportsEachLineAndKeepsTheGoodOnes) {
    const auto& c = GetParam();
    // Adding "Old" before the import lets the duplicate case clash with a point already in the
    // list. Because nothing is cleared first, the expected names always begin with "Old", followed
    // by the good lines in file order.
    m.addPoint([] { point_t p; p.setName(QStringLiteral("Old")); p.setPosition(coordLL_t(0, 0)); return p; }());
    const QStringList errors = import(c.csv);
    QStringList expected;
    for (const char* e : c.errors)
        expected << QString::fromLatin1(e);
    EXPECT_EQ(errors, expected);
    std::vector<std::string> want{"Old"};
    want.insert(want.end(), c.names.begin(), c.names.end());
    EXPECT_EQ(names(), want);
}

INSTANTIATE_TEST_SUITE_P(, PointsCsvImport, ::testing::Values(
    importCase{"empty line and trailing comma", "\nA,1,2,7,1,0,0,0,0,\nB,1,2,7,1,0,0,0,0\n",
               {"1: Incorrect number of fields", "2: Incorrect number of fields"}, {"B"}},
    importCase{"latitude and longitude bounds", "A,90,-180,7,1,0,0,0,0\nB,90.000001,0,7,1,0,0,0,0\n"
               "C,0,180.0000001,7,1,0,0,0,0\nD,nan,0,7,1,0,0,0,0\n",
               {"2: Invalid latitude", "3: Invalid longitude", "4: Invalid latitude"}, {"A"}},
    importCase{"type", "A,0,0,9,1,0,0,0,0\nB,0,0,10,1,0,0,0,0\nC,0,0,-1,1,0,0,0,0\nD,0,0,4294967296,1,0,0,0,0\n"
               "E,0,0,x,1,0,0,0,0\n",
               {"2: Invalid Type", "3: Invalid Type", "4: Invalid Type", "5: Invalid Type"}, {"A"}},
    importCase{"visibility word keeps the point", "A,0,0,7,yes,0,0,0,0\n", {"1: Invalid Visibility"}, {"A"}},
    importCase{"nogo rule on every type", "A,0,0,7,1,0,0,10,20\nB,0,0,7,1,0,0,0,5\nC,0,0,2,1,0,0,0,0\n"
               "D,0,0,2,1,0,0,50,20\n",
               {"1: NoGo Warn must be greater than NoGo Alert", "3: NoGo Warn must be greater than NoGo Alert"},
               {"B", "D"}},
    importCase{"negative distances", "A,0,0,7,1,-1,0,0,0\nB,0,0,2,1,0,0,-5,-6\n",
               {"1: Invalid Watch Circle", "2: Invalid NoGo Warn", "2: Invalid NoGo Alert"}, {}},
    importCase{"messages in check order", "A,x,0,7,1,w,j,0,0\n",
               {"1: Invalid latitude", "1: Invalid Watch Circle", "1: Invalid Joined Point"}, {}},
    importCase{"duplicates by name", "A,0,0,7,1,0,0,0,0\nA,1,1,7,1,0,0,0,0\nOld,0,0,7,1,0,0,0,0\n",
               {"A already exists", "Old already exists"}, {"A"}},
    importCase{"name with a comma", "A,B,0,0,7,1,0,0,0,0\n", {"1: Incorrect number of fields"}, {}},
    // Numbers as people write them: blanks around, a plus sign, an exponent.
    importCase{"number forms", "A, 1 ,+2,7 ,+1,1e1,0,0,0\nB,1.,.5,07,1,0,0,0,0\nC,0x10,0,7,1,0,0,0,0\n"
               "D,0,0,+-7,1,0,0,0,0\nE,0,0,7,1,0,0,- 1,0\n",
               {"3: Invalid latitude", "4: Invalid Type", "5: Invalid NoGo Warn"}, {"A", "B"}},
    importCase{"CR LF lines, no last line end", "A,0,0,7,1,0,0,0,0\r\n\r\nB,0,0,7,1,0,0,0,0",
               {"2: Incorrect number of fields"}, {"A", "B"}},
    importCase{"byte-order mark", "\xEF\xBB\xBF" "A,0,0,7,1,0,0,0,0\n", {}, {"A"}}),
    [](const auto& info) { return std::to_string(info.index); });

// A spreadsheet's "Unicode text" (UTF-16 with its mark) reads like UTF-8, and
// imported points are the GUI thread's own.
TEST_F(pointsCsvFixture, Utf16FileAndNonAsciiName) {
    const QString text = QStringLiteral("Br\u00fccke,1.5,2.5,7,1,0,0,0,0\n");
    // The mark FF FE is followed by the string's code units in host byte order, which matches that
    // mark on a little-endian host.
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    ASSERT_TRUE(import(utf16).isEmpty());
    ASSERT_EQ(m.points().size(), 1u);
    EXPECT_EQ(m.points()[0]->name(), QStringLiteral("Br\u00fccke"));
    // Positions are held in radians, so 1.5 degrees becomes 1.5π/180, about 0.02618.
    EXPECT_NEAR(m.points()[0]->position().latitude, 1.5 * M_PI / 180, 1e-12);
    EXPECT_EQ(m.points()[0]->thread(), QThread::currentThread());
}

TEST_F(pointsCsvFixture, ImportedPointFields) {
    // N is NoGo (type 2), hidden, with watch circle 7, joined 1, warn 50 and alert 20. The checks
    // below show the watch circle and joined flag dropped for NoGo. U, type 9, keeps its joined
    // flag.
    ASSERT_TRUE(import("N,10,20,2,0,7,1,50,20\nU,0,0,9,1,3,1,0,0\n").isEmpty());
    const point_t* n = m.pointForName(QStringLiteral("N"));
    ASSERT_TRUE(n);
    EXPECT_NEAR(n->position().latitude, 10 * M_PI / 180, 1e-12);
    EXPECT_NEAR(n->position().longitude, 20 * M_PI / 180, 1e-12);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->watchCircle(), 0);   // a NoGo point keeps only its two distances
    EXPECT_FALSE(n->joinedPoint());
    EXPECT_EQ(n->noGoWarnDistance(), 50);
    // The colour comes from the type: cyan for NoGo.
    EXPECT_EQ(n->color(), QColor(Qt::cyan));
    const point_t* u = m.pointForName(QStringLiteral("U"));
    ASSERT_TRUE(u);
    EXPECT_EQ(u->type(), 9u);
    EXPECT_TRUE(u->joinedPoint());
}

// Expected line by hand: 30 deg = pi/6, -90 deg = -pi/2; 25.5 m / (1200/3937 m) = 83.6612... ftUS.
TEST_F(pointsCsvFixture, ExportFormAndUnit) {
    point_t p;
    p.setName(QStringLiteral("P1"));
    // coordLL_t takes longitude first. Here -π/2 is the longitude and π/6 the latitude, which is
    // why the line reads 30 then -90.
    p.setPosition(coordLL_t(-M_PI / 2, M_PI / 6));
    p.setWatchCircle(25.5);
    p.setJoinedPoint(true);
    m.addPoint(p);
    const QString out = dir.filePath(QStringLiteral("out.csv"));
    ASSERT_TRUE(m.exportPoints(out));
    // Degrees are written with nine decimals and distances with two. The 7 and 1 are the default
    // type and visibility.
    EXPECT_EQ(readFile(out), QByteArray("P1,30.000000000,-90.000000000,7,1,25.50,1,0.00,0.00\n"));
    // The unit setting changes only the distance columns. Degree columns stay the same.
    vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceUsSurveyFeet);
    ASSERT_TRUE(m.exportPoints(out));
    EXPECT_EQ(readFile(out), QByteArray("P1,30.000000000,-90.000000000,7,1,83.66,1,0.00,0.00\n"));
    // Export reports failure when the target directory does not exist.
    EXPECT_FALSE(m.exportPoints(dir.filePath(QStringLiteral("missing/out.csv"))));
}

TEST_F(pointsCsvFixture, RoundTripToNineDecimals) {
    struct pt { const char* name; unsigned type; double lat, lon, watch, warn, alert; bool joined, visible; };
    // The ten-decimal inputs force rounding at nine decimals. For example, 12.3456789012 is
    // written as 12.345678901, off by 2e-10, which is within the 0.6e-9 tolerance. Latitude
    // 89.999999999 and longitude -180 test the edges.
    const pt pts[] = {{"A", 0, 12.3456789012, -91.2345678901, 1.25, 0, 0, true, true},
                      {"B", 2, -45.000000001, 179.999999999, 0, 50, 20.5, false, false},
                      {"C", 9, 89.999999999, -180, 0, 0, 0, false, true}};
    for (const pt& s : pts) {
        point_t p;
        p.setName(QString::fromLatin1(s.name));
        p.setType(s.type);
        p.setPosition(coordLL_t(s.lon * M_PI / 180, s.lat * M_PI / 180));
        p.setWatchCircle(s.watch);
        p.setNoGoWarnDistance(s.warn);
        p.setNoGoAlertDistance(s.alert);
        p.setJoinedPoint(s.joined);
        p.setVisible(s.visible);
        m.addPoint(p);
    }
    const QString out = dir.filePath(QStringLiteral("trip.csv"));
    ASSERT_TRUE(m.exportPoints(out));
    // Clearing first keeps the re-import from reporting every name as already existing.
    m.clearPoints();
    ASSERT_TRUE(import(readFile(out)).isEmpty());
    ASSERT_EQ(m.points().size(), 3u);
    for (const pt& s : pts) {
        const point_t* p = m.pointForName(QString::fromLatin1(s.name));
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->position().latitude * 180 / M_PI, s.lat, 0.6e-9) << s.name;
        EXPECT_NEAR(p->position().longitude * 180 / M_PI, s.lon, 0.6e-9) << s.name;
        EXPECT_EQ(p->type(), s.type);
        EXPECT_EQ(p->isVisible(), s.visible);
        EXPECT_EQ(p->joinedPoint(), s.joined);
        // The distances 1.25 and 20.5 are exact at two decimals, so exact equality can hold after
        // the round trip.
        EXPECT_DOUBLE_EQ(p->watchCircle(), s.watch);
        EXPECT_DOUBLE_EQ(p->noGoAlertDistance(), s.alert);
    }
}

TEST_F(pointsCsvFixture, FailedOpenKeepsThePointsAndFinishes) {
    m.addPoint([] { point_t p; p.setName(QStringLiteral("Keep")); p.setPosition(coordLL_t(0, 0)); return p; }());
    QSignalSpy finished(&m, &pointManager_t::importPointsFinished);
    // The path does not exist. clearFirst is true, yet the check below shows "Keep" survives, so
    // clearing only happens once the file is open.
    m.importPoints(dir.filePath(QStringLiteral("absent.csv")), true);
    // The finished signal is counted without waiting, so a failed open must emit it before
    // importPoints returns. No worker is left running either.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(m.importErrors(), QStringList{QStringLiteral("Failed to open the file for reading\n")});
    EXPECT_EQ(names(), std::vector<std::string>{"Keep"});
    EXPECT_FALSE(m.isThreadRunning());
}

TEST_F(pointsCsvFixture, ImportRefusedDuringALoadSaysSoAndFinishes) {
    writeFile(dir.filePath(QStringLiteral("points.ini")),
              "point_0_name=A\npoint_0_lat=0\npoint_0_lon=0\npoint_0_type=Anchor\npoint_0_watch_circle=0\n"
              "point_0_joined_point=false\n");
    writeFile(dir.filePath(QStringLiteral("in.csv")), "B,0,0,7,1,0,0,0,0\n");
    // No wait here: the load of points.ini is still in progress when the import is asked for.
    m.loadProject(dir.path());
    QSignalSpy finished(&m, &pointManager_t::importPointsFinished);
    // The import is refused at once with a single message, and clearFirst has no effect.
    m.importPoints(dir.filePath(QStringLiteral("in.csv")), true);
    EXPECT_EQ(finished.count(), 1);
    ASSERT_EQ(m.importErrors().size(), 1);
    EXPECT_TRUE(m.importErrors()[0].startsWith(QStringLiteral("Cannot import while")));
    // Letting the load finish shows the list holds only the file's point "A", with nothing from
    // the refused CSV.
    ASSERT_TRUE(waitIdle(m));
    EXPECT_EQ(names(), std::vector<std::string>{"A"});
}
