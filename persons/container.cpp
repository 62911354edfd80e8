#include "persons/container.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

#include "persons/lzss.h"
#include "platform/base/runtime_error.h"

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

// Where two 18-byte strings first differ among bytes 1 to 17 (18 when
// they are all equal) and the sign of that difference, as unsigned bytes.
struct Difference {
    int at;
    int cmp;
};

// Byte 1 alone settles most comparisons of unrelated strings; past it the
// bytes are compared eight at a time, and the first set bit of the
// difference marks the first differing byte on a little-endian machine.
inline Difference firstDifference(const std::uint8_t* a, const std::uint8_t* b) {
    static_assert(std::endian::native == std::endian::little);
    if (a[1] != b[1]) return {1, a[1] - b[1]};
    for (int i = 2; i < 18; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) {
            const int bit = std::countr_zero(x ^ y) & ~7;
            return {i + bit / 8,
                    static_cast<int>((x >> bit) & 0xFF) - static_cast<int>((y >> bit) & 0xFF)};
        }
    }
    return {kLzssMaxMatch, 0};
}

// The link of node up that holds its child p: the right one if it holds p,
// else the left one. Picked without a branch, as either side is as likely;
// the pick goes by offset within the coder, since up may be a root, which
// has no left link.
inline std::uint16_t* parentLink(LzssCoder* c, int up, int p) {
    const std::size_t at = 2 * static_cast<std::size_t>(up);
    const std::size_t offset =
        __builtin_expect_with_probability(c->right[up] == p, true, 0.5)
            ? offsetof(LzssCoder, right) + at
            : offsetof(LzssCoder, left) + at;
    return reinterpret_cast<std::uint16_t*>(reinterpret_cast<unsigned char*>(c) + offset);
}

// The tree operations work on the coder's arrays; the encoder keeps the
// match in locals of its own, so that no store into a link array makes the
// compiler fetch it again.
inline void insertNode(LzssCoder* c, int r, int& matchPos, int& matchLen) {
    const std::uint8_t* key = &c->ring[r];
    c->left[r] = c->right[r] = kLzssNil;
    int best = 0;
    // The first link taken is the right link of the root for the key's
    // first byte.
    int p = kLzssRingSize + 1 + key[0];
    std::uint16_t* link = &c->right[p];
    for (;;) {
        if (*link == kLzssNil) {
            *link = static_cast<std::uint16_t>(r);
            c->parent[r] = static_cast<std::uint16_t>(p);
            matchLen = best;
            return;
        }
        p = *link;
        const Difference diff = firstDifference(key, &c->ring[p]);
        // Only a strictly longer match replaces the best one, so of equally
        // long matches the first met on the path wins.
        if (diff.at > best) {
            matchPos = p;
            best = diff.at;
            if (best >= kLzssMaxMatch) break;
        }
        // The side is picked without a branch: on unrelated strings it is
        // a coin toss that no predictor gets right.
        link = __builtin_expect_with_probability(diff.cmp >= 0, true, 0.5) ? &c->right[p]
                                                                           : &c->left[p];
    }
    matchLen = best;
    // r equals p in all 18 bytes: r takes p's place, which keeps the trees
    // from growing with repeated data.
    const int up = c->parent[p];
    c->parent[r] = static_cast<std::uint16_t>(up);
    c->left[r] = c->left[p];
    c->right[r] = c->right[p];
    c->parent[c->left[p]] = static_cast<std::uint16_t>(r);
    c->parent[c->right[p]] = static_cast<std::uint16_t>(r);
    *parentLink(c, up, p) = static_cast<std::uint16_t>(r);
    c->parent[p] = kLzssNil;
}

inline void deleteNode(LzssCoder* c, int p) {
    const int up = c->parent[p];
    if (up == kLzssNil) return;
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
    c->parent[q] = static_cast<std::uint16_t>(up);
    *parentLink(c, up, p) = static_cast<std::uint16_t>(q);
    c->parent[p] = kLzssNil;
}

// Copies 3 to 18 bytes between ranges that do not overlap, with at most
// two loads and two stores of one width.
inline void copyItem(std::uint8_t* to, const std::uint8_t* from, unsigned n) {
    if (n >= 8) {
        if (n >= 16) {
            std::uint8_t a[16], b[16];
            std::memcpy(a, from, 16);
            std::memcpy(b, from + n - 16, 16);
            std::memcpy(to, a, 16);
            std::memcpy(to + n - 16, b, 16);
        } else {
            std::uint64_t a, b;
            std::memcpy(&a, from, 8);
            std::memcpy(&b, from + n - 8, 8);
            std::memcpy(to, &a, 8);
            std::memcpy(to + n - 8, &b, 8);
        }
    } else if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, from, 4);
        std::memcpy(&b, from + n - 4, 4);
        std::memcpy(to, &a, 4);
        std::memcpy(to + n - 4, &b, 4);
    } else {
        std::uint16_t a;
        std::memcpy(&a, from, 2);
        const std::uint8_t last = from[2];
        std::memcpy(to, &a, 2);
        to[2] = last;
    }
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

void lzssInsertNode(LzssCoder* c, int r) {
    int pos = c->matchPos;
    int len = 0;
    insertNode(c, r, pos, len);
    c->matchPos = static_cast<std::int16_t>(pos);
    c->matchLen = static_cast<std::int16_t>(len);
}

void lzssDeleteNode(LzssCoder* c, int p) { deleteNode(c, p); }

std::int32_t lzssEncode(LzssCoder* c) {
    for (int i = kLzssRingSize + 1; i <= kLzssRingSize + 256; ++i) c->right[i] = kLzssNil;
    for (int i = 0; i < kLzssRingSize; ++i) c->parent[i] = kLzssNil;

    // The input, the output count and the match live in locals for the
    // whole run and go back into the coder at its end.
    const std::uint8_t* in = c->src + std::min(c->srcPos, c->srcLen);
    const std::uint8_t* const end = c->src + c->srcLen;
    std::uint32_t put = c->dstCount;
    int matchPos = c->matchPos;
    int matchLen = c->matchLen;
    auto finish = [&] {
        c->srcPos = static_cast<std::uint32_t>(in - c->src);
        c->dstCount = put;
        c->matchPos = static_cast<std::int16_t>(matchPos);
        c->matchLen = static_cast<std::int16_t>(matchLen);
    };
    // Puts a whole group with one test of the room left; a group that does
    // not fit goes byte by byte, so that the bytes that fit are stored, the
    // count goes one past the capacity and the ok flag is cleared.
    auto putGroup = [&](const std::uint8_t* group, int n) {
        if (c->ok && put <= c->dstCap && c->dstCap - put >= static_cast<std::uint32_t>(n)) {
            std::memcpy(c->dst + put, group, static_cast<std::size_t>(n));
            put += static_cast<std::uint32_t>(n);
            return true;
        }
        finish();
        for (int i = 0; i < n; ++i)
            if (!lzssPutByte(c, group[i])) return false;
        put = c->dstCount;
        return true;
    };

    std::uint8_t group[17];  // flag byte + up to 8 items of at most 2 bytes
    int groupLen = 1;
    std::uint8_t mask = 1;
    group[0] = 0;
    std::int32_t count = 0;

    int s = 0;
    int r = kLzssFirstWrite;
    int len = 0;
    for (; len < kLzssMaxMatch && in != end; ++len) c->ring[r + len] = *in++;
    if (len == 0) {
        finish();
        return 0;
    }

    for (int i = 1; i <= kLzssMaxMatch; ++i) insertNode(c, r - i, matchPos, matchLen);
    insertNode(c, r, matchPos, matchLen);

    do {
        if (matchLen > len) matchLen = len;
        if (matchLen < kLzssMinMatch) {
            matchLen = 1;
            group[0] |= mask;
            group[groupLen++] = c->ring[r];
        } else {
            group[groupLen++] = static_cast<std::uint8_t>(matchPos & 0xFF);
            group[groupLen++] =
                static_cast<std::uint8_t>(((matchPos >> 4) & 0xF0) | (matchLen - kLzssMinMatch));
        }
        mask = static_cast<std::uint8_t>(mask << 1);
        if (mask == 0) {
            if (!putGroup(group, groupLen)) return -1;
            count += groupLen;
            group[0] = 0;
            groupLen = 1;
            mask = 1;
        }

        const int last = matchLen;
        int taken = 0;
        for (; taken < last && in != end; ++taken) {
            const std::uint8_t b = *in++;
            deleteNode(c, s);
            c->ring[s] = b;
            if (s < kLzssMaxMatch - 1) c->ring[s + kLzssRingSize] = b;
            s = (s + 1) & kRingMask;
            r = (r + 1) & kRingMask;
            insertNode(c, r, matchPos, matchLen);
        }
        // The input has ended: the look-ahead drains without new bytes.
        for (; taken < last; ++taken) {
            deleteNode(c, s);
            s = (s + 1) & kRingMask;
            r = (r + 1) & kRingMask;
            if (--len > 0) insertNode(c, r, matchPos, matchLen);
        }
    } while (len > 0);

    if (groupLen > 1) {
        if (!putGroup(group, groupLen)) return -1;
        count += groupLen;
    }
    finish();
    return count;
}

// Decodes straight into the destination and takes the bytes of a match from
// what it has already written there: text byte k sits at ring position
// (2030 + k) mod 2048, so the ring position a match names lies a fixed
// distance back in the text. Only bytes from before the text's start come
// from the starting ring. At the end the ring receives the last 2048 bytes
// at their positions, as a byte-by-byte decoder would have left it.
bool lzssDecode(LzssCoder* c) {
    const std::uint8_t* in = c->src + std::min(c->srcPos, c->srcLen);
    const std::uint8_t* const end = c->src + c->srcLen;
    // With the ok flag cleared or no room left, the first byte fails.
    const std::uint32_t room =
        c->ok && c->dstCount < c->dstCap ? c->dstCap - c->dstCount : 0;
    std::uint8_t* const start = room != 0 ? c->dst + c->dstCount : c->dst;
    std::uint8_t* const limit = start + room;
    std::uint8_t* o = start;
    const std::uint8_t* const ring = c->ring;

    bool overflow = false;
    std::uint8_t pending = 0;  // the byte that did not fit

    while (in != end) {
        unsigned flags = *in++;
        // A group of eight literals that fits goes as one copy.
        if (flags == 0xFF && end - in >= 8 && limit - o >= 8) {
            std::memcpy(o, in, 8);
            o += 8;
            in += 8;
            continue;
        }
        for (int item = 0; item < 8; ++item, flags >>= 1) {
            if (in == end) goto done;
            const unsigned b = *in++;
            if (flags & 1) {
                if (o == limit) {
                    pending = static_cast<std::uint8_t>(b);
                    overflow = true;
                    goto done;
                }
                *o++ = static_cast<std::uint8_t>(b);
                continue;
            }
            if (in == end) goto done;  // half a match item: the text ends here
            const unsigned d = *in++;
            // The top bit of d lands above the ring's mask and drops out.
            const unsigned p = (b | ((d & 0xF0) << 4)) & kRingMask;
            const unsigned n = (d & 0x0F) + kLzssMinMatch;
            const std::size_t produced = static_cast<std::size_t>(o - start);
            const unsigned r = (kLzssFirstWrite + produced) & kRingMask;
            // 1 to 2048 bytes back; p equal to r names the byte 2048 back.
            const unsigned dist = ((r - p - 1) & kRingMask) + 1;
            if (produced >= dist && static_cast<std::size_t>(limit - o) >= n) {
                const std::uint8_t* from = o - dist;
                if (dist >= n) {
                    copyItem(o, from, n);
                } else {
                    // The match repeats the bytes it is writing.
                    for (unsigned k = 0; k < n; ++k) o[k] = from[k];
                }
                o += n;
                continue;
            }
            // Near the text's start or at the capacity: byte by byte.
            for (unsigned k = 0; k < n; ++k) {
                const std::ptrdiff_t j = static_cast<std::ptrdiff_t>(produced + k) -
                                         static_cast<std::ptrdiff_t>(dist);
                const std::uint8_t x = j >= 0 ? start[j] : ring[(p + k) & kRingMask];
                if (o == limit) {
                    pending = x;
                    overflow = true;
                    goto done;
                }
                *o++ = x;
            }
        }
    }
done:
    const std::size_t produced = static_cast<std::size_t>(o - start);
    c->srcPos = static_cast<std::uint32_t>(in - c->src);
    c->dstCount += static_cast<std::uint32_t>(produced);
    const std::size_t kept = std::min<std::size_t>(produced, kLzssRingSize);
    for (std::size_t j = produced - kept; j < produced; ++j)
        c->ring[(kLzssFirstWrite + j) & kRingMask] = start[j];
    if (overflow) return lzssPutByte(c, pending);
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
