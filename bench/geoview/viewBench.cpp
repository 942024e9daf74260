// The map widget at work on a full-HD view of UTM zone 31N with the three
// grids on and 100,000 survey points: one full repaint (new bounds: grids
// regenerated, the cached background redrawn) and one pan step of a left drag.

#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/gridItem.h>
#include <lxgeoview2/layer.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/view.h>

#include <lxgeodesy1/coordSystemXY.h>
#include <lxgeodesy1/geodesyConfig.h>

#include "benchApplication.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <random>

using namespace lxgeoview;

namespace {

constexpr int width = 1920;
constexpr int height = 1080;
constexpr double centreX = 500000.0, centreY = 5800000.0;

// A survey point drawn as a dot of the item pen.
class dotItem_t : public item_t {
public:
    dotItem_t(double x, double y, QObject* parent) : item_t("com.pendrix.geoViewBench/dot", parent), at_(x, y) {}
    void draw(const drawContext_t* context) override {
        context->painter()->setPen(pen());
        context->painter()->drawPoint(context->coordToPixel(at_));
    }

private:
    lxgeodesy::coordXY_t at_;
};

struct map_t {
    model_t model;
    gridItem_t grid{&model};
    layer_t* points = new layer_t(&model);
    view_t* view;
    QImage image{width, height, QImage::Format_RGB32};

    map_t() {
        model.setCoordSystem(lxgeodesy::coordSystemXY_t(lxgeodesy::getCoordSystem(lxgeodesy::DATUM_WGS84, "utm_31n")));
        grid.xyGrid();
        grid.relGrid();
        grid.llGrid().enableAutoInterval(false);   // 1' lines: a few in view at 2 m per pixel
        grid.llGrid().setFixedInterval(1);
        for (gridItem_t::edge_t edge : {gridItem_t::EDGE_LEFT, gridItem_t::EDGE_TOP, gridItem_t::EDGE_RIGHT,
                                        gridItem_t::EDGE_BOTTOM}) {
            grid.xyGrid().showLabels(edge, true);
            grid.llGrid().showLabels(edge, true);
        }
        model.rootLayer()->background()->addChild(&grid);
        model.rootLayer()->addChild(points);
        std::mt19937 random(42);
        std::uniform_real_distribution<double> x(-2 * width, 2 * width), y(-2 * height, 2 * height);
        for (int i = 0; i < 100000; ++i)
            points->addChild(new dotItem_t(centreX + x(random), centreY + y(random), points));
        view = new view_t(&model);
        view->resize(width, height);
        view->enableZoomAnimation(false);
        view->setCenter(lxgeodesy::coordXY_t(centreX, centreY));
        view->setZoomScale(2.0);
        view->setOrientation(0.3);
        paint();
    }
    void paint() { view->render(&image); }
};

map_t& map() {
    ensureApplication();
    static auto* m = new map_t;
    return *m;
}

void fullRepaint(benchmark::State& state) {
    map_t& m = map();
    double zoom = 2.0;
    for (auto _ : state) {
        zoom = zoom == 2.0 ? 2.001 : 2.0;   // new bounds every time
        m.view->setZoomScale(zoom);
        m.paint();
    }
}
BENCHMARK(fullRepaint)->Unit(benchmark::kMillisecond);

void repaintUnchanged(benchmark::State& state) {
    map_t& m = map();
    for (auto _ : state)
        m.paint();
}
BENCHMARK(repaintUnchanged)->Unit(benchmark::kMillisecond);

void send(view_t* view, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(p), view->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
}

// One mouse move of a left drag (8 pixels, over the threshold) and the paint it asks for.
void panStep(benchmark::State& state) {
    map_t& m = map();
    QPoint at(900, 500);
    send(m.view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    int step = 8;
    for (auto _ : state) {
        at.rx() += step;
        step = -step;
        send(m.view, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        m.paint();
    }
    send(m.view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(panStep)->Unit(benchmark::kMillisecond);

}
