#include "models/MainSettings.h"

#include "platform/FileNames.h"

#include <algorithm>

const char* const OptionsSection = "Options";

bool TMainSettings::operator==(const TMainSettings& other) const {
    return LastFile == other.LastFile && UseCenterLine == other.UseCenterLine &&
           UseDecColorDepth == other.UseDecColorDepth &&
           DecColorDepthMethod == other.DecColorDepthMethod && ZoomRate == other.ZoomRate &&
           CreateMode == other.CreateMode && Resolution == other.Resolution &&
           BGColor1 == other.BGColor1 && BGColor2 == other.BGColor2 &&
           Color2Enable == other.Color2Enable && ConfirmMoveSave == other.ConfirmMoveSave &&
           History.Entries() == other.History.Entries();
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
    r.History = THistory::FromCommaText(ReadString(store, s, "History", ""));
    if (!r.LastFile.empty() && !FileExists(FromNativePath(r.LastFile))) r.LastFile.clear();
    ClampMainSettings(r);
    return r;
}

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
}
