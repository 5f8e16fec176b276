#include "models/AlignWindowState.h"

namespace {

// One axis: trim to the screen, then move wholly onto it.
void FitAxis(int& low, int& high, int screen) {
    if (high - low > screen) high = low + screen;
    const int size = high - low;
    if (high > screen) {
        high = screen;
        low = screen - size;
    }
    if (low < 0) {
        low = 0;
        high = size;
    }
}

} // namespace

TAlignRect FitToScreen(TAlignRect rect, int screenWidth, int screenHeight) {
    int left = rect.Left, right = rect.Right;
    FitAxis(left, right, screenWidth);
    int top = rect.Top, bottom = rect.Bottom;
    FitAxis(top, bottom, screenHeight);
    return {left, top, right, bottom};
}

TAlignRect CenteredOnScreen(int width, int height, int screenWidth, int screenHeight) {
    const int left = screenWidth / 2 - width / 2;
    const int top = screenHeight / 2 - height / 2;
    return {left, top, left + width, top + height};
}
