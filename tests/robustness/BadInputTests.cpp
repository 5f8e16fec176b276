// Damaged and unusual bitmaps as a build meets them: each is refused with the builder's message
// for its kind and nothing is written, or it is read in the documented lenient way and built.
#include "RobustnessFixtures.h"

#include "platform/DibFixtures.h"
#include "platform/Errors.h"
#include "platform/IntText.h"
#include "platform/PlatformRules.h"
#include "platform/TextCodec.h"

#include <climits>
#include <fstream>
#include <iterator>

namespace {

enum class TOutcome { Built, Open, Read, Invalid, Depth };

const char* MessageFormat(TOutcome outcome) {
    switch (outcome) {
    case TOutcome::Open:
        return "\"No %d のファイル\r\n\"%s\"を開けません";
    case TOutcome::Read:
        return "\"No %d のファイル\r\n\"%s\"の読み込み中にエラーが発生しました";
    case TOutcome::Invalid:
        return "\"No %d のファイル\r\n\"%s\"の形式が正しくないかサポートされていない形式です";
    case TOutcome::Depth:
        return "No %d のファイル\r\n\"%s\" は8Bitまたは24Bitカラーの画像ではありません";
    case TOutcome::Built:
        break;
    }
    return "";
}

// A valid 24-bit 2 x 2 picture, changed by each case.
TBmpFileSpec Base() {
    TBmpFileSpec layout;
    layout.width = 2, layout.height = 2, layout.bitCount = 24;
    layout.pixels = BmpRows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 6, 2);
    return layout;
}
std::string With(const std::function<void(TBmpFileSpec&)>& change) {
    TBmpFileSpec layout = Base();
    change(layout);
    return MakeBmpFile(layout);
}
// The valid picture with one 32-bit field overwritten.
std::string Patched(size_t at, uint32_t value) {
    std::string bytes = MakeBmpFile(Base());
    dib_fixtures_detail::Put(bytes, at, value, 4);
    return bytes;
}
std::string Rle8(int width, int height, std::vector<uint8_t> data) {
    return With([&](TBmpFileSpec& s) {
        s.width = width, s.height = height, s.bitCount = 8, s.compression = 1;
        s.palette.assign(4, TRGBQuad{9, 9, 9, 0});
        s.palette[1] = {200, 10, 10, 0};
        s.colorsUsed = 4;
        s.pixels = std::move(data);
    });
}

// A file of the PNG fuzz corpus.
std::string PngSeed(const char* name) {
    std::ifstream in(std::string(VZI_SOURCE_DIR) + "/fuzz/corpus/png/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct TCase {
    const char* Name;
    std::string Bytes;
    TOutcome Outcome;
};

std::vector<TCase> Cases() {
    return {
        {"empty file", "", TOutcome::Read},
        // PNG files, whatever their names, go to the PNG reader and fail in the same classes.
        {"PNG signature without chunks", "\x89PNG\r\n\x1A\n" + std::string(60, '\0'),
         TOutcome::Invalid},
        {"PNG cut in its image data", PngSeed("cut_in_idat.png"), TOutcome::Read},
        {"PNG without its end chunk", PngSeed("no_iend.png"), TOutcome::Read},
        {"PNG with a bad checksum", PngSeed("bad_crc.png"), TOutcome::Invalid},
        {"PNG claiming 2^20 x 2^20 pixels", PngSeed("huge.png"), TOutcome::Invalid},
        {"PNG of width 0", PngSeed("zero_width.png"), TOutcome::Invalid},
        {"PNG claiming 1 x (2^25 + 1) pixels in 71 bytes", PngSeed("tall_claim.png"),
         TOutcome::Read},
        {"PNG palette index past its table", PngSeed("pal_index_past_end.png"), TOutcome::Built},
        {"PNG of 16-bit grey with a transparent grey", PngSeed("grey16_3x3_trns.png"),
         TOutcome::Built},
        {"signature only", "BM", TOutcome::Read},
        {"header cut off", MakeBmpFile(Base()).substr(0, 30), TOutcome::Read},
        {"unknown header size 20", With([](auto& s) { s.headerSize = 20; }), TOutcome::Invalid},
        {"width 0", With([](auto& s) { s.width = 0; }), TOutcome::Invalid},
        {"negative width", With([](auto& s) { s.width = -2; }), TOutcome::Invalid},
        {"height INT32_MIN", With([](auto& s) { s.height = INT32_MIN; }), TOutcome::Invalid},
        {"24 bits with RLE8", With([](auto& s) { s.compression = 1; }), TOutcome::Invalid},
        {"JPEG compression", With([](auto& s) { s.compression = 4; }), TOutcome::Invalid},
        {"depth 7", With([](auto& s) { s.bitCount = 7; }), TOutcome::Invalid},
        {"300 colours", With([](auto& s) { s.colorsUsed = 300; }), TOutcome::Invalid},
        {"pixel offset inside the headers", With([](auto& s) { s.pixelOffset = 20; }),
         TOutcome::Invalid},
        {"pixel offset past the end", Patched(10, 5000), TOutcome::Read},
        {"one row missing", With([](auto& s) { s.height = 3; }), TOutcome::Read},
        {"2^31 x 2^31 claimed by 70 bytes",
         With([](auto& s) { s.width = INT32_MAX, s.height = INT32_MAX, s.bitCount = 32; }),
         TOutcome::Read},
        {"RLE claiming 8192 x 8193 pixels", Rle8(8192, 8193, {0, 1}), TOutcome::Invalid},
        {"top-down RLE", Rle8(2, -2, {2, 1, 0, 1}), TOutcome::Invalid},
        {"1 bit", With([](auto& s) {
             s.bitCount = 1, s.palette.assign(2, TRGBQuad{});
             s.pixels = BmpRows({0x40, 0x80}, 1, 2);
         }),
         TOutcome::Depth},
        {"16 bits with zero masks", With([](auto& s) {
             s.bitCount = 16, s.compression = 3, s.masks = {0, 0, 0};
             s.pixels = BmpRows(std::vector<uint8_t>(8, 0x5A), 4, 2);
         }),
         TOutcome::Depth},
        // Read leniently, as other programs do:
        {"RLE runs past the right edge and the top", Rle8(2, 2, {9, 1, 0, 0, 9, 1, 0, 0, 9, 1}),
         TOutcome::Built},
        {"RLE delta past the image", Rle8(2, 2, {1, 1, 0, 2, 200, 200, 1, 1, 0, 1}),
         TOutcome::Built},
        {"RLE literal cut off by the end of the data", Rle8(4, 2, {0, 6, 1, 1}), TOutcome::Built},
        {"RLE without an end code", Rle8(4, 2, {4, 1}), TOutcome::Built},
        {"file size field lying", With([](auto& s) { s.fileSize = 7; }), TOutcome::Built},
        {"colour table shorter than declared", With([](auto& s) {
             s.bitCount = 8, s.colorsUsed = 200, s.palette.assign(2, TRGBQuad{1, 2, 3, 0});
             s.pixels = BmpRows({0, 1, 1, 0}, 2, 2);
         }),
         TOutcome::Built},
    };
}

using BadBitmap = TListBuild;

TEST_F(BadBitmap, EveryKindIsRefusedWithItsMessageOrBuilt) {
    SaveImage("a.bmp", TwoCellImage());
    OpenList("  1 a.bmp\r\n  2 bad.bmp\r\n");
    WriteBytes(Native("bad.bmp"), "placeholder");
    for (int mode : {0, 2}) {
        const TBuildRunSettings settings = Prepare(mode);
        for (const TCase& c : Cases()) {
            SCOPED_TRACE(std::string(c.Name) + " in mode " + std::to_string(mode));
            messages.Records.clear();
            WriteBytes(Native("bad.bmp"), c.Bytes);
            const TBuildResult result = Run(settings);
            if (c.Outcome == TOutcome::Built) {
                EXPECT_EQ(result, brOK);
                EXPECT_EQ(messages.Records, TMessageList{});
            } else {
                EXPECT_EQ(result, brAbort);
                const std::string text =
                    Format(MessageFormat(c.Outcome), 2, MessagePath(ListName("bad.bmp")).c_str());
                EXPECT_EQ(messages.Records, (TMessageList{{"error", text, "エラー"}}));
            }
            std::filesystem::remove(Native(SheetFileName(mode, "")));
            std::filesystem::remove(Native(PatternFileName(mode, "")));
            EXPECT_EQ(FolderNames(), (std::vector<std::string>{"BMP.LST", "a.bmp", "bad.bmp"}));
        }
    }
}

// Found by fuzzing: BI_BITFIELDS with all masks 0 matched the masks of a 24-bit image, so the
// conversion kept the 16-bit rows and a 24-bit row ran past the pixels.
TEST(BadBitmapConversion, ZeroMaskSixteenBitsConvertsToWholeRows) {
    TDIB dib;
    dib.LoadFromBytes(With([](auto& s) {
        s.width = 3, s.bitCount = 16, s.compression = 3, s.masks = {0, 0, 0};
        s.pixels = BmpRows(std::vector<uint8_t>(12, 0xFF), 6, 2);
    }));
    dib.SetBitCount(24);
    EXPECT_EQ(dib.RowBytes(), 12u);
    EXPECT_EQ(dib.ScanLine(1) - dib.ScanLine(0), 12);
    for (int y = 0; y < 2; ++y)
        EXPECT_EQ(std::vector<uint8_t>(dib.ScanLine(y), dib.ScanLine(y) + 9),
                  std::vector<uint8_t>(9, 0));
}

// Found by fuzzing: a 92-byte run-length file claiming 4 x 50331904 pixels made the reader
// allocate 200 MB and a build three times that.
TEST(BadBitmapConversion, TinyRunLengthFileCannotClaimAHugeImage) {
    TDIB dib;
    EXPECT_THROW(dib.LoadFromBytes(Rle8(4, 50331904, {0, 1})), EInvalidGraphic);
    dib.LoadFromBytes(Rle8(8192, 8192, {0, 1}));
    EXPECT_EQ(dib.Width() * static_cast<int64_t>(dib.Height()), int64_t{1} << 26);
}

} // namespace

namespace {

// Found by fuzzing: iconv turns "¢" into the code of "￠", so a list saved with such a name
// read back as another file. Saving now refuses it like any name Shift-JIS cannot hold.
TEST(BadText, CharactersShiftJisHoldsOnlyOneWayAreRefusedWhenSaving) {
    EXPECT_THROW(Utf8ToCp932("\xC2\xA2.bmp"), EConvertError);     // ¢
    EXPECT_THROW(Utf8ToCp932("\xE3\x80\x9C.bmp"), EConvertError); // 〜 wave dash
    EXPECT_EQ(Utf8ToCp932("\xEF\xBF\xA0"), "\x81\x91");           // ￠ itself is fine
    TTempFolder folder;
    TListDocument document;
    document.Rows = {{4, "", "", "", "\xC2\xA2.bmp"}};
    EXPECT_EQ(SaveListFile(document, folder.Folder() + "BMP.LST"),
              "No 4 のファイル名はShift-JISで表せない文字を含んでいます");
    EXPECT_FALSE(NativeExists(folder.Native("BMP.LST")));
}

// Found by fuzzing: a name holding a byte 0 was written only up to that byte.
TEST(BadText, NameWithAByteZeroIsWrittenWhole) {
    const std::string name("a\0b.bmp", 7);
    EXPECT_EQ(FormatListLine({5, "", "-2", "", name}, 5), std::string("  5:-2 a\0b.bmp", 14));
    const TParseResult read = ParseListLines(SplitListFileLines(std::string("  5 a\0b.bmp", 11)));
    EXPECT_EQ(read.Entries, (TListEntries{{5, "", "", "", name}}));
}

// A list may name a file of any length; a message shows its start and end only.
TEST(BadText, HugeNameMakesAShortMessage) {
    TTempFolder folder;
    TListDocument document;
    document.CurrentFile = folder.Folder() + "BMP.LST";
    const std::string name = std::string(5'000'000, 'n') + "\\last.bmp";
    document.Rows = {{1, "", "", "", name}};
    const std::string error = PrepareBuild(document, {.Mode = cmQoro}).Error;
    EXPECT_LT(error.size(), 1000u);
    EXPECT_TRUE(error.starts_with("No 1 に指定されているファイル\r\n\"" + folder.Native("nnn")))
        << error.substr(0, 200);
    const std::string separator = RootIsADrive() ? "/" : "\\"; // the system's own form
    EXPECT_TRUE(error.ends_with("nnn" + separator + "last.bmp\" は存在しません")) << error;
}

} // namespace
