#include "platform/FileStamp.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// An editor that saves twice within one second, keeping the size: the second save is still
// a change (the stamp's clock is finer than seconds on both systems).
TEST(FileStampTest, RewriteOfTheSameSizeWithinASecondIsAChange) {
    TTempFolder temp;
    const std::string path = (temp.Path() / "a.bmp").string();
    EXPECT_FALSE(StampOf(path).Exists);
    Put(path, "one");
    const TFileStamp first = StampOf(path);
    EXPECT_TRUE(first.Exists);
    EXPECT_EQ(first.Size, 3u);
    EXPECT_EQ(StampOf(path), first);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Put(path, "two");
    EXPECT_NE(StampOf(path), first);
    EXPECT_FALSE(StampOf(temp.Path().string()).Exists); // a folder has no stamp
}

} // namespace
