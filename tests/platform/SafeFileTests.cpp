#include "platform/Errors.h"
#include "platform/SafeFile.h"
#include "support/TempFolder.h"
#include "support/TestSystem.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SafeFileTest : public ::testing::Test {
  protected:
    // Returns a string because the functions under test take one; a name may hold a subfolder, as
    // in "real/a.bmp", which has to exist before anything is written there.
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
    // Writes in place through a plain stream, so that setup does not depend on the code under
    // test. The unnamed stream is destroyed at the end of the statement, which flushes and closes
    // the file before Put returns. Binary mode keeps line ends as given.
    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    std::string Get(const std::string& name) const { return ReadWholeFile(PathOf(name)); }
    // Counts direct entries only: a subfolder is one entry whatever it holds. Temporaries are
    // created beside their target, so they are counted too.
    size_t EntryCount() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), {}));
    }

    // Has to stay declared before folder_, which is initialised from it: members are initialised
    // in declaration order.
    TTempFolder temp_;
    const fs::path folder_ = temp_.Path();
};

TEST_F(SafeFileTest, WritesNewFileAndReplacesExistingOne) {
    // The explicit length carries the bytes past the inner NUL, where a plain literal would end
    // after 5 characters. The nine written characters and the literal's closing NUL make the ten.
    WriteFileSafely(PathOf("a.lst"), std::string("one\r\n\0two", 10));
    EXPECT_EQ(Get("a.lst"), std::string("one\r\n\0two", 10));
    // Empty content must leave an existing file of length zero, not remove the target.
    WriteFileSafely(PathOf("a.lst"), "");
    EXPECT_EQ(Get("a.lst"), "");
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(SafeFileTest, ReplacingKeepsThePermissionsOfTheOldFile) {
    if (!FileModesKept()) GTEST_SKIP() << "no POSIX file modes here";
    Put("a.lst", "old");
    // Under the common umask 022 a plain create gives 0644, so 0640 afterwards shows that the mode
    // came from the old file.
    fs::permissions(PathOf("a.lst"), fs::perms(0640));
    WriteFileSafely(PathOf("a.lst"), "new");
    EXPECT_EQ(fs::status(PathOf("a.lst")).permissions(), fs::perms(0640));
    // A batch's new files get what a plain create gives.
    Put("plain.bmp", "");
    // There is no Commit here: names and modes are expected to be in place once Keep has returned.
    TSafeFileBatch batch;
    for (const char* name : {"a.lst", "new.bmp"}) {
        TSafeFileBatch::TPending file = batch.Write(PathOf(name), "x", 1);
        batch.Keep(file);
    }
    EXPECT_EQ(fs::status(PathOf("a.lst")).permissions(), fs::perms(0640));
    // Comparing with a file made by a plain stream keeps the check independent of the umask the
    // tests run under.
    EXPECT_EQ(fs::status(PathOf("new.bmp")).permissions(),
              fs::status(PathOf("plain.bmp")).permissions());
}

TEST_F(SafeFileTest, LinkedFileIsReplacedAndTheLinkKept) {
    if (!SymbolicLinksAvailable()) GTEST_SKIP() << "symbolic links need special rights here";
    fs::create_directory(folder_ / "real");
    Put("real/a.bmp", "old");
    fs::create_symlink(folder_ / "real" / "a.bmp", folder_ / "a.bmp");
    // Renaming a temporary over the link itself would turn a.bmp into a regular file and leave
    // real/a.bmp old, so the write has to follow the link to its target first.
    WriteFileSafely(PathOf("a.bmp"), "new");
    EXPECT_TRUE(fs::is_symlink(folder_ / "a.bmp"));
    EXPECT_EQ(Get("real/a.bmp"), "new");
}

TEST_F(SafeFileTest, LinkToNothingIsRefusedAndKept) {
    if (!SymbolicLinksAvailable()) GTEST_SKIP() << "symbolic links need special rights here";
    fs::create_symlink(folder_ / "gone" / "a.bmp", folder_ / "a.bmp");
    EXPECT_THROW(WriteFileSafely(PathOf("a.bmp"), "new"), EFCreateError);
    EXPECT_TRUE(fs::is_symlink(folder_ / "a.bmp"));
    EXPECT_FALSE(fs::exists(folder_ / "gone"));
}

TEST_F(SafeFileTest, ReadOnlyTargetIsRefusedAndKept) {
    Put("a.lst", "old");
    // On POSIX a rename asks for rights on the folder, not on the file being replaced. A read-only
    // target would therefore be replaced without complaint unless the writer looks at its mode
    // itself.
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
    // Read and search rights without write: a.lst can still be reached, but no temporary can be
    // created beside it.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(WriteFileSafely(PathOf("a.lst"), "new"), EFCreateError);
    // The write right is given back before the fixture ends, since entries cannot be removed from
    // a folder without it. EXPECT_THROW does not leave the test when it fails, so this line is
    // reached then too.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(Get("a.lst"), "old");
}

TEST_F(SafeFileTest, UncommittedFileLeavesTargetAndNoTemporary) {
    Put("a.lst", "old");
    {
        // The inner block ends the file's life without a commit, so the destructor has to discard
        // the temporary. The two entries counted inside are a.lst and that temporary.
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
    // Directory iteration has no specified order; sorting lets callers compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(SafeFileTest, PairReplacesBothTargets) {
    Put("a.bmp", "old sheet");
    // Only a.bmp exists beforehand, so one commit covers both a replaced and a newly made target.
    // Both objects are still alive when the names are listed, so the temporaries must be gone
    // through CommitTogether and not through the destructors.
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
        // After the first pass a.pat is a folder with a subfolder in it, which a plain remove
        // would refuse.
        fs::remove_all(PathOf("a.pat"));
        if (firstExisted) Put("a.bmp", "old sheet");
        {
            TSafeFile sheet(PathOf("a.bmp")), pattern(PathOf("a.pat"));
            sheet.Write("new sheet", 9);
            pattern.Write("new pattern", 11);
            // Made only after both files are opened and written, because a folder already in place
            // is refused earlier with another error. The failure then falls between the two
            // renames, when the sheet's new file may already have its name.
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
        // a.pat in both lists is the blocking folder. Without an earlier sheet, undoing the first
        // replacement means removing a.bmp altogether, so it must be missing from the second list.
        const std::vector<std::string> left = firstExisted
                                                  ? std::vector<std::string>{"a.bmp", "a.pat"}
                                                  : std::vector<std::string>{"a.pat"};
        EXPECT_EQ(NamesIn(folder_), left);
    }
}

// The child's half of the test below: commits a new pair in its working folder and ends at the
// step named in its file "kill-step", as a killed writer would (no clean-up of any kind).
TEST(PairCommitKilledChild, CommitsAndEndsAtTheStep) {
    std::ifstream stepFile("kill-step");
    static int killStep = -1;
    if (!(stepFile >> killStep)) GTEST_SKIP() << "run by PairCommitKilled only";
    SetPairStepHook([](int step) {
        if (step == killStep) std::_Exit(0);
    });
    TSafeFile sheet("a.bmp"), pattern("a.pat");
    sheet.Write("new sheet", 9);
    pattern.Write("new pattern", 11);
    CommitTogether(sheet, pattern);
    std::_Exit(1);
}

std::vector<std::string> NamesBesidesTemporaries(const fs::path& folder) {
    std::vector<std::string> names = NamesIn(folder);
    std::erase_if(names, [](const std::string& n) { return n.find(".vzi-tmp.") != n.npos; });
    return names;
}

TEST_F(SafeFileTest, PairCommitKilledAtAnyStepLeavesTheOldOrTheNewPairAfterTheNextCommit) {
    const std::string program = ThisProgram();
    ASSERT_FALSE(program.empty());
    const fs::path run = folder_ / "run";
    for (const bool oldPair : {true, false})
        for (int step = 0; step < PairCommitSteps; ++step) {
            SCOPED_TRACE(testing::Message() << "old pair " << oldPair << ", step " << step);
            fs::remove_all(run);
            fs::create_directory(run);
            if (oldPair) {
                std::ofstream(run / "a.bmp", std::ios::binary) << "old sheet";
                std::ofstream(run / "a.pat", std::ios::binary) << "old pattern";
            }
            std::ofstream(run / "kill-step") << step;
            ASSERT_EQ(RunProgram(program, {"--gtest_filter=PairCommitKilledChild.*"}, run.string(),
                                 PathOf("out"), PathOf("err")),
                      0);
            fs::remove(run / "kill-step");
            // Never a missing file, whatever was kept: one of them stands, or a kept copy.
            RestoreInterruptedPair((run / "a.bmp").string(), (run / "a.pat").string());
            // Both replacements were in place only once the second kept file went.
            const bool newPair = step >= 5;
            if (newPair || oldPair) {
                EXPECT_EQ(ReadWholeFile((run / "a.bmp").string()),
                          newPair ? "new sheet" : "old sheet");
                EXPECT_EQ(ReadWholeFile((run / "a.pat").string()),
                          newPair ? "new pattern" : "old pattern");
                EXPECT_EQ(NamesBesidesTemporaries(run),
                          (std::vector<std::string>{"a.bmp", "a.pat"}));
            } else {
                EXPECT_EQ(NamesBesidesTemporaries(run), std::vector<std::string>{});
            }
        }
}

TEST_F(SafeFileTest, TemporariesOfAKilledWriterGoAtTheNextWriteOfTheSameTarget) {
    Put("b.lst", "other");
    for (const char* target : {"a.lst", "b.lst"})
        WriteAndDie(PathOf(target));
    // b.lst and one leftover for each of the two targets; a.lst itself was never named. The later
    // counts mean nothing unless this holds, hence ASSERT.
    ASSERT_EQ(EntryCount(), 3u);
    TSafeFile alive(PathOf("a.lst")); // a writer still at work keeps its temporary
    WriteFileSafely(PathOf("a.lst"), "new");
    EXPECT_EQ(Get("a.lst"), "new");
    // Left: the live writer's temporary and the other target's leftover.
    EXPECT_EQ(EntryCount(), 4u);
    // This takes away the leftover of b.lst, so a.lst, b.lst and the temporary of the live writer
    // remain.
    WriteFileSafely(PathOf("b.lst"), "new");
    EXPECT_EQ(EntryCount(), 3u);
}

TEST_F(SafeFileTest, OneListingServesEveryWriterInItsFolderAndNoOther) {
    for (const char* target : {"a.lst", "b.lst"})
        WriteAndDie(PathOf(target));
    ASSERT_EQ(EntryCount(), 2u);
    const TTempFolder other;
    const TFolderLeftovers listed(PathOf("a.lst"));
    const TFolderLeftovers elsewhere((other.Path() / "b.lst").string());
    {
        const TSafeFile first(PathOf("a.lst"), &listed);
        const TSafeFile second(PathOf("b.lst"), &elsewhere); // not its folder: lists its own
        EXPECT_EQ(EntryCount(), 2u);                         // the two live temporaries
    }
    EXPECT_EQ(EntryCount(), 0u);
}

TEST_F(SafeFileTest, ForgettingCachedBytesChangesNothingAndNeverBlocks) {
    Put("a.lst", "old bytes");
    fs::create_directory(folder_ / "folder");
    const bool fifo = FifosAvailable();
    if (fifo) MakeFifo(PathOf("pipe"));
    for (const char* name : {"a.lst", "none.lst", "folder", "pipe"})
        ForgetCachedBytes(PathOf(name)); // a FIFO without a writer must not hold it up
    EXPECT_EQ(Get("a.lst"), "old bytes");
    EXPECT_EQ(EntryCount(), fifo ? 3u : 2u);
}

// The file-size limit makes a write fail half-way, as a full disk would. Runs in a child.
void WriteOverLimit(const std::string& path, size_t limitBytes, size_t size) {
    // Ends with the child process, as _Exit runs no destructors.
    const TFileSizeLimit limit(limitBytes);
    try {
        WriteFileSafely(path, std::string(size, 'n'));
    } catch (const EWriteError&) {
        // Exit code 0 stands for the expected error alone; a write that succeeds ends with 1.
        // WriteFileSafely has already unwound when the handler runs, so its own cleanup is done
        // before _Exit skips the rest.
        std::_Exit(0);
    }
    std::_Exit(1);
}

TEST_F(SafeFileTest, WriteFailureMidwayKeepsOldFile) {
    if (!FileSizeLimitsAvailable()) GTEST_SKIP() << "no file-size limits here";
    const std::string old(3000, 'o');
    Put("a.lst", old);
    // The child takes the limit with it, so the parent can go on writing. 5000 bytes against a
    // limit of 1000 make the write stop after it has begun. The parent then looks for the old 3000
    // bytes and for a temporary left by the child.
    EXPECT_EXIT(WriteOverLimit(PathOf("a.lst"), 1000, 5000), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Get("a.lst"), old);
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(SafeFileTest, ReadingMissingFileOrFolderIsAnOpenError) {
    EXPECT_THROW(ReadWholeFile(PathOf("none.lst")), EFOpenError);
    EXPECT_THROW(ReadWholeFile(folder_.string()), EFOpenError);
}

// KeepNew names a file at once where its name was free (from many threads; render names its new
// frames so); a file whose name was taken since its Write, and one that replaces or leaves a
// target, wait for Keep, which replaces what took the name unless a plain create would refuse it.
// Withdraw takes a name back.
TEST_F(SafeFileTest, BatchNamesNewFilesAtOnceAndLeavesTheRestForKeep) {
    Put("old.bmp", "old");
    Put("same.bmp", "same");
    {
        TSafeFileBatch batch;
        TSafeFileBatch::TPending fresh = batch.Write(PathOf("new.bmp"), "new", 3);
        TSafeFileBatch::TPending taken = batch.Write(PathOf("taken.bmp"), "mine", 4);
        TSafeFileBatch::TPending locked = batch.Write(PathOf("locked.bmp"), "mine", 4);
        TSafeFileBatch::TPending replacing = batch.Write(PathOf("old.bmp"), "new", 3);
        TSafeFileBatch::TPending same = batch.Write(PathOf("same.bmp"), "same", 4);
        Put("taken.bmp", "made meanwhile");
        Put("locked.bmp", "made meanwhile");
        fs::permissions(PathOf("locked.bmp"),
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        EXPECT_TRUE(batch.KeepNew(fresh));
        EXPECT_EQ(Get("new.bmp"), "new");
        for (TSafeFileBatch::TPending* file : {&taken, &locked, &replacing, &same})
            EXPECT_FALSE(batch.KeepNew(*file));
        EXPECT_EQ(Get("taken.bmp"), "made meanwhile");
        EXPECT_EQ(Get("old.bmp"), "old");
        batch.Keep(taken);
        EXPECT_THROW(batch.Keep(locked), EFCreateError);
        batch.Keep(replacing);
        batch.Keep(same);
        batch.Commit();
        batch.Withdraw(PathOf("new.bmp"));
    }
    EXPECT_EQ(Get("taken.bmp"), "mine");
    EXPECT_EQ(Get("locked.bmp"), "made meanwhile");
    EXPECT_EQ(Get("old.bmp"), "new");
    EXPECT_FALSE(fs::exists(folder_ / "new.bmp"));
    EXPECT_EQ(EntryCount(), 4u);
}

TEST_F(SafeFileTest, ReadsLargeFileWhole) {
    std::string bytes;
    // 7 is odd, so i * 7 runs through all 256 byte values before repeating, NUL and line ends
    // among them. Any text translation or stop at a NUL would show.
    for (int i = 0; i < 200000; ++i)
        bytes += static_cast<char>(i * 7);
    Put("big.bin", bytes);
    EXPECT_EQ(Get("big.bin"), bytes);
}

} // namespace

// A batch writes its files (from many threads at once) but names them only at Keep; a target
// that holds the bytes already stays the same file and only gets a new time; a killed writer's
// leftovers of its targets go; refusals come at Write, for unchanged targets too; a file dropped
// before Keep leaves nothing.
TEST_F(SafeFileTest, BatchNamesItsFilesAtKeepAndLeavesUnchangedOnes) {
    Put("b.bmp", "old");
    Put("same.bmp", "same");
    // Has the form of a temporary of c.bmp, a target that does not exist yet. Writing c.bmp in the
    // batch must clear it, which the count of 4 entries later confirms.
    Put("c.bmp.vzi-tmp.ABCDEF", "left by a killed writer");
    const fs::file_time_type earlier =
        fs::last_write_time(PathOf("same.bmp")) - std::chrono::hours(1);
    // Setting the time back an hour makes the refreshed time stand out however coarse the file
    // system's clock is; the later check allows half an hour of slack.
    fs::last_write_time(PathOf("same.bmp"), earlier);
    const uint64_t sameFile = FileIdentity(PathOf("same.bmp"));
    {
        TSafeFileBatch batch;
        std::vector<TSafeFileBatch::TPending> files;
        for (const char* name : {"a.bmp", "b.bmp", "c.bmp", "same.bmp"})
            files.push_back(batch.Write(PathOf(name), name, std::string(name).find('.')));
        EXPECT_FALSE(fs::exists(folder_ / "a.bmp"));
        EXPECT_EQ(Get("b.bmp"), "old");
        // The indexes follow the list of names above: 1 is b.bmp, whose "b" differs from "old",
        // and 3 is same.bmp. Each file's content is its name up to the dot, so same.bmp gets the
        // four bytes it already holds.
        EXPECT_FALSE(files[1].Unchanged());
        EXPECT_TRUE(files[3].Unchanged());
        for (TSafeFileBatch::TPending& file : files)
            batch.Keep(file);
        batch.Commit();
    }
    EXPECT_EQ(Get("a.bmp"), "a");
    EXPECT_EQ(Get("b.bmp"), "b");
    EXPECT_EQ(Get("c.bmp"), "c");
    EXPECT_EQ(Get("same.bmp"), "same");
    EXPECT_EQ(FileIdentity(PathOf("same.bmp")), sameFile);
    EXPECT_GT(fs::last_write_time(PathOf("same.bmp")), earlier + std::chrono::minutes(30));
    EXPECT_EQ(EntryCount(), 4u);

    {
        // More files held at once than a process may keep open on some systems, from 8 threads;
        // one target appears between its Write and its Keep and is replaced.
        TSafeFileBatch batch;
        // All slots exist before the threads start, so each thread assigns to its own elements and
        // the vector never reallocates under them.
        std::vector<TSafeFileBatch::TPending> files(600);
        std::vector<std::thread> threads;
        for (size_t t = 0; t < 8; ++t)
            threads.emplace_back([&, t] {
                // Thread t takes t, t + 8, t + 16 and so on, 75 files each; thread 7 ends with
                // f599. No index belongs to two threads.
                for (size_t i = t; i < files.size(); i += 8)
                    files[i] = batch.Write(PathOf("f" + std::to_string(i)), "x", 1);
            });
        // Every Write must be finished before this thread touches the elements in the Keep loop.
        for (std::thread& thread : threads)
            thread.join();
        Put("f7", "made meanwhile");
        for (TSafeFileBatch::TPending& file : files)
            batch.Keep(file);
        batch.Commit();
    }
    EXPECT_EQ(Get("f7"), "x");
    EXPECT_EQ(Get("f599"), "x");
    // The 4 files of the first part and 600 new ones, with no temporaries.
    EXPECT_EQ(EntryCount(), 604u);

    Put("locked.bmp", "kept");
    fs::permissions(PathOf("locked.bmp"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::create_directory(folder_ / "folder.bmp");
    {
        TSafeFileBatch batch;
        // "kept" equals the present content: a read-only target is refused even if there is
        // nothing to change.
        for (const std::string bytes : {"kept", "new"})
            EXPECT_THROW(batch.Write(PathOf("locked.bmp"), bytes.data(), bytes.size()),
                         EFCreateError);
        EXPECT_THROW(batch.Write(PathOf("folder.bmp"), "x", 1), EFCreateError);
        // Neither file reaches Keep. Both are declared after the batch and so destroyed before it,
        // which must discard their bytes: dropped.bmp does not appear and b.bmp keeps "b".
        TSafeFileBatch::TPending dropped = batch.Write(PathOf("dropped.bmp"), "2", 1);
        TSafeFileBatch::TPending replaced = batch.Write(PathOf("b.bmp"), "2", 1);
    }
    EXPECT_EQ(Get("locked.bmp"), "kept");
    EXPECT_EQ(Get("b.bmp"), "b");
    EXPECT_FALSE(fs::exists(folder_ / "dropped.bmp"));
    // The 604 entries from before, plus locked.bmp and folder.bmp.
    EXPECT_EQ(EntryCount(), 606u);
}
