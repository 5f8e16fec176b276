#include "stage/Preview.h"

#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/IntText.h"
#include "stage/Stage.h"

#include <new>

TPreviewSource LoadPreviewImage(const TListEntry& row, const std::string& folder) {
    TPreviewSource source;
    const std::string name = ResolveFileName(row.FileName, folder);
    if (!ListedFileExists(name)) {
        source.Message = "ファイルが存在しません";
        return source;
    }
    TDIB image;
    try {
        image.LoadFromFile(ListedNativePath(name));
    } catch (const EFOpenError&) {
        source.Message = "ファイルのオープンに失敗しました";
    } catch (const EReadError&) {
        source.Message = "ファイルの読み込みに失敗しました";
    } catch (const std::bad_alloc&) {
        // A picture too large for the memory is one the preview cannot read.
        source.Message = "ファイルの読み込みに失敗しました";
    } catch (const EInvalidGraphic&) {
        source.Message = "不正なBitmapファイルです";
    }
    if (!source.Message.empty()) return source;
    if (image.BitCount() != 8 && image.BitCount() != 24) {
        source.Message = "8Bitまたは24Bitカラーの画像ではありません";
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
    work.Assign(image);
    work.SetChannelMasks(5, 6, 5);
    work.SetBitCount(16);
    DrawEntryImage(stage, work, x, y, key);
    DrawStageGuides(stage);
    if (look.CenterLine) DrawCenterLine(stage);
}

void ComposeEmptyStage(TDIB& stage, int32_t buttonFace) {
    FillStageBackground(stage, buttonFace, buttonFace, false);
}
