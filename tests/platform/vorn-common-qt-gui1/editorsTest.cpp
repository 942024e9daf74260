// The editors read what the operator typed in the units shown.
#include "degrees.h"

#include <gtest/gtest.h>

#include <lxcommon-qt-gui0/colorPicker.h>
#include <vorn-common-qt-gui1/angleEdit.h>
#include <vorn-common-qt-gui1/distanceEdit.h>
#include <vorn-common-qt-gui1/dragNDropLineEdit.h>
#include <vorn-common-qt-gui1/latitudeEdit.h>
#include <vorn-common-qt-gui1/longitudeEdit.h>

#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

#include <limits>
#include <numbers>

namespace {

using namespace vorn_common_qt_gui;
constexpr double unset = std::numeric_limits<double>::max();

// The cases run from an exact unit conversion to inputs that must be rejected. Negative text is
// accepted only once allowNegative(true) is set. Surrounding spaces are tolerated. Text that is
// empty, not a number or infinite reads back as the unset marker.
TEST(DistanceEdit, ReadsTheShownUnitIntoMetres) {
    // 1 US survey foot = 1200/3937 m, so 10 ftUS = 3.048006096012192 m.
    const struct { const char* text; vorn_common_qt::distanceUnit_t unit; bool negative; double metres; } cases[] = {
        {"10", vorn_common_qt::distanceUsSurveyFeet, false, 3.048006096012192},
        {"10", vorn_common_qt::distanceInternationalFeet, false, 3.048},
        {" 12.5 ", vorn_common_qt::distanceMetres, false, 12.5},
        {"-5", vorn_common_qt::distanceMetres, false, unset},
        {"-5", vorn_common_qt::distanceMetres, true, -5},
        {"abc", vorn_common_qt::distanceMetres, true, unset},
        {"", vorn_common_qt::distanceMetres, true, unset},
        {"inf", vorn_common_qt::distanceMetres, true, unset}};
    for (const auto& c : cases) {
        // A fresh editor for each case, so no unit or sign setting carries over from the case
        // before.
        distanceEdit_t edit;
        edit.allowNegative(c.negative);
        // Only the unit matters here; the distance 0 is replaced by the text typed next.
        edit.setDistance(0, c.unit);
        edit.setText(c.text);
        // The rejection marker is compared exactly. Real results get a 1e-12 tolerance because a
        // conversion such as 10 × 1200/3937 is not exact in binary.
        if (c.metres == unset)
            EXPECT_EQ(edit.meters(), unset) << c.text;
        else
            EXPECT_NEAR(edit.meters(), c.metres, 1e-12) << c.text;
    }
}

TEST(CoordinateEdits, HemisphereGivesTheSignAndLimitsHold) {
    // Latitude: the sign of the radians becomes the N/S combo, and the text stays unsigned with
    // eight decimals.
    latitudeEdit_t lat;
    lat.setLatitude(-27.25 * deg);
    EXPECT_EQ(lat.dirCombo()->currentText(), "S");
    EXPECT_EQ(lat.lineEdit()->text(), "27.25000000");
    EXPECT_NEAR(lat.radians(), -27.25 * deg, 1e-12);
    lat.lineEdit()->setText("90.5");
    // 90.5 degrees lies past the pole, so the reading is the unset marker rather than a clamped
    // value.
    EXPECT_EQ(lat.radians(), unset);

    longitudeEdit_t lon;
    // The spy exists before the index changes, so the count of 1 is exactly the operator's pick.
    QSignalSpy dir(&lon, &coordinateEdit_t::dirComboIndexChanged);
    lon.lineEdit()->setText("179.5");
    lon.dirCombo()->setCurrentIndex(1);   // the operator picks W
    EXPECT_EQ(dir.count(), 1);
    EXPECT_NEAR(lon.radians(), -179.5 * deg, 1e-12);
    lon.lineEdit()->setText("-3");   // the sign belongs to the hemisphere
    EXPECT_EQ(lon.radians(), unset);

    angleEdit_t angle;
    angle.setRadians(90 * deg);
    EXPECT_EQ(angle.text(), "90.00");
    EXPECT_NEAR(angle.radians(), 90 * deg, 1e-12);
}

// dropEvent is made public so the test can hand the edit a built drop event without a real drag.
class dropTarget_t : public dragNDropLineEdit_t {
public:
    using dragNDropLineEdit_t::dropEvent;
};

TEST(DragNDropLineEdit, TakesOneDroppedPath) {
    dropTarget_t edit;
    // One edit serves all three cases, so the expected text after each rejected drop is the first
    // case's path: a rejected drop must leave the text as it was.
    const struct { QList<QUrl> urls; QString text; } cases[] = {
        {{QUrl::fromLocalFile("/data/projects")}, "/data/projects"},
        {{QUrl::fromLocalFile("/a"), QUrl::fromLocalFile("/b")}, "/data/projects"},   // two: ignored
        {{QUrl("http://example.com/x")}, "/data/projects"}};                        // not a local file
    for (const auto& c : cases) {
        QMimeData mime;
        mime.setUrls(c.urls);
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        edit.dropEvent(&drop);
        EXPECT_EQ(edit.text(), c.text);
    }
}

TEST(ColorPicker, ReportsOnlyRealChanges) {
    // Setting the same colour twice and then an invalid colour must give one signal and keep red.
    rizerudi_ra_vod::colorPicker_t picker;
    QSignalSpy changed(&picker, &rizerudi_ra_vod::colorPicker_t::selectedColorChanged);
    picker.setSelectedColor(Qt::red);
    picker.setSelectedColor(Qt::red);
    picker.setSelectedColor(QColor());   // invalid: ignored
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(picker.selectedColor(), QColor(Qt::red));
}

}
