#include "platform/Errors.h"
#include "platform/SafeFile.h"
#include "support/TempFolder.h"
#include "support/TestSystem.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class SafeFileTest : public ::testing::Test {
  protected:
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    std::string Get(const std::string& name) const { return ReadWholeFile(PathOf(name)); }
    size_t EntryCount() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), {}));
    }

    TTempFolder temp_;
    const fs::path folder_ = temp_.Path();
};

TEST_F(SafeFileTest, WritesNewFileAndReplacesExistingOne) {
    WriteFileSafely(PathOf("a.lst"), std::string("one\r\n\0two", 10));
    EXPECT_EQ(Get("a.lst"), std::string("one\r\n\0two", 10));
    WriteFileSafely(PathOf("a.lst"), "");
    EXPECT_EQ(Get("a.lst"), "");
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(SafeFileTest, ReplacingKeepsThePermissionsOfTheOldFile) {
    if (!FileModesKept()) GTEST_SKIP() << "no POSIX file modes here";
    Put("a.lst", "old");
    fs::permissions(PathOf("a.lst"), fs::perms(0640));
    WriteFileSafely(PathOf("a.lst"), "new");
    EXPECT_EQ(fs::status(PathOf("a.lst")).permissions(), fs::perms(0640));
}

TEST_F(SafeFileTest, LinkedFileIsReplacedAndTheLinkKept) {
    if (!SymbolicLinksAvailable()) GTEST_SKIP() << "symbolic links need special rights here";
    fs::create_directory(folder_ / "real");
    Put("real/a.bmp", "old");
    fs::create_symlink(folder_ / "real" / "a.bmp", folder_ / "a.bmp");
    WriteFileSafely(PathOf("a.bmp"), "new");
    EXPECT_TRUE(fs::is_symlink(folder_ / "a.bmp"));
    EXPECT_EQ(Get("real/a.bmp"), "new");
}

TEST_F(SafeFileTest, ReadOnlyTargetIsRefusedAndKept) {
    Put("a.lst", "old");
    fs::permissions(PathOf("a.lst"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_THROW(WriteFileSafely(PathOf("a.lst"), "new"), EFCreateError);
    EXPECT_EQ(Get("a.lst"), "old");
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(SafeFileTest, FolderTargetIsRefused) {
    fs::create_directory(PathOf("sub"));
    EXPECT_THROW(WriteFileSafely(PathOf("sub"), "new"), EFCreateError);
    EXPECT_TRUE(fs::is_directory(PathOf("sub")));
}

TEST_F(SafeFileTest, MissingFolderIsACreateError) {
    EXPECT_THROW(WriteFileSafely(PathOf("none/a.lst"), "new"), EFCreateError);
}

TEST_F(SafeFileTest, UnwritableFolderIsACreateError) {
    if (RanAsUnprivilegedUser()) return; // root writes into any folder
    Put("a.lst", "old");
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(WriteFileSafely(PathOf("a.lst"), "new"), EFCreateError);
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(Get("a.lst"), "old");
}

TEST_F(SafeFileTest, UncommittedFileLeavesTargetAndNoTemporary) {
    Put("a.lst", "old");
    {
        TSafeFile file(PathOf("a.lst"));
        file.Write("new", 3);
        EXPECT_EQ(EntryCount(), 2u);
    }
    EXPECT_EQ(Get("a.lst"), "old");
    EXPECT_EQ(EntryCount(), 1u);
}

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(SafeFileTest, PairReplacesBothTargets) {
    Put("a.bmp", "old sheet");
    TSafeFile sheet(PathOf("a.bmp")), pattern(PathOf("a.pat"));
    sheet.Write("new sheet", 9);
    pattern.Write("new pattern", 11);
    CommitTogether(sheet, pattern);
    EXPECT_EQ(Get("a.bmp"), "new sheet");
    EXPECT_EQ(Get("a.pat"), "new pattern");
    EXPECT_EQ(NamesIn(folder_), (std::vector<std::string>{"a.bmp", "a.pat"}));
}

TEST_F(SafeFileTest, PairWhoseSecondReplacementFailsKeepsTheOldFirstFile) {
    // A folder put in the second target's place after the check makes its rename fail.
    for (const bool firstExisted : {true, false}) {
        SCOPED_TRACE(firstExisted);
        fs::remove_all(PathOf("a.bmp"));
        fs::remove_all(PathOf("a.pat"));
        if (firstExisted) Put("a.bmp", "old sheet");
        {
            TSafeFile sheet(PathOf("a.bmp")), pattern(PathOf("a.pat"));
            sheet.Write("new sheet", 9);
            pattern.Write("new pattern", 11);
            fs::create_directories(folder_ / "a.pat" / "sub");
            try {
                CommitTogether(sheet, pattern);
                ADD_FAILURE() << "no error";
            } catch (const EPairWriteError& error) {
                EXPECT_TRUE(error.SecondFailed);
            }
        }
        if (firstExisted) {
            EXPECT_EQ(Get("a.bmp"), "old sheet");
        }
        const std::vector<std::string> left = firstExisted
                                                  ? std::vector<std::string>{"a.bmp", "a.pat"}
                                                  : std::vector<std::string>{"a.pat"};
        EXPECT_EQ(NamesIn(folder_), left);
    }
}

TEST_F(SafeFileTest, TemporariesOfAKilledWriterGoAtTheNextWriteOfTheSameTarget) {
    Put("b.lst", "other");
    for (const char* target : {"a.lst", "b.lst"})
        WriteAndDie(PathOf(target));
    ASSERT_EQ(EntryCount(), 3u);
    TSafeFile alive(PathOf("a.lst")); // a writer still at work keeps its temporary
    WriteFileSafely(PathOf("a.lst"), "new");
    EXPECT_EQ(Get("a.lst"), "new");
    // Left: the live writer's temporary and the other target's leftover.
    EXPECT_EQ(EntryCount(), 4u);
    WriteFileSafely(PathOf("b.lst"), "new");
    EXPECT_EQ(EntryCount(), 3u);
}

// The file-size limit makes a write fail half-way, as a full disk would. Runs in a child.
void WriteOverLimit(const std::string& path, size_t limitBytes, size_t size) {
    const TFileSizeLimit limit(limitBytes);
    try {
        WriteFileSafely(path, std::string(size, 'n'));
    } catch (const EWriteError&) {
        std::_Exit(0);
    }
    std::_Exit(1);
}

TEST_F(SafeFileTest, WriteFailureMidwayKeepsOldFile) {
    if (!FileSizeLimitsAvailable()) GTEST_SKIP() << "no file-size limits here";
    const std::string old(3000, 'o');
    Put("a.lst", old);
    EXPECT_EXIT(WriteOverLimit(PathOf("a.lst"), 1000, 5000), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Get("a.lst"), old);
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(SafeFileTest, ReadingMissingFileOrFolderIsAnOpenError) {
    EXPECT_THROW(ReadWholeFile(PathOf("none.lst")), EFOpenError);
    EXPECT_THROW(ReadWholeFile(folder_.string()), EFOpenError);
}

TEST_F(SafeFileTest, ReadsLargeFileWhole) {
    std::string bytes;
    for (int i = 0; i < 200000; ++i)
        bytes += static_cast<char>(i * 7);
    Put("big.bin", bytes);
    EXPECT_EQ(Get("big.bin"), bytes);
}

} // namespace

// A batch renames its files only at Commit, removes a killed writer's leftovers of its targets,
// keeps no handle open per file, commits what it holds when a later file cannot be made, and
// leaves nothing when it is dropped.
TEST_F(SafeFileTest, BatchReplacesItsFilesTogetherAtCommit) {
    Put("b.bmp", "old");
    Put("c.bmp.vzi-tmp.ABCDEF", "left by a killed writer");
    {
        TSafeFileBatch batch;
        for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
            batch.Add(PathOf(name)).Write(name, 1);
        EXPECT_FALSE(fs::exists(folder_ / "a.bmp"));
        EXPECT_EQ(Get("b.bmp"), "old");
        batch.Commit();
    }
    EXPECT_EQ(Get("a.bmp"), "a");
    EXPECT_EQ(Get("b.bmp"), "b");
    EXPECT_EQ(Get("c.bmp"), "c");
    EXPECT_EQ(EntryCount(), 3u);

    {
        // More files than a process may hold open on some systems.
        TSafeFileBatch batch;
        for (int i = 0; i < 600; ++i)
            batch.Add(PathOf("f" + std::to_string(i))).Write("x", 1);
        batch.Commit();
    }
    EXPECT_EQ(EntryCount(), 603u);

    Put("locked.bmp", "kept");
    fs::permissions(PathOf("locked.bmp"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    {
        TSafeFileBatch batch;
        batch.Add(PathOf("first.bmp")).Write("1", 1);
        EXPECT_THROW(batch.Add(PathOf("locked.bmp")), EFCreateError);
        batch.Commit();
        batch.Add(PathOf("dropped.bmp")).Write("2", 1);
    }
    EXPECT_EQ(Get("first.bmp"), "1");
    EXPECT_EQ(Get("locked.bmp"), "kept");
    EXPECT_FALSE(fs::exists(folder_ / "dropped.bmp"));
    EXPECT_EQ(EntryCount(), 605u);
}
