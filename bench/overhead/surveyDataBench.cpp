// Loading a large project's survey data and importing a large points CSV file,
// with the longest stall of the GUI thread meanwhile: the synchronous start
// (reading the file) and the finishing step (copying the worker's results into
// the list; for an import also saving the points file) both run on it.

#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/pointManager.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>

namespace {

using namespace hestrel::overhead;

constexpr int pointCount = 100000;
constexpr int objectCount = 10000;
constexpr int verticesPerObject = 20;
constexpr int csvLines = 100000;

// The longest synchronous start seen (reading the file on the GUI thread).
double startStallMs = 0;

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "overhead_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* a = new QCoreApplication(argc, argv);
    return *a;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// Positions over the Gulf of Mexico, in UTM zone 15N's reach.
double latOf(int i) { return (24.0 + 6.0 * (i % 997) / 997.0) * M_PI / 180; }
double lonOf(int i) { return (-98.0 + 12.0 * (i % 1009) / 1009.0) * M_PI / 180; }

struct project_t {
    QTemporaryDir dir;
    project_t() {
        QByteArray points;
        for (int i = 0; i < pointCount; ++i) {
            const QByteArray k = "point_" + QByteArray::number(i) + "_";
            points += k + "name=P" + QByteArray::number(i) + "\n" + k + "lat=" + QByteArray::number(latOf(i), 'f', 12) +
                      "\n" + k + "lon=" + QByteArray::number(lonOf(i), 'f', 12) + "\n" + k + "type=Wellhead\n" + k +
                      "visible=true\n" + k + "watch_circle=25.00\n" + k + "joined_point=false\n";
        }
        writeFile(dir.filePath(QStringLiteral("points.ini")), points);
        QByteArray objects;
        for (int i = 0; i < objectCount; ++i) {
            const QByteArray k = "object_" + QByteArray::number(i) + "_";
            objects += k + "name=O" + QByteArray::number(i) + "\n" + k + "type=NoGo\n" + k + "line_width=1\n" + k +
                       "line_style=1\n" + k + "polyline=false\n" + k + "warn_scale=1.50\n" + k + "ref_point=-1\n" + k +
                       "color=#ff0000\n" + k + "visible=true\n";
            for (int j = 0; j < verticesPerObject; ++j) {
                const QByteArray v = k + "point_" + QByteArray::number(j) + "_";
                const double a = 2 * M_PI * j / verticesPerObject;
                objects += v + "lat=" + QByteArray::number(latOf(i) + 1e-4 * std::sin(a), 'f', 12) + "\n" + v +
                           "lon=" + QByteArray::number(lonOf(i) + 1e-4 * std::cos(a), 'f', 12) + "\n";
            }
        }
        writeFile(dir.filePath(QStringLiteral("objects.ini")), objects);
        QByteArray csv;
        for (int i = 0; i < csvLines; ++i)
            csv += "C" + QByteArray::number(i) + "," + QByteArray::number(latOf(i) * 180 / M_PI, 'f', 9) + "," +
                   QByteArray::number(lonOf(i) * 180 / M_PI, 'f', 9) + ",7,1,25.00,0,0.00,0.00\n";
        writeFile(dir.filePath(QStringLiteral("import.csv")), csv);
    }
};

project_t& project() {
    static project_t* p = new project_t;
    return *p;
}

// Runs `start` and then the event loop until the manager is idle; returns the
// longest time the GUI thread spent in one step, in milliseconds.
template <typename manager_t, typename start_t> double runMeasured(manager_t& m, start_t start) {
    QElapsedTimer step;
    step.start();
    start();
    double longest = step.nsecsElapsed() / 1e6;
    startStallMs = std::max(startStallMs, longest);
    while (m.isThreadRunning()) {
        step.restart();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        longest = std::max(longest, step.nsecsElapsed() / 1e6);
        QThread::yieldCurrentThread();
    }
    return longest;
}

// Repeats a start until idle, checks the outcome and reports the stalls.
template <typename manager_t, typename start_t, typename check_t>
void measure(benchmark::State& state, manager_t& m, start_t start, check_t complete) {
    double stall = 0;
    startStallMs = 0;
    for (auto _ : state) {
        stall = std::max(stall, runMeasured(m, start));
        if (!complete())
            state.SkipWithError("incomplete");
    }
    state.counters["gui_stall_ms"] = stall;
    state.counters["start_ms"] = startStallMs;
}

void BM_LoadPoints(benchmark::State& state) {
    app();
    project();   // the files are written before the clock runs
    auto& m = pointManager_t::instance();
    measure(state, m, [&] { m.loadProject(project().dir.path()); },
            [&] { return m.points().size() == size_t(pointCount); });
    m.clearPoints();
}

void BM_LoadObjects(benchmark::State& state) {
    app();
    project();
    auto& m = objectManager_t::instance();
    measure(state, m, [&] { m.loadProject(project().dir.path()); },
            [&] { return m.objects().size() == size_t(objectCount); });
    m.clearObjects();
}

void BM_ImportPointsCsv(benchmark::State& state) {
    app();
    project();
    auto& m = pointManager_t::instance();
    // A project of its own, so the import's save does not touch the load's file.
    static QTemporaryDir target;
    m.loadProject(target.path());
    runMeasured(m, [] {});
    const QString csv = project().dir.filePath(QStringLiteral("import.csv"));
    measure(state, m, [&] { m.importPoints(csv, true); },
            [&] { return m.points().size() == size_t(csvLines) && m.importErrors().isEmpty(); });
    m.clearPoints();
}

}

BENCHMARK(BM_LoadPoints)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LoadObjects)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ImportPointsCsv)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
