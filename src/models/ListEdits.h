#pragma once

#include "document/ListEntry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// One change of the list's rows that can be applied and reverted, so the main window can undo
// and redo it. Rows stay ascending by number; applying and then reverting gives back the rows
// exactly as they were.
class TListEdit {
  public:
    virtual ~TListEdit() = default;
    virtual void Apply(TListEntries& rows) = 0;
    virtual void Revert(TListEntries& rows) = 0;
    // The step's name in the undo and redo captions ("削除").
    virtual std::string Name() const = 0;
    // The entry to select afterwards; none leaves no row selected.
    virtual std::optional<int32_t> SelectedAfterApply() const = 0;
    virtual std::optional<int32_t> SelectedAfterRevert() const = 0;
    // Delete keeps the key colour until the next change that recomputes it.
    virtual bool KeepsKeyColorOnApply() const { return false; }
    // A save into another folder re-expresses every row's file name relative to it; the edits
    // held for undo follow, so an undone Delete brings back a name that still reaches its file.
    virtual void Rebase(const std::string& oldFolder, const std::string& newFolder);
    // A step that also rewrites files writes them to their state after (applied) or before the
    // step, before the rows change. When a write fails it puts back the files it already wrote
    // and returns the message: then the rows must stay as they are.
    virtual std::string WriteFiles(bool applied);
};

// Add (one entry) and the bulk add (all its entries as one step).
std::unique_ptr<TListEdit> MakeAddEdit(TListEntries added, bool bulk);
std::unique_ptr<TListEdit> MakeDeleteEdit(const TListEntries& rows, size_t index);
// Properties: the entry before and after the dialog. A change of the number alone is named as
// renumbering.
std::unique_ptr<TListEdit> MakePropertyEdit(TListEntry before, TListEntry after);
// The offsets the offset window applies to the entry of number.
std::unique_ptr<TListEdit> MakeOffsetEdit(int32_t number, std::string oldX, std::string oldY,
                                          std::string newX, std::string newY);
