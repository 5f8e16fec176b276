#include "models/AnimationSource.h"

#include "buildrun/BuildCommand.h"
#include "models/ModelTexts.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/IntText.h"
#include "readback/FrameRender.h"
#include "readback/PatternWithSheet.h"
#include "stage/Stage.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// The error code overload keeps a missing file from throwing; the returned time means something
// only when found is true.
std::filesystem::file_time_type TimeOf(const std::string& nativePath, bool& found) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(FileSystemPath(nativePath), error);
    found = !error;
    return time;
}

// A sheet pixel (blue | green << 8 | red << 16, or an index) as the stage's 5-6-5 value.
uint16_t StageValue(const TDIB& sheet, uint32_t pixel) {
    int32_t red = pixel >> 16 & 0xFF, green = pixel >> 8 & 0xFF, blue = pixel & 0xFF;
    // An 8-bit sheet pixel is an index, so its channels come from the colour table.
    if (sheet.BitCount() == 8) {
        const TRGBQuad& entry = sheet.ColorTable()[pixel & 0xFF];
        red = entry.Red, green = entry.Green, blue = entry.Blue;
    }
    // ColorTo16 is given red in the low byte, the reverse of the sheet's order, so the channels
    // are put together anew.
    return ColorTo16(red | green << 8 | blue << 16);
}

} // namespace

TBuiltFiles FindBuiltFiles(const TListDocument& document, int createMode) {
    TBuiltFiles files;
    const std::string suffix = OutputSuffix(document.CurrentFile);
    const std::string folder = document.Folder();
    files.PatternPath = ToNativePath(folder + PatternFileName(createMode, suffix));
    files.SheetPath = ToNativePath(folder + SheetFileName(createMode, suffix));
    bool patternFound = false, sheetFound = false, found = false;
    // The older of the two files is the reference: a source changed after either was written makes
    // the pair outdated.
    const auto built =
        std::min(TimeOf(files.PatternPath, patternFound), TimeOf(files.SheetPath, sheetFound));
    files.Exist = patternFound && sheetFound;
    if (!files.Exist) return files;
    const auto newer = [&](const std::string& nativePath) {
        const auto time = TimeOf(nativePath, found);
        return found && time > built;
    };
    // The list file itself counts as a source, so a newer list is enough and the pictures are then
    // not looked at.
    files.Outdated = newer(ToNativePath(document.CurrentFile));
    for (const TListEntry& row : document.Rows) {
        if (files.Outdated) break;
        const std::string name = ResolveFileName(row.FileName, folder);
        // A picture that cannot be found does not make the build outdated; only an existing, newer
        // one does.
        files.Outdated = ListedFileExists(name) && newer(ListedNativePath(name));
    }
    return files;
}

std::string ReadBuiltFiles(const TBuiltFiles& files, TPatternFile& file, TDIB& sheet) {
    const std::string error = OpenPatternWithSheet({files.PatternPath, files.PatternPath},
                                                   {files.SheetPath, files.SheetPath}, file, sheet);
    return error.empty() ? "" : ModelTexts::BuiltFilesUnreadable(error);
}

void TAnimationFrameSource::UsePictures(const TListEntries& rows, const std::string& folder,
                                        uint16_t key) {
    built_ = false;
    rows_ = rows;
    folder_ = folder;
    key_ = key;
    // Cached pictures are keyed by number alone, so they must go when the rows or the folder
    // change.
    pictures_.clear();
}

std::string TAnimationFrameSource::UseBuiltFiles(const TBuiltFiles& files) {
    built_ = false;
    if (std::string error = ReadBuiltFiles(files, file_, sheet_); !error.empty()) return error;
    bool guessed = false;
    background_ = DefaultBackground(sheet_, file_, guessed);
    built_ = true;
    return "";
}

std::string TAnimationFrameSource::Draw(int32_t number, TDIB& stage, const TStageLook& look) {
    FillStageBackground(stage, look.Color1, look.Color2, look.Checker);
    const std::string message = built_ ? DrawBuilt(number, stage) : DrawPicture(number, stage);
    // The box of the game screen as a build places frames, as the alignment window shows it.
    DrawAlignGuides(stage);
    if (look.CenterLine) DrawCenterLine(stage);
    return message;
}

std::string TAnimationFrameSource::DrawPicture(int32_t number, TDIB& stage) {
    // When several rows share a number, the first one is drawn.
    const auto row = std::find_if(rows_.begin(), rows_.end(),
                                  [&](const TListEntry& r) { return r.Number == number; });
    if (row == rows_.end()) return ModelTexts::NotInList(number);
    auto cached = pictures_.find(number);
    if (cached == pictures_.end()) {
        TPreviewSource picture = LoadPreviewImage(*row, folder_);
        if (picture.Image) {
            picture.Image->SetChannelMasks(5, 6, 5);
            picture.Image->SetBitCount(16);
        }
        // Failed loads are cached too, with their message, so a broken picture is not read again
        // on every pass of the loop. UsePictures clears them.
        cached = pictures_.emplace(number, std::move(picture)).first;
    }
    const TPreviewSource& picture = cached->second;
    if (!picture.Image) return picture.Message;
    DrawEntryImage(stage, *picture.Image, picture.X, picture.Y, key_);
    return "";
}

std::string TAnimationFrameSource::DrawBuilt(int32_t number, TDIB& stage) {
    const TReadFrame* read = file_.Find(number);
    if (!read) return ModelTexts::NotInBuiltFiles(number);
    const TScreenArea area = FrameArea(read->Frame, file_.Format);
    // A frame without any area is valid: nothing is drawn and no error is reported.
    if (area.Width == 0 || area.Height == 0) return "";
    TRenderedFrame rendered;
    if (std::string error =
            RenderFrame(read->Frame, file_.Format, sheet_, background_, area, rendered);
        !error.empty())
        return error;
    // The cells are cut from the picture at offset 0 and the runtime moves them by the frame's
    // offsets; screen (0, 0) lies at stage (160, 128), where a screen-sized picture is drawn.
    const int64_t left = 160 + int64_t{area.X} + read->Frame.OffsetX;
    // Added in 64 bits, so large offsets cannot overflow. An area at Y = 16 with an offset of -40
    // starts at stage row 128 + 16 - 40 = 104.
    const int64_t top = 128 + int64_t{area.Y} + read->Frame.OffsetY;
    const TPixels16 pixels = PixelsOf(stage);
    for (int y = 0; y < area.Height; ++y) {
        const int64_t stageY = top + y;
        // Rows and columns off the stage are skipped one by one, so a frame partly outside still
        // shows its visible part.
        if (stageY < 0 || stageY >= pixels.Height) continue;
        for (int x = 0; x < area.Width; ++x) {
            const int64_t stageX = left + x;
            const uint32_t pixel = SheetPixelAt(rendered.Picture, x, y);
            // Compared as a raw sheet pixel before conversion: two colours that become equal in
            // 5-6-5 would otherwise both vanish as background.
            if (stageX >= 0 && stageX < pixels.Width && pixel != background_)
                SetPixel16(pixels.Row(static_cast<int>(stageY)), static_cast<int>(stageX),
                           StageValue(sheet_, pixel));
        }
    }
    return "";
}
