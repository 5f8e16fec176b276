// The same pictures as PNG and as BMP (tests/equivalence, made by tools/make_png_set.py) must
// build to the same bytes in every mode and reduction.
#include "buildrun/BuildCommand.h"
#include "buildrun/BuildFixtures.h"
#include "buildrun/BuildRun.h"
#include "document/ListFile.h"

#include <gtest/gtest.h>

namespace {

struct TBuiltFiles {
    // Starts as a failure, so a result that was not filled in cannot pass for a successful build.
    TBuildResult Result = brAbort;
    std::vector<TMessageRecord> Messages;
    std::string Sheet, Pattern;
};

TBuiltFiles BuildSet(const std::string& set, const std::string& list, int mode, int reduction) {
    TListDocument document;
    const std::string listFile =
        FromNativePath(std::string(VZI_SOURCE_DIR) + "/tests/equivalence/" + set + "/" + list);
    EXPECT_EQ(LoadListFile(document, listFile), "");
    document.CurrentFile = listFile;
    TBuildListResult built = MakeResolvedBuildList(document, mode);
    EXPECT_EQ(built.Error, "");
    TTempFolder out;
    TBuildRunSettings settings;
    settings.OutputFolder = out.Folder();
    settings.List = std::move(built.List);
    settings.Choices.Mode = static_cast<TCreateMode>(mode);
    settings.Choices.Reduce = reduction >= 0;
    settings.Choices.Method = static_cast<TReductionMethod>(std::max(reduction, 0));
    TScriptedProgress progress;
    TRecordingMessages messages;
    TBuiltFiles files;
    files.Result = RunBuild(settings, progress, messages);
    files.Messages = messages.Records;
    files.Sheet = ReadBytes(out.Native(SheetFileName(mode, "")));
    files.Pattern = ReadBytes(out.Native(PatternFileName(mode, "")));
    return files;
}

struct TEquivalenceCase {
    const char* Set;
    std::vector<int> Reductions; // -1: none
};

class PngEquivalence : public ::testing::TestWithParam<TEquivalenceCase> {};

// The BMP build is the reference for result, messages and bytes. Comparing messages matters as
// well: a reduction skipped for too many colours must be skipped, and told, for both.
TEST_P(PngEquivalence, BuildsTheSameBytesAsTheBmpPictures) {
    const TEquivalenceCase& c = GetParam();
    for (int mode = 0; mode <= 2; ++mode) {
        for (int reduction : c.Reductions) {
            SCOPED_TRACE(std::string(c.Set) + " mode " + std::to_string(mode) + " reduction " +
                         std::to_string(reduction));
            const TBuiltFiles bmp = BuildSet(c.Set, "bmp.lst", mode, reduction);
            const TBuiltFiles png = BuildSet(c.Set, "png.lst", mode, reduction);
            // Stops here when the reference itself was not built, as there would be nothing to
            // compare with.
            ASSERT_EQ(bmp.Result, brOK);
            EXPECT_EQ(png.Result, brOK);
            EXPECT_EQ(png.Messages, bmp.Messages);
            // Two empty strings would be equal, so the sheet must hold something for the
            // comparison to count.
            EXPECT_FALSE(bmp.Sheet.empty());
            // Compared as a bool, because EXPECT_EQ would print the binary contents of both files
            // on a mismatch.
            EXPECT_TRUE(png.Sheet == bmp.Sheet) << "cell sheets differ";
            EXPECT_TRUE(png.Pattern == bmp.Pattern) << "pattern files differ";
        }
    }
}

// The palette pictures also go through the palette build (reduction 3).
INSTANTIATE_TEST_SUITE_P(Sets, PngEquivalence,
                         ::testing::Values(TEquivalenceCase{"truecolour", {-1, 0, 1, 2}},
                                           TEquivalenceCase{"palette", {-1, 0, 1, 2, 3}}),
                         [](const auto& info) { return std::string(info.param.Set); });

} // namespace
