// The alert status lines and the daily alert log: colours by level, ageing,
// the minimum level, one file a UTC day of the data clock with local times in
// the lines, logging switched off and on, and a log that cannot be written.
#include "scriptedPrompts.h"

#include <hestrel-overhead1/alertStatusWidget.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/projectManager.h>

#include <vorn-common-qt1/timestamp.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <ctime>
#include <functional>

using namespace hestrel::overhead;

namespace {
const QString red = QStringLiteral("QLineEdit { background: #000000; color: #ff0000; }");
const QString yellow = QStringLiteral("QLineEdit { background: #000000; color: #fff200; }");
const QString clear = QStringLiteral("QLineEdit { background: transparent; }");

// A file that cannot be opened reads as "<missing>", so it never matches an empty file.
QByteArray bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Calls the slot by name through the meta-object; each call is one ageing step.
void age(alertStatusWidget_t& w) { QMetaObject::invokeMethod(&w, "ageAlerts"); }
}

class AlertStatus : public ::testing::Test {
protected:
    void SetUp() override {
        // Local time two hours ahead of UTC, no daylight saving: the lines of
        // the log show it, the file names do not.
        oldTz = qgetenv("TZ");
        qputenv("TZ", "XST-2");
        // tzset makes the C library read the new TZ at once.
        tzset();
        root = tmp.path() + "/";
        QDir().mkpath(root + "projects/Survey");
        QFile(root + "projects/Survey/ProjectInfo.ini").open(QIODevice::WriteOnly);
        QDir().mkpath(root + "projects/Other");
        QFile(root + "projects/Other/ProjectInfo.ini").open(QIODevice::WriteOnly);
        projects().setDataDir(root + "data");
        projects().setProjectsDir(root + "none");
        projects().setProjectsDir(root + "projects");
        // Logs go to the current project's data folder, so a missing project stops the test here.
        ASSERT_TRUE(projects().setCurrentProject("Survey"));
        settings().useDefaults();
        settings().setMinimumAlertLevel(1);   // the default is 8
        // The status widget reads this clock, so tests move time by changing now.
        vorn_common_qt::setDataClock([this] { return now; });
        prompts.warnings.clear();   // the previous test's project has gone
    }
    void TearDown() override {
        // Later code goes back to the real clock.
        vorn_common_qt::setDataClock({});
        settings().useDefaults();
        // TZ is removed again when it was not set before SetUp.
        if (oldTz.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", oldTz);
        tzset();
    }
    static projectManager_t& projects() { return projectManager_t::instance(); }
    static overheadSettings_t& settings() { return overheadSettings_t::instance(); }
    // Log files are named after the UTC day as YYYYMMDD with a .msgs suffix.
    QString logFile(const char* day) const { return root + "projects/Survey/data/" + day + ".msgs"; }

    QByteArray oldTz;
    QTemporaryDir tmp;
    QString root;
    double now = 1773532790.0;   // date -u -d '2026-03-14 23:59:50' +%s
    scriptedPrompts_t prompts;
};

TEST_F(AlertStatus, LevelsPickTheColourAndTheMinimumFilters) {
    settings().setMinimumAlertLevel(8);
    alertStatusWidget_t status(3);
    const struct { unsigned level; bool shown; const QString& style; } cases[] = {
        {9, true, red}, {5, false, clear}, {8, true, red}, {10, true, red}, {11, true, clear}, {7, false, clear}};
    for (const auto& c : cases) {
        status.addAlert(QStringLiteral("level %1").arg(c.level), c.level);
        if (c.shown) {
            EXPECT_EQ(status.lineText(0), QStringLiteral("level %1").arg(c.level));
            EXPECT_EQ(status.lineStyleSheet(0), c.style) << c.level;
        } else {
            // A hidden level leaves the top line as it was.
            EXPECT_NE(status.lineText(0), QStringLiteral("level %1").arg(c.level));
        }
    }
    settings().setMinimumAlertLevel(4);
    status.addAlert("level 4", 4);
    // At minimum 4 a level 4 line is yellow.
    EXPECT_EQ(status.lineStyleSheet(0), yellow);
}

TEST_F(AlertStatus, NewestFirstAndEveryFiveSecondsOnePlaceOn) {
    alertStatusWidget_t status(3);
    status.addAlert("first", 9);
    status.addAlert("second", 5);
    // With the minimum at 1 all three lines show, newest on top.
    status.addAlert("third", 2);
    EXPECT_EQ(QStringList({status.lineText(0), status.lineText(1), status.lineText(2)}),
              QStringList({"third", "second", "first"}));
    // The oldest line, level 9, keeps its red sheet at the bottom.
    EXPECT_EQ(status.lineStyleSheet(2), red);
    // Each step moves every line one place down and empties the top one, so three steps empty all
    // three.
    const QStringList steps[] = {{"", "third", "second"}, {"", "", "third"}, {"", "", ""}};
    for (const QStringList& expected : steps) {
        age(status);
        EXPECT_EQ(QStringList({status.lineText(0), status.lineText(1), status.lineText(2)}), expected);
    }
    // A line emptied by ageing loses its colour too.
    EXPECT_EQ(status.lineStyleSheet(2), clear);
}

TEST_F(AlertStatus, OneFileAUtcDayWithLocalTimesInTheLines) {
    settings().setMinimumAlertLevel(8);
    alertStatusWidget_t status(3);
    // At 23:59:50 UTC local time is already 01:59:50 on the 15th, yet the line goes to the 14th's
    // file.
    status.addAlert("Red Alert (120.00 m)", 10);
    now += 1;
    status.addAlert("White Alert (60.00 m)", 7);   // below the minimum: not logged
    // With logging off, the next message is still shown but not written.
    settings().setAlertLoggingEnabled(false);
    now += 1;
    status.addAlert("No Heading", 8);   // shown only
    EXPECT_EQ(status.lineText(0), "No Heading");
    settings().setAlertLoggingEnabled(true);
    now = 1773532799.0;   // 23:59:59 UTC
    status.addAlert("Coverage\n(45% < 60%)", 8);
    // Two seconds later the UTC day changes, so the next line opens a new file.
    now = 1773532801.0;   // 00:00:01 UTC the next day
    status.addAlert("Yellow Alert (80.00 m)", 9);
    EXPECT_EQ(status.logFilePath(), logFile("20260315"));
    // Closing writes out what was logged before the files are read.
    status.closeLogFile();
    EXPECT_EQ(bytes(logFile("20260314")), bytes(DRAVEL_TEST_DATA "/overhead/alertLog/20260314.msgs"));
    EXPECT_EQ(bytes(logFile("20260315")), bytes(DRAVEL_TEST_DATA "/overhead/alertLog/20260315.msgs"));
    EXPECT_TRUE(prompts.warnings.isEmpty()) << prompts.warnings.join("\n").toStdString();
}

TEST_F(AlertStatus, ANewProjectLogsIntoItsOwnDataFolder) {
    alertStatusWidget_t status;
    status.addAlert("before", 9);
    // Changing project creates its data folder, and the next line goes to a file there.
    ASSERT_TRUE(projects().setCurrentProject("Other"));
    EXPECT_TRUE(QFileInfo(root + "projects/Other/data").isDir());
    status.addAlert("after", 9);
    EXPECT_EQ(status.logFilePath(), root + "projects/Other/data/20260314.msgs");
    status.closeLogFile();
    // Each line ends with the level and the text, comma-separated.
    EXPECT_TRUE(bytes(root + "projects/Other/data/20260314.msgs").endsWith(",9,after\n"));
    EXPECT_FALSE(bytes(logFile("20260314")).contains("after"));
    // Switching back leaves the Survey project current, as SetUp expects.
    ASSERT_TRUE(projects().setCurrentProject("Survey"));
}

// A log that cannot be opened, or whose writes fail, says so once; the
// messages are still shown.
TEST_F(AlertStatus, LogThatCannotBeWrittenIsReportedOnce) {
    // A folder in the file's place makes the open fail; a link to /dev/full lets it open but makes
    // writes fail.
    const struct { const char* name; std::function<bool(const QString&)> block; } cases[] = {
        {"a folder where the file goes", [](const QString& file) { return QDir().mkpath(file); }},
        {"a full disk", [](const QString& file) { return QFile::link("/dev/full", file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.warnings.clear();
        const QString file = logFile("20260314");
        QFile::remove(file);
        QDir(file).removeRecursively();
        QDir().mkpath(QFileInfo(file).absolutePath());
        // Skipping from inside the loop also skips any case after it.
        if (!c.block(file))
            GTEST_SKIP() << "cannot set up " << c.name;
        alertStatusWidget_t status;
        status.addAlert("one", 9);
        // Two messages but one warning: the failure is reported only the first time.
        status.addAlert("two", 9);
        EXPECT_EQ(status.lineText(0), "two");
        ASSERT_EQ(prompts.warnings.size(), 1) << prompts.warnings.join("\n").toStdString();
        // The prompt is recorded with its title, a bar, then the body.
        EXPECT_TRUE(prompts.warnings[0].startsWith("Error Logging Alerts |Could not write the alert log file"));
    }
}
