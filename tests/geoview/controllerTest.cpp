// The controllers: drag panning with its threshold, wheel and double-click
// zoom, the context menu on release, installation, and route measurement.

#include "utm31.h"
#include "viewFixture.h"

#include <lxgeoview2/actionTable.h>
#include <lxgeoview2/hit.h>
#include <lxgeoview2/hitContext.h>
#include <lxgeoview2/hitDetector.h>
#include <lxgeoview2/layer.h>
#include <lxgeoview2/measurementViewController.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/trackLineItem.h>
#include <lxgeoview2/viewController.h>

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

using namespace lxgeoview;

namespace {

// Centres the view on (100, 200). At scale 1 that point shows at pixel (49, 49), from which the
// tests below count pixels.
struct controllerFixture_t : geoviewTest::viewFixture_t {
    controllerFixture_t() { place(100, 200); }
    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
        // The global position is mapped from the widget, and sendEvent delivers at once, so the
        // effect is visible on return.
        QMouseEvent event(type, QPointF(p), widget.mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    }
    // A press reports its own button as held, and a release reports nothing held, as after a real
    // release.
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { mouse(QEvent::MouseButtonPress, p, b, b); }
    void move(QPoint p, Qt::MouseButtons held) { mouse(QEvent::MouseMove, p, Qt::NoButton, held); }
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { mouse(QEvent::MouseButtonRelease, p, b, Qt::NoButton); }
    // Paints between the events, as the event loop does while the mouse moves.
    void drag(QPoint from, QPoint to) {
        press(from);
        move(to, Qt::LeftButton);
        paint();
        release(to);
        paint();
    }
    bool wheel(int delta) {
        // Always sent at the pixel centre with a purely vertical angle delta. The return says
        // whether the view accepted the event, which the zoom tests check.
        QWheelEvent event(QPointF(50, 50), widget.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&widget, &event);
        return event.isAccepted();
    }
    void key(int k) {
        QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    }
    QMenu* menu() { return widget.findChild<QMenu*>(); }
};

// A drag of (dx, dy) pixels from the pixel centre (49, 49) at scale 1, centre (100, 200).
struct panCase { const char* name; int dx, dy; double x, y; };
class DragPan : public ::testing::TestWithParam<panCase> {};

// Movement counts as |dx| + |dy|. Both 3 + 2 and 0 + 5 stay clicks, while 6 and 4 + 4 = 8 pan, and
// the centre moves against the mouse.
TEST_P(DragPan, MovesTheMapWithTheMouseBeyondFivePixels) {
    controllerFixture_t f;
    f.drag(QPoint(49, 49), QPoint(49 + GetParam().dx, 49 + GetParam().dy));
    f.paint();
    EXPECT_DOUBLE_EQ(f.widget.center().x, GetParam().x);
    EXPECT_DOUBLE_EQ(f.widget.center().y, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(, DragPan, ::testing::Values(
    panCase{"manhattanFiveIsAClick", 3, 2, 100, 200},
    panCase{"sixRight", 6, 0, 94, 200},        // the centre becomes the pixel 6 left of the middle
    panCase{"diagonal", -4, 4, 104, 204},      // 8 > 5; down on screen is south
    panCase{"fiveUp", 0, -5, 100, 200}),
    [](const auto& info) { return std::string(info.param.name); });

// Once a pan has started the threshold no longer applies: the step of 10 moves the centre to 90,
// and the step of 2 moves it to 88. With panning disabled, even a drag of 40 + 40 leaves it there.
TEST(DragPanSteps, FollowsTheMouseStepByStepAndStopsOnANonPannableView) {
    controllerFixture_t f;
    f.press(QPoint(20, 20));
    f.move(QPoint(30, 20), Qt::LeftButton);   // 10 right: pans
    f.paint();
    f.move(QPoint(32, 20), Qt::LeftButton);   // 2 more: counts from the last step
    f.paint();
    f.release(QPoint(32, 20));
    f.paint();
    EXPECT_DOUBLE_EQ(f.widget.center().x, 88);
    f.widget.enablePan(false);
    f.drag(QPoint(20, 20), QPoint(60, 60));
    f.paint();
    EXPECT_DOUBLE_EQ(f.widget.center().x, 88);
}

TEST(MousePosition, IsAnnouncedInProjectedCoordinates) {
    controllerFixture_t f;
    lxgeodesy::coordXY_t seen;
    QObject::connect(&f.widget, &view_t::mouseCoord, [&](const lxgeodesy::coordXY_t& c) { seen = c; });
    // Up on screen is north, so 20 pixels up adds 20 to y. No button is held and the position is
    // still announced.
    f.move(QPoint(59, 29), Qt::NoButton);   // 10 right of and 20 above the pixel centre (49, 49)
    EXPECT_DOUBLE_EQ(seen.x, 110);
    EXPECT_DOUBLE_EQ(seen.y, 220);
}

// One wheel event of a delta from scale 1: steps = delta / 8 / 15, factor 2^steps.
struct wheelCase { int delta; double scale; };
class WheelZoom : public ::testing::TestWithParam<wheelCase> {};

// Steps use integer division. 240 / 8 / 15 = 2 gives a scale of 1 / 4 = 0.25, and -360 gives -3
// steps and a scale of 8. Both 60 and 119 give 0 steps, leaving the scale at 1.
TEST_P(WheelZoom, DividesTheScaleByTwoToTheNotches) {
    controllerFixture_t f;
    EXPECT_TRUE(f.wheel(GetParam().delta));
    f.paint();
    EXPECT_DOUBLE_EQ(f.widget.zoomScale(), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(, WheelZoom, ::testing::Values(
    wheelCase{240, 0.25}, wheelCase{-120, 2.0}, wheelCase{60, 1.0}, wheelCase{119, 1.0}, wheelCase{-360, 8.0}));

// With zoom off, the wheel event is not accepted. Once zoom is on again, a double-click halves the
// scale from 1 to 0.5.
TEST(DisabledZoom, DoubleClickAndWheelLeaveANonZoomableViewAlone) {
    controllerFixture_t f;
    f.widget.enableZoom(false);
    EXPECT_FALSE(f.wheel(240));
    f.mouse(QEvent::MouseButtonDblClick, QPoint(49, 49), Qt::LeftButton, Qt::LeftButton);
    f.paint();
    EXPECT_EQ(f.widget.zoomScale(), 1.0);
    f.widget.enableZoom(true);
    f.mouse(QEvent::MouseButtonDblClick, QPoint(49, 49), Qt::LeftButton, Qt::LeftButton);
    f.paint();
    EXPECT_EQ(f.widget.zoomScale(), 0.5);
}

// An item at the pixel centre whose type has one registered action.
struct menuFixture_t : controllerFixture_t {
    menuFixture_t() {
        probe = new geoviewTest::probeItem_t("menu", nullptr, &model);
        // Reports a hit only when the hit pixel is exactly (49, 49), so a click anywhere else
        // finds nothing.
        probe->hits = [this](hitDetector_t* detector) {
            if (detector->hitContext()->pixelHit() == QPoint(49, 49))
                detector->addHit(new hit_t(probe, 0));
        };
        model.rootLayer()->foreground()->addChild(probe);
    }
    geoviewTest::probeItem_t* probe;
    // Registered for the probe's type only partway through the test.
    QAction action{"Inspect"};
};

// A press at (46, 47) released at (49, 49) is a click on the probe, yet no menu opens until the
// type has an action. After that, a right-button release alone, with no press, opens it. A release
// over empty pixels or with the middle button shows nothing.
TEST(DefaultController, AClickOrADragEndingOnAnItemOpensItsMenu) {
    menuFixture_t f;
    f.press(QPoint(46, 47));
    f.move(QPoint(49, 49), Qt::LeftButton);   // 3 + 2: not a pan
    f.release(QPoint(49, 49));
    EXPECT_FALSE(f.menu()->isVisible());   // no actions for the type yet
    f.model.actionTable()->registerActions(geoviewTest::probeItem_t::TYPE, "test", {&f.action});
    f.release(QPoint(49, 49), Qt::RightButton);
    ASSERT_TRUE(f.menu()->isVisible());
    EXPECT_EQ(f.menu()->actions().size(), 1);
    f.menu()->hide();
    f.release(QPoint(10, 10), Qt::RightButton);   // nothing under the mouse
    EXPECT_FALSE(f.menu()->isVisible());
    f.release(QPoint(49, 49), Qt::MiddleButton);
    EXPECT_FALSE(f.menu()->isVisible());
}

// A controller that counts its installations and shows a cross while installed.
class countingController_t : public viewController_t {
public:
    int inits = 0, finis = 0;
    // The base init runs before view() is used.
    void init(viewContext_t context) override {
        viewController_t::init(context);
        ++inits;
        view()->setCursor(Qt::CrossCursor);
    }
    // Only counts, and neither calls the base nor resets the cursor.
    void fini() override { ++finis; }
};

// Installing the installed controller again does not call init a second time. Deleting it while
// installed restores the arrow cursor, and a 20-pixel drag then moves the centre from 100 to 80.
// Uninstalling calls fini once.
TEST(ControllerInstallation, SameControllerTwiceAndDestructionFallBack) {
    controllerFixture_t f;
    countingController_t* c = new countingController_t;
    f.widget.installViewController(c);
    f.widget.installViewController(c);
    EXPECT_EQ(c->inits, 1);
    EXPECT_EQ(c->view(), &f.widget);
    EXPECT_EQ(f.widget.cursor().shape(), Qt::CrossCursor);
    f.drag(QPoint(49, 49), QPoint(69, 49));   // the counting controller does not pan
    f.paint();
    EXPECT_DOUBLE_EQ(f.widget.center().x, 100);
    delete c;
    EXPECT_EQ(f.widget.cursor().shape(), Qt::ArrowCursor);
    f.drag(QPoint(49, 49), QPoint(69, 49));   // the default controller is back
    f.paint();
    EXPECT_DOUBLE_EQ(f.widget.center().x, 80);

    countingController_t kept;
    f.widget.installViewController(&kept);
    f.widget.uninstallViewController(&kept);
    EXPECT_EQ(kept.finis, 1);
    EXPECT_EQ(f.widget.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(kept.view(), &f.widget);   // the context stays after uninstallation
}

// The controller outlives the fixture, and once the view is destroyed view() returns null.
TEST(ControllerInstallation, ViewIsNullOnceTheViewIsGone) {
    countingController_t c;
    EXPECT_EQ(c.view(), nullptr);
    {
        controllerFixture_t f;
        f.widget.installViewController(&c);
    }
    EXPECT_EQ(c.view(), nullptr);
}

// Ground length = grid length * 2 / (kA + kB); bearing = pi/2 - atan2(dy, dx)
// + (cA + cB) / 2, wrapped into [0, 2 pi). Hand calculations.
struct segmentCase { const char* name; double dx, dy, kA, kB, cA, cB, length, bearing; };
class MeasuredSegment : public ::testing::TestWithParam<segmentCase> {};

TEST_P(MeasuredSegment, GroundLengthAndTrueBearing) {
    const segmentCase& c = GetParam();
    const lxgeodesy::coordXY_t a(1000, 2000), b(1000 + c.dx, 2000 + c.dy);
    lxgeodesy::zone_t::factors_t fa, fb;
    fa.scaleFactor = c.kA;
    fb.scaleFactor = c.kB;
    fa.convergence = c.cA;
    fb.convergence = c.cB;
    EXPECT_NEAR(measurementViewController_t::groundLength(a, b, fa, fb), c.length, 1e-9);
    EXPECT_NEAR(measurementViewController_t::trueBearing(a, b, fa, fb), c.bearing, 1e-12);
}

// scaleFactors gives 100 * 2 / (0.5 + 2) = 80 due east, at pi / 2. southWest gives the 3-4-5
// length 50 at pi / 2 - atan2(-40, -30) = pi + atan2(30, 40). northNegativeConvergence gives 0 -
// 0.01, wrapped to 2 pi - 0.01, and northPositiveConvergence gives 0.02 / 2 = 0.01.
INSTANTIATE_TEST_SUITE_P(, MeasuredSegment, ::testing::Values(
    segmentCase{"scaleFactors", 100, 0, 0.5, 2.0, 0, 0, 80, M_PI / 2},              // 100 * 2 / 2.5
    segmentCase{"northNegativeConvergence", 0, 100, 1, 1, -0.01, -0.01, 100, 2 * M_PI - 0.01},
    segmentCase{"southWest", -30, -40, 1, 1, 0, 0, 50, M_PI + std::atan2(30.0, 40.0)},
    segmentCase{"northPositiveConvergence", 0, 5, 1, 1, 0.02, 0.0, 5, 0.01}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeasuredSegmentUnset, GiveZero) {
    const lxgeodesy::zone_t::factors_t f;
    // Default-constructed factors give 0 for both length and bearing, even between distinct
    // points.
    EXPECT_EQ(measurementViewController_t::groundLength(lxgeodesy::coordXY_t(), lxgeodesy::coordXY_t(1, 1), f, f), 0);
    EXPECT_EQ(measurementViewController_t::trueBearing(lxgeodesy::coordXY_t(1, 1), lxgeodesy::coordXY_t(), f, f), 0);
}

// Makes these members of the base callable from the tests.
struct measuringController_t : measurementViewController_t {
    using measurementViewController_t::numPoints;
    using measurementViewController_t::routeLength;
    using measurementViewController_t::segmentLength;
};

// A measurement begun on a view at the centre of UTM 31N, scale 1.
struct measurementFixture_t : controllerFixture_t {
    measurementFixture_t() {
        // The coordinate system is set before the view is placed at the zone centre, and the layer
        // is set before the controller is installed and the measurement begun.
        model.setCoordSystem(geoviewTest::utm31());
        place(geoviewTest::utmCentreX, geoviewTest::utmCentreY);
        m.setLayer(model.rootLayer()->foreground());
        widget.installViewController(&m);
        m.beginMeasurement();
    }
    measuringController_t m;
};

// A at the centre (500000, 10000) of UTM 31N and B 30 m east, 40 m north of it.
// Ground distance and azimuth from
//   echo "0.090473136205 3.0 0.090835028742 3.000269602763" | GeodSolve -i -p 9
// -> azimuth 36.86989772738388, distance 50.020007955.
TEST(Measurement, ClickMoveClickAndEscape) {
    measurementFixture_t f;
    measuringController_t& m = f.m;
    // b is 30 pixels right of and 40 up from a, which is 30 m east and 40 m north at scale 1.
    const QPoint a(49, 49), b(79, 9);
    f.press(a);
    f.release(a);
    // One click already counts two points.
    ASSERT_EQ(m.numPoints(), 2u);
    f.move(b, Qt::NoButton);
    // While the mouse moves, only the segment holds the distance. The tooltip shows it as 50.0 m
    // and shows the bearing 36.87 as 36 °.
    EXPECT_NEAR(m.segmentLength(), 50.020007955, 1e-3);
    EXPECT_EQ(m.routeLength(), 0.0);
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("<table><tr><td>Route&nbsp;</td><td>50.0 m</td></tr>"
                                                  "<tr><td>Segment&nbsp;</td><td>50.0 m 36 °</td></tr></table>"));
    f.press(b);
    f.release(b);
    // The second click moves the length into the route and restarts the segment at 0.
    EXPECT_EQ(m.numPoints(), 3u);
    EXPECT_NEAR(m.routeLength(), 50.020007955, 1e-3);
    EXPECT_EQ(m.segmentLength(), 0.0);
    // Escape clears every point.
    f.key(Qt::Key_Escape);
    EXPECT_EQ(m.numPoints(), 0u);
    f.press(a);   // the default controller is current again
    f.release(a);
    EXPECT_EQ(m.numPoints(), 0u);
}

TEST(Measurement, ADragPansWithoutAddingAPointAndARightClickEnds) {
    measurementFixture_t f;
    measuringController_t& m = f.m;
    // A 20-pixel drag pans and adds no point, whereas a click adds two.
    f.drag(QPoint(40, 40), QPoint(60, 40));
    EXPECT_EQ(m.numPoints(), 0u);
    f.press(QPoint(40, 40));
    f.release(QPoint(40, 40));
    EXPECT_EQ(m.numPoints(), 2u);
    // A right press alone, with no release, ends the measurement.
    f.press(QPoint(40, 40), Qt::RightButton);
    EXPECT_EQ(m.numPoints(), 0u);
}

TEST(Measurement, WarnsWithoutLayerOrView) {
    measuringController_t m;
    m.setLayer(nullptr);
    m.beginMeasurement();   // no view: warning only
    EXPECT_EQ(m.numPoints(), 0u);
}

}
