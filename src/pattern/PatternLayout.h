#pragma once

#include "pattern/Screen.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The byte layout of the two pattern files, shared by their writers and readers. Every field is
// little-endian (platform/LittleEndian.h).
namespace PatternLayout {

// ".PAT": one record per number from 0, each record 15 rows (screen rows) of 20 16-bit words
// (screen columns); words 0 and 1 of a row hold its first and last column with a cell.
constexpr int PatRows = ScreenRows;
constexpr int PatWords = ScreenColumns;
constexpr size_t PatRowBytes = 2 * PatWords;
constexpr size_t PatRecordBytes = PatRowBytes * PatRows; // 600
constexpr uint16_t NoCell = 0xFFFF;
constexpr int FirstPatColumn = FirstNumberedColumn;
constexpr int LastPatColumn = ScreenColumns - 1;
// Row 0's words that hold the offsets (less one) where no cell stands.
constexpr int OffsetXWord = 18;
constexpr int OffsetYWord = 19;
constexpr uint32_t MinimumPatRecords = 256;   // numbers 0..255 always
constexpr uint32_t MaximumPatRecords = 65535; // numbers 0..65534

// ".PPT": mark, version, resolution (from version 0x01010000 on), frame count; then per frame
// with runs its head (number, run count, width, height, offsets, reserved, Y axis) and its runs
// (cell number, count, x, y), all 32-bit words.
constexpr std::string_view PptMark = "PPAT";
constexpr uint32_t ResolutionVersion = 0x01010000;
constexpr size_t PptHeaderBytes = 16;
constexpr size_t PptOldHeaderBytes = 12; // before ResolutionVersion
constexpr size_t PptFrameBytes = 32;
constexpr size_t PptRunBytes = 16;

} // namespace PatternLayout
