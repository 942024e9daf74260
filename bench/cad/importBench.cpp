// Importing a drawing of 100,000 entities, beside dxflib's bare parse of the
// same file: the model's share is the difference. The import's time includes
// freeing the model it made.
#include <lxcad-importer0/cadImporter.h>
#include <lxcad0/cadDb.h>

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QtGlobal>

#include <ctime>
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

constexpr int entityCount = 100000;

// Writes one DXF group as its code line followed by its value line.
void pair(std::ofstream& out, int code, const std::string& value) { out << code << '\n' << value << '\n'; }
// Uses the stream's default six significant digits. All coordinates written here are below 10,000,
// so they come out exact.
void pair(std::ofstream& out, int code, double value) { out << code << '\n' << value << '\n'; }

std::string layerName(int i)
{
    // "L" plus any int fits in 16 bytes.
    char name[16];
    std::snprintf(name, sizeof name, "L%d", i);
    return name;
}

// Lines, light polylines, circles, arcs, texts and block insertions on ten layers.
std::string writeDrawing()
{
    // One file per process: two benchmarks started together must not write each other's drawing.
    const std::string path =
        QDir::tempPath().toStdString() + "/lxcad-importer0_bench-" + std::to_string(getpid()) + ".dxf";
    std::ofstream out(path);
    pair(out, 0, "SECTION");
    pair(out, 2, "TABLES");
    pair(out, 0, "TABLE");
    pair(out, 2, "LTYPE");
    // DASHED gets a count of 2 and two pattern lengths. CONTINUOUS gets a count of 0 and no
    // pattern.
    for (const char* name : {"CONTINUOUS", "DASHED"}) {
        pair(out, 0, "LTYPE");
        pair(out, 2, name);
        pair(out, 70, "0");
        pair(out, 72, "65");
        pair(out, 73, name[0] == 'D' ? "2" : "0");
        if (name[0] == 'D') {
            pair(out, 49, 0.5);
            pair(out, 49, -0.25);
        }
    }
    pair(out, 0, "ENDTAB");
    pair(out, 0, "TABLE");
    pair(out, 2, "LAYER");
    for (int i = 0; i < 10; ++i) {
        pair(out, 0, "LAYER");
        pair(out, 2, layerName(i));
        pair(out, 70, "0");
        pair(out, 62, std::to_string(i + 1));
        pair(out, 6, i % 2 ? "DASHED" : "CONTINUOUS");
    }
    pair(out, 0, "ENDTAB");
    pair(out, 0, "ENDSEC");
    pair(out, 0, "SECTION");
    pair(out, 2, "BLOCKS");
    // Block MARK holds one circle of radius 1 on L0. Every INSERT entity places it.
    pair(out, 0, "BLOCK");
    pair(out, 2, "MARK");
    pair(out, 70, "0");
    pair(out, 10, 0.0);
    pair(out, 20, 0.0);
    pair(out, 0, "CIRCLE");
    pair(out, 8, "L0");
    pair(out, 10, 0.0);
    pair(out, 20, 0.0);
    pair(out, 40, 1.0);
    pair(out, 0, "ENDBLK");
    pair(out, 0, "ENDSEC");
    pair(out, 0, "SECTION");
    pair(out, 2, "ENTITIES");
    char handle[16];
    for (int i = 0; i < entityCount; ++i) {
        // The entities form a grid of 1000 per row, 10 units apart. For example, i = 12345 gives x
        // = 3450, y = 120.
        const double x = (i % 1000) * 10.0, y = (i / 1000) * 10.0;
        static const char* types[] = {"LINE", "LWPOLYLINE", "CIRCLE", "ARC", "TEXT", "INSERT"};
        // The types cycle every six. 100,000 = 6 × 16,666 + 4, so the first four types get 16,667
        // entities each and TEXT and INSERT get 16,666 each.
        const char* type = types[i % 6];
        pair(out, 0, type);
        // Hex handles run upward from 0x100, one for each entity, so no two are the same.
        std::snprintf(handle, sizeof handle, "%X", 0x100 + i);
        pair(out, 5, handle);
        pair(out, 8, layerName(i % 10));
        switch (i % 6) {
        case 0:
            pair(out, 10, x); pair(out, 20, y); pair(out, 11, x + 5); pair(out, 21, y + 5);
            break;
        case 1:
            // Five vertices, and flag 1 marks the polyline as closed.
            pair(out, 90, "5"); pair(out, 70, "1");
            for (int v = 0; v < 5; ++v) { pair(out, 10, x + v); pair(out, 20, y + (v % 2)); }
            break;
        case 2:
            pair(out, 10, x); pair(out, 20, y); pair(out, 40, 3.0);
            break;
        case 3:
            pair(out, 10, x); pair(out, 20, y); pair(out, 40, 3.0); pair(out, 50, 10.0); pair(out, 51, 200.0);
            break;
        case 4:
            pair(out, 10, x); pair(out, 20, y); pair(out, 40, 2.0); pair(out, 1, std::to_string(i).insert(0, "Survey mark "));
            break;
        default:
            pair(out, 2, "MARK"); pair(out, 10, x); pair(out, 20, y); pair(out, 41, 2.0); pair(out, 42, 2.0);
        }
    }
    pair(out, 0, "ENDSEC");
    pair(out, 0, "EOF");
    return path;
}

// The file is written when the object is built and removed in its destructor.
struct drawingFile_t {
    const std::string path = writeDrawing();
    ~drawingFile_t() { std::remove(path.c_str()); }
};

const std::string& drawing()
{
    // A static object, so the drawing is written once on first use and removed when the program
    // exits.
    static const drawingFile_t file;
    return file.path;
}

// Drops every Qt log message, so the importer's output does not add to the measured time.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

void dxflibParse(benchmark::State& state)
{
    for (auto _ : state) {
        DL_CreationAdapter adapter;
        DL_Dxf dxf;
        // The creation adapter does nothing with what it is handed, so this measures dxflib's
        // reading alone.
        benchmark::DoNotOptimize(dxf.in(drawing(), &adapter));
    }
}
BENCHMARK(dxflibParse)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void importDrawing(benchmark::State& state)
{
    qInstallMessageHandler(quiet);
    for (auto _ : state) {
        std::string errors;
        lxcad::cadDb_t* db = lxcad::importer::cadImporter_t().import(drawing(), errors, lxcad::distanceMetres);
        // Any reported error counts as a failure, even when a model was returned.
        if (!db || !errors.empty())
            state.SkipWithError(("import failed: " + errors).c_str());
        delete db;
    }
}
BENCHMARK(importDrawing)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// This thread's processor time: what other programs on the machine take
// from it does not count.
double threadSeconds()
{
    timespec t{};
    // CPU time of the calling thread only, in seconds and nanoseconds.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// Both in turn on the same file, so that both see the same machine load;
// reports the import's processor time as a multiple of the bare parse's.
void importOverParse(benchmark::State& state)
{
    qInstallMessageHandler(quiet);
    double parse = 0, import = 0;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        {
            DL_CreationAdapter adapter;
            DL_Dxf dxf;
            benchmark::DoNotOptimize(dxf.in(drawing(), &adapter));
        }
        const double t1 = threadSeconds();
        std::string errors;
        // The result is not checked here. importDrawing already reports failed imports.
        delete lxcad::importer::cadImporter_t().import(drawing(), errors, lxcad::distanceMetres);
        const double t2 = threadSeconds();
        parse += t1 - t0;
        import += t2 - t1;
    }
    // For example, a 0.2 s parse and a 0.5 s import give a ratio of 2.5.
    state.counters["ratio"] = import / parse;
}
BENCHMARK(importOverParse)->Unit(benchmark::kMillisecond)->MinTime(6.0);

}
