// The PNG codec, on the committed pictures of tests/equivalence (tools/make_png_set.py) and the
// damaged files of the PNG fuzz corpus.
#include "platform/Dib.h"
#include "platform/Errors.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// Builds the path from the source folder, so the tests do not depend on the working folder.
std::string SetFile(const std::string& set, const std::string& name) {
    return std::string(VZI_SOURCE_DIR) + "/tests/equivalence/" + set + "/" + name;
}

TDIB Load(const std::string& path) {
    TDIB dib;
    dib.LoadFromFile(path);
    return dib;
}

// The picture as a true-colour build takes it: 24 bits, transparent pixels in the key colour.
TDIB AsBuilt(TDIB dib) {
    dib.SetChannelMasks(8, 8, 8);
    dib.SetBitCount(24);
    // First and last byte are equal, so the key is the same colour whether read as RGB or BGR.
    const uint8_t key[3] = {0xFF, 0x00, 0xFF};
    dib.FillTransparent(key);
    return dib;
}

// The size checks are ASSERTs because the row comparison would read past the smaller picture. They
// leave only this function, not the calling test.
void ExpectSamePixels(const TDIB& a, const TDIB& b) {
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    ASSERT_EQ(a.BitCount(), b.BitCount());
    // Compares the pixel bytes alone and leaves out the padding of a row: at 24 bits, 5 pixels use
    // 15 bytes of a 16-byte row. The division needs a depth of at least 8 bits.
    const size_t used = size_t(a.Width()) * size_t(a.BitCount() / 8);
    for (int y = 0; y < a.Height(); ++y)
        ASSERT_EQ(std::memcmp(a.ScanLine(y), b.ScanLine(y), used), 0) << "row " << y;
}

TEST(Png, EveryKindReadsAsItsBmpTwin) {
    // ColorType and BitDepth describe the file, BitCount the picture in memory: 16-bit samples and
    // greys arrive as 24 bits, a 4-bit palette as 8. Alpha is also true for "rgbkey", whose colour
    // type 2 has no alpha channel.
    const struct {
        const char* Name;
        int ColorType, BitDepth, BitCount;
        bool Alpha;
    } cases[] = {
        {"rgba", 6, 8, 24, true},         {"rgb", 2, 8, 24, false},
        {"grey", 0, 8, 24, false},        {"rgb16", 2, 16, 24, false},
        {"greyalpha16", 4, 16, 24, true}, {"interlaced", 2, 8, 24, false},
        {"rgba16i", 6, 16, 24, true},     {"palette4", 3, 4, 8, true},
        {"grey2", 0, 2, 24, false},       {"rgbkey", 2, 8, 24, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TDIB png = Load(SetFile("truecolour", std::string(c.Name) + ".png"));
        EXPECT_EQ(png.Format(), TPictureFormat::Png);
        EXPECT_EQ(png.PngFacts().ColorType, c.ColorType);
        EXPECT_EQ(png.PngFacts().BitDepth, c.BitDepth);
        EXPECT_EQ(png.BitCount(), c.BitCount);
        EXPECT_EQ(png.HasAlpha(), c.Alpha);
        const TDIB bmp = Load(SetFile("truecolour", std::string(c.Name) + ".bmp"));
        EXPECT_EQ(bmp.Format(), TPictureFormat::Bmp);
        // Both sides go through AsBuilt, since transparent pixels can be compared only once they
        // hold the key colour.
        ExpectSamePixels(AsBuilt(png), AsBuilt(bmp));
    }
}

TEST(Png, PaletteFileKeepsItsTableAndAlphaPerEntry) {
    const TDIB png = Load(SetFile("palette", "index8.png"));
    ASSERT_EQ(png.BitCount(), 8);
    const TPngFacts& facts = png.PngFacts();
    // The alphas chosen here span both sides of the transparency cut: 0 and 100 are on one side,
    // 200 and 255 on the other.
    EXPECT_EQ(facts.PaletteSize, 16);
    EXPECT_EQ(facts.PaletteAlpha[0], 0);
    EXPECT_EQ(facts.PaletteAlpha[6], 100);
    EXPECT_EQ(facts.PaletteAlpha[7], 200);
    EXPECT_EQ(facts.PaletteAlpha[8], 255);
    // Entries past the file's table read as black, as a BMP's short table does.
    EXPECT_EQ(png.ColorTable()[16], TRGBQuad{});
    EXPECT_EQ(png.ColorTable()[1], (TRGBQuad{30, 30, 200, 0}));
    uint64_t semi = 0;
    for (int y = 0; y < png.Height(); ++y)
        for (int x = 0; x < png.Width(); ++x) {
            const uint8_t index = png.ScanLine(y)[x];
            // Entries 6 and 7 have alphas between 0 and 255, so both count as semi-transparent,
            // though only 6 (alpha 100) is treated as transparent below. Entry 7 (alpha 200) stays
            // visible.
            semi += index == 6 || index == 7;
            EXPECT_EQ(png.Transparent(x, y), index == 0 || index == 5 || index == 6);
        }
    // Makes sure the picture uses such pixels, or the equal counts below would prove nothing.
    EXPECT_GT(semi, 0u);
    EXPECT_EQ(png.SemiTransparentPixels(), semi);
    // Fewer bits per index give the same indices.
    const TDIB twoBits = Load(SetFile("palette", "index2i.png"));
    EXPECT_EQ(twoBits.BitCount(), 8);
    EXPECT_EQ(twoBits.PngFacts().BitDepth, 2);
    // The pixel at x = 2, y = 1 must hold index (2/2 + 1) % 4 = 2: the two-bit value itself, not
    // one scaled up to eight bits.
    EXPECT_EQ(twoBits.ScanLine(1)[2], (2 / 2 + 1) % 4);
}

TEST(Png, FormatComesFromTheFirstBytesNotTheName) {
    TTempFolder folder;
    // Each file gets the other's extension, so a loader that trusted the name would choose the
    // wrong decoder for both.
    std::filesystem::copy_file(SetFile("truecolour", "rgb.png"), folder.Native("rgb.bmp"));
    std::filesystem::copy_file(SetFile("truecolour", "rgb.bmp"), folder.Native("rgb.png"));
    const TDIB png = Load(folder.Native("rgb.bmp"));
    const TDIB bmp = Load(folder.Native("rgb.png"));
    EXPECT_EQ(png.Format(), TPictureFormat::Png);
    EXPECT_EQ(bmp.Format(), TPictureFormat::Bmp);
    ExpectSamePixels(png, bmp);
}

TEST(Png, DamagedFilesGiveTheBitmapErrors) {
    const std::string corpus = std::string(VZI_SOURCE_DIR) + "/fuzz/corpus/png/";
    // Data that ends too early is a read error. Data that is present but wrong, such as a bad
    // checksum or a width of zero, is an invalid picture.
    const struct {
        const char* Name;
        bool ShortRead; // EReadError, else EInvalidGraphic
    } cases[] = {
        {"cut_in_idat.png", true}, {"no_iend.png", true},     {"bad_crc.png", false},
        {"huge.png", false},       {"zero_width.png", false},
    };
    for (const auto& c : cases) {
        TDIB dib;
        if (c.ShortRead)
            EXPECT_THROW(dib.LoadFromFile(corpus + c.Name), EReadError) << c.Name;
        else
            EXPECT_THROW(dib.LoadFromFile(corpus + c.Name), EInvalidGraphic) << c.Name;
    }
    TDIB dib;
    // These eight bytes are the complete PNG signature. The format is recognised and the read then
    // fails because no chunk follows.
    EXPECT_THROW(dib.LoadFromBytes(std::string("\x89PNG\r\n\x1a\n", 8)), EReadError);
    // A few bytes cannot hold the 100 MB of pixels they claim: refused before anything is made.
    EXPECT_THROW(dib.LoadFromFile(corpus + "tall_claim.png"), EReadError);
}

// A chunk that claims more bytes than the file has left is refused before libpng reads it (it
// allocated a text chunk's 2 GB first); the refusal says why, in libpng's words where it spoke.
TEST(Png, RefusalsSayWhyAndNoChunkOutgrowsTheFile) {
    const std::string corpus = std::string(VZI_SOURCE_DIR) + "/fuzz/corpus/png/";
    const struct {
        const char* Name;
        const char* Cause;
    } cases[] = {
        {"tEXt_claims_2gb.png", "longer than the bytes left"},
        {"zTXt_claims_2gb.png", "longer than the bytes left"},
        {"iTXt_claims_2gb.png", "longer than the bytes left"},
        {"sPLT_claims_2gb.png", "longer than the bytes left"},
        {"bad_crc.png", "CRC"},
        {"zero_width.png", "IHDR"},
    };
    for (const auto& c : cases) {
        TDIB dib;
        try {
            dib.LoadFromFile(corpus + c.Name);
            ADD_FAILURE() << c.Name << " loaded";
        } catch (const EPlatformError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Cause), std::string::npos)
                << c.Name << ": " << error.what();
        }
    }
}

TEST(Png, SavingKeepsTheColourTypeAndTheTransparency) {
    for (const char* name : {"rgba", "grey", "greyalpha16", "rgbkey", "palette4", "grey2"}) {
        SCOPED_TRACE(name);
        const TDIB original = Load(SetFile("truecolour", std::string(name) + ".png"));
        TDIB again;
        // The round trip stays in memory, and the saved bytes go through the same decoder as any
        // file.
        again.LoadFromBytes(original.SaveToPngBytes());
        EXPECT_EQ(again.PngFacts().ColorType, original.PngFacts().ColorType);
        EXPECT_EQ(again.PngFacts().HasKeyColor, original.PngFacts().HasKeyColor);
        ExpectSamePixels(again, original);
        // An ASSERT, because the loop below asks both pictures for their alpha rows.
        ASSERT_EQ(again.HasAlpha(), original.HasAlpha());
        // The condition on HasAlpha skips the loop for opaque pictures such as "grey".
        for (int y = 0; original.HasAlpha() && y < original.Height(); ++y)
            ASSERT_EQ(std::memcmp(again.AlphaLine(y), original.AlphaLine(y), original.Width()), 0);
    }
    // A picture that was never a PNG: palette or RGB by its depth.
    TDIB bmp = Load(SetFile("palette", "index4.bmp"));
    TDIB again;
    again.LoadFromBytes(bmp.SaveToPngBytes());
    EXPECT_EQ(again.PngFacts().ColorType, 3);
    ExpectSamePixels(again, bmp);
    // The same picture at 24 bits no longer has a palette to save, so the colour type changes from
    // 3 to 2. Loading into again replaces what it held before.
    bmp.SetBitCount(24);
    again.LoadFromBytes(bmp.SaveToPngBytes());
    EXPECT_EQ(again.PngFacts().ColorType, 2);
    ExpectSamePixels(again, bmp);
}

TEST(Png, LibraryNamesItsVersion) {
    // With a start of 0, rfind can match only at the beginning, so this tests the prefix and
    // leaves the rest of the version open.
    EXPECT_EQ(PngLibraryVersion().rfind("1.", 0), 0u);
}

} // namespace
