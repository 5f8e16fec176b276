#include "models/AnimationSource.h"

#include "buildrun/BuildCommand.h"
#include "buildrun/BuildFixtures.h"
#include "buildrun/BuildRun.h"
#include "stage/Stage.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

// Two pictures on a green key, one of them wider than modes 0 and 1 keep, written with their
// list and built in the given mode.
class TAnimationSourceTest : public ::testing::Test {
  protected:
    void Build(int mode) {
        MakeImage24(40, 30, [](int x, int y) {
            return x == 0 && y == 0 ? TColor{0, 255, 0} : TColor{uint8_t(8 * x), uint8_t(y), 200};
        }).SaveToFile(folder_.Native("a.bmp"));
        MakeImage24(300, 20, [](int x, int y) {
            return (x + y) % 5 == 0 ? TColor{0, 255, 0} : TColor{200, uint8_t(4 * x), 0};
        }).SaveToFile(folder_.Native("b.bmp"));
        document_.Rows = {{3, "", "", "", "a.bmp"}, {9, "-100", "-40", "", "b.bmp"}};
        document_.CurrentFile = folder_.Folder() + "BMP4.LST";
        ASSERT_EQ(SaveListFile(document_, document_.CurrentFile), "");
        TBuildRunSettings settings;
        settings.OutputFolder = folder_.Folder();
        settings.Suffix = "4";
        settings.Choices = {.Mode = static_cast<TCreateMode>(mode), .Reduce = false};
        settings.List = MakeResolvedBuildList(document_, mode).List;
        TRecordingMessages messages;
        TScriptedProgress progress;
        ASSERT_EQ(RunBuild(settings, progress, messages), brOK);
    }
    std::string Draw(TAnimationFrameSource& source, int32_t number, std::string& message) {
        TDIB stage = MakeStage();
        message = source.Draw(number, stage, look_);
        const uint8_t* bits = stage.TopPBits();
        return std::string(bits, bits + size_t(stage.Height()) * stage.RowBytes());
    }

    TTempFolder folder_;
    TListDocument document_;
    // Both sources draw with this one look, so a difference in the bytes comes from the frame
    // itself.
    TStageLook look_{0x808080, 0x404040, true, true};
};

// Mode 2 keeps every cell, so the runtime draws what the pictures show; mode 0 cuts the
// columns left of screen x 32 (at offset 0) off the wide frame.
TEST_F(TAnimationSourceTest, BuiltFramesLookLikeThePicturesExceptWhatTheModeCutsOff) {
    for (const int mode : {2, 0}) {
        SCOPED_TRACE(mode);
        Build(mode);
        TAnimationFrameSource pictures, built;
        pictures.UsePictures(document_.Rows, document_.Folder(),
                             UpdateKeyColor(document_.Rows, document_.Folder()));
        const TBuiltFiles files = FindBuiltFiles(document_, mode);
        ASSERT_TRUE(files.Exist);
        ASSERT_EQ(built.UseBuiltFiles(files), "");
        std::string message;
        EXPECT_EQ(Draw(pictures, 3, message), Draw(built, 3, message));
        EXPECT_EQ(message, "");
        // Frame 9 must match in mode 2 and must differ in mode 0; equal pictures in mode 0 would
        // mean that nothing was cut off.
        EXPECT_EQ(Draw(pictures, 9, message) == Draw(built, 9, message), mode == 2);
        // Each source names its own place in the message for an unknown number: the built files or
        // the list.
        Draw(built, 5, message);
        EXPECT_EQ(message, "No 5 は作成したファイルにありません");
        Draw(pictures, 5, message);
        EXPECT_EQ(message, "No 5 はリストにありません");
    }
}

TEST_F(TAnimationSourceTest, BuiltFilesOlderThanAPictureAreOutdated) {
    EXPECT_FALSE(FindBuiltFiles(document_, 2).Exist);
    Build(2);
    TBuiltFiles files = FindBuiltFiles(document_, 2);
    EXPECT_TRUE(files.Exist);
    EXPECT_FALSE(files.Outdated);
    // Built files are looked up by mode, so a build in mode 2 does not count for mode 1.
    EXPECT_FALSE(FindBuiltFiles(document_, 1).Exist);
    // Setting the time five seconds past the sheet's avoids waiting and does not depend on how
    // finely the file system keeps times.
    const auto later = std::filesystem::last_write_time(files.SheetPath) + std::chrono::seconds(5);
    std::filesystem::last_write_time(folder_.Native("b.bmp"), later);
    EXPECT_TRUE(FindBuiltFiles(document_, 2).Outdated);
    // With the newer picture gone, the list file takes over the later time.
    std::filesystem::remove(folder_.Native("b.bmp"));
    std::filesystem::last_write_time(folder_.Native("BMP4.LST"), later);
    EXPECT_TRUE(FindBuiltFiles(document_, 2).Outdated);
    TAnimationFrameSource pictures;
    pictures.UsePictures(document_.Rows, document_.Folder(), 0);
    std::string message;
    // Row 9 still names the deleted b.bmp, so drawing it returns a message.
    Draw(pictures, 9, message);
    EXPECT_EQ(message, "ファイルが存在しません");
}

// Both windows read the built files through ReadBuiltFiles: a sheet that is no picture, or
// none for the pattern file, is named with its path under the one headline.
TEST_F(TAnimationSourceTest, UnusableSheetIsNamedWithTheCause) {
    Build(2);
    const TBuiltFiles files = FindBuiltFiles(document_, 2);
    const std::string headline = "作成したファイルを読めません: ";
    TPatternFile file;
    TDIB sheet;
    MakeImage24(640, 16, [](int, int) { return TColor{0, 0, 0}; }).SaveToFile(files.SheetPath);
    EXPECT_EQ(ReadBuiltFiles(files, file, sheet),
              headline + files.SheetPath +
                  ": the sheet is 640 pixels wide; the sheet of a .PPT file is 512");
    std::filesystem::resize_file(files.SheetPath, 20);
    TAnimationFrameSource built;
    EXPECT_TRUE(
        built.UseBuiltFiles(files).starts_with(headline + "cannot read " + files.SheetPath + ": "));
}

} // namespace
