// The numeric display: recent values only, the details line's fallbacks, the
// range colour following the proximity alerts, a replaced current point.
#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/alertStyleSheet.h>
#include <hestrel-overhead1/dataStoreId.h>
#include <hestrel-overhead1/dlgNumeric.h>
#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>

#include <hestrel1/resizeWidget.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/timestamp.h>

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>
#include <memory>

using namespace hestrel::overhead;

// Each test drives the primary vessel's data store and the shared current point through a fresh
// numeric page. The data clock is pinned to now, so every stored value's age is exact.
class NumericDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        // Every age the page computes is measured against now; moving now ages all stored values
        // at once.
        vorn_common_qt::setDataClock([this] { return now; });
        auto& gui = vorn_common_qt_gui::guiSettings_t::get();
        // The expected strings are written in metres and knots, so the shared GUI units are set
        // explicitly.
        gui.setDistanceUnit(vorn_common_qt::distanceMetres);
        gui.setSpeedUnit(vorn_common_qt::speedKnots);
        primary = shipManager_t::instance().primaryVessel();
        ASSERT_TRUE(primary);
        saved = primary->vesselSettings();
        // The current point is cleared both here and in TearDown, so no test starts with, or
        // leaves behind, a pointer to a destroyed point.
        overheadSettings_t::instance().setCurrentPoint(static_cast<corePoint_t*>(nullptr));
        page = std::make_unique<dlgNumeric_t>(nullptr, nullptr);
    }
    void TearDown() override {
        page.reset();
        primary->setVesselSettings(saved);
        overheadSettings_t::instance().setCurrentPoint(static_cast<corePoint_t*>(nullptr));
        vorn_common_qt::setDataClock({});
    }
    QString field(const char* name) const { return page->findChild<hestrel::resizeWidget_t*>(name)->text(); }
    QString sheet(const char* name) const { return page->findChild<hestrel::resizeWidget_t*>(name)->styleSheet(); }
    // Stamps the value at now minus age, so an age of 4.0 reads as 4 s old.
    void store(unsigned key, double age, double value) { primary->dataStore().setValue(key, now - age, value); }
    void setDatum(const QString& datum, offset_t* offset) {
        // Starts from the saved settings each time, so only the datum name and sensor offset
        // differ from the vessel's own.
        vesselSettings_t s = saved;
        s.setDatumName(datum);
        s.setSensorOffset(offset);
        primary->setVesselSettings(s);
    }

    double now = 1773532790.0;
    vessel_t* primary = nullptr;
    vesselSettings_t saved;
    std::unique_ptr<dlgNumeric_t> page;
};

TEST_F(NumericDisplay, ShowsOnlyValuesAtMostThreeSecondsOld) {
    EXPECT_TRUE(page->windowFlags() & Qt::Window);
    // The page is its own window but not a tool window.
    EXPECT_FALSE((page->windowFlags() & Qt::Tool) == Qt::Tool);
    // 4 s is past the 3 s limit, so the heading shows no data even though the store still holds
    // it.
    store(heading, 4.0, M_PI / 2);   // stale although held
    store(course, 1.0, M_PI);
    // 1852 m per nautical mile times 12.5 divided by 3600 s is about 6.43 m/s, which is shown as
    // "12.50 kn".
    store(speed, 0.0, 1852.0 * 12.5 / 3600);
    // At 2.9 s old the range is still shown, and 1234.5678 rounds to "1234.568 m".
    store(rangeToPoint, 2.9, 1234.5678);
    store(bearingToPoint, 0.5, -0.1);   // negative: no bearing
    // Fields refresh only on the clock tick, not when a value is stored.
    page->handleClockTimeout();
    EXPECT_EQ(field("heading"), "No Data");
    EXPECT_EQ(field("course"), QString::fromUtf8("180.00°"));
    EXPECT_EQ(field("speed"), "12.50 kn");
    EXPECT_EQ(field("range"), "1234.568 m");
    EXPECT_EQ(field("bearing"), "No Data");
    store(heading, 0.0, 2 * M_PI);   // 2 pi itself is a heading
    page->handleClockTimeout();
    // The heading is shown with three decimals and the course with two.
    EXPECT_EQ(field("heading"), QString::fromUtf8("360.000°"));
    // The course is now 4.5 s old and the range 6.4 s old, so both fall back to no data.
    now += 3.5;
    page->handleClockTimeout();
    EXPECT_EQ(field("course"), "No Data");
    EXPECT_EQ(field("range"), "No Data");
}

TEST_F(NumericDisplay, DetailsFallBackToTheDatumAndNoData) {
    EXPECT_EQ(field("details"), "");   // until the first settings or point signal
    setDatum(QStringLiteral("CRP"), nullptr);
    // With no sensor offset, the details line starts from the datum name. With no current point,
    // it ends in "No Data".
    EXPECT_EQ(field("details"), "CRP to No Data");
    auto antenna = std::make_unique<offset_t>();
    antenna->setName(QStringLiteral("GPS 1"));
    setDatum(QStringLiteral("CRP"), antenna.get());
    EXPECT_EQ(field("details"), "GPS 1 to No Data");
    antenna->setName(QStringLiteral("GPS 2"));
    // Renaming the offset updates the line without another settings change.
    EXPECT_EQ(field("details"), "GPS 2 to No Data");
    antenna.reset();   // forgotten, not read again
    // New settings without an offset drop the destroyed antenna and go back to the datum name.
    setDatum(QStringLiteral("Datum"), nullptr);
    EXPECT_EQ(field("details"), "Datum to No Data");
}

TEST_F(NumericDisplay, ReplacedPointLeavesTheDetailsAlone) {
    setDatum(QStringLiteral("CRP"), nullptr);
    auto first = std::make_unique<point_t>();
    first->setName(QStringLiteral("Well 1"));
    point_t second;
    second.setName(QStringLiteral("Well 2"));
    overheadSettings_t::instance().setCurrentPoint(first.get());
    EXPECT_EQ(field("details"), "CRP to Well 1");
    overheadSettings_t::instance().setCurrentPoint(&second);
    EXPECT_EQ(field("details"), "CRP to Well 2");
    first->setName(QStringLiteral("Renamed"));
    // The replaced point is renamed and destroyed, and the line still names the current point.
    first.reset();
    EXPECT_EQ(field("details"), "CRP to Well 2");
    second.setName(QStringLiteral("Well 2b"));
    // A rename of the current point itself does reach the line.
    EXPECT_EQ(field("details"), "CRP to Well 2b");
    overheadSettings_t::instance().setCurrentPoint(static_cast<corePoint_t*>(nullptr));
}

TEST_F(NumericDisplay, RangeColourFollowsTheProximityAlerts) {
    alertManager_t& alerts = alertManager_t::instance();
    // The range starts with the plain style before any alert signal.
    EXPECT_EQ(sheet("range"), getAlertStyleSheet(alertStylePlain));
    emit alerts.whiteAlert();
    EXPECT_EQ(sheet("range"), getAlertStyleSheet(alertStyleWhite));
    emit alerts.yellowAlert();
    EXPECT_EQ(sheet("range"), getAlertStyleSheet(alertStyleYellow));
    emit alerts.redAlert();
    EXPECT_EQ(sheet("range"), getAlertStyleSheet(alertStyleRed));
    // Only the range field follows the alerts; the bearing keeps the plain style while the range
    // is red.
    EXPECT_EQ(sheet("bearing"), getAlertStyleSheet(alertStylePlain));   // only the range changes
    // The red range beside plain figures, for a look at the picture.
    setDatum(QStringLiteral("CRP"), nullptr);
    store(heading, 0.0, 1.2345);
    store(rangeToPoint, 0.0, 42.5);
    page->handleClockTimeout();
    page->resize(480, 188);
    const QString dir = QStringLiteral(DRAVEL_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    // The saved picture shows the red range beside plain figures; nothing reads it back.
    EXPECT_TRUE(page->grab().save(dir + "/numeric-display.png"));
    emit alerts.clearProximityAlerts();
    // Clearing the proximity alerts returns the range to the plain style.
    EXPECT_EQ(sheet("range"), getAlertStyleSheet(alertStylePlain));
}
