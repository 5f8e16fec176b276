#pragma once

// What the alignment and offset windows remember between openings while the program runs.
struct TAlignRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    // All four 0: nothing remembered yet.
    bool Empty() const { return Left == 0 && Top == 0 && Right == 0 && Bottom == 0; }
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TAlignRect&) const = default;
};

struct TAlignWindowState {
    TAlignRect Bounds;
    int ZoomIndex = 0; // 0..2: x1, x2, x4
    int ScrollX = 0;   // scroll positions of the picture; 0 = none
    int ScrollY = 0;
    bool operator==(const TAlignWindowState&) const = default;
};

// A remembered rectangle fitted to a screen of the given size: first trimmed to the screen's
// width and height, then moved wholly onto it when any part lies beyond an edge (a place kept
// on a larger screen).
TAlignRect FitToScreen(TAlignRect rect, int screenWidth, int screenHeight);

// The rectangle of a window of the given size centred on the screen.
TAlignRect CenteredOnScreen(int width, int height, int screenWidth, int screenHeight);
