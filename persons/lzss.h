#pragma once
// The LZSS coder behind the list file's container (persons/container.h).
//
// The coder works on a 2048-byte ring that starts filled with spaces,
// matches of 3 to 18 bytes sent as absolute ring positions, and groups of
// one flag byte (bit 0 first, 1 = literal) with up to 8 items. The encoder
// finds matches with one binary search tree per first byte; its context
// holds fixed arrays only, so nothing is allocated while coding.

#include <cstdint>

namespace qvkt {

inline constexpr int kLzssRingSize = 2048;   // positions are taken modulo this
inline constexpr int kLzssMaxMatch = 18;
inline constexpr int kLzssMinMatch = 3;      // 2 bytes or less go as literals
inline constexpr int kLzssFirstWrite = kLzssRingSize - kLzssMaxMatch;  // 2030
inline constexpr std::uint16_t kLzssNil = kLzssRingSize;  // the empty link

// One coder run over a source and a destination buffer (neither owned).
struct LzssCoder {
    const std::uint8_t* src;
    std::uint32_t srcLen;
    std::uint32_t srcPos;

    std::uint8_t* dst;
    std::uint32_t dstCap;
    std::uint32_t dstCount;  // counts on past the capacity
    bool ok;                 // cleared by the first byte that did not fit

    // Positions 2048..2064 repeat 0..16, so an 18-byte key starting near the
    // end of the ring compares without wrapping.
    std::uint8_t ring[kLzssRingSize + kLzssMaxMatch - 1];

    std::int16_t matchPos;  // set by each lzssInsertNode
    std::int16_t matchLen;

    // Index 2048 is a spare that absorbs writes made through an empty link;
    // the tree of strings starting with byte c hangs from right[2049 + c].
    std::uint16_t parent[kLzssRingSize + 1];
    std::uint16_t left[kLzssRingSize + 1];
    std::uint16_t right[kLzssRingSize + 1 + 256];
};

// Ring position 2047 and the repeated bytes start as spaces like the rest.
LzssCoder* lzssCoderNew(const std::uint8_t* src, std::uint32_t srcLen,
                        std::uint8_t* dst, std::uint32_t dstCap);
void lzssCoderFree(LzssCoder* coder);

// 0..255, or -1 at the end of the input.
inline int lzssGetByte(LzssCoder* coder) {
    if (coder->srcPos >= coder->srcLen) return -1;
    return coder->src[coder->srcPos++];
}

// Stores the byte when it fits, else drops it and clears the ok flag; the
// count grows either way. Returns the ok flag.
inline bool lzssPutByte(LzssCoder* coder, std::uint8_t byte) {
    if (coder->dstCount < coder->dstCap)
        coder->dst[coder->dstCount] = byte;
    else
        coder->ok = false;
    ++coder->dstCount;
    return coder->ok;
}

void lzssInsertNode(LzssCoder* coder, int r);
void lzssDeleteNode(LzssCoder* coder, int p);

// Number of stream bytes written, or -1 when the output overflowed.
std::int32_t lzssEncode(LzssCoder* coder);
// False when the stream would produce more bytes than the capacity. The
// ring ends as if every byte had gone through it.
bool lzssDecode(LzssCoder* coder);

// True when the whole stream fits into capacity; written (when given)
// receives the encoder's result, -1 on overflow.
bool lzssCompressMem(const std::uint8_t* src, std::uint32_t srcLen, std::uint8_t* dst,
                     std::uint32_t capacity, std::int32_t* written = nullptr);
bool lzssDecompressMem(const std::uint8_t* src, std::uint32_t srcLen, std::uint8_t* dst,
                       std::uint32_t capacity);

} // namespace qvkt
