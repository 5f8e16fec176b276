#include "pattern/PatternBuilder.h"

#include "pattern/Screen.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t Mode0MinimumCells = 1800;

enum class TBuildKind { TrueColor, Palette };

struct TModeLimits {
    int32_t HighestImage;
    uint16_t HighestCell;
};

TModeLimits LimitsOf(int mode) {
    if (mode == 0) return {255, 1799};
    return {65534, 65534};
}

std::string EntryMessage(const char* format, int32_t number, const std::string& fileName) {
    return Format(format, number, MessagePath(fileName).c_str());
}

class TPatternBuild {
  public:
    TPatternBuild(const TBuildList& list, int mode, const TProgressReport& report, TBuildKind kind,
                  bool vexa, uint32_t pngKeyColor)
        : list_(list), mode_(mode), report_(report), kind_(kind), vexa_(vexa),
          pngKeyColor_(pngKeyColor), pixelBytes_(kind == TBuildKind::Palette ? 1 : 3),
          cell_(PixelCells() * pixelBytes_) {}

    TBuildOutput Run();

  private:
    static size_t PixelCells() { return CellSize * CellSize; }
    std::string CheckStart() const;
    std::string BuildEntry(int index, const TBuildRecord& record);
    void TakeKey();
    void FillFrame(const TBuildRecord& record, const TBuildFields& fields);
    std::string CutImage(const TBuildRecord& record, const std::string& fileName);
    bool CutCell(int64_t x0, int64_t y0);
    std::unique_ptr<TDIB> MakeSheet() const;

    const TBuildList& list_;
    int mode_;
    const TProgressReport& report_;
    TBuildKind kind_;
    bool vexa_;
    uint32_t pngKeyColor_;
    uint32_t keyPixel_ = 0;
    size_t pixelBytes_;
    std::vector<uint8_t> cell_;
    std::vector<uint8_t> keyCell_;
    TColorTable colorTable_{};
    std::unique_ptr<TCellStore> store_;
    TDIB image_;
    TFolderListings listings_; // each folder listed once per build
    TVexaPatternFrame frame_;
    TRunCollector runs_{frame_.Rects};
    std::unique_ptr<TVexaPattern> pattern_;
    std::vector<uint64_t> semiTransparent_;
};

TBuildOutput TPatternBuild::Run() {
    TBuildOutput output;
    output.Message = CheckStart();
    if (!output.Message.empty()) return output;
    pattern_ = std::make_unique<TVexaPattern>();
    for (size_t i = 0; i < list_.size(); ++i) {
        output.Message = BuildEntry(static_cast<int>(i), list_[i]);
        if (!output.Message.empty()) return output;
    }
    output.Sheet = MakeSheet();
    output.Pattern = std::move(pattern_);
    output.SemiTransparent = std::move(semiTransparent_);
    return output;
}

std::string TPatternBuild::CheckStart() const {
    if (list_.empty()) return "有効なデータがありません";
    if (vexa_) return "";
    int32_t highest = 255;
    for (const TBuildRecord& record : list_)
        highest = std::max(highest, record.Number);
    if (highest > LimitsOf(mode_).HighestImage)
        return Format("画像番号 %d は有効な範囲を超えています", highest);
    return "";
}

std::string TPatternBuild::BuildEntry(int index, const TBuildRecord& record) {
    const TBuildFields fields = ReadBuildFields(record);
    if (report_) {
        bool stop = false;
        report_(index, record.Number, fields.FileName, stop);
        if (stop) return "中止";
    }
    std::string message = LoadEntryImage(record.Number, fields.FileName,
                                         kind_ == TBuildKind::Palette, image_, listings_);
    if (!message.empty()) return message;
    if (index == 0) TakeKey();
    semiTransparent_.push_back(image_.SemiTransparentPixels());
    FillKeyIntoTransparent(image_, keyPixel_);
    FillFrame(record, fields);
    message = CutImage(record, fields.FileName);
    if (!message.empty()) return message;
    frame_.Rects.Sort();
    if (!frame_.IsEmpty()) pattern_->AddFrame(frame_);
    return "";
}

// The first image's top-left pixel is transparent for the whole build.
void TPatternBuild::TakeKey() {
    const bool palette = kind_ == TBuildKind::Palette;
    keyPixel_ = BuildKeyPixel(image_, palette, pngKeyColor_);
    uint8_t key[4];
    for (size_t i = 0; i < sizeof key; ++i)
        key[i] = static_cast<uint8_t>(keyPixel_ >> (8 * i));
    keyCell_.resize(cell_.size());
    for (size_t i = 0; i < keyCell_.size(); i += pixelBytes_)
        std::memcpy(&keyCell_[i], key, pixelBytes_);
    if (palette) colorTable_ = BuildColorTable(image_, pngKeyColor_);
    if (vexa_) {
        if (palette)
            store_ = std::make_unique<TCellMemory256VexaList>(keyCell_.data());
        else
            store_ = std::make_unique<TCellMemoryVexaList>(keyCell_.data());
    } else {
        const uint16_t highest = LimitsOf(mode_).HighestCell;
        if (palette)
            store_ = std::make_unique<TCellMemory256List>(highest, keyCell_.data());
        else
            store_ = std::make_unique<TCellMemoryList>(highest, keyCell_.data());
    }
}

void TPatternBuild::FillFrame(const TBuildRecord& record, const TBuildFields& fields) {
    frame_.Clear();
    frame_.Number = record.Number;
    frame_.Width = image_.Width();
    frame_.Height = image_.Height();
    frame_.OffsetX = StrToIntDef(fields.OffsetX, 0);
    frame_.OffsetY = StrToIntDef(fields.OffsetY, 0);
    frame_.AxisY = StrToIntDef(fields.AxisY, 2147483647);
    frame_.Reserved = 0;
}

// The image's horizontal middle stands on screen x 160 and its bottom edge on the screen's.
std::string TPatternBuild::CutImage(const TBuildRecord& record, const std::string& fileName) {
    const int width = image_.Width();
    const int height = image_.Height();
    const int half = width / 2;
    const TCutCells cells = CutCells(width, height, !vexa_);
    for (int row = cells.FirstRow; row <= cells.LastRow; ++row) {
        for (int column = cells.FirstColumn; column <= cells.LastColumn; ++column) {
            const int64_t x0 = int64_t{CellSize} * column + half - ScreenWidth / 2;
            const int64_t y0 = int64_t{height} + CellSize * row - ScreenHeight;
            uint32_t number = TCellStore::EmptyNumber;
            if (CutCell(x0, y0) && !store_->FindOrAdd(cell_.data(), number))
                return EntryMessage(
                    "No %d のファイル\r\n\"%s\" を処理中にサイズオーバーになりました",
                    record.Number, fileName);
            if (number == TCellStore::EmptyNumber)
                runs_.End();
            else
                runs_.Take(number, column, row);
        }
        runs_.End();
    }
    return "";
}

// False when the square lies wholly outside the image (a key cell). Pixels outside the image
// count as key colour.
bool TPatternBuild::CutCell(int64_t x0, int64_t y0) {
    return CutImageCell(image_, x0, y0, pixelBytes_, keyCell_.data(), cell_.data());
}

std::unique_ptr<TDIB> TPatternBuild::MakeSheet() const {
    const uint32_t perRow = vexa_ ? 32 : 40;
    uint32_t cells = store_->Count();
    if (!vexa_ && mode_ == 0) cells = std::max(cells, Mode0MinimumCells);
    // With no cell at all the sheet keeps one row of key colour, so it stays a valid bitmap.
    const uint32_t cellRows = std::max<uint32_t>((cells + perRow - 1) / perRow, 1);
    auto sheet = std::make_unique<TDIB>();
    const bool palette = kind_ == TBuildKind::Palette;
    sheet->SetSize(static_cast<int>(perRow) * CellSize, static_cast<int>(cellRows) * CellSize,
                   palette ? 8 : 24);
    if (palette) {
        sheet->ColorTable() = colorTable_;
        sheet->UpdatePalette();
    }
    const size_t rowBytes = static_cast<size_t>(sheet->Width()) * pixelBytes_;
    for (int y = 0; y < sheet->Height(); ++y) {
        uint8_t* line = sheet->ScanLineWrite(y);
        if (y > 0) {
            std::memcpy(line, sheet->ScanLineWrite(0), rowBytes);
            continue;
        }
        for (size_t x = 0; x < rowBytes; x += pixelBytes_)
            std::memcpy(line + x, keyCell_.data(), pixelBytes_);
    }
    store_->DrawCells(sheet->TopPBitsWrite(), sheet->NextLine());
    return sheet;
}

TBuildOutput Build(const TBuildList& list, int mode, const TProgressReport& report, TBuildKind kind,
                   bool vexa, uint32_t pngKeyColor = DefaultPngKeyColor) {
    TPatternBuild build(list, mode, report, kind, vexa, pngKeyColor);
    return build.Run();
}

} // namespace

std::string LoadEntryImage(int32_t number, const std::string& fileName, bool palette, TDIB& image,
                           TFolderListings& listings) {
    try {
        image.LoadFromFile(listings.NativePath(fileName));
    } catch (const EFOpenError&) {
        return EntryMessage("\"No %d のファイル\r\n\"%s\"を開けません", number, fileName);
    } catch (const EReadError&) {
        return EntryMessage("\"No %d のファイル\r\n\"%s\"の読み込み中にエラーが発生しました",
                            number, fileName);
    } catch (const EInvalidGraphic&) {
        return EntryMessage(
            "\"No %d のファイル\r\n\"%s\"の形式が正しくないかサポートされていない形式です", number,
            fileName);
    }
    const int bits = image.BitCount();
    if (palette && bits != 8)
        return EntryMessage("No %d のファイル\r\n\"%s\" は8Bitカラーの画像ではありません", number,
                            fileName);
    if (!palette && bits != 8 && bits != 24)
        return EntryMessage(
            "No %d のファイル\r\n\"%s\" は8Bitまたは24Bitカラーの画像ではありません", number,
            fileName);
    if (image.Compressed()) image.Expand();
    if (!palette && bits == 8) {
        image.SetChannelMasks(8, 8, 8);
        image.SetBitCount(24);
    }
    return "";
}

bool CutImageCell(const TDIB& image, int64_t x0, int64_t y0, size_t pixelBytes,
                  const uint8_t* background, uint8_t* cell) {
    // Places come from sizes read from files: 64 bits, so nothing overflows near 2^31.
    const int64_t width = image.Width();
    const int64_t height = image.Height();
    const uint8_t* top = image.TopPBits();
    const ptrdiff_t step = image.NextLine();
    const size_t rowBytes = CellSize * pixelBytes;
    if (x0 >= 0 && y0 >= 0 && x0 + CellSize <= width && y0 + CellSize <= height) {
        const uint8_t* source = top + y0 * step + static_cast<ptrdiff_t>(x0 * pixelBytes);
        for (int y = 0; y < CellSize; ++y, source += step)
            std::memcpy(&cell[y * rowBytes], source, rowBytes);
        return true;
    }
    const int64_t left = std::max<int64_t>(x0, 0), right = std::min(x0 + CellSize, width);
    const int64_t upper = std::max<int64_t>(y0, 0), lower = std::min(y0 + CellSize, height);
    if (left >= right || upper >= lower) return false;
    std::memcpy(cell, background, rowBytes * CellSize);
    const size_t bytes = static_cast<size_t>(right - left) * pixelBytes;
    for (int64_t y = upper; y < lower; ++y)
        std::memcpy(&cell[(y - y0) * rowBytes + (left - x0) * pixelBytes],
                    top + y * step + static_cast<ptrdiff_t>(left * pixelBytes), bytes);
    return true;
}

TCutCells CutCells(int width, int height, bool numbered) {
    // Sizes come from files: rounding up to whole cells must not overflow near 2^31.
    const int64_t right = int64_t{width} - width / 2;
    const int columnsRight = static_cast<int>((right + CellSize - 1) / CellSize);
    const int rows = static_cast<int>((int64_t{height} + CellSize - 1) / CellSize);
    TCutCells cells{ScreenColumns / 2 - columnsRight, columnsRight + ScreenColumns / 2 - 1,
                    ScreenRows - rows, ScreenRows - 1};
    if (numbered) {
        cells.FirstColumn = std::clamp(cells.FirstColumn, FirstNumberedColumn, ScreenColumns - 1);
        cells.LastColumn = std::clamp(cells.LastColumn, FirstNumberedColumn, ScreenColumns - 1);
        cells.FirstRow = std::clamp(cells.FirstRow, 0, ScreenRows - 1);
    }
    return cells;
}

TBuildOutput MakePatternForMode(const TBuildList& list, int createMode, bool palette,
                                const TProgressReport& report, uint32_t pngKeyColor) {
    return Build(list, createMode, report, palette ? TBuildKind::Palette : TBuildKind::TrueColor,
                 createMode == cmXVexa, pngKeyColor);
}

uint32_t BuildKeyPixel(const TDIB& first, bool palette, uint32_t pngKeyColor) {
    if (first.Empty()) return 0;
    const uint8_t* pixel = first.ScanLine(0);
    if (palette) return pixel[0];
    // A transparent corner says nothing of a colour: the setting gives it.
    if (first.Transparent(0, 0)) return pngKeyColor & 0xFFFFFF;
    return pixel[0] | uint32_t{pixel[1]} << 8 | uint32_t{pixel[2]} << 16;
}

void FillKeyIntoTransparent(TDIB& image, uint32_t keyPixel) {
    if (!image.HasAlpha()) return;
    const uint8_t key[4] = {uint8_t(keyPixel), uint8_t(keyPixel >> 8), uint8_t(keyPixel >> 16),
                            uint8_t(keyPixel >> 24)};
    image.FillTransparent(key);
}

TColorTable BuildColorTable(const TDIB& first, uint32_t pngKeyColor) {
    TColorTable table = first.ColorTable();
    if (!first.Empty() && first.Transparent(0, 0))
        table[first.ScanLine(0)[0]] = {uint8_t(pngKeyColor), uint8_t(pngKeyColor >> 8),
                                       uint8_t(pngKeyColor >> 16), 0};
    return table;
}

TBuildOutput MakePattern(const TBuildList& list, int mode, const TProgressReport& report) {
    return Build(list, mode, report, TBuildKind::TrueColor, false);
}

TBuildOutput MakePattern256(const TBuildList& list, int mode, const TProgressReport& report) {
    return Build(list, mode, report, TBuildKind::Palette, false);
}

TBuildOutput MakeVexaPattern(const TBuildList& list, int mode, const TProgressReport& report) {
    return Build(list, mode, report, TBuildKind::TrueColor, true);
}

TBuildOutput MakeVexaPattern256(const TBuildList& list, int mode, const TProgressReport& report) {
    return Build(list, mode, report, TBuildKind::Palette, true);
}
