// One million display positions to the display grid and back: through the
// geodetic settings (locking, validity and zone checks, per-thread PROJ
// operations) beside the same two PROJ calls made directly on one operation.

#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxgeodesy1/coordSystemXY.h>
#include <lxgeodesy1/geodesyConfig.h>

#include <benchmark/benchmark.h>
#include <proj.h>

#include <ctime>
#include <numbers>
#include <vector>

namespace {

constexpr double deg = std::numbers::pi / 180.0;
constexpr int count = 1000000;

// A spread of positions over the Gulf of Mexico, all within UTM zone 15N's reach.
std::vector<lxgeodesy::coordLL_t> const& positions() {
    static std::vector<lxgeodesy::coordLL_t> p = [] {
        std::vector<lxgeodesy::coordLL_t> v;
        v.reserve(count);
        for (int i = 0; i < count; ++i)
            v.emplace_back((-98.0 + 12.0 * (i % 1000) / 1000.0) * deg, (24.0 + 6.0 * (i / 1000) / 1000.0) * deg);
        return v;
    }();
    return p;
}

// Runs one round trip (position to grid and back) over every position.
template <typename roundTrip_t>
void roundTrips(benchmark::State& state, roundTrip_t roundTrip) {
    auto const& input = positions();
    for (auto _ : state) {
        double sum = 0;
        for (auto const& ll : input) {
            lxgeodesy::coordLL_t back;
            if (roundTrip(ll, back)) sum += back.latitude;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The coordinate system alone, without the settings around it.
void coordSystem(benchmark::State& state) {
    lxgeodesy::coordSystemXY_t cs(lxgeodesy::getCoordSystem(lxgeodesy::DATUM_WGS84, "utm_15n"));
    roundTrips(state, [&](lxgeodesy::coordLL_t const& ll, lxgeodesy::coordLL_t& back) {
        lxgeodesy::coordXY_t xy;
        return cs.fromLL(ll, xy) && cs.toLL(xy, back);
    });
}

void wrapper(benchmark::State& state) {
    auto& gs = hestrel::geodetics::geodeticSettings_t::instance();
    gs.useDefaults();   // WGS84, UTM zone 15N
    roundTrips(state, [&](lxgeodesy::coordLL_t const& ll, lxgeodesy::coordLL_t& back) {
        lxgeodesy::coordXY_t xy;
        return gs.displayLL2XY(ll, xy) && gs.displayXY2LL(xy, back);
    });
}

void projDirect(benchmark::State& state) {
    PJ_CONTEXT* ctx = proj_context_create();
    proj_context_set_enable_network(ctx, 0);
    PJ* utm = proj_create(ctx, "+proj=utm +zone=15 +ellps=WGS84");
    auto const& input = positions();
    for (auto _ : state) {
        double sum = 0;
        for (auto const& ll : input) {
            PJ_COORD c = proj_coord(ll.longitude, ll.latitude, 0, 0);
            c = proj_trans(utm, PJ_FWD, c);
            c = proj_trans(utm, PJ_INV, c);
            sum += c.lp.phi;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
    proj_destroy(utm);
    proj_context_destroy(ctx);
}

// This thread's processor time: what other programs on the machine take
// from it does not count.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// Both round trips over the same positions, in alternating blocks of 10000 so
// that both see the same machine load; reports the wrapper's overhead in %,
// in processor time.
void overhead(benchmark::State& state) {
    auto& gs = hestrel::geodetics::geodeticSettings_t::instance();
    gs.useDefaults();
    PJ_CONTEXT* ctx = proj_context_create();
    proj_context_set_enable_network(ctx, 0);
    PJ* utm = proj_create(ctx, "+proj=utm +zone=15 +ellps=WGS84");
    auto const& input = positions();
    double direct = 0, wrapped = 0;
    for (auto _ : state) {
        double sum = 0;
        for (std::size_t block = 0; block < input.size(); block += 10000) {
            double t0 = threadSeconds();
            for (std::size_t i = block; i < block + 10000; ++i) {
                PJ_COORD c = proj_coord(input[i].longitude, input[i].latitude, 0, 0);
                c = proj_trans(utm, PJ_INV, proj_trans(utm, PJ_FWD, c));
                sum += c.lp.phi;
            }
            double t1 = threadSeconds();
            for (std::size_t i = block; i < block + 10000; ++i) {
                lxgeodesy::coordXY_t xy;
                lxgeodesy::coordLL_t back;
                if (gs.displayLL2XY(input[i], xy) && gs.displayXY2LL(xy, back)) sum += back.latitude;
            }
            double t2 = threadSeconds();
            direct += t1 - t0;
            wrapped += t2 - t1;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["overhead_pct"] = 100.0 * (wrapped / direct - 1.0);
    proj_destroy(utm);
    proj_context_destroy(ctx);
}

}  // namespace

BENCHMARK(overhead)->Name("roundTrip1M/interleaved")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(projDirect)->Name("roundTrip1M/projDirect")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(coordSystem)->Name("roundTrip1M/coordSystem")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(wrapper)->Name("roundTrip1M/geodeticSettings")->Unit(benchmark::kMillisecond)->MinTime(2.0);
