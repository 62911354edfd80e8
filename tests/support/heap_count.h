#pragma once
// The bytes the program holds on the heap, and the most it held since a
// mark, for the tests and benchmarks that measure what a call takes: the
// global operator new and delete replaced by counting ones. Replacements
// are definitions of the whole program, so include this header in one
// source file of a program only (a second one fails to link).

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace qvkt_test {

inline std::atomic<std::size_t> heapInUse{0};
inline std::atomic<std::size_t> heapPeak{0};

// Starts a measurement and returns the bytes in use now: what the calls
// after it took at the most is heapPeak minus that.
inline std::size_t markHeapPeak() {
    const std::size_t now = heapInUse;
    heapPeak = now;
    return now;
}

} // namespace qvkt_test

// Each block keeps its size in 16 bytes before it, which keeps the
// alignment of what new returns.
void* operator new(std::size_t size) {
    void* p = std::malloc(size + 16);
    if (!p) throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = size;
    using qvkt_test::heapInUse, qvkt_test::heapPeak;
    const std::size_t now = heapInUse.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t peak = heapPeak.load(std::memory_order_relaxed);
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {}
    return static_cast<char*>(p) + 16;
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    if (!p) return;
    char* block = static_cast<char*>(p) - 16;
    qvkt_test::heapInUse.fetch_sub(*reinterpret_cast<std::size_t*>(block), std::memory_order_relaxed);
    std::free(block);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop
