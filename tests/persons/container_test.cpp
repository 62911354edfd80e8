#include "persons/container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "persons/lzss.h"
#include "platform/base/runtime_error.h"
#include "tests/support/bytes.h"

namespace qvkt {
namespace {

using testing_support::hex;
using testing_support::sameBytes;

std::string header(std::uint32_t v) { return testing_support::littleEndian32(v); }

// Bytes from 'a'..'z', 'A'..'Z' in which no 3-byte string occurs twice and
// no space occurs, so the encoder can find no match in the text or in the
// starting spaces: every item is a literal.
std::string allLiteralText(std::size_t len) {
    std::mt19937 rng(2024);
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::set<std::string> seen;
    std::string s;
    while (s.size() < len) {
        const char c = alphabet[pick(rng)];
        if (s.size() >= 2) {
            const std::string tri = s.substr(s.size() - 2) + c;
            if (seen.count(tri)) continue;
            seen.insert(tri);
        }
        s.push_back(c);
    }
    return s;
}

const std::string kDefaultPeriodLine = "28.4261250^33.1638120^23.6884370";
const std::string kTwoPersonsText =
    "28.42612500^33.16381200^23.68843700\r\nAnna^05.03.1990\r\nIvan^17.11.1985";

struct WorkedExample {
    const char* name;
    std::string text;
    std::string container;
};

class WorkedExampleTest : public testing::TestWithParam<WorkedExample> {};

TEST_P(WorkedExampleTest, CompressesByteForByteAndBack) {
    const WorkedExample& ex = GetParam();
    EXPECT_EQ(SX_STRCOMPRESS(ex.text), ex.container);
    EXPECT_EQ(SX_STRDECOMPRESS(ex.container), ex.text);
}

INSTANTIATE_TEST_SUITE_P(
    Container, WorkedExampleTest,
    testing::Values(
        WorkedExample{"Empty", "", hex("00 00 00 00")},
        WorkedExample{"TwoLiterals", "ab", hex("02 00 00 00 03 61 62")},
        // Compressed although the stored form would be one byte shorter.
        WorkedExample{"ThreeLiterals", "abc", hex("03 00 00 00 07 61 62 63")},
        // One match inside the starting spaces, at 2012 with length 5.
        WorkedExample{"FiveSpaces", "     ", hex("05 00 00 00 00 DC 72")},
        // A match on the literal just written: an overlapping copy.
        WorkedExample{"OverlappingMatch", "aaaa", hex("04 00 00 00 01 61 EE 70")},
        WorkedExample{"SeventeenSame", std::string(17, 'a'), hex("11 00 00 00 01 61 EE 7D")},
        // The last abc meets abcY (2030) and then abcX (2034) on its path, both
        // 3 bytes long: the first met is taken.
        WorkedExample{"EqualMatchesFirstMetWins", "abcYabcXabc",
                      hex("0B 00 00 00 2F 61 62 63 59 EE 70 58 EE 70")},
        WorkedExample{"RepeatedTriple", "abcabcabcabc", hex("0C 00 00 00 07 61 62 63 EE 76")},
        WorkedExample{"DefaultPeriodLine", kDefaultPeriodLine,
                      hex("20 00 00 00 FF 32 38 2E 34 32 36 31 32 FF 35 30 5E 33 33 2E 31 36 "
                          "FF 33 38 31 32 30 5E 32 33 FF 2E 36 38 38 34 33 37 30")},
        // Holds a match on the period line's 00^ and one at position 16,
        // past the wrap of the ring.
        WorkedExample{"TwoPersonsList", kTwoPersonsText,
                      hex("45 00 00 00 FF 32 38 2E 34 32 36 31 32 FF 35 30 30 5E 33 33 2E 31 "
                          "DF 36 33 38 31 32 F7 70 32 33 FF 2E 36 38 38 34 33 37 30 FF 30 0D "
                          "0A 41 6E 6E 61 5E 6F 30 35 2E 30 FB 70 39 39 10 00 FF 49 76 61 6E "
                          "5E 31 37 2E 1B 31 31 1D 00 38 35")}),
    [](const testing::TestParamInfo<WorkedExample>& info) { return std::string(info.param.name); });

TEST(Container, ListTextsHaveTheirDocumentedLengths) {
    EXPECT_EQ(kDefaultPeriodLine.size(), 32u);
    EXPECT_EQ(kTwoPersonsText.size(), 69u);
}

// The stream of an all-literal text is L + ceil(L / 8) bytes; the capacity
// is L + 253, so 2024 bytes just fit and 2025 take the stored form.
TEST(Container, AllLiteralTextAtTheStoredFormEdge) {
    const std::string text2024 = allLiteralText(2024);
    const std::string c2024 = SX_STRCOMPRESS(text2024);
    ASSERT_EQ(c2024.size(), 4u + 2277u);
    EXPECT_EQ(c2024.substr(0, 4), header(2024));
    for (std::size_t g = 0; g < 253; ++g) {
        ASSERT_EQ(static_cast<std::uint8_t>(c2024[4 + 9 * g]), 0xFF) << "group " << g;
        ASSERT_EQ(c2024.substr(4 + 9 * g + 1, 8), text2024.substr(8 * g, 8)) << "group " << g;
    }
    EXPECT_TRUE(sameBytes(SX_STRDECOMPRESS(c2024), text2024));

    const std::string text2025 = allLiteralText(2025);
    std::vector<std::uint8_t> stream(2400);
    std::int32_t written = 0;
    EXPECT_TRUE(lzssCompressMem(reinterpret_cast<const std::uint8_t*>(text2025.data()), 2025,
                                stream.data(), 2400, &written));
    EXPECT_EQ(written, 2279);

    const std::string c2025 = SX_STRCOMPRESS(text2025);
    EXPECT_TRUE(sameBytes(c2025, header(0xFFFFFFFF) + text2025));
    EXPECT_TRUE(sameBytes(SX_STRDECOMPRESS(c2025), text2025));
}

TEST(Container, CompressMemReportsOverflow) {
    const std::string text = "abc";
    std::uint8_t out[3] = {};
    std::int32_t written = 0;
    EXPECT_FALSE(lzssCompressMem(reinterpret_cast<const std::uint8_t*>(text.data()), 3, out, 3,
                                 &written));
    EXPECT_EQ(written, -1);
    std::uint8_t fits[4] = {};
    EXPECT_TRUE(lzssCompressMem(reinterpret_cast<const std::uint8_t*>(text.data()), 3, fits, 4,
                                &written));
    EXPECT_EQ(written, 4);
}

TEST(Container, PutByteCountsPastCapacityAndStaysFailed) {
    std::uint8_t out[1] = {};
    LzssCoder* c = lzssCoderNew(nullptr, 0, out, 1);
    EXPECT_TRUE(lzssPutByte(c, 0x41));
    EXPECT_FALSE(lzssPutByte(c, 0x42));
    EXPECT_FALSE(lzssPutByte(c, 0x43));
    EXPECT_EQ(c->dstCount, 3u);
    EXPECT_EQ(out[0], 0x41);
    lzssCoderFree(c);
}

struct DamagedCase {
    const char* name;
    std::string container;
    std::string expected;
};

class DamagedContainerTest : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedContainerTest, Decompresses) {
    EXPECT_EQ(SX_STRDECOMPRESS(GetParam().container), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Container, DamagedContainerTest,
    testing::Values(
        DamagedCase{"NoBytes", "", ""},
        DamagedCase{"OneByte", hex("05"), hex("05")},
        DamagedCase{"ThreeBytes", hex("01 00 00"), hex("01 00 00")},
        DamagedCase{"EmptyWithFlagByte", hex("00 00 00 00 FF"), ""},
        // Header 0 followed by any item overflows.
        DamagedCase{"EmptyWithLiteral", hex("00 00 00 00 01 61"), hex("00 00 00 00 01 61")},
        DamagedCase{"StoredEmpty", hex("FF FF FF FF"), ""},
        DamagedCase{"StoredAnyBytes", hex("FF FF FF FF 00 DC 72 01"), hex("00 DC 72 01")},
        DamagedCase{"HeaderTwelve", hex("0C 00 00 00 07 61 62 63 EE 76"), "abcabcabcabc"},
        DamagedCase{"HeaderElevenOverflows", hex("0B 00 00 00 07 61 62 63 EE 76"),
                    hex("0B 00 00 00 07 61 62 63 EE 76")},
        // B's top bit lies above the ring's mask.
        DamagedCase{"TopBitOfB", hex("0C 00 00 00 07 61 62 63 EE F6"), "abcabcabcabc"},
        // The half match item is dropped; the rest of the header's length
        // stays zero.
        DamagedCase{"EndsInsideMatchItem", hex("03 00 00 00 01 61 EE"), std::string("a\0\0", 3)},
        DamagedCase{"EndsAfterFlagByte", hex("03 00 00 00 01 61"), std::string("a\0\0", 3)},
        // Two stream bytes yield at most 18 bytes, so 18 is still an early
        // end and 19 is no container.
        DamagedCase{"HeaderAtStreamBound", hex("12 00 00 00 00 DC"), std::string(18, '\0')},
        DamagedCase{"HeaderAboveStreamBound", hex("13 00 00 00 00 DC"), hex("13 00 00 00 00 DC")},
        DamagedCase{"NoStreamNonZeroHeader", hex("01 00 00 00"), hex("01 00 00 00")},
        DamagedCase{"HugeHeader", hex("FE FF FF FF 01 61"), hex("FE FF FF FF 01 61")}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

struct RoundTripCase {
    const char* name;
    std::string alphabet;  // empty: all 256 byte values
    std::vector<std::size_t> lengths;
};

std::string randomText(std::mt19937& rng, const std::string& alphabet, std::size_t len) {
    std::string s(len, '\0');
    if (alphabet.empty()) {
        std::uniform_int_distribution<int> byte(0, 255);
        for (char& c : s) c = static_cast<char>(byte(rng));
    } else {
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        for (char& c : s) c = alphabet[pick(rng)];
    }
    return s;
}

// Decoding with a decoder whose ring position 2047 and repeated bytes start
// with another value; the stream must not depend on them.
std::string decodeWithOddRingTail(const std::string& stream, std::size_t len) {
    std::string out(len, '\0');
    LzssCoder* c = lzssCoderNew(reinterpret_cast<const std::uint8_t*>(stream.data()),
                                static_cast<std::uint32_t>(stream.size()),
                                reinterpret_cast<std::uint8_t*>(out.data()),
                                static_cast<std::uint32_t>(len));
    for (int i = kLzssRingSize - 1; i < kLzssRingSize + kLzssMaxMatch - 1; ++i) c->ring[i] = 0xA5;
    const bool ok = lzssDecode(c);
    const std::uint32_t produced = c->dstCount;
    lzssCoderFree(c);
    EXPECT_TRUE(ok);
    EXPECT_EQ(produced, len);
    return out;
}

// Encoding with another starting value of position 2047 and the repeated
// bytes may pick other matches but must decode to the same text.
std::string encodeWithOddRingTail(const std::string& text) {
    std::string stream(text.size() + text.size() / 8 + 1, '\0');  // room for all literals
    LzssCoder* c = lzssCoderNew(reinterpret_cast<const std::uint8_t*>(text.data()),
                                static_cast<std::uint32_t>(text.size()),
                                reinterpret_cast<std::uint8_t*>(stream.data()),
                                static_cast<std::uint32_t>(stream.size()));
    for (int i = kLzssRingSize - 1; i < kLzssRingSize + kLzssMaxMatch - 1; ++i) c->ring[i] = 0x00;
    const std::int32_t n = lzssEncode(c);
    lzssCoderFree(c);
    EXPECT_GE(n, 0);
    stream.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return stream;
}

class RoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, RandomTextsComeBack) {
    std::mt19937 rng(12345);
    for (std::size_t len : GetParam().lengths) {
        const std::string text = randomText(rng, GetParam().alphabet, len);
        const std::string container = SX_STRCOMPRESS(text);
        ASSERT_TRUE(sameBytes(SX_STRDECOMPRESS(container), text)) << "length " << len;
        if (container.substr(0, 4) != header(0xFFFFFFFF)) {
            ASSERT_EQ(container.substr(0, 4), header(static_cast<std::uint32_t>(len)));
            ASSERT_TRUE(sameBytes(decodeWithOddRingTail(container.substr(4), len), text))
                << "length " << len;
        }
        if (len <= 5000) {
            ASSERT_TRUE(sameBytes(decodeWithOddRingTail(encodeWithOddRingTail(text), len), text))
                << "length " << len;
        }
    }
}

const std::vector<std::size_t> kLengths = {1,    2,    3,    17,   18,   19,   34,    35,   36,
                                           100,  2024, 2025, 2047, 2048, 2049, 2066, 4097,
                                           10000, 70000};

INSTANTIATE_TEST_SUITE_P(
    Container, RoundTripTest,
    testing::Values(RoundTripCase{"OneByte", "a", kLengths},
                    RoundTripCase{"Spaces", " ", kLengths},
                    RoundTripCase{"Binary", std::string("\0\xFF", 2), kLengths},
                    RoundTripCase{"SpacesAndLetter", "  a", kLengths},
                    RoundTripCase{"FourLetters", "abcd", kLengths},
                    RoundTripCase{"ListLike", "0123456789.^\r\nAnaIv ", kLengths},
                    RoundTripCase{"AllBytes", "", kLengths}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

// The decoder as the stream defines it: every byte through the ring, one at
// a time. The coder's decoder takes match bytes from its output instead and
// must agree with this on any stream, damaged ones included.
struct RingDecoded {
    bool ok;
    std::uint32_t count;  // bytes put, counting past the capacity
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> ring;
};

RingDecoded ringDecode(const std::vector<std::uint8_t>& stream, std::uint32_t capacity,
                       std::uint8_t tail) {
    RingDecoded d{true, 0, std::vector<std::uint8_t>(capacity, 0xCC),
                  std::vector<std::uint8_t>(kLzssRingSize, 0x20)};
    d.ring[kLzssRingSize - 1] = tail;
    std::size_t at = 0;
    auto put = [&](std::uint8_t b) {
        if (d.count < capacity) d.out[d.count] = b; else d.ok = false;
        ++d.count;
        return d.ok;
    };
    int r = kLzssFirstWrite;
    for (;;) {
        if (at == stream.size()) return d;
        const unsigned flags = stream[at++];
        for (int item = 0; item < 8; ++item) {
            if (at == stream.size()) return d;
            const unsigned c = stream[at++];
            if ((flags >> item) & 1) {
                if (!put(static_cast<std::uint8_t>(c))) return d;
                d.ring[r] = static_cast<std::uint8_t>(c);
                r = (r + 1) % kLzssRingSize;
                continue;
            }
            if (at == stream.size()) return d;
            const unsigned b = stream[at++];
            const unsigned p = c + 256 * (b >> 4);
            for (unsigned k = 0; k < (b & 0x0F) + 3u; ++k) {
                const std::uint8_t x = d.ring[(p + k) % kLzssRingSize];
                if (!put(x)) return d;
                d.ring[r] = x;
                r = (r + 1) % kLzssRingSize;
            }
        }
    }
}

TEST(Container, DecoderAgreesWithByteByByteRingDecoding) {
    std::mt19937 rng(99);
    std::vector<std::vector<std::uint8_t>> streams;
    // Streams of the encoder, whole and cut anywhere, and random bytes with
    // many match items: matches into the starting spaces, past position
    // 2047, overlapping their own output and 2048 bytes back.
    for (const std::string& alphabet : {std::string("ab "), std::string()}) {
        for (std::size_t len : {40u, 3000u}) {
            const std::string text = randomText(rng, alphabet, len);
            std::vector<std::uint8_t> s(len + len / 8 + 1);
            std::int32_t n = 0;
            ASSERT_TRUE(lzssCompressMem(reinterpret_cast<const std::uint8_t*>(text.data()),
                                        static_cast<std::uint32_t>(len), s.data(),
                                        static_cast<std::uint32_t>(s.size()), &n));
            s.resize(static_cast<std::size_t>(n));
            streams.push_back(s);
            s.resize(s.size() - 1);
            streams.push_back(s);
        }
    }
    for (int i = 0; i < 60; ++i) {
        std::vector<std::uint8_t> s(1 + rng() % 1500);
        for (std::uint8_t& b : s) b = static_cast<std::uint8_t>(rng());
        for (std::size_t f = 0; f < s.size(); f += 17) s[f] &= rng() % 2 ? 0x00 : 0x55;
        streams.push_back(s);
    }

    for (std::size_t i = 0; i < streams.size(); ++i) {
        const std::vector<std::uint8_t>& s = streams[i];
        const std::uint8_t tail = i % 2 ? 0xA5 : 0x20;
        const std::uint32_t whole = ringDecode(s, 0xFFFFF, tail).count;
        for (std::uint32_t capacity : {whole, whole + 7, whole - 1, whole / 2, 0u}) {
            const RingDecoded want = ringDecode(s, capacity, tail);
            std::vector<std::uint8_t> out(capacity, 0xCC);
            LzssCoder* c = lzssCoderNew(s.data(), static_cast<std::uint32_t>(s.size()), out.data(),
                                        capacity);
            c->ring[kLzssRingSize - 1] = tail;
            const bool ok = lzssDecode(c);
            EXPECT_EQ(ok, want.ok) << "stream " << i << ", capacity " << capacity;
            EXPECT_EQ(c->ok, want.ok) << "stream " << i << ", capacity " << capacity;
            EXPECT_EQ(c->dstCount, want.count) << "stream " << i << ", capacity " << capacity;
            EXPECT_EQ(out, want.out) << "stream " << i << ", capacity " << capacity;
            EXPECT_TRUE(std::equal(want.ring.begin(), want.ring.end(), c->ring))
                << "stream " << i << ", capacity " << capacity;
            lzssCoderFree(c);
        }
    }
}

TEST(Container, LongRunsAndRepeatsComeBack) {
    // Long runs make the trees replace nodes over and over; a repeated
    // random block of 1500 bytes is found again only across the ring's wrap.
    std::mt19937 rng(7);
    const std::string block = randomText(rng, "", 1500);
    for (const std::string& text :
         {std::string(100000, 'x'), block + block + block, std::string(5000, ' ') + block}) {
        const std::string container = SX_STRCOMPRESS(text);
        EXPECT_LT(container.size(), text.size());
        EXPECT_TRUE(sameBytes(SX_STRDECOMPRESS(container), text));
    }
}

} // namespace
} // namespace qvkt
