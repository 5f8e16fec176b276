#pragma once

// The game screen the pattern files describe: 320 x 240 pixels in 20 x 15 cells of 16 x 16,
// x to the right and y downward from the top-left corner.
constexpr int CellSize = 16;
constexpr int CellPixels = CellSize * CellSize;
constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 240;
constexpr int ScreenColumns = ScreenWidth / CellSize;
constexpr int ScreenRows = ScreenHeight / CellSize;
// Columns 0 and 1 of a ".PAT" row hold its first and last column, so the numbered modes place
// cells in columns 2..19 only.
constexpr int FirstNumberedColumn = 2;
