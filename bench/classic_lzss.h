#pragma once
// The classic binary-tree LZSS coder (1989), memory to memory, as a speed
// baseline for the list file's container. Same parameters as the container's
// stream: a 2048-byte ring filled with spaces, writing from 2030, matches of
// 3 to 18 bytes as a 12-bit ring position and a 4-bit length, flag bytes
// read from bit 0, 1 = literal. It writes the same stream bytes as the
// container's coder.

#include <cstddef>
#include <cstdint>

namespace classic_lzss {

// Number of stream bytes written, or -1 when they would not fit.
std::int64_t encode(const std::uint8_t* src, std::size_t srcLen, std::uint8_t* dst,
                    std::size_t capacity);

// Number of text bytes written, or -1 when they would not fit.
std::int64_t decode(const std::uint8_t* src, std::size_t srcLen, std::uint8_t* dst,
                    std::size_t capacity);

} // namespace classic_lzss
