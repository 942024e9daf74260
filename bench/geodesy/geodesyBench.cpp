// One million display positions to the display grid and back: through the
// geodetic settings (locking, validity and zone checks, per-thread PROJ
// operations) beside the same two PROJ calls made directly on one operation.

#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxgeodesy1/coordSystemXY.h>
#include <lxgeodesy1/geodesyConfig.h>

#include <benchmark/benchmark.h>
#include <proj.h>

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

void wrapper(benchmark::State& state) {
    auto& gs = hestrel::geodetics::geodeticSettings_t::instance();
    gs.useDefaults();   // WGS84, UTM zone 15N
    auto const& input = positions();
    for (auto _ : state) {
        double sum = 0;
        for (auto const& ll : input) {
            lxgeodesy::coordXY_t xy;
            lxgeodesy::coordLL_t back;
            if (gs.displayLL2XY(ll, xy) && gs.displayXY2LL(xy, back)) sum += back.latitude;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The coordinate system alone, without the settings around it.
void coordSystem(benchmark::State& state) {
    lxgeodesy::coordSystemXY_t cs(lxgeodesy::getCoordSystem(lxgeodesy::DATUM_WGS84, "utm_15n"));
    auto const& input = positions();
    for (auto _ : state) {
        double sum = 0;
        for (auto const& ll : input) {
            lxgeodesy::coordXY_t xy;
            lxgeodesy::coordLL_t back;
            if (cs.fromLL(ll, xy) && cs.toLL(xy, back)) sum += back.latitude;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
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

}  // namespace

BENCHMARK(projDirect)->Name("roundTrip1M/projDirect")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(coordSystem)->Name("roundTrip1M/coordSystem")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(wrapper)->Name("roundTrip1M/geodeticSettings")->Unit(benchmark::kMillisecond)->MinTime(2.0);
