// One blend tick of the blended device model with 8 attitude, 8 heading and
// 8 GPS sources, all fresh, on the console's geodetic converter (WGS84, UTM
// 15N), interleaved with a baseline: the bare PROJ calls one such tick cannot
// do without (8 forward projections and one inverse), made directly on one
// operation. Goal: a tick under 100 us, so that 100 Hz costs the GUI thread
// under 1 %.

#include <vorn-message-blended1/blendedMessages.h>
#include <vorn-message-blended1/deviceInfoBlended.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <hestrel-geodetics1/geodeticCoordConverter.h>
#include <hestrel-geodetics1/geodeticSettings.h>

#include <vorn-common-qt1/msgEncoder.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/timestamp.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <benchmark/benchmark.h>
#include <proj.h>

#include <chrono>
#include <numbers>

using namespace vorn_common_qt;

namespace {

// Positions and headings are delivered in radians.
constexpr double deg = std::numbers::pi / 180.0;
// Every reading is stamped with this fixed time, and the data clock returns the same value, so all
// sources stay fresh however long the run takes.
constexpr double now = 1.8e9;
constexpr unsigned port = 200;

// Messages go to the blended device's port. A message that fails to encode is dropped without
// notice.
void deliver(remoteController_t& controller, const msg_t& msg)
{
    msgEncoder_t enc;
    if (enc.encode(msg))
        controller.deliverDeviceMessage(port, enc.data());
}

// Serves every message type that has port, value and time fields. Its value type is taken from the
// message.
template <class M>
void value(remoteController_t& controller, uint8_t p, decltype(M::value) v)
{
    M m;
    m.port = p;
    m.value = v;
    m.time = now;
    deliver(controller, m);
}

// A model with the 24 sources and fresh readings from each.
remoteBlendedDevice_t* makeDevice(remoteController_t& controller)
{
    deviceInfoBlended_t::registerKind();
    auto* dev = static_cast<remoteBlendedDevice_t*>(controller.addDevice(port, "blended", deviceInfoBlended_t::instance()));
    // Eight sources of each kind. Attitude uses ports 10 to 17, heading 30 to 37 and GPS 50 to 57,
    // with source ids 100+i, 200+i and 300+i.
    for (uint8_t i = 0; i < 8; ++i) {
        blendedAttitudeSourceConfigMsg_t a;
        a.sourceId = 100 + i;
        a.config.port = uint8_t(10 + i);
        deliver(controller, a);
        value<blendedRollMsg_t>(controller, a.config.port, 0.01f * float(i));
        value<blendedPitchMsg_t>(controller, a.config.port, -0.01f * float(i));
        value<blendedHeaveMsg_t>(controller, a.config.port, 0.1f * float(i));

        blendedHeadingSourceConfigMsg_t h;
        h.sourceId = 200 + i;
        h.config.port = uint8_t(30 + i);
        deliver(controller, h);
        // Headings step by one degree per source, for example 32° for i = 2.
        value<blendedHeadingMsg_t>(controller, h.config.port, float((30 + i) * deg));

        blendedGpsSourceConfig_t g;
        g.port = uint8_t(50 + i);
        g.yOffset = 2.0 * i;
        blendedPositionSourceConfigMsg_t p;
        p.sourceId = 300 + i;
        p.setConfig(g.clone());
        deliver(controller, p);
        blendedPositionMsg_t fix;
        fix.port = g.port;
        // The fixes lie 1e-6° apart per source, about 0.11 m in latitude, so all eight are nearly
        // the same point.
        fix.latitude = (27.25 + 1e-6 * i) * deg;
        fix.longitude = (-91.5 - 1e-6 * i) * deg;
        fix.time = now;
        deliver(controller, fix);
        value<blendedHdopMsg_t>(controller, g.port, 1.0f + 0.1f * float(i));
        blendedFixModeMsg_t mode;
        mode.port = g.port;
        mode.mode = 2;
        mode.time = now;
        deliver(controller, mode);
        value<blendedCourseMsg_t>(controller, g.port, float(45 * deg));
        value<blendedSpeedMsg_t>(controller, g.port, 3.0f);
        value<blendedHeightMsg_t>(controller, g.port, 20.0 + i);
    }
    return dev;
}

void blendTick(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "blended_bench";
    static char* argv[] = {name, nullptr};
    // Kept static because Qt allows only one application object per process, and the benchmark
    // function may run more than once.
    static QCoreApplication app(argc, argv);
    setDataClock([] { return now; });
    hestrel::geodetics::geodeticSettings_t::instance().useDefaults();
    hestrel::geodetics::geodeticCoordConverter_t converter;
    remoteController_t controller;
    // The converter is attached before the device is made, so the model works through it from the
    // first message.
    controller.setCoordConverter(&converter);
    remoteBlendedDevice_t* dev = makeDevice(controller);

    PJ_CONTEXT* ctx = proj_context_create();
    proj_context_set_enable_network(ctx, 0);
    // The same projection as the converter's defaults, made once outside the loop so that only the
    // transformations are timed.
    PJ* utm = proj_create(ctx, "+proj=utm +zone=15 +ellps=WGS84");

    using clock = std::chrono::steady_clock;
    clock::duration ticks{}, baseline{};
    for (auto _ : state) {
        const auto t0 = clock::now();
        // The device lives on this thread, so the call runs synchronously and t1 marks the end of
        // the whole tick.
        QMetaObject::invokeMethod(dev, "generateData");
        const auto t1 = clock::now();
        double sum = 0;
        for (int i = 0; i < 8; ++i) {
            // PROJ takes longitude first here, in radians, for the same eight points the fixes
            // carry.
            PJ_COORD c = proj_coord((-91.5 - 1e-6 * i) * deg, (27.25 + 1e-6 * i) * deg, 0, 0);
            sum += proj_trans(utm, PJ_FWD, c).xy.x;
        }
        sum += proj_trans(utm, PJ_INV, proj_coord(648502.0, 3015015.0, 0, 0)).lp.phi;
        benchmark::DoNotOptimize(sum);
        const auto t2 = clock::now();
        ticks += t1 - t0;
        baseline += t2 - t1;
    }
    // Checked once after the loop. If the last tick's solution at index 6 did not use all eight
    // inputs, the run is marked as skipped.
    if (!dev->statusValid() || dev->status().solutions[6].inputsUsed() != 8)
        state.SkipWithError("the tick did not blend all eight positions");
    const double n = double(state.iterations());
    const double tickUs = std::chrono::duration<double, std::micro>(ticks).count() / n;
    const double projUs = std::chrono::duration<double, std::micro>(baseline).count() / n;
    state.counters["tick_us"] = tickUs;
    state.counters["proj_us"] = projUs;
    state.counters["tick_per_proj"] = tickUs / projUs;
    // At 100 ticks a second: a 50 us tick gives 50 × 100 / 1e6 × 100 = 0.5 %.
    state.counters["gui_pct_at_100Hz"] = tickUs * 100.0 / 1e6 * 100.0;
    proj_destroy(utm);
    proj_context_destroy(ctx);
    setDataClock({});
}

}  // namespace

BENCHMARK(blendTick)->Name("blendTick/8att8hdg8pos")->Unit(benchmark::kMicrosecond)->MinTime(2.0);
