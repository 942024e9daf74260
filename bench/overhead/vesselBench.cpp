// 4,000 AIS targets all reporting, one clock tick and a full-HD repaint of
// the main map, with what dravel builds listening: the overhead window (main
// map, pages, status panel) as the console makes it, the ship manager finding
// the AIS device in the device store, and every target coming through the
// AIS client model from the VDM sentences the engine forwards (a type 5 for
// its outline and name, then a type 1 report per tick that moves it and
// changes its speed, course and heading). The primary vessel is fed by an
// input device. Each iteration: every target reports, the monitor clock
// ticks, and the main map's view (1920 x 1080) paints.
//
// Beside it, in the same run, a bare QPainter loop draws the same 4,000
// outlines at the same pixels into a full-HD image; the counter "ratio" is
// reports, tick and repaint over the bare loop. Wall and thread CPU times are
// both printed (the CPU time is steadier on a loaded machine). With
// DRAVEL_VESSEL_BENCH_GRAB set to a file name, the last repaint is saved there
// as an image, so that two builds' drawings can be compared.

#include "benchApplication.h"

#include <hestrel-overhead1/aisVessel.h>
#include <hestrel-overhead1/dlgOverhead.h>
#include <hestrel-overhead1/layerManager.h>
#include <hestrel-overhead1/mainMap.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/overheadVesselItem.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/projectManager.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>
#include <hestrel-overhead1/vesselSettings.h>

#include <hestrel1/context.h>
#include <hestrel1/device.h>
#include <hestrel1/deviceStore.h>
#include <lxgeoview2/view.h>
#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/timestamp.h>
#include <vorn-message-ais1/aisMessages.h>
#include <vorn-message-ais1/deviceInfoAis.h>

#include "aisSentences.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTemporaryDir>
#include <QThread>
#include <QTransform>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

using namespace hestrel::overhead;

namespace {

constexpr int width = 1920;
constexpr int height = 1080;
constexpr unsigned vessels = 4000;
constexpr unsigned aisPort = 9;
constexpr double deg = M_PI / 180;
constexpr double lat0 = 27.25, lon0 = -91.5;

double threadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A type 5 (static and voyage data, 424 bits) in its two fragments.
std::vector<std::string> aisStaticReport(uint32_t mmsi, const std::string& name, unsigned bow, unsigned stern,
                                         unsigned port, unsigned starboard, unsigned group) {
    std::string bits;
    auto put = [&](uint64_t v, int n) {
        for (int i = n - 1; i >= 0; --i)
            bits += ((v >> i) & 1) ? '1' : '0';
    };
    auto text = [&](const std::string& s, unsigned n) {
        for (unsigned i = 0; i < n; ++i) {
            const char c = i < s.size() ? s[i] : '@';
            put(uint64_t(c >= 64 ? c - 64 : c), 6);
        }
    };
    put(5, 6), put(0, 2), put(mmsi, 30), put(0, 2), put(0, 30), text("CALL", 7), text(name, 20), put(70, 8);
    put(bow, 9), put(stern, 9), put(port, 6), put(starboard, 6), put(1, 4), put(0, 4), put(0, 5), put(24, 5);
    put(60, 6), put(0, 8), text("", 20), put(0, 1), put(0, 1);
    const int fill = int((6 - bits.size() % 6) % 6);
    bits.append(size_t(fill), '0');
    std::string payload;
    for (size_t i = 0; i < bits.size(); i += 6) {
        const int v = std::stoi(bits.substr(i, 6), nullptr, 2);
        payload += char(v < 40 ? v + 48 : v + 56);
    }
    const std::string id = std::to_string(group % 10);
    return {aisSentence("AIVDM,2,1," + id + ",A," + payload.substr(0, 60) + ",0"),
            aisSentence("AIVDM,2,2," + id + ",A," + payload.substr(60) + "," + std::to_string(fill))};
}

QByteArray vdm(const std::string& sentence) {
    vorn_common_qt::aisVdmMsg_t m;
    m.sentence = sentence;
    return m.toBytes();
}

struct target_t {
    uint32_t mmsi;
    int32_t lat, lon;   // 1/10000 minute
    unsigned heading;   // degrees
};

// An empty project, current, so that the window opens without asking.
void openEmptyProject(const QTemporaryDir& dir) {
    projectManager_t& projects = projectManager_t::instance();
    projects.setDataDir(dir.filePath(QStringLiteral("data")));
    QDir().mkpath(dir.filePath(QStringLiteral("projects/Bench")));
    QFile info(dir.filePath(QStringLiteral("projects/Bench/ProjectInfo.ini")));
    info.open(QIODevice::WriteOnly);
    info.write("project_client_name=Bench\n");
    info.close();
    projects.setProjectsDir(dir.filePath(QStringLiteral("projects")));
    projects.setCurrentProject(QStringLiteral("Bench"));
    QElapsedTimer clock;
    clock.start();
    while ((pointManager_t::instance().isThreadRunning() || objectManager_t::instance().isThreadRunning() ||
            layerManager_t::instance().isThreadRunning()) &&
           clock.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::yieldCurrentThread();
    }
}

struct scene_t {
    double now = 1.8e9;
    QTemporaryDir dir;
    hestrel::context_t context{4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy"};
    vorn_common_qt::remoteController_t controller;
    hestrel::device_t* aisDevice = nullptr;
    hestrel::device_t gps{nullptr, QStringLiteral("gps")};
    vorn_common_qt::remoteDevice_t gpsModel{vorn_common_qt::deviceInfo_t(), nullptr};
    std::unique_ptr<dlgOverhead_t> window;
    lxgeoview::view_t* view = nullptr;
    std::vector<target_t> targets;
    std::vector<QByteArray> reports;
    unsigned tickCount = 0;

    scene_t() {
        vorn_common_qt::setDataClock([this] { return now; });
        context.stopClock();
        window = std::make_unique<dlgOverhead_t>(&context, nullptr);
        openEmptyProject(dir);
        view = window->mainMap()->view();

        gps.setRemoteDevice(&gpsModel);
        vessel_t* primary = shipManager_t::instance().primaryVessel();
        vesselSettings_t settings(primary->vesselSettings());
        settings.setInputDevice(&gps);
        primary->setVesselSettings(settings);

        vorn_common_qt::deviceInfoAis_t::registerKind();
        auto* model = controller.addDevice(aisPort, QStringLiteral("COM9"), vorn_common_qt::deviceInfoAis_t::instance());
        aisDevice = new hestrel::device_t(nullptr, vorn_common_qt::deviceNameAis);
        aisDevice->setRemoteDevice(model);
        hestrel::deviceStore_t::instance().addDevice(aisDevice);

        std::mt19937 random(7);
        std::uniform_real_distribution<double> lat(lat0 - 0.05, lat0 + 0.05), lon(lon0 - 0.06, lon0 + 0.06);
        std::uniform_int_distribution<unsigned> dim(5, 60);
        for (unsigned i = 0; i < vessels; ++i) {
            target_t t{211000000 + i, int32_t(std::lround(lat(random) * 600000)),
                       int32_t(std::lround(lon(random) * 600000)), i % 360};
            for (const std::string& s :
                 aisStaticReport(t.mmsi, "VESSEL " + std::to_string(i), dim(random), dim(random), 6, 6, i))
                controller.deliverDeviceMessage(aisPort, vdm(s));
            targets.push_back(t);
        }
        // One round of reports and a tick before the timing: the first report
        // of a target brings its navigation status (a settings change).
        nextReports();
        report();
        tick();

        window->show();
        // The main map's view at full HD, whatever the docks and bars take.
        for (int i = 0; i < 3 && view->size() != QSize(width, height); ++i) {
            window->resize(window->size() + QSize(width, height) - view->size());
            QApplication::processEvents();
        }
        view->enableZoomAnimation(false);   // the zoom is where it is asked, at once
        view->setZoomScale(12000.0 / width);
        view->setCenter(lxgeodesy::coordLL_t(lon0 * deg, lat0 * deg));
        view->repaint();
    }
    ~scene_t() {
        window.reset();
        delete aisDevice;
        vorn_common_qt::setDataClock({});
    }

    // The next reports of every target: a little further north, the speed,
    // course and heading a step on (untimed; sent by report()).
    void nextReports() {
        ++tickCount;
        reports.clear();
        for (target_t& t : targets) {
            t.lat += 3;
            reports.push_back(vdm(aisPositionReport(t.mmsi, t.lat, t.lon, 100 + tickCount % 2,
                                                    900 + tickCount % 3, (t.heading + tickCount % 2) % 360)));
        }
    }
    [[gnu::noinline]] void report() {
        now += 1;
        for (const QByteArray& r : reports)
            controller.deliverDeviceMessage(aisPort, r);
    }
    [[gnu::noinline]] void tick() {
        gpsModel.updateDataPosition(vorn_common_qt::position_t(lat0 * deg, lon0 * deg), now);
        gpsModel.updateHeading(float(30 * deg), now);
        emit context.clockTimeout();
    }
};

// The bare loop: the same outlines as closed polygons at the same pixels.
void drawBare(QPainter& painter, const lxgeoview::view_t& view) {
    const lxgeoview::viewContext_t context = view.viewContext();
    for (const aisVessel_t* vessel : shipManager_t::instance().aisVessels()) {
        const overheadVesselItem_t* item = vessel->overheadVesselItem();
        const QPoint p = context.coordToPixel(item->projectedPosition());
        const double scale = item->currentScale();
        QTransform t;
        t.translate(p.x(), p.y());
        t.rotate(-item->heading() * 180 / M_PI);
        t.scale(scale, -scale);
        painter.setPen(Qt::red);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(t.map(QPolygonF(vessel->vesselSettings().shipPoints())));
    }
}

void BM_AisTickAndRepaint(benchmark::State& state) {
    ensureApplication();
    scene_t scene;
    if (shipManager_t::instance().aisVessels().size() != vessels || scene.view->size() != QSize(width, height)) {
        const QSize size = scene.view->size();
        state.SkipWithError(QStringLiteral("the scene is not as described: %1 AIS vessels, view %2 x %3")
                                .arg(shipManager_t::instance().aisVessels().size())
                                .arg(size.width())
                                .arg(size.height())
                                .toStdString()
                                .c_str());
        return;
    }
    QImage image(width, height, QImage::Format_RGB32);
    double reports = 0, ticks = 0, paints = 0, total = 0, bare = 0, cpu = 0, bareCpu = 0;
    std::vector<double> each;
    for (auto _ : state) {
        scene.nextReports();
        const double cpu0 = threadSeconds();
        const auto a = std::chrono::steady_clock::now();
        scene.report();
        const auto b = std::chrono::steady_clock::now();
        scene.tick();
        const auto c = std::chrono::steady_clock::now();
        scene.view->repaint();
        const auto e = std::chrono::steady_clock::now();
        const double cpu1 = threadSeconds();
        {
            image.fill(Qt::black);
            QPainter painter(&image);
            drawBare(painter, *scene.view);
        }
        const auto f = std::chrono::steady_clock::now();
        bareCpu += threadSeconds() - cpu1;
        cpu += cpu1 - cpu0;
        const auto seconds = [](auto from, auto to) { return std::chrono::duration<double>(to - from).count(); };
        reports += seconds(a, b);
        ticks += seconds(b, c);
        paints += seconds(c, e);
        total += seconds(a, e);
        bare += seconds(e, f);
        each.push_back(seconds(a, e));
        state.SetIterationTime(seconds(a, e));
    }
    // The last repaint as a picture, to compare the drawing between builds.
    if (const char* path = std::getenv("DRAVEL_VESSEL_BENCH_GRAB"))
        scene.view->grab().save(QString::fromLocal8Bit(path));
    const double n = double(state.iterations());
    std::sort(each.begin(), each.end());
    state.counters["reports_ms"] = reports / n * 1e3;
    state.counters["tick_ms"] = ticks / n * 1e3;
    state.counters["repaint_ms"] = paints / n * 1e3;
    state.counters["total_ms"] = total / n * 1e3;
    state.counters["total_min_ms"] = each.front() * 1e3;
    state.counters["total_median_ms"] = each[each.size() / 2] * 1e3;
    state.counters["bare_loop_ms"] = bare / n * 1e3;
    state.counters["ratio"] = total / bare;
    state.counters["cpu_ms"] = cpu / n * 1e3;
    state.counters["bare_cpu_ms"] = bareCpu / n * 1e3;
    state.counters["cpu_ratio"] = cpu / bareCpu;
}
BENCHMARK(BM_AisTickAndRepaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}
