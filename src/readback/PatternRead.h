#pragma once

#include "pattern/PatternFile.h"

#include <cstdint>
#include <string>
#include <vector>

enum class TPatternFormat { Pat, Ppt };

// One frame as a pattern file holds it. A ".PAT" record keeps neither the image size nor the
// Y axis (they read 0, 0 and 2147483647), and keeps an offset only where row 0 leaves its
// place free; runs are rebuilt from the record's cells by the builder's run rules.
struct TReadFrame {
    TPatternFrame Frame;
    bool OffsetXRecorded = true;
    bool OffsetYRecorded = true;
};

struct TPatternFile {
    TPatternFormat Format = TPatternFormat::Pat;
    uint32_t Version = 0;           // ".PPT" only
    int32_t Resolution = 0;         // ".PPT" only, when the version holds it
    uint32_t Records = 0;           // ".PAT" only
    std::vector<TReadFrame> Frames; // ascending by number

    const TReadFrame* Find(int32_t number) const;
};

struct TPatternReadResult {
    TPatternFile File;
    std::string Error; // empty on success: why the bytes are no pattern file we can read
};

// 600-byte records of 15 rows of 20 little-endian words; an empty record gives no frame.
TPatternReadResult ReadPatBytes(const std::string& bytes);
// "PPAT", version, resolution (from version 0x01010000 on), frame count, frames with runs.
TPatternReadResult ReadPptBytes(const std::string& bytes);
// By content: "PPAT" cannot start a ".PAT" file, whose first word is a column of 0..19.
TPatternReadResult ReadPatternBytes(const std::string& bytes);
// Reads the file first; EFOpenError / EReadError pass to the caller.
TPatternReadResult ReadPatternFile(const std::string& nativePath);
