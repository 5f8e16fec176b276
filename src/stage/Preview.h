#pragma once

#include "document/ListEntry.h"
#include "platform/Dib.h"

#include <optional>
#include <string>

// What the preview shows for a row: its expanded image and offsets, or a message.
struct TPreviewSource {
    std::optional<TDIB> Image;
    int X = 0;
    int Y = 0;
    std::string Message; // empty when there is an image
};
TPreviewSource LoadPreviewImage(const TListEntry& row, const std::string& folder);

struct TStageLook {
    int32_t Color1 = 0;
    int32_t Color2 = 0;
    bool Checker = false;
    bool CenterLine = false;
};

// Background, image (converted into work as 16 bits 5-6-5), guides and the centre line.
void ComposeStage(TDIB& stage, TDIB& work, const TDIB& image, int x, int y, uint16_t key,
                  const TStageLook& look);
// The stage without an image: one plain colour (the button face), no guides.
void ComposeEmptyStage(TDIB& stage, int32_t buttonFace);
