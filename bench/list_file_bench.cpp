// Saving and loading list files of 1 000, 10 000, 100 000 and 1 000 000
// persons in a temporary folder: the list file alone, which is a small part
// of a start with a big list (startup_bench times the whole start to the
// painted main window). The baselines move the same container bytes with a
// plain truncate-and-write and a plain whole-file read; the in-memory rows
// show how much of a save or load is the list text itself. The start-up
// rows run the start-up's load into the persons list and count its time
// per person and its peak heap (bytes per person beyond the list text's);
// BM_LoadLinearity gives, from one run, the time per person of a load of
// 100 000 persons over that of 1 000.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/sample_persons.h"
#include "persons/container.h"
#include "persons/list_file.h"
#include "tests/support/heap_count.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "qvkt-list-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const Folder& folder() {
    static const Folder f;
    return f;
}

std::string filePath(const char* role, std::int64_t n) {
    return (folder().path / (std::string(role) + std::to_string(n) + ".lst")).string();
}

struct Sample {
    qvkt::CyclePeriods periods;
    std::vector<qvkt::PersonEntry> persons;
    std::string container;
};

const Sample& sample(std::int64_t n) {
    static std::map<std::int64_t, Sample> cache;
    auto it = cache.find(n);
    if (it != cache.end()) return it->second;
    Sample s;
    s.periods = qvkt::bench::samplePeriods();
    s.persons = qvkt::bench::samplePersons(n);
    s.container = qvkt::SX_STRCOMPRESS(qvkt::listText(s.periods, s.persons));
    return cache.emplace(n, std::move(s)).first->second;
}

void setBytes(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// Baseline: the container's bytes written by truncating the file.
void BM_PlainWrite(benchmark::State& state) {
    const Sample& s = sample(state.range(0));
    const std::string path = filePath("plain", state.range(0));
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(s.container.data(), 1, s.container.size(), f);
        std::fclose(f);
    }
    setBytes(state, s.container.size());
}

// The same bytes through the flushed temporary file and rename.
void BM_ReplaceFile(benchmark::State& state) {
    const Sample& s = sample(state.range(0));
    const std::string path = filePath("replace", state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(qvkt::replaceFile(path, s.container));
    setBytes(state, s.container.size());
}

// A whole save: list text, container, replace.
void BM_Save(benchmark::State& state) {
    const Sample& s = sample(state.range(0));
    const std::string path = filePath("save", state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            qvkt::replaceFile(path, qvkt::SX_STRCOMPRESS(qvkt::listText(s.periods, s.persons))));
    setBytes(state, s.container.size());
}

void BM_ListText(benchmark::State& state) {
    const Sample& s = sample(state.range(0));
    for (auto _ : state) {
        std::string text = qvkt::listText(s.periods, s.persons);
        benchmark::DoNotOptimize(text.data());
    }
    setBytes(state, s.container.size());
}

// Baseline: the whole file read into a string.
void BM_PlainRead(benchmark::State& state) {
    const Sample& s = sample(state.range(0));
    const std::string path = filePath("read", state.range(0));
    qvkt::replaceFile(path, s.container);
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        benchmark::DoNotOptimize(bytes.data());
    }
    setBytes(state, s.container.size());
}

// A whole load: read, decompress, split into periods and persons.
void BM_Load(benchmark::State& state) {
    const Sample& s = sample(state.range(0));
    const std::string path = filePath("load", state.range(0));
    qvkt::replaceFile(path, s.container);
    for (auto _ : state) {
        qvkt::ListContents c = qvkt::readListFile(path);
        benchmark::DoNotOptimize(c.persons.data());
    }
    setBytes(state, s.container.size());
}

void BM_ReadListText(benchmark::State& state) {
    const Sample& s = sample(state.range(0));
    const std::string text = qvkt::listText(s.periods, s.persons);
    for (auto _ : state) {
        qvkt::ListContents c = qvkt::readListText(text);
        benchmark::DoNotOptimize(c.persons.data());
    }
    setBytes(state, s.container.size());
}

// The start-up's load: the file read, decompressed and split into the
// persons list, as LOADNAMES leaves it.
void BM_Startup(benchmark::State& state) {
    const Sample& s = sample(state.range(0));
    const std::string path = filePath("start", state.range(0));
    qvkt::replaceFile(path, s.container);
    const qvkt::ListPlaces places{path, ""};
    std::size_t peak = 0;
    double seconds = 0;
    for (auto _ : state) {
        qvkt::ANAMEDATE.clear();
        qvkt::ANAMEDATE.shrink_to_fit();
        const std::size_t before = qvkt_test::markHeapPeak();
        const auto start = std::chrono::steady_clock::now();
        const qvkt::ListLoad load = qvkt::LOADNAMES(places);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(load.read.lines);
        peak = qvkt_test::heapPeak - before;
    }
    const double n = static_cast<double>(state.range(0));
    const std::size_t text = qvkt::listText(s.periods, s.persons).size();
    state.counters["us_per_person"] = seconds * 1e6 / n / static_cast<double>(state.iterations());
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["peak_B_per_person"] =
        (static_cast<double>(peak) - static_cast<double>(text + s.container.size())) / n;
    qvkt::ANAMEDATE.clear();
    qvkt::ANAMEDATE.shrink_to_fit();
}

// Per-person time of loading 100 000 persons over that of 1 000, both
// measured in every iteration of this one run.
void BM_LoadLinearity(benchmark::State& state) {
    const std::string small = filePath("linear", 1000), large = filePath("linear", 100000);
    qvkt::replaceFile(small, sample(1000).container);
    qvkt::replaceFile(large, sample(100000).container);
    using Clock = std::chrono::steady_clock;
    double smallTime = 0, largeTime = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int k = 0; k < 100; ++k) benchmark::DoNotOptimize(qvkt::readListFile(small).persons.data());
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(qvkt::readListFile(large).persons.data());
        auto t2 = Clock::now();
        smallTime += std::chrono::duration<double>(t1 - t0).count();
        largeTime += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["us_per_person_1000"] = smallTime / (100.0 * 1000) / state.iterations() * 1e6;
    state.counters["us_per_person_100000"] = largeTime / 100000.0 / state.iterations() * 1e6;
    state.counters["ratio"] = largeTime / smallTime;  // 100 x 1000 persons against 100 000
}

#define PERSONS ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_PlainWrite) PERSONS;
BENCHMARK(BM_ReplaceFile) PERSONS;
BENCHMARK(BM_Save) PERSONS;
BENCHMARK(BM_ListText) PERSONS;
BENCHMARK(BM_PlainRead) PERSONS;
BENCHMARK(BM_Load) PERSONS;
BENCHMARK(BM_ReadListText) PERSONS;
BENCHMARK(BM_Startup)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLinearity)->Unit(benchmark::kMillisecond);

} // namespace
