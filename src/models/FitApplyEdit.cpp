#include "models/FitApplyEdit.h"

#include "models/ModelTexts.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"

#include <map>
#include <utility>

namespace {

struct TOffsets {
    std::string X, Y;
};

// Each changed row's offsets before and after, by number, and the rewritten files.
class TFitApplyEdit : public TListEdit {
  public:
    TFitApplyEdit(std::map<int32_t, std::pair<TOffsets, TOffsets>> offsets,
                  std::vector<TRewrittenFile> files, TFileWriter write)
        : offsets_(std::move(offsets)), files_(std::move(files)), write_(std::move(write)) {}

    void Apply(TListEntries& rows) override { Set(rows, true); }
    void Revert(TListEntries& rows) override { Set(rows, false); }
    std::string Name() const override { return ModelTexts::FitBitmapsStep(); }
    std::optional<int32_t> SelectedAfterApply() const override { return First(); }
    std::optional<int32_t> SelectedAfterRevert() const override { return First(); }

    std::string WriteFiles(bool applied) override {
        if (applied == filesApplied_) return "";
        for (size_t i = 0; i < files_.size(); ++i) {
            const std::string error = Write(files_[i], applied);
            if (error.empty()) continue;
            for (size_t k = i; k-- > 0;)
                Write(files_[k], !applied);
            return ModelTexts::StepFilesNotWritten(Name(), error);
        }
        filesApplied_ = applied;
        return "";
    }

  private:
    std::optional<int32_t> First() const {
        if (offsets_.empty()) return std::nullopt;
        return offsets_.begin()->first;
    }

    void Set(TListEntries& rows, bool applied) const {
        for (TListEntry& row : rows) {
            const auto found = offsets_.find(row.Number);
            if (found == offsets_.end()) continue;
            const TOffsets& offsets = applied ? found->second.second : found->second.first;
            row.OffsetX = offsets.X;
            row.OffsetY = offsets.Y;
        }
    }

    std::string Write(const TRewrittenFile& file, bool applied) const {
        const std::string shown = MessagePath(FromNativePath(file.NativePath));
        try {
            write_(file.NativePath, applied ? file.After : file.Before);
        } catch (const EFCreateError&) {
            return ModelTexts::PictureOpenFailed(shown);
        } catch (const EFOpenError&) {
            return ModelTexts::PictureOpenFailed(shown);
        } catch (const EPlatformError&) {
            return ModelTexts::PictureWriteFailed(shown);
        }
        return "";
    }

    std::map<int32_t, std::pair<TOffsets, TOffsets>> offsets_;
    std::vector<TRewrittenFile> files_;
    TFileWriter write_;
    bool filesApplied_ = true; // made once the files are written
};

} // namespace

TPictureWriter RecordRewrites(std::vector<TRewrittenFile>& files, TPictureWriter write) {
    return [&files, write = std::move(write)](const TDIB& picture, const std::string& nativePath) {
        std::string before = ReadWholeFile(nativePath);
        write(picture, nativePath);
        // Kept before the new bytes are read back, so that a failure then still puts it back.
        files.push_back({nativePath, std::move(before), {}});
        files.back().After = ReadWholeFile(nativePath);
    };
}

std::unique_ptr<TListEdit> MakeFitApplyEdit(const TListEntries& before, const TListEntries& after,
                                            std::vector<TRewrittenFile> files, TFileWriter write) {
    std::map<int32_t, const TListEntry*> old;
    for (const TListEntry& row : before)
        old[row.Number] = &row;
    std::map<int32_t, std::pair<TOffsets, TOffsets>> offsets;
    for (const TListEntry& row : after) {
        const auto found = old.find(row.Number);
        if (found == old.end()) continue;
        const TListEntry& was = *found->second;
        if (row.OffsetX != was.OffsetX || row.OffsetY != was.OffsetY)
            offsets[row.Number] = {{was.OffsetX, was.OffsetY}, {row.OffsetX, row.OffsetY}};
    }
    return std::make_unique<TFitApplyEdit>(std::move(offsets), std::move(files), std::move(write));
}
