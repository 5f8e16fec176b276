#include "models/MainSettings.h"

#include "platform/FileNames.h"
#include "platform/Language.h"

#include <algorithm>

const char* const OptionsSection = "Options";

namespace {

// Read before clamping, which the enums' fixed int types allow.
void ReadBuildChoices(const TKeyValueStore& store, TBuildChoices& choices) {
    const TBuildChoices d;
    const char* s = OptionsSection;
    choices.Reduce = ReadBool(store, s, "UseDecColorDepth", d.Reduce);
    choices.Method =
        static_cast<TReductionMethod>(ReadInteger(store, s, "DecColorDepthMethod", d.Method));
    choices.Mode = static_cast<TCreateMode>(ReadInteger(store, s, "CreateMode", d.Mode));
    choices.Resolution = ReadInteger(store, s, "Resolution", d.Resolution);
    if (!ParseHexColor(ReadString(store, s, "PngKeyColor", ""), choices.PngKeyColor))
        choices.PngKeyColor = d.PngKeyColor;
    choices.Fit = ReadBool(store, s, "FitSheet", d.Fit);
}

} // namespace

bool TMainSettings::operator==(const TMainSettings& other) const {
    return LastFile == other.LastFile && UseCenterLine == other.UseCenterLine &&
           ZoomRate == other.ZoomRate && Choices == other.Choices && BGColor1 == other.BGColor1 &&
           BGColor2 == other.BGColor2 && Color2Enable == other.Color2Enable &&
           ConfirmMoveSave == other.ConfirmMoveSave &&
           History.Entries() == other.History.Entries() && Language == other.Language;
}

TMainSettings ReadMainSettings(const TKeyValueStore& store) {
    const TMainSettings d;
    const char* s = OptionsSection;
    TMainSettings r;
    r.LastFile = ReadString(store, s, "LastFile", d.LastFile);
    r.UseCenterLine = ReadBool(store, s, "UseCenterLine", d.UseCenterLine);
    r.ZoomRate = ReadInteger(store, s, "ZoomRate", d.ZoomRate);
    ReadBuildChoices(store, r.Choices);
    r.BGColor1 = ReadInteger(store, s, "BGColor1", d.BGColor1);
    r.BGColor2 = ReadInteger(store, s, "BGColor2", d.BGColor2);
    r.Color2Enable = ReadBool(store, s, "Color2Enable", d.Color2Enable);
    r.ConfirmMoveSave = ReadBool(store, s, "ConfirmMoveSave", d.ConfirmMoveSave);
    r.History = THistory::FromCommaText(ReadString(store, s, "History", ""));
    r.Language = ReadLanguageCode(store);
    if (!r.LastFile.empty() && !FileExists(FromNativePath(r.LastFile))) r.LastFile.clear();
    ClampMainSettings(r);
    return r;
}

std::string ReadLanguageCode(const TKeyValueStore& store) {
    const std::string code = ReadString(store, OptionsSection, "Language", "ja");
    return LanguageOfCode(code) ? code : "ja";
}

void ClampMainSettings(TMainSettings& settings) {
    TBuildChoices& choices = settings.Choices;
    choices.Method = static_cast<TReductionMethod>(std::clamp<int>(choices.Method, 0, 3));
    settings.ZoomRate = std::clamp(settings.ZoomRate, 0, 2);
    choices.Mode = static_cast<TCreateMode>(std::clamp<int>(choices.Mode, 0, 2));
    choices.Resolution = std::clamp(choices.Resolution, 1, 3);
}

void WriteMainSettings(TKeyValueStore& store, const TMainSettings& v) {
    const char* s = OptionsSection;
    store.Write(s, "LastFile", v.LastFile);
    WriteBool(store, s, "UseCenterLine", v.UseCenterLine);
    WriteInteger(store, s, "ZoomRate", v.ZoomRate);
    WriteBool(store, s, "UseDecColorDepth", v.Choices.Reduce);
    WriteInteger(store, s, "DecColorDepthMethod", v.Choices.Method);
    WriteInteger(store, s, "CreateMode", v.Choices.Mode);
    WriteInteger(store, s, "Resolution", v.Choices.Resolution);
    WriteInteger(store, s, "BGColor1", v.BGColor1);
    WriteInteger(store, s, "BGColor2", v.BGColor2);
    WriteBool(store, s, "Color2Enable", v.Color2Enable);
    store.Write(s, "History", v.History.ToCommaText());
    WriteBool(store, s, "ConfirmMoveSave", v.ConfirmMoveSave);
    store.Write(s, "PngKeyColor", HexColorText(v.Choices.PngKeyColor));
    WriteBool(store, s, "FitSheet", v.Choices.Fit);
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
