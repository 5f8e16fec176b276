#include "models/ListEdits.h"

#include "document/ListFile.h"
#include "models/ModelTexts.h"
#include "platform/FileNames.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Returns end() when no row has the number; the steps then leave the rows alone instead of
// failing.
TListEntries::iterator FindNumber(TListEntries& rows, int32_t number) {
    return std::find_if(rows.begin(), rows.end(),
                        [number](const TListEntry& row) { return row.Number == number; });
}

// Goes through the resolved name: the old folder gives the name its meaning, and the new one only
// changes how it is written.
void RebaseName(std::string& fileName, const std::string& oldFolder, const std::string& newFolder) {
    fileName = MakeRelativeFileName(ResolveFileName(fileName, oldFolder), newFolder);
}

class TAddEdit : public TListEdit {
  public:
    TAddEdit(TListEntries added, bool bulk) : added_(std::move(added)), bulk_(bulk) {}
    void Apply(TListEntries& rows) override {
        // The entries are copied, not moved, since a redo after Revert has to insert them again.
        // They go to the end first, and the sort then puts them in place.
        rows.insert(rows.end(), added_.begin(), added_.end());
        SortByNumber(rows);
    }
    void Revert(TListEntries& rows) override {
        // Each entry is removed on its own, because after the sort the added rows may lie
        // scattered among the old ones.
        for (const TListEntry& row : added_) {
            const auto found = FindNumber(rows, row.Number);
            if (found != rows.end()) rows.erase(found);
        }
    }
    std::string Name() const override {
        return bulk_ ? ModelTexts::BulkAddStep() : ModelTexts::AddStep();
    }
    // Selects the first entry in the order it was handed in; a step without entries selects
    // nothing.
    std::optional<int32_t> SelectedAfterApply() const override {
        if (added_.empty()) return std::nullopt;
        return added_.front().Number;
    }
    std::optional<int32_t> SelectedAfterRevert() const override { return std::nullopt; }
    void Rebase(const std::string& oldFolder, const std::string& newFolder) override {
        for (TListEntry& row : added_)
            RebaseName(row.FileName, oldFolder, newFolder);
    }

  private:
    TListEntries added_;
    bool bulk_;
};

class TDeleteEdit : public TListEdit {
  public:
    // The index is the row's position before the deletion and serves Revert only; Apply goes by
    // number.
    TDeleteEdit(TListEntry row, size_t index, std::optional<int32_t> next)
        : row_(std::move(row)), index_(index), next_(next) {}
    void Apply(TListEntries& rows) override {
        const auto found = FindNumber(rows, row_.Number);
        if (found != rows.end()) rows.erase(found);
    }
    // Back at its own place, so the rows are as they were even before any sort.
    void Revert(TListEntries& rows) override {
        // The index is capped at the row count, so a shorter list takes the row at its end rather
        // than being written past it.
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(std::min(index_, rows.size())),
                    row_);
    }
    std::string Name() const override { return ModelTexts::DeleteStep(); }
    std::optional<int32_t> SelectedAfterApply() const override { return next_; }
    std::optional<int32_t> SelectedAfterRevert() const override { return row_.Number; }
    // This is the one step here that overrides the answer, and it does so for applying only, not
    // for reverting.
    bool KeepsKeyColorOnApply() const override { return true; }
    void Rebase(const std::string& oldFolder, const std::string& newFolder) override {
        RebaseName(row_.FileName, oldFolder, newFolder);
    }

  private:
    TListEntry row_;
    size_t index_;
    std::optional<int32_t> next_;
};

// Replaces one entry by another, found by number; Properties, renumbering and offsets.
class TReplaceEdit : public TListEdit {
  public:
    TReplaceEdit(TListEntry before, TListEntry after, std::string name)
        : before_(std::move(before)), after_(std::move(after)), name_(std::move(name)) {}
    // Apply and Revert are the same exchange with the roles swapped: each looks for the number the
    // other one left behind.
    void Apply(TListEntries& rows) override { Replace(rows, before_, after_); }
    void Revert(TListEntries& rows) override { Replace(rows, after_, before_); }
    std::string Name() const override { return name_; }
    std::optional<int32_t> SelectedAfterApply() const override { return after_.Number; }
    std::optional<int32_t> SelectedAfterRevert() const override { return before_.Number; }
    void Rebase(const std::string& oldFolder, const std::string& newFolder) override {
        // Both states hold a file name, so both must follow the folder, or undo and redo would
        // disagree about it.
        RebaseName(before_.FileName, oldFolder, newFolder);
        RebaseName(after_.FileName, oldFolder, newFolder);
    }

  private:
    static void Replace(TListEntries& rows, const TListEntry& from, const TListEntry& to) {
        const auto found = FindNumber(rows, from.Number);
        if (found == rows.end()) return;
        *found = to;
        // The number may have changed, so the row may belong elsewhere. For 2, 5, 9 with 5 turned
        // into 12, the order becomes 2, 9, 12. The iterator no longer marks the replaced row after
        // this.
        SortByNumber(rows);
    }

    TListEntry before_;
    TListEntry after_;
    std::string name_;
};

// The offset window changes only the two offsets: the entry's other fields are taken from the
// rows as they are when the step is applied.
class TOffsetEdit : public TListEdit {
  public:
    TOffsetEdit(int32_t number, std::string oldX, std::string oldY, std::string newX,
                std::string newY)
        : number_(number), old_{std::move(oldX), std::move(oldY)}, new_{std::move(newX),
                                                                        std::move(newY)} {}
    void Apply(TListEntries& rows) override { Set(rows, new_); }
    void Revert(TListEntries& rows) override { Set(rows, old_); }
    std::string Name() const override { return ModelTexts::OffsetStep(); }
    std::optional<int32_t> SelectedAfterApply() const override { return number_; }
    std::optional<int32_t> SelectedAfterRevert() const override { return number_; }

  private:
    // No sort is needed, as the number stays the same. A file name changed since the step was made
    // survives, because only the two texts are written.
    void Set(TListEntries& rows, const std::pair<std::string, std::string>& offsets) const {
        const auto found = FindNumber(rows, number_);
        if (found == rows.end()) return;
        found->OffsetX = offsets.first;
        found->OffsetY = offsets.second;
    }

    int32_t number_;
    std::pair<std::string, std::string> old_;
    std::pair<std::string, std::string> new_;
};

} // namespace

// The default for steps that hold no file name, such as TOffsetEdit.
void TListEdit::Rebase(const std::string&, const std::string&) {}

std::string TListEdit::WriteFiles(bool) {
    return "";
}

std::unique_ptr<TListEdit> MakeAddEdit(TListEntries added, bool bulk) {
    return std::make_unique<TAddEdit>(std::move(added), bulk);
}

// The index must be that of an existing row. The selection is worked out now, while the neighbours
// are still known: with rows 1, 4, 9, deleting 4 selects 9, deleting 9 selects 4, and deleting a
// lone row selects nothing.
std::unique_ptr<TListEdit> MakeDeleteEdit(const TListEntries& rows, size_t index) {
    // The next row takes the deleted one's place; after the last row, the one before it.
    std::optional<int32_t> next;
    if (index + 1 < rows.size())
        next = rows[index + 1].Number;
    else if (index > 0)
        next = rows[index - 1].Number;
    return std::make_unique<TDeleteEdit>(rows.at(index), index, next);
}

// The step's name depends on what changed. The old entry is given the new number, and if it then
// equals the new entry, nothing else differs: 3 to 7 with the same picture and offsets is a
// renumbering, but with a new offset as well it is a property change.
std::unique_ptr<TListEdit> MakePropertyEdit(TListEntry before, TListEntry after) {
    TListEntry renumbered = before;
    renumbered.Number = after.Number;
    // Must be settled before the entries are moved into the step below, which leaves before and
    // after without reliable contents.
    const bool numberOnly = before.Number != after.Number && renumbered == after;
    return std::make_unique<TReplaceEdit>(std::move(before), std::move(after),
                                          numberOnly ? ModelTexts::RenumberStep()
                                                     : ModelTexts::PropertyStep());
}

// Takes the old texts from the caller instead of reading the rows, so Revert restores exactly what
// is passed here.
std::unique_ptr<TListEdit> MakeOffsetEdit(int32_t number, std::string oldX, std::string oldY,
                                          std::string newX, std::string newY) {
    return std::make_unique<TOffsetEdit>(number, std::move(oldX), std::move(oldY), std::move(newX),
                                         std::move(newY));
}
