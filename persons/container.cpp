#include "persons/container.h"

#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

#include "platform/runtime_error.h"

namespace qvkt {

namespace {

constexpr int kRingMask = kLzssRingSize - 1;
constexpr std::uint32_t kStoredHeader = 0xFFFFFFFFu;
constexpr std::size_t kHeaderSize = 4;

// A stream byte yields at most 9 text bytes: a 2-byte match item gives 18.
constexpr std::uint64_t kMaxYieldPerStreamByte = (kLzssMaxMatch + 1) / 2;

void putHeader(char* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t getHeader(const std::string& s) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[i])) << (8 * i);
    return value;
}

const std::uint8_t* bytesOf(const std::string& s, std::size_t offset = 0) {
    return reinterpret_cast<const std::uint8_t*>(s.data()) + offset;
}

// Position of the first differing byte among bytes 1 to 17 of two 18-byte
// strings, or 18 when they are all equal. Compares eight bytes at a time;
// the first set bit of the difference marks the first differing byte on a
// little-endian machine.
int firstDifference(const std::uint8_t* a, const std::uint8_t* b) {
    static_assert(std::endian::native == std::endian::little);
    for (int i = 1; i < 17; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return i + std::countr_zero(x ^ y) / 8;
    }
    return a[17] != b[17] ? 17 : kLzssMaxMatch;
}

} // namespace

LzssCoder* lzssCoderNew(const std::uint8_t* src, std::uint32_t srcLen,
                        std::uint8_t* dst, std::uint32_t dstCap) {
    auto* coder = new LzssCoder{};
    coder->src = src;
    coder->srcLen = srcLen;
    coder->dst = dst;
    coder->dstCap = dstCap;
    coder->ok = true;
    std::memset(coder->ring, 0x20, sizeof coder->ring);
    return coder;
}

void lzssCoderFree(LzssCoder* coder) { delete coder; }

int lzssGetByte(LzssCoder* coder) {
    if (coder->srcPos >= coder->srcLen) return -1;
    return coder->src[coder->srcPos++];
}

bool lzssPutByte(LzssCoder* coder, std::uint8_t byte) {
    if (coder->dstCount < coder->dstCap)
        coder->dst[coder->dstCount] = byte;
    else
        coder->ok = false;
    ++coder->dstCount;
    return coder->ok;
}

void lzssInsertNode(LzssCoder* c, int r) {
    const std::uint8_t* key = &c->ring[r];
    int p = kLzssRingSize + 1 + key[0];
    int cmp = 1;  // the first link taken from a root is its right link
    c->left[r] = c->right[r] = kLzssNil;
    c->matchLen = 0;
    for (;;) {
        if (cmp >= 0) {
            if (c->right[p] == kLzssNil) {
                c->right[p] = static_cast<std::uint16_t>(r);
                c->parent[r] = static_cast<std::uint16_t>(p);
                return;
            }
            p = c->right[p];
        } else {
            if (c->left[p] == kLzssNil) {
                c->left[p] = static_cast<std::uint16_t>(r);
                c->parent[r] = static_cast<std::uint16_t>(p);
                return;
            }
            p = c->left[p];
        }
        const int i = firstDifference(key, &c->ring[p]);
        if (i < kLzssMaxMatch) cmp = key[i] - c->ring[p + i];
        // Only a strictly longer match replaces the best one, so of equally
        // long matches the first met on the path wins.
        if (i > c->matchLen) {
            c->matchPos = static_cast<std::int16_t>(p);
            c->matchLen = static_cast<std::int16_t>(i);
            if (i >= kLzssMaxMatch) break;
        }
    }
    // r equals p in all 18 bytes: r takes p's place, which keeps the trees
    // from growing with repeated data.
    c->parent[r] = c->parent[p];
    c->left[r] = c->left[p];
    c->right[r] = c->right[p];
    c->parent[c->left[p]] = static_cast<std::uint16_t>(r);
    c->parent[c->right[p]] = static_cast<std::uint16_t>(r);
    if (c->right[c->parent[p]] == p)
        c->right[c->parent[p]] = static_cast<std::uint16_t>(r);
    else
        c->left[c->parent[p]] = static_cast<std::uint16_t>(r);
    c->parent[p] = kLzssNil;
}

void lzssDeleteNode(LzssCoder* c, int p) {
    if (c->parent[p] == kLzssNil) return;
    int q;
    if (c->right[p] == kLzssNil) {
        q = c->left[p];
    } else if (c->left[p] == kLzssNil) {
        q = c->right[p];
    } else {
        q = c->left[p];
        if (c->right[q] != kLzssNil) {
            // The in-order predecessor of p takes its place.
            do q = c->right[q]; while (c->right[q] != kLzssNil);
            c->right[c->parent[q]] = c->left[q];
            c->parent[c->left[q]] = c->parent[q];
            c->left[q] = c->left[p];
            c->parent[c->left[p]] = static_cast<std::uint16_t>(q);
        }
        c->right[q] = c->right[p];
        c->parent[c->right[p]] = static_cast<std::uint16_t>(q);
    }
    c->parent[q] = c->parent[p];
    if (c->right[c->parent[p]] == p)
        c->right[c->parent[p]] = static_cast<std::uint16_t>(q);
    else
        c->left[c->parent[p]] = static_cast<std::uint16_t>(q);
    c->parent[p] = kLzssNil;
}

std::int32_t lzssEncode(LzssCoder* c) {
    for (int i = kLzssRingSize + 1; i <= kLzssRingSize + 256; ++i) c->right[i] = kLzssNil;
    for (int i = 0; i < kLzssRingSize; ++i) c->parent[i] = kLzssNil;

    std::uint8_t group[17];  // flag byte + up to 8 items of at most 2 bytes
    int groupLen = 1;
    std::uint8_t mask = 1;
    group[0] = 0;
    std::int32_t count = 0;

    int s = 0;
    int r = kLzssFirstWrite;
    int len = 0;
    for (; len < kLzssMaxMatch; ++len) {
        const int b = lzssGetByte(c);
        if (b < 0) break;
        c->ring[r + len] = static_cast<std::uint8_t>(b);
    }
    if (len == 0) return 0;

    for (int i = 1; i <= kLzssMaxMatch; ++i) lzssInsertNode(c, r - i);
    lzssInsertNode(c, r);

    do {
        if (c->matchLen > len) c->matchLen = static_cast<std::int16_t>(len);
        if (c->matchLen < kLzssMinMatch) {
            c->matchLen = 1;
            group[0] |= mask;
            group[groupLen++] = c->ring[r];
        } else {
            group[groupLen++] = static_cast<std::uint8_t>(c->matchPos & 0xFF);
            group[groupLen++] = static_cast<std::uint8_t>(((c->matchPos >> 4) & 0xF0) |
                                                          (c->matchLen - kLzssMinMatch));
        }
        mask = static_cast<std::uint8_t>(mask << 1);
        if (mask == 0) {
            for (int i = 0; i < groupLen; ++i)
                if (!lzssPutByte(c, group[i])) return -1;
            count += groupLen;
            group[0] = 0;
            groupLen = 1;
            mask = 1;
        }

        const int last = c->matchLen;
        int taken = 0;
        for (; taken < last; ++taken) {
            const int b = lzssGetByte(c);
            if (b < 0) break;
            lzssDeleteNode(c, s);
            c->ring[s] = static_cast<std::uint8_t>(b);
            if (s < kLzssMaxMatch - 1) c->ring[s + kLzssRingSize] = static_cast<std::uint8_t>(b);
            s = (s + 1) & kRingMask;
            r = (r + 1) & kRingMask;
            lzssInsertNode(c, r);
        }
        // The input has ended: the look-ahead drains without new bytes.
        for (; taken < last; ++taken) {
            lzssDeleteNode(c, s);
            s = (s + 1) & kRingMask;
            r = (r + 1) & kRingMask;
            if (--len > 0) lzssInsertNode(c, r);
        }
    } while (len > 0);

    if (groupLen > 1) {
        for (int i = 0; i < groupLen; ++i)
            if (!lzssPutByte(c, group[i])) return -1;
        count += groupLen;
    }
    return count;
}

bool lzssDecode(LzssCoder* c) {
    int r = kLzssFirstWrite;
    std::uint16_t flags = 0;
    for (;;) {
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            const int f = lzssGetByte(c);
            if (f < 0) break;
            flags = static_cast<std::uint16_t>(f | 0xFF00);
        }
        const int b = lzssGetByte(c);
        if (b < 0) break;
        if (flags & 1) {
            if (!lzssPutByte(c, static_cast<std::uint8_t>(b))) return false;
            c->ring[r] = static_cast<std::uint8_t>(b);
            r = (r + 1) & kRingMask;
        } else {
            const int d = lzssGetByte(c);
            if (d < 0) break;  // half a match item: the text ends here
            // The top bit of d lands above the ring's mask and drops out.
            const int p = b + 256 * (d >> 4);
            const int n = (d & 0x0F) + kLzssMinMatch;
            for (int k = 0; k < n; ++k) {
                const std::uint8_t x = c->ring[(p + k) & kRingMask];
                if (!lzssPutByte(c, x)) return false;
                c->ring[r] = x;
                r = (r + 1) & kRingMask;
            }
        }
    }
    return true;
}

bool lzssCompressMem(const std::uint8_t* src, std::uint32_t srcLen, std::uint8_t* dst,
                     std::uint32_t capacity, std::int32_t* written) {
    LzssCoder* coder = lzssCoderNew(src, srcLen, dst, capacity);
    const std::int32_t n = lzssEncode(coder);
    lzssCoderFree(coder);
    if (written) *written = n;
    return capacity >= static_cast<std::uint32_t>(n);
}

bool lzssDecompressMem(const std::uint8_t* src, std::uint32_t srcLen, std::uint8_t* dst,
                       std::uint32_t capacity) {
    LzssCoder* coder = lzssCoderNew(src, srcLen, dst, capacity);
    const bool ok = lzssDecode(coder);
    lzssCoderFree(coder);
    return ok;
}

std::string SX_STRCOMPRESS(const std::string& text) {
    // L + 253 must fit 32 bits as a capacity and L must differ from the
    // stored-form marker; a list text never comes near this.
    if (text.size() >= kStoredHeader - 253)
        throw std::length_error("text too long for the compressed container");
    const auto len = static_cast<std::uint32_t>(text.size());

    // Header plus a stream of up to L + 253 bytes; a text of up to 2024
    // bytes therefore always keeps the compressed form.
    std::string out(std::size_t{len} + 257, '\0');
    putHeader(out.data(), len);
    std::int32_t n = 0;
    if (lzssCompressMem(bytesOf(text), len,
                        reinterpret_cast<std::uint8_t*>(out.data()) + kHeaderSize, len + 253,
                        &n)) {
        out.resize(kHeaderSize + static_cast<std::uint32_t>(n));
        return out;
    }
    out.resize(kHeaderSize);
    putHeader(out.data(), kStoredHeader);
    out += text;
    return out;
}

std::string SX_STRDECOMPRESS(const std::string& container) {
    if (container.size() < kHeaderSize) return container;
    const std::uint32_t h = getHeader(container);
    if (h == kStoredHeader) return container.substr(kHeaderSize);

    // A stream this short cannot yield h bytes: it ends early. Such a
    // container comes back unchanged rather than making a damaged header
    // obtain up to 4 GiB for a few bytes of stream.
    const std::uint64_t streamLen = container.size() - kHeaderSize;
    if (h > kMaxYieldPerStreamByte * streamLen) return container;
    if (streamLen > std::numeric_limits<std::uint32_t>::max()) return container;

    std::string out;
    try {
        out.assign(h, '\0');  // what an early end leaves undecoded stays zero
    } catch (const std::bad_alloc&) {
        throw platform::RuntimeError("SIXCOMPRESS", 11, 0, "possible compressed string corruption",
                                     "_SX_STRDECOMPRESS");
    } catch (const std::length_error&) {
        throw platform::RuntimeError("SIXCOMPRESS", 11, 0, "possible compressed string corruption",
                                     "_SX_STRDECOMPRESS");
    }
    if (!lzssDecompressMem(bytesOf(container, kHeaderSize), static_cast<std::uint32_t>(streamLen),
                           reinterpret_cast<std::uint8_t*>(out.data()), h))
        return container;
    return out;
}

} // namespace qvkt
