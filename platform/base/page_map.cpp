#include "platform/base/page_map.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

bool mapPagesNow(void* data, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    if (!data || size == 0) return false;
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // From the start of the first page: the call takes whole pages.
    const auto begin = reinterpret_cast<std::uintptr_t>(data) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(data) + size;
    return madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) == 0;
#else
    (void)data;
    (void)size;
    return false;
#endif
}

} // namespace platform
