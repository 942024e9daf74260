// The report log: modes and columns, the project keys, the time and distance
// triggers, the daily file with one header, the line format byte for byte,
// a change of coordinate system, and failures that always reach the operator.
#include "scriptedPrompts.h"
#include "surveyDataTestUtil.h"

#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/dataStoreId.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/projectManager.h>
#include <hestrel-overhead1/reportLoggingManager.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxconfig4/config.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/timestamp.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>

using namespace hestrel::overhead;
using lxgeodesy::coordLL_t;

namespace {
// coordLL_t takes longitude first and works in radians, so deg swaps the order and converts;
// deg(27.25, -91.5) gives longitude ≈ -1.59698 and latitude ≈ 0.47560.
coordLL_t deg(double lat, double lon) { return coordLL_t(lon * M_PI / 180, lat * M_PI / 180); }
}

// Names and modes must match exactly, including case. Any value without a name maps to "Unknown".
// A name that does not parse returns reportLoggingModeCount, the value the manager later treats as
// a mode that logs nothing.
TEST(ReportLoggingNames, ModesAndColumns) {
    EXPECT_EQ(reportLoggingModeString(reportLoggingTime), "Time");
    EXPECT_EQ(reportLoggingModeString(reportLoggingDistance), "Distance");
    EXPECT_EQ(reportLoggingModeString(reportLoggingMode_t(2)), "Unknown");
    EXPECT_EQ(reportLoggingModeFromString("Distance"), reportLoggingDistance);
    // Only the capitalised spelling parses, so the lower-case name fails like any unknown text.
    EXPECT_EQ(reportLoggingModeFromString("distance"), reportLoggingModeCount);
    EXPECT_EQ(reportLoggingFieldString(reportFieldTimestamp), "Timestamp");
    EXPECT_EQ(reportLoggingFieldString(reportFieldDistanceTravelled), "Distance Travelled");
    EXPECT_EQ(reportLoggingFieldString(reportFieldAlertStatus), "Alert Status");
    EXPECT_EQ(reportLoggingFieldString(reportLoggingField_t(16)), "Unknown");
}

class ReportLog : public ::testing::Test {
protected:
    // Every test starts with a fresh project "Survey" in its own temporary directory and a data
    // clock fixed at `now`. Units are metres and knots, with no time offset. The primary vessel's
    // datum name contains a comma and quotes. No alert is active, and reports are cleared so
    // numbering restarts at 1.
    void SetUp() override {
        root = tmp.path() + "/";
        QDir().mkpath(root + "projects/Survey");
        // Opening write-only creates the empty ini file, and the temporary QFile closes it at the
        // end of the statement.
        QFile(root + "projects/Survey/ProjectInfo.ini").open(QIODevice::WriteOnly);
        // Calling this here builds the singleton before the project is switched below.
        manager();   // follows the project from here on
        projects().setDataDir(root + "data");
        projects().setProjectsDir(root + "none");
        projects().setProjectsDir(root + "projects");
        ASSERT_TRUE(projects().setCurrentProject("Survey"));
        // The clock reads the member, so a test moves time only by changing `now`.
        vorn_common_qt::setDataClock([this] { return now; });
        auto& gui = vorn_common_qt_gui::guiSettings_t::get();
        gui.setDistanceUnit(vorn_common_qt::distanceMetres);
        gui.setSpeedUnit(vorn_common_qt::speedKnots);
        gui.setTimeOffset(0);
        overheadSettings_t::instance().useDefaults();
        primary = shipManager_t::instance().primaryVessel();
        ASSERT_TRUE(primary);
        savedVessel = primary->vesselSettings();
        vesselSettings_t named = savedVessel;
        named.setDatumName(QStringLiteral("Datum, \"A\""));
        named.setSensorOffset(nullptr);
        primary->setVesselSettings(named);
        // Alert types 0 through 8 are all switched off, so a record shows only the alerts its test
        // sets.
        for (unsigned t = 0; t < 9; ++t)
            alertManager_t::instance().setAlertActive(alertType_t(t), false);
        // A default-constructed settings value is enabled and in time mode, so this starts a 60 s
        // timer. The tests then create their records by hand, long before it could fire.
        reportLoggingSettings_t time;
        time.timeTrigger = 60;
        manager().setReportLoggingSettings(time);
        manager().clearReports();
    }
    void TearDown() override {
        reportLoggingSettings_t off;
        off.enabled = false;   // no timer left running for later tests
        manager().setReportLoggingSettings(off);
        // Closing here releases the day's file before the temporary directory is removed.
        manager().closeLogFile();
        for (unsigned t = 0; t < 9; ++t)
            alertManager_t::instance().setAlertActive(alertType_t(t), false);
        primary->setVesselSettings(savedVessel);
        // The cast selects the corePoint_t* overload of setCurrentPoint for a null point.
        overheadSettings_t::instance().setCurrentPoint(static_cast<corePoint_t*>(nullptr));
        overheadSettings_t::instance().useDefaults();
        // An empty function hands the data clock back from the fixture's `now`.
        vorn_common_qt::setDataClock({});
        hestrel::geodetics::geodeticSettings_t::instance().useDefaults();
    }
    static projectManager_t& projects() { return projectManager_t::instance(); }
    static reportLoggingManager_t& manager() { return reportLoggingManager_t::instance(); }
    // createReport is called through the meta-object by name. In the same thread this is a direct
    // call, so the line is written before report() returns.
    void report() { QMetaObject::invokeMethod(&manager(), "createReport"); }
    // Every value is stamped with the current `now` in the primary vessel's data store.
    void store(unsigned key, const QVariant& value) { primary->dataStore().setValue(key, now, value); }
    // This position feeds the distance trigger as well as the Easting and Northing columns.
    void moveTo(const coordLL_t& display) { store(displayOffsetPosition, QVariant::fromValue(display)); }
    void storeMotion() {
        store(displayOffsetPosition, QVariant::fromValue(coordLL_t()));   // unset: empty Easting and Northing
        store(height, 12.3456);
        store(heading, M_PI / 2);
        store(pitch, -0.01);
        store(roll, 0.02);
        store(heave, -0.456);
        // 1852 m per nautical mile × 10 / 3600 s ≈ 5.144 m/s.
        store(speed, 1852.0 * 10 / 3600);   // 10 kn
        store(course, M_PI);
        store(rangeToPoint, 1234.5678);
        store(bearingToPoint, 3 * M_PI / 2);
    }
    // The file name is the UTC day as yyyyMMdd, with .rpt, in the project's data directory.
    QString file(const char* day) const { return root + "projects/Survey/data/" + day + ".rpt"; }

    QTemporaryDir tmp;
    QString root;
    double now = 1773532790.0;   // date -u -d '2026-03-14 23:59:50' +%s
    vessel_t* primary = nullptr;
    vesselSettings_t savedVessel;
    scriptedPrompts_t prompts;
};

// The first record is taken with two alerts active and no point. The second comes one second
// later, with the alerts off, a current point whose name contains a newline, and a real position.
// Both lines are compared with the fixture.
TEST_F(ReportLog, LinesMatchTheFixtureByteForByte) {
    storeMotion();
    alertManager_t::instance().setAlertActive(alertNoGoWarn, true);
    alertManager_t::instance().setAlertActive(alertWhite, true);
    QSignalSpy records(&manager(), &reportLoggingManager_t::newReport);
    report();
    alertManager_t::instance().setAlertActive(alertNoGoWarn, false);
    alertManager_t::instance().setAlertActive(alertWhite, false);
    point_t well;
    well.setName(QStringLiteral("Well\n7"));
    overheadSettings_t::instance().setCurrentPoint(&well);
    now += 1;
    // Range and bearing to the new current point: those measured before it
    // was set count no more.
    store(rangeToPoint, 1234.5678);
    store(bearingToPoint, 3 * M_PI / 2);
    // Easting and Northing in the record come from this geographic position, projected into the
    // display zone.
    moveTo(deg(27.25, -91.5));
    report();
    overheadSettings_t::instance().setCurrentPoint(static_cast<corePoint_t*>(nullptr));
    // Closing flushes the file before it is read back.
    manager().closeLogFile();
    // Two lines; the second's position: echo "27.25 -91.5" | cs2cs -f %.6f EPSG:4326 EPSG:32615
    // -> 648502.184544 3015015.723566
    EXPECT_EQ(surveyDataTest::readFile(file("20260314")).toStdString(), surveyDataTest::fixture("reportLog.rpt").toStdString());
    ASSERT_EQ(records.count(), 2);
    // Each newReport signal carries the record, numbered from 1 since clearReports in SetUp.
    const auto first = records[0][0].value<reportLog_t>();
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.time, QDateTime(QDate(2026, 3, 14), QTime(23, 59, 50), Qt::UTC));
    EXPECT_EQ(records[1][0].value<reportLog_t>().number, 2);
}

// Reopening an existing file on the same day appends to it instead of writing a second header.
TEST_F(ReportLog, OneHeaderAcrossRunsOfTheSameDay) {
    report();
    manager().closeLogFile();   // the program ends
    now += 5;
    ASSERT_TRUE(projects().setCurrentProject("Survey"));   // and starts again
    report();
    const QList<QByteArray> lines = surveyDataTest::readFile(file("20260314")).split('\n');
    // Splitting on '\n' leaves an empty last element after the final newline, hence four.
    ASSERT_EQ(lines.size(), 4);   // header, two records, the empty rest
    EXPECT_TRUE(lines[0].startsWith("Timestamp,Easting,"));
    EXPECT_TRUE(lines[1].startsWith("23:59:50,"));
    EXPECT_TRUE(lines[2].startsWith("23:59:55,"));
}

// The day of the file is the data clock's, as is the moment it rolls over.
TEST_F(ReportLog, TheDataClocksUtcDayNamesTheFile) {
    // `now` starts ten seconds before the UTC day ends.
    report();
    EXPECT_EQ(manager().logFileName(), file("20260314"));
    now += 5;   // 23:59:55, the same day
    report();
    EXPECT_EQ(manager().logFileName(), file("20260314"));
    now += 10;   // 00:00:05 the next day
    report();
    EXPECT_EQ(manager().logFileName(), file("20260315"));
    EXPECT_TRUE(QFile::exists(file("20260314")));
    // The new day's file has its own header plus one record: two newlines.
    EXPECT_EQ(surveyDataTest::readFile(file("20260315")).count('\n'), 2);
}

// The timer runs only in time mode, while enabled and with a nonzero trigger. Each of these
// conditions is switched off in turn below.
TEST_F(ReportLog, TimeTriggerRunsOnlyWhileEnabledAndNeverAtZero) {
    reportLoggingSettings_t s;
    s.timeTrigger = 60;
    manager().setReportLoggingSettings(s);
    EXPECT_TRUE(manager().timerActive());
    // The trigger is in seconds, the interval in milliseconds: 60 → 60000.
    EXPECT_EQ(manager().timerInterval(), 60000);
    s.enabled = false;
    manager().setReportLoggingSettings(s);
    EXPECT_FALSE(manager().timerActive());
    s.enabled = true;
    s.timeTrigger = 0;   // would fire without pause
    manager().setReportLoggingSettings(s);
    EXPECT_FALSE(manager().timerActive());
    // In distance mode the time trigger is ignored, even when it is nonzero.
    s.mode = reportLoggingDistance;
    s.timeTrigger = 60;
    manager().setReportLoggingSettings(s);
    EXPECT_FALSE(manager().timerActive());

    s.mode = reportLoggingTime;
    // The spy is attached before the change, and wait() spins the event loop for up to 10 s so the
    // 1 s timer can fire a real record.
    s.timeTrigger = 1;
    QSignalSpy records(&manager(), &reportLoggingManager_t::newReport);
    manager().setReportLoggingSettings(s);
    EXPECT_TRUE(records.wait(10000));
}

// Distance accumulates between successive positions, and a record is made once the total passes
// the trigger (the default, 100 m). The total then restarts from zero.
TEST_F(ReportLog, DistanceTriggerAbove100MetresThenRestarts) {
    reportLoggingSettings_t s;
    s.mode = reportLoggingDistance;
    s.timeTrigger = 0;
    manager().setReportLoggingSettings(s);
    QSignalSpy records(&manager(), &reportLoggingManager_t::newReport);
    // Positions due north of 27N 91.5W: GeodSolve -p 12 <<< "27 -91.5 0 <metres>"
    moveTo(deg(27.0, -91.5));                  // the first only sets the last position
    EXPECT_EQ(manager().distanceTravelled(), 0.0);
    moveTo(deg(27.000893473361426, -91.5));    // 99 m
    EXPECT_NEAR(manager().distanceTravelled(), 99.0, 1e-6);
    // Latitude 95 and longitude -181 are both rejected without replacing the last position. The
    // next point therefore adds 2 m to the 99: 99 + 2 = 101, which passes 100.
    moveTo(deg(95.0, -91.5));                  // out of range: ignored
    moveTo(deg(27.0, -181.0));
    EXPECT_NEAR(manager().distanceTravelled(), 99.0, 1e-6);
    EXPECT_EQ(records.count(), 0);
    moveTo(deg(27.000911523327151, -91.5));    // 101 m
    ASSERT_EQ(records.count(), 1);
    EXPECT_NEAR(records[0][0].value<reportLog_t>().distanceTravelled, 101.0, 1e-6);
    EXPECT_EQ(manager().distanceTravelled(), 0.0);
    // 150 − 101 = 49 m since the reset, below the trigger.
    moveTo(deg(27.001353747473075, -91.5));    // 150 m: 49 m since the record
    EXPECT_EQ(records.count(), 1);
    // 251 − 101 = 150 m, so the second record carries 150.
    moveTo(deg(27.002265270625021, -91.5));    // 251 m: 150 m since the record
    ASSERT_EQ(records.count(), 2);
    EXPECT_NEAR(records[1][0].value<reportLog_t>().distanceTravelled, 150.0, 1e-6);
    const QList<QByteArray> lines = surveyDataTest::readFile(manager().logFileName()).split('\n');
    ASSERT_GE(lines.size(), 3);
    // Field 10 (zero-based) is the distance travelled, written with two decimals.
    EXPECT_EQ(lines[1].split(',')[10], "101.00");
    EXPECT_EQ(lines[2].split(',')[10], "150.00");
}

// Five project keys are saved in a fixed order, and the distance trigger is written to two
// decimals. Keys missing from a loaded config take their defaults. An unrecognised mode loads as
// reportLoggingModeCount, so neither the timer nor movement produces a record.
TEST_F(ReportLog, ProjectKeysAndAnUnknownModeThatLogsNothing) {
    reportLoggingSettings_t s;
    s.mode = reportLoggingDistance;
    s.timeTrigger = 0;
    s.distanceTrigger = 12.345;
    s.plotPositions = true;
    manager().setReportLoggingSettings(s);
    lxconfig::config_t cfg;
    manager().saveProjectSettings(cfg);
    EXPECT_EQ(cfg.toText(), "report_logging_enabled=true\nreport_logging_mode=Distance\n"
                            "report_logging_time_trigger=0\nreport_logging_distance_trigger=12.35\n"
                            "report_logging_plot_positions=true\n");

    lxconfig::config_t unknown;
    unknown.setValue("report_logging_mode", "Speed");
    QSignalSpy records(&manager(), &reportLoggingManager_t::newReport);
    manager().loadProjectSettings(unknown);
    const reportLoggingSettings_t loaded = manager().reportLoggingSettings();
    EXPECT_TRUE(loaded.enabled);
    EXPECT_EQ(loaded.mode, reportLoggingModeCount);
    EXPECT_EQ(loaded.timeTrigger, 60u);           // the defaults for the absent keys
    EXPECT_EQ(loaded.distanceTrigger, 100.0);
    EXPECT_FALSE(loaded.plotPositions);
    EXPECT_FALSE(manager().timerActive());
    moveTo(deg(27.0, -91.5));
    // A 251 m move that would pass any default trigger still makes no record.
    moveTo(deg(27.002265270625021, -91.5));
    EXPECT_EQ(records.count(), 0);
}

// Changing the display zone emits clearReportItems once and resets both the accumulated distance
// and the last position. The day's log file stays the same.
TEST_F(ReportLog, ACoordinateSystemChangeClearsReportsButKeepsTheFile) {
    report();
    const QString before = manager().logFileName();
    moveTo(deg(27.0, -91.5));
    moveTo(deg(27.000893473361426, -91.5));
    ASSERT_GT(manager().distanceTravelled(), 98.0);
    QSignalSpy cleared(&manager(), &reportLoggingManager_t::clearReportItems);
    ASSERT_TRUE(hestrel::geodetics::geodeticSettings_t::instance().setDisplayZone("utm_16n"));
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(manager().distanceTravelled(), 0.0);
    moveTo(deg(27.0, -91.5));   // a first position again: no distance
    EXPECT_EQ(manager().distanceTravelled(), 0.0);
    EXPECT_EQ(manager().logFileName(), before);
}

// Whatever the minimum message level, a failed log reaches the operator.
TEST_F(ReportLog, FailuresAreReportedAboveTheMinimumLevel) {
    QSignalSpy messages(&manager(), &reportLoggingManager_t::newAlertMessage);
    // A directory at the file's path makes opening fail, and the same report then also fails to
    // write.
    QDir().mkpath(file("20260314"));   // a directory where the file should be
    report();
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages[0][0].toString(), "Cannot Open Report Log File");
    // The message level is 8 with the default minimum, 7 with minimum 3, and 10 with minimum 10.
    // It is never below 7 and never below the minimum.
    EXPECT_EQ(messages[0][1].toUInt(), 8u);   // the default minimum level
    EXPECT_EQ(messages[1][0].toString(), "Cannot Write to Report Log File");
    overheadSettings_t::instance().setMinimumAlertLevel(3);
    report();
    // After a failed open the same day is not retried, so only the write failure repeats.
    ASSERT_EQ(messages.count(), 3);   // the same day: no second attempt to open
    EXPECT_EQ(messages[2][1].toUInt(), 7u);

    // A full disk: every write fails although the file opened.
    now += 86400;
    // A day later the file name changes. A link to /dev/full opens successfully, but every write
    // fails because the device reports no space.
    ASSERT_TRUE(QFile::link("/dev/full", file("20260315")));
    overheadSettings_t::instance().setMinimumAlertLevel(10);
    report();
    ASSERT_EQ(messages.count(), 4);
    EXPECT_EQ(messages[3][0].toString(), "Cannot Write to Report Log File");
    EXPECT_EQ(messages[3][1].toUInt(), 10u);
}
