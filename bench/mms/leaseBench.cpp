// Lease data at a realistic size: 30,000 blocks and 20,000 pipeline segments,
// read from the source files (with the datum conversion) and from the caches,
// and 1,000 range queries over them.

#include <lxmms0/mmsParser.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

// The grid of 200 by 150 makes 30,000 blocks. They cover 10 degrees of longitude (200 x 0.05) and
// 3.75 degrees of latitude (150 x 0.025).
constexpr int blockColumns = 200, blockRows = 150;   // 30,000 blocks of 0.05 x 0.025 degrees
constexpr int pipelineCount = 20000;
constexpr double west = -97.0, south = 26.0, width = 0.05, height = 0.025;

void writeFile(const QString& path, const std::string& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Without its files the benchmarks cannot run, so a failed open ends the process.
    if (!f.open(QIODevice::WriteOnly))
        std::abort();
    f.write(text.data(), qint64(text.size()));
}

std::string fixed(double v) {
    char buffer[32];
    // Coordinates are written in fixed notation with seven decimals.
    std::snprintf(buffer, sizeof buffer, "%.7f", v);
    return buffer;
}

// The generated folder, made once with the sources and both caches.
const QTemporaryDir& dataset() {
    static QTemporaryDir dir;
    // made becomes true only after both parses succeed. Any failure aborts, so later calls return
    // the finished folder.
    static bool made = false;
    if (made)
        return dir;
    std::string data, gen;
    const std::string gap = "     ";
    for (int i = 0; i < blockColumns * blockRows; ++i) {
        // Each record carries the number i+1 and quoted fields built from i/1000 and i%1000. For
        // example, i = 1234 gives 1235, "G1" and "234".
        data += std::to_string(i + 1) + "\n\"G" + std::to_string(i / 1000) + "\"\n-\n\"" + std::to_string(i % 1000) +
                "\"\n-\n\"GB\"\n";
        // For i = 201 (column 1, row 1) this gives x = -96.95 and y = 26.025. The centre line is
        // followed by five corners, with the first repeated to close the ring, and then END.
        const double x = west + (i % blockColumns) * width, y = south + (i / blockColumns) * height;
        gen += gap + std::to_string(i) + gap + fixed(x + width / 2) + gap + fixed(y + height / 2) + "\n";
        for (auto [dx, dy] : {std::pair{0., 0.}, {width, 0.}, {width, height}, {0., height}, {0., 0.}})
            gen += gap + fixed(x + dx) + gap + fixed(y + dy) + "\n";
        gen += "END\n";
    }
    writeFile(dir.filePath("Blocks/blocks.data"), data);
    writeFile(dir.filePath("Blocks/blocks.gen"), gen);

    std::string dat, arcs;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> lon(west, west + blockColumns * width), lat(south, south + blockRows * height);
    for (int i = 0; i < pipelineCount; ++i) {
        dat += std::to_string(i) + "@" + std::to_string(100000 + i) + "@OIL@8@ACT@Q1@Q2@GB@1@A@GB@2@2020\n";
        arcs += std::to_string(i) + "\n";
        double x = lon(random), y = lat(random);
        // Each pipeline has four vertices, stepping 0.01 in longitude and 0.005 in latitude from a
        // random start. A line can therefore reach up to 0.03 and 0.015 degrees past the area's
        // edge.
        for (int v = 0; v < 4; ++v, x += 0.01, y += 0.005)
            arcs += fixed(x) + "," + fixed(y) + "\n";
        arcs += "END\n";
    }
    writeFile(dir.filePath("Pipelines/ppl_arc.dat"), dat);
    writeFile(dir.filePath("Pipelines/ppl_arc.gen"), arcs);
    // The platform file is written empty.
    writeFile(dir.filePath("Platforms/Platloc.dat"), "");
    lxmms::mmsParser_t parser;
    // Parsing once here, before any timing, produces the caches that BM_FromCaches and
    // BM_RangeQueries read.
    if (!parser.parseBlocks(dir.path().toStdString(), true) || !parser.parsePipelines(dir.path().toStdString(), true))
        std::abort();
    made = true;
    return dir;
}

void BM_FromSource(benchmark::State& state) {
    const std::string dir = dataset().path().toStdString();
    for (auto _ : state) {
        lxmms::mmsParser_t parser;
        // The && skips the pipeline parse whenever the block parse fails.
        benchmark::DoNotOptimize(parser.parseBlocks(dir, true) && parser.parsePipelines(dir, true));
    }
}
BENCHMARK(BM_FromSource)->Unit(benchmark::kMillisecond);

void BM_FromCaches(benchmark::State& state) {
    const std::string dir = dataset().path().toStdString();
    for (auto _ : state) {
        lxmms::mmsParser_t parser;
        benchmark::DoNotOptimize(parser.parseMergedBlocks(dir) && parser.parseMergedPipelines(dir));
    }
}
BENCHMARK(BM_FromCaches)->Unit(benchmark::kMillisecond);

// 1,000 queries of 5 km round random positions in the area, blocks and pipelines.
void BM_RangeQueries(benchmark::State& state) {
    const std::string dir = dataset().path().toStdString();
    lxmms::mmsParser_t parser;
    parser.parseMergedBlocks(dir);
    parser.parseMergedPipelines(dir);
    std::mt19937 random(11);
    // Query centres are drawn in radians over the same area as the generated data.
    constexpr double degree = 3.141592653589793 / 180;
    std::uniform_real_distribution<double> lon(west * degree, (west + blockColumns * width) * degree),
        lat(south * degree, (south + blockRows * height) * degree);
    std::vector<lxgeodesy::coordLL_t> centres;
    for (int i = 0; i < 1000; ++i)
        centres.emplace_back(lon(random), lat(random));
    std::size_t found = 0;
    for (auto _ : state) {
        for (const auto& centre : centres)
            found += parser.blocks(5000, centre).size() + parser.pipelines(5000, centre).size();
    }
    // This gives the average number of records per query across all iterations and all 1,000
    // centres.
    state.counters["records/query"] = double(found) / double(state.iterations() * centres.size());
}
BENCHMARK(BM_RangeQueries)->Unit(benchmark::kMillisecond);

}  // namespace
