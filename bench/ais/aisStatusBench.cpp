// One ageing tick of the AIS status list: 5,000 targets, sorted by age, each
// tick refreshing every age and letting the tree re-sort. The baseline is a
// bare QTreeWidget, sorted on the same column, whose items get the same age
// texts in one loop; the ratio is printed as a counter (goal: tick under
// 20 ms and within 1.5x the baseline). Run with no target reporting between
// ticks, and with 500 reporting before each tick (which forces a re-sort).
#include <vorn-gui-ais1/aisUiStatus.h>

#include <vorn-message-ais1/aisMessages.h>
#include <vorn-message-ais1/deviceInfoAis.h>
#include <vorn-message-ais1/remoteAisDevice.h>

#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/timestamp.h>

#include <benchmark/benchmark.h>

#include "aisSentences.h"

#include <QApplication>
#include <QTreeWidget>

#include <chrono>
#include <cmath>

using namespace vorn_common_qt;

namespace {
constexpr unsigned targetCount = 5000;
double now = 1000.0;

QApplication& app()
{
    static int argc = 1;
    static char name[] = "aisStatusBench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication a(argc, argv);
    return a;
}

// The model with 5,000 targets reported one every 10 ms.
remoteAisDevice_t* filledModel(remoteController_t& controller)
{
    setDataClock([] { return now; });
    deviceInfoAis_t::registerKind();
    auto* model = qobject_cast<remoteAisDevice_t*>(controller.addDevice(1, "COM1", deviceInfoAis_t::instance()));
    controller.deliverDeviceMessage(1, aisConfigMsg_t(aisConfig_t{3600, 0}).toBytes());
    for (unsigned i = 0; i < targetCount; ++i) {
        now = 1000 + i * 0.01;
        aisVdmMsg_t m;
        m.sentence = aisPositionReport(200000000 + i * 7, int32_t(16500000 + i), int32_t(-54900000 + i));
        controller.deliverDeviceMessage(1, m.toBytes());
    }
    return model;
}

double tick(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    QApplication::processEvents();   // the tree's deferred re-sort
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// state.range(0): how many targets report again before each tick (not timed),
// so that the tick must re-sort.
void AisStatusAgeingTick(benchmark::State& state)
{
    const unsigned reporting = unsigned(state.range(0));
    app();
    remoteController_t controller;
    remoteAisDevice_t* model = filledModel(controller);
    vorn_common_qt_gui::aisUiStatus_t status(model);
    auto* tree = status.findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    tree->sortByColumn(3, Qt::AscendingOrder);

    QTreeWidget bare;
    bare.setSortingEnabled(true);
    for (unsigned i = 0; i < targetCount; ++i) {
        auto* item = new QTreeWidgetItem(QStringList{QString::number(200000000 + i * 7), {}, {}, {}});
        item->setData(0, Qt::UserRole, 1000 + i * 0.01);
        bare.addTopLevelItem(item);
    }
    bare.sortByColumn(3, Qt::AscendingOrder);

    double ours = 0, baseline = 0;
    unsigned next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (unsigned r = 0; r < reporting; ++r, next = (next + 37) % targetCount) {
            aisVdmMsg_t m;
            m.sentence = aisPositionReport(200000000 + next * 7, int32_t(16500000 + next), int32_t(-54900000 + next));
            controller.deliverDeviceMessage(1, m.toBytes());
            QTreeWidgetItem* item = bare.topLevelItem(int(next));
            item->setData(0, Qt::UserRole, now);
        }
        state.ResumeTiming();
        now += 1;
        ours += tick([&] { QMetaObject::invokeMethod(&status, "ageItems"); });
        baseline += tick([&] {
            for (int i = 0, n = bare.topLevelItemCount(); i < n; ++i) {
                QTreeWidgetItem* item = bare.topLevelItem(i);
                item->setText(3, QString::number(now - item->data(0, Qt::UserRole).toDouble(), 'f', 1));
            }
        });
    }
    const double n = double(state.iterations());
    state.counters["tick_ms"] = ours / n * 1e3;
    state.counters["bare_ms"] = baseline / n * 1e3;
    state.counters["ratio"] = ours / baseline;
    setDataClock({});
}
BENCHMARK(AisStatusAgeingTick)->Arg(0)->Arg(500)->Iterations(50)->Unit(benchmark::kMillisecond);
}
