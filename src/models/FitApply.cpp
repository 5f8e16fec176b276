#include "models/FitApply.h"

#include "buildrun/BuildCommand.h"
#include "models/ModelTexts.h"
#include "pattern/FramePhase.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"
#include "stage/StageTexts.h"

#include <cstring>
#include <map>

namespace {

// The picture moved phase.X pixels left and phase.Y up inside its own size; the places it
// leaves take its top-left pixel, which lies outside its drawn pixels when it moves.
TDIB ShiftedInside(const TDIB& picture, TPhase phase) {
    TDIB moved;
    moved.Assign(picture);
    const size_t pixelBytes = picture.BitCount() / 8;
    const int width = picture.Width(), height = picture.Height();
    for (int y = 0; y < height; ++y) {
        uint8_t* row = moved.ScanLineWrite(y);
        uint8_t* alpha = picture.HasAlpha() ? moved.AlphaLineWrite(y) : nullptr;
        for (int x = 0; x < width; ++x) {
            const bool inside = x + phase.X < width && y + phase.Y < height;
            const int sx = inside ? x + phase.X : 0, sy = inside ? y + phase.Y : 0;
            std::memcpy(row + size_t(x) * pixelBytes,
                        picture.ScanLine(sy) + size_t(sx) * pixelBytes, pixelBytes);
            if (alpha) alpha[x] = picture.AlphaLine(sy)[sx];
        }
    }
    return moved;
}

TListEntry* RowOf(TListDocument& document, int32_t number) {
    for (TListEntry& row : document.Rows)
        if (row.Number == number) return &row;
    return nullptr;
}

class TPhaseApplier {
  public:
    TPhaseApplier(TListDocument& document, const TPhaseTable& phases, const TBuildChoices& choices,
                  const TPictureWriter& write)
        : document_(document), phases_(phases), choices_(choices), write_(write) {}

    TApplyResult Run() {
        TBuildListResult built = MakeResolvedBuildList(document_, choices_.Mode, choices_.Jobs);
        if (!built.Error.empty()) return Failed(built.Error);
        list_ = std::move(built.List);
        TDIB first;
        if (std::string error = LoadEntryImageAt(list_[0].Number, list_[0].FileName,
                                                 list_[0].NativePath, Palette(), first);
            !error.empty())
            return Failed(error);
        key_ = BuildKeyPixel(first, Palette(), choices_.PngKeyColor);
        std::map<std::string, std::vector<size_t>> byFile;
        for (size_t i = 0; i < list_.size(); ++i)
            byFile[UpperFileName(list_[i].FileName)].push_back(i);
        for (const auto& [name, entries] : byFile)
            if (std::string error = ApplyToFile(entries); !error.empty()) return Failed(error);
        return result_;
    }

  private:
    bool Palette() const { return choices_.IsPaletteBuild(); }

    TApplyResult Failed(const std::string& error) {
        result_.Error = error;
        return result_;
    }

    TPhase PhaseOf(int32_t number) const {
        const auto found = phases_.find(number);
        return found == phases_.end() ? TPhase{} : found->second;
    }

    void Keep(const std::vector<size_t>& entries, const std::string& reason) {
        for (size_t i : entries)
            if (!PhaseOf(list_[i].Number).Zero()) result_.Kept.push_back({list_[i].Number, reason});
    }

    // One bitmap and the entries that draw it; returns the message that ends the work.
    std::string ApplyToFile(const std::vector<size_t>& entries) {
        const TPhase phase = PhaseOf(list_[entries[0]].Number);
        for (size_t i : entries)
            if (!(PhaseOf(list_[i].Number) == phase)) {
                Keep(entries, ModelTexts::KeptSharedBitmap());
                return "";
            }
        if (phase.Zero()) return "";
        const TBuildRecord& record = list_[entries[0]];
        TDIB image;
        if (std::string error = LoadEntryImageAt(record.Number, record.FileName, record.NativePath,
                                                 Palette(), image);
            !error.empty())
            return error;
        FillKeyIntoTransparent(image, key_);
        const TDrawnPixels drawn(image, Palette(), key_, false);
        if (!ShiftInsideKeeps(drawn, image, phase)) {
            Keep(entries, ModelTexts::KeptNoRoom());
            return "";
        }
        for (size_t i : entries)
            if (list_[i].OffsetX + phase.X > 32767 || list_[i].OffsetY + phase.Y > 32767) {
                Keep(entries, ModelTexts::KeptOffsetRange());
                return "";
            }
        TDIB picture;
        picture.LoadFromFile(record.NativePath);
        if (picture.Compressed()) picture.Expand();
        if (picture.BitCount() != 8 && picture.BitCount() != 24) {
            Keep(entries, StageTexts::Not8Or24Bits());
            return "";
        }
        if (std::string error =
                WritePicture(ShiftedInside(picture, phase), record.FileName, write_);
            !error.empty())
            return error;
        result_.Files.push_back(ListedNativePath(record.FileName));
        for (size_t i : entries) {
            TListEntry* row = RowOf(document_, list_[i].Number);
            row->OffsetX = IntToStr(list_[i].OffsetX + phase.X);
            row->OffsetY = IntToStr(list_[i].OffsetY + phase.Y);
            result_.Applied.push_back(list_[i].Number);
        }
        return "";
    }

    TListDocument& document_;
    const TPhaseTable& phases_;
    const TBuildChoices& choices_;
    const TPictureWriter& write_;
    TBuildList list_;
    uint32_t key_ = 0;
    TApplyResult result_;
};

} // namespace

TApplyResult ApplyPhasesToBitmaps(TListDocument& document, const TPhaseTable& phases,
                                  const TBuildChoices& choices, const TPictureWriter& write) {
    try {
        return TPhaseApplier(document, phases, choices, write).Run();
    } catch (const EPlatformError& error) {
        TApplyResult result;
        result.Error = error.what();
        return result;
    }
}

TApplyResult ApplyPhases(TListDocument& document, const TPhaseTable& phases,
                         const TBuildChoices& choices, const TPictureWriter& write) {
    TApplyResult result = ApplyPhasesToBitmaps(document, phases, choices, write);
    if (!result.Error.empty() || result.Applied.empty()) return result;
    result.Error = SaveListFile(document, document.CurrentFile);
    if (result.Error.empty()) result.Files.push_back(ToNativePath(document.CurrentFile));
    return result;
}
