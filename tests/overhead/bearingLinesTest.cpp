// Bearing lines: numbering, range and bearing, the file keys, and lines that
// keep the names of their ends while a point, object or offset is missing.
#include "surveyDataTestUtil.h"
#include "degrees.h"

#include <hestrel-overhead1/bearingLine.h>
#include <hestrel-overhead1/bearingLineManager.h>
#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/offsetManager.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointManager.h>

#include <lxconfig4/config.h>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>

using namespace hestrel::overhead;
using lxgeodesy::coordLL_t;
using surveyDataTest::fixture;

namespace {

const std::string prefix = "vessel_primary_vessel_";

// A vessel as the bearing line manager sees it: a parent whose offset manager
// is its direct child. The datum offset sits at 27.25N 91.5W.
class BearingLines : public ::testing::Test {
protected:
    void SetUp() override {
        clearSurveyData();
        offsets = new offsetManager_t(&vessel);
        lines = new bearingLineManager_t(&vessel);
        offset_t gps;
        gps.setName(QStringLiteral("GPS 1"));
        offsets->setOffsets({&gps});
        offsets->updateOffsetPositions(coordLL_t(-91.5 * deg, 27.25 * deg), 0, 0, 0);
    }
    void TearDown() override { clearSurveyData(); }

    static void clearSurveyData() {
        pointManager_t::instance().clearPoints();
        pointManager_t::instance().triggerSignal();
        objectManager_t::instance().clearObjects();
        objectManager_t::instance().triggerSignal();
    }
    static void addPoint(const char* name, double latDeg, double lonDeg) {
        point_t p;
        p.setName(QString::fromLatin1(name));
        p.setPosition(coordLL_t(lonDeg * deg, latDeg * deg));
        ASSERT_TRUE(pointManager_t::instance().addPoint(p));
        pointManager_t::instance().triggerSignal();
    }
    static corePoint_t* point(const char* name) { return pointManager_t::instance().pointForName(QString::fromLatin1(name)); }
    offset_t* offset(const char* name) const { return offsets->offsetForName(QString::fromLatin1(name)); }
    void add(corePoint_t* p, offset_t* o) {
        bearingLine_t l;
        l.setPoint(p);
        l.setOffset(o);
        lines->addBearingLine(l);
    }
    std::vector<unsigned> ids() const {
        std::vector<unsigned> r;
        for (const bearingLine_t* l : lines->bearingLines())
            r.push_back(l->id());
        return r;
    }

    QObject vessel;
    offsetManager_t* offsets = nullptr;
    bearingLineManager_t* lines = nullptr;
};

}

TEST_F(BearingLines, IdsDuplicatesAndDeletion) {
    for (const char* name : {"P1", "P2", "P3", "P4"})
        addPoint(name, 27.26, -91.49);
    QSignalSpy listChanged(lines, &bearingLineManager_t::bearingLineListChanged);
    lines->deleteBearingLine(1);   // empty list: nothing, not even a signal
    EXPECT_EQ(listChanged.count(), 0);

    add(point("P1"), offset("CRP"));
    add(point("P2"), offset("CRP"));
    add(point("P1"), offset("CRP"));   // same ends: no line, no number used
    add(point("P3"), offset("CRP"));
    EXPECT_EQ(ids(), (std::vector<unsigned>{1, 2, 3}));
    lines->deleteBearingLine(2);
    add(point("P4"), offset("CRP"));
    EXPECT_EQ(ids(), (std::vector<unsigned>{1, 3, 4}));
    lines->deleteBearingLine(9);
    EXPECT_EQ(ids().size(), 3u);
    EXPECT_EQ(listChanged.count(), 2);
    EXPECT_EQ(lines->bearingLineForId(3)->point(), point("P3"));

    lines->clearBearingLines();
    add(point("P2"), offset("GPS 1"));
    EXPECT_EQ(ids(), std::vector<unsigned>{1});
    EXPECT_FALSE(lines->steerVector().visible());
    EXPECT_FALSE(lines->steerVector().textVisible());
}

// Grid range and bearing from the datum offset to Alpha at 27.26N 91.49W:
//   echo "27.25 -91.5"   | cs2cs -f %.4f EPSG:4326 EPSG:32615   -> 648502.1845 3015015.7236
//   echo "27.26 -91.49"  | cs2cs -f %.4f EPSG:4326 EPSG:32615   -> 649478.9588 3016135.4921
//   python3 -c "from math import *; dx,dy=976.7743,1119.7685; print(hypot(dx,dy), atan2(dx,dy))"
//     -> 1485.9238 0.717298869
TEST_F(BearingLines, PlanarRangeAndBearingFollowTheEnds) {
    addPoint("Alpha", 27.26, -91.49);
    bearingLine_t line;
    QSignalSpy moved(&line, &bearingLine_t::positionChanged);
    line.setOffset(offset("CRP"));
    EXPECT_EQ(line.range(), 0);
    line.setPoint(point("Alpha"));
    EXPECT_NEAR(line.range(), 1485.9238, 1e-3);
    EXPECT_NEAR(line.bearing(), 0.717298869, 1e-6);
    EXPECT_EQ(moved.count(), 1);

    // The copy follows the same ends and computes its own values.
    bearingLine_t copy(line);
    EXPECT_EQ(copy.point(), line.point());
    EXPECT_EQ(copy.offset(), line.offset());
    EXPECT_TRUE(copy == line);
    offsets->updateOffsetPositions(coordLL_t(-91.49 * deg, 27.25 * deg), 0, 0, 0);
    EXPECT_EQ(moved.count(), 2);
    EXPECT_NEAR(copy.range(), line.range(), 1e-9);
    EXPECT_NEAR(std::cos(line.bearing()), 1, 1e-3);   // now almost due (grid) north

    pointManager_t::instance().deletePoint(QStringLiteral("Alpha"));
    EXPECT_EQ(line.point(), nullptr);
    EXPECT_EQ(line.pointName(), QStringLiteral("Alpha"));
    EXPECT_EQ(line.range(), 0);
    EXPECT_EQ(line.bearing(), 0);
}

// The file keys, byte for byte; a line whose point or offset is missing for now
// is loaded, kept and written back, and binds when its end appears.
TEST_F(BearingLines, MissingEndsAreKeptInTheFileAndBindLater) {
    addPoint("Alpha", 27.26, -91.49);
    lxconfig::config_t in;
    in.fromText(fixture("bearingLines.ini").toStdString());
    lines->loadBearingLines(prefix, in);
    ASSERT_EQ(lines->bearingLines().size(), 3u);
    const bearingLine_t* toWellhead = lines->bearingLines()[1];
    const bearingLine_t* fromCrane = lines->bearingLines()[2];
    EXPECT_EQ(lines->bearingLines()[0]->point(), point("Alpha"));
    EXPECT_EQ(toWellhead->point(), nullptr);
    EXPECT_EQ(toWellhead->offset(), offset("GPS 1"));
    EXPECT_EQ(fromCrane->offset(), nullptr);
    EXPECT_EQ(fromCrane->range(), 0);

    lxconfig::config_t out;
    lines->saveBearingLines(prefix, out);
    EXPECT_EQ(QByteArray::fromStdString(out.toText()), fixture("bearingLines.ini"));

    QSignalSpy listChanged(lines, &bearingLineManager_t::bearingLineListChanged);
    addPoint("Wellhead 7", 27.26, -91.5);
    EXPECT_EQ(toWellhead->point(), point("Wellhead 7"));
    EXPECT_GT(toWellhead->range(), 0);
    offset_t crane;
    crane.setName(QStringLiteral("Crane"));
    offsets->addOffset(crane);
    offsets->triggerSignal();
    EXPECT_EQ(fromCrane->offset(), offset("Crane"));
    EXPECT_EQ(listChanged.count(), 2);
}

TEST_F(BearingLines, ClearFirstImportAndReloadedOffsetsRebindByName) {
    addPoint("Alpha", 27.26, -91.49);
    add(point("Alpha"), offset("GPS 1"));
    bearingLine_t* line = lines->bearingLines()[0];

    // An import that clears the points first deletes them without a signal,
    // then announces the imported list.
    pointManager_t::instance().clearPoints();
    EXPECT_EQ(line->point(), nullptr);
    addPoint("Alpha", 27.26, -91.49);
    EXPECT_EQ(line->point(), point("Alpha"));
    EXPECT_NEAR(line->range(), 1485.92, 0.1);   // GPS 1 sits on the datum

    // Loading the vessel's settings replaces its offsets by new ones.
    lxconfig::config_t cfg;
    offsets->saveOffsets(prefix, cfg);
    offsets->loadOffsets(prefix, cfg);
    EXPECT_EQ(line->offset(), offset("GPS 1"));

    lxconfig::config_t out;
    lines->saveBearingLines(prefix, out);
    EXPECT_EQ(out.toText(), prefix + "bearingLine_0_offset=GPS 1\n" + prefix + "bearingLine_0_point=Alpha\n");
}

TEST_F(BearingLines, LoadingRules) {
    addPoint("Alpha", 27.26, -91.49);
    object_t alphaObject, beta;
    alphaObject.setName(QStringLiteral("Alpha"));
    beta.setName(QStringLiteral("Beta"));
    ASSERT_TRUE(objectManager_t::instance().addObject(alphaObject));
    ASSERT_TRUE(objectManager_t::instance().addObject(beta));

    lxconfig::config_t cfg;
    cfg.fromText(prefix + "bearingLine_0_offset=CRP\n" + prefix + "bearingLine_0_point=Alpha\n" +
                 prefix + "bearingLine_1_offset=CRP\n" + prefix + "bearingLine_1_point=Beta\n" +
                 prefix + "bearingLine_2_offset=CRP\n" + prefix + "bearingLine_2_point=Alpha\n" +   // a duplicate
                 prefix + "bearingLine_4_offset=GPS 1\n" + prefix + "bearingLine_4_point=Beta\n");  // after the gap
    QSignalSpy listChanged(lines, &bearingLineManager_t::bearingLineListChanged);
    lines->loadBearingLines(prefix, cfg);
    EXPECT_EQ(listChanged.count(), 1);
    ASSERT_EQ(lines->bearingLines().size(), 2u);
    EXPECT_TRUE(lines->bearingLines()[0]->point()->isPoint());   // the point wins over the object
    EXPECT_EQ(lines->bearingLines()[1]->point(), objectManager_t::instance().objectForName(QStringLiteral("Beta")));
    EXPECT_EQ(ids(), (std::vector<unsigned>{1, 2}));

    cfg.removeKey(prefix + "bearingLine_1_offset");   // a missing offset key ends the loading
    lines->loadBearingLines(prefix, cfg);
    EXPECT_EQ(lines->bearingLines().size(), 1u);
    EXPECT_EQ(listChanged.count(), 2);
}
