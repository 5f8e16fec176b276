#pragma once

#include "document/ListFile.h"
#include "pattern/PatternFile.h"
#include "stage/Preview.h"

#include <cstdint>
#include <map>
#include <string>

// The pattern file and the sheet that a build of the list in createMode writes, as native
// paths, and whether they are older than the list file or one of its pictures.
struct TBuiltFiles {
    std::string PatternPath;
    std::string SheetPath;
    bool Exist = false;
    bool Outdated = false;
};
TBuiltFiles FindBuiltFiles(const TListDocument& document, int createMode);
// Opens both (OpenPatternWithSheet); returns the message that they cannot be read, naming the
// file and the cause, empty on success.
std::string ReadBuiltFiles(const TBuiltFiles& files, TPatternFile& file, TDIB& sheet);

// Draws the frames of an animation on the preview stage: from the list's pictures, placed by
// their offsets as the preview places them, or from the built files, drawn as the runtime
// draws them (so what modes 0 and 1 cut off is missing there too).
class TAnimationFrameSource {
  public:
    // Pictures are read once, when first drawn.
    void UsePictures(const TListEntries& rows, const std::string& folder, uint16_t key);
    // Reads both files; returns the error text, empty on success.
    std::string UseBuiltFiles(const TBuiltFiles& files);

    // Background, frame, the screen's box and the centre line; returns the message to show instead
    // of a frame (a missing picture, a number the pattern file lacks), empty when the frame was
    // drawn.
    std::string Draw(int32_t number, TDIB& stage, const TStageLook& look);

  private:
    std::string DrawPicture(int32_t number, TDIB& stage);
    std::string DrawBuilt(int32_t number, TDIB& stage);

    bool built_ = false;
    TListEntries rows_;
    std::string folder_;
    uint16_t key_ = 0;
    std::map<int32_t, TPreviewSource> pictures_;
    TPatternFile file_;
    TDIB sheet_;
    uint32_t background_ = 0;
};
