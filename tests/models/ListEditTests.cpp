/*
 * Checks that list edits can be applied, reverted and applied again without leaving a trace.
 * Factory functions build each edit, some from rows or old values read before the change, and the
 * edit then alters the rows in place. Results are judged mostly by saving the list into a
 * temporary folder and comparing raw bytes, so a difference in any saved field shows. A chain of
 * edits must be undone last first, because each one was built on the list its predecessor left.
 */
#include "document/ListFile.h"
#include "models/ListEdits.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

// The bytes the document saves to, read back.
std::string SavedBytes(const TTempFolder& folder, TListDocument document) {
    // The name is the same for each save, so a later save replaces the earlier file. An empty
    // string from SaveListFile means success. The document is passed by value, so nothing the save
    // alters in it reaches the caller.
    const std::string path = folder.Folder() + "saved.lst";
    EXPECT_EQ(SaveListFile(document, path), "");
    std::ifstream in(ToNativePath(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TListDocument Sample(const TTempFolder& folder) {
    TListDocument document;
    // This is the path SavedBytes writes to, so the list stays in its folder and the bitmap names
    // need no re-expressing. The row numbers ascend with gaps, which leaves room to insert between
    // them.
    document.CurrentFile = folder.Folder() + "saved.lst";
    document.Rows = {{0, "", "", "", "a.bmp"},
                     {3, "4", "-2", "", "img\\b.bmp"},
                     {7, "", "10", "120", "c.bmp"},
                     {12, "-1", "", "", "d.bmp"}};
    return document;
}

struct TEditCase {
    const char* Name;
    std::function<std::unique_ptr<TListEdit>(const TListEntries&)> Make;
    std::string StepName;
    std::vector<int32_t> Numbers; // the rows' numbers after applying
};

} // namespace

// Every kind of list edit: applied it changes what it says, reverted the list saves to the same
// bytes as before, and applied again it gives the same rows as the first time.
TEST(ListEditTests, EachEditRevertsToTheSameBytes) {
    const TTempFolder folder;
    const TEditCase cases[] = {
        {"add",
         [](const TListEntries&) {
             return MakeAddEdit({{5, "1", "", "", "e.bmp"}}, false);
         },
         "追加",
         {0, 3, 5, 7, 12}},
        {"bulk add as one step",
         [](const TListEntries&) {
             return MakeAddEdit(
                 {{1, "", "", "", "x.bmp"}, {2, "", "", "", "y.bmp"}, {13, "", "", "", "z.bmp"}},
                 true);
         },
         "一括追加",
         {0, 1, 2, 3, 7, 12, 13}},
        {"delete the first row",
         [](const TListEntries& rows) { return MakeDeleteEdit(rows, 0); },
         "削除",
         {3, 7, 12}},
        {"delete a middle row",
         [](const TListEntries& rows) { return MakeDeleteEdit(rows, 2); },
         "削除",
         {0, 3, 12}},
        {"properties",
         [](const TListEntries& rows) {
             TListEntry after = rows[1];
             after.OffsetX = "9";
             after.FileName = "other.bmp";
             return MakePropertyEdit(rows[1], after);
         },
         "プロパティ",
         {0, 3, 7, 12}},
        {"renumbering past other rows",
         [](const TListEntries& rows) {
             TListEntry after = rows[1];
             // Row 3 becomes 20 and moves from second place to the end. The changed number also
             // gives the step a different name from a plain property edit.
             after.Number = 20;
             return MakePropertyEdit(rows[1], after);
         },
         "番号の変更",
         {0, 7, 12, 20}},
        {"offsets from the offset window",
         [](const TListEntries&) { return MakeOffsetEdit(7, "", "10", "-5", ""); },
         "オフセットの適用",
         {0, 3, 7, 12}},
    };
    for (const TEditCase& c : cases) {
        TListDocument document = Sample(folder);
        const std::string before = SavedBytes(folder, document);
        const std::unique_ptr<TListEdit> edit = c.Make(document.Rows);
        EXPECT_EQ(edit->Name(), c.StepName) << c.Name;
        edit->Apply(document.Rows);
        std::vector<int32_t> numbers;
        for (const TListEntry& row : document.Rows)
            numbers.push_back(row.Number);
        EXPECT_EQ(numbers, c.Numbers) << c.Name;
        const TListEntries applied = document.Rows;
        const std::string after = SavedBytes(folder, document);
        // An edit that did nothing would also revert perfectly, so the bytes must differ first.
        EXPECT_NE(after, before) << c.Name;
        edit->Revert(document.Rows);
        EXPECT_EQ(SavedBytes(folder, document), before) << c.Name;
        // Catches an edit that uses up its stored rows in the first Apply or Revert.
        edit->Apply(document.Rows);
        EXPECT_EQ(document.Rows, applied) << c.Name;
    }
}

// A run of edits undone in reverse order gives back the first list; redone, the last one.
TEST(ListEditTests, UndoneInReverseTheListIsTheFirstAgain) {
    const TTempFolder folder;
    TListDocument document = Sample(folder);
    const std::string first = SavedBytes(folder, document);
    std::vector<std::unique_ptr<TListEdit>> done;
    const auto run = [&](std::unique_ptr<TListEdit> edit) {
        edit->Apply(document.Rows);
        done.push_back(std::move(edit));
    };
    run(MakeAddEdit({{4, "", "", "", "e.bmp"}}, false));
    run(MakeOffsetEdit(4, "", "", "3", "3"));
    // The list is now 0, 3, 4, 7, 12, so index 2 is the added row. Renumbered to 1 it moves up,
    // giving 0, 1, 3, 7, 12, and the delete below takes out 0.
    TListEntry renumbered = document.Rows[2];
    renumbered.Number = 1;
    run(MakePropertyEdit(document.Rows[2], renumbered));
    run(MakeDeleteEdit(document.Rows, 0));
    const std::string last = SavedBytes(folder, document);
    for (auto it = done.rbegin(); it != done.rend(); ++it)
        (*it)->Revert(document.Rows);
    EXPECT_EQ(SavedBytes(folder, document), first);
    for (const auto& edit : done)
        edit->Apply(document.Rows);
    EXPECT_EQ(SavedBytes(folder, document), last);
}

// Saved into another folder, the rows' names are re-expressed; a rebased Delete brings its row
// back with a name that reaches the same file from there.
TEST(ListEditTests, RebasedEditsKeepReachingTheirFiles) {
    const TTempFolder folder;
    TListDocument document = Sample(folder);
    const std::unique_ptr<TListEdit> edit = MakeDeleteEdit(document.Rows, 1);
    edit->Apply(document.Rows);
    const std::string oldFolder = document.Folder();
    const std::string newFolder = folder.Folder() + "sub\\";
    // The deleted row is no longer in the list, so the name to rewrite is the one the edit holds.
    // Seen from sub, img\b.bmp lies one level up.
    edit->Rebase(oldFolder, newFolder);
    edit->Revert(document.Rows);
    EXPECT_EQ(document.Rows[1].FileName, "..\\img\\b.bmp");
}
