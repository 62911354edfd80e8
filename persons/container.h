#pragma once
// The list file's container: a 4-byte little-endian length header followed
// by an LZSS stream of the text, or the header 0xFFFFFFFF followed by the
// text unchanged when the stream would not fit. The text is plain bytes.
// The coder itself is in persons/lzss.h.

#include <string>

namespace qvkt {

// Text -> container. Texts of 4 GiB - 1 bytes or more have no header value
// and throw std::length_error.
std::string SX_STRCOMPRESS(const std::string& text);

// Container -> text. Anything that is no valid container comes back
// unchanged; throws platform::RuntimeError when the announced length cannot
// be allocated.
std::string SX_STRDECOMPRESS(const std::string& container);

} // namespace qvkt
