#include "readback/MemoryBuild.h"

#include "platform/IntText.h"
#include "readback/ReadbackFixtures.h"

#include <gtest/gtest.h>

namespace {

// The files built in memory are those `vzi build` writes, read back, in every mode and reduction.
TEST(MemoryBuildTest, GivesTheFilesABuildWrites) {
    const TVariant variants[] = {{0, -1}, {1, 2}, {2, 1}, {2, 3}};
    for (unsigned seed = 0; seed < 4; ++seed)
        for (const TVariant& variant : variants) {
            SCOPED_TRACE(Format("seed %u mode %d reduce %d", seed, variant.Mode, variant.Reduce));
            const TRandomList list(seed, variant);
            TListDocument document;
            ASSERT_EQ(LoadListFile(document, list.ListFile()), "");
            document.CurrentFile = list.ListFile();
            const TBuildChoices choices = variant.Choices();
            TPatternFile file;
            TDIB sheet;
            ASSERT_EQ(BuildFilesInMemory(document, choices, file, sheet), "");

            const TBuiltOutputs built = BuildOutputs(list.BuildList(), variant);
            EXPECT_EQ(sheet.SaveToBytes(), built.Sheet.SaveToBytes());
            const TPatternReadResult read = ReadPatternBytes(built.Pattern);
            ASSERT_EQ(file.Frames.size(), read.File.Frames.size());
            for (size_t i = 0; i < file.Frames.size(); ++i) {
                const TPatternFrame& got = file.Frames[i].Frame;
                const TPatternFrame& expected = read.File.Frames[i].Frame;
                EXPECT_EQ(got.Number, expected.Number);
                EXPECT_EQ(got.Rects.Count(), expected.Rects.Count());
                EXPECT_EQ(std::pair(got.OffsetX, got.OffsetY),
                          std::pair(expected.OffsetX, expected.OffsetY));
            }
        }
}

TEST(MemoryBuildTest, ToldWhyTheListCannotBeBuilt) {
    const TVariant variant;
    const TRandomList list(1, variant);
    TListDocument document;
    ASSERT_EQ(LoadListFile(document, list.ListFile()), "");
    document.CurrentFile = list.ListFile();
    document.Rows.front().FileName = "missing.bmp";
    TPatternFile file;
    TDIB sheet;
    EXPECT_NE(BuildFilesInMemory(document, variant.Choices(), file, sheet), "");
    EXPECT_TRUE(file.Frames.empty());
}

} // namespace
