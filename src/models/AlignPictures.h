#pragma once

#include "document/ListEntry.h"
#include "platform/Dib.h"
#include "platform/FileStamp.h"
#include "stage/Preview.h"
#include "stage/Stage.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One line of the target and layer lists: "%5d %s" of an entry, with the entry it stands for,
// so the file is found by the line's index and never by cutting the number column off the text.
struct TAlignLine {
    std::string Text;
    int RowIndex = 0;     // index of the entry in the document's rows
    std::string FileName; // list-file form, normalised
};
using TAlignLines = std::vector<TAlignLine>;

// One line per entry whose trimmed file name is not empty, in list order.
TAlignLines MakeAlignLines(const TListEntries& rows);
// The line of a row, or -1.
int LineOfRow(const TAlignLines& lines, int rowIndex);
// The line's file resolved against the list folder (ending with "\"); empty for no line.
std::string ResolveLinePath(const TAlignLines& lines, int line, const std::string& listFolder);

// The two pictures of a tool window as loaded from their files.
struct TAlignPictures {
    TDIB Target;        // in its own depth, kept for saving
    TDIB TargetDisplay; // 16 bits, 5-6-5
    TDIB Layer;         // 16 bits, 5-6-5
    bool TargetLoaded = false;
    bool LayerLoaded = false;
    // Why the last load failed; empty on success and when no file was chosen.
    std::string TargetError;
    std::string LayerError;
    // The files as they were when read, to tell when another program changes them.
    TFileStamp TargetStamp;
    TFileStamp LayerStamp;

    void LoadTarget(const std::string& path);
    void LoadLayer(const std::string& path);
};

// The stamp of a picture's file (list-file form path, found as loading finds it); empty path:
// the empty stamp.
TFileStamp PictureStamp(const std::string& path);

// Loads an 8 or 24-bit bitmap (list-file form path). Returns the failure text, empty on success.
std::string LoadAlignBitmap(const std::string& path, TDIB& image);

// The 16 x 16 cells of the 320 x 240 alignment area that an image occupies.
struct TCellUse {
    int Count = 0;         // 0..300
    bool LeftEdge = false; // a used cell in the leftmost 32 pixel columns of the area
    bool operator==(const TCellUse&) const = default;
};

// Places a 16-bit 5-6-5 image as DrawEntryImage does, with the shift in place of the offsets,
// and counts the cells of the alignment area that hold a pixel other than the key colour.
TCellUse PlaceImageAndMarkCells(const TPixels16& stage, const TDIB& image, int dx, int dy,
                                uint16_t key);

// The alignment window's stage: background, layer at (0, 0), target at the shift, guides.
// Returns the cells of the last image placed.
TCellUse ComposeAlignStage(TDIB& stage, const TStageLook& look, const TAlignPictures& pictures,
                           int shiftX, int shiftY, uint16_t key);

struct TOffsetPlacement {
    int LayerX = 0, LayerY = 0;
    int TargetX = 0, TargetY = 0;
};
// The offset window's stage: as the main preview places both entries by their offsets.
void ComposeOffsetStage(TDIB& stage, const TStageLook& look, const TAlignPictures& pictures,
                        const TOffsetPlacement& placement, uint16_t key);

// The 320 x 240 picture in the target's own depth (8 or 24 bits) that the alignment area shows:
// the target's bottom edge centred on the picture's bottom edge, moved by the shift; the rest
// is the target's top-left pixel. Other depths: EInvalidOperation.
TDIB MakeShiftedPicture(const TDIB& target, int shiftX, int shiftY);

using TPictureWriter = std::function<void(const TDIB& picture, const std::string& nativePath)>;
// TDIB::SaveToFile, or SaveToPngFile for a picture read from a PNG (the same colour type and
// transparency); either replaces the file only once it is fully written.
void WritePictureFile(const TDIB& picture, const std::string& nativePath);

// Writes the shifted picture over path (list-file form). Returns the message to show, empty
// on success; the old file stays as it was on every failure. Failures other than creating and
// writing the file pass on as exceptions.
std::string SaveShiftedTarget(const TDIB& target, int shiftX, int shiftY, const std::string& path,
                              const TPictureWriter& write = WritePictureFile);
// Writes picture over path (list-file form) as SaveShiftedTarget does; returns its message.
std::string WritePicture(const TDIB& picture, const std::string& path,
                         const TPictureWriter& write = WritePictureFile);
