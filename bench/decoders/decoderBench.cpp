/*
 * Loads each decoder plugin from a library path given by a macro, creates one ASCII device on a
 * controller and feeds it a million lines per iteration. The lines cycle through a few sample
 * sentences, and each line's decoded messages are freed straight away.
 */
#include <vorn/ascii_device.h>
#include <vorn/dev_controller.h>
#include <vorn/pluginLoader.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int linesPerRun = 1000000;

void decodeLines(benchmark::State& state, const char* library, const std::vector<std::string>& lines)
{
    vorn::pluginLoader_t loader;
    std::string error;
    vorn::plugin_t* plugin = loader.load(library, &error);
    if (!plugin) {
        state.SkipWithError(error.c_str());
        return;
    }
    vorn::dev_controller_t controller;
    std::unique_ptr<vorn::device_t> device(plugin->createDevice(&controller, 1));
    auto& ascii = dynamic_cast<vorn::ascii_device_t&>(*device);
    vorn::msg_list_t init;
    ascii.init(init);
    vorn::deleteMessages(init);
    // Summed across all iterations, so with three iterations "items" is three times the messages
    // from one million lines.
    size_t items = 0;
    for (auto _ : state) {
        vorn::msg_list_t out;
        for (int i = 0; i < linesPerRun; ++i) {
            // The lines repeat in order. With three samples, line i is sample i % 3.
            const std::string& line = lines[size_t(i) % lines.size()];
            ascii.decode_line(double(i), line.data(), uint32_t(line.size()), out);
            items += out.size();
            // Freed after each line, so the list is empty again before the next decode and memory
            // does not grow over the run.
            vorn::deleteMessages(out);
        }
    }
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations()) * linesPerRun, benchmark::Counter::kIsRate);
    state.counters["items"] = double(items);
    // The device is detached here, before the device and then the controller go out of scope.
    controller.detach(1);
}

void BM_TssLines(benchmark::State& state)
{
    decodeLines(state, TSS_DRIVER, {":1AFF9C -0123F 0250 -0175", ":000064  0005U-1234  0001", ":FF0000 +9999h+9999 -9999"});
}

void BM_NmeaDepthLines(benchmark::State& state)
{
    decodeLines(state, DEPTH_DRIVER, {"$SDDBT,12.3,f,3.75,M,2.05,F*30", "$SDDPT,15.20,-1.50,100*55", "$GPHDT,123.4,T*31"});
}

void BM_NmeaWindLines(benchmark::State& state)
{
    decodeLines(state, WIND_DRIVER, {"$IIMWV,045.0,R,12.5,N,A*0A", "$WIMWD,315.0,T,310.0,M,19.4,N,10.0,M*52"});
}
}

BENCHMARK(BM_TssLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NmeaDepthLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NmeaWindLines)->Unit(benchmark::kMillisecond)->Iterations(3);
