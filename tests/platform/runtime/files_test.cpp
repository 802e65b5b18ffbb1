/*
 * Exercises files that live in memory under a name, and temporary files on disk that have a folder
 * of their own. Both kinds last until removeFile is called with their name.
 */
#include "platform/runtime/files.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "platform/runtime/temp_files.h"

namespace pelorin::test {
namespace {

namespace fs = std::filesystem;

TEST(MemoryFile, IsFoundByNameUntilRemovedAndNeverTouchesTheDisk) {
    // The zero in the middle shows that content is kept by length and not cut like a C string.
    const std::vector<uint8_t> content{1, 0, 2};
    ASSERT_TRUE(writeWholeFile("kept.bin", MEMORY_FILE_MODE, content));
    EXPECT_FALSE(fs::exists("kept.bin"));
    EXPECT_EQ(readWholeFile("kept.bin"), content);
    EXPECT_EQ(fs::file_size(systemPath("kept.bin")), content.size());

    EXPECT_TRUE(removeFile("kept.bin"));
    EXPECT_FALSE(readWholeFile("kept.bin"));
    EXPECT_FALSE(removeFile("kept.bin"));
}

TEST(MemoryFile, RefusesToGrowBeyondItsLimit) {
    File file = openFile("large.bin", MEMORY_FILE_MODE);
    const std::vector<char> block(1 << 20);
    for (int64_t size = 0; size < MAX_MEMORY_FILE_SIZE; size += std::ssize(block)) {
        ASSERT_EQ(std::fwrite(block.data(), block.size(), 1, file.get()), 1u);
    }
    // Flushing first proves that everything up to the limit fits. The extra byte then waits in the
    // stream's buffer, so its failure shows only at closing.
    EXPECT_EQ(std::fflush(file.get()), 0);
    std::fputc(0, file.get());
    EXPECT_FALSE(closeFile(std::move(file)));
    removeFile("large.bin");
}

TEST(TempFile, HasATameNameInAPrivateFolderThatGoesWithIt) {
    // Capitals, slashes, dots and the space are dropped or lowered, leaving "jpg", digits and
    // ".wrl".
    const TempFile file = createTempFile("JPG", "W/../r L");
    ASSERT_TRUE(file.stream);
    const fs::path path = file.name;
    EXPECT_THAT(path.filename().string(), testing::MatchesRegex("jpg[0-9]+\\.wrl"));
    EXPECT_EQ(fs::status(path.parent_path()).permissions(), fs::perms::owner_all);

    EXPECT_TRUE(removeFile(file.name));
    EXPECT_FALSE(fs::exists(path.parent_path()));
}

}  // namespace
}  // namespace pelorin::test
