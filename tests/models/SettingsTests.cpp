#include "models/History.h"
#include "models/MainSettings.h"
#include "models/SettingsDialogValues.h"
#include "models/VersionCheck.h"
#include "models/WindowPlacement.h"
#include "platform/PlatformRules.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

TEST(SettingsTests, DefaultsOnAnEmptyStore) {
    const TMemoryStore store;
    const TMainSettings s = ReadMainSettings(store);
    EXPECT_TRUE(s.UseCenterLine);
    EXPECT_TRUE(s.Choices.Reduce);
    EXPECT_EQ(s.Choices.Method, rmExact);
    EXPECT_EQ(s.ZoomRate, 0);
    EXPECT_EQ(s.Choices.Mode, cmXVexa);
    EXPECT_EQ(s.Choices.Resolution, 1);
    EXPECT_EQ(s.BGColor1, 12632256);
    EXPECT_EQ(s.BGColor2, 8421504);
    EXPECT_FALSE(s.Color2Enable);
    EXPECT_TRUE(s.ConfirmMoveSave);
    EXPECT_EQ(s.Choices.PngKeyColor, 0xFF00FFu);
    EXPECT_EQ(s.Choices.Jobs, 0);
    EXPECT_FALSE(s.Choices.Fit);
    EXPECT_TRUE(s.History.Empty());
}

TEST(SettingsTests, ClampingAndBadNumbers) {
    using TField = int32_t (*)(const TMainSettings&);
    const TField zoom = [](const TMainSettings& s) { return s.ZoomRate; };
    const TField resolution = [](const TMainSettings& s) { return s.Choices.Resolution; };
    const TField mode = [](const TMainSettings& s) { return int32_t{s.Choices.Mode}; };
    const TField method = [](const TMainSettings& s) { return int32_t{s.Choices.Method}; };
    const TField colour = [](const TMainSettings& s) { return s.BGColor1; };
    struct TCase {
        const char* Name;
        const char* Text;
        TField Field;
        int32_t Expected;
    };
    const TCase cases[] = {
        {"ZoomRate", "7", zoom, 2},
        {"ZoomRate", "-1", zoom, 0},
        {"Resolution", "0", resolution, 1},
        {"Resolution", "9", resolution, 3},
        {"CreateMode", "5", mode, 2},
        {"CreateMode", "-5", mode, 0},
        {"DecColorDepthMethod", "4", method, 3},
        {"DecColorDepthMethod", "abc", method, 1},
        {"CreateMode", "$1", mode, 1},
        {"BGColor1", "255", colour, 255},
    };
    for (const TCase& c : cases) {
        TMemoryStore store;
        store.Write("Options", c.Name, c.Text);
        EXPECT_EQ(c.Field(ReadMainSettings(store)), c.Expected) << c.Name << "=" << c.Text;
    }
    TMemoryStore store;
    store.Write("Options", "UseCenterLine", "0");
    store.Write("Options", "Color2Enable", "junk");
    store.Write("Options", "ConfirmMoveSave", "2");
    const TMainSettings s = ReadMainSettings(store);
    EXPECT_FALSE(s.UseCenterLine);
    EXPECT_FALSE(s.Color2Enable);
    EXPECT_TRUE(s.ConfirmMoveSave);
}

TEST(SettingsTests, WrittenAsTextAndReadBack) {
    TMainSettings s;
    s.ZoomRate = 1;
    s.UseCenterLine = false;
    s.BGColor2 = 0xFF00FF;
    s.History.Add("/b/with space, comma.lst");
    s.History.Add("/a/x.lst");
    // The method stays while the reduction is off, as the settings dialog shows it.
    s.Choices = {.Mode = cmQoro, .Reduce = false, .Method = rmPaletteBuild, .Resolution = 3};
    TMemoryStore store;
    WriteMainSettings(store, s);
    EXPECT_EQ(store.Read("Options", "ZoomRate"), "1");
    EXPECT_EQ(store.Read("Options", "CreateMode"), "0");
    EXPECT_EQ(store.Read("Options", "UseDecColorDepth"), "0");
    EXPECT_EQ(store.Read("Options", "DecColorDepthMethod"), "3");
    EXPECT_EQ(store.Read("Options", "Resolution"), "3");
    EXPECT_EQ(store.Read("Options", "UseCenterLine"), "0");
    EXPECT_EQ(store.Read("Options", "BGColor2"), "16711935");
    EXPECT_EQ(store.Read("Options", "PngKeyColor"), "#FF00FF");
    EXPECT_EQ(store.Read("Options", "FitSheet"), "0");
    s.Choices.PngKeyColor = 0x0a0b0c;
    s.Choices.Fit = true;
    WriteMainSettings(store, s);
    EXPECT_EQ(store.Read("Options", "PngKeyColor"), "#0A0B0C");
    EXPECT_EQ(store.Read("Options", "FitSheet"), "1");
    EXPECT_EQ(ReadMainSettings(store), s);
    // Anything but #RRGGBB (either case) keeps the default.
    for (const char* text : {"#0a0b0c", "#0A0b0C"}) {
        store.Write("Options", "PngKeyColor", text);
        EXPECT_EQ(ReadMainSettings(store).Choices.PngKeyColor, 0x0A0B0Cu);
    }
    for (const char* text : {"", "0A0B0C", "#0A0B0", "#0A0B0CD", "#0G0B0C", "16711935"}) {
        store.Write("Options", "PngKeyColor", text);
        EXPECT_EQ(ReadMainSettings(store).Choices.PngKeyColor, 0xFF00FFu) << text;
    }
}

TEST(SettingsTests, LastFileClearedWhenMissing) {
    TMemoryStore store;
    store.Write("Options", "LastFile", "/no/such/file.lst");
    EXPECT_EQ(ReadMainSettings(store).LastFile, "");
}

TEST(HistoryTests, FiveNewestFirst) {
    // The sixth path pushes out the oldest, /1.lst. Captions count from 0, and the ampersand makes
    // the digit the menu's access key.
    THistory history;
    for (const char* path : {"/1.lst", "/2.lst", "/3.lst", "/4.lst", "/5.lst", "/6.lst"})
        history.Add(path);
    EXPECT_EQ(history.Entries(),
              (std::vector<std::string>{"/6.lst", "/5.lst", "/4.lst", "/3.lst", "/2.lst"}));
    EXPECT_EQ(history.Caption(0), "&0 /6.lst");
    EXPECT_EQ(history.Caption(4), "&4 /2.lst");
    history.Add("/4.lst"); // third: moves to the top
    EXPECT_EQ(history.Entries(),
              (std::vector<std::string>{"/4.lst", "/6.lst", "/5.lst", "/3.lst", "/2.lst"}));
    EXPECT_EQ(THistory::FromCommaText(history.ToCommaText()).Entries(), history.Entries());
    EXPECT_TRUE(THistory::FromCommaText("").Empty());
}

TEST(HistoryTests, StoredTextQuotesPathsWithBlanksCommasAndQuotes) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"/a.lst"}, "/a.lst"},
        {{"/x/a b.lst", "/b.lst"}, "\"/x/a b.lst\",/b.lst"},
        {{"/a,b.lst", ""}, "\"/a,b.lst\","},
        {{"/a\"b.lst"}, "\"/a\"\"b.lst\""},
        {{"/a\tb.lst"}, "\"/a\tb.lst\""},
        {{"\"\""}, "\"\"\"\"\"\""},
        {{"/\xE7\x94\xBB.lst", "C:\\x\\y.lst"}, "/\xE7\x94\xBB.lst,C:\\x\\y.lst"},
    };
    for (const auto& [paths, text] : cases) {
        const THistory history = THistory::FromCommaText(text);
        EXPECT_EQ(history.Entries(), paths) << text;
        EXPECT_EQ(history.ToCommaText(), text);
    }
}

TEST(HistoryTests, PathsInOtherCaseAreOtherFilesWhereTheSystemSaysSo) {
    THistory history;
    // After two entries y is on top. The third path either brings the stored x back up or becomes
    // an entry of its own, depending on whether the system ignores case.
    for (const char* path : {"/a/x.lst", "/b/y.lst", "/a/X.LST"})
        history.Add(path);
    if (FolderNamesIgnoreCase()) {
        // The same file: it moves to the top, keeping its stored spelling.
        EXPECT_EQ(history.Entries(), (std::vector<std::string>{"/a/x.lst", "/b/y.lst"}));
        return;
    }
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"/a/X.LST", "/b/y.lst", "/a/x.lst"}));
}

TEST(VersionTests, NoticeOnlyWhenAStoredVersionDiffers) {
    TMemoryStore store;
    TVersionCheck check = CheckVersion(store, "2.2.0.0");
    EXPECT_FALSE(check.Changed);
    EXPECT_EQ(check.Previous, "");
    // A stored 0.00 counts as no earlier version, so it raises no notice, just like an empty
    // store.
    store.Write("Check", "Version", "0.00");
    EXPECT_FALSE(CheckVersion(store, "2.2.0.0").Changed);
    store.Write("Check", "Version", "2.1.0.0");
    check = CheckVersion(store, "2.2.0.0");
    EXPECT_TRUE(check.Changed);
    EXPECT_EQ(check.Previous, "2.1.0.0");
    EXPECT_TRUE(CheckVersion(store, "2.0.0.0").Changed); // older runs tell too
    StoreVersion(store, "2.2.0.0");
    EXPECT_FALSE(CheckVersion(store, "2.2.0.0").Changed);
}

TEST(SettingsDialogValuesTests, RedrawRules) {
    TSettingsDialogValues before;
    before.BGColor1 = clSilver;
    before.BGColor2 = clGray;
    TSettingsDialogValues after = before;
    after.Choices = {.Mode = cmXExtended, .Reduce = false, .Method = rmQuantized, .Resolution = 3};
    EXPECT_FALSE(PreviewNeedsRedraw(before, after));
    after = before;
    after.BGColor2 = 0xFFFFFF;
    EXPECT_FALSE(PreviewNeedsRedraw(before, after)); // checker off
    before.Color2Enable = after.Color2Enable = true;
    EXPECT_TRUE(PreviewNeedsRedraw(before, after));
    for (auto field :
         {&TSettingsDialogValues::UseCenterLine, &TSettingsDialogValues::Color2Enable}) {
        after = before;
        after.*field = !(before.*field);
        EXPECT_TRUE(PreviewNeedsRedraw(before, after));
    }
    after = before;
    after.ZoomRate = 2;
    EXPECT_TRUE(PreviewNeedsRedraw(before, after));
    // The grid's order: the default palette's first eight colours, then its last eight.
    EXPECT_EQ(StandardColorIndex(clSilver), 7);
    EXPECT_EQ(StandardColorIndex(clGray), 8);
    EXPECT_EQ(StandardColorIndex(0x0000FF), 9);
    EXPECT_EQ(StandardColorIndex(0x123456), -1);
}

TEST(SettingsTests, WindowPlacesReadBackOrNothing) {
    TMemoryStore store;
    // An empty rectangle is stored as empty text and read back as empty. The zoom index 5 is
    // beyond the last one and comes back as 2.
    WriteWindowSettings(store, {{10, 20, 810, 620}, {}, 5});
    EXPECT_EQ(*store.Read("Options", "MainWindowRect"), "10,20,810,620");
    EXPECT_EQ(*store.Read("Options", "AlignWindowRect"), "");
    const TWindowSettings read = ReadWindowSettings(store);
    EXPECT_EQ(read.MainBounds, (TAlignRect{10, 20, 810, 620}));
    EXPECT_TRUE(read.AlignBounds.Empty());
    EXPECT_EQ(read.AlignZoomIndex, 2);
    // Too few or too many numbers, letters, a right edge left of the left one, and a rectangle
    // without size are all refused.
    for (const char* bad : {"1,2,3", "1,2,3,4,5", "a,b,c,d", "10,10,5,5", "0,0,0,0", ""})
        EXPECT_FALSE(RectFromText(bad)) << bad;
}

TEST(SettingsTests, PlacesFitTheAvailableArea) {
    const TAlignRect area{0, 30, 1024, 768}; // a panel along the top
    EXPECT_EQ(FitToArea({2000, 2000, 2600, 2400}, area), (TAlignRect{424, 368, 1024, 768}));
    EXPECT_EQ(FitToArea({-900, 0, -100, 3000}, area), (TAlignRect{0, 30, 800, 768}));
    EXPECT_EQ(FirstPlacement(1900, 500, 400, 322, area), (TAlignRect{0, 149, 1024, 649}));
    EXPECT_EQ(FirstPlacement(100, 100, 400, 322, area), (TAlignRect{312, 238, 712, 560}));
    // A first start takes most of the screen, whatever its size.
    EXPECT_EQ(MainFirstPlacement({0, 0, 1600, 1000}, 392, 295), (TAlignRect{160, 100, 1440, 900}));
    EXPECT_EQ(MainFirstPlacement({4, 28, 1020, 764}, 392, 295), (TAlignRect{106, 102, 918, 690}));
    EXPECT_EQ(MainFirstPlacement({0, 0, 400, 300}, 392, 295), (TAlignRect{4, 3, 396, 298}));
    // A second view beside the first: to its right when there is room, else below, else where
    // it covers less of it; the first moved too when it may, so the pair is centred.
    const TAlignRect screen{0, 0, 1600, 1000};
    const struct {
        TAlignRect Window, Other;
        bool OtherMoves;
        TPlacedPair Placed;
    } pairs[] = {
        {{500, 300, 900, 600},
         {100, 100, 700, 700},
         false,
         {{100, 100, 700, 700}, {700, 100, 1100, 400}}},
        {{0, 0, 1200, 300},
         {300, 100, 1100, 700},
         false,
         {{300, 100, 1100, 700}, {300, 700, 1500, 1000}}},
        {{0, 0, 1200, 500},
         {200, 100, 1400, 700},
         false,
         {{200, 100, 1400, 700}, {200, 500, 1400, 1000}}},
        // The animation window centred, the cell sheet below it: the first goes to the top.
        {{0, 0, 1230, 468},
         {445, 166, 1155, 834},
         true,
         {{445, 0, 1155, 668}, {370, 532, 1600, 1000}}},
        {{0, 0, 500, 400},
         {300, 200, 900, 800},
         true,
         {{250, 200, 850, 800}, {850, 200, 1350, 600}}},
    };
    for (const auto& row : pairs)
        EXPECT_EQ(PlaceBeside(row.Window, row.Other, row.OtherMoves, screen), row.Placed);
    // The guide box and the room around it at the largest zoom that fits.
    for (const auto& [width, height, zoom] :
         {std::tuple{560, 480, 0}, std::tuple{704, 544, 1}, std::tuple{703, 900, 0},
          std::tuple{1408, 1088, 2}, std::tuple{5000, 5000, 2}})
        EXPECT_EQ(FirstStartZoom(width, height), zoom) << width << " x " << height;
    // The stage keeps room for the guide box at 100 % (328 and its chrome of 2): the budget panel
    // gives up width first, then the list.
    const struct {
        int Total;
        TPaneWidth List, Panel;
        TMainWidths Shared;
    } shares[] = {
        // A large screen: both panes as they want, the quarter and the half the most they take.
        {1270, {286, 235}, {310, 234}, {286, 674, 310}},
        {1270, {900, 235}, {600, 234}, {476, 477, 317}},
        {1270, {286, 235}, {}, {286, 984, 0}},
        // A small one: the panel down to its narrowest, then the list.
        {806, {286, 235}, {264, 180}, {286, 330, 190}},
        {810, {286, 235}, {310, 234}, {246, 330, 234}},
        // Too little even for that: the panes keep their narrowest, the stage takes what is left.
        {600, {286, 235}, {310, 234}, {235, 131, 234}},
        {200, {286, 235}, {310, 234}, {0, 0, 200}},
    };
    for (const auto& row : shares)
        EXPECT_EQ(ShareMainWidth(row.Total, 2, row.List, row.Panel), row.Shared) << row.Total;
    // Zooming keeps the centre's stage pixel: x1 view at 100 of 300 wide centres pixel 249.
    EXPECT_EQ(CentrePixel(100, 300, 0), 249);
    EXPECT_EQ(ScrollCentring(249, 300, 1), 2 * 249 + 1 + 1 - 150);
    EXPECT_EQ(CentrePixel(ScrollCentring(249, 300, 2), 300, 2), 249);
}

} // namespace
