#include "platform/FolderWatch.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using std::chrono::milliseconds;

// A write and a rename in a watched folder are noticed, each once taken; quiet folders and a
// folder not watched give none; a missing folder leaves the watch inactive.
TEST(FolderWatchTest, NoticesChangesInTheFoldersOfTheFiles) {
    TTempFolder watched, other;
    std::ofstream(watched.Native("a.bmp")) << "a";
    TFolderWatch watch({watched.Native("a.bmp"), watched.Native("b.bmp")});
    ASSERT_TRUE(watch.Active());
    EXPECT_FALSE(watch.Wait(milliseconds(30)));

    std::ofstream(other.Native("c.bmp")) << "c";
    EXPECT_FALSE(watch.Wait(milliseconds(100)));

    std::ofstream(watched.Native("a.bmp")) << "changed";
    EXPECT_TRUE(watch.Wait(milliseconds(5000)));
    while (watch.Wait(milliseconds(100))) {
    }
    std::ofstream(watched.Native("new.tmp")) << "new";
    while (watch.Wait(milliseconds(100))) {
    }
    std::filesystem::rename(watched.Native("new.tmp"), watched.Native("b.bmp"));
    EXPECT_TRUE(watch.Wait(milliseconds(5000)));

    const TFolderWatch missing({watched.Native("gone/d.bmp")});
    EXPECT_FALSE(missing.Active());
}

} // namespace
