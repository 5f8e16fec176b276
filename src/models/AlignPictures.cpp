#include "models/AlignPictures.h"

#include "models/ModelTexts.h"
#include "pattern/Screen.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace {

// The alignment area on the stage: 320 x 240 pixels, 20 x 15 cells, bottom on the base line.
constexpr int AreaLeft = 160;
constexpr int AreaTop = 128;

using TCellMarks = std::array<std::array<bool, ScreenColumns>, ScreenRows>;

// The stage extends beyond the alignment area, so pixels outside it are dropped here; that also
// keeps both indexes inside the array. With 16-pixel cells, x = 175 falls in column 0 and x = 176
// in column 1.
void MarkCell(TCellMarks& marks, int x, int y) {
    if (x < AreaLeft || x >= AreaLeft + ScreenWidth || y < AreaTop || y >= AreaTop + ScreenHeight)
        return;
    marks[(y - AreaTop) / CellSize][(x - AreaLeft) / CellSize] = true;
}

// Counts marked cells, not pixels, so a cell holding one visible pixel weighs as much as a full
// one. Columns 0 and 1 together make the 32 pixels of the left edge.
TCellUse CountCells(const TCellMarks& marks) {
    TCellUse use;
    for (const auto& row : marks)
        for (int column = 0; column < ScreenColumns; ++column) {
            if (!row[column]) continue;
            ++use.Count;
            if (column < 2) use.LeftEdge = true;
        }
    return use;
}

// The part of the target that lands inside the picture, copied byte for byte.
void CopyShiftedRows(const TDIB& target, TDIB& picture, int left, int top, int pixelBytes) {
    // Clips the target to the picture. With left = -10 and a target 100 wide, columns 0 to 89 are
    // written and reading starts at target column 10.
    const int x0 = std::max(0, left), x1 = std::min(ScreenWidth, left + target.Width());
    const int y0 = std::max(0, top), y1 = std::min(ScreenHeight, top + target.Height());
    // A target shifted fully out sideways would give a negative width, which becomes a huge size_t
    // below. The vertical case needs no such test because the row loop simply does not run.
    if (x0 >= x1) return;
    const size_t bytes = static_cast<size_t>(x1 - x0) * pixelBytes;
    for (int y = y0; y < y1; ++y) {
        std::memcpy(picture.ScanLineWrite(y) + static_cast<size_t>(x0) * pixelBytes,
                    target.ScanLine(y - top) + static_cast<size_t>(x0 - left) * pixelBytes, bytes);
        // Alpha is a plane of its own with one byte per pixel, so these offsets are not scaled by
        // pixelBytes.
        if (target.HasAlpha())
            std::memcpy(picture.AlphaLineWrite(y) + x0, target.AlphaLine(y - top) + (x0 - left),
                        static_cast<size_t>(x1 - x0));
    }
}

// Every pixel, and its alpha when the picture has one, as the given ones.
void FillWith(TDIB& picture, const uint8_t* pixel, int pixelBytes, uint8_t alpha) {
    for (int y = 0; y < ScreenHeight; ++y) {
        uint8_t* row = picture.ScanLineWrite(y);
        for (int x = 0; x < ScreenWidth; ++x)
            std::memcpy(row + static_cast<size_t>(x) * pixelBytes, pixel, pixelBytes);
        if (uint8_t* alphaRow = picture.AlphaLineWrite(y))
            std::memset(alphaRow, alpha, ScreenWidth);
    }
}

} // namespace

TAlignLines MakeAlignLines(const TListEntries& rows) {
    TAlignLines lines;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (Trim(rows[i].FileName).empty()) continue;
        const std::string name = NormalizeRowFileName(rows[i].FileName);
        lines.push_back(
            {Format("%5d %s", rows[i].Number, name.c_str()), static_cast<int>(i), name});
    }
    return lines;
}

int LineOfRow(const TAlignLines& lines, int rowIndex) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].RowIndex == rowIndex) return static_cast<int>(i);
    return -1;
}

std::string ResolveLinePath(const TAlignLines& lines, int line, const std::string& listFolder) {
    if (line < 0 || line >= static_cast<int>(lines.size())) return "";
    return LexicalFileName(ResolveFileName(lines[line].FileName, listFolder));
}

// Turns the expected failures into texts; other exceptions reach the caller. The picture is
// already in image when the depth is rejected, so callers must go by the returned text and not by
// what image holds.
std::string LoadAlignBitmap(const std::string& path, TDIB& image) {
    if (!ListedFileExists(path)) return ModelTexts::PictureMissing(MessagePath(path));
    try {
        image.LoadFromFile(ListedNativePath(path));
    } catch (const EFOpenError&) {
        return ModelTexts::PictureOpenFailed(MessagePath(path));
    } catch (const EReadError&) {
        return ModelTexts::PictureReadFailed(MessagePath(path));
    } catch (const std::bad_alloc&) {
        return ModelTexts::PictureReadFailed(MessagePath(path));
    } catch (const EInvalidGraphic&) {
        return ModelTexts::PictureNotBitmap(MessagePath(path));
    }
    if (image.BitCount() != 8 && image.BitCount() != 24)
        return ModelTexts::PictureNot8Or24Bits(MessagePath(path));
    return "";
}

// With no file chosen the result is the same default stamp at loading and at a later comparison,
// so nothing seems to have changed.
TFileStamp PictureStamp(const std::string& path) {
    return path.empty() ? TFileStamp{} : StampOf(ListedNativePath(path));
}

void TAlignPictures::LoadTarget(const std::string& path) {
    // Cleared first, so a load that fails or throws leaves the picture marked as not loaded,
    // whatever Target holds by then.
    TargetLoaded = false;
    // Taken before reading: a change while it is read shows at the next look.
    TargetStamp = PictureStamp(path);
    TargetError = path.empty() ? "" : LoadAlignBitmap(path, Target);
    if (path.empty() || !TargetError.empty()) return;
    Target.Expand();
    // The conversion to 16 bits runs on a copy, because saving needs the pixels of Target in their
    // original depth.
    TargetDisplay.Assign(Target);
    TargetDisplay.SetChannelMasks(5, 6, 5);
    TargetDisplay.SetBitCount(16);
    TargetLoaded = true;
}

// Works like LoadTarget, but converts the layer in place: it is only shown, so its original depth
// is not kept.
void TAlignPictures::LoadLayer(const std::string& path) {
    LayerLoaded = false;
    LayerStamp = PictureStamp(path);
    LayerError = path.empty() ? "" : LoadAlignBitmap(path, Layer);
    if (path.empty() || !LayerError.empty()) return;
    Layer.SetChannelMasks(5, 6, 5);
    Layer.SetBitCount(16);
    LayerLoaded = true;
}

TCellUse PlaceImageAndMarkCells(const TPixels16& stage, const TDIB& image, int dx, int dy,
                                uint16_t key) {
    TCellMarks marks{};
    const int w = image.Width(), h = image.Height();
    // Centres the image horizontally and rests its bottom on row 368, the end of the area (128 +
    // 240). An unshifted image 240 high starts at row 128, one 50 high at row 318.
    const int left = dx + StageWidth / 2 - w / 2;
    const int top = dy + 368 - h;
    // Limits the columns to those on the stage, so the loop needs no test per pixel: with left =
    // -5 drawing starts at image column 5. The row loop clips in the same way.
    const int c0 = std::max(0, -left), c1 = std::min(w, stage.Width - left);
    for (int r = std::max(0, -top); r < h && top + r < stage.Height; ++r) {
        const int y = top + r;
        const uint8_t* source = image.ScanLine(r);
        const uint8_t* alpha = image.AlphaLine(r);
        uint8_t* target = stage.Row(y);
        for (int c = c0; c < c1; ++c) {
            const uint16_t pixel = Pixel16(source, c);
            // Key-coloured pixels and those below the opaque alpha are neither drawn nor counted,
            // so transparent borders occupy no cells.
            if (pixel == key || (alpha && alpha[c] < TDIB::OpaqueAlpha)) continue;
            SetPixel16(target, left + c, pixel);
            MarkCell(marks, left + c, y);
        }
    }
    return CountCells(marks);
}

TCellUse ComposeAlignStage(TDIB& stage, const TStageLook& look, const TAlignPictures& pictures,
                           int shiftX, int shiftY, uint16_t key) {
    TCellUse use;
    FillStageBackground(stage, look.Color1, look.Color2, look.Checker);
    const TPixels16 pixels = PixelsOf(stage);
    if (pictures.LayerLoaded) use = PlaceImageAndMarkCells(pixels, pictures.Layer, 0, 0, key);
    // The target is drawn over the layer and its cells replace the layer's. The layer's count
    // remains only when no target is loaded.
    if (pictures.TargetLoaded)
        use = PlaceImageAndMarkCells(pixels, pictures.TargetDisplay, shiftX, shiftY, key);
    DrawAlignGuides(stage);
    if (look.CenterLine) DrawCenterLine(stage);
    return use;
}

void ComposeOffsetStage(TDIB& stage, const TStageLook& look, const TAlignPictures& pictures,
                        const TOffsetPlacement& placement, uint16_t key) {
    FillStageBackground(stage, look.Color1, look.Color2, look.Checker);
    if (pictures.LayerLoaded)
        DrawEntryImage(stage, pictures.Layer, placement.LayerX, placement.LayerY, key);
    if (pictures.TargetLoaded)
        DrawEntryImage(stage, pictures.TargetDisplay, placement.TargetX, placement.TargetY, key);
    DrawStageGuides(stage);
    if (look.CenterLine) DrawCenterLine(stage);
}

// Builds the result in three steps: a resized copy of the target, a fill with its top-left pixel,
// then the target's rows on top. A 100 x 50 target without shift lands at column 160 - 50 = 110
// and row 240 - 50 = 190. On the stage its top is row 318, which is 190 below the area's top, so
// both agree.
TDIB MakeShiftedPicture(const TDIB& target, int shiftX, int shiftY) {
    const int depth = target.BitCount();
    if (depth != 8 && depth != 24)
        throw EInvalidOperation("Only 8 and 24-bit pictures can be aligned");
    const int pixelBytes = depth / 8;
    TDIB picture;
    picture.Assign(target);
    if (depth == 24) picture.SetChannelMasks(8, 8, 8);
    picture.SetSize(ScreenWidth, ScreenHeight, depth); // keeps the colour table and the format
    const uint8_t blank[3] = {0, 0, 0};
    const uint8_t cornerAlpha = target.HasAlpha() && !target.Empty() ? target.AlphaLine(0)[0] : 255;
    // The fill must come before the copy, since it covers the whole picture. An empty target has
    // no pixel to read, so zero bytes are used: black in 24 bits, colour index 0 in 8 bits.
    FillWith(picture, target.Empty() ? blank : target.ScanLine(0), pixelBytes, cornerAlpha);
    CopyShiftedRows(target, picture, ScreenWidth / 2 - target.Width() / 2 + shiftX,
                    ScreenHeight - target.Height() + shiftY, pixelBytes);
    return picture;
}

void WritePictureFile(const TDIB& picture, const std::string& nativePath) {
    if (picture.Format() == TPictureFormat::Png)
        picture.SaveToPngFile(nativePath);
    else
        picture.SaveToFile(nativePath);
}

std::string SaveShiftedTarget(const TDIB& target, int shiftX, int shiftY, const std::string& path,
                              const TPictureWriter& write) {
    if (target.BitCount() != 8 && target.BitCount() != 24) return ModelTexts::SaveWentWrong();
    return WritePicture(MakeShiftedPicture(target, shiftX, shiftY), path, write);
}

std::string WritePicture(const TDIB& picture, const std::string& path,
                         const TPictureWriter& write) {
    try {
        // The file the picture was read from, found as every picture a list names is found:
        // where only "a.bmp" exists for the name "A.BMP", a second file would be a copy.
        write(picture, ListedNativePath(path));
    } catch (const EFCreateError&) {
        return ModelTexts::PictureOpenFailed(MessagePath(path));
    } catch (const EFOpenError&) {
        return ModelTexts::PictureOpenFailed(MessagePath(path));
    } catch (const EWriteError&) {
        return ModelTexts::PictureWriteFailed(MessagePath(path));
    }
    return "";
}
