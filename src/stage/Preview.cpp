/*
 * Turns a list row into the picture the preview shows. LoadPreviewImage reads the row's file into
 * an expanded image with its offsets, or gives a message; ComposeStage then paints such an image
 * over a fresh background. Nothing is kept between calls: the caller holds both the stage and the
 * work image.
 */
#include "stage/Preview.h"

#include "document/DocumentTexts.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"
#include "stage/Stage.h"
#include "stage/StageTexts.h"

#include <new>

TPreviewSource LoadPreviewImage(const TListEntry& row, const std::string& folder) {
    TPreviewSource source;
    const std::string name = ResolveFileName(row.FileName, folder);
    if (!ListedFileExists(name)) {
        source.Message = StageTexts::FileMissing();
        return source;
    }
    TDIB image;
    try {
        image.LoadFromFile(ListedNativePath(name));
    } catch (const EFOpenError&) {
        source.Message = StageTexts::FileOpenFailed();
    } catch (const EReadError&) {
        source.Message = DocumentTexts::FileReadFailed();
    } catch (const std::bad_alloc&) {
        // A picture too large for the memory is one the preview cannot read.
        source.Message = DocumentTexts::FileReadFailed();
    } catch (const EInvalidGraphic&) {
        source.Message = StageTexts::NotBitmap();
    }
    if (!source.Message.empty()) return source;
    // Tests the depth as loaded, so it comes before Expand; a 4-bit picture ends here with a
    // message.
    if (image.BitCount() != 8 && image.BitCount() != 24) {
        source.Message = StageTexts::Not8Or24Bits();
        return source;
    }
    source.X = StrToIntDef(row.OffsetX, 0);
    source.Y = StrToIntDef(row.OffsetY, 0);
    image.Expand();
    source.Image = std::move(image);
    return source;
}

void ComposeStage(TDIB& stage, TDIB& work, const TDIB& image, int x, int y, uint16_t key,
                  const TStageLook& look) {
    FillStageBackground(stage, look.Color1, look.Color2, look.Checker);
    // The conversion runs on a copy, which leaves image unchanged; DrawEntryImage throws unless
    // work has 16 bits.
    work.Assign(image);
    work.SetChannelMasks(5, 6, 5);
    work.SetBitCount(16);
    DrawEntryImage(stage, work, x, y, key);
    // Guides invert the pixels beneath them, so they must follow the image.
    DrawStageGuides(stage);
    if (look.CenterLine) DrawCenterLine(stage);
}

void ComposeEmptyStage(TDIB& stage, int32_t buttonFace) {
    FillStageBackground(stage, buttonFace, buttonFace, false);
}
