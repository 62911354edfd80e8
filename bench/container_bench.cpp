// Throughput of the list file's container on 1 MiB of list-like text and on
// 1 MiB of random bytes. Two baselines run beside it: a plain copy of the
// same buffer, and the classic binary-tree LZSS coder (bench/classic_lzss),
// which writes the same stream bytes. At the end the run prints the coder's
// speed relative to the classic one.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/classic_lzss.h"
#include "persons/container.h"
#include "persons/lzss.h"

namespace {

constexpr std::size_t kSize = 1 << 20;

// Lines of "name^dd.mm.yyyy" joined by CR LF, as the list file holds them,
// with Cyrillic names in Windows-1251.
std::string listLikeText() {
    // Ten first names and eight surnames; the distributions below index them with 0 to 9 and 0 to
    // 7, which must keep matching these counts.
    static const char* const names[] = {"\xC0\xED\xED\xE0",           // Анна
                                        "\xC8\xE2\xE0\xED",           // Иван
                                        "\xCE\xEB\xFC\xE3\xE0",       // Ольга
                                        "\xCF\xB8\xF2\xF0",           // Пётр
                                        "\xCC\xE0\xF0\xE8\xFF",       // Мария
                                        "\xD1\xE5\xF0\xE3\xE5\xE9",   // Сергей
                                        "\xC5\xEB\xE5\xED\xE0",       // Елена
                                        "\xCD\xE8\xEA\xEE\xEB\xE0\xE9",  // Николай
                                        "\xD2\xE0\xF2\xFC\xFF\xED\xE0",  // Татьяна
                                        "\xC4\xEC\xE8\xF2\xF0\xE8\xE9"};  // Дмитрий
    static const char* const surnames[] = {
        "\xC8\xE2\xE0\xED\xEE\xE2\xE0",              // Иванова
        "\xCF\xE5\xF2\xF0\xEE\xE2",                  // Петров
        "\xD1\xE8\xE4\xEE\xF0\xEE\xE2\xE0",          // Сидорова
        "\xCA\xF3\xE7\xED\xE5\xF6\xEE\xE2",          // Кузнецов
        "\xD1\xEC\xE8\xF0\xED\xEE\xE2\xE0",          // Смирнова
        "\xCF\xEE\xEF\xEE\xE2",                      // Попов
        "\xC2\xEE\xEB\xEA\xEE\xE2\xE0",              // Волкова
        "\xD1\xEE\xEA\xEE\xEB\xEE\xE2"};             // Соколов
    // Fixed seeds make both inputs the same on every run, so timings and ratios compare across
    // runs.
    std::mt19937 rng(1990);
    // Days stop at 28 so every generated date exists in every month.
    std::uniform_int_distribution<int> name(0, 9), surname(0, 7), day(1, 28), month(1, 12),
        year(1920, 2020);
    // The text opens with a line of three ^-separated numbers, then each person follows on its own
    // line after a CR LF.
    std::string text = "28.42612500^33.16381200^23.68843700";
    char line[64];
    while (text.size() < kSize) {
        std::snprintf(line, sizeof line, "\r\n%s %s^%02d.%02d.%04d", names[name(rng)],
                      surnames[surname(rng)], day(rng), month(rng), year(rng));
        text += line;
    }
    // Cut to exactly kSize bytes, most often inside the last line.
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

// Each input is built once, on first use, and shared by every benchmark; 0 picks the list text,
// any other value the random bytes.
const std::string& input(int which) {
    static const std::string list = listLikeText();
    static const std::string random = randomBytes();
    return which == 0 ? list : random;
}

// The text's bytes as the unsigned bytes both coders take.
const std::uint8_t* bytes(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

// Room for any stream of a text: all literals give L + ceil(L / 8) bytes.
std::size_t streamRoom(std::size_t len) { return len + len / 8 + 1; }

// The coder's stream of an input, checked once against the classic coder's:
// both must be the same bytes, or the comparison of their speeds means
// nothing.
struct Streams {
    std::string stream;
    bool same = false;
};

// made is set before the work, so a failed check is not retried: same stays false and every
// benchmark of that input skips.
const Streams& streams(int which) {
    static Streams cache[2];
    static bool made[2] = {false, false};
    Streams& s = cache[which];
    if (!made[which]) {
        made[which] = true;
        const std::string& text = input(which);
        // For 1 MiB, streamRoom gives 1048576 + 131072 + 1 = 1179649 bytes, room for a stream of
        // literals only.
        std::vector<std::uint8_t> ours(streamRoom(text.size()));
        std::vector<std::uint8_t> theirs(ours.size());
        std::int32_t n = -1;
        qvkt::lzssCompressMem(bytes(text), static_cast<std::uint32_t>(text.size()), ours.data(),
                              static_cast<std::uint32_t>(ours.size()), &n);
        const std::int64_t m =
            classic_lzss::encode(bytes(text), text.size(), theirs.data(), theirs.size());
        // Equal only when both coders succeed with the same length and bytes; the classic coder's
        // -1 can never match, since n must be 0 or more.
        s.same = n >= 0 && n == m &&
                 std::equal(ours.begin(), ours.begin() + n, theirs.begin());
        // Only a nonempty stream is kept, for the decode benchmarks.
        if (n > 0) s.stream.assign(reinterpret_cast<const char*>(ours.data()), n);
        // The classic decoder must give the text back from that stream too.
        std::vector<std::uint8_t> back(text.size());
        // The round trip must hold too: decoding gives exactly the text length and the same bytes.
        s.same = s.same && classic_lzss::decode(bytes(s.stream), s.stream.size(), back.data(),
                                                back.size()) ==
                               static_cast<std::int64_t>(text.size()) &&
                 std::equal(back.begin(), back.end(), bytes(text));
    }
    return s;
}

// Names the input in each row's label.
void setLabel(benchmark::State& state) { state.SetLabel(state.range(0) == 0 ? "list" : "random"); }

// Called before the timing loop so mismatched coders are never timed; the benchmark returns with
// no iterations and an error in its row.
bool checkStreams(benchmark::State& state) {
    if (streams(static_cast<int>(state.range(0))).same) return true;
    state.SkipWithError("the coder's stream differs from the classic coder's");
    return false;
}

void BM_Copy(benchmark::State& state) {
    const std::string& text = input(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A fresh copy each iteration; DoNotOptimize and ClobberMemory keep the compiler from
        // dropping it.
        std::string copy = text;
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    // Bytes are counted in input size, here and in each benchmark below, so every row reports
    // throughput over the same 1 MiB.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
    setLabel(state);
}

// The container's two operations, header and buffers included.
void BM_Compress(benchmark::State& state) {
    const std::string& text = input(static_cast<int>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        // Built inside the loop, so allocating the container is timed along with the coding.
        std::string container = qvkt::SX_STRCOMPRESS(text);
        size = container.size();
        benchmark::DoNotOptimize(container.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
    // From the last iteration's container: a 419430-byte container for the 1048576-byte text, for
    // example, gives 0.40.
    state.counters["ratio"] = static_cast<double>(size) / text.size();
    setLabel(state);
}

void BM_Decompress(benchmark::State& state) {
    const std::string& text = input(static_cast<int>(state.range(0)));
    // Compressed once before the loop, so only decompression is timed.
    const std::string container = qvkt::SX_STRCOMPRESS(text);
    for (auto _ : state) {
        std::string restored = qvkt::SX_STRDECOMPRESS(container);
        benchmark::DoNotOptimize(restored.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
    setLabel(state);
}

// The coder alone against the classic coder, memory to memory into buffers
// made beforehand.
void BM_Encode(benchmark::State& state) {
    const std::string& text = input(static_cast<int>(state.range(0)));
    if (!checkStreams(state)) return;
    // The output buffer is made once; only the coding is timed.
    std::vector<std::uint8_t> out(streamRoom(text.size()));
    for (auto _ : state) {
        std::int32_t n = 0;
        qvkt::lzssCompressMem(bytes(text), static_cast<std::uint32_t>(text.size()), out.data(),
                              static_cast<std::uint32_t>(out.size()), &n);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
    setLabel(state);
}

void BM_ClassicEncode(benchmark::State& state) {
    const std::string& text = input(static_cast<int>(state.range(0)));
    if (!checkStreams(state)) return;
    std::vector<std::uint8_t> out(streamRoom(text.size()));
    for (auto _ : state) {
        std::int64_t n = classic_lzss::encode(bytes(text), text.size(), out.data(), out.size());
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
    setLabel(state);
}

void BM_Decode(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const std::string& text = input(which);
    if (!checkStreams(state)) return;
    // The stream checked and stored by streams(), so both decoders read the same bytes.
    const std::string& stream = streams(which).stream;
    std::vector<std::uint8_t> out(text.size());
    for (auto _ : state) {
        bool ok = qvkt::lzssDecompressMem(bytes(stream), static_cast<std::uint32_t>(stream.size()),
                                          out.data(), static_cast<std::uint32_t>(out.size()));
        benchmark::DoNotOptimize(ok);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
    setLabel(state);
}

void BM_ClassicDecode(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const std::string& text = input(which);
    if (!checkStreams(state)) return;
    const std::string& stream = streams(which).stream;
    std::vector<std::uint8_t> out(text.size());
    for (auto _ : state) {
        std::int64_t n = classic_lzss::decode(bytes(stream), stream.size(), out.data(), out.size());
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
    setLabel(state);
}

// Argument 0: list-like text, 1: random bytes.
BENCHMARK(BM_Copy)->Arg(0)->Arg(1);
// Milliseconds for the coding rows; the copy above reports in the default unit.
BENCHMARK(BM_Compress)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decompress)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassicEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassicDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Console output as usual, then the coder's speed over the classic coder's
// for each operation and input of this run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keeps each plain iteration run's adjusted real time by name, leaving out failed runs and
    // aggregates such as means; a later run of the same name replaces an earlier one.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    // Pairs BM_Encode/0 with BM_ClassicEncode/0 and so on; the factor is classic time over ours,
    // so 12 ms against 8 ms prints 1.50x, above 1 when ours is faster. Pairs missing from the run,
    // for example through a filter, are left out, and the heading appears only once some pair
    // prints.
    void Finalize() override {
        ConsoleReporter::Finalize();
        const char* const inputs[] = {"0", "1"};
        const char* const labels[] = {"list", "random"};
        bool header = false;
        for (const char* op : {"Encode", "Decode"}) {
            for (int i = 0; i < 2; ++i) {
                const auto ours = times_.find(std::string("BM_") + op + "/" + inputs[i]);
                const auto classic = times_.find(std::string("BM_Classic") + op + "/" + inputs[i]);
                // A time of 0 or less would make the quotient meaningless or divide by zero, so
                // that pair is skipped.
                if (ours == times_.end() || classic == times_.end() || ours->second <= 0) continue;
                if (!header) std::printf("\nSpeed relative to the classic coder:\n");
                header = true;
                // Both members of a pair are registered in milliseconds, so the quotient has no
                // unit.
                std::printf("  %-6s %-6s %.2fx\n", op, labels[i], classic->second / ours->second);
            }
        }
        std::fflush(stdout);
    }

private:
    // Benchmark name, such as BM_Encode/0, to its time in the run's unit.
    std::map<std::string, double> times_;
};

} // namespace

// The library's own flags are taken out by Initialize; anything left over is an unknown argument
// and ends the run with 1.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    // The RatioReporter is passed as the display reporter, so the ratios print after the usual
    // console table.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
