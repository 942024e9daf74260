// Drawing and hit detection over large models on a full-HD image:
// 100,000 point items, one track line of 10,000 segments, and hit detection at
// 1,000 mouse positions over the 100,000 items.

#include "benchApplication.h"

#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/hit.h>
#include <lxgeoview2/hitContext.h>
#include <lxgeoview2/hitDetector.h>
#include <lxgeoview2/layer.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/trackLineItem.h>
#include <lxgeoview2/view.h>

#include <lxgeodesy1/geodesyConfig.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace lxgeoview;

namespace {

// These sizes serve both as the view's pixel bounds and as the spread of the generated points,
// which lie in x from -960 to 960 and y from -540 to 540, so every point falls inside the view
// centred on the origin.
constexpr int width = 1920;
constexpr int height = 1080;

// A survey point: a 3 x 3 square, hit within 10 pixels of its position.
class pointItem_t : public item_t {
public:
    pointItem_t(const lxgeodesy::coordXY_t& at, QObject* parent) : item_t("com.pendrix.geoViewBench/point", parent), at_(at) {}
    void draw(const drawContext_t* context) override {
        // The 3 x 3 square runs from one pixel left and above the projected position to one pixel
        // right and below it, filled in the pen colour.
        const QPoint p = context->coordToPixel(at_);
        context->painter()->fillRect(p.x() - 1, p.y() - 1, 3, 3, pen().color());
    }
    void findHits(hitDetector_t* detector) const override {
        // Only a distance of zero or more adds a hit; a negative value leaves the item out of the
        // result.
        const int d = detector->hitContext()->hitDistanceFromCoord(at_);
        if (d >= 0)
            detector->addHit(new hit_t(this, d));
    }

private:
    lxgeodesy::coordXY_t at_;
};

// A full-HD view of the projected origin (or of a given centre) at one unit per pixel.
struct screen_t {
    QImage image{width, height, QImage::Format_RGB32};
    QPainter painter;
    viewContextRecord_t view;
    drawRecord_t draw;
    // The pixel bounds and centre are set before calcXYBounds, which derives the coordinate bounds
    // from them; headingChanged is raised for that call only. The painter is opened on the member
    // image, and draw.painter points at it.
    explicit screen_t(double x = 0.0, double y = 0.0) {
        view.pixelBounds = QRect(0, 0, width, height);
        view.center = lxgeodesy::coordXY_t(x, y);
        view.headingChanged = true;
        view.calcXYBounds();
        view.headingChanged = false;
        painter.begin(&image);
        painter.setBackground(QBrush(Qt::black));
        draw.painter = &painter;
    }
};

struct pointModel_t {
    model_t model;
    // The layer has the model as its parent, so it lives as long as the model.
    layer_t* layer = new layer_t(&model);
    pointModel_t() {
        model.rootLayer()->addChild(layer);
        // A fixed seed makes every run draw the same 100,000 points.
        std::mt19937 random(42);
        std::uniform_real_distribution<double> x(-width / 2.0, width / 2.0), y(-height / 2.0, height / 2.0);
        for (int i = 0; i < 100000; ++i)
            layer->addChild(new pointItem_t(lxgeodesy::coordXY_t(x(random), y(random)), layer));
    }
};

pointModel_t& points() {
    ensureApplication();
    // The model is built once, on the first call, after ensureApplication has made the
    // application. It is never deleted, and all three point benchmarks share it.
    static auto* model = new pointModel_t;
    return *model;
}

void drawPointModel(benchmark::State& state) {
    pointModel_t& m = points();
    screen_t screen;
    drawContext_t context(&screen.view, screen.draw);
    for (auto _ : state) {
        screen.view.boundsChanged = true;   // a pan or zoom: the whole cache is redrawn
        m.model.draw(&context);
    }
    // Each iteration counts as 100,000 items, one per point drawn.
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(drawPointModel)->Unit(benchmark::kMillisecond);

void repaintPointModelFromCache(benchmark::State& state) {
    pointModel_t& m = points();
    screen_t screen;
    drawContext_t context(&screen.view, screen.draw);
    // The untimed draw fills what the timed draws reuse. Clearing boundsChanged afterwards makes
    // each timed draw the unchanged-bounds case.
    m.model.draw(&context);
    screen.view.boundsChanged = false;
    for (auto _ : state)
        m.model.draw(&context);
}
BENCHMARK(repaintPointModelFromCache)->Unit(benchmark::kMillisecond);

void hitDetectionOverPoints(benchmark::State& state) {
    pointModel_t& m = points();
    screen_t screen;
    view_t widget(&m.model);
    // The record points at a view widget on the same model, and the detector is given that record
    // as its view context.
    screen.view.view = &widget;
    hitDetector_t detector;
    detector.setViewContext(viewContext_t(&screen.view));
    std::mt19937 random(7);
    // Mouse positions are whole pixels inside the image, 0 to 1919 by 0 to 1079.
    std::uniform_int_distribution<int> x(0, width - 1), y(0, height - 1);
    std::vector<QPoint> mouse(1000);
    for (QPoint& p : mouse)
        p = QPoint(x(random), y(random));
    int found = 0;
    // Each hitDetected signal with a non-null hit adds one to found.
    QObject::connect(&detector, &hitDetector_t::hitDetected, [&found](const hit_t* hit) { found += hit != nullptr; });
    for (auto _ : state)
        for (const QPoint& p : mouse)
            detector.findHit(p);
    // found adds up over all iterations, so dividing by the iteration count gives the average
    // number of hits for the 1,000 positions.
    state.counters["hits"] = double(found) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(hitDetectionOverPoints)->Unit(benchmark::kMillisecond);

void drawTrackLine(benchmark::State& state) {
    ensureApplication();
    model_t model;
    // UTM zone 31N has its central meridian at 3 E and a false easting of 500,000 m. A latitude of
    // 0.09 N lies about 10,000 m north, which is why the screen below is centred at (500000,
    // 10000).
    model.setCoordSystem(lxgeodesy::coordSystemXY_t(lxgeodesy::getCoordSystem(lxgeodesy::DATUM_WGS84, "utm_31n")));
    auto* line = new trackLineItem_t(&model);
    model.rootLayer()->addChild(line);
    // A zig-zag over the view near 3 E 0.09 N: 10,001 waypoints, 10,000 segments.
    std::mt19937 random(3);
    // A range of ±0.008 degrees of longitude is about ±890 m, and 0.086 to 0.094 N is about 9,500
    // to 10,400 m. The zig-zag therefore spans roughly 1,780 by 890 units about the centre.
    std::uniform_real_distribution<double> lon(2.992, 3.008), lat(0.086, 0.094);
    for (int i = 0; i <= 10000; ++i) {
        trackLinePoint_t p;
        // The generated degrees are converted to radians for coordLL_t.
        p.setPosition(lxgeodesy::coordLL_t(lon(random) * M_PI / 180.0, lat(random) * M_PI / 180.0));
        // Inserting at numPoints appends each waypoint at the end.
        line->insertPoint(line->numPoints(), p);
    }
    // state.range(0) is the "arrows" argument, 1 or 0.
    line->setShowArrows(state.range(0) != 0);
    screen_t screen(500000.0, 10000.0);
    drawContext_t context(&screen.view, screen.draw);
    for (auto _ : state) {
        screen.view.boundsChanged = true;   // the path and its arrows are rebuilt
        model.draw(&context);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
// Two runs are made, one with arrows drawn and one without.
BENCHMARK(drawTrackLine)->ArgName("arrows")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}
