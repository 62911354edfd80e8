#pragma once
// Mapping a block of memory in whole, at once.

#include <cstddef>

namespace platform {

// Gives every page of the `size` bytes at `data` real memory now, with one
// call, as writing to each page would, but without a page fault per page
// (on a virtual machine a fault can cost as much as filling the page).
// The bytes keep their values. Returns false where the kernel cannot
// (before Linux 5.14, or memory not mapped): the pages then fault in as
// they are first written.
bool mapPagesNow(void* data, std::size_t size);

} // namespace platform
