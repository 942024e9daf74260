// Loading a large project's survey data, importing a large points CSV file and
// saving the points, with the longest stall of the GUI thread meanwhile: the
// start, the finishing step (taking the worker's results into the list; for an
// import also starting the save) and the save's copy of the list run on it.
//
// The import is timed whole, until its points file is written, beside a plain
// line split of the same file with the same checks and conversions (the
// baseline), and the ratio printed. The points file written is compared with
// the bytes a configuration store built entry by entry gives for the same list.

#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/pointType.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxconfig4/config.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>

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

// Runs `start` and then the event loop until the manager is idle (its file
// written); returns the longest time the GUI thread spent in one step, in
// milliseconds.
template <typename manager_t, typename start_t> double runMeasured(manager_t& m, start_t start) {
    QElapsedTimer step;
    step.start();
    start();
    double longest = step.nsecsElapsed() / 1e6;
    startStallMs = std::max(startStallMs, longest);
    while (m.isThreadRunning() || m.isWriting()) {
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

// The baseline: the same file split line by line into fields, every field
// checked and converted as the import does, the position into the raw datum.
double plainParseMs = 0;

void BM_PlainParse(benchmark::State& state) {
    app();
    project();
    const auto& geodetics = hestrel::geodetics::geodeticSettings_t::instance();
    QElapsedTimer t;
    double best = 1e300;
    for (auto _ : state) {
        t.start();
        QFile f(project().dir.filePath(QStringLiteral("import.csv")));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            state.SkipWithError("no file");
        int good = 0;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QList<QByteArray> f = line.split(',');
            if (f.size() != 9)
                continue;
            bool ok[8];
            const double lat = f[1].toDouble(&ok[0]), lon = f[2].toDouble(&ok[1]);
            const unsigned type = f[3].toUInt(&ok[2]), visible = f[4].toUInt(&ok[3]);
            const double watch = f[5].toDouble(&ok[4]), warn = f[7].toDouble(&ok[5]), alert = f[8].toDouble(&ok[6]);
            const unsigned joined = f[6].toUInt(&ok[7]);
            lxgeodesy::coordLL_t raw;
            if (std::all_of(ok, ok + 8, [](bool b) { return b; }) && std::fabs(lat) <= 90 && std::fabs(lon) <= 180 &&
                type <= pointUnknown && watch >= 0 && warn >= 0 && alert >= 0 && visible + joined < 3 &&
                geodetics.displayToRaw(lxgeodesy::coordLL_t(lon * M_PI / 180, lat * M_PI / 180), raw) &&
                !QString::fromUtf8(f[0]).isEmpty())
                ++good;
        }
        best = std::min(best, t.nsecsElapsed() / 1e6);
        if (good != csvLines)
            state.SkipWithError("lines refused");
    }
    plainParseMs = best;
}

// The file as a configuration store writes the list, entry by entry.
QByteArray pointsThroughAStore(const std::vector<point_t*>& points) {
    lxconfig::config_t config;
    unsigned i = 0;
    for (const point_t* p : points) {
        if (!corePoint_t::isValidPosition(p->position()))
            continue;
        const std::string prefix = "point_" + std::to_string(i++) + "_";
        config.setValue(prefix + "name", p->name());
        config.setValue(prefix + "lat", p->position().latitude, 12);
        config.setValue(prefix + "lon", p->position().longitude, 12);
        config.setValue(prefix + "type", pointTypeString(pointType_t(p->type())));
        config.setValue(prefix + "visible", p->isVisible());
        if (p->type() == pointNoGo) {
            config.setValue(prefix + "nogo_warn", p->noGoWarnDistance(), 2);
            config.setValue(prefix + "nogo_alert", p->noGoAlertDistance(), 2);
        } else {
            config.setValue(prefix + "watch_circle", p->watchCircle(), 2);
            config.setValue(prefix + "joined_point", p->joinedPoint());
        }
    }
    return QByteArray::fromStdString(config.toText());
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
    QElapsedTimer whole;
    double best = 1e300;
    measure(state, m, [&] { whole.start(); m.importPoints(csv, true); },
            [&] {
                best = std::min(best, whole.nsecsElapsed() / 1e6);
                return m.points().size() == size_t(csvLines) && m.importErrors().isEmpty();
            });
    state.counters["whole_ms"] = best;
    if (plainParseMs > 0)
        state.counters["x_plain_parse"] = best / plainParseMs;
    QFile written(QDir(target.path()).filePath(QStringLiteral("points.ini")));
    written.open(QIODevice::ReadOnly);
    state.counters["file_as_store"] = written.readAll() == pointsThroughAStore(m.points()) ? 1 : 0;
    m.clearPoints();
}

void BM_SavePoints(benchmark::State& state) {
    app();
    project();
    auto& m = pointManager_t::instance();
    m.loadProject(project().dir.path());
    runMeasured(m, [] {});
    // Writes the project's file again, with the list just loaded from it.
    measure(state, m, [&] { m.savePoints(); }, [&] { return m.points().size() == size_t(pointCount); });
    m.clearPoints();
}

}

BENCHMARK(BM_LoadPoints)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LoadObjects)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SavePoints)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ImportPointsCsv)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
