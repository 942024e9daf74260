// Refresh cost of the blended device's eight solution status pages for a
// status with 8 inputs per solution (8 attitude, 8 heading and 8 GPS
// sources, all fresh), against the same widgets' bare update in the same
// run: writing the very cell texts the pages produce straight into the same
// tree items. Ticks alternate between two sets of readings so that every
// refresh changes the cells; the ticks themselves are not timed. Counters:
// pages_ms and bare_ms per refresh of all eight, and their ratio. Goal: the
// eight pages under 1 ms.
#include <vorn-gui-blended1/blendedUiStatus.h>
#include <vorn-gui-blended1/solutionStatusWidget.h>

#include <vorn-common-qt-gui1/scrollBarTreeWidget.h>
#include <vorn-message-blended1/blendedMessages.h>
#include <vorn-message-blended1/deviceInfoBlended.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <hestrel-geodetics1/geodeticCoordConverter.h>
#include <hestrel-geodetics1/geodeticSettings.h>

#include <vorn-common-qt1/msgEncoder.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/timestamp.h>

#include <QApplication>
#include <QMetaObject>
#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

#include <chrono>
#include <numbers>
#include <vector>

using namespace vorn_common_qt;

namespace {

constexpr double deg = std::numbers::pi / 180.0;
constexpr unsigned port = 200;
double now = 1.8e9;

QApplication& app() {
    static int argc = 1;
    static char name[] = "statusPagesBench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication instance(argc, argv);
    return instance;
}

void deliver(remoteController_t& controller, const msg_t& msg) {
    msgEncoder_t enc;
    if (enc.encode(msg))
        controller.deliverDeviceMessage(port, enc.data());
}

template <class M>
void value(remoteController_t& controller, uint8_t p, decltype(M::value) v) {
    M m;
    m.port = p;
    m.value = v;
    m.time = now;
    deliver(controller, m);
}

// Fresh readings of every source; "set" shifts them a little.
void readings(remoteController_t& controller, int set) {
    const double s = 1.0 + 0.01 * set;
    for (uint8_t i = 0; i < 8; ++i) {
        value<blendedRollMsg_t>(controller, uint8_t(10 + i), float(0.01 * i * s));
        value<blendedPitchMsg_t>(controller, uint8_t(10 + i), float(-0.01 * i * s));
        value<blendedHeaveMsg_t>(controller, uint8_t(10 + i), float(0.1 * i * s));
        value<blendedHeadingMsg_t>(controller, uint8_t(30 + i), float((30 + i * s) * deg));
        const uint8_t gps = uint8_t(50 + i);
        blendedPositionMsg_t fix;
        fix.port = gps;
        fix.latitude = (27.25 + 1e-6 * i * s) * deg;
        fix.longitude = (-91.5 - 1e-6 * i * s) * deg;
        fix.time = now;
        deliver(controller, fix);
        value<blendedHdopMsg_t>(controller, gps, float(1.0 + 0.1 * i * s));
        blendedFixModeMsg_t mode;
        mode.port = gps;
        mode.mode = 2;
        mode.time = now;
        deliver(controller, mode);
        value<blendedCourseMsg_t>(controller, gps, float((45 + i * s) * deg));
        value<blendedSpeedMsg_t>(controller, gps, float(3.0 + 0.1 * i * s));
        value<blendedHeightMsg_t>(controller, gps, 20.0 + i * s);
    }
}

remoteBlendedDevice_t* makeDevice(remoteController_t& controller) {
    deviceInfoBlended_t::registerKind();
    auto* dev = static_cast<remoteBlendedDevice_t*>(controller.addDevice(port, "blended", deviceInfoBlended_t::instance()));
    blendedUpdateRateMsg_t rate;
    rate.rate = 10.0;
    deliver(controller, rate);
    for (uint8_t i = 0; i < 8; ++i) {
        blendedAttitudeSourceConfigMsg_t a;
        a.sourceId = 100 + i;
        a.config.port = uint8_t(10 + i);
        deliver(controller, a);
        blendedHeadingSourceConfigMsg_t h;
        h.sourceId = 200 + i;
        h.config.port = uint8_t(30 + i);
        deliver(controller, h);
        blendedGpsSourceConfig_t g;
        g.port = uint8_t(50 + i);
        g.yOffset = 2.0 * i;
        blendedPositionSourceConfigMsg_t p;
        p.sourceId = 300 + i;
        p.setConfig(g.clone());
        deliver(controller, p);
    }
    return dev;
}

using cells_t = std::vector<std::vector<QString>>;   // per row of all pages, its column texts

std::vector<QTreeWidgetItem*> rows(const QList<vorn_common_qt_gui::solutionStatusWidget_t*>& pages) {
    std::vector<QTreeWidgetItem*> out;
    for (auto* page : pages)
        for (int r = 0; r < page->statusTree()->topLevelItemCount(); ++r)
            out.push_back(page->statusTree()->topLevelItem(r));
    return out;
}

cells_t texts(const std::vector<QTreeWidgetItem*>& items) {
    cells_t out;
    for (QTreeWidgetItem* item : items) {
        std::vector<QString> row;
        for (int c = 0; c < item->columnCount(); ++c)
            row.push_back(item->text(c));
        out.push_back(std::move(row));
    }
    return out;
}

void StatusPagesRefresh(benchmark::State& state) {
    app();
    setDataClock([] { return now; });
    hestrel::geodetics::geodeticSettings_t::instance().useDefaults();
    hestrel::geodetics::geodeticCoordConverter_t converter;
    remoteController_t controller;
    controller.setCoordConverter(&converter);
    remoteBlendedDevice_t* dev = makeDevice(controller);
    vorn_common_qt_gui::blendedUiStatus_t ui(dev);
    ui.resize(1000, 480);
    const QList<vorn_common_qt_gui::solutionStatusWidget_t*> pages = ui.solutionPages();

    // The two statuses the pages alternate between, and their cell texts.
    cells_t cells[2];
    for (int set : {0, 1}) {
        readings(controller, set);
        QMetaObject::invokeMethod(dev, "generateData");
        cells[set] = texts(rows(pages));
    }
    // From here the pages refresh only when the benchmark says so.
    QObject::disconnect(dev, &remoteBlendedDevice_t::statusUpdated, nullptr, nullptr);
    const std::vector<QTreeWidgetItem*> items = rows(pages);

    using clock = std::chrono::steady_clock;
    clock::duration paged{}, bare{};
    int set = 0;
    for (auto _ : state) {
        set ^= 1;
        readings(controller, set);
        QMetaObject::invokeMethod(dev, "generateData");
        const auto t0 = clock::now();
        QMetaObject::invokeMethod(&ui, "updateStatus");
        for (auto* page : pages)
            page->updateStatus();
        const auto t1 = clock::now();
        const cells_t& other = cells[set ^ 1];   // put the cells back the bare way
        for (size_t r = 0; r < items.size() && r < other.size(); ++r)
            for (int c = 0; c < int(other[r].size()); ++c)
                items[r]->setText(c, other[r][size_t(c)]);
        const auto t2 = clock::now();
        for (size_t r = 0; r < items.size() && r < cells[set].size(); ++r)
            for (int c = 0; c < int(cells[set][r].size()); ++c)
                items[r]->setText(c, cells[set][r][size_t(c)]);
        paged += t1 - t0;
        bare += t2 - t1;
    }
    const double n = double(state.iterations());
    const double pagesMs = std::chrono::duration<double, std::milli>(paged).count() / n;
    const double bareMs = std::chrono::duration<double, std::milli>(bare).count() / n;
    state.counters["rows"] = double(items.size());
    state.counters["pages_ms"] = pagesMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio"] = bareMs > 0 ? pagesMs / bareMs : 0;
    controller.removeDevice(port);
    setDataClock({});
}

}

BENCHMARK(StatusPagesRefresh)->Unit(benchmark::kMillisecond)->MinTime(2.0);
