// The overhead map at size on a full-HD view: 100,000 survey points (10,000
// and 1,000,000 for the growth), 10,000 objects and a 100,000-entity drawing.
// Full repaint (the cached background redrawn), cached repaint and hover hit
// detection, each beside its baseline in the same run: a bare QPainter loop
// drawing the same symbols into the same image, and the full walk of every
// item that the hit index replaces. The counters print the ratios.

#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/objectItem.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointItem.h>
#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxcad-geoview0/cadItem.h>
#include <lxcad-importer0/cadImporter.h>
#include <lxcad0/cadDb.h>
#include <lxgeodesy1/coordSystemXY.h>
#include <lxgeoview2/hit.h>
#include <lxgeoview2/hitDetector.h>
#include <lxgeoview2/layer.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/view.h>

#include "benchApplication.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>

using namespace hestrel::overhead;

namespace {

// The view and its image are full-HD; at 2 metres per pixel the view covers 3840 m east–west by
// 2160 m north–south around the centre.
constexpr int width = 1920;
constexpr int height = 1080;
constexpr double scale = 2.0;   // metres per pixel
// 27.25N 91.5W in UTM 15N, the display system's default.
constexpr double centreX = 648502.1845, centreY = 3015015.7236;

// Converts a display-system easting and northing to latitude and longitude in the display datum,
// then to the raw datum. Each point and object position below is given in this raw form.
lxgeodesy::coordLL_t rawAt(double x, double y) {
    auto& g = hestrel::geodetics::geodeticSettings_t::instance();
    lxgeodesy::coordLL_t display, raw;
    g.displayXY2LL(lxgeodesy::coordXY_t(x, y), display);
    g.displayToRaw(display, raw);
    return raw;
}

// Points spread over four times the view in each direction (a sixteenth on
// screen), named, of the filled and hollow square types.
struct scene_t {
    // The model is declared before the three layers because their initialisers pass its address.
    // The layers are added to the background in the order drawing, objects, points.
    lxgeoview::model_t model;
    lxgeoview::layer_t* points = new lxgeoview::layer_t(&model);
    lxgeoview::layer_t* objects = new lxgeoview::layer_t(&model);
    lxgeoview::layer_t* drawing = new lxgeoview::layer_t(&model);
    std::vector<std::unique_ptr<point_t>> pointList;
    std::vector<std::unique_ptr<object_t>> objectList;
    std::unique_ptr<lxcad::cadDb_t> cad;
    lxgeoview::view_t* view = nullptr;
    // The one render target: paint() and bareLoop both draw into it, so both work on the same size
    // and pixel format.
    QImage image{width, height, QImage::Format_RGB32};

    scene_t(int nPoints, int nObjects, int nEntities) {
        ensureApplication();
        model.setCoordSystem(
            lxgeodesy::coordSystemXY_t(hestrel::geodetics::geodeticSettings_t::instance().displayCS()));
        model.rootLayer()->background()->addChild(drawing);
        model.rootLayer()->background()->addChild(objects);
        model.rootLayer()->background()->addChild(points);
        // The fixed seed gives every scene of the same sizes the same layout. Each range spans
        // four times the view: 15360 m against 3840 m across, so about a sixteenth of the points
        // fall on screen. For example, 100,000 points leave roughly 6,250 in view.
        std::mt19937 random(42);
        std::uniform_real_distribution<double> x(-2 * width * scale, 2 * width * scale);
        std::uniform_real_distribution<double> y(-2 * height * scale, 2 * height * scale);
        for (int i = 0; i < nPoints; ++i) {
            auto p = std::make_unique<point_t>();
            p->setName(QStringLiteral("P%1").arg(i));
            p->setType(unsigned(i % 2));
            p->setWatchCircle(0);
            p->setPosition(rawAt(centreX + x(random), centreY + y(random)));
            points->addChild(new pointItem_t(p.get(), points));
            pointList.push_back(std::move(p));
        }
        // Each object is a 40 m square around a random centre, which is 20 pixels across at this
        // scale. Each of its corners is converted to raw separately.
        for (int i = 0; i < nObjects; ++i) {
            auto o = std::make_unique<object_t>();
            o->setName(QStringLiteral("O%1").arg(i));
            const double cx = centreX + x(random), cy = centreY + y(random);
            o->setPoints({rawAt(cx - 20, cy - 20), rawAt(cx + 20, cy - 20), rawAt(cx + 20, cy + 20), rawAt(cx - 20, cy + 20)});
            objects->addChild(new objectItem_t(o.get(), objects));
            objectList.push_back(std::move(o));
        }
        // A minimal DXF of LINE entities is written, each on layer 0, running 30 m east and 10 m
        // north from a random start. The temporary directory only has to outlive the import.
        if (nEntities > 0) {
            QTemporaryDir dir;
            const QString file = dir.filePath(QStringLiteral("lines.dxf"));
            QFile out(file);
            out.open(QIODevice::WriteOnly);
            out.write("  0\nSECTION\n  2\nENTITIES\n");
            for (int i = 0; i < nEntities; ++i) {
                const double ax = x(random), ay = y(random);
                out.write(QStringLiteral("  0\nLINE\n  8\n0\n 10\n%1\n 20\n%2\n 11\n%3\n 21\n%4\n")
                              .arg(centreX + ax, 0, 'f', 2).arg(centreY + ay, 0, 'f', 2)
                              .arg(centreX + ax + 30, 0, 'f', 2).arg(centreY + ay + 10, 0, 'f', 2)
                              .toLatin1());
            }
            out.write("  0\nENDSEC\n  0\nEOF\n");
            out.close();
            std::string errors;
            cad.reset(lxcad::importer::cadImporter_t().import(file.toStdString(), errors, lxcad::distanceMetres));
            // One CAD item is made per imported layer. Because every LINE is on layer 0, the
            // drawing's entities all come from that one layer.
            for (const lxcad::cadLayer_t* l : cad->layers()) {
                auto* item = new lxcad::geoview::cadItem_t(drawing);
                item->setLayer(l);
                drawing->addChild(item);
            }
        }
        // The view is made last, after the model is complete. Zoom animation is off so that
        // setZoomScale changes the scale in one step. The first paint() here builds the caches
        // before anything is timed.
        view = new lxgeoview::view_t(&model);
        view->resize(width, height);
        view->enableZoomAnimation(false);
        view->setCenter(lxgeodesy::coordXY_t(centreX, centreY));
        view->setZoomScale(scale);
        paint();
    }
    // The view goes first, then the objects and points, all before any member, including the
    // model, is destroyed.
    ~scene_t() {
        delete view;
        objectList.clear();
        pointList.clear();
    }
    void paint() { view->render(&image); }
};

// Scenes are kept for the whole run, keyed by their three counts. fullRepaintScene,
// cachedRepaintScene and hoverScene all share the (100000, 10000, 100000) scene. fullRepaintPoints
// and hoverPoints share the points-only scenes, so each scene is built once.
scene_t& sceneOf(int nPoints, int nObjects, int nEntities) {
    static std::map<std::tuple<int, int, int>, std::unique_ptr<scene_t>> scenes;
    auto& s = scenes[{nPoints, nObjects, nEntities}];
    if (!s)
        s = std::make_unique<scene_t>(nPoints, nObjects, nEntities);
    return *s;
}

// The same symbols and names into the same image by hand: the square of the
// point's type and its name above it, for every point in view.
void bareLoop(scene_t& s, QPainter& painter) {
    // The view's own coordinate-to-pixel transform is used, so each hand-drawn symbol lands where
    // its item draws it.
    const QTransform toPixel = s.view->viewContext().coordToPixel();
    // A 20-pixel margin keeps symbols that stick into the image. A point at x = -10 is still
    // drawn, because its 12-pixel square reaches x = -4.
    const QRect screen(-20, -20, width + 40, height + 40);
    const QFontMetrics metrics{QFont()};
    painter.fillRect(s.image.rect(), Qt::black);
    for (const auto& p : s.pointList) {
        const QPoint at = toPixel.map(QPointF(p->projectedPosition().x, p->projectedPosition().y)).toPoint();
        if (!screen.contains(at))
            continue;
        painter.setPen(p->color());
        // Type 1 gets a filled square and type 0 a transparent brush, giving a hollow square,
        // matching the alternating types set in the scene.
        painter.setBrush(p->type() == 1 ? QBrush(p->color()) : QBrush(Qt::transparent));
        painter.drawRect(QRect(at.x() - 6, at.y() - 6, 12, 12));
        const QRect box = metrics.boundingRect(p->name());
        // The text box is centred on the point horizontally, and its bottom edge sits on the
        // point's y, so the name sits above the point.
        painter.drawText(QRect(at.x() - box.width() / 2, at.y() - box.height(), box.width(), box.height()),
                         Qt::AlignCenter | Qt::TextDontClip, p->name());
    }
}

// A full repaint of the points (new bounds: the background cache redrawn)
// against the bare loop, both timed in the same iteration.
void fullRepaintPoints(benchmark::State& state) {
    scene_t& s = sceneOf(int(state.range(0)), 0, 0);
    double zoom = scale;
    qint64 items = 0, bare = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        // Toggling between scale and scale × 1.0001 each round changes the bounds, so every paint
        // redraws the background cache. The view shifts by under half a metre, so the points drawn
        // stay almost the same.
        zoom = zoom == scale ? scale * 1.0001 : scale;
        s.view->setZoomScale(zoom);
        clock.start();
        s.paint();
        items += clock.nsecsElapsed();
        // The painter lives only until the end of the round. The image is therefore released
        // before the next paint() renders into it, and opening the painter is not timed.
        QPainter painter(&s.image);
        clock.start();
        bareLoop(s, painter);
        bare += clock.nsecsElapsed();
    }
    // kAvgIterations divides the summed milliseconds by the iteration count, giving the mean per
    // round.
    state.counters["items_ms"] = benchmark::Counter(items / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["bare_ms"] = benchmark::Counter(bare / 1e6, benchmark::Counter::kAvgIterations);
    // The bare total is floored at 1 ns to avoid dividing by zero. For example, items averaging 50
    // ms against a bare 10 ms give a ratio of 5.
    state.counters["ratio"] = double(items) / double(std::max<qint64>(bare, 1));
}
BENCHMARK(fullRepaintPoints)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void fullRepaintScene(benchmark::State& state) {
    scene_t& s = sceneOf(100000, 10000, 100000);
    double zoom = scale;
    for (auto _ : state) {
        // The same zoom toggle forces the background cache to be redrawn every round, here with
        // points, objects and the drawing together.
        zoom = zoom == scale ? scale * 1.0001 : scale;
        s.view->setZoomScale(zoom);
        s.paint();
    }
}
BENCHMARK(fullRepaintScene)->Unit(benchmark::kMillisecond);

void cachedRepaintScene(benchmark::State& state) {
    scene_t& s = sceneOf(100000, 10000, 100000);
    // Without a zoom change the bounds stay the same, so this times a repaint from the existing
    // cache.
    for (auto _ : state)
        s.paint();
}
BENCHMARK(cachedRepaintScene)->Unit(benchmark::kMillisecond);

// One hover search at a random pixel, through the index and by the full walk.
void hover(benchmark::State& state, int nPoints, int nObjects, int nEntities) {
    scene_t& s = sceneOf(nPoints, nObjects, nEntities);
    lxgeoview::hitDetector_t detector;
    detector.setViewContext(s.view->viewContext());
    std::mt19937 random(7);
    // The hit-index switch is static and applies to every layer. The first search, at (10, 10),
    // builds the index outside the timing.
    lxgeoview::layer_t::setHitIndexEnabled(true);
    detector.findHit(QPoint(10, 10));   // builds the index once
    qint64 indexed = 0, walked = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        // Each round tests one pixel with x in 0..1919 and y in 0..1079, searching it once with
        // the index and once by the full walk.
        const QPoint pixel(int(random() % width), int(random() % height));
        lxgeoview::layer_t::setHitIndexEnabled(true);
        clock.start();
        detector.findHit(pixel);
        indexed += clock.nsecsElapsed();
        lxgeoview::layer_t::setHitIndexEnabled(false);
        clock.start();
        detector.findHit(pixel);
        walked += clock.nsecsElapsed();
    }
    // The index is switched back on, because later benchmarks reuse the cached scenes.
    lxgeoview::layer_t::setHitIndexEnabled(true);
    state.counters["index_us"] = benchmark::Counter(indexed / 1e3, benchmark::Counter::kAvgIterations);
    state.counters["walk_us"] = benchmark::Counter(walked / 1e3, benchmark::Counter::kAvgIterations);
}

void hoverPoints(benchmark::State& state) { hover(state, int(state.range(0)), 0, 0); }
BENCHMARK(hoverPoints)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void hoverScene(benchmark::State& state) { hover(state, 100000, 10000, 100000); }
BENCHMARK(hoverScene)->Unit(benchmark::kMicrosecond);

}
