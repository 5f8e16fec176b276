#include "models/WindowPlacement.h"

#include "models/MainSettings.h"
#include "platform/IntText.h"

#include <algorithm>
#include <optional>
#include <sstream>

std::string RectText(const TAlignRect& rect) {
    return Format("%d,%d,%d,%d", rect.Left, rect.Top, rect.Right, rect.Bottom);
}

std::optional<TAlignRect> RectFromText(const std::string& text) {
    int32_t values[4] = {};
    std::istringstream parts(text);
    std::string part;
    int count = 0;
    while (std::getline(parts, part, ',')) {
        // Checked before storing, as a fifth part would be written past the array.
        if (count == 4) return std::nullopt;
        const std::optional<int32_t> value = TryStrToInt(part);
        if (!value) return std::nullopt;
        values[count++] = *value;
    }
    if (count != 4) return std::nullopt;
    const TAlignRect rect{values[0], values[1], values[2], values[3]};
    // A rectangle without area is no place to open a window.
    if (rect.Width() <= 0 || rect.Height() <= 0) return std::nullopt;
    return rect;
}

TAlignRect FitToArea(const TAlignRect& rect, const TAlignRect& area) {
    // FitToScreen takes only a width and height, so the rectangle is moved to an origin of (0, 0)
    // first: with an area starting at top 30, a top of 50 goes in as 20.
    const TAlignRect moved{rect.Left - area.Left, rect.Top - area.Top, rect.Right - area.Left,
                           rect.Bottom - area.Top};
    const TAlignRect fitted = FitToScreen(moved, area.Width(), area.Height());
    return {fitted.Left + area.Left, fitted.Top + area.Top, fitted.Right + area.Left,
            fitted.Bottom + area.Top};
}

TAlignRect FirstPlacement(int wantedWidth, int wantedHeight, int minimumWidth, int minimumHeight,
                          const TAlignRect& area) {
    // The minimum is applied last and so wins over a small area: wanted 1000, area 800 and minimum
    // 900 give 900.
    const int width = std::max(std::min(wantedWidth, area.Width()), minimumWidth);
    const int height = std::max(std::min(wantedHeight, area.Height()), minimumHeight);
    const TAlignRect centred = CenteredOnScreen(width, height, area.Width(), area.Height());
    return {centred.Left + area.Left, centred.Top + area.Top, centred.Right + area.Left,
            centred.Bottom + area.Top};
}

TAlignRect MainFirstPlacement(const TAlignRect& area, int minimumWidth, int minimumHeight) {
    return FirstPlacement(area.Width() * 4 / 5, area.Height() * 4 / 5, minimumWidth, minimumHeight,
                          area);
}

namespace {

int64_t Overlap(const TAlignRect& a, const TAlignRect& b) {
    const int64_t width = std::min(a.Right, b.Right) - std::max(a.Left, b.Left);
    const int64_t height = std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top);
    return width > 0 && height > 0 ? width * height : 0;
}

} // namespace

TPlacedPair PlaceBeside(const TAlignRect& window, const TAlignRect& other, bool otherMoves,
                        const TAlignRect& area) {
    const int width = window.Width(), height = window.Height();
    std::optional<TPlacedPair> best;
    for (const bool right : {true, false}) {
        TAlignRect moved = other;
        if (otherMoves) {
            // The pair centred on the area along the axis they share, the other first.
            const int pair = right ? other.Width() + width : other.Height() + height;
            const int room = right ? area.Width() : area.Height();
            const int start = (right ? area.Left : area.Top) + std::max(0, (room - pair) / 2);
            moved = right ? TAlignRect{start, other.Top, start + other.Width(), other.Bottom}
                          : TAlignRect{other.Left, start, other.Right, start + other.Height()};
            moved = FitToArea(moved, area);
        }
        const TAlignRect placed = FitToArea(
            right ? TAlignRect{moved.Right, moved.Top, moved.Right + width, moved.Top + height}
                  : TAlignRect{moved.Left, moved.Bottom, moved.Left + width, moved.Bottom + height},
            area);
        if (!best || Overlap(placed, moved) < Overlap(best->Window, best->Other))
            best = TPlacedPair{moved, placed};
    }
    return *best;
}

int FirstStartZoom(int viewWidth, int viewHeight) {
    constexpr int Room = 16; // stage pixels on each side of the box
    int zoom = 0;
    while (zoom < 2 && (320 + 2 * Room) << (zoom + 1) <= viewWidth &&
           (240 + 2 * Room) << (zoom + 1) <= viewHeight)
        ++zoom;
    return zoom;
}

TMainWidths ShareMainWidth(int total, int stageChrome, TPaneWidth list, TPaneWidth panel) {
    constexpr int BoxMargin = 4; // pixels beside the box, as the view centres it within 2
    int panelWidth = std::min({panel.Wanted, std::max(total / 4, panel.Narrowest), total});
    int listWidth = std::min(list.Wanted, std::max((total - panelWidth) / 2, list.Narrowest));
    listWidth = std::clamp(listWidth, 0, total - panelWidth);
    int missing = 320 + 2 * BoxMargin + stageChrome - (total - listWidth - panelWidth);
    for (auto [width, narrowest] :
         {std::pair{&panelWidth, panel.Narrowest}, std::pair{&listWidth, list.Narrowest}}) {
        const int given = std::clamp(missing, 0, std::max(0, *width - narrowest));
        *width -= given;
        missing -= given;
    }
    return {listWidth, total - listWidth - panelWidth, panelWidth};
}

int CentrePixel(int scroll, int viewport, int zoom) {
    // The 1 taken off is the frame. Scroll 100, viewport 200 and zoom 2 give 199 >> 2 = 49.
    return std::max(0, scroll + viewport / 2 - 1) >> zoom;
}

int ScrollCentring(int stagePixel, int viewport, int zoom) {
    // The middle of the stage pixel's block, behind the picture's 1-pixel frame.
    const int middle = (stagePixel << zoom) + ((1 << zoom) >> 1) + 1;
    // Pixel 49 at zoom 2 has its middle at 196 + 2 + 1 = 199, so a viewport of 200 scrolls to 99,
    // where CentrePixel gives 49 again. Pixels near the start stop at 0.
    return std::max(0, middle - viewport / 2);
}

namespace {

TAlignRect ReadRect(const TKeyValueStore& store, const char* name) {
    return RectFromText(ReadString(store, OptionsSection, name, "")).value_or(TAlignRect{});
}

void WriteRect(TKeyValueStore& store, const char* name, const TAlignRect& rect) {
    // Empty text replaces any older rectangle and reads back as none, since it has no four parts.
    store.Write(OptionsSection, name, rect.Empty() ? std::string() : RectText(rect));
}

} // namespace

TWindowSettings ReadWindowSettings(const TKeyValueStore& store) {
    TWindowSettings settings;
    settings.MainBounds = ReadRect(store, "MainWindowRect");
    settings.AlignBounds = ReadRect(store, "AlignWindowRect");
    settings.AlignZoomIndex =
        std::clamp(ReadInteger(store, OptionsSection, "AlignWindowZoom", 0), 0, 2);
    return settings;
}

void WriteWindowSettings(TKeyValueStore& store, const TWindowSettings& settings) {
    WriteRect(store, "MainWindowRect", settings.MainBounds);
    WriteRect(store, "AlignWindowRect", settings.AlignBounds);
    WriteInteger(store, OptionsSection, "AlignWindowZoom", settings.AlignZoomIndex);
}
