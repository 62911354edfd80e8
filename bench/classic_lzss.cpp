// The classic binary-tree LZSS coder, kept as plain as its usual file-to-file
// form: the byte input and output are the only change, reading from and
// writing to memory buffers one byte at a time.

#include "bench/classic_lzss.h"

#include <memory>

namespace classic_lzss {

namespace {

// Ring positions wrap with & (N - 1), which needs N to be a power of two.
constexpr int N = 2048;         // ring size
constexpr int F = 18;           // longest match
constexpr int THRESHOLD = 2;    // a match of this length or less goes as literals
// N is one past the last ring position, so it can mean no link; the 256 tree roots sit above it in
// rson, at N + 1 + the string's first byte.
constexpr int NIL = N;          // the empty link

struct State {
    // The ring plus F - 1 extra bytes that mirror its start, so a compare reading up to 17 bytes
    // past a position near the end needs no wrap.
    unsigned char text_buf[N + F - 1];
    int match_position;
    int match_length;
    int lson[N + 1];
    int rson[N + 257];
    int dad[N + 1];

    const std::uint8_t* in;
    const std::uint8_t* inEnd;
    std::uint8_t* out;
    std::uint8_t* outEnd;
    bool overflow;
};

int getByte(State& st) { return st.in < st.inEnd ? *st.in++ : -1; }

// A write past the buffer is dropped and only flagged; callers check overflow after each group and
// then return -1.
void putByte(State& st, int c) {
    if (st.out < st.outEnd)
        *st.out++ = static_cast<std::uint8_t>(c);
    else
        st.overflow = true;
}

void InitTree(State& st) {
    for (int i = N + 1; i <= N + 256; i++) st.rson[i] = NIL;
    for (int i = 0; i < N; i++) st.dad[i] = NIL;
}

// Inserts the string at r into the tree of its first byte and leaves the longest match met on the
// way in match_position and match_length. From the root it compares up to F bytes per node, going
// right on greater or equal and left on less.
void InsertNode(State& st, int r) {
    int cmp = 1;
    unsigned char* key = &st.text_buf[r];
    int p = N + 1 + key[0];
    st.rson[r] = st.lson[r] = NIL;
    st.match_length = 0;
    int i;
    for (;;) {
        if (cmp >= 0) {
            if (st.rson[p] != NIL) {
                p = st.rson[p];
            } else {
                st.rson[p] = r;
                st.dad[r] = p;
                return;
            }
        } else {
            if (st.lson[p] != NIL) {
                p = st.lson[p];
            } else {
                st.lson[p] = r;
                st.dad[r] = p;
                return;
            }
        }
        for (i = 1; i < F; i++)
            if ((cmp = key[i] - st.text_buf[p + i]) != 0) break;
        if (i > st.match_length) {
            st.match_position = p;
            if ((st.match_length = i) >= F) break;
        }
    }
    // A full F-byte match means an identical string is already in the tree, so r takes p's slot
    // with its parent and both children, and p drops out with dad NIL; one node per distinct
    // string remains, the newer position.
    st.dad[r] = st.dad[p];
    st.lson[r] = st.lson[p];
    st.rson[r] = st.rson[p];
    st.dad[st.lson[p]] = r;
    st.dad[st.rson[p]] = r;
    if (st.rson[st.dad[p]] == p)
        st.rson[st.dad[p]] = r;
    else
        st.lson[st.dad[p]] = r;
    st.dad[p] = NIL;
}

// Removes position p before the ring overwrites it. A node with two children is replaced by q, the
// rightmost node of its left subtree, which is first unlinked from its own place.
void DeleteNode(State& st, int p) {
    int q;
    if (st.dad[p] == NIL) return;
    if (st.rson[p] == NIL) {
        q = st.lson[p];
    } else if (st.lson[p] == NIL) {
        q = st.rson[p];
    } else {
        q = st.lson[p];
        if (st.rson[q] != NIL) {
            do q = st.rson[q]; while (st.rson[q] != NIL);
            st.rson[st.dad[q]] = st.lson[q];
            st.dad[st.lson[q]] = st.dad[q];
            st.lson[q] = st.lson[p];
            st.dad[st.lson[p]] = q;
        }
        st.rson[q] = st.rson[p];
        st.dad[st.rson[p]] = q;
    }
    st.dad[q] = st.dad[p];
    if (st.rson[st.dad[p]] == p)
        st.rson[st.dad[p]] = q;
    else
        st.lson[st.dad[p]] = q;
    st.dad[p] = NIL;
}

std::unique_ptr<State> newState(const std::uint8_t* src, std::size_t srcLen, std::uint8_t* dst,
                                std::size_t capacity) {
    auto st = std::make_unique<State>();
    st->in = src;
    st->inEnd = src + srcLen;
    st->out = dst;
    st->outEnd = dst + capacity;
    st->overflow = false;
    // The whole ring and its repeated tail start as spaces.
    for (unsigned char& c : st->text_buf) c = ' ';
    return st;
}

} // namespace

std::int64_t encode(const std::uint8_t* src, std::size_t srcLen, std::uint8_t* dst,
                    std::size_t capacity) {
    const std::unique_ptr<State> owner = newState(src, srcLen, dst, capacity);
    State& st = *owner;
    int i, c, len, r, s, last_match_length, code_buf_ptr;
    unsigned char code_buf[17], mask;
    std::int64_t codesize = 0;

    InitTree(st);
    code_buf[0] = 0;
    code_buf_ptr = mask = 1;
    s = 0;
    // Text is written from r = N - F, so the F bytes before it are the initial spaces that early
    // matches can point into.
    r = N - F;
    for (len = 0; len < F && (c = getByte(st)) != -1; len++) st.text_buf[r + len] = c;
    if (len == 0) return 0;
    for (i = 1; i <= F; i++) InsertNode(st, r - i);
    InsertNode(st, r);
    do {
        // Near the end of input the lookahead len is shorter than F, so a match is clamped to the
        // bytes that remain.
        if (st.match_length > len) st.match_length = len;
        if (st.match_length <= THRESHOLD) {
            st.match_length = 1;
            code_buf[0] |= mask;
            code_buf[code_buf_ptr++] = st.text_buf[r];
        } else {
            // Position 2030 (0x7EE) with length 5 gives the bytes 0xEE and 0x72: the low 8
            // position bits, then the top 4 above length minus 3.
            code_buf[code_buf_ptr++] = static_cast<unsigned char>(st.match_position);
            code_buf[code_buf_ptr++] = static_cast<unsigned char>(
                ((st.match_position >> 4) & 0xF0) | (st.match_length - (THRESHOLD + 1)));
        }
        // mask is an unsigned char, so after eight items its bit shifts out to 0 and the group,
        // one flag byte and up to 16 code bytes, is written.
        if ((mask <<= 1) == 0) {
            for (i = 0; i < code_buf_ptr; i++) putByte(st, code_buf[i]);
            if (st.overflow) return -1;
            codesize += code_buf_ptr;
            code_buf[0] = 0;
            code_buf_ptr = mask = 1;
        }
        last_match_length = st.match_length;
        for (i = 0; i < last_match_length && (c = getByte(st)) != -1; i++) {
            DeleteNode(st, s);
            st.text_buf[s] = c;
            if (s < F - 1) st.text_buf[s + N] = c;
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            InsertNode(st, r);
        }
        // Once input runs out, the window still slides by the rest of the match, shrinking len,
        // and stops inserting when no lookahead is left.
        while (i++ < last_match_length) {
            DeleteNode(st, s);
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            if (--len) InsertNode(st, r);
        }
    } while (len > 0);
    if (code_buf_ptr > 1) {
        for (i = 0; i < code_buf_ptr; i++) putByte(st, code_buf[i]);
        if (st.overflow) return -1;
        codesize += code_buf_ptr;
    }
    return codesize;
}

std::int64_t decode(const std::uint8_t* src, std::size_t srcLen, std::uint8_t* dst,
                    std::size_t capacity) {
    const std::unique_ptr<State> owner = newState(src, srcLen, dst, capacity);
    State& st = *owner;
    int i, j, k, r, c;
    unsigned int flags;

    r = N - F;
    flags = 0;
    for (;;) {
        // flags keeps 0xFF00 above each flag byte as a counter: after eight shifts bit 8 is clear
        // and the next flag byte is read.
        if (((flags >>= 1) & 256) == 0) {
            if ((c = getByte(st)) == -1) break;
            flags = c | 0xFF00;
        }
        if (flags & 1) {
            if ((c = getByte(st)) == -1) break;
            putByte(st, c);
            st.text_buf[r++] = c;
            r &= (N - 1);
        } else {
            if ((i = getByte(st)) == -1) break;
            if ((j = getByte(st)) == -1) break;
            // Rebuilds the 12-bit position from the second byte's top nibble; its low nibble plus
            // THRESHOLD gives j, and the loop copies j + 1 bytes, 3 to 18.
            i |= ((j & 0xF0) << 4);
            j = (j & 0x0F) + THRESHOLD;
            for (k = 0; k <= j; k++) {
                c = st.text_buf[(i + k) & (N - 1)];
                putByte(st, c);
                st.text_buf[r++] = c;
                r &= (N - 1);
            }
        }
        if (st.overflow) return -1;
    }
    return st.out - dst;
}

} // namespace classic_lzss
