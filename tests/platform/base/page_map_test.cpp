#include "platform/base/page_map.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>


namespace {

// The mapping is of pages the block shares with its neighbours: no byte of
// the block or around it may change.
TEST(PageMap, KeepsEveryByteOfTheBlockAndAroundIt) {
    constexpr std::size_t kSize = 3u << 20;
    std::unique_ptr<unsigned char, decltype(&std::free)> block(
        static_cast<unsigned char*>(std::malloc(kSize + 64)), &std::free);
    ASSERT_TRUE(block);
    for (std::size_t i = 0; i < kSize + 64; ++i) block.get()[i] = static_cast<unsigned char>(i * 7);
    // Not on a page boundary, as a malloc'd block or an image's rows are not.
    platform::mapPagesNow(block.get() + 40, kSize);
    for (std::size_t i = 0; i < kSize + 64; ++i)
        ASSERT_EQ(block.get()[i], static_cast<unsigned char>(i * 7)) << "byte " << i;
}

TEST(PageMap, NothingToMapIsRefused) {
    EXPECT_FALSE(platform::mapPagesNow(nullptr, 4096));
    char byte = 0;
    EXPECT_FALSE(platform::mapPagesNow(&byte, 0));
}

} // namespace
