// One million published AIVDM sentences (types 1, 2, 3 and two-part type 5)
// through the decoding layer: validation, fields, fragment groups, six-bit
// unpacking and the type's fields. The baseline is gpsdecode (gpsd-clients)
// decoding the same file as a whole process in the same run; our side reads
// the file from disk inside the timed region too.
#include <lxais0/message.h>
#include <lxais0/positionReportA.h>
#include <lxais0/shipVoyageData.h>
#include <lxnmea4/decoder.h>
#include <lxnmea4/encapsulated.h>
#include <lxnmea4/validator.h>
#include <lxnmea4/vdm_group.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {
// 1,000,000 is 76,923 full passes over the 13 published sentences, plus one more sentence.
constexpr size_t sentenceCount = 1000000;

// The list is repeated in this order, so each two-part group's fragments stay next to each other.
const char* const published[] = {
    "!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5C",
    "!AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0*26",
    "!AIVDM,2,1,3,B,55P5TL01VIaAL@7WKO@mBplU@<PDhh000000001S;AJ::4A80?4i@E53,0*3E",
    "!AIVDM,2,2,3,B,1@0000000000000,2*55",
    "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24",
    "!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4A",
    "!AIVDM,1,1,,A,16SteH0P00Jt63hHaa6SagvJ087r,0*42",
    "!AIVDM,1,1,,B,25Cjtd0Oj;Jp7ilG7=UkKBoB0<06,0*60",
    "!AIVDM,1,1,,A,38Id705000rRVJhE7cl9n;160000,0*40",
    "!AIVDM,2,1,1,A,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1C",
    "!AIVDM,2,2,1,A,88888888880,2*25",
    "!AIVDM,1,1,,A,14eG;o@034o8sd<L9i:a;WF>062D,0*7D",
    "!AIVDM,1,1,,B,15MgK45P3@G?fl0E`JbR0OwT0@MS,0*4E",
};

const std::vector<std::string>& sentences()
{
    // Built on the first call and kept for the whole process, so both benchmarks decode the same
    // million lines and neither times the building.
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        out.reserve(sentenceCount);
        // After 76,923 passes (999,999 lines) the inner check admits only the first entry, a
        // one-part sentence, so no group is cut at the end.
        while (out.size() < sentenceCount)
            for (const char* s : published)
                if (out.size() < sentenceCount)
                    out.emplace_back(s);
        return out;
    }();
    return lines;
}

const std::string& sentenceFile()
{
    static const std::string path = [] {
        // The process id keeps runs started together from writing the same file. Lines end in
        // CRLF, and the split in BM_AgainstGpsdecode cuts only at '\n', so each line handed to
        // feed still ends in '\r'.
        const auto p = std::filesystem::temp_directory_path() / ("aisBench-" + std::to_string(getpid()) + ".nmea");
        std::ofstream out(p, std::ios::binary);
        for (const auto& s : sentences())
            out << s << "\r\n";
        return p.string();
    }();
    return path;
}

// The layer as the console model runs it; returns the messages decoded.
struct layer_t {
    lxnmea::validator_t validator;
    lxnmea::decoder_t decoder;
    lxnmea::vdm_group_t group;
    lxnmea::encapsulated_t encapsulated;
    lxais::message_t message;
    size_t decoded = 0;
    // Fields of every decoded message are summed here so that the decoding cannot be optimised
    // away.
    double checksum = 0;

    void feed(std::string_view line, double time)
    {
        // Sentences that fail validation or decoding are dropped without being counted.
        if (!validator.validate(line) || !decoder.decode(line))
            return;
        // The time passed with each sentence advances 1 ms per line in both benchmarks.
        group.add_message(decoder.sentence(), time);
        // A first fragment leaves here until its second part arrives. Only a complete group is
        // unpacked and parsed.
        if (!group.group_complete() || !encapsulated.initNMEA(group.encapsulated_ais(), group.fill_bits())
            || !message.init(encapsulated.data(), encapsulated.bitCount()))
            return;
        // Type 5 is read as voyage data, and every other type is read as a class A position
        // report.
        if (message.type() == 5) {
            const lxais::shipVoyageData_t s(message);
            checksum += double(s.dimensionToBow) + double(s.vesselName.size());
        } else {
            const lxais::positionReportA_t r(message);
            checksum += r.latitude + r.course;
        }
        ++decoded;
    }
};

void BM_DecodingLayerInProcess(benchmark::State& state)
{
    const auto& lines = sentences();
    size_t decoded = 0;
    for (auto _ : state) {
        // A fresh layer for each iteration, so no fragment state or count carries over.
        layer_t layer;
        for (size_t i = 0; i < lines.size(); ++i)
            layer.feed(lines[i], double(i) * 1e-3);
        benchmark::DoNotOptimize(layer.checksum);
        decoded = layer.decoded;
    }
    // kIsRate divides the total sentences fed by the elapsed time, giving sentences per second.
    state.counters["sentences/s"] = benchmark::Counter(double(state.iterations() * lines.size()), benchmark::Counter::kIsRate);
    // Taken from the last iteration. Each type 5 message uses two sentences, so this stays below
    // the sentence count.
    state.counters["messages"] = double(decoded);
}

double cpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    // User plus system time. The microsecond parts are summed separately, so their total may
    // exceed a second without harm.
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Both in one loop, one after the other. The rates are per CPU second (the
// child's for gpsdecode, ours for the layer), so a busy shared machine skews
// neither; the wall-clock rates are reported beside them.
void BM_AgainstGpsdecode(benchmark::State& state)
{
    const std::string& file = sentenceFile();
    // Asks the shell whether gpsdecode is on the PATH, and skips the benchmark when it is not.
    if (std::system("command -v gpsdecode >/dev/null 2>&1") != 0) {
        state.SkipWithError("gpsdecode (gpsd-clients) not installed");
        return;
    }
    using clock = std::chrono::steady_clock;
    clock::duration theirs{}, ours{};
    double theirCpu = 0, ourCpu = 0;
    const std::string command = "gpsdecode < '" + file + "' > /dev/null";
    for (auto _ : state) {
        const auto t1 = clock::now();
        const double c1 = cpuSeconds(RUSAGE_SELF);
        std::ifstream in(file, std::ios::binary);
        // The whole file is read into memory inside the measured span, because gpsdecode has to
        // read it too.
        std::string text(std::filesystem::file_size(file), '\0');
        in.read(text.data(), std::streamsize(text.size()));
        layer_t layer;
        size_t start = 0, n = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            layer.feed(std::string_view(text).substr(start, end - start), double(n++) * 1e-3);
            start = end + 1;
        }
        benchmark::DoNotOptimize(layer.checksum);
        // RUSAGE_SELF covers every thread of this process, not only this loop.
        ourCpu += cpuSeconds(RUSAGE_SELF) - c1;
        ours += clock::now() - t1;
        // RUSAGE_CHILDREN counts only children that have ended and been waited for. std::system
        // waits, so the difference afterwards is the shell's and gpsdecode's time.
        const double c0 = cpuSeconds(RUSAGE_CHILDREN);
        const auto t0 = clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("gpsdecode failed");
            return;
        }
        const auto t2 = clock::now();
        theirCpu += cpuSeconds(RUSAGE_CHILDREN) - c0;
        theirs += t2 - t0;
    }
    const double count = double(state.iterations() * sentenceCount);
    state.counters["gpsdecode_per_cpu_s"] = count / theirCpu;
    state.counters["ours_per_cpu_s"] = count / ourCpu;
    // Above 1 means gpsdecode used more processor time than the layer for the same sentences.
    state.counters["ratio_cpu"] = theirCpu / ourCpu;
    state.counters["gpsdecode_per_wall_s"] = count / std::chrono::duration<double>(theirs).count();
    state.counters["ours_per_wall_s"] = count / std::chrono::duration<double>(ours).count();
    std::filesystem::remove(file);
}
}

BENCHMARK(BM_DecodingLayerInProcess)->Unit(benchmark::kMillisecond)->Iterations(3);
// UseRealTime, because most of each iteration runs in a child process that this thread's CPU time
// would not see.
BENCHMARK(BM_AgainstGpsdecode)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
