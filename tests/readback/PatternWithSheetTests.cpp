#include "readback/PatternWithSheet.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TDIB Sheet(int width) {
    TDIB sheet;
    sheet.SetSize(width, 16, 24);
    return sheet;
}

// Each file is named in messages by its name, not its path; a failure leaves what the caller
// held.
TEST(PatternWithSheet, EachFailureNamesItsFileAndItsCause) {
    TTempFolder folder;
    TPatternSet pattern;
    TPatternFrame frame;
    frame.Number = 7;
    frame.Rects.Add(TPatternRun{0, 1, 32, 0});
    pattern.AddFrame(frame);
    WriteBytes(folder.Native("p.ppt"), pattern.PptBytes());
    WriteBytes(folder.Native("p.pat"), pattern.PatBytes());
    WriteBytes(folder.Native("short.ppt"), std::string("PPAT\x01\x00", 6));
    WriteBytes(folder.Native("bad.bmp"), "BM\x10");
    Sheet(512).SaveToFile(folder.Native("s512.bmp"));
    // A sheet whose header claims 0x7FFFFFFF x 0x7FFFFFFF pixels.
    std::string lying = Sheet(512).SaveToBytes();
    lying.replace(18, 8, "\xFF\xFF\xFF\x7F\xFF\xFF\xFF\x7F", 8);
    WriteBytes(folder.Native("lying.bmp"), lying);
    const auto named = [&](const std::string& file) {
        return TNamedFile{folder.Native(file), "shown-" + file};
    };
    const struct {
        std::string Pattern, Sheet;
        std::optional<TPatternFormat> Format;
        std::string Error; // a prefix where the cause is the system's text
        bool Prefix = false;
    } cases[] = {
        {"p.ppt", "s512.bmp", std::nullopt, ""},
        {"p.ppt", "s512.bmp", TPatternFormat::Ppt, ""},
        {"none.ppt", "s512.bmp", std::nullopt, "cannot read shown-none.ppt: ", true},
        {"short.ppt", "s512.bmp", std::nullopt,
         "shown-short.ppt: truncated: 6 bytes, too short for the file's head"},
        {"p.ppt", "s512.bmp", TPatternFormat::Pat,
         "shown-p.ppt: " + ReadPatBytes(pattern.PptBytes()).Error},
        {"p.ppt", "none.bmp", std::nullopt, "cannot read shown-none.bmp: ", true},
        {"p.ppt", "bad.bmp", std::nullopt, "cannot read shown-bad.bmp: ", true},
        {"p.ppt", "lying.bmp", std::nullopt,
         "cannot read shown-lying.bmp: Stream read error: the header claims 2147483647 x "
         "2147483647 pixels of 24 bits (6442450944 bytes a row), but 24576 bytes follow the "
         "pixel offset"},
        {"p.pat", "s512.bmp", std::nullopt,
         "shown-s512.bmp: the sheet is 512 pixels wide; the sheet of a .PAT file is 640"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Pattern + " " + c.Sheet);
        TPatternFile file;
        file.Records = 99;
        TDIB sheet = Sheet(16);
        const std::string error =
            OpenPatternWithSheet(named(c.Pattern), named(c.Sheet), file, sheet, c.Format);
        if (c.Prefix)
            EXPECT_TRUE(error.starts_with(c.Error) && error.size() > c.Error.size()) << error;
        else
            EXPECT_EQ(error, c.Error);
        if (error.empty()) {
            ASSERT_NE(file.Find(7), nullptr);
            EXPECT_EQ(sheet.Width(), 512);
        } else {
            EXPECT_EQ(file.Records, 99u);
            EXPECT_EQ(sheet.Width(), 16);
        }
    }
}

} // namespace
