#pragma once

#include "document/BuildList.h"
#include "pattern/PatternFile.h"
#include "pattern/Phase.h"
#include "platform/Dib.h"
#include "platform/FileNames.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Called before each entry's image is loaded: (index in the build list from 0, entry number,
// image file name as in the record, stop). Setting stop makes the builder give up.
using TProgressReport =
    std::function<void(int index, int32_t number, const std::string& fileName, bool& stop)>;

// What a builder hands out: on success a sheet and a pattern set, otherwise neither and a
// message (PatternTexts::Stopped() exactly when the report asked to stop).
struct TBuildOutput {
    std::unique_ptr<TDIB> Sheet;
    std::unique_ptr<TCellSheet> Cells; // instead of Sheet, from MakePatternCells
    std::unique_ptr<TPatternSet> Pattern;
    std::string Message;
    // Per build-list entry: pixels of alpha 1..254 (PNG), which the runtime cannot show.
    std::vector<uint64_t> SemiTransparent;
    bool StoreFull = false; // the message is that the cells outgrew the mode's store
    // Entries the phase table names that were cut at phase 0, as their format cannot carry
    // their phase (PlanPhase), in list order.
    std::vector<int32_t> Unfitted;
};

// The most distinct cells a build of createMode may hold: 1800 in mode 0, 65535 in mode 1, 0 (no
// limit) in mode 2.
uint32_t CellLimit(int createMode);

// The builder a build of createMode uses, palette or true colour. Modes 0 and 1 (".PAT") keep
// to their number and cell limits; mode 2 (".PPT") cuts every image whole, with no limits.
// jobs: threads that read and cut images ahead (0: one per processor, 1: none); the outputs are
// the same for any number. phases: where each frame is cut (Phase.h); without it the plain build.
TBuildOutput MakePatternForMode(const TBuildList& list, int createMode, bool palette,
                                const TProgressReport& report,
                                uint32_t pngKeyColor = DefaultPngKeyColor, int jobs = 0,
                                const TPhaseTable& phases = {});
// The same build, its sheet handed out as the cells it is made of (Cells, not Sheet), so that
// it can be written row by row without being held whole.
TBuildOutput MakePatternCells(const TBuildList& list, int createMode, bool palette,
                              const TProgressReport& report,
                              uint32_t pngKeyColor = DefaultPngKeyColor, int jobs = 0,
                              const TPhaseTable& phases = {});

// The key as a pixel of the build: the first image's top-left pixel as LoadEntryImage gave it
// (an index, or blue | green << 8 | red << 16); a transparent one stands for pngKeyColor.
uint32_t BuildKeyPixel(const TDIB& first, bool palette, uint32_t pngKeyColor);
// Transparent pixels (alpha below 128) of an entry's image take the key, as if drawn in it.
void FillKeyIntoTransparent(TDIB& image, uint32_t keyPixel);
// The palette build's sheet table: the first image's, its key index showing pngKeyColor when
// the top-left pixel is transparent.
TColorTable BuildColorTable(const TDIB& first, uint32_t pngKeyColor);

// Loads an entry's image (BMP or PNG) as the builders take it: 8 bits in a palette build,
// otherwise 8 or 24 bits widened to 24, expanded; a PNG's transparency stays in its alpha plane
// until FillKeyIntoTransparent. The name is looked up through listings, which the caller keeps
// for the whole run. Returns the message naming the entry, empty on success.
std::string LoadEntryImage(int32_t number, const std::string& fileName, bool palette, TDIB& image,
                           TFolderListings& listings);
// The same for a name already looked up (nativePath), as threads that share listings do.
std::string LoadEntryImageAt(int32_t number, const std::string& fileName,
                             const std::string& nativePath, bool palette, TDIB& image);

// The screen cells cut for an image of width x height pixels: its horizontal middle on screen
// x 160, its bottom edge on the screen's. numbered: modes 0 and 1, whose cuts keep to columns
// 2..19 and rows 0..14; otherwise the whole image.
struct TCutCells {
    int FirstColumn = 0, LastColumn = -1, FirstRow = 0, LastRow = -1;
};
TCutCells CutCells(int width, int height, bool numbered);

// The 16 x 16 square of image pixels whose top-left corner is image pixel (x0, y0), as the
// builders cut it: pixels outside the image take background's (a whole cell of pixelBytes per
// pixel). False, and cell untouched, when the square lies wholly outside the image.
bool CutImageCell(const TDIB& image, int64_t x0, int64_t y0, size_t pixelBytes,
                  const uint8_t* background, uint8_t* cell);
