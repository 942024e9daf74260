// One million data items from the engine host (run as its own process, as in
// service) to one console, against a bare baseline: the same frames written
// through a socket pair and cut by the same frame reader, with no engine and
// no models. Then the latency from a replayed line's arrival at the engine to
// the console model holding its value, at 10,000 items per second.
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/remoteDevice.h>

#include <vorn-codec/linkFrame.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using vorn_common_qt::remoteController_t;

namespace {
constexpr quint64 itemsPerRun = 1000000;
double bareRate = 0, linkRate = 0;
const char* const gga = "$GPGGA,120000.00,2800.0000,N,09100.0000,W,4,12,0.8,10.0,M,-25.0,M,,*6A";
const char* const hdt = "$GPHDT,123.4,T*31";

struct engine_t {
    QTemporaryDir dir;
    QProcess process;
    QString socket;
    // A replay of bursts of `lines` copies of one sentence, every `interval` seconds.
    bool start(const char* sentence, int lines, double interval)
    {
        socket = dir.filePath(QStringLiteral("run/engine.sock"));
        QFile replay(dir.filePath(QStringLiteral("replay.nmea")));
        QFile cfg(dir.filePath(QStringLiteral("engine.cnf")));
        if (!replay.open(QIODevice::WriteOnly) || !cfg.open(QIODevice::WriteOnly))
            return false;
        for (int i = 0; i < lines; ++i)
            replay.write(QByteArray(sentence) + "\n");
        replay.write("\n");
        replay.close();
        cfg.write(QStringLiteral("socket=%1\nport_1_type=rovan\nport_1_input=replay\nport_1_file=replay.nmea\n"
                                 "port_1_interval=%2\n")
                      .arg(socket)
                      .arg(interval)
                      .toUtf8());
        cfg.close();
        process.start(QStringLiteral(VORND_PATH), {cfg.fileName()});
        return process.waitForStarted(10000);
    }
    ~engine_t()
    {
        process.terminate();
        process.waitForFinished(10000);
    }
};

// The engine stamps items with the system clock in microseconds; the
// latency is read on the same clock at full resolution.
double nowSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void engineToConsole(benchmark::State& state)
{
    for (auto _ : state) {
        engine_t engine;
        if (!engine.start(gga, 250, 0)) {
            state.SkipWithError("vornd did not start");
            return;
        }
        remoteController_t controller;
        controller.connectToEngine(engine.socket);
        waitUntil([&] { return controller.dataItemsDelivered() > 0; }, 20000);
        const quint64 first = controller.dataItemsDelivered();
        QElapsedTimer t;
        t.start();
        waitUntil([&] { return controller.dataItemsDelivered() >= first + itemsPerRun; }, 120000);
        const double seconds = t.nsecsElapsed() / 1e9;
        const quint64 got = controller.dataItemsDelivered() - first;
        state.SetIterationTime(seconds);
        state.counters["items/s"] = linkRate = double(got) / seconds;
    }
}

// The same frames (a position item's bytes) through a socket pair and the frame reader.
void bareFrames(benchmark::State& state)
{
    const std::vector<uint8_t> item(54, 0x5a);
    std::vector<uint8_t> batch;
    for (int i = 0; i < 1000; ++i)
        vorn::link::appendFrame(batch, vorn::link::frameDataItem, 1, item.data(), item.size());
    for (auto _ : state) {
        int sv[2];
        socketpair(AF_UNIX, SOCK_STREAM, 0, sv);
        std::thread writer([&] {
            for (quint64 n = 0; n < itemsPerRun; n += 1000) {
                size_t off = 0;
                while (off < batch.size()) {
                    const ssize_t w = ::write(sv[0], batch.data() + off, batch.size() - off);
                    if (w <= 0)
                        return;
                    off += size_t(w);
                }
            }
        });
        QElapsedTimer t;
        t.start();
        vorn::link::frameReader_t reader;
        vorn::link::frame_t f;
        quint64 got = 0;
        uint8_t buf[65536];
        while (got < itemsPerRun) {
            const ssize_t r = ::read(sv[1], buf, sizeof buf);
            if (r <= 0)
                break;
            reader.feed(buf, size_t(r));
            while (reader.next(f) == vorn::link::frameReader_t::gotFrame)
                ++got;
        }
        const double seconds = t.nsecsElapsed() / 1e9;
        writer.join();
        ::close(sv[0]);
        ::close(sv[1]);
        state.SetIterationTime(seconds);
        state.counters["items/s"] = bareRate = double(got) / seconds;
    }
}

void lineToModel(benchmark::State& state)
{
    for (auto _ : state) {
        engine_t engine;
        // Twelve heading sentences a millisecond, of which the engine loop's
        // timer keeps about 850 bursts a second: some 10,000 items per second.
        if (!engine.start(hdt, 12, 0.001)) {
            state.SkipWithError("vornd did not start");
            return;
        }
        remoteController_t controller;
        std::vector<double> latencies;
        QObject::connect(&controller, &remoteController_t::engineDataProcessed, [&] {
            if (auto* gnss = controller.device(1); gnss && gnss->heading().valid)
                latencies.push_back((nowSeconds() - gnss->heading().time) * 1000.0);
        });
        controller.connectToEngine(engine.socket);
        waitUntil([&] { return controller.dataItemsDelivered() > 0; }, 20000);
        latencies.clear();
        const quint64 first = controller.dataItemsDelivered();
        QElapsedTimer t;
        t.start();
        waitUntil([] { return false; }, 5000);
        const double rate = double(controller.dataItemsDelivered() - first) / (t.nsecsElapsed() / 1e9);
        std::sort(latencies.begin(), latencies.end());
        if (latencies.empty()) {
            state.SkipWithError("no items");
            return;
        }
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        state.counters["items/s"] = rate;
        state.counters["median_ms"] = latencies[latencies.size() / 2];
        state.counters["p99_ms"] = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
    }
}

BENCHMARK(bareFrames)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(engineToConsole)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(lineToModel)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bareRate > 0)
        std::printf("engine to console: %.0f items/s, %.3f of the bare framing's %.0f items/s (goal 500000 items/s)\n",
                    linkRate, linkRate / bareRate, bareRate);
    return 0;
}
