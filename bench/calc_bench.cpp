// The cost of the value rules in the hottest loop of the views: the cycle
// values of a whole year for three cycles and two persons, once through
// CYCLEVALUE and once as bare double arithmetic doing the same steps: the
// days lived reduced modulo the period, then round(100 sin(2 pi / period
// x remainder)).

#include <benchmark/benchmark.h>

#include <cmath>

#include "values/date.h"
#include "bio/calc.h"

namespace {

constexpr int kDays = 366;

struct Inputs {
    qvkt::Number periods[3] = {qvkt::toNumber("28.4261250"), qvkt::toNumber("33.1638120"),
                               qvkt::toNumber("23.6884370")};
    qvkt::Date births[2] = {qvkt::toDate("15.03.1980"), qvkt::toDate("01.01.2000")};
    qvkt::Date first = qvkt::toDate("01.01.2024");
};

void BM_CycleValueYear(benchmark::State& state) {
    Inputs in;
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const auto& birth : in.births)
            for (const auto& period : in.periods)
                for (int day = 0; day < kDays; ++day)
                    sum += qvkt::CYCLEVALUE((in.first + day) - birth, period).wholeValue();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kDays * 6);
}
BENCHMARK(BM_CycleValueYear);

void BM_PlainSineYear(benchmark::State& state) {
    Inputs in;
    double periods[3];
    for (int i = 0; i < 3; ++i) periods[i] = in.periods[i].value();
    std::int64_t births[2] = {in.births[0].dayNumber(), in.births[1].dayNumber()};
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (std::int64_t birth : births)
            for (double period : periods)
                for (int day = 0; day < kDays; ++day) {
                    const double d = static_cast<double>(in.first.dayNumber() + day - birth);
                    sum += std::lround(100 * std::sin(2 * M_PI / period * std::fmod(d, period)));
                }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kDays * 6);
}
BENCHMARK(BM_PlainSineYear);

} // namespace
