#pragma once

#include "pattern/PatternTexts.h"
#include "platform/IntText.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The texts of the frame renderer and the pixel check of a build.
namespace ReadbackTexts {

// Drawing a frame with the cells of a sheet.
inline std::string CellOutsideSheet(int32_t number, long long cell, long long cells, int width,
                                    int height) {
    return Format("No %d: cell %lld lies outside the sheet, which holds %lld cells "
                  "(%d x %d pixels)",
                  number, cell, cells, width, height);
}
inline std::string SheetDepth(int bits) {
    return Format("the sheet has %d bits per pixel; a cell sheet has 8 or 24", bits);
}
// format is the name shown to the user, such as ".PAT", and expected the width that goes with it:
// 640 for ".PAT", 512 for ".PPT".
inline std::string SheetWidth(int width, const char* format, int expected) {
    return Format("the sheet is %d pixels wide; the sheet of a %s file is %d", width, format,
                  expected);
}
inline std::string NoPicture(int32_t number, int width, int height) {
    return Format("No %d: no picture of %d x %d pixels", number, width, height);
}
// side limits each dimension by itself; a picture within it can still hold too many pixels, which
// FrameTooManyPixels reports.
inline std::string FrameTooWide(int32_t number, int width, int height, long long side) {
    return Format("No %d: the frame's cells span %d x %d pixels, too large to draw: a "
                  "picture is at most %lld pixels wide and high, so that it fits in memory",
                  number, width, height, side);
}
// megabytes: of the largest picture in 24 bits.
inline std::string FrameTooManyPixels(int32_t number, int width, int height, long long pixels,
                                      long long megabytes) {
    return Format("No %d: the frame's cells span %d x %d pixels, too large to draw: a "
                  "picture holds at most %lld pixels (%lld MB in 24 bits), so that it fits in "
                  "memory",
                  number, width, height, pixels, megabytes);
}

// Drawing an animation.
inline std::string NoFrame(int32_t number) {
    return Format("the pattern file holds no frame No %d", number);
}
inline std::string FramesDrawNoCell() {
    return "the frames draw no cell";
}

// The check of a build: errors. x, y: where the frame's cells start on the screen.
inline std::string FrameBeyondImage(int32_t number, int width, int height, int x, int y,
                                    int cutWidth, int cutHeight) {
    return Format("No %d: the frame's cells span %d x %d pixels from screen (%d, %d), far beyond "
                  "the %d x %d pixels cut from the image",
                  number, width, height, x, y, cutWidth, cutHeight);
}
inline std::string PaletteSheetNot8Bits() {
    return "the sheet has 24 bits per pixel, but a palette build (--reduce 3) writes 8";
}
inline std::string UnreducedSheetNot24Bits() {
    return "the sheet has 8 bits per pixel, but without reduction it has 24";
}
inline std::string ReducedSheetNot8Bits() {
    return "the sheet has 24 bits per pixel, but the reduction gives 8";
}
inline std::string PatternUnreadable(const std::string& error) {
    return "the pattern file cannot be read: " + error;
}
// Opening a pattern file with its sheet: a file that cannot be opened or read, and one whose
// content is unusable.
inline std::string CannotRead(const std::string& file, const std::string& error) {
    return Format("cannot read %s: %s", file.c_str(), error.c_str());
}
inline std::string InFile(const std::string& file, const std::string& error) {
    return file + ": " + error;
}
inline std::string VerificationFailed(const std::string& error) {
    return Format("verification failed: %s", error.c_str());
}

// The check of a build: an entry's difference, after "DIFFERS".
inline std::string PixelDiffers(int x, int y, const std::string& expected, const std::string& got) {
    // Follows "DIFFERS" directly, hence the space at the start: "DIFFERS at (32, 0): expected
    // #ff0000 got #000000".
    return Format(" at (%d, %d): expected %s got %s", x, y, expected.c_str(), got.c_str());
}
// Appended to PixelDiffers in a palette build, to explain why two pixels with the same index still
// differ.
inline std::string SameIndexOtherColour(unsigned index) {
    return Format(" (index %u in both: the image's colour table differs from the sheet's)", index);
}
// The colon joins it to "DIFFERS": "DIFFERS: OffsetX is 3 in the pattern file, but 0 is expected".
inline std::string FieldDiffers(const char* field, int32_t inFile, int32_t expected) {
    return Format(": %s is %d in the pattern file, but %d is expected", field, inFile, expected);
}
inline std::string StrayFrame() {
    return ": the pattern file holds this frame, but the list has no such entry";
}
// Eight hex digits with leading zeros keep both versions aligned: 0x01010000, not 0x1010000.
inline std::string VersionDiffers(uint32_t inFile, uint32_t expected) {
    return Format("version DIFFERS: 0x%08X in the pattern file, 0x%08X expected", inFile, expected);
}
inline std::string ResolutionDiffers(int32_t inFile, int32_t expected) {
    return Format("resolution DIFFERS: %d in the pattern file, %d expected", inFile, expected);
}
// in16Bits adds the words for reduction method 2; ChooseRule sets it.
inline std::string SheetKeeps24Bits(bool in16Bits) {
    return "the sheet keeps 24 bits: it has more than 256 colours" +
           std::string(in16Bits ? " even in 16-bit colour" : "");
}

// The check's report, line by line.
inline std::string NoteLine(const std::string& note) {
    return "note: " + note + "\n";
}
// The number is padded with zeros to five digits, so 7 gives "No 00007 "; a longer one is printed
// whole. There is no line break, because the entry's other fragments follow.
inline std::string EntryHead(int32_t number) {
    return Format("No %.5d ", number);
}
inline std::string EntryMatches() {
    return "ok";
}
// difference brings its own separator, a space or a colon.
inline std::string EntryDiffers(const std::string& difference) {
    return "DIFFERS" + difference;
}
// used counts the frame's distinct cells, added those that no entry before it used: "cells 12 new
// 3" means that 9 were shared with earlier entries.
inline std::string EntryCells(unsigned used, unsigned added) {
    return Format("  cells %u new %u", used, added);
}
inline std::string EntryDistance(double distance) {
    return Format("  largest colour distance %.1f", distance);
}
inline std::string EntryLostPixels(int32_t number, unsigned long long total,
                                   unsigned long long left, unsigned long long right,
                                   unsigned long long above) {
    return Format("No %.5d lost %llu visible pixels (left %llu, right %llu, above %llu)\n", number,
                  total, left, right, above);
}
inline std::string EntrySemiTransparent(int32_t number, unsigned long long pixels) {
    return Format("No %.5d %s %llu (alpha 1..254: built opaque from 128 up, "
                  "as the key colour below; the runtime has no alpha)\n",
                  number, PatternTexts::SemiTransparent().c_str(), pixels);
}
inline std::string NoPixelsDropped() {
    return "pixels dropped by the screen: none\n";
}
// The bounds in the text mirror the tests in CountDropped and must change with them. The lines of
// EntryLostPixels follow.
inline std::string PixelsDroppedHead() {
    return "pixels dropped by the screen (left of x 32, right of x 319, above y 0):\n";
}
// CountDropped counts nothing in this mode, so "none" rests on the mode and not on a count.
inline std::string NoPixelsDroppedInMode2() {
    return "pixels dropped by the screen: none (mode 2 cuts every image whole)\n";
}
// For modes whose cell limit is 0; the others use TotalCellsOfLimit.
inline std::string TotalCells(unsigned cells) {
    return Format("total cells %u\n", cells);
}
inline std::string TotalCellsOfLimit(unsigned cells, unsigned limit) {
    return Format("total cells %u / %u\n", cells, limit);
}
inline std::string LargestDistance(double distance) {
    return Format("largest colour distance %.1f\n", distance);
}
inline std::string AllMatch(size_t entries) {
    return Format("all %zu entries match\n", entries);
}
// Counts entries only. Differences in the file's head have lines of their own, so "0 of 12 entries
// differ" can follow a version mismatch.
inline std::string SomeDiffer(size_t differing, size_t entries) {
    return Format("%zu of %zu entries differ\n", differing, entries);
}

} // namespace ReadbackTexts
