// The HTML project report against a hand-written page, its cases fragment by
// fragment, and the ways writing it can fail.
// Numbers by hand (python3 math.degrees): 1 rad = 57.296°, 0.5 rad = 28.65°,
// 2 rad = 114.59°; 2.5 m/s * 3600 / 1852 = 4.86 kn.
// Report time: date -u -d @1700003600 gives 2023-11-14 23:13:20 (data time
// 1700000000.7 truncated, plus the GUI's 3600 s).
#include <hestrel-overhead1/dataStore.h>
#include <hestrel-overhead1/projectManager.h>
#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/offsetManager.h>
#include <hestrel-overhead1/projectReport.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>
#include <hestrel-overhead1/vesselSettings.h>

#include <vorn-common-qt1/timestamp.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <unistd.h>

using namespace hestrel::overhead;

namespace {

// Has a fractional part so the report's truncation to whole seconds is visible: with timeOffset
// 3600 the report shows 1700003600.
constexpr double now = 1700000000.7;

// The store and positions take radians, and the report prints degrees.
double rad(double degrees) { return degrees * M_PI / 180.0; }

QString fixture(const char* name) { return QStringLiteral(DRAVEL_TEST_DATA "/overhead/") + QLatin1String(name); }

// Returns an empty array when the file cannot be opened, which makes every comparison against it
// fail.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The project of the golden page: every operator and device text holds <, &,
// " or a non-ASCII letter.
struct reportFixture_t {
    dataStore_t store;
    projectReportData_t data;

    // Sample ages: height is 0.7 s old, heading 2.5 s, the others 0 s. Heading still prints at 2.5
    // s, while at 4 s, and range and bearing at 3.5 s, show No Data, so the age limit lies between
    // 2.5 s and 3.5 s.
    reportFixture_t() {
        data.title = QStringLiteral("Rig \"Nord\" <A&B> é");
        data.titleColor = QColor(QStringLiteral("#0299f2"));
        data.headerColor = QColor(QStringLiteral("#71c6f8"));
        data.subheaderColor = QColor(QStringLiteral("#71c6f8"));
        data.projectName = QStringLiteral("Gulf&Co");
        data.details.setClientName(QStringLiteral("Acme <Marine> & \"Sons\""));
        data.details.setLocation(QStringLiteral("Golfe du Mexique é"));
        data.details.setComments(QStringLiteral("Line 1 <ok>\nLine 2 & \"done\""));
        data.details.setPersonnel({{QStringLiteral("Party Chief"), QStringLiteral("Zoë <Z>"), true},
                                   {QStringLiteral("Surveyor"), QStringLiteral("A & B"), false},
                                   {QStringLiteral("Client Rep"), QStringLiteral("\"Q\""), true}});
        data.displayDatumName = QStringLiteral("WGS84");
        data.ellipsoidName = QStringLiteral("WGS 84");
        data.zoneName = QStringLiteral("UTM zone 15N");
        data.dataTime = now;
        data.timeOffset = 3600;
        data.latLonOptions = vorn_common_qt::latLonStringOptions_t(vorn_common_qt::latLonDegreesMinutes);
        data.distanceUnit = vorn_common_qt::distanceMetres;
        data.speedUnit = vorn_common_qt::speedKnots;
        data.vessel.shipName = QStringLiteral("M/V <Sea> & \"Star\" ø");
        data.vessel.datumName = QStringLiteral("WGS84");
        data.vessel.sensorOffsetName = QStringLiteral("GPS <1>");
        data.vessel.store = &store;
        // CRP has geographic and grid positions with zero offsets. The crane has only offsets, and
        // 3.006 checks rounding to three decimals.
        data.vessel.offsets = {
            {QStringLiteral("CRP"), {rad(-91.5), rad(27.5)}, {500000.0, 3042000.25}, {0, 0, 0}},
            {QStringLiteral("Crane <A&B> \"1\""), {}, {}, {1.234, -2.5, 3.006}}};
        data.currentPoint = projectReportPosition_t{
            QStringLiteral("Pt <7> & \"é\""), {rad(-91.25), rad(27.75)}, {524000.5, 3070000.125}, {}};
        data.activeAlerts = {QStringLiteral("Alpha"), QStringLiteral("B&C")};
        store.setValue(height, 1700000000.0, 12.3456);
        store.setValue(heading, now - 2.5, 1.0);
        store.setValue(speed, now, 2.5);
        store.setValue(course, now, 0.5);
        store.setValue(rangeToPoint, now, 1234.5678);
        store.setValue(bearingToPoint, now, 2.0);
    }
    // Renders a page from the current data, so each case can change data or store first.
    QString html() const { return projectReport_t(data).html(); }
};

TEST(ProjectReport, GoldenPageByteForByte) {
    reportFixture_t f;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // Goes through write() to a buffer rather than html(), so the exact bytes written are what
    // gets compared with the page file.
    ASSERT_TRUE(projectReport_t(f.data).write(out));
    EXPECT_EQ(out.data().toStdString(), readAll(fixture("projectReport.html")).toStdString());
}

TEST(ProjectReport, LogoTravelsAsPngDataUri) {
    reportFixture_t f;
    QImage logo(3, 2, QImage::Format_ARGB32);
    logo.fill(Qt::white);
    logo.setPixel(0, 0, qRgb(255, 0, 0));
    logo.setPixel(2, 1, qRgb(0, 0, 255));
    f.data.details.setLogo(QPixmap::fromImage(logo));
    const QString page = f.html();
    const QString lead = QStringLiteral("<th><img src=\"data:image/png;base64,");
    const qsizetype from = page.indexOf(lead);
    ASSERT_GE(from, 0);
    const qsizetype start = from + lead.size();
    const qsizetype end = page.indexOf(QStringLiteral("\" /></th>"), start);
    ASSERT_GT(end, start);
    // The Base64 text is ASCII, so toLatin1 loses nothing. Decoding as PNG and comparing every
    // pixel shows the logo was stored without loss.
    const QImage decoded = QImage::fromData(QByteArray::fromBase64(page.mid(start, end - start).toLatin1()), "PNG");
    ASSERT_EQ(decoded.size(), logo.size());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(decoded.pixel(x, y), logo.pixel(x, y)) << x << ',' << y;
}

struct reportCase_t {
    // A case shows in test names and output by this name.
    const char* name;
    // Applied to a fresh fixture before rendering.
    std::function<void(reportFixture_t&)> change;
    QStringList present;
    QStringList absent;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const reportCase_t& c, std::ostream* os) { *os << c.name; }

class ProjectReportCases : public ::testing::TestWithParam<reportCase_t> {};

TEST_P(ProjectReportCases, ChangeTheirFragment) {
    reportFixture_t f;
    GetParam().change(f);
    const QString page = f.html();
    for (const QString& fragment : GetParam().present)
        EXPECT_TRUE(page.contains(fragment)) << fragment.toStdString();
    for (const QString& fragment : GetParam().absent)
        EXPECT_FALSE(page.contains(fragment)) << fragment.toStdString();
}

// The eight column heads of the offset table, shared by the cases that check around them.
const QString subHeaders = QStringLiteral(
    "<tr><th class=\"subHeader\">Name</th><th class=\"subHeader\">Latitude</th><th class=\"subHeader\">Longitude</th>"
    "<th class=\"subHeader\">Northing</th><th class=\"subHeader\">Easting</th><th class=\"subHeader\">X Offset</th>"
    "<th class=\"subHeader\">Y Offset</th><th class=\"subHeader\">Z Offset</th></tr>\n");
// Fills the right half of a signature row when the left signer stands alone.
const QString signatureFiller = QStringLiteral("<td colspan=\"2\"><p><br /><br /></p></td>\n</tr>\n");

// The last argument gives each instance its case name, so failures name the case.
INSTANTIATE_TEST_SUITE_P(, ProjectReportCases, ::testing::Values(
    reportCase_t{"NoPersonnel", [](reportFixture_t& f) { f.data.details.setPersonnel({}); }, {},
                 {QStringLiteral("Personnel</th>"), QStringLiteral("<table class=\"signatures\">"), QStringLiteral("Signature</td>")}},
    reportCase_t{"ThreePersonsFirstAndThirdSign", [](reportFixture_t&) {},
                 {QStringLiteral("<tr><td class=\"definition\">Client Rep</td>\n<td class=\"value\">&quot;Q&quot;</td>"
                                 "<td colspan=\"2\">&nbsp;</td></tr>\n</table>\n<br />\n\n"),
                  QStringLiteral("<table class=\"signatures\">\n<tr><th colspan=\"2\">Party Chief</th><th colspan=\"2\">Client Rep</th></tr>\n")},
                 {QStringLiteral("<th colspan=\"2\">Surveyor</th>")}},
    // The untitled signer cannot stand on the right; it opens its own block.
    reportCase_t{"SignerWithoutTitleSecondInPair",
                 [](reportFixture_t& f) {
                     // The second signer has no title, so instead of standing beside Ann it starts
                     // a block of its own with an empty title cell, and Ann's block is padded on
                     // the right.
                     f.data.details.setPersonnel({{QStringLiteral("Chief"), QStringLiteral("Ann"), true},
                                                  {QString(), QStringLiteral("Bob"), true}});
                 },
                 {QStringLiteral("<td class=\"definition\"></td>\n<td class=\"value\">Bob</td></tr>\n</table>"),
                  QStringLiteral("<tr><th colspan=\"2\">Chief</th><th colspan=\"2\">&nbsp;</th></tr>\n"
                                 "<tr><td class=\"definition\">Name</td>\n<td class=\"value\">Ann</td><td colspan=\"2\">&nbsp;</td></tr>\n"
                                 "<tr><td class=\"definition\">Signature</td>\n<td class=\"value\"><p><br /><br /></p></td>") + signatureFiller,
                  QStringLiteral("<tr><th colspan=\"2\"></th><th colspan=\"2\">&nbsp;</th></tr>\n"
                                 "<tr><td class=\"definition\">Name</td>\n<td class=\"value\">Bob</td><td colspan=\"2\">&nbsp;</td></tr>\n")},
                 {}},
    reportCase_t{"SixActiveAlerts",
                 [](reportFixture_t& f) { f.data.activeAlerts = {"A1", "A2", "A3", "A4", "A5", "A6"}; },
                 {QStringLiteral("<tr><th colspan=\"4\">Active Alerts</th></tr>\n"
                                 "<tr><td colspan=\"1\">A1</td><td colspan=\"1\">A2</td><td colspan=\"1\">A3</td><td colspan=\"1\">A4</td></tr>\n"
                                 "<tr><td colspan=\"1\">A5</td><td colspan=\"1\">A6</td><td colspan=\"2\">&nbsp;</td></tr>\n</table>\n")},
                 {}},
    reportCase_t{"NoActiveAlerts", [](reportFixture_t& f) { f.data.activeAlerts.clear(); },
                 {QStringLiteral("<tr><th colspan=\"4\">Active Alerts</th></tr>\n<tr><td colspan=\"4\">No active alerts</td></tr>\n</table>\n")},
                 {}},
    reportCase_t{"NoOffsets", [](reportFixture_t& f) { f.data.vessel.offsets.clear(); },
                 {QStringLiteral("<table><tr><th colspan=\"8\">Offset Positions</th></tr>\n") + subHeaders
                  + QStringLiteral("<tr><td colspan=\"8\">No Positions Defined</td></tr>\n</table>\n<br />\n\n")},
                 {}},
    reportCase_t{"NoCurrentPoint", [](reportFixture_t& f) { f.data.currentPoint.reset(); },
                 {QStringLiteral("<tr><th colspan=\"4\">Current Point</th></tr>\n<tr><td colspan=\"4\">No Current Point</td></tr>\n</table>\n")},
                 {QStringLiteral("Range to Point")}},
    reportCase_t{"HeadingFourSecondsOld", [](reportFixture_t& f) { f.store.setValue(heading, now - 4.0, 1.0); },
                 {QStringLiteral("Heading</td>\n<td class=\"value\">No Data</td>")}, {QStringLiteral("57.296")}},
    reportCase_t{"NoSensorOffset", [](reportFixture_t& f) { f.data.vessel.sensorOffsetName.reset(); },
                 {QStringLiteral("Primary Offset</td>\n<td class=\"value\">No Data</td>")}, {}},
    reportCase_t{"RangeAndBearingMissing",
                 [](reportFixture_t& f) {
                     // An empty QVariant at the current time counts as missing, not as zero, so no
                     // "0.000 m" appears.
                     f.store.setValue(rangeToPoint, now, QVariant());
                     f.store.setValue(bearingToPoint, now, QVariant());
                 },
                 {QStringLiteral("Range to Point</td>\n<td class=\"value\">No Data</td><td class=\"definition\">Bearing to Point</td>\n"
                                 "<td class=\"value\">No Data</td>")},
                 {QStringLiteral(">0.000 m<")}},
    reportCase_t{"RangeAndBearingStale",
                 [](reportFixture_t& f) {
                     // Valid values 3.5 s old are too old to print, so the formatted range and
                     // bearing disappear.
                     f.store.setValue(rangeToPoint, now - 3.5, 1234.5678);
                     f.store.setValue(bearingToPoint, now - 3.5, 2.0);
                 },
                 {QStringLiteral("Range to Point</td>\n<td class=\"value\">No Data</td><td class=\"definition\">Bearing to Point</td>\n"
                                 "<td class=\"value\">No Data</td>")},
                 {QStringLiteral("1234.568"), QStringLiteral("114.59")}},
    reportCase_t{"EmptyTitleGivesEmptyHeaderCell", [](reportFixture_t& f) { f.data.title.clear(); },
                 {QStringLiteral("<title></title>"), QStringLiteral("<table class=\"titleTable\"><tr><th></th><th></th></tr></table>\n")},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Accepts a few bytes, then fails: a disk that fills up midway.
class failingDevice_t : public QIODevice {
protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Accepts at most 100 bytes in total: writes of 80 and then 60 return 80 and 20, and every
    // later write returns -1.
    qint64 writeData(const char*, qint64 len) override {
        if (written >= 100)
            return -1;
        const qint64 n = std::min<qint64>(len, 100 - written);
        written += n;
        return n;
    }
    qint64 written = 0;
};

TEST(ProjectReportWrite, FailuresKeepTheOlderFile) {
    reportFixture_t f;
    const projectReport_t report(f.data);
    failingDevice_t device;
    device.open(QIODevice::WriteOnly);
    // A write failure partway through makes write() return false.
    EXPECT_FALSE(report.write(device));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A directory as the target fails, and the directory itself is left in place.
    EXPECT_FALSE(report.writeFile(dir.path()));   // a directory as target
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());

    const QString target = dir.filePath(QStringLiteral("report.html"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older report");
    }
    f.data.title.clear();
    // An empty title fails without touching the existing file.
    EXPECT_FALSE(projectReport_t(f.data).writeFile(target));   // an empty title writes nothing
    EXPECT_EQ(readAll(target), QByteArray("older report"));
    f.data.title = QStringLiteral("T");

    // The superuser is skipped because it can write into read-only directories, where this check
    // would not fail.
    if (geteuid() != 0) {   // the superuser writes into read-only directories
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        EXPECT_FALSE(projectReport_t(f.data).writeFile(target));
        // Write permission is restored before the final write and before QTemporaryDir tries to
        // delete the directory.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(readAll(target), QByteArray("older report"));
    }
    ASSERT_TRUE(projectReport_t(f.data).writeFile(target));
    EXPECT_TRUE(readAll(target).startsWith("<html>\n<head>\n<meta charset=\"utf-8\">\n<title>T</title>"));
}

TEST(ProjectReportWrite, ManagerWritesTheCurrentProjectsReport) {
    // Fixes the data clock so the report's time is deterministic. It is reset at the end so later
    // tests get the default clock back.
    vorn_common_qt::setDataClock([] { return now; });
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("r.html"));
    auto& manager = projectManager_t::instance();
    // An empty title fails without creating the file.
    EXPECT_FALSE(manager.createProjectReport(QString(), target, Qt::red, Qt::green, Qt::blue));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(manager.createProjectReport(QStringLiteral("A&B"), target, Qt::red, Qt::green, Qt::blue));
    const QByteArray page = readAll(target);
    EXPECT_TRUE(page.contains("<title>A&amp;B</title>"));
    // The first colour passed, Qt::red, shows up as #ff0000.
    EXPECT_TRUE(page.contains("background-color: #ff0000;"));
    EXPECT_TRUE(page.endsWith("</body>\n</html>\n"));
    vorn_common_qt::setDataClock({});
}

TEST(ProjectReportWrite, ManagerReportsThePrimaryVesselAndItsOffsets) {
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    ASSERT_NE(primary, nullptr);
    // The primary vessel belongs to the shared ship manager, so its settings are kept and put back
    // at the end.
    const vesselSettings_t kept(primary->vesselSettings());
    vesselSettings_t settings(kept);
    settings.setShipName(QStringLiteral("Ship <1>"));
    primary->setVesselSettings(settings);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("r.html"));
    ASSERT_TRUE(projectManager_t::instance().createProjectReport(QStringLiteral("T"), target, Qt::red, Qt::green, Qt::blue));
    const QByteArray page = readAll(target);
    EXPECT_TRUE(page.contains("Ship &lt;1&gt;"));
    // The datum offset is always the first of the vessel's offsets.
    EXPECT_TRUE(page.contains(primary->offsetManager().datumOffset().name().toHtmlEscaped().toUtf8()));
    primary->setVesselSettings(kept);
}

}
