// One clock tick of the overhead window with the primary vessel fed by an
// input device, 4,000 AIS vessels on the main map and 1,000 NoGo zones (500
// points, 500 objects) around the vessel: the whole fan-out of the monitor
// clock (vessels, proximity and NoGo checks, pages, status panel, clock line).
// Beside it, in the same run, a bare loop intersects the same vessel outline
// with the same 1,000 zone paths; the counter "ratio" is tick over bare loop.
// Goal: the tick under 20 ms, so that a 1 Hz tick never stalls the GUI 50 ms.

#include "benchApplication.h"

#include <hestrel-overhead1/aisVessel.h>
#include <hestrel-overhead1/dlgOverhead.h>
#include <hestrel-overhead1/mainMap.h>
#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/objectType.h>
#include <hestrel-overhead1/overheadVesselItem.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/pointType.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>
#include <hestrel-overhead1/vesselSettings.h>

#include <hestrel1/context.h>
#include <hestrel1/device.h>
#include <lxgeoview2/layer.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/view.h>
#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/timestamp.h>
#include <vorn-message-ais1/aisMmsi.h>

#include <QApplication>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace hestrel::overhead;

namespace {

constexpr int aisCount = 4000;
constexpr int zoneCount = 1000;
// Converts degrees to radians. lat0 and lon0 are the primary vessel's fed position; the AIS
// vessels and zones lie within ±0.05° of latitude (about 5.6 km) and ±0.06° of longitude (about
// 5.9 km) of it.
constexpr double deg = M_PI / 180;
constexpr double lat0 = 27.25, lon0 = -91.5;

struct scene_t {
    // The scene's data time, read through the data clock set below. It is advanced by 1 on each
    // tick().
    double now = 1.8e9;
    hestrel::context_t context{4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy"};
    hestrel::device_t device{nullptr, QStringLiteral("gps")};
    vorn_common_qt::remoteDevice_t remote{vorn_common_qt::deviceInfo_t(), nullptr};
    std::vector<std::unique_ptr<vorn_common_qt::aisMmsi_t>> targets;
    std::vector<std::unique_ptr<aisVessel_t>> ais;
    std::unique_ptr<dlgOverhead_t> window;
    std::vector<QPainterPath> zones;

    scene_t() {
        // Every data timestamp comes from the scene's own now, so ages and staleness are the same
        // on every run. The destructor restores an empty clock.
        vorn_common_qt::setDataClock([this] { return now; });
        // The context's clock is stopped. Ticks in this benchmark come only from
        // handleClockTimeout below and from tick() emitting clockTimeout by hand.
        context.stopClock();
        window = std::make_unique<dlgOverhead_t>(&context, nullptr);
        device.setRemoteDevice(&remote);
        vessel_t* primary = shipManager_t::instance().primaryVessel();
        // The primary vessel's settings are copied, given the input device and written back, so
        // the primary takes its position and heading from the remote device that feed() updates.
        vesselSettings_t settings(primary->vesselSettings());
        settings.setInputDevice(&device);
        primary->setVesselSettings(settings);

        std::mt19937 random(7);
        std::uniform_real_distribution<double> lat(lat0 - 0.05, lat0 + 0.05), lon(lon0 - 0.06, lon0 + 0.06);
        // The model is reached through a const pointer, hence the cast. The vessel items go on the
        // main map's foreground.
        lxgeoview::layer_t* foreground = const_cast<lxgeoview::model_t*>(window->mainMap()->view()->model())->rootLayer()->foreground();
        for (unsigned i = 0; i < aisCount; ++i) {
            // The MMSIs run from 211000000 upwards, one per vessel. The dimensions make each hull
            // 60 m long and 12 m wide. The heading is i mod 360 in degrees; for example, vessel
            // 400 heads 40°.
            auto target = std::make_unique<vorn_common_qt::aisMmsi_t>(211000000 + i);
            auto vessel = std::make_unique<aisVessel_t>(target.get());
            target->setDimensionToBow(40, now);
            target->setDimensionToStern(20, now);
            target->setDimensionToPort(6, now);
            target->setDimensionToStbd(6, now);
            target->setHeading(float(i % 360 * deg), now);
            target->setPosition(vorn_common_qt::position_t(lat(random) * deg, lon(random) * deg), now);
            foreground->addChild(vessel->overheadVesselItem());
            targets.push_back(std::move(target));
            ais.push_back(std::move(vessel));
        }
        for (int i = 0; i < zoneCount / 2; ++i) {
            point_t p;
            p.setName(QStringLiteral("NoGo %1").arg(i));
            p.setType(pointNoGo);
            p.setPosition(lxgeodesy::coordLL_t(lon(random) * deg, lat(random) * deg));
            p.setNoGoWarnDistance(200);
            p.setNoGoAlertDistance(100);
            pointManager_t::instance().addPoint(p);
            object_t o;
            o.setName(QStringLiteral("Area %1").arg(i));
            o.setType(objectNoGo);
            o.setWarnAreaScale(1.5);
            const double a = lat(random), b = lon(random);
            // A square 0.002° on a side, about 220 m north–south and 200 m east–west at this
            // latitude, with a warn area scaled by 1.5.
            o.setPoints({lxgeodesy::coordLL_t(b * deg, a * deg), lxgeodesy::coordLL_t((b + 0.002) * deg, a * deg),
                         lxgeodesy::coordLL_t((b + 0.002) * deg, (a + 0.002) * deg),
                         lxgeodesy::coordLL_t(b * deg, (a + 0.002) * deg)});
            objectManager_t::instance().addObject(o);
        }
        // One tick runs before the bare paths are built, since those paths read the points'
        // projected positions and the objects' projected corners and warn areas.
        feed();
        window->handleClockTimeout();
        for (const point_t* p : pointManager_t::instance().points()) {
            const lxgeodesy::coordXY_t& c = p->projectedPosition();
            // Each NoGo point gives two circles, of the alert and warn radii (100 and 200). Each
            // object gives its outline and its warn area.
            for (double r : {p->noGoAlertDistance(), p->noGoWarnDistance()}) {
                QPainterPath zone;
                zone.addEllipse(QRectF(c.x - r, c.y - r, 2 * r, 2 * r));
                zones.push_back(zone);
            }
        }
        for (const object_t* o : objectManager_t::instance().objects()) {
            QPainterPath outline, warn;
            for (size_t i = 0; i < o->projectedPoints().size(); ++i)
                i == 0 ? outline.moveTo(o->projectedPoints()[i].x, o->projectedPoints()[i].y)
                       : outline.lineTo(o->projectedPoints()[i].x, o->projectedPoints()[i].y);
            warn.addPolygon(o->warnArea());
            zones.push_back(outline);
            zones.push_back(warn);
        }
    }
    ~scene_t() {
        lxgeoview::layer_t* foreground = const_cast<lxgeoview::model_t*>(window->mainMap()->view()->model())->rootLayer()->foreground();
        // The vessel items are taken off the foreground before the window goes. The manager
        // singletons outlive the scene, so they are emptied for any later scene.
        for (auto& v : ais)
            foreground->removeChild(v->overheadVesselItem());
        window.reset();
        pointManager_t::instance().clearPoints();
        objectManager_t::instance().clearObjects();
        vorn_common_qt::setDataClock({});
    }

    // The same position and a heading of 30° are sent with the current time, so the primary stays
    // put while its data stays fresh.
    void feed() {
        remote.updateDataPosition(vorn_common_qt::position_t(lat0 * deg, lon0 * deg), now);
        remote.updateHeading(float(30 * deg), now);
    }
    void tick() {
        now += 1;
        feed();
        emit context.clockTimeout();
    }
};

// The bare loop: the primary outline against the same zones, nothing else.
size_t intersectBare(const scene_t& scene) {
    QPainterPath outline;
    outline.addPolygon(shipManager_t::instance().primaryVessel()->vesselPolygon());
    size_t hits = 0;
    for (const QPainterPath& zone : scene.zones)
        hits += !outline.intersected(zone).isEmpty();
    return hits;
}

void BM_OverheadClockTick(benchmark::State& state) {
    ensureApplication();
    scene_t scene;
    double bare = 0, total = 0, longest = 0;
    for (auto _ : state) {
        const auto a = std::chrono::steady_clock::now();
        scene.tick();
        const auto b = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(intersectBare(scene));
        const auto c = std::chrono::steady_clock::now();
        const double tick = std::chrono::duration<double>(b - a).count();
        total += tick;
        longest = std::max(longest, tick);
        bare += std::chrono::duration<double>(c - b).count();
        // With UseManualTime, the reported time is the tick alone; the bare loop is timed
        // separately in the same round.
        state.SetIterationTime(tick);
    }
    state.counters["tick_ms"] = total / state.iterations() * 1e3;
    state.counters["longest_stall_ms"] = longest * 1e3;
    state.counters["bare_intersect_ms"] = bare / state.iterations() * 1e3;
    // Total tick time over total bare time. For example, ticks averaging 12 ms against a bare 3 ms
    // give 4.
    state.counters["ratio"] = total / bare;
}
// A fixed 30 ticks, each one data second after the last.
BENCHMARK(BM_OverheadClockTick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}
