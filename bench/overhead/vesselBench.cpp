// One clock tick with 4,000 AIS vessels and the map repaint that follows:
// every target reports a new position (through its AIS vessel into the data
// store and the map item), the primary vessel ticks, and the map is painted
// into a full-HD image. Beside it, in the same run, a bare QPainter loop
// draws the same 4,000 outlines at the same pixels into the same image; the
// counter "ratio" is tick and repaint over the bare loop.

#include <hestrel-overhead1/aisVessel.h>
#include <hestrel-overhead1/overheadVesselItem.h>
#include <hestrel-overhead1/shipManager.h>

#include <lxgeodesy1/coordSystem.h>
#include <lxgeodesy1/coordSystemXY.h>
#include <lxgeoview2/layer.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/view.h>
#include <vorn-common-qt1/timestamp.h>
#include <vorn-message-ais1/aisMmsi.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace hestrel::overhead;

namespace {

constexpr int width = 1920;
constexpr int height = 1080;
constexpr int vessels = 4000;
constexpr double deg = M_PI / 180;

void ensureApplication() {
    static int argc = 1;
    static char name[] = "vesselBench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static auto* app = new QApplication(argc, argv);
    (void)app;
}

struct scene_t {
    double now = 1.8e9;
    std::vector<std::unique_ptr<vorn_common_qt::aisMmsi_t>> targets;
    std::vector<std::unique_ptr<aisVessel_t>> ais;
    std::vector<vorn_common_qt::position_t> where;
    lxgeoview::model_t model;
    std::unique_ptr<lxgeoview::view_t> view;
    vessel_t primary{vesselPrimary};

    scene_t() {
        vorn_common_qt::setDataClock([this] { return now; });
        model.setCoordSystem(
            lxgeodesy::coordSystemXY_t(lxgeodesy::getCoordSystem("utm_15n", lxgeodesy::DATUM_WGS84, -1)));
        std::mt19937 random(7);
        std::uniform_real_distribution<double> lat(27.20, 27.30), lon(-91.56, -91.44), dim(5, 60);
        for (unsigned i = 0; i < vessels; ++i) {
            auto target = std::make_unique<vorn_common_qt::aisMmsi_t>(211000000 + i);
            auto vessel = std::make_unique<aisVessel_t>(target.get());
            target->setDimensionToBow(unsigned(dim(random)), now);
            target->setDimensionToStern(unsigned(dim(random)), now);
            target->setDimensionToPort(6, now);
            target->setDimensionToStbd(6, now);
            target->setHeading(float(i % 360 * deg), now);
            where.emplace_back(lat(random) * deg, lon(random) * deg);
            target->setPosition(where.back(), now);
            model.rootLayer()->foreground()->addChild(vessel->overheadVesselItem());
            targets.push_back(std::move(target));
            ais.push_back(std::move(vessel));
        }
        view = std::make_unique<lxgeoview::view_t>(&model);
        view->resize(width, height);
        view->enableZoomAnimation(false);
        view->setZoomScale(12000.0 / width);
        view->setCenter(lxgeodesy::coordLL_t(-91.5 * deg, 27.25 * deg));
    }
    ~scene_t() {
        for (auto& v : ais)
            model.rootLayer()->foreground()->removeChild(v->overheadVesselItem());
        vorn_common_qt::setDataClock({});
    }

    // Every target moves a little and reports; the primary vessel ticks.
    void tick() {
        now += 1;
        for (size_t i = 0; i < targets.size(); ++i) {
            where[i].latitude += 1e-7;
            targets[i]->setPosition(where[i], now);
        }
        primary.handleClockTimeout();
    }
};

// The bare loop: the same outlines as closed polygons at the same pixels.
void drawBare(QPainter& painter, const scene_t& scene, const lxgeoview::view_t& view) {
    const lxgeoview::viewContext_t context = view.viewContext();
    for (const auto& vessel : scene.ais) {
        const lxgeodesy::coordXY_t& xy = vessel->overheadVesselItem()->projectedPosition();
        const QPoint p = context.coordToPixel(xy);
        const double scale = vessel->overheadVesselItem()->currentScale();
        QTransform t;
        t.translate(p.x(), p.y());
        t.rotate(-vessel->overheadVesselItem()->heading() * 180 / M_PI);
        t.scale(scale, -scale);
        painter.setPen(Qt::red);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(t.map(QPolygonF(vessel->vesselSettings().shipPoints())));
    }
}

void BM_AisTickAndRepaint(benchmark::State& state) {
    ensureApplication();
    scene_t scene;
    QImage image(width, height, QImage::Format_RGB32);
    scene.view->render(&image);
    double bare = 0, total = 0;
    for (auto _ : state) {
        const auto a = std::chrono::steady_clock::now();
        scene.tick();
        scene.view->render(&image);
        const auto b = std::chrono::steady_clock::now();
        {
            image.fill(Qt::black);
            QPainter painter(&image);
            drawBare(painter, scene, *scene.view);
        }
        const auto c = std::chrono::steady_clock::now();
        total += std::chrono::duration<double>(b - a).count();
        bare += std::chrono::duration<double>(c - b).count();
        state.SetIterationTime(std::chrono::duration<double>(b - a).count());
    }
    state.counters["tick_and_repaint_ms"] = total / state.iterations() * 1e3;
    state.counters["bare_loop_ms"] = bare / state.iterations() * 1e3;
    state.counters["ratio"] = total / bare;
}
BENCHMARK(BM_AisTickAndRepaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}
