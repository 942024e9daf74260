// Bulk conversion: the worker's line rules as one table, the same-file refusal
// under every spelling, grid values of a NAD27 file against PROJ, and the page's
// settings-lock gate and import.
#include "scriptedPrompts.h"
#include "surveyDataTestUtil.h"

#include <hestrel-overhead1/convertThread.h>
#include <hestrel-overhead1/dlgBulkConvert.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/pointManager.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxgeodesy1/geodesyConfig.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

using namespace hestrel::overhead;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Runs one job to its end on the worker.
void runJob(convertThread_t& thread, const QString& source, const QString& destination, bool output) {
    thread.setJob(source, destination, output);
    thread.start();
    ASSERT_TRUE(thread.wait(120000));
}

QStringList outputFields(const QByteArray& line, QChar delimiter) {
    return QString::fromLocal8Bit(line).split(delimiter);
}

struct lineCase {
    const char* what;
    QByteArray source;
    std::vector<const char*> errors;
    std::vector<const char*> names;       // of the points made
    std::vector<int> outputFieldCounts;   // one entry per output line
    char outputDelimiter;
};

}

class BulkConvertLines : public ::testing::TestWithParam<lineCase> {};

TEST_P(BulkConvertLines, ReportsEachLineAndConvertsTheRest) {
    const auto& c = GetParam();
    QTemporaryDir dir;
    const QString source = dir.filePath("survey.csv"), destination = dir.filePath("out.csv");
    write(source, c.source);
    convertThread_t thread;
    runJob(thread, source, destination, true);
    QStringList expected;
    for (const char* e : c.errors)
        expected << QString::fromLatin1(e);
    EXPECT_EQ(thread.errors(), expected) << c.what;
    std::vector<std::string> names;
    for (const point_t* p : thread.points())
        names.push_back(p->name().toStdString());
    EXPECT_EQ(names, std::vector<std::string>(c.names.begin(), c.names.end())) << c.what;
    QList<QByteArray> lines = readAll(destination).split('\n');
    ASSERT_EQ(lines.takeLast(), QByteArray()) << c.what;   // every line ends with "\n"
    ASSERT_EQ(lines.size(), qsizetype(c.outputFieldCounts.size())) << c.what;
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(outputFields(lines[i], QLatin1Char(c.outputDelimiter)).size(), c.outputFieldCounts[size_t(i)])
            << c.what << " line " << i;
}

INSTANTIATE_TEST_SUITE_P(, BulkConvertLines, ::testing::Values(
    lineCase{"no delimiter in the first line converts nothing", "28.5 -92.5\n28.6,-92.5\n",
             {"Could not determine tab or comma delimited."}, {}, {}, ','},
    lineCase{"vertical bars in, vertical bars out", "28.5|-92.5\n28.6|-92.4|X\n", {}, {"survey 1", "survey 2"},
             {6, 7}, '|'},
    lineCase{"an empty line in the middle is numbered and the rest goes on", "28.5,-92.5\n\n28.6,-92.4\n",
             {"Line 2: Insufficient number of fields"}, {"survey 1", "survey 3"}, {6, 6}, ','},
    lineCase{"both fields unreadable: latitude first", "north,west\n28.6,-92.4\n",
             {"Line 1: Invalid latitude", "Line 1: Invalid longitude"}, {"survey 2"}, {6}, ','},
    lineCase{"a header line gives the delimiter and is line 1", "Latitude\tLongitude\tName\n28.5\t-92.5\tA\n",
             {"Line 1: Invalid latitude", "Line 1: Invalid longitude"}, {"survey 2"}, {7}, '\t'},
    lineCase{"extra columns are copied to the end", "28.5,-92.5,a,,b\n", {}, {"survey 1"}, {9}, ','},
    lineCase{"CR LF line ends read as line ends", "28.5,-92.5\r\n28.6,-92.4\r\n", {}, {"survey 1", "survey 2"},
             {6, 6}, ','},
    lineCase{"a latitude beyond 90 degrees is refused", "91,-92.5\n", {"Line 1: Invalid latitude"}, {}, {}, ','}));

TEST(BulkConvertJob, MissingJobOrActionIsReported) {
    convertThread_t thread;
    thread.start();
    ASSERT_TRUE(thread.wait(60000));
    EXPECT_EQ(thread.errors(), QStringList{"No configuration set."});
    runJob(thread, QString(), QString(), false);
    EXPECT_EQ(thread.errors(), QStringList{"No action configured."});
    runJob(thread, "/no/such/file.csv", QString(), true);
    EXPECT_EQ(thread.errors(), QStringList{"No action configured."});
    runJob(thread, "/no/such/file.csv", QString(), false);
    EXPECT_EQ(thread.errors(),
              QStringList{"Failed to open the source file for reading.  Please check the file permissions and try again."});
}

// Opening the destination for writing would empty the source: every spelling
// of the same file must be caught before either is opened.
TEST(BulkConvertJob, TheSameFileUnderFourSpellingsIsRefusedAndKept) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    const QString source = dir.filePath("points.csv");
    const QByteArray content = "28.5,-92.5\n28.6,-92.4\n";
    write(source, content);
    ASSERT_TRUE(QFile::link(source, dir.filePath("symlink.csv")));
    ASSERT_EQ(::link(QFile::encodeName(source).constData(), QFile::encodeName(dir.filePath("hard.csv")).constData()),
              0);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const QString spellings[] = {"points.csv", dir.path() + "/sub/../points.csv", dir.filePath("symlink.csv"),
                                 dir.filePath("hard.csv")};
    convertThread_t thread;
    for (const QString& destination : spellings) {
        runJob(thread, source, destination, true);
        EXPECT_EQ(thread.errors(), QStringList{"Source and destination files cannot be the same."})
            << destination.toStdString();
        EXPECT_TRUE(thread.points().empty());
        EXPECT_EQ(readAll(source), content) << destination.toStdString();
    }
    QDir::setCurrent(previous);
    // A different file of the same content is no reason to refuse.
    runJob(thread, source, dir.filePath("copy.csv"), true);
    EXPECT_TRUE(thread.errors().isEmpty());
}

// 5,000 lines of output (about 400 kB) that cannot all be written.
QByteArray manyLines() {
    QByteArray lines;
    for (int i = 0; i < 5000; ++i)
        lines += QByteArray::number(28.0 + i * 1e-4, 'f', 4) + ",-92.5,mark " + QByteArray::number(i) + "\n";
    return lines;
}

const char* const writeFailure = "Failed to write the destination file (%1).  Please check the free disk space and "
                                 "try again.";

// A full device: the write error is reported, not "Convert successful".
TEST(BulkConvertWrite, AFullDeviceIsReported) {
    const QFileInfo full(QStringLiteral("/dev/full"));
    if (!full.exists() || full.isFile())
        GTEST_SKIP() << "no /dev/full device here";
    QTemporaryDir dir;
    const QString source = dir.filePath("survey.csv");
    write(source, manyLines());
    convertThread_t thread;
    runJob(thread, source, full.filePath(), true);
    EXPECT_EQ(thread.errors().join('\n').toStdString(),
              QString::fromLatin1(writeFailure).arg("No space left on device").toStdString());
    EXPECT_FALSE(QFileInfo(full.filePath()).isFile());   // still the device, never replaced by a file
}

// A file that cannot be written whole (here: over the process's file size
// limit) leaves the previous output as it was and no partial file beside it.
TEST(BulkConvertWrite, AFailedWriteKeepsThePreviousFile) {
    QTemporaryDir dir;
    const QString source = dir.filePath("survey.csv"), destination = dir.filePath("out.csv");
    write(source, manyLines());
    write(destination, "previous output\n");
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit saved = limit;
    limit.rlim_cur = 64 * 1024;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);   // a write past the limit then fails with EFBIG
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    convertThread_t thread;
    runJob(thread, source, destination, true);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(thread.errors().join('\n').toStdString(), QString::fromLatin1(writeFailure).arg("File too large").toStdString());
    EXPECT_EQ(readAll(destination), "previous output\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), QStringList({"out.csv", "survey.csv"}));
}

// NAD27 positions into WGS84 UTM 15N. References:
//   cs2cs -f %.4f +proj=longlat +ellps=clrk66 +towgs84=-8,160,176 +to +proj=utm +zone=15 +datum=WGS84
//   cs2cs -f %.10f ... +to +proj=longlat +datum=WGS84   (the converted positions)
//   proj -V +proj=utm +zone=15 +datum=WGS84 at those positions (point scale, convergence)
TEST(BulkConvertGrid, Nad27FixtureMatchesProj) {
    auto& geodetics = hestrel::geodetics::geodeticSettings_t::instance();
    ASSERT_TRUE(geodetics.setInputDatum(lxgeodesy::DATUM_NAD27));
    QTemporaryDir dir;
    const QString destination = dir.filePath("out.tdf");
    convertThread_t thread;
    runJob(thread, QStringLiteral(DRAVEL_TEST_DATA "/bulk/nad27.tdf"), destination, true);
    geodetics.setInputDatum(lxgeodesy::DATUM_WGS84);
    EXPECT_TRUE(thread.errors().isEmpty()) << thread.errors().join('|').toStdString();
    struct expected_t {
        double easting, northing, scale, convergenceDeg;
        const char* rest;
    };
    const expected_t expected[] = {
        {548917.7193, 3152725.3741, 0.99962953, 0.23851335, "ALPHA"},
        {393096.2956, 3236214.2993, 0.99974102, -0.53763641, "BRAVO\textra"},
        {726374.0503, 3088285.6477, 1.00023255, 1.07666095, "CHARLIE"},
    };
    QList<QByteArray> lines = readAll(destination).split('\n');
    lines.removeLast();
    ASSERT_EQ(lines.size(), 3);
    const auto number = [](const QString& text) { return text.section(' ', 0, 0).remove(QChar(0x00B0)).toDouble(); };
    for (int i = 0; i < 3; ++i) {
        const QStringList f = outputFields(lines[i], '\t');
        ASSERT_GE(f.size(), 7) << i;
        EXPECT_NEAR(number(f[2]), expected[i].northing, 1e-3) << i;
        EXPECT_NEAR(number(f[3]), expected[i].easting, 1e-3) << i;
        EXPECT_NEAR(f[4].toDouble(), expected[i].scale, 1.5e-6) << i;
        EXPECT_NEAR(number(f[5]), expected[i].convergenceDeg, 2e-8) << i;
        EXPECT_EQ(f.mid(6).join('\t').toStdString(), expected[i].rest) << i;
    }
}

// ---- the page -------------------------------------------------------------------------

namespace {

struct bulkPageFixture : ::testing::Test {
    QTemporaryDir dir;
    pointManager_t& points = pointManager_t::instance();
    scriptedPrompts_t prompts;
    void SetUp() override {
        points.loadProject(dir.path());
        surveyDataTest::waitIdle(points);
        overheadSettings_t::instance().useDefaults();
        overheadSettings_t::instance().setPasswordEnabled(true);
    }
    void TearDown() override {
        surveyDataTest::waitIdle(points);
        points.clearPoints();
        overheadSettings_t::instance().useDefaults();
    }
    // Fills the form and presses Convert; waits for the run's end.
    void convert(dlgBulkConvert_t& page, const QString& source, int import, int output, const QString& destination) {
        press(page, source, import, output, destination);
        page.thread()->wait(120000);
        QCoreApplication::processEvents();
        QTest::qWait(0);
    }
    // Fills the form and presses Convert; a run it starts goes on.
    void press(dlgBulkConvert_t& page, const QString& source, int import, int output, const QString& destination) {
        page.findChild<QLineEdit*>("sourceLineEdit")->setText(source);
        page.findChild<QLineEdit*>("destinationLineEdit")->setText(destination);
        page.findChild<QComboBox*>("importCombo")->setCurrentIndex(import);
        page.findChild<QComboBox*>("outputCombo")->setCurrentIndex(output);
        for (QPushButton* b : page.findChildren<QPushButton*>())
            if (b->text() == "Convert")
                b->click();
    }
};

}

TEST_F(bulkPageFixture, DestinationFollowsOutputChoice) {
    dlgBulkConvert_t page(nullptr, nullptr);
    auto* output = page.findChild<QComboBox*>("outputCombo");
    EXPECT_EQ(output->currentIndex(), 0);
    EXPECT_EQ(page.findChild<QComboBox*>("importCombo")->currentIndex(), 0);
    EXPECT_FALSE(page.findChild<QLineEdit*>("destinationLineEdit")->isEnabled());
    output->setCurrentIndex(1);
    EXPECT_TRUE(page.findChild<QLineEdit*>("destinationLineEdit")->isEnabled());
    EXPECT_TRUE(page.findChild<QPushButton*>("destBrowseButton")->isEnabled());
}

TEST_F(bulkPageFixture, ImportAsksTheLockFirstAndReportsRepeats) {
    const QString source = dir.filePath("survey.csv");
    write(source, "28.5,-92.5\n28.6,-92.4\n");
    dlgBulkConvert_t page(nullptr, nullptr);
    prompts.passwords = {std::nullopt};   // cancelled: nothing runs, nothing added
    convert(page, source, 1, 0, QString());
    EXPECT_EQ(prompts.passwordPrompts, 1);
    EXPECT_EQ(points.points().size(), 0u);
    EXPECT_TRUE(prompts.informations.isEmpty());

    prompts.passwords = {QStringLiteral("admin")};
    convert(page, source, 1, 0, QString());
    EXPECT_EQ(prompts.passwordPrompts, 2);
    EXPECT_EQ(surveyDataTest::namesOf(points.points()), (std::vector<std::string>{"survey 1", "survey 2"}));
    EXPECT_EQ(prompts.informations, QStringList{"Success|Convert successful"});

    convert(page, source, 1, 0, QString());
    EXPECT_EQ(prompts.passwordPrompts, 2);   // still authorised: no second prompt
    EXPECT_EQ(prompts.warnings, QStringList{"Finished|Convert finished with errors"});
    EXPECT_EQ(page.findChild<QPlainTextEdit*>("errTextEdit")->toPlainText(),
              "survey 1 already exists\nsurvey 2 already exists\n");
}

// Another project (B) is chosen while a CSV import of the current one runs;
// B's points load only once the import has ended. Convert with "Import as
// Points" is refused then ("Points Busy") before the lock is asked, and
// nothing runs. A conversion that was running when the project changed (back
// to the first) imports nothing and says so. No project's points file is
// written, and B keeps its point.
TEST_F(bulkPageFixture, ImportWhileTheNewProjectWaitsForAnImportIsRefused) {
    const QString source = dir.filePath("survey.csv"), csv = dir.filePath("in.csv");
    write(source, "28.5,-92.5\n");
    write(csv, "C1,28,-91,7,1,0.00,0,0.00,0.00\n");
    QTemporaryDir other;
    const QString b = other.filePath("points.ini");
    const QByteArray bPoints = "point_0_name=B1\npoint_0_lat=0.100000000000\npoint_0_lon=0.200000000000\n"
                               "point_0_type=Wellhead\npoint_0_visible=true\npoint_0_watch_circle=0.00\n"
                               "point_0_joined_point=false\n";
    write(b, bPoints);
    dlgBulkConvert_t page(nullptr, nullptr);
    prompts.passwords = {QStringLiteral("admin")};

    points.importPoints(csv, false);
    points.loadProject(other.path());
    ASSERT_TRUE(points.isThreadRunning());
    convert(page, source, 1, 0, QString());
    EXPECT_EQ(prompts.passwordPrompts, 0);
    EXPECT_EQ(prompts.warnings, QStringList{"Points Busy|The points of the project are still being loaded, so nothing "
                                            "was added.  Please try again when loading has finished."});
    EXPECT_TRUE(prompts.informations.isEmpty());
    ASSERT_TRUE(surveyDataTest::waitIdle(points));
    EXPECT_EQ(surveyDataTest::namesOf(points.points()), std::vector<std::string>{"B1"});
    EXPECT_EQ(surveyDataTest::readFile(b).toStdString(), bPoints.toStdString());

    // The run ends only after the project change (its end is queued first).
    prompts.warnings.clear();
    press(page, source, 1, 0, QString());
    ASSERT_TRUE(page.thread()->wait(120000));
    points.importPoints(csv, false);
    points.loadProject(dir.path());
    ASSERT_TRUE(points.isThreadRunning());
    QCoreApplication::processEvents();
    ASSERT_TRUE(surveyDataTest::waitIdle(points));
    EXPECT_EQ(prompts.passwordPrompts, 1);
    EXPECT_EQ(prompts.warnings, QStringList{"Finished|Convert finished with errors"});
    EXPECT_EQ(page.findChild<QPlainTextEdit*>("errTextEdit")->toPlainText(),
              "No point was imported: the points of the project were still being loaded.\n");
    EXPECT_TRUE(points.isEmpty());
    EXPECT_EQ(surveyDataTest::readFile(b).toStdString(), bPoints.toStdString());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("points.ini")));
}
