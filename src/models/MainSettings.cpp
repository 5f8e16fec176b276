/*
 * Moves the main window's settings between a key-value store and a struct. Reading takes its
 * fallbacks from a default-constructed struct, then drops a last file that no longer exists and
 * clamps the numbers that stand for choices. Writing stores the values as they are, without
 * clamping. The key names are spelled out in both the reader and the writer and must stay the same
 * in the two.
 */
#include "models/MainSettings.h"

#include "platform/FileNames.h"
#include "platform/Language.h"

#include <algorithm>

const char* const OptionsSection = "Options";

// A new setting belongs here as well as in the reader and the writer; left out, a change of it
// alone would compare as equal.
bool TMainSettings::operator==(const TMainSettings& other) const {
    return LastFile == other.LastFile && UseCenterLine == other.UseCenterLine &&
           UseDecColorDepth == other.UseDecColorDepth &&
           DecColorDepthMethod == other.DecColorDepthMethod && ZoomRate == other.ZoomRate &&
           CreateMode == other.CreateMode && Resolution == other.Resolution &&
           BGColor1 == other.BGColor1 && BGColor2 == other.BGColor2 &&
           Color2Enable == other.Color2Enable && ConfirmMoveSave == other.ConfirmMoveSave &&
           PngKeyColor == other.PngKeyColor && History.Entries() == other.History.Entries() &&
           Language == other.Language;
}

TMainSettings ReadMainSettings(const TKeyValueStore& store) {
    const TMainSettings d;
    const char* s = OptionsSection;
    TMainSettings r;
    r.LastFile = ReadString(store, s, "LastFile", d.LastFile);
    r.UseCenterLine = ReadBool(store, s, "UseCenterLine", d.UseCenterLine);
    r.UseDecColorDepth = ReadBool(store, s, "UseDecColorDepth", d.UseDecColorDepth);
    r.DecColorDepthMethod = ReadInteger(store, s, "DecColorDepthMethod", d.DecColorDepthMethod);
    r.ZoomRate = ReadInteger(store, s, "ZoomRate", d.ZoomRate);
    r.CreateMode = ReadInteger(store, s, "CreateMode", d.CreateMode);
    r.Resolution = ReadInteger(store, s, "Resolution", d.Resolution);
    r.BGColor1 = ReadInteger(store, s, "BGColor1", d.BGColor1);
    r.BGColor2 = ReadInteger(store, s, "BGColor2", d.BGColor2);
    r.Color2Enable = ReadBool(store, s, "Color2Enable", d.Color2Enable);
    r.ConfirmMoveSave = ReadBool(store, s, "ConfirmMoveSave", d.ConfirmMoveSave);
    // The empty fallback fails the parse, so a missing value and a malformed one both end in the
    // default colour.
    if (!ParseHexColor(ReadString(store, s, "PngKeyColor", ""), r.PngKeyColor))
        r.PngKeyColor = d.PngKeyColor;
    r.History = THistory::FromCommaText(ReadString(store, s, "History", ""));
    r.Language = ReadLanguageCode(store);
    // The path is converted only for the check; LastFile itself keeps its native form.
    if (!r.LastFile.empty() && !FileExists(FromNativePath(r.LastFile))) r.LastFile.clear();
    ClampMainSettings(r);
    return r;
}

std::string ReadLanguageCode(const TKeyValueStore& store) {
    const std::string code = ReadString(store, OptionsSection, "Language", "ja");
    return LanguageOfCode(code) ? code : "ja";
}

// The bounds must match the ranges noted at the struct's fields. A stored ZoomRate of 7 becomes 2
// and a Resolution of 0 becomes 1; the background colours keep whatever number was read.
void ClampMainSettings(TMainSettings& settings) {
    settings.DecColorDepthMethod = std::clamp(settings.DecColorDepthMethod, 0, 3);
    settings.ZoomRate = std::clamp(settings.ZoomRate, 0, 2);
    settings.CreateMode = std::clamp(settings.CreateMode, 0, 2);
    settings.Resolution = std::clamp(settings.Resolution, 1, 3);
}

void WriteMainSettings(TKeyValueStore& store, const TMainSettings& v) {
    const char* s = OptionsSection;
    store.Write(s, "LastFile", v.LastFile);
    WriteBool(store, s, "UseCenterLine", v.UseCenterLine);
    WriteInteger(store, s, "ZoomRate", v.ZoomRate);
    WriteBool(store, s, "UseDecColorDepth", v.UseDecColorDepth);
    WriteInteger(store, s, "DecColorDepthMethod", v.DecColorDepthMethod);
    WriteInteger(store, s, "CreateMode", v.CreateMode);
    WriteInteger(store, s, "Resolution", v.Resolution);
    WriteInteger(store, s, "BGColor1", v.BGColor1);
    WriteInteger(store, s, "BGColor2", v.BGColor2);
    WriteBool(store, s, "Color2Enable", v.Color2Enable);
    store.Write(s, "History", v.History.ToCommaText());
    WriteBool(store, s, "ConfirmMoveSave", v.ConfirmMoveSave);
    store.Write(s, "PngKeyColor", HexColorText(v.PngKeyColor));
    store.Write(s, "Language", v.Language);
}

// The output is assigned only after all six digits have passed, so a failed parse leaves the
// caller's colour as it was.
bool ParseHexColor(const std::string& text, uint32_t& color) {
    if (text.size() != 7 || text[0] != '#') return false;
    uint32_t value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return false;
        // Each digit pushes the earlier ones up by four bits: "#FF8000" grows from 0xF over 0xFF
        // and 0xFF8 to 0xFF8000. Six digits fill 24 bits, so nothing is shifted out.
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    color = value;
    return true;
}

// Emits six digits from the highest down, so leading zeros stay and the text has the length that
// ParseHexColor demands: 0xFF gives "#0000FF". Bits above the lowest 24 are dropped.
std::string HexColorText(uint32_t color) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4)
        text += digits[color >> shift & 0xF];
    return text;
}
