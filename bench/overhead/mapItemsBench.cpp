// What one map item of a survey point costs, and what it costs to be rid of a
// million of them.
//
// BM_PointItemMemory builds 100,000 point items in a layer of a map model for
// 100,000 points made beforehand, as the main map does, and prints the heap
// taken per item (goal: under 1 KB) and the time per item, beside the same
// number of bare QObjects (one allocation, parent and child list: the least
// an item can be).
//
// BM_ExitWithMillionItems starts this program again as a child that builds
// 1,000,000 point items and then leaves main as dravel does, its items and
// points going with the objects that hold them; it prints the time from the
// child's "built" line to its end (goal: under 2 s), beside the child's build.
// BM_DestroyMillionItems times deleting the layer of 1,000,000 items in this
// process.

#include "benchApplication.h"

#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointItem.h>
#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxgeoview2/layer.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace hestrel::overhead;

namespace {

double heapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

// Named points of the filled and hollow square types over the Gulf of Mexico.
std::vector<std::unique_ptr<point_t>> makePoints(int n) {
    std::vector<std::unique_ptr<point_t>> points;
    points.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        auto p = std::make_unique<point_t>();
        p->setName(QStringLiteral("P%1").arg(i));
        p->setType(unsigned(i % 2));
        p->setPosition(lxgeodesy::coordLL_t((-98.0 + 12.0 * (i % 1009) / 1009.0) * M_PI / 180,
                                            (24.0 + 6.0 * (i % 997) / 997.0) * M_PI / 180));
        points.push_back(std::move(p));
    }
    return points;
}

// A map model whose background holds one layer with an item per point.
struct scene_t {
    std::vector<std::unique_ptr<point_t>> points;
    lxgeoview::model_t model;
    lxgeoview::layer_t* layer = nullptr;
    explicit scene_t(int n) : points(makePoints(n)) {
        model.setCoordSystem(
            lxgeodesy::coordSystemXY_t(hestrel::geodetics::geodeticSettings_t::instance().displayCS()));
    }
    void build() {
        layer = new lxgeoview::layer_t(&model);
        model.rootLayer()->background()->addChild(layer);
        for (const auto& p : points)
            layer->addChild(new pointItem_t(p.get(), layer));
    }
    // The items go first, then the points, as when the window closes.
    ~scene_t() {
        delete layer;
        points.clear();
    }
};

// A million, or DRAVEL_BENCH_ITEMS (to see the growth).
int manyItems() {
    const int n = qEnvironmentVariableIntValue("DRAVEL_BENCH_ITEMS");
    return n > 0 ? n : 1000000;
}

void BM_PointItemMemory(benchmark::State& state) {
    ensureApplication();
    constexpr int n = 100000;
    double perItem = 0, perObject = 0, itemUs = 0, objectUs = 0;
    for (auto _ : state) {
        scene_t scene(n);
        QElapsedTimer clock;
        double before = heapBytes();
        clock.start();
        scene.build();
        itemUs = clock.nsecsElapsed() / 1e3 / n;
        perItem = (heapBytes() - before) / n;

        QObject parent;
        before = heapBytes();
        clock.restart();
        for (int i = 0; i < n; ++i)
            new QObject(&parent);
        objectUs = clock.nsecsElapsed() / 1e3 / n;
        perObject = (heapBytes() - before) / n;
    }
    state.counters["bytes_per_item"] = perItem;
    state.counters["bytes_per_qobject"] = perObject;
    state.counters["us_per_item"] = itemUs;
    state.counters["us_per_qobject"] = objectUs;
}
BENCHMARK(BM_PointItemMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_DestroyMillionItems(benchmark::State& state) {
    ensureApplication();
    double destroyMs = 0;
    for (auto _ : state) {
        scene_t scene(manyItems());
        scene.build();
        QElapsedTimer clock;
        clock.start();
        delete scene.layer;
        scene.layer = nullptr;
        destroyMs = clock.nsecsElapsed() / 1e6;
    }
    state.counters["destroy_ms"] = destroyMs;
}
BENCHMARK(BM_DestroyMillionItems)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The child: builds the items, says so, and leaves the program with them.
void exitChild(benchmark::State&) {
    const int n = qEnvironmentVariableIntValue("DRAVEL_EXIT_CHILD_ITEMS");
    ensureApplication();
    static std::unique_ptr<scene_t> scene;   // destroyed on the way out
    QElapsedTimer clock;
    clock.start();
    scene = std::make_unique<scene_t>(n);
    scene->build();
    std::printf("built %.0f\n", clock.nsecsElapsed() / 1e6);
    std::fflush(stdout);
    std::exit(0);
}
// Registered in the child only.
const bool exitChildRegistered = qEnvironmentVariableIsSet("DRAVEL_EXIT_CHILD_ITEMS") &&
                                 benchmark::RegisterBenchmark("BM_ExitChild", exitChild)->Iterations(1) != nullptr;

void BM_ExitWithMillionItems(benchmark::State& state) {
    ensureApplication();
    double exitMs = 0, buildMs = 0;
    for (auto _ : state) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DRAVEL_EXIT_CHILD_ITEMS"), QString::number(manyItems()));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--benchmark_filter=^BM_ExitChild")});
        QElapsedTimer clock;
        QByteArray out;
        while (!out.contains("built") && child.waitForReadyRead(600000))
            out += child.readAllStandardOutput();
        clock.start();
        out += child.readAllStandardOutput();
        if (!child.waitForFinished(3600000) || child.exitCode() != 0)
            state.SkipWithError("the child did not end well");
        exitMs = clock.nsecsElapsed() / 1e6;
        const qsizetype at = out.indexOf("built ");
        buildMs = at < 0 ? 0 : out.mid(at + 6).split('\n').front().toDouble();
    }
    state.counters["exit_ms"] = exitMs;
    state.counters["build_ms"] = buildMs;
}
BENCHMARK(BM_ExitWithMillionItems)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}
