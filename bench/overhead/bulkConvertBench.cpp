// Bulk conversion of a large tab-delimited file (latitude, longitude, label)
// from WGS84 into UTM 15N with output on, beside the cs2cs process converting
// the same file in the same run; and the GUI thread's longest stall while the
// converted points are imported, beside a points CSV import of the same size.

#include <hestrel-overhead1/convertThread.h>
#include <hestrel-overhead1/pointManager.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {

using namespace hestrel::overhead;

constexpr int convertLines = 1000000;
constexpr int importLines = 100000;

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "bulk_convert_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* a = new QCoreApplication(argc, argv);
    return *a;
}

// Positions over the Gulf of Mexico, in UTM zone 15N's reach.
double latDeg(int i) { return 24.0 + 6.0 * (i % 997) / 997.0; }
double lonDeg(int i) { return -98.0 + 12.0 * (i % 1009) / 1009.0; }

struct files_t {
    QTemporaryDir dir;
    QString convert = dir.filePath(QStringLiteral("convert.tdf"));
    QString import = dir.filePath(QStringLiteral("import.tdf"));
    QString csv = dir.filePath(QStringLiteral("import.csv"));
    files_t() {
        write(convert, convertLines, [](int i) {
            return QByteArray::number(latDeg(i), 'f', 9) + '\t' + QByteArray::number(lonDeg(i), 'f', 9) + "\tL" +
                   QByteArray::number(i) + '\n';
        });
        write(import, importLines, [](int i) {
            return QByteArray::number(latDeg(i), 'f', 9) + '\t' + QByteArray::number(lonDeg(i), 'f', 9) + '\n';
        });
        write(csv, importLines, [](int i) {
            return "C" + QByteArray::number(i) + "," + QByteArray::number(latDeg(i), 'f', 9) + "," +
                   QByteArray::number(lonDeg(i), 'f', 9) + ",7,1,25.00,0,0.00,0.00\n";
        });
    }
    template <class Line> static void write(const QString& path, int lines, Line line) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        QByteArray chunk;
        for (int i = 0; i < lines; ++i) {
            chunk += line(i);
            if (chunk.size() > (1 << 20)) {
                f.write(chunk);
                chunk.clear();
            }
        }
        f.write(chunk);
    }
};

files_t& files() {
    static files_t* f = new files_t;
    return *f;
}

void BM_BulkConvertBesideCs2cs(benchmark::State& state) {
    app();
    files();   // written before the clock runs
    const QString ours = files().dir.filePath(QStringLiteral("ours.tdf")),
                  theirs = files().dir.filePath(QStringLiteral("cs2cs.txt"));
    double oursSeconds = 0, cs2csSeconds = 0;
    for (auto _ : state) {
        convertThread_t thread;
        QElapsedTimer clock;
        clock.start();
        thread.setJob(files().convert, ours, true, false);
        thread.start();
        thread.wait();
        oursSeconds += clock.nsecsElapsed() / 1e9;
        if (!thread.errors().isEmpty())
            state.SkipWithError("conversion reported errors");

        QProcess cs2cs;
        cs2cs.setStandardInputFile(files().convert);
        cs2cs.setStandardOutputFile(theirs);
        clock.restart();
        cs2cs.start(QStringLiteral("cs2cs"), {"-f", "%.3f", "EPSG:4326", "EPSG:32615"});
        if (!cs2cs.waitForFinished(-1) || cs2cs.exitCode() != 0)
            state.SkipWithError("cs2cs did not run");
        cs2csSeconds += clock.nsecsElapsed() / 1e9;
    }
    const double runs = double(state.iterations());
    state.counters["ours_lines_per_s"] = convertLines * runs / oursSeconds;
    state.counters["cs2cs_lines_per_s"] = convertLines * runs / cs2csSeconds;
    state.counters["ratio_to_cs2cs"] = cs2csSeconds / oursSeconds;   // goal: at least 0.8
}

// The GUI thread's part of an import: taking the worker's points into the
// list, saving and announcing them, as the page does after finished().
void BM_ImportConvertedPointsStall(benchmark::State& state) {
    app();
    files();
    auto& manager = pointManager_t::instance();
    static QTemporaryDir project;
    manager.loadProject(project.path());
    while (manager.isThreadRunning())
        QCoreApplication::processEvents();
    convertThread_t thread;
    const auto bulkImport = [&] {
        manager.clearPoints();
        thread.setJob(files().import, QString(), false, true);
        thread.start();
        thread.wait();
        if (thread.points().size() != size_t(importLines))
            state.SkipWithError("incomplete conversion");
        QElapsedTimer clock;
        clock.start();
        manager.takePoints(thread.takePoints(), thread.repeatedNames());
        manager.savePoints();
        manager.triggerSignal();
        return clock.nsecsElapsed() / 1e6;
    };
    // The points CSV import of the same size: its longest single step.
    const auto csvImport = [&] {
        manager.clearPoints();
        QElapsedTimer clock;
        clock.start();
        manager.importPoints(files().csv, true);
        double longest = clock.nsecsElapsed() / 1e6;
        while (manager.isThreadRunning()) {
            clock.restart();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            longest = std::max(longest, clock.nsecsElapsed() / 1e6);
            QThread::yieldCurrentThread();
        }
        return longest;
    };
    // One untimed round of each: the first save of a run pays for warming up
    // the file and text machinery, which is no part of either import.
    bulkImport();
    csvImport();
    double bulkStall = 0, csvStall = 0;
    bool bulkFirst = true;
    for (auto _ : state) {
        // Each goes first every other round, so that neither pays for a cold start alone.
        if (bulkFirst) {
            bulkStall = std::max(bulkStall, bulkImport());
            csvStall = std::max(csvStall, csvImport());
        } else {
            csvStall = std::max(csvStall, csvImport());
            bulkStall = std::max(bulkStall, bulkImport());
        }
        if (manager.points().size() != size_t(importLines))
            state.SkipWithError("incomplete import");
        bulkFirst = !bulkFirst;
        manager.clearPoints();
    }
    state.counters["bulk_gui_stall_ms"] = bulkStall;
    state.counters["csv_gui_stall_ms"] = csvStall;
    state.counters["stall_ratio_to_csv"] = bulkStall / csvStall;   // goal: at most 1
}

}

BENCHMARK(BM_BulkConvertBesideCs2cs)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_ImportConvertedPointsStall)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();
