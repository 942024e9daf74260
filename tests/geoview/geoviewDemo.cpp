// A small map for a look at the view framework: a rotated view of UTM zone 31N
// with a labelled easting/northing grid, a graticule, a route and a vessel.
// Renders offscreen and saves the view as a PNG:
//   QT_QPA_PLATFORM=offscreen geoviewDemo [file.png]

#include <lxgeoview2/gridItem.h>
#include <lxgeoview2/layer.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/trackLineItem.h>
#include <lxgeoview2/trackLinePoint.h>
#include <lxgeoview2/vesselItem.h>
#include <lxgeoview2/view.h>

#include <lxgeodesy1/coordSystemXY.h>
#include <lxgeodesy1/geodesyConfig.h>

#include <QApplication>
#include <QPixmap>

#include <cmath>
#include <cstdio>

using namespace lxgeoview;

namespace {

constexpr double degree = M_PI / 180.0;

lxgeodesy::coordLL_t geographic(const lxgeodesy::coordSystemXY_t& system, double x, double y) {
    lxgeodesy::coordLL_t ll;
    system.toStandard(lxgeodesy::coordXY_t(x, y), ll);
    return ll;
}

// A hull 24 m wide and 90 m long, bow ahead (+y), drawn at true size.
shape_t hull() {
    QPainterPath path;
    path.moveTo(-12, -45);
    path.lineTo(-12, 25);
    path.quadTo(-12, 38, 0, 45);
    path.quadTo(12, 38, 12, 25);
    path.lineTo(12, -45);
    path.closeSubpath();
    shape_t shape;
    shape.setPath(path);
    return shape;
}

}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("geoviewDemo.png");

    const lxgeodesy::coordSystemXY_t utm(lxgeodesy::getCoordSystem(lxgeodesy::DATUM_WGS84, "utm_31n"));
    model_t model;
    model.setCoordSystem(utm);

    gridItem_t grid(&model);
    grid.xyGrid();    // first: its lines on top and its labels placed first
    grid.llGrid();
    // Coordinates on the left and top edges, latitudes and longitudes on the others.
    grid.xyGrid().showLabels(gridItem_t::EDGE_LEFT, true);
    grid.xyGrid().showLabels(gridItem_t::EDGE_TOP, true);
    grid.llGrid().showLabels(gridItem_t::EDGE_RIGHT, true);
    grid.llGrid().showLabels(gridItem_t::EDGE_BOTTOM, true);
    grid.xyGrid().showShadows(true);
    model.rootLayer()->background()->addChild(&grid);

    const double x0 = 430000.0, y0 = 5800000.0;   // about 52.3N, 2.0E
    trackLineItem_t route(&model);
    route.setLineName("Survey line 7");
    route.setPen(QPen(QColor(255, 200, 0), 2));
    const double legs[][2] = {{-9000, -7000}, {-3000, -1500}, {2500, 1000}, {9000, 6500}};
    for (const auto& leg : legs) {
        trackLinePoint_t point;
        point.setPosition(geographic(utm, x0 + leg[0], y0 + leg[1]));
        route.insertPoint(route.numPoints(), point);
    }
    model.rootLayer()->foreground()->addChild(&route);

    vesselItem_t vessel(&model);
    vessel.setHeadingShape(hull());
    vessel.setPen(QPen(Qt::white, 2));
    vessel.setBrush(QBrush(QColor(40, 90, 200)));
    vessel.setScalingMode(vesselItem_t::SCALE_DYNAMIC);
    vessel.setMinDynamicScale(30.0 / hull().pathRadius());   // never below about 30 pixels
    vessel.setPosition(0, geographic(utm, x0 - 600, y0 - 300));
    vessel.setHeading(0, 62 * degree);
    model.rootLayer()->foreground()->addChild(&vessel);

    view_t view(&model);
    view.resize(1024, 720);
    view.enableZoomAnimation(false);
    view.setCenter(lxgeodesy::coordXY_t(x0, y0));
    view.setZoomScale(30.0);
    view.setOrientation(25 * degree);
    QFont font = view.font();
    font.setPointSize(10);
    view.setFont(font);

    const QPixmap shot = view.grab();
    if (!shot.save(file)) {
        std::fprintf(stderr, "geoviewDemo: cannot write %s\n", qPrintable(file));
        return 1;
    }
    std::printf("%s\n", qPrintable(file));
    return 0;
}
