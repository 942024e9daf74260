// Repaint cost of graph sets stacked in a 1280x800 image: 8 roll graphs of N
// samples each, the TSS set (3 graphs) and the receiver's quality-control
// graphs (2), and, in the same run, a bare QPainter loop that fills the
// same backgrounds and draws the same column spans precomputed. The roll set
// is also repainted on the clock, a new sample per graph before each repaint.
// Counters: graph_ms and bare_ms per repaint of a whole set, and their ratio.
#include <vorn-gui-tss1/tssGraphSet.h>

#include <vorn-common-qt-gui1/deviceGraphSet.h>
#include <vorn-common-qt-gui1/rollGraph.h>
#include <vorn-common-qt-gui1/stdQcGraphsView.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "graphBench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication instance(argc, argv);
    return instance;
}

constexpr int graphCount = 8, width = 1280, height = 800;

double value(int i) {
    if (i % 1000 > 950)
        return std::numeric_limits<double>::quiet_NaN();   // a gap now and then
    return 3.0 * std::sin(i * 0.05) + 0.5 * std::sin(i * 1.7);
}

// The spans the graph draws, computed the plain way for the bare loop.
std::vector<QLine> columnSpans(int samples, const QRect& plot) {
    std::vector<float> mn(size_t(plot.width()), 1e30f), mx(size_t(plot.width()), -1e30f);
    for (int i = 0; i < samples; ++i) {
        const double v = value(i);
        if (std::isnan(v))
            continue;
        const int c = std::min(int(double(i + 1) * plot.width() / samples), plot.width() - 1);
        mn[size_t(c)] = std::min(mn[size_t(c)], float(v));
        mx[size_t(c)] = std::max(mx[size_t(c)], float(v));
    }
    std::vector<QLine> lines;
    auto row = [&](float v) { return plot.top() + int(std::lround((4.0 - v) / 8.0 * (plot.height() - 1))); };
    for (int c = 0; c < plot.width(); ++c)
        if (mn[size_t(c)] <= mx[size_t(c)])
            lines.emplace_back(plot.left() + c, row(mx[size_t(c)]), plot.left() + c, row(mn[size_t(c)]));
    return lines;
}

// Fills the graphs with the same samples, repaints them stacked at 1280x800
// against the bare loop, and reports both times and their ratio. With
// `ticking`, each graph takes one more sample before each repaint, as on the
// console's clock.
void measureRepaint(benchmark::State& state, const std::vector<vorn_common_qt_gui::deviceGraph_t*>& graphs,
                    bool ticking = false) {
    const int samples = int(state.range(0));
    const int count = int(graphs.size()), graphHeight = height / count;
    for (vorn_common_qt_gui::deviceGraph_t* graph : graphs) {
        graph->setCapacity(samples);
        graph->setFixedRange(-4, 4);
        for (int i = 0; i < samples; ++i)
            graph->addSample(1.7e9 + i, value(i));
    }
    const QRect first(0, 0, width, graphHeight);
    const std::vector<QLine> spans = columnSpans(samples, vorn_common_qt_gui::deviceGraph_t::plotRect(first));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    const QPalette palette = graphs[0]->palette();

    double graphTotal = 0, bareTotal = 0;
    QElapsedTimer timer;
    int next = samples;
    for (auto _ : state) {
        timer.start();
        if (ticking) {
            for (vorn_common_qt_gui::deviceGraph_t* graph : graphs)
                graph->addSample(1.7e9 + next, value(next));
            ++next;
        }
        {
            QPainter p(&image);
            for (int g = 0; g < count; ++g)
                graphs[size_t(g)]->paint(p, QRect(0, g * graphHeight, width, graphHeight));
        }
        graphTotal += timer.nsecsElapsed() / 1e6;
        timer.start();
        {
            QPainter p(&image);
            for (int g = 0; g < count; ++g) {
                const QRect area(0, g * graphHeight, width, graphHeight);
                p.fillRect(area, palette.window());
                p.fillRect(vorn_common_qt_gui::deviceGraph_t::plotRect(area), palette.base());
                p.save();
                p.translate(0, g * graphHeight);
                p.setPen(QPen(palette.color(QPalette::Highlight), 0));
                p.drawLines(spans.data(), int(spans.size()));
                p.restore();
            }
        }
        bareTotal += timer.nsecsElapsed() / 1e6;
        benchmark::DoNotOptimize(image.constBits());
    }
    const double n = double(state.iterations());
    state.counters["graph_ms"] = graphTotal / n;
    state.counters["bare_ms"] = bareTotal / n;
    state.counters["ratio"] = graphTotal / bareTotal;
}

// Eight roll graphs, repainted as they are or on the clock.
void rollGraphs(benchmark::State& state, bool ticking) {
    app();
    std::vector<std::unique_ptr<vorn_common_qt_gui::rollGraph_t>> owned;
    std::vector<vorn_common_qt_gui::deviceGraph_t*> graphs;
    for (int g = 0; g < graphCount; ++g) {
        owned.push_back(std::make_unique<vorn_common_qt_gui::rollGraph_t>());
        graphs.push_back(owned.back().get());
    }
    measureRepaint(state, graphs, ticking);
}

void GraphSetRepaint(benchmark::State& state) { rollGraphs(state, false); }
// The same graphs on the clock: one new sample each before every repaint.
void GraphSetTickRepaint(benchmark::State& state) { rollGraphs(state, true); }

// The TSS device's roll, pitch and heave graphs.
void TssGraphSetRepaint(benchmark::State& state) {
    app();
    vorn_common_qt_gui::tssGraphSet_t set;
    measureRepaint(state, {set.graphs().begin(), set.graphs().end()});
}

// The GNSS receiver's quality-control graphs, HDOP and age.
void ReceiverQcGraphsRepaint(benchmark::State& state) {
    app();
    vorn_common_qt_gui::stdQcGraphsView_t view;
    const auto& graphs = view.graphSet()->graphs();
    measureRepaint(state, {graphs.begin(), graphs.end()});
}

}

BENCHMARK(GraphSetRepaint)->Arg(3600)->Arg(86400)->Unit(benchmark::kMillisecond);
BENCHMARK(GraphSetTickRepaint)->Arg(3600)->Arg(86400)->Unit(benchmark::kMillisecond);
BENCHMARK(TssGraphSetRepaint)->Arg(3600)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceiverQcGraphsRepaint)->Arg(3600)->Unit(benchmark::kMillisecond);
