// The main map over a small project of our own, drawn offscreen: grids,
// points of each type, a NoGo object with its hatch, a pipeline, a CAD
// drawing, a fix, a report and a point-to-point line.

#include <hestrel-overhead1/layerManager.h>
#include <hestrel-overhead1/loadLayersThread.h>
#include <hestrel-overhead1/mainMap.h>
#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/objectType.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/reportLog.h>
#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel1/fixManager.h>
#include <lxgeoview2/view.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace hestrel::overhead;
using lxgeodesy::coordLL_t;
using lxgeodesy::coordXY_t;

namespace {

// The same projected origin as the item tests, so each item below is placed by its metre offsets
// east and north of it.
const coordXY_t origin(648502.1845, 3015015.7236);

// Turns a metre offset from the origin into the raw position the managers store: display grid to
// display latitude and longitude, then display datum to raw.
coordLL_t rawAt(double dx, double dy) {
    auto& g = hestrel::geodetics::geodeticSettings_t::instance();
    coordLL_t display, raw;
    g.displayXY2LL(coordXY_t(origin.x + dx, origin.y + dy), display);
    g.displayToRaw(display, raw);
    return raw;
}

// Climbs from the test program's folder to the first one holding CMakeCache.txt; cdUp returns
// false at the root, which ends the loop there.
QString screenshotPath(const QString& name) {
    QDir dir(QCoreApplication::applicationDirPath());
    while (!dir.exists(QStringLiteral("CMakeCache.txt")) && dir.cdUp()) {
    }
    dir.mkpath(QStringLiteral("screenshots"));
    return dir.absoluteFilePath(QStringLiteral("screenshots/") + name);
}

// Compares RGB only, so alpha plays no part; used only for lower bounds on colours the scene must
// show.
int countColour(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y).rgb() == colour.rgb();
    return n;
}

TEST(MainMapScreenshot, SmallProjectWithEveryKindOfItem) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    mainMap_t map(nullptr, layout, &window);
    window.resize(640, 480);
    // With the animation off, the zoom scale set next applies directly, not as steps toward it.
    map.view()->enableZoomAnimation(false);
    map.view()->setCenter(origin);
    map.view()->setZoomScale(0.75);

    pointManager_t& points = pointManager_t::instance();
    // Ten points, types 0 to 9, 40 m apart along y = 120 from x = -180 to 180; type 7 alone gets a
    // 25 m watch circle.
    for (unsigned type = 0; type <= 9; ++type) {
        point_t p;
        p.setName(QStringLiteral("T%1").arg(type));
        p.setType(type);
        p.setWatchCircle(type == 7 ? 25 : 0);
        p.setNoGoWarnDistance(30);
        p.setNoGoAlertDistance(15);
        p.setPosition(rawAt(-180 + 40.0 * type, 120));
        points.addPoint(p);
    }
    // Called once after all ten adds, as the objects are after theirs.
    points.triggerSignal();

    objectManager_t& objects = objectManager_t::instance();
    object_t noGo;
    noGo.setName(QStringLiteral("Exclusion"));
    noGo.setType(objectNoGo);
    noGo.setColor(Qt::red);
    // A square 100 m wide and 80 m high, east of the origin.
    noGo.setPoints({rawAt(60, -20), rawAt(160, -20), rawAt(160, 60), rawAt(60, 60)});
    objects.addObject(noGo);
    object_t pipeline;
    pipeline.setName(QStringLiteral("Export line"));
    pipeline.setType(objectPipeline);
    pipeline.setIsPolyline(true);
    pipeline.setLineWidth(3);
    // Four vertices, left open as a polyline.
    pipeline.setPoints({rawAt(-220, -40), rawAt(-120, 0), rawAt(-20, -10), rawAt(40, 80)});
    objects.addObject(pipeline);
    objects.triggerSignal();

    cadObject_t site = loadLayersThread_t::importLayer(QStringLiteral(DRAVEL_TEST_DATA "/overhead/site.dxf"), true,
                                                       lxcad::distanceMetres);
    // On failure the import's error text is printed with the assertion.
    ASSERT_NE(site.cadDb, nullptr) << site.errors.toStdString();
    layerManager_t::instance().setLayers({site});

    auto& fixes = hestrel::fixes::fixManager_t::instance();
    fixes.addFix(1, 0, hestrel::fixes::fixTypeManual, rawAt(-150, 40), 0, QStringLiteral("Fix 1"));

    map.setPlotReportPositions(true);
    reportLog_t report;
    report.number = 1;
    coordLL_t display;
    // A report's position is set in the display datum, unlike the raw positions of points and
    // fixes, hence the conversion.
    hestrel::geodetics::geodeticSettings_t::instance().rawToDisplay(rawAt(-60, 40), display);
    report.setPosition(display);
    map.addReport(report);

    // The measurement line takes projected coordinates directly, here 400 m east and 90 m north
    // end to end.
    map.updatePointToPointCoords(coordXY_t(origin.x - 200, origin.y - 150), coordXY_t(origin.x + 200, origin.y - 60));

    window.show();
    const QImage image = map.view()->grab().toImage();
    image.save(screenshotPath(QStringLiteral("mainMap.png")));
    EXPECT_GT(countColour(image, Qt::darkRed), 500);   // XY grid and measurement line
    EXPECT_GT(countColour(image, Qt::red), 200);       // NoGo hatch and outline, manual fix

    // The managers are singletons, so clearing them keeps this scene out of later tests.
    fixes.clearFixes();
    layerManager_t::instance().clearLayers();
    points.clearPoints();
    objects.clearObjects();
}

}
