// Throughput of the list file's container on 1 MiB of list-like text and on
// 1 MiB of random bytes. A plain copy of the same buffer is the baseline.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "persons/container.h"

namespace {

constexpr std::size_t kSize = 1 << 20;

// Lines of "name^dd.mm.yyyy" joined by CR LF, as the list file holds them.
std::string listLikeText() {
    static const char* const names[] = {"Anna",   "Ivan",  "Olga",    "Pyotr",  "Maria",
                                        "Sergei", "Elena", "Nikolai", "Tatiana", "Dmitri"};
    static const char* const surnames[] = {"Ivanova", "Petrov", "Sidorova", "Kuznetsov",
                                           "Smirnova", "Popov", "Volkova", "Sokolov"};
    std::mt19937 rng(1990);
    std::uniform_int_distribution<int> name(0, 9), surname(0, 7), day(1, 28), month(1, 12),
        year(1920, 2020);
    std::string text = "28.42612500^33.16381200^23.68843700";
    char line[64];
    while (text.size() < kSize) {
        std::snprintf(line, sizeof line, "\r\n%s %s^%02d.%02d.%04d", names[name(rng)],
                      surnames[surname(rng)], day(rng), month(rng), year(rng));
        text += line;
    }
    text.resize(kSize);
    return text;
}

std::string randomBytes() {
    std::mt19937 rng(2048);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text(kSize, '\0');
    for (char& c : text) c = static_cast<char>(byte(rng));
    return text;
}

const std::string& input(int which) {
    static const std::string list = listLikeText();
    static const std::string random = randomBytes();
    return which == 0 ? list : random;
}

void setLabel(benchmark::State& state) { state.SetLabel(state.range(0) == 0 ? "list" : "random"); }

void BM_Copy(benchmark::State& state) {
    const std::string& text = input(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string copy = text;
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
    setLabel(state);
}

void BM_Compress(benchmark::State& state) {
    const std::string& text = input(static_cast<int>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        std::string container = qvkt::SX_STRCOMPRESS(text);
        size = container.size();
        benchmark::DoNotOptimize(container.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
    state.counters["ratio"] = static_cast<double>(size) / text.size();
    setLabel(state);
}

void BM_Decompress(benchmark::State& state) {
    const std::string& text = input(static_cast<int>(state.range(0)));
    const std::string container = qvkt::SX_STRCOMPRESS(text);
    for (auto _ : state) {
        std::string restored = qvkt::SX_STRDECOMPRESS(container);
        benchmark::DoNotOptimize(restored.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
    setLabel(state);
}

// Argument 0: list-like text, 1: random bytes.
BENCHMARK(BM_Copy)->Arg(0)->Arg(1);
BENCHMARK(BM_Compress)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decompress)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
