// A project of 100,000 survey points with the overhead window built as dravel
// builds it (main map, current-point, points and every other page): loading
// the points, importing them from a CSV file and from a bulk conversion,
// clearing them ("Delete All" and Apply in the points page, and the manager's
// clear) and switching to another project. Each is run beside the same
// operation with nothing listening (no window), in the same round, and
// reports:
//   stall_ms   the longest time the GUI thread did not come back to its event
//              loop (a 1 ms timer's longest gap; goal: at most 50 ms), and
//              stall_cpu_ms the most processor time the thread took between
//              two ticks (what the stall is when the machine is not shared);
//   whole_ms   from the start until the GUI thread has nothing left to do
//              (it stayed idle for 30 ms), beside bare_ms, the same without
//              the window; x_bare is their ratio (goal for the load: at most 2);
//   peak_mb    the process's peak resident memory after the round.

#include "benchApplication.h"

#include <hestrel-overhead1/convertThread.h>
#include <hestrel-overhead1/dlgBulkConvert.h>
#include <hestrel-overhead1/dlgOverhead.h>
#include <hestrel-overhead1/dlgPoints.h>
#include <hestrel-overhead1/mainMap.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/pointItem.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/projectManager.h>

#include <hestrel1/context.h>
#include <lxgeoview2/layer.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/view.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <memory>

using namespace hestrel::overhead;

namespace {

// 100,000, or DRAVEL_BENCH_POINTS (to see the growth).
const int pointCount = [] {
    const int n = qEnvironmentVariableIntValue("DRAVEL_BENCH_POINTS");
    return n > 0 ? n : 100000;
}();

// Every question answered yes, nothing shown.
struct silentPrompts_t : operatorPrompts_t {
    silentPrompts_t() { install(this); }
    ~silentPrompts_t() override { install(nullptr); }
    void warning(const QString&, const QString&) override {}
    void information(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return true; }
    answer_t askYesNoCancel(const QString&, const QString&) override { return yes; }
};

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// Positions over the Gulf of Mexico, in UTM zone 15N's reach.
double latDeg(int i) { return 24.0 + 6.0 * (i % 997) / 997.0; }
double lonDeg(int i) { return -98.0 + 12.0 * (i % 1009) / 1009.0; }

// Two projects: "Survey" with the points file, "Empty" without points; a
// points CSV file and a bulk-conversion file of the same points. Whatever
// saves the points works on a copy of the survey's file in "Scratch".
struct files_t {
    QTemporaryDir dir;
    QString projects = dir.filePath(QStringLiteral("projects"));
    QString survey = projects + QStringLiteral("/Survey/");
    QString scratch = projects + QStringLiteral("/Scratch/");
    QByteArray points;
    QString csv = dir.filePath(QStringLiteral("points.csv"));
    QString tdf = dir.filePath(QStringLiteral("points.tdf"));
    files_t() {
        for (const char* name : {"Survey", "Empty", "Scratch"}) {
            QDir().mkpath(projects + '/' + name);
            writeFile(projects + '/' + name + "/ProjectInfo.ini", "project_client_name=Bench\n");
        }
        QByteArray csvText, tdfText;
        for (int i = 0; i < pointCount; ++i) {
            const QByteArray k = "point_" + QByteArray::number(i) + "_";
            points += k + "name=P" + QByteArray::number(i) + "\n" + k + "lat=" +
                      QByteArray::number(latDeg(i) * M_PI / 180, 'f', 12) + "\n" + k + "lon=" +
                      QByteArray::number(lonDeg(i) * M_PI / 180, 'f', 12) + "\n" + k + "type=Wellhead\n" + k +
                      "visible=true\n" + k + "watch_circle=25.00\n" + k + "joined_point=false\n";
            const QByteArray lat = QByteArray::number(latDeg(i), 'f', 9), lon = QByteArray::number(lonDeg(i), 'f', 9);
            csvText += "C" + QByteArray::number(i) + "," + lat + "," + lon + ",7,1,25.00,0,0.00,0.00\n";
            tdfText += lat + '\t' + lon + '\n';
        }
        writeFile(survey + "points.ini", points);
        writeFile(csv, csvText);
        writeFile(tdf, tdfText);
    }
};

files_t& files() {
    static files_t* f = new files_t;
    return *f;
}

double threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e9 + t.tv_nsec;
}

double peakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// Watches the GUI thread with a 1 ms timer while `start` runs and the event
// loop turns, until `done` holds and the thread has stayed idle 30 ms.
struct measured_t {
    double stallMs = 0;
    double wholeMs = 0;
    double stallCpuMs = 0;
};

measured_t measure(const std::function<void()>& start, const std::function<bool()>& done) {
    QElapsedTimer clock;
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    double last = 0, lastCpu = threadCpuNs(), lastBusy = 0, longest = 0, longestCpu = 0;
    bool started = false;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double now = clock.nsecsElapsed() / 1e6, cpu = threadCpuNs();
        longest = std::max(longest, now - last);
        longestCpu = std::max(longestCpu, (cpu - lastCpu) / 1e6);
        if (cpu - lastCpu > 300e3)   // more than the tick's own work
            lastBusy = now;
        last = now;
        lastCpu = cpu;
        if (started && now - lastBusy > 30 && done())
            loop.quit();
    });
    clock.start();
    tick.start();
    // The start itself runs inside the loop, so that the timer sees it too.
    QTimer::singleShot(0, [&] {
        start();
        started = true;
        const double now = clock.nsecsElapsed() / 1e6, cpu = threadCpuNs();
        longest = std::max(longest, now - last);
        longestCpu = std::max(longestCpu, (cpu - lastCpu) / 1e6);
        lastBusy = now;
    });
    loop.exec();
    return {longest, lastBusy, longestCpu};
}

bool managerIdle() {
    const pointManager_t& m = pointManager_t::instance();
    return !m.isThreadRunning() && !m.isWriting();
}

// The overhead window as dravel builds it, on the projects above.
struct window_t {
    std::unique_ptr<hestrel::context_t> context;
    std::unique_ptr<dlgOverhead_t> window;
    window_t() {
        context = std::make_unique<hestrel::context_t>(4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy");
        context->stopClock();
        window = std::make_unique<dlgOverhead_t>(context.get(), nullptr);
    }
    dlgPoints_t* pointsPage() const { return window->findChild<dlgPoints_t*>(); }
    // The main map's items of points, over all its background layers.
    size_t pointItems() const {
        size_t n = 0;
        auto* model = const_cast<lxgeoview::model_t*>(window->mainMap()->view()->model());
        for (lxgeoview::item_t* layer : model->rootLayer()->background()->children())
            for (lxgeoview::item_t* item : layer->children())
                n += dynamic_cast<pointItem_t*>(item) != nullptr;
        return n;
    }
};

struct round_t {
    measured_t bare, window;
};

void report(benchmark::State& state, const std::vector<round_t>& rounds) {
    measured_t bare{0, 1e300, 0}, window{0, 1e300, 0};
    for (const round_t& r : rounds) {
        bare.stallMs = std::max(bare.stallMs, r.bare.stallMs);
        bare.wholeMs = std::min(bare.wholeMs, r.bare.wholeMs);
        bare.stallCpuMs = std::max(bare.stallCpuMs, r.bare.stallCpuMs);
        window.stallMs = std::max(window.stallMs, r.window.stallMs);
        window.wholeMs = std::min(window.wholeMs, r.window.wholeMs);
        window.stallCpuMs = std::max(window.stallCpuMs, r.window.stallCpuMs);
    }
    state.counters["stall_ms"] = window.stallMs;
    state.counters["stall_cpu_ms"] = window.stallCpuMs;
    state.counters["bare_stall_cpu_ms"] = bare.stallCpuMs;
    state.counters["bare_stall_ms"] = bare.stallMs;
    state.counters["whole_ms"] = window.wholeMs;
    state.counters["bare_ms"] = bare.wholeMs;
    state.counters["x_bare"] = window.wholeMs / bare.wholeMs;
    state.counters["peak_mb"] = peakMb();
}

void loadSurvey() { pointManager_t::instance().loadProject(files().survey); }
// The survey's points from a fresh copy, for what saves them.
void loadScratch() {
    writeFile(files().scratch + "points.ini", files().points);
    pointManager_t::instance().loadProject(files().scratch);
}
bool surveyLoaded() { return managerIdle() && pointManager_t::instance().points().size() == size_t(pointCount); }

// Empties the list between rounds, untimed, and leaves the manager on the
// empty scratch project, where an import saves.
void reset() {
    QFile::remove(files().scratch + "points.ini");
    measure([] { pointManager_t::instance().loadProject(files().scratch); }, managerIdle);
}

// Each round runs the operation with nothing listening, then with the window
// built, so that neither meets a colder machine alone.
template <typename bare_t, typename windowed_t> void rounds(benchmark::State& state, bare_t bare, windowed_t windowed) {
    ensureApplication();
    files();
    silentPrompts_t prompts;
    std::vector<round_t> all;
    reset();
    for (auto _ : state) {
        round_t r;
        r.bare = bare();
        reset();
        {
            window_t w;
            r.window = windowed(w);
        }
        reset();
        all.push_back(r);
    }
    report(state, all);
}

void BM_LoadPoints(benchmark::State& state) {
    rounds(state, [] { return measure(loadSurvey, surveyLoaded); },
           [](window_t& w) {
               auto m = measure(loadSurvey, [&] { return surveyLoaded() && w.pointItems() == size_t(pointCount); });
               return m;
           });
}

void importCsv() { pointManager_t::instance().importPoints(files().csv, true); }
bool csvImported() {
    return managerIdle() && pointManager_t::instance().points().size() == size_t(pointCount) &&
           pointManager_t::instance().points().front()->name() == QLatin1String("C0");
}

void BM_ImportPointsCsv(benchmark::State& state) {
    rounds(state, [] { return measure(importCsv, csvImported); },
           [](window_t& w) {
               return measure(importCsv, [&] { return csvImported() && w.pointItems() == size_t(pointCount); });
           });
}

// The "Bulk Convert" page, importing every converted line as a point.
struct bulkPage_t {
    dlgBulkConvert_t page{nullptr, nullptr};
    bulkPage_t() {
        page.findChild<QLineEdit*>(QStringLiteral("sourceLineEdit"))->setText(files().tdf);
        page.findChild<QComboBox*>(QStringLiteral("importCombo"))->setCurrentIndex(1);
        page.findChild<QComboBox*>(QStringLiteral("outputCombo"))->setCurrentIndex(0);
    }
    void convert() {
        for (QPushButton* b : page.findChildren<QPushButton*>())
            if (b->text() == QLatin1String("Convert"))
                b->click();
    }
    bool imported() const {
        return !page.thread()->isRunning() && managerIdle() &&
               pointManager_t::instance().points().size() == size_t(pointCount);
    }
};

void BM_ImportBulkConverted(benchmark::State& state) {
    rounds(state,
           [] {
               bulkPage_t bulk;
               return measure([&] { bulk.convert(); }, [&] { return bulk.imported(); });
           },
           [](window_t& w) {
               bulkPage_t bulk;
               return measure([&] { bulk.convert(); },
                              [&] { return bulk.imported() && w.pointItems() == size_t(pointCount); });
           });
}

// The manager's clear (a reload or a "clear first" import) and its announcement.
void BM_ClearPoints(benchmark::State& state) {
    auto clear = [] {
        pointManager_t::instance().clearPoints();
        pointManager_t::instance().triggerSignal();
    };
    rounds(state,
           [&] {
               measure(loadSurvey, surveyLoaded);
               return measure(clear, managerIdle);
           },
           [&](window_t& w) {
               measure(loadSurvey, [&] { return surveyLoaded() && w.pointItems() == size_t(pointCount); });
               return measure(clear, [&] { return managerIdle() && w.pointItems() == 0; });
           });
}

// "Delete All" and Apply in the points page; beside it the manager's clear.
void BM_DeleteAllInThePointsPage(benchmark::State& state) {
    rounds(state,
           [] {
               measure(loadScratch, surveyLoaded);
               return measure(
                   [] {
                       pointManager_t::instance().clearPoints();
                       pointManager_t::instance().savePoints();
                       pointManager_t::instance().triggerSignal();
                   },
                   managerIdle);
           },
           [](window_t& w) {
               measure(loadScratch, [&] { return surveyLoaded() && w.pointItems() == size_t(pointCount); });
               dlgPoints_t* page = w.pointsPage();
               page->show();
               measure([] {}, [] { return true; });   // the page fills its list
               auto m = measure(
                   [&] {
                       // Two clicks, 50 ms apart.
                       page->findChild<QPushButton*>(QStringLiteral("deleteAllButton"))->click();
                       QTimer::singleShot(50, page, [page] {
                           page->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                               ->button(QDialogButtonBox::Apply)
                               ->click();
                       });
                   },
                   [&] { return managerIdle() && pointManager_t::instance().points().empty() && w.pointItems() == 0; });
               page->hide();
               return m;
           });
}

// From the survey project to the empty one, as the operator selects it; beside
// it the managers' own project change with nothing listening.
void BM_SwitchAwayFromProject(benchmark::State& state) {
    ensureApplication();   // before the first manager, when run alone
    projectManager_t& projects = projectManager_t::instance();
    // The backups each selection takes go into the benchmark's own folder.
    projects.setDataDir(files().dir.filePath(QStringLiteral("data")));
    rounds(state,
           [] {
               measure(loadSurvey, surveyLoaded);
               return measure([] { pointManager_t::instance().loadProject(files().projects + "/Empty"); },
                              [] { return managerIdle() && pointManager_t::instance().points().empty(); });
           },
           [&](window_t& w) {
               projects.setProjectsDir(files().projects);
               measure([&] { projects.setCurrentProject(QStringLiteral("Survey")); },
                       [&] { return surveyLoaded() && w.pointItems() == size_t(pointCount); });
               auto m = measure([&] { projects.setCurrentProject(QStringLiteral("Empty")); },
                                [&] { return managerIdle() && pointManager_t::instance().points().empty() &&
                                             w.pointItems() == 0; });
               return m;
           });
}

}

BENCHMARK(BM_LoadPoints)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ImportPointsCsv)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ImportBulkConverted)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ClearPoints)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DeleteAllInThePointsPage)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SwitchAwayFromProject)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
