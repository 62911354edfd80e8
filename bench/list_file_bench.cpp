// Saving and loading list files of 1 000, 10 000 and 100 000 persons in a
// temporary folder. The baselines move the same container bytes with a
// plain truncate-and-write and a plain whole-file read; the in-memory rows
// show how much of a save or load is the list text itself.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "persons/container.h"
#include "persons/list_file.h"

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
    static const char* const names[] = {"Anna",   "Ivan",  "Olga",    "Pyotr",   "Maria",
                                        "Sergei", "Elena", "Nikolai", "Tatiana", "Dmitri"};
    static const char* const surnames[] = {"Ivanova",  "Petrov", "Sidorova", "Kuznetsov",
                                           "Smirnova", "Popov",  "Volkova",  "Sokolov"};
    std::mt19937 rng(1990);
    std::uniform_int_distribution<int> name(0, 9), surname(0, 7), day(1, 28), month(1, 12),
        year(1920, 2020);
    Sample s;
    s.periods = {qvkt::fieldNumber("28.42612500"), qvkt::fieldNumber("33.16381200"),
                 qvkt::fieldNumber("23.68843700")};
    for (std::int64_t i = 0; i < n; ++i)
        s.persons.push_back({std::string(names[name(rng)]) + " " + surnames[surname(rng)],
                             qvkt::Date::fromYmd(year(rng), month(rng), day(rng))});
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

#define PERSONS ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_PlainWrite) PERSONS;
BENCHMARK(BM_ReplaceFile) PERSONS;
BENCHMARK(BM_Save) PERSONS;
BENCHMARK(BM_ListText) PERSONS;
BENCHMARK(BM_PlainRead) PERSONS;
BENCHMARK(BM_Load) PERSONS;
BENCHMARK(BM_ReadListText) PERSONS;

} // namespace
