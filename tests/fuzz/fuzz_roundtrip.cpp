// Every text must come back byte for byte from its container.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "persons/container.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (qvkt::SX_STRDECOMPRESS(qvkt::SX_STRCOMPRESS(text)) != text) std::abort();
    return 0;
}
