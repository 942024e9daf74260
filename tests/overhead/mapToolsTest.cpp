// The map's tools: point-to-point measurement, the cursor panel, the ship-axes
// panel's cross-hair values, and the CAD layer list with its layers.ini.

#include "surveyDataTestUtil.h"
#include "degrees.h"

#include <hestrel-overhead1/crossHairItem.h>
#include <hestrel-overhead1/cursorPositionWidget.h>
#include <hestrel-overhead1/dataStore.h>
#include <hestrel-overhead1/dataStoreId.h>
#include <hestrel-overhead1/directionWidget.h>
#include <hestrel-overhead1/layerManager.h>
#include <hestrel-overhead1/loadLayersThread.h>
#include <hestrel-overhead1/map.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/pointToPointLineItem.h>
#include <hestrel-overhead1/pointToPointViewController.h>
#include <hestrel-overhead1/pointToPointWidget.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/statusLineEdit.h>
#include <hestrel-overhead1/vessel.h>
#include <hestrel-overhead1/vesselSettings.h>
#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxcad0/cadDb.h>
#include <lxgeodesy1/coordSystemXY.h>
#include <vorn-common-qt1/displayStrings.h>
#include <lxgeoview2/hit.h>
#include <lxgeoview2/hitDetector.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/view.h>

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace hestrel::overhead;
using lxgeodesy::coordLL_t;
using lxgeodesy::coordXY_t;

namespace {

// echo "650000 3016000" | cs2cs -f %.12f EPSG:32615 EPSG:4326        -> 27.258720295520 -91.484754633819
// echo "648502.1845 3015015.7236" | cs2cs -f %.12f EPSG:32615 EPSG:4326 -> 27.250000000315 -91.500000000436
// echo "27.250000000315 -91.500000000436 27.258720295520 -91.484754633819" | GeodSolve -i -p 9
//   -> azi1 57.37647281565401  azi2 57.38345430278587  s12 1792.499540959
const coordXY_t p1(648502.1845, 3015015.7236);
// p2 is the UTM zone 15N (WGS84) grid position from the first cs2cs line above. p1 is the grid
// position that cs2cs maps to 27.25 N, 91.5 W to within about 1e-9 degrees. The GeodSolve figures
// are measured from p1 to p2.
const coordXY_t p2(650000, 3016000);
// The constructor takes longitude before latitude, as the values show. Both are scaled by deg, so
// they compare directly with positions the library returns.
const coordLL_t p1LL(-91.500000000436 * deg, 27.250000000315 * deg);
// The geodesic distance in metres from p1 to p2. The tests below accept 1e-3 of it, so
// 1792.499540959 must come out as 1792.500 when shown to three decimals.
constexpr double s12 = 1792.499540959;
constexpr double azi1 = 57.37647281565401 * deg;

// Looks up a statusLineEdit_t child by its object name and reads its full text. A renamed or
// missing field then fails the comparison with "<missing>" instead of dereferencing null.
QString field(QWidget& w, const char* name) {
    auto* f = w.findChild<statusLineEdit_t*>(QString::fromLatin1(name));
    return f ? f->fullText() : QStringLiteral("<missing>");
}

TEST(PointToPoint, LineItemInverseAgreesWithGeodSolve) {
    pointToPointLineItem_t line(nullptr);
    EXPECT_FALSE(line.isVisible());
    // Range and bearing come from the inverse geodesic between the two ends, checked against
    // GeodSolve to 1 mm and 1e-9 in bearing.
    line.updatePoints(p1, p2);
    EXPECT_NEAR(line.range(), s12, 1e-3);
    EXPECT_NEAR(line.bearing(), azi1, 1e-9);
    line.updatePoints(p1, p1);
    EXPECT_NEAR(line.range(), 0, 1e-6);
    // A default-constructed second end counts as unset, so the range reports the largest double
    // rather than a distance to the origin.
    line.updatePoints(p1, coordXY_t());
    EXPECT_EQ(line.range(), std::numeric_limits<double>::max());
    EXPECT_EQ(line.info(nullptr), "");
}

TEST(PointToPoint, PanelShowsRangeAndBearingAndZeroForCoincidentPoints) {
    pointToPointWidget_t panel;
    // Before any update, the range field shows the shared no-data string.
    EXPECT_EQ(field(panel, "rangeLineEdit"), vorn_common_qt::NoDataString);
    // With only point 1 known, its fields fill in, while point 2 and the range stay at no data.
    panel.updatePointToPointCoords(p1, coordXY_t());
    EXPECT_NE(field(panel, "pt1NorthingLineEdit"), vorn_common_qt::NoDataString);
    EXPECT_EQ(field(panel, "pt2NorthingLineEdit"), vorn_common_qt::NoDataString);
    EXPECT_EQ(field(panel, "rangeLineEdit"), vorn_common_qt::NoDataString);
    panel.updatePointToPointCoords(p1, p2);
    // 1792.499540959 m rounded to three decimals plus " m" gives "1792.500 m".
    EXPECT_EQ(field(panel, "rangeLineEdit"), QStringLiteral("1792.500 m"));
    EXPECT_EQ(field(panel, "bearingLineEdit"), vorn_common_qt::angleString(azi1, 2));
    panel.updatePointToPointCoords(p2, p2);
    // For coincident ends the range is "0.000 m" and the bearing is shown as the angle 0, not as
    // no data.
    EXPECT_EQ(field(panel, "rangeLineEdit"), QStringLiteral("0.000 m"));
    EXPECT_EQ(field(panel, "bearingLineEdit"), vorn_common_qt::angleString(0, 2));
}

// Both ends within reach: the hit is point 1's, even when point 2 is nearer.
TEST(PointToPoint, PointOneWinsTheHit) {
    QWidget window;
    lxgeoview::model_t model;
    // The model uses the display coordinate system, so coordToPixel below places p1 where the
    // view's centre was set.
    model.setCoordSystem(lxgeodesy::coordSystemXY_t(hestrel::geodetics::geodeticSettings_t::instance().displayCS()));
    lxgeoview::view_t view(&model, &window);
    view.resize(100, 100);
    view.enableZoomAnimation(false);
    view.setCenter(p1);
    view.setZoomScale(1.0);
    // Rendering the widget once lays the view out at 100 x 100 before its view context converts
    // coordinates.
    view.grab();
    pointToPointLineItem_t line(nullptr);
    model.rootLayer()->addChild(&line);
    // Point 1 lies 4 to the west of the probed pixel and point 2 lies 2 to the east. A reported
    // distance of 4 therefore shows that point 1's hit was chosen over the nearer point 2.
    line.updatePoints(coordXY_t(p1.x - 4, p1.y), coordXY_t(p1.x + 2, p1.y));
    line.setVisible(true);
    lxgeoview::hitDetector_t detector;
    detector.setViewContext(view.viewContext());
    int distance = -1;
    QObject::connect(&detector, &lxgeoview::hitDetector_t::hitDetected,
                     [&](const lxgeoview::hit_t* hit) { distance = hit ? hit->distance() : -1; });
    detector.findHit(view.viewContext().coordToPixel(p1));
    EXPECT_EQ(distance, 4);
    // Detaches the stack item before it is destroyed, so the root layer, which outlives it, no
    // longer lists it.
    model.rootLayer()->removeChild(&line);
}

TEST(PointToPoint, ControllerTurnsLeftAndRightPressesIntoPositions) {
    QWidget window;
    lxgeoview::model_t model;
    lxgeoview::view_t view(&model, &window);
    view.resize(100, 100);
    view.grab();
    pointToPointViewController_t controller;
    QSignalSpy left(&controller, &pointToPointViewController_t::leftMousePos);
    QSignalSpy right(&controller, &pointToPointViewController_t::rightMousePos);
    QSignalSpy gone(&controller, &pointToPointViewController_t::uninstalled);
    view.installViewController(&controller);
    // Installing the controller switches the view to a cross-hair cursor.
    EXPECT_EQ(view.cursor().shape(), Qt::CrossCursor);
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mousePress(&view, Qt::RightButton, {}, QPoint(30, 40));
    // The middle press emits neither signal, so each count stays at 1.
    QTest::mousePress(&view, Qt::MiddleButton, {}, QPoint(30, 40));
    ASSERT_EQ(left.count(), 1);
    ASSERT_EQ(right.count(), 1);
    const coordXY_t at = view.viewContext().pixelToCoord(QPoint(10, 20));
    // The emitted position is the view's own pixelToCoord of the pressed pixel, with no further
    // offset.
    EXPECT_EQ(left[0][0].value<coordXY_t>(), at);
    view.uninstallViewController(&controller);
    // Uninstalling emits uninstalled exactly once.
    EXPECT_EQ(gone.count(), 1);
}

// The stored ends keep denoting the same places when the display system changes.
TEST(PointToPoint, EndsFollowTheirPlacesThroughADisplaySystemChange) {
    auto& geo = hestrel::geodetics::geodeticSettings_t::instance();
    pointToPointLineItem_t line(nullptr);
    line.updatePoints(p1, p2);
    // The display zone lives in a shared singleton, so it is saved here and restored before the
    // test ends.
    const std::string zone = geo.displayZone();
    ASSERT_TRUE(geo.setDisplayZone("utm_16n"));
    coordLL_t ll;
    // After the switch, point1() is expressed in zone 16N. Converting it back gives p1's latitude
    // and longitude to 1e-9, and the geodesic range is unchanged.
    ASSERT_TRUE(geo.displayXY2LL(line.point1(), ll));
    EXPECT_NEAR(ll.latitude, p1LL.latitude, 1e-9);
    EXPECT_NEAR(ll.longitude, p1LL.longitude, 1e-9);
    EXPECT_NEAR(line.range(), s12, 1e-3);
    geo.setDisplayZone(zone);
    // Switching back restores the original grid coordinates to 0.1 mm.
    EXPECT_NEAR(line.point1().x, p1.x, 1e-4);
    EXPECT_NEAR(line.point2().y, p2.y, 1e-4);
}

TEST(CursorPanel, RangeAndBearingFromThePrimaryOffset) {
    cursorPositionWidget_t panel;
    for (const char* name : {"latitudeLineEdit", "rangeLineEdit", "bearingLineEdit"})
        EXPECT_EQ(field(panel, name), vorn_common_qt::NoDataString) << name;
    dataStore_t store;
    panel.followDataStore(&store);
    // The cursor position only reaches the fields when updateDisplay runs, so the test always
    // calls the pair.
    panel.updatePosition(p2);
    panel.updateDisplay();
    EXPECT_NE(field(panel, "northingLineEdit"), vorn_common_qt::NoDataString);
    EXPECT_EQ(field(panel, "rangeLineEdit"), vorn_common_qt::NoDataString);   // no offset position yet
    // The offset position is stored as latitude/longitude at time 0 under index 0 of the followed
    // store. The panel measures from it to the cursor: p1 to p2 gives the GeodSolve range and
    // azi1.
    store.setValue(dataStoreId_t::displayOffsetPosition, 0, QVariant::fromValue(p1LL));
    panel.updateDisplay();
    EXPECT_EQ(field(panel, "rangeLineEdit"), QStringLiteral("1792.500 m"));
    EXPECT_EQ(field(panel, "bearingLineEdit"), vorn_common_qt::angleString(azi1, 2));
    // With the cursor on the offset position itself, the range reads "0.000 m" and the bearing
    // reads angle 0.
    panel.updatePosition(p1);
    panel.updateDisplay();
    EXPECT_EQ(field(panel, "rangeLineEdit"), QStringLiteral("0.000 m"));
    EXPECT_EQ(field(panel, "bearingLineEdit"), vorn_common_qt::angleString(0, 2));
}

// forward = r cos(b - h), starboard = r sin(b - h), by hand.
struct axesCase { double range, bearingDeg, headingDeg, forward, starboard; };
// Each axesCase runs as its own instance of the test below.
class ShipAxes : public ::testing::TestWithParam<axesCase> {};

TEST_P(ShipAxes, CrossHairValuesFromRangeBearingAndHeading) {
    const axesCase& c = GetParam();
    directionWidget_t panel;
    panel.resize(200, 200);
    panel.show();
    dataStore_t store;
    panel.followDataStore(&store);
    store.setValue(dataStoreId_t::rangeToPoint, 0, c.range);
    store.setValue(dataStoreId_t::bearingToPoint, 0, c.bearingDeg * deg);
    // Range and bearing alone leave the cross-hair at zero; it is computed only once a heading is
    // also stored.
    EXPECT_EQ(panel.crossHair()->forward(), 0);   // no heading yet
    // For the last case, bearing 135 with heading 90 gives a relative angle of 45 degrees. Forward
    // is then 2 cos 45 and starboard 2 sin 45, about 1.414 each.
    store.setValue(dataStoreId_t::heading, 0, c.headingDeg * deg);
    EXPECT_NEAR(panel.crossHair()->forward(), c.forward, 1e-9);
    EXPECT_NEAR(panel.crossHair()->starboard(), c.starboard, 1e-9);
}

// The empty first argument gives the instances no name prefix.
INSTANTIATE_TEST_SUITE_P(, ShipAxes, ::testing::Values(
    axesCase{10, 90, 90, 10, 0},          // dead ahead
    axesCase{10, 90, 0, 0, 10},           // abeam to starboard
    axesCase{10, 0, 90, 0, -10},          // abeam to port
    axesCase{10, 180, 0, -10, 0},         // astern
    axesCase{2, 135, 90, 2 * std::cos(M_PI / 4), 2 * std::sin(M_PI / 4)}));

TEST(ShipAxesPanel, SternUpModeTurnsThePanel) {
    directionWidget_t panel;
    // The panel follows the shared rotation mode while it exists, so changing the setting after
    // construction is enough.
    overheadSettings_t::instance().setMapRotationMode(rotationSternUp);
    EXPECT_TRUE(panel.crossHair()->sternUp());
    // The shared setting is left at true-north-up for the tests that follow.
    overheadSettings_t::instance().setMapRotationMode(rotationNorthUpTrue);
    EXPECT_FALSE(panel.crossHair()->sternUp());
}

// The panel shows the primary vessel's outline on a vessel of its own and fits
// it: zoom = max(2 mx / w, 2 my / h), here mx = 10 m and my = 40 m, by hand.
// A changed outline and a resize fit again.
TEST(ShipAxesPanel, OutlineOfThePrimaryVesselFitsThePanel) {
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    ASSERT_TRUE(primary);
    // The primary vessel is shared, so its settings are copied here and put back after the panel's
    // scope has closed.
    const vesselSettings_t saved(primary->vesselSettings());
    vesselSettings_t custom(saved);
    custom.setShipShapeType(shipShapeCustom);
    // The x values run from -10 to 10 and the y values from -20 to 40, so the half extents are mx
    // = 10 and my = 40.
    custom.setPoints({{-10, -20}, {10, -20}, {10, 30}, {0, 40}, {-10, 30}});
    primary->setVesselSettings(custom);
    {
        directionWidget_t panel;
        panel.resize(300, 400);
        panel.show();
        lxgeoview::view_t* view = panel.map()->view();
        auto fitted = [&](double mx, double my) {
            QTest::qWait(250);   // the fit follows a resize by 100 ms
            view->grab();        // and applies with the next paint
            // The fit uses the inner view's size, not the panel's 300 x 400.
            return std::max(2 * mx / view->width(), 2 * my / view->height());
        };
        double want = fitted(10, 40);
        EXPECT_NEAR(view->zoomScale(), want, 1e-12);
        // The screenshot is written under the build directory only so it can be inspected; nothing
        // in the test reads it back.
        const QString dir = QStringLiteral(DRAVEL_BUILD_DIR "/screenshots");
        QDir().mkpath(dir);
        panel.grab().save(dir + QStringLiteral("/shipAxesPanel.png"));

        // For this triangle, |x| reaches 30 and y reaches 40, so mx = 30 and my = 40.
        custom.setPoints({{-30, -20}, {30, -20}, {0, 40}});
        primary->setVesselSettings(custom);
        want = fitted(30, 40);
        EXPECT_NEAR(view->zoomScale(), want, 1e-12);
        // A resize to a wide, short panel makes the height term dominate, and the debounced fit
        // must run again.
        panel.resize(500, 200);
        want = fitted(30, 40);
        EXPECT_NEAR(view->zoomScale(), want, 1e-12);
    }
    primary->setVesselSettings(saved);
}

// Each test gets its own temporary project directory, but the layer manager is a shared singleton.
// TearDown therefore waits for its worker and then empties it, so no layers leak into the next
// test.
struct layersFixture : ::testing::Test {
    QTemporaryDir dir;
    layerManager_t& m = layerManager_t::instance();
    QString file() const { return dir.filePath(QStringLiteral("layers.ini")); }
    void TearDown() override {
        surveyDataTest::waitIdle(m);
        m.clearLayers();
    }
    static QString drawing(const char* name) { return QStringLiteral(DRAVEL_TEST_DATA "/cad/") + QString::fromLatin1(name); }
};

TEST_F(layersFixture, LayersFileRoundTripsByteForByte) {
    cadObject_t a, b;
    a.path = QStringLiteral("drawings/site.dxf");
    b.path = QStringLiteral("drawings/Old Survey.v2.dxf");
    // The second layer differs from the defaults in both visibility and distance unit, so the
    // saved file must record both.
    b.visible = false;
    b.distanceUnit = lxcad::distanceUsSurveyFeet;
    // Loading the empty temporary project first points the manager at dir, which is where
    // saveLayers writes layers.ini.
    m.loadProject(dir.path());
    ASSERT_TRUE(surveyDataTest::waitIdle(m));
    QSignalSpy changed(&m, &layerManager_t::layersChanged);
    // Replacing the whole list emits layersChanged once, not once per layer.
    m.setLayers({a, b});
    EXPECT_EQ(changed.count(), 1);
    QSignalSpy messages(&m, &layerManager_t::newAlertMessage);
    m.saveLayers();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages[0][0].toString(), QStringLiteral("Layers File Updated"));
    // The written file must equal the stored fixture byte for byte, including key order and the
    // space in the path.
    EXPECT_EQ(surveyDataTest::readFile(file()), surveyDataTest::fixture("layers.ini"));

    m.loadProject(dir.path());
    ASSERT_TRUE(surveyDataTest::waitIdle(m));
    ASSERT_EQ(m.layers().size(), 2u);
    // "drawings/Old Survey.v2.dxf" loads back named "Old Survey", and "drawings/site.dxf" loads
    // back as "site" at index 0.
    EXPECT_EQ(m.layers()[1].name, QStringLiteral("Old Survey"));
    EXPECT_FALSE(m.layers()[1].visible);
    EXPECT_EQ(m.layers()[1].distanceUnit, lxcad::distanceUsSurveyFeet);
    EXPECT_EQ(m.layerIndex(QStringLiteral("site")), 0);
    // Indices past either end return null rather than wrapping or clamping.
    EXPECT_EQ(m.layerForIndex(2), nullptr);
    EXPECT_EQ(m.layerForIndex(-1), nullptr);
}

// A missing drawing stays listed with its error, and stays in the file.
TEST_F(layersFixture, FailingDrawingStaysListedAndSaved) {
    // The paths are absolute paths into the test data, and only the first file does not exist.
    surveyDataTest::writeFile(file(), "layer_0_path=" + drawing("missing.dxf").toUtf8() +
                                          "\nlayer_1_path=" + drawing("view.dxf").toUtf8() + "\n");
    m.loadProject(dir.path());
    ASSERT_TRUE(surveyDataTest::waitIdle(m));
    ASSERT_EQ(m.layers().size(), 2u);
    // The failed drawing keeps its slot and order, with a null cadDb and a non-empty error list,
    // and the second drawing still loads.
    EXPECT_EQ(m.layers()[0].cadDb, nullptr);
    EXPECT_FALSE(m.layers()[0].errors.isEmpty());
    EXPECT_NE(m.layers()[1].cadDb, nullptr);
    m.saveLayers();
    const QByteArray saved = surveyDataTest::readFile(file());
    EXPECT_TRUE(saved.contains("missing.dxf")) << saved.constData();
}

// The reference point of a drawing in US survey feet, scaled to metres by
// hand: extents (0, -10) to (1100, 2100) ft -> centre (550, 1045) ft.
TEST_F(layersFixture, DrawingInUsSurveyFeetKeepsItsReferenceAfterAReload) {
    const cadObject_t added = loadLayersThread_t::importLayer(drawing("units.dxf"), true, lxcad::distanceUsSurveyFeet);
    ASSERT_NE(added.cadDb, nullptr);
    // A US survey foot is 1200/3937 m. The centre (550, 1045) ft therefore becomes about (167.64,
    // 318.52) m.
    const double f = 1200.0 / 3937.0;
    EXPECT_NEAR(added.projectedPosition().x, 550 * f, 1e-9);
    EXPECT_NEAR(added.projectedPosition().y, 1045 * f, 1e-9);
    m.loadProject(dir.path());
    ASSERT_TRUE(surveyDataTest::waitIdle(m));
    m.setLayers({added});
    m.saveLayers();
    m.loadProject(dir.path());
    ASSERT_TRUE(surveyDataTest::waitIdle(m));
    ASSERT_EQ(m.layers().size(), 1u);
    // After a save and reload, the reference point must match exactly, not just within a
    // tolerance.
    EXPECT_EQ(m.layers()[0].projectedPosition(), added.projectedPosition());
}

}
