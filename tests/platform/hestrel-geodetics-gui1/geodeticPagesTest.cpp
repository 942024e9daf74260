// The geodetic pages over the default settings (WGS84, display zone utm_15n).
#include "degrees.h"

#include <gtest/gtest.h>

#include <hestrel-geodetics-gui1/dlgConvert.h>
#include <hestrel-geodetics-gui1/dlgGeodeticCalculator.h>
#include <hestrel-geodetics-gui1/dlgGeodeticSettings.h>
#include <hestrel-geodetics1/geodeticCoordConverter.h>
#include <hestrel-geodetics1/geodeticSettings.h>
#include <vorn-common-qt-gui1/latitudeEdit.h>
#include <vorn-common-qt-gui1/longitudeEdit.h>

#include <QComboBox>
#include <QLineEdit>

#include <numbers>

namespace {

using namespace hestrel::geodetics;

// Each test starts and ends on the default settings. The settings page test submits a new display
// datum, and without the reset in TearDown that datum would carry into the tests that run after
// it.
class GeodeticPages : public ::testing::Test {
protected:
    void SetUp() override { geodeticSettings_t::instance().useDefaults(); }
    void TearDown() override { geodeticSettings_t::instance().useDefaults(); }
};

// echo "27.25 -91.5" | cs2cs -f %.4f EPSG:4326 EPSG:32615   -> 648502.1845 3015015.7236
TEST_F(GeodeticPages, ConvertGoesToGridAndBack) {
    dlgConvert_t page(nullptr);
    page.latitudeEdit()->setLatitude(27.25 * deg);
    page.longitudeEdit()->setLongitude(-91.5 * deg);
    ASSERT_TRUE(page.convertToGrid());
    EXPECT_NEAR(page.eastingEdit()->text().toDouble(), 648502.1845, 2e-3);
    EXPECT_NEAR(page.northingEdit()->text().toDouble(), 3015015.7236, 2e-3);

    // Zeroing the geographic fields first shows that convertToGeographic fills them from the
    // easting and northing left by the grid conversion, not from their old values.
    page.latitudeEdit()->setLatitude(0);
    page.longitudeEdit()->setLongitude(0);
    ASSERT_TRUE(page.convertToGeographic());
    EXPECT_NEAR(page.latitudeEdit()->radians(), 27.25 * deg, 1e-9);
    EXPECT_NEAR(page.longitudeEdit()->radians(), -91.5 * deg, 1e-9);

    // A non-numeric easting makes the conversion fail, and the page reports why in its status
    // text.
    page.eastingEdit()->setText("not a number");
    EXPECT_FALSE(page.convertToGeographic());
    EXPECT_FALSE(page.statusText().isEmpty());
}

// echo "27.25 -91.5 28.0 -90.0" | GeodSolve -i -p 6   -> azi1 60.34552985781, s12 169780.359504
TEST_F(GeodeticPages, CalculatorMatchesGeodSolve) {
    dlgGeodeticCalculator_t page(nullptr);
    page.fromLatitude()->setLatitude(27.25 * deg);
    page.fromLongitude()->setLongitude(-91.5 * deg);
    page.toLatitude()->setLatitude(28.0 * deg);
    page.toLongitude()->setLongitude(-90.0 * deg);
    ASSERT_TRUE(page.calculate());
    EXPECT_NEAR(page.distance(), 169780.359504, 1e-3);
    EXPECT_NEAR(page.azimuth() / deg, 60.34552985781, 1e-8);

    // The text is typed straight into the edit's line edit, so 95 degrees, beyond the pole,
    // reaches calculate, which refuses it.
    page.toLatitude()->lineEdit()->setText("95");   // beyond the pole
    EXPECT_FALSE(page.calculate());
}

TEST_F(GeodeticPages, SettingsPageAppliesKnownNamesAndRefusesOthers) {
    dlgGeodeticSettings_t page(nullptr);
    page.choose("display", "NAD27");
    EXPECT_TRUE(page.submit());
    EXPECT_EQ(geodeticSettings_t::instance().displayDatum(), "NAD27");

    // The zone combo is picked as the fourth QComboBox child by position. Making it editable lets
    // a name outside its list be typed.
    auto* zone = page.findChildren<QComboBox*>().at(3);
    zone->setEditable(true);
    zone->setEditText("no_such_zone");
    // The failed submit leaves the display zone at its default, utm_15n.
    EXPECT_FALSE(page.submit());
    EXPECT_EQ(geodeticSettings_t::instance().displayZone(), "utm_15n");
}

TEST_F(GeodeticPages, ConverterShiftsInputToDisplay) {
    geodeticCoordConverter_t converter;
    double lat = 0, lon = 0;
    ASSERT_TRUE(converter.inputToDisplay(27.25 * deg, -91.5 * deg, lat, lon));
    EXPECT_NEAR(lat, 27.25 * deg, 1e-12);   // both datums WGS84
    EXPECT_NEAR(lon, -91.5 * deg, 1e-12);
    // 3.0 rad is about 171.9 degrees, beyond the pole, so the shift fails.
    EXPECT_FALSE(converter.inputToDisplay(3.0, 0.0, lat, lon));   // latitude beyond the pole
}

}
