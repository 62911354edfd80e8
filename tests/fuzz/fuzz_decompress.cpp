// Feeds arbitrary bytes to the container's decompression: whatever a damaged
// or hostile list file holds, the result stays within what its stream can
// yield, and the only error that may escape is the program's run-time error.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "persons/container.h"
#include "platform/base/runtime_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string container(reinterpret_cast<const char*>(data), size);
    try {
        const std::string text = qvkt::SX_STRDECOMPRESS(container);
        const std::size_t bound = size < 4 ? size : std::max(size, 9 * (size - 4));
        if (text.size() > bound) std::abort();
    } catch (const platform::RuntimeError&) {
    }
    return 0;
}
