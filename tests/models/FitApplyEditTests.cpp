// The step of the fit written into the bitmaps: its files go back and forth with the rows, and a
// write that fails leaves both where they were.
#include "models/FitApplyEdit.h"
#include "platform/Errors.h"
#include "platform/SafeFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>

TEST(FitApplyEdit, UndoAndRedoWriteTheBitmapsAndAFailedWriteChangesNothing) {
    TTempFolder folder;
    const std::vector<std::string> paths = {folder.Native("a.bmp"), folder.Native("b.bmp"),
                                            folder.Native("c.bmp")};
    std::vector<TRewrittenFile> files;
    for (const std::string& path : paths) {
        files.push_back({path, "old " + path, "new " + path});
        WriteFileSafely(path, files.back().After); // the step is made once they are written
    }
    const TListEntries before = {{1, "4", "-2", "", "a.bmp"},
                                 {2, "", "", "", "b.bmp"},
                                 {5, "7", "0", "", "c.bmp"},
                                 {6, "9", "9", "", "c.bmp"}};
    TListEntries rows = before;
    rows[0].OffsetX = "7";
    rows[1].OffsetY = "3";
    rows[2].OffsetX = "8";
    const TListEntries after = rows;

    std::set<std::string> refused; // files whose next write fails, as on a full disk
    int writes = 0;
    auto edit = MakeFitApplyEdit(before, after, files,
                                 [&](const std::string& path, const std::string& bytes) {
                                     ++writes;
                                     if (refused.count(path)) throw EWriteError("disk full");
                                     WriteFileSafely(path, bytes);
                                 });
    auto contents = [&](bool old) {
        for (size_t i = 0; i < paths.size(); ++i)
            EXPECT_EQ(ReadWholeFile(paths[i]), old ? files[i].Before : files[i].After) << i;
    };

    EXPECT_EQ(edit->WriteFiles(true), ""); // already written: nothing to do
    EXPECT_EQ(writes, 0);
    // Undo fails at the last file: the files already put back are written again.
    refused = {paths[2]};
    const std::string error = edit->WriteFiles(false);
    EXPECT_NE(error.find("c.bmp"), std::string::npos) << error;
    EXPECT_NE(error.find(edit->Name()), std::string::npos) << error;
    contents(false);
    // The step stays whole: the next undo writes every file and the rows go back.
    refused.clear();
    ASSERT_EQ(edit->WriteFiles(false), "");
    edit->Revert(rows);
    contents(true);
    EXPECT_EQ(rows, before);
    // Redo fails at the first file: nothing was written, the old bytes stay.
    refused = {paths[0]};
    EXPECT_NE(edit->WriteFiles(true), "");
    contents(true);
    refused.clear();
    ASSERT_EQ(edit->WriteFiles(true), "");
    edit->Apply(rows);
    contents(false);
    EXPECT_EQ(rows, after);
    EXPECT_EQ(edit->SelectedAfterApply(), 1);
}
