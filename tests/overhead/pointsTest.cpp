// Survey points: types, the point record, the point manager and points.ini.
#include "surveyDataTestUtil.h"

#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/pointType.h>
#include <hestrel-overhead1/surveyFile.h>

#include <hestrel-geodetics1/geodeticSettings.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <cmath>
#include <functional>
#include <utility>

using namespace hestrel::overhead;
using namespace surveyDataTest;
using lxgeodesy::coordLL_t;

TEST(PointTypes, NamesColoursAndUnknown) {
    struct typeCase { unsigned type; const char* name; QColor color; };
    const typeCase cases[] = {{0, "Anchor", Qt::magenta},         {1, "Debris", Qt::white},
                              {2, "NoGo", Qt::cyan},              {3, "Platform", Qt::green},
                              {4, "RBS Target", QColor(255, 128, 0)}, {5, "Site Center", Qt::lightGray},
                              {6, "Template", Qt::blue},          {7, "Wellhead", Qt::yellow},
                              {8, "Import", QColor(200, 191, 231)}};
    for (const auto& c : cases) {
        EXPECT_EQ(pointTypeString(pointType_t(c.type)), QString::fromLatin1(c.name));
        EXPECT_EQ(pointTypeColor(pointType_t(c.type)), c.color) << c.name;
        EXPECT_EQ(pointTypeFromString(QString::fromLatin1(c.name)), c.type);
    }
    EXPECT_EQ(pointTypeFromString(QStringLiteral("wellhead")), pointUnknown);
    for (unsigned t : {9u, 10u, 0xffffffffu}) {
        EXPECT_EQ(pointTypeString(pointType_t(t)), QStringLiteral("Unknown"));
        EXPECT_FALSE(pointTypeColor(pointType_t(t)).isValid());
    }
}

TEST(Point, TypeSetsColourAndSignalsOnlyOnChange) {
    point_t p;
    EXPECT_EQ(p.type(), 7u);
    EXPECT_EQ(p.color(), QColor(Qt::yellow));
    EXPECT_TRUE(p.isPoint());
    p.setColor(Qt::red);
    p.setType(3);
    EXPECT_EQ(p.color(), QColor(Qt::green));

    QSignalSpy details(&p, &corePoint_t::detailsChanged);
    p.setWatchCircle(0);
    p.setJoinedPoint(false);
    p.setNoGoWarnDistance(0);
    p.setName(QString());
    EXPECT_EQ(details.count(), 0);
    p = p;   // self-assignment still announces once
    EXPECT_EQ(details.count(), 1);
    point_t q(p);
    p = q;
    EXPECT_EQ(details.count(), 2);
}

TEST(CorePoint, PositionRangeVisibilityAndIdentity) {
    point_t p;
    p.setPosition(coordLL_t(-M_PI, M_PI_2));
    EXPECT_EQ(p.position(), coordLL_t(-M_PI, M_PI_2));
    p.setPosition(coordLL_t(0.1, 1.6));
    EXPECT_EQ(p.position(), coordLL_t(-M_PI, M_PI_2));

    p.setCurrentPoint(true);
    p.setVisible(false);
    EXPECT_TRUE(p.isVisible());
    p.setCurrentPoint(false);
    p.setVisible(false);
    EXPECT_FALSE(p.isVisible());

    point_t a, b;
    object_t o;
    a.setName(QStringLiteral("X"));
    b.setName(QStringLiteral("X"));
    o.setName(QStringLiteral("X"));
    b.setPosition(coordLL_t(0.2, 0.1));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == o);
}

namespace {

struct pointsFixture : ::testing::Test {
    QTemporaryDir dir;
    pointManager_t& m = pointManager_t::instance();
    QString file() const { return dir.filePath(QStringLiteral("points.ini")); }
    void load() {
        m.loadProject(dir.path());
        ASSERT_TRUE(waitIdle(m));
    }
    void TearDown() override {
        waitIdle(m);
        m.clearPoints();
    }
};

point_t makePoint(const char* name, unsigned type, double lat, double lon) {
    point_t p;
    p.setName(QString::fromLatin1(name));
    p.setType(type);
    if (std::isfinite(lat))
        p.setPosition(coordLL_t(lon, lat));
    return p;
}

// The points of tests/data/overhead/points.ini, and one without a position.
void addFixturePoints() {
    pointManager_t& m = pointManager_t::instance();
    point_t wh = makePoint("WH1", pointWellhead, 0.5, -1.6);
    wh.setWatchCircle(25.5);
    wh.setJoinedPoint(true);
    point_t ng = makePoint("NG", pointNoGo, 0.48, -1.58);
    ng.setVisible(false);
    ng.setNoGoWarnDistance(50);
    ng.setNoGoAlertDistance(20);
    EXPECT_TRUE(m.addPoint(wh));
    EXPECT_TRUE(m.addPoint(makePoint("Unset", pointAnchor, NAN, NAN)));
    EXPECT_TRUE(m.addPoint(ng));
}

}

// Keys and order of the file, written by hand in tests/data/overhead/points.ini;
// a point without a position takes no index.
TEST_F(pointsFixture, SaveWritesTheFixtureKeyForKey) {
    load();
    addFixturePoints();
    QSignalSpy messages(&m, &pointManager_t::newAlertMessage);
    m.savePoints();
    ASSERT_TRUE(waitIdle(m));   // the write runs on a worker
    EXPECT_EQ(readFile(file()), fixture("points.ini"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages[0][0].toString(), QStringLiteral("Points File Updated"));
    EXPECT_EQ(messages[0][1].toUInt(), 5u);

    load();
    ASSERT_EQ(m.points().size(), 2u);
    const point_t* back = m.pointForName(QStringLiteral("NG"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->noGoAlertDistance(), 20);
    EXPECT_FALSE(back->isVisible());
    EXPECT_EQ(back->color(), QColor(Qt::cyan));
}

// Saves write on a worker, one after the other in the order asked for; a load
// started before they are done reads what they wrote, so a new project's first
// points survive a reload at once, and every save is reported.
TEST_F(pointsFixture, LoadRightAfterSavesReadsTheLastOfThem) {
    load();   // a new project: no points.ini yet
    QSignalSpy messages(&m, &pointManager_t::newAlertMessage);
    ASSERT_TRUE(m.addPoint(makePoint("A", pointAnchor, 0.5, 0.1)));
    m.savePoints();
    ASSERT_TRUE(m.addPoint(makePoint("B", pointAnchor, 0.5, 0.2)));
    m.savePoints();
    m.loadProject(dir.path());
    ASSERT_TRUE(waitIdle(m));
    EXPECT_EQ(namesOf(m.points()), (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages[1][0].toString(), QStringLiteral("Points File Updated"));
    // Loaded points are the GUI thread's own, like every other point.
    EXPECT_EQ(m.points()[0]->thread(), QThread::currentThread());
}

// Names escape as the settings store escapes any value (backslash, CR, LF);
// the bytes are written out by hand.
TEST_F(pointsFixture, SavedNamesEscapeLikeEveryStoredValue) {
    load();
    point_t p = makePoint("a\\b\nc=d\r", pointAnchor, 0.25, -0.5);
    ASSERT_TRUE(m.addPoint(p));
    m.savePoints();
    ASSERT_TRUE(waitIdle(m));
    EXPECT_EQ(readFile(file()), QByteArray("point_0_name=a\\\\b\\nc=d\\r\n"
                                           "point_0_lat=0.250000000000\npoint_0_lon=-0.500000000000\n"
                                           "point_0_type=Anchor\npoint_0_visible=true\n"
                                           "point_0_watch_circle=0.00\npoint_0_joined_point=false\n"));
    load();
    ASSERT_EQ(m.points().size(), 1u);
    EXPECT_EQ(m.points()[0]->name(), QStringLiteral("a\\b\nc=d\r"));
}

struct loadCase {
    const char* label;
    const char* file;
    std::vector<const char*> names;
};

class PointsLoadRules : public pointsFixture, public ::testing::WithParamInterface<loadCase> {};

#define WH(i, name) "point_" #i "_name=" name "\npoint_" #i "_lat=0.5\npoint_" #i "_lon=0.1\n"
#define WHTAIL(i) "point_" #i "_type=Wellhead\npoint_" #i "_watch_circle=0\npoint_" #i "_joined_point=false\n"

TEST_P(PointsLoadRules, KeepsOnlyCompleteEntries) {
    writeFile(file(), GetParam().file);
    QSignalSpy changed(&m, &pointManager_t::pointListChanged);
    load();
    EXPECT_EQ(changed.count(), 1);
    std::vector<std::string> names;
    for (const point_t* p : m.points())
        names.push_back(p->name().toStdString());
    EXPECT_EQ(names, std::vector<std::string>(GetParam().names.begin(), GetParam().names.end()));
}

INSTANTIATE_TEST_SUITE_P(, PointsLoadRules, ::testing::Values(
    loadCase{"gap ends the file", WH(0, "A") WHTAIL(0) WH(2, "C") WHTAIL(2), {"A"}},
    loadCase{"missing type skips only that index", WH(0, "A") "point_0_watch_circle=0\npoint_0_joined_point=false\n"
             WH(1, "B") WHTAIL(1), {"B"}},
    loadCase{"missing lon", "point_0_name=A\npoint_0_lat=0.5\n" WHTAIL(0), {}},
    loadCase{"nogo alert equal to warn dropped",
             WH(0, "A") "point_0_type=NoGo\npoint_0_nogo_warn=50\npoint_0_nogo_alert=50\n"
             WH(1, "B") "point_1_type=NoGo\npoint_1_nogo_warn=50\npoint_1_nogo_alert=20\n", {"B"}},
    loadCase{"wellhead needs joined_point, nogo does not",
             WH(0, "A") "point_0_type=Wellhead\npoint_0_watch_circle=0\n"
             WH(1, "B") "point_1_type=NoGo\npoint_1_nogo_warn=5\npoint_1_nogo_alert=1\n", {"B"}},
    loadCase{"duplicate names keep the first", WH(0, "A") WHTAIL(0) WH(1, "A") WHTAIL(1), {"A"}},
    loadCase{"empty file", "", {}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(pointsFixture, LoadDefaultsAndUnknownType) {
    writeFile(file(), WH(0, "A") "point_0_type=wellhead\npoint_0_watch_circle=1\npoint_0_joined_point=true\n"
                      "point_1_name=B\npoint_1_lat=1.7\npoint_1_lon=0\n" WHTAIL(1));
    load();
    ASSERT_EQ(m.points().size(), 2u);
    EXPECT_EQ(m.points()[0]->type(), unsigned(pointUnknown));
    EXPECT_TRUE(m.points()[0]->isVisible());
    EXPECT_FALSE(m.points()[0]->color().isValid());
    EXPECT_FALSE(m.points()[1]->position().isSet());   // out of range: loaded, unset, not saved
    m.savePoints();
    load();
    ASSERT_EQ(m.points().size(), 1u);
    EXPECT_EQ(readFile(file()).count("Unknown"), 1);
}

TEST_F(pointsFixture, ListOperations) {
    QSignalSpy changed(&m, &pointManager_t::pointListChanged);
    m.deletePoint(QStringLiteral("none"));
    EXPECT_EQ(changed.count(), 0);   // empty list: nothing to announce
    ASSERT_TRUE(m.addPoint(makePoint("A", 0, 0.1, 0.2)));
    EXPECT_FALSE(m.addPoint(makePoint("A", 1, 0.3, 0.2)));
    m.addPoint(makePoint("U", 0, NAN, NAN));
    EXPECT_EQ(changed.count(), 0);
    m.deletePoint(QStringLiteral("none"));
    EXPECT_EQ(changed.count(), 1);

    QSignalSpy center(&m, &pointManager_t::setMapCenter);
    EXPECT_FALSE(m.centerOnPoint(QStringLiteral("U")));
    EXPECT_TRUE(m.centerOnPoint(QStringLiteral("A")));
    ASSERT_EQ(center.count(), 1);
    EXPECT_EQ(center[0][0].value<coordLL_t>(), coordLL_t(0.2, 0.1));
}

// A save asked for while the project loads would write a partial list: it is
// dropped, also once the guard timer has cleared the guard.
TEST_F(pointsFixture, SaveDuringSlowLoadLosesNoPoints) {
    QByteArray text;
    const int count = 5000;
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "point_" + n + "_name=P" + n + "\npoint_" + n + "_lat=0.5\npoint_" + n + "_lon=0.1\npoint_" + n +
                "_type=Anchor\npoint_" + n + "_watch_circle=0\npoint_" + n + "_joined_point=false\n";
    }
    writeFile(file(), text);
    QSignalSpy messages(&m, &pointManager_t::newAlertMessage);
    m.loadProject(dir.path());
    m.savePoints();
    QMetaObject::invokeMethod(&m, "resetConfigOpInProgress");   // the 5000 ms guard runs out
    m.savePoints();
    ASSERT_TRUE(waitIdle(m));
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(readFile(file()), text);
    EXPECT_EQ(m.points().size(), size_t(count));
}

// Another project is set while this one's points load, or while a CSV file is
// imported into them: the list ends with the other project's points only,
// the import says it added nothing, and neither project's file is written.
TEST_F(pointsFixture, ProjectSetDuringALoadOrAnImportEndsWithItsOwnPoints) {
    QByteArray text, csv;
    for (int i = 0; i < 5000; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "point_" + n + "_name=P" + n + "\npoint_" + n + "_lat=0.5\npoint_" + n + "_lon=0.1\npoint_" + n +
                "_type=Anchor\npoint_" + n + "_watch_circle=0\npoint_" + n + "_joined_point=false\n";
        csv += "Q" + n + ",27.5,-91.5,7,1,0.00,0,0.00,0.00\n";
    }
    writeFile(file(), text);
    writeFile(dir.filePath(QStringLiteral("import.csv")), csv);
    QTemporaryDir other;
    const QByteArray its = "point_0_name=B1\npoint_0_lat=0.1\npoint_0_lon=0.2\npoint_0_type=Wellhead\n"
                           "point_0_visible=true\npoint_0_watch_circle=0.00\npoint_0_joined_point=false\n";
    writeFile(other.filePath(QStringLiteral("points.ini")), its);

    const struct { const char* label; bool import; } cases[] = {{"load", false}, {"import", true}};
    for (const auto& c : cases) {
        load();
        QSignalSpy finished(&m, &pointManager_t::importPointsFinished);
        if (c.import) {
            m.importPoints(dir.filePath(QStringLiteral("import.csv")), false);
            ASSERT_TRUE(m.isThreadRunning());
        } else {
            m.loadProject(dir.path());
        }
        m.loadProject(other.path());
        ASSERT_TRUE(waitIdle(m)) << c.label;
        EXPECT_EQ(namesOf(m.points()), std::vector<std::string>{"B1"}) << c.label;
        EXPECT_TRUE(readFile(file()) == text) << c.label;
        EXPECT_TRUE(readFile(other.filePath(QStringLiteral("points.ini"))) == its) << c.label;
        EXPECT_EQ(finished.count(), c.import ? 1 : 0) << c.label;
        if (c.import) {
            EXPECT_EQ(m.importErrors(),
                      QStringList{"Nothing was imported: another project was selected while the file was read\n"});
        }
    }
}

// The operator's new points are written; the bytes that could not be read
// stay beside them under a dated name, and the operator is told where.
TEST_F(pointsFixture, UnreadableFileIsKeptAsideAndSavesWriteAgain) {
    static const char bytes[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR binary";
    const QByteArray garbage(bytes, sizeof bytes - 1);
    writeFile(file(), garbage);
    QSignalSpy messages(&m, &pointManager_t::newAlertMessage);
    load();
    EXPECT_TRUE(m.isEmpty());
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("points.ini.unreadable-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(readFile(dir.filePath(aside[0])), garbage);
    ASSERT_EQ(messages.count(), 1);
    const QString said = messages[0][0].toString();
    EXPECT_TRUE(said.startsWith(QStringLiteral("The points file could not be read and was kept as "))) << said.toStdString();
    EXPECT_TRUE(said.endsWith(QLatin1Char('/') + aside[0])) << said.toStdString();
    EXPECT_EQ(messages[0][1].toUInt(), 7u);

    m.addPoint(makePoint("A", 0, 0.1, 0.2));
    m.savePoints();
    ASSERT_TRUE(waitIdle(m));   // the write runs on a worker
    EXPECT_TRUE(readFile(file()).startsWith("point_0_name=A\n"));
}

TEST(SurveyFile, SetAsideNamesAreDatedAndNeverReused) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("objects.ini"));
    const QDateTime now(QDate(2026, 12, 17), QTime(7, 5, 9));
    writeFile(file, "first");
    EXPECT_EQ(setUnreadableSurveyFileAside(file, now), file + ".unreadable-20261217-070509");
    writeFile(file, "second");
    EXPECT_EQ(setUnreadableSurveyFileAside(file, now), file + ".unreadable-20261217-070509-2");
    EXPECT_EQ(readFile(file + ".unreadable-20261217-070509"), "first");
    EXPECT_FALSE(QFileInfo::exists(file));
    QDir(dir.path()).mkdir(QStringLiteral("points.ini"));   // no plain file: stays
    EXPECT_TRUE(setUnreadableSurveyFileAside(dir.filePath(QStringLiteral("points.ini")), now).isEmpty());
}

TEST_F(pointsFixture, FileThatCannotBeOpenedIsKept) {
    QDir(dir.path()).mkdir(QStringLiteral("points.ini"));   // not a file
    load();
    QSignalSpy messages(&m, &pointManager_t::newAlertMessage);
    m.savePoints();
    ASSERT_TRUE(waitIdle(m));   // the write runs on a worker
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages[0][0].toString(), QStringLiteral("Cannot Save Points to File"));
    EXPECT_TRUE(QFileInfo(file()).isDir());
}

TEST_F(pointsFixture, ProjectionChangeReprojectsBeforeAnnouncing) {
    load();
    m.addPoint(makePoint("A", 0, 0.5, -1.6));
    auto& geo = hestrel::geodetics::geodeticSettings_t::instance();
    const std::string zone = geo.displayZone();
    QSignalSpy changed(&m, &pointManager_t::pointListChanged);
    double xSeen = 0;
    auto c = QObject::connect(&m, &pointManager_t::pointListChanged,
                              [&] { xSeen = m.points()[0]->projectedPosition().x; });
    const double before = m.points()[0]->projectedPosition().x;
    ASSERT_TRUE(geo.setDisplayZone("utm_16n"));
    EXPECT_GE(changed.count(), 1);
    EXPECT_NE(xSeen, before);
    QObject::disconnect(c);
    geo.setDisplayZone(zone);
}

// A long list is copied for its save a slice at a time while the event loop
// turns. The file holds the list as it stands when the copy is done, written
// as a short list is (the fixture's points first, the rest by hand below):
// an edit saved again wins, deleted points are gone (and are never read
// again: ASan would say so), an appended point is in. Emptying the list or
// setting another project first finishes the copy into the file it was
// asked for; the other project's file is left alone.
TEST_F(pointsFixture, LongListSavedInSlicesHoldsTheListAsItStandsWhenCopied) {
    constexpr int count = 3000;   // more than a list copied at once
    auto position = [](int i) { return std::pair{0.25 + (i % 64) / 256.0, -1.0 - (i % 32) / 128.0}; };
    // The points P0... as the file keeps them, from file index 2 on (after WH1 and NG).
    auto saved = [&](const std::vector<int>& kept, double watchOfP0, bool appended) {
        QByteArray text = fixture("points.ini");
        int index = 2;
        auto entry = [&](const QByteArray& name, double lat, double lon, double watch) {
            const QByteArray k = "point_" + QByteArray::number(index++) + "_";
            text += k + "name=" + name + "\n" + k + "lat=" + QByteArray::number(lat, 'f', 12) + "\n" + k +
                    "lon=" + QByteArray::number(lon, 'f', 12) + "\n" + k + "type=Wellhead\n" + k + "visible=true\n" +
                    k + "watch_circle=" + QByteArray::number(watch, 'f', 2) + "\n" + k + "joined_point=false\n";
        };
        for (int i : kept)
            entry("P" + QByteArray::number(i), position(i).first, position(i).second, i == 0 ? watchOfP0 : 0);
        if (appended)
            entry("Q", 0.125, -0.5, 0);
        return text;
    };
    std::vector<int> all(count);
    for (int i = 0; i < count; ++i)
        all[size_t(i)] = i;
    std::vector<int> withoutDeleted = all;
    withoutDeleted.erase(withoutDeleted.begin() + 1);   // P1, copied before the deletion
    withoutDeleted.pop_back();                          // the last, not yet copied

    QTemporaryDir other;
    const QByteArray its = "point_0_name=B1\npoint_0_lat=0.1\npoint_0_lon=0.2\npoint_0_type=Wellhead\n"
                           "point_0_visible=true\npoint_0_watch_circle=0.00\npoint_0_joined_point=false\n";
    writeFile(other.filePath(QStringLiteral("points.ini")), its);

    const struct {
        const char* label;
        std::function<void()> meanwhile;
        QByteArray file;
        size_t listed;
    } cases[] = {
        {"nothing", [] {}, saved(all, 0, false), count + 3u},
        {"edited and saved again",
         [&] {
             m.pointForName(QStringLiteral("P0"))->setWatchCircle(12.5);
             m.savePoints();
         },
         saved(all, 12.5, false), count + 3u},
        {"deleted",
         [&] {
             m.deletePoint(QStringLiteral("P1"));
             m.deletePoint(QStringLiteral("P%1").arg(count - 1));
         },
         saved(withoutDeleted, 0, false), count + 1u},
        {"appended", [&] { m.addPoint(makePoint("Q", pointWellhead, 0.125, -0.5)); }, saved(all, 0, true), count + 4u},
        {"emptied", [&] { m.clearPoints(); }, saved(all, 0, false), 0},
        {"another project set", [&] { m.loadProject(other.path()); }, saved(all, 0, false), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir project;
        m.loadProject(project.path());
        ASSERT_TRUE(waitIdle(m));
        addFixturePoints();
        for (int i = 0; i < count; ++i)
            m.addPoint(makePoint(("P" + std::to_string(i)).c_str(), pointWellhead, position(i).first, position(i).second));
        QSignalSpy messages(&m, &pointManager_t::newAlertMessage);

        m.savePoints();
        ASSERT_TRUE(m.isWriting());
        c.meanwhile();
        ASSERT_TRUE(waitIdle(m));
        EXPECT_TRUE(readFile(project.filePath(QStringLiteral("points.ini"))) == c.file);
        EXPECT_EQ(m.points().size(), c.listed);
        EXPECT_TRUE(readFile(other.filePath(QStringLiteral("points.ini"))) == its);
        // One save asked for or two, one file written and reported.
        EXPECT_EQ(messages.count(), 1);
        if (!messages.isEmpty()) {
            EXPECT_EQ(messages[0][0].toString(), QStringLiteral("Points File Updated"));
        }
        m.clearPoints();
    }
}
