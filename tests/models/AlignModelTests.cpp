#include "models/AlignKeys.h"
#include "models/AlignMoveInput.h"
#include "models/AlignMoveModel.h"
#include "models/AlignPictures.h"
#include "models/AlignWindowState.h"
#include "models/ModelTexts.h"
#include "models/OffsetModel.h"
#include "platform/DibFixtures.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/PlatformRules.h"
#include "platform/SafeFile.h"
#include "support/RecordedMessages.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// A 24-bit picture whose pixel (x, y) is blue x, green y, red seed.
TDIB Picture24(int width, int height, uint8_t seed) {
    TDIB image;
    image.SetSize(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Three bytes per pixel, blue first. Coordinates wrap at 256, so in a picture 400 wide
            // columns 0 and 256 have the same blue.
            uint8_t* p = image.ScanLineWrite(y) + 3 * x;
            p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = seed;
        }
    return image;
}

// A 16-bit 5-6-5 image of one value.
TDIB Image16(int width, int height, uint16_t value) {
    TDIB image;
    image.SetChannelMasks(5, 6, 5);
    image.SetSize(width, height, 16);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::memcpy(image.ScanLineWrite(y) + 2 * x, &value, 2);
    return image;
}

// Packs a pixel into one number with blue lowest: (1, 49) of a picture with seed 3 is 0x033101.
uint32_t Pixel24(const TDIB& image, int x, int y) {
    const uint8_t* p = image.ScanLine(y) + 3 * x;
    return p[0] | p[1] << 8 | p[2] << 16;
}

// Letter and Keypad each fill one of the two key fields and leave the other 0, which is how the
// key map test tells them apart.
TAlignKey Letter(char letter, bool ctrl = false) {
    return {letter, 0, ctrl};
}
TAlignKey Keypad(char key, bool ctrl = false) {
    return {0, key, ctrl};
}

// A list folder with bitmaps; the models are handed its entries as the main window would.
class AlignFiles : public ::testing::Test {
  protected:
    // Gives the path as the file system wants it, for direct file access by the tests; Folder
    // gives the same place in the backslash form the models expect.
    std::string Native(const std::string& name) const { return (root_ / name).string(); }
    // The closing backslash is needed because names are appended without a separator.
    std::string Folder() const { return FromNativePath(root_.string()) + "\\"; }
    void Write(const std::string& name, const TDIB& image) const { image.SaveToFile(Native(name)); }
    TAlignToolInputs Inputs(int targetLine) const {
        TAlignToolInputs inputs;
        inputs.ListFolder = Folder();
        inputs.Look = {0xC0C0C0, 0x808080, false, false};
        // The lines are built from rows_ at this moment, so a test has to fill rows_ before it
        // calls Inputs or OpenMove.
        inputs.Lines = MakeAlignLines(rows_);
        inputs.TargetLine = targetLine;
        return inputs;
    }
    TMoveModel OpenMove(int targetLine = 0) const {
        TMoveModel model(Inputs(targetLine));
        model.Open();
        return model;
    }

    TTempFolder temp_;
    // Members are initialised in the order they are declared, so temp_ has to stay above root_.
    const fs::path root_ = temp_.Path();
    // The offset model writes applied offsets straight into this list, and the tests read them
    // back from here.
    TListEntries rows_;
    // Stands in for the message boxes: it logs each message and gives the replies put in Answers.
    TRecorder messages_;
};

} // namespace

TEST(AlignKeyTests, KeyMap) {
    // The letters around H and the keypad keys around 5 give the same eight directions, with
    // positive DY pointing down. Ctrl raises the step from 1 to 16 and turns next and previous
    // line from the target to the layer. Save needs Ctrl, while Cheapest works only without it.
    const struct {
        TAlignKey Key;
        TAlignCommand Command;
        int DX, DY, Step;
        bool Layer;
    } table[] = {
        {Letter('T'), TAlignCommand::Move, -1, -1, 1, false},
        {Letter('Y'), TAlignCommand::Move, 0, -1, 1, false},
        {Keypad('9'), TAlignCommand::Move, 1, -1, 1, false},
        {Letter('G', true), TAlignCommand::Move, -1, 0, 16, false},
        {Keypad('6', true), TAlignCommand::Move, 1, 0, 16, false},
        {Letter('B'), TAlignCommand::Move, -1, 1, 1, false},
        {Keypad('2'), TAlignCommand::Move, 0, 1, 1, false},
        {Letter('M'), TAlignCommand::Move, 1, 1, 1, false},
        {Letter('H'), TAlignCommand::Home, 0, 0, 1, false},
        {Keypad('5'), TAlignCommand::Home, 0, 0, 1, false},
        {Letter('O'), TAlignCommand::DirectEntry, 0, 0, 1, false},
        {Letter('W', true), TAlignCommand::Save, 0, 0, 16, false},
        {Letter('W'), TAlignCommand::None, 0, 0, 1, false},
        {Letter('X'), TAlignCommand::NextLine, 0, 0, 1, false},
        {Keypad('*', true), TAlignCommand::NextLine, 0, 0, 16, true},
        {Letter('Z', true), TAlignCommand::PreviousLine, 0, 0, 16, true},
        {Keypad('/'), TAlignCommand::PreviousLine, 0, 0, 1, false},
        {Keypad('+'), TAlignCommand::ZoomIn, 0, 0, 1, false},
        {Keypad('-'), TAlignCommand::ZoomOut, 0, 0, 1, false},
        {Keypad('0'), TAlignCommand::None, 0, 0, 1, false},
        {Letter('A'), TAlignCommand::Cheapest, 0, 0, 1, false},
        {Letter('A', true), TAlignCommand::None, 0, 0, 16, false},
    };
    for (const auto& row : table) {
        const TAlignAction action = AlignActionOf(row.Key);
        SCOPED_TRACE(std::string(1, row.Key.Letter ? row.Key.Letter : row.Key.Keypad));
        EXPECT_EQ(action.Command, row.Command);
        // For other commands the loop compares the command alone; their DX, DY, Step and Layer
        // columns are not checked here, so the layer flag is tested after the loop.
        if (row.Command != TAlignCommand::Move) continue;
        EXPECT_EQ(action.DX, row.DX);
        EXPECT_EQ(action.DY, row.DY);
        EXPECT_EQ(action.Step, row.Step);
        EXPECT_EQ(action.Layer, row.Layer);
    }
    EXPECT_TRUE(AlignActionOf(Keypad('*', true)).Layer);
    EXPECT_TRUE(AlignActionOf(Letter('Z', true)).Layer);
    EXPECT_FALSE(AlignActionOf(Letter('X')).Layer);
}

TEST(AlignStateTests, FitToScreen) {
    const struct {
        TAlignRect In, Out;
    } table[] = {
        {{100, 100, 434, 504}, {100, 100, 434, 504}},
        {{10, 0, 2000, 100}, {0, 0, 1024, 100}},       // wider: trimmed, then pulled on
        {{1100, 50, 1434, 454}, {690, 50, 1024, 454}}, // left beyond the width
        {{-500, 50, -166, 454}, {0, 50, 334, 454}},    // right below 0
        {{0, 900, 334, 2000}, {0, 0, 334, 768}},       // taller, then below the bottom
        {{-20, -30, 314, 374}, {0, 0, 334, 404}},      // partly off: pulled on
        // Kept on a 1600 x 1000 screen, 225 px off the right and 40 off the bottom here.
        {{300, 208, 1249, 808}, {75, 168, 1024, 768}},
    };
    for (const auto& row : table)
        EXPECT_EQ(FitToScreen(row.In, 1024, 768), row.Out);
    EXPECT_EQ(CenteredOnScreen(334, 404, 1024, 768), (TAlignRect{345, 182, 679, 586}));
    EXPECT_TRUE(TAlignRect{}.Empty());
}

TEST(AlignPictureTests, CellsAndLeftEdge) {
    const uint16_t key = 0x1234;
    // With no shift the image's bottom centre sits at column 320 and its last row is 367. The
    // counted area is columns 160..479 and rows 128..367, in cells of 16 by 16, so 20 * 15 = 300.
    // For the third row the left is 320 - 8 - 152 = 160 and the top 368 - 16 - 224 = 128. The
    // left-edge flag is still set at column 191 and no longer at 192.
    const struct {
        int W, H, DX, DY, Count;
        bool LeftEdge;
    } table[] = {
        {320, 240, 0, 0, 300, true},    // the whole area
        {640, 480, 0, 112, 300, true},  // beyond it: still 300
        {16, 16, -152, -224, 1, true},  // columns 160..175, the top-left cell
        {16, 16, -120, -224, 1, false}, // columns 192..207
        {16, 16, -121, -224, 2, true},  // columns 191..206: cells 1 and 2
        {17, 1, 0, 0, 2, false},        // one row across two cells
        {1, 1, -161, -100, 0, false},   // column 159: left of the area
        {1, 1, 0, 1, 0, false},         // row 368: below it
    };
    for (const auto& row : table) {
        std::vector<uint16_t> buffer(StageWidth * StageHeight);
        const TCellUse use = PlaceImageAndMarkCells(
            PixelsOf(buffer.data(), 640, 480), Image16(row.W, row.H, 0x0F0F), row.DX, row.DY, key);
        SCOPED_TRACE(row.W * 1000 + row.DX);
        EXPECT_EQ(use, (TCellUse{row.Count, row.LeftEdge}));
    }
    // Key pixels are neither drawn nor counted.
    std::vector<uint16_t> buffer(StageWidth * StageHeight, 7);
    // Two pixels wide, so it starts at 320 - 1 = 319: the key pixel falls on column 319 and the
    // red one on 320.
    TDIB image = Image16(2, 1, key);
    const uint16_t red = 0xF800;
    std::memcpy(image.ScanLineWrite(0) + 2, &red, 2);
    EXPECT_EQ(PlaceImageAndMarkCells(PixelsOf(buffer.data(), 640, 480), image, 0, 0, key),
              (TCellUse{1, false}));
    // The 7 the buffer was filled with survives under the key pixel.
    EXPECT_EQ(buffer[367 * 640 + 319], 7);
    EXPECT_EQ(buffer[367 * 640 + 320], red);
}

TEST(AlignPictureTests, ShiftedPicture24) {
    // Left is 160 - W / 2 + SX and Top is 240 - H + SY. For the fourth row that is 160 - 50 + 5 =
    // 115 and 240 - 50 - 3 = 187.
    const struct {
        int W, H, SX, SY, Left, Top;
    } table[] = {
        {100, 50, 0, 0, 110, 190},   // bottom edge centred on the bottom
        {101, 50, 0, 0, 110, 190},   // half the width rounded toward zero
        {400, 300, 0, 0, -40, -60},  // the rest is cut off
        {100, 50, 5, -3, 115, 187},  // moved by the shift
        {10, 10, -319, 0, -164, 230} // entirely outside: only the fill
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.W * 1000 + row.SX);
        const TDIB target = Picture24(row.W, row.H, 9);
        const TDIB picture = MakeShiftedPicture(target, row.SX, row.SY);
        ASSERT_EQ(picture.Width(), 320);
        ASSERT_EQ(picture.Height(), 240);
        ASSERT_EQ(picture.BitCount(), 24);
        // Mismatches are counted and tested once, so a wrong placement gives one failure instead
        // of up to 76800.
        int wrong = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                const int tx = x - row.Left, ty = y - row.Top;
                const bool inside = tx >= 0 && tx < row.W && ty >= 0 && ty < row.H;
                // Anything outside the target is expected to have the colour of the target's own
                // top-left pixel.
                wrong += Pixel24(picture, x, y) !=
                         (inside ? Pixel24(target, tx, ty) : Pixel24(target, 0, 0));
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(AlignPictureTests, ShiftedPicture8KeepsItsColourTable) {
    TDIB target;
    target.SetSize(3, 2, 8);
    // Every entry differs from the others, so a reordered or default colour table would not pass.
    for (int i = 0; i < 256; ++i)
        target.ColorTable()[i] = {static_cast<uint8_t>(i), 1, static_cast<uint8_t>(255 - i), 0};
    // Six different indices, so each checked position names one source pixel. The picture lands at
    // column 160 - 1 = 159 and row 240 - 2 = 238.
    const uint8_t indices[2][3] = {{5, 6, 7}, {8, 9, 10}};
    for (int y = 0; y < 2; ++y)
        std::memcpy(target.ScanLineWrite(y), indices[y], 3);
    const TDIB picture = MakeShiftedPicture(target, 0, 0);
    EXPECT_EQ(picture.BitCount(), 8);
    EXPECT_EQ(picture.ColorTable(), target.ColorTable());
    EXPECT_EQ(picture.ScanLine(0)[0], 5);
    EXPECT_EQ(picture.ScanLine(239)[160], 9); // columns 159..161 of rows 238..239
    EXPECT_EQ(picture.ScanLine(238)[161], 7);
    // One column right of the picture, so it holds the top-left index, 5.
    EXPECT_EQ(picture.ScanLine(239)[162], 5);

    TDIB other;
    // Neither 8 nor 24 bits; the failure comes back as a message text and not as an exception.
    other.SetSize(2, 2, 4);
    EXPECT_EQ(SaveShiftedTarget(other, 0, 0, "\\nowhere\\x.bmp"),
              "保存時になんか上手くいかなかったらしい・・・");
}

TEST(AlignPictureTests, LinesFindTheFileByIndex) {
    const TListEntries rows = {
        {7, "", "", "", "a.bmp"}, {8, "", "", "", "  "}, {123456, "", "", "", "sub/b.bmp"}};
    const TAlignLines lines = MakeAlignLines(rows);
    ASSERT_EQ(lines.size(), size_t(2));
    // Numbers are right-aligned in five columns; a longer one such as 123456 is written in full.
    EXPECT_EQ(lines[0].Text, "    7 a.bmp");
    EXPECT_EQ(lines[1].Text, "123456 sub\\b.bmp");
    EXPECT_EQ(ResolveLinePath(lines, 1, "\\list\\"), "\\list\\sub\\b.bmp");
    // No line chosen, index -1, gives an empty path.
    EXPECT_EQ(ResolveLinePath(lines, -1, "\\list\\"), "");
    EXPECT_EQ(LineOfRow(lines, 2), 1);
    EXPECT_EQ(LineOfRow(lines, 1), -1);
    EXPECT_EQ(lines[LineOfRow(lines, 2)].RowIndex, 2);
}

TEST(MoveInputTests, ClampsAndMessages) {
    TMoveInputModel input;
    EXPECT_EQ(input.XText(), "0");
    input.SetXValue(1000); // shown as given, clamped in the value
    input.SetYValue(-5);
    EXPECT_EQ(input.XText(), "1000");
    EXPECT_EQ(input.XValue(), 319);
    EXPECT_EQ(input.YText(), "-5");

    // Values out of range are accepted and clamped to 319 for X and 239 for Y, either sign; only
    // text that is no number is refused. When both are bad, X is reported and gets the focus.
    const struct {
        const char *X, *Y;
        bool Accepted;
        int32_t XValue, YValue;
        const char* Error;
        TMoveInputModel::TField Focus;
    } table[] = {
        {"-400", "9999", true, -319, 239, "", TMoveInputModel::TField::None},
        {"1000", "10", true, 319, 10, "", TMoveInputModel::TField::None},
        {"$10", "-0", true, 16, 0, "", TMoveInputModel::TField::None},
        {"1a", "x", false, 0, 0, "Xの値を数値に変換できません", TMoveInputModel::TField::X},
        {"5", "--1", false, 0, 0, "Yの値を数値に変換できません", TMoveInputModel::TField::Y},
    };
    for (const auto& row : table) {
        // A fresh model for each row, so a refused entry shows that both values were left at 0.
        TMoveInputModel model;
        const auto result = model.Accept(row.X, row.Y);
        EXPECT_EQ(result.Accepted, row.Accepted) << row.X;
        EXPECT_EQ(result.Error, row.Error);
        EXPECT_EQ(result.Focus, row.Focus);
        EXPECT_EQ(model.XValue(), row.XValue);
        EXPECT_EQ(model.YValue(), row.YValue);
    }
    EXPECT_FALSE(TMoveInputModel::OkEnabled("", "1"));
    EXPECT_FALSE(TMoveInputModel::OkEnabled("1", ""));
    // Only emptiness disables OK; whether the text is a number is decided later, in Accept.
    EXPECT_TRUE(TMoveInputModel::OkEnabled("-", "x"));
}

TEST_F(AlignFiles, ShiftClampsResetsAndEnablesSave) {
    Write("a.bmp", Picture24(100, 50, 1));
    rows_ = {{1, "", "", "", "a.bmp"}};
    TMoveModel model = OpenMove();
    ASSERT_TRUE(model.TargetLoaded());
    EXPECT_FALSE(model.SaveEnabled());
    // Opening and choosing with the mouse leave the design caption; the first refresh shows it.
    EXPECT_EQ(model.PanelX(), "  0");
    EXPECT_EQ(model.PanelY(), "  0");
    model.ChooseTarget(0);
    model.ChooseLayer(1);
    EXPECT_EQ(model.PanelX(), "  0");
    model.KeyDown(Letter('H'), false, messages_);
    EXPECT_EQ(model.PanelX(), "   0");
    EXPECT_EQ(model.PanelY(), "   0");

    // -310 less the Ctrl step of 16 would be -326, so the next key has to stop at -319.
    model.ApplyDirectEntry(-310, 0);
    EXPECT_TRUE(model.KeyDown(Letter('G', true), false, messages_).Consumed);
    EXPECT_EQ(model.ShiftX(), -319);
    EXPECT_EQ(model.PanelX(), "-319");
    model.ApplyDirectEntry(319, 239); // the panel's Y is the shift negated
    EXPECT_EQ(model.ShiftY(), -239);
    // Both shifts already stand at their limits, so a step right and a step up change nothing.
    model.KeyDown(Letter('J'), false, messages_);
    model.KeyDown(Keypad('8'), false, messages_);
    EXPECT_EQ(model.ShiftX(), 319);
    EXPECT_EQ(model.ShiftY(), -239);
    EXPECT_EQ(model.PanelY(), " 239");
    EXPECT_TRUE(model.SaveEnabled());

    // Back at (0, 0) there is nothing to write, so saving is disabled again.
    model.KeyDown(Letter('H'), false, messages_);
    EXPECT_EQ(model.ShiftX(), 0);
    EXPECT_EQ(model.PanelY(), "   0");
    EXPECT_FALSE(model.SaveEnabled());
    // One press of Y from (0, 0) shows 1: the shown Y is positive upward.
    model.KeyDown(Letter('Y'), false, messages_);
    EXPECT_EQ(model.PanelY(), "   1");
    // Ctrl+W with save disabled goes on; keypad + is never consumed.
    model.KeyDown(Letter('H'), false, messages_);
    EXPECT_FALSE(model.KeyDown(Letter('W', true), false, messages_).Consumed);
    EXPECT_FALSE(model.KeyDown(Keypad('+'), false, messages_).Consumed);
    model.KeyDown(Keypad('+'), false, messages_);
    // The third press in a row, counting the one checked above; the index stands at 2 after it.
    model.KeyDown(Keypad('+'), false, messages_);
    EXPECT_EQ(model.ZoomIndex(), 2);
    EXPECT_TRUE(messages_.Log.empty());
}

TEST_F(AlignFiles, CheapestShiftMovesAsTheKeysWould) {
    Write("a.bmp", Picture24(100, 50, 1));
    rows_ = {{1, "", "", "", "a.bmp"}};
    TMoveModel model = OpenMove();
    // Nothing found yet: A does nothing, but the key is taken.
    EXPECT_TRUE(model.KeyDown(Letter('A'), false, messages_).Consumed);
    EXPECT_EQ(model.ShiftX(), 0);
    EXPECT_FALSE(model.SaveEnabled());
    // The pair is in shift terms, not in the panel's: a Y of 5 moves the picture down and is shown
    // as -5.
    model.SetCheapestShift(std::pair{3, 5});
    EXPECT_TRUE(model.KeyDown(Letter('A'), false, messages_).Consumed);
    EXPECT_EQ(model.ShiftX(), 3);
    EXPECT_EQ(model.ShiftY(), 5);
    EXPECT_EQ(model.PanelY(), "  -5");
    EXPECT_TRUE(model.SaveEnabled());
    // The offset window has no such shift: A goes on there.
    TOffsetModel offset(Inputs(0), rows_);
    EXPECT_FALSE(offset.KeyDown(Letter('A')).Consumed);
}

TEST_F(AlignFiles, UnloadableTargetBlocksKeysAndShowsWhy) {
    TBmpFileSpec four;
    // Eight pixels at 4 bits are 4 bytes a row, which needs no padding, so eight rows make the 32
    // bytes filled in below.
    four.width = 8, four.height = 8, four.bitCount = 4;
    four.palette.resize(16);
    four.pixels.assign(32, 0x11);
    WriteFileSafely(Native("four.bmp"), MakeBmpFile(four));
    Write("layer.bmp", Picture24(320, 240, 2));
    rows_ = {
        {1, "", "", "", "four.bmp"}, {2, "", "", "", "layer.bmp"}, {3, "", "", "", "gone.bmp"}};
    TMoveModel model = OpenMove();
    EXPECT_FALSE(model.TargetLoaded());
    EXPECT_NE(model.LoadStatus().find("は8Bitまたは24Bitカラーの画像ではありません"),
              std::string::npos);
    // The key is taken although nothing moves, so it does not go on to another control.
    EXPECT_TRUE(model.KeyDown(Letter('J'), false, messages_).Consumed);
    EXPECT_EQ(model.ShiftX(), 0);
    EXPECT_FALSE(model.KeyDown(Letter('O'), false, messages_).OpenDirectEntry);
    EXPECT_FALSE(model.SaveEnabled());

    // With only the layer loaded the count is the layer's.
    model.ChooseLayer(2);
    // The layer is 320 by 240 and covers the whole area, hence all 300 cells.
    EXPECT_EQ(model.Cells(), (TCellUse{300, true}));
    EXPECT_EQ(model.PanelCell(), "300");

    model.ChooseTarget(2);
    EXPECT_EQ(model.LoadStatus(), "\"" + Native("gone.bmp") + "\"は存在しません");
}

TEST_F(AlignFiles, NextAndPreviousLines) {
    Write("a.bmp", Picture24(10, 10, 1));
    rows_ = {{1, "", "", "", "a.bmp"}, {2, "", "", "", "a.bmp"}};
    // Opens on the last line, so that a step to the next one has nowhere to go.
    TMoveModel model = OpenMove(1);
    model.KeyDown(Letter('J'), false, messages_);
    // X on the last line: nothing changes but the refresh.
    model.KeyDown(Letter('X'), false, messages_);
    EXPECT_EQ(model.TargetLine(), 1);
    EXPECT_EQ(model.ShiftX(), 1);
    EXPECT_TRUE(model.SaveEnabled());
    // Ctrl+Z on "-- なし --" likewise.
    model.KeyDown(Letter('Z', true), false, messages_);
    EXPECT_EQ(model.LayerLine(), 0);
    EXPECT_EQ(model.ShiftX(), 1);
    // Z to the previous line resets the shift.
    model.KeyDown(Keypad('/'), false, messages_);
    EXPECT_EQ(model.TargetLine(), 0);
    EXPECT_EQ(model.ShiftX(), 0);
    EXPECT_FALSE(model.SaveEnabled());
    // Ctrl moves the layer choice on from "none" to the first line and loads its picture; the
    // target stays.
    model.KeyDown(Letter('X', true), false, messages_);
    EXPECT_EQ(model.LayerLine(), 1);
    EXPECT_TRUE(model.Pictures().LayerLoaded);
}

TEST_F(AlignFiles, SaveRewritesAndReloads) {
    const TDIB original = Picture24(100, 50, 3);
    Write("a.bmp", original);
    rows_ = {{1, "", "", "", "a.bmp"}};
    TMoveModel model = OpenMove();
    model.ChooseLayer(1); // the same file as the layer
    model.KeyDown(Letter('J'), false, messages_);

    // The No must leave everything as it was, which the unchanged width of 100 shows.
    messages_.Answers = {TAnswer::No};
    model.Save(true, messages_);
    ASSERT_EQ(messages_.Log.size(), size_t(1));
    EXPECT_EQ(messages_.Log[0].Text, "上書き保存します。\r\nよろしいですか？");
    EXPECT_EQ(messages_.Log[0].Caption, "確認");
    EXPECT_EQ(model.Pictures().Target.Width(), 100);

    // The second argument asks for the same confirmation as Save(true). The single No has been
    // used up, so this time the save goes through.
    EXPECT_TRUE(model.KeyDown(Letter('W', true), true, messages_).Consumed);
    EXPECT_EQ(messages_.Log.size(), size_t(2));
    TDIB saved;
    saved.LoadFromFile(Native("a.bmp"));
    EXPECT_EQ(saved.Width(), 320);
    // The left edge is 160 - 50 + 1 = 111 and the top 240 - 50 = 190, so (111, 190) is the old (0,
    // 0).
    EXPECT_EQ(Pixel24(saved, 111, 190), Pixel24(original, 0, 0));
    EXPECT_EQ(Pixel24(saved, 112, 239), Pixel24(original, 1, 49));
    // Both pictures are read again after the save. The shift must return to 0, since it is now
    // part of the file and would otherwise be applied twice.
    EXPECT_EQ(model.Pictures().Target.Width(), 320);
    EXPECT_EQ(model.Pictures().Layer.Width(), 320); // read again
    EXPECT_EQ(model.ShiftX(), 0);
    EXPECT_EQ(model.PanelX(), "   0");
    EXPECT_EQ(model.PanelY(), "   0");
    EXPECT_FALSE(model.SaveEnabled());
}

TEST_F(AlignFiles, SaveWritesTheFileThePictureWasReadFrom) {
    // The list names "A.BMP"; only "a.bmp" exists, which is read as the list's picture. The
    // aligned picture goes back to "a.bmp": no second file "A.BMP" beside it where names differ
    // in case.
    Write("a.bmp", Picture24(100, 50, 3));
    rows_ = {{1, "", "", "", "A.BMP"}};
    TMoveModel model = OpenMove();
    ASSERT_TRUE(model.TargetLoaded());
    model.KeyDown(Letter('J'), false, messages_);
    model.Save(false, messages_);
    TDIB saved;
    saved.LoadFromFile(Native("a.bmp"));
    EXPECT_EQ(saved.Width(), 320);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), {}), 1);
}

TEST_F(AlignFiles, PngTargetIsSavedAsPngOfItsOwnKindWithItsTransparency) {
    const std::string set = std::string(VZI_SOURCE_DIR) + "/tests/equivalence/";
    for (const char* name : {"truecolour/rgba.png", "palette/index8.png"}) {
        SCOPED_TRACE(name);
        // The second round finds the first round's a.png still in the folder, so the copy has to
        // be allowed to overwrite it.
        fs::copy_file(set + name, Native("a.png"), fs::copy_options::overwrite_existing);
        TDIB original;
        original.LoadFromFile(Native("a.png"));
        rows_ = {{1, "", "", "", "a.png"}};
        TMoveModel model = OpenMove();
        ASSERT_TRUE(model.TargetLoaded());
        // Saving is enabled only once the picture has been moved, so a step comes first.
        model.KeyDown(Letter('J'), false, messages_);
        model.Save(false, messages_);
        TDIB saved;
        saved.LoadFromFile(Native("a.png"));
        EXPECT_EQ(saved.Format(), TPictureFormat::Png);
        EXPECT_EQ(saved.PngFacts().ColorType, original.PngFacts().ColorType);
        EXPECT_EQ(saved.Width(), 320);
        // The picture's bottom edge is centred, shifted one pixel right.
        const int left = 160 - original.Width() / 2 + 1, top = 240 - original.Height();
        for (int y = 0; y < original.Height(); ++y)
            for (int x = 0; x < original.Width(); ++x)
                ASSERT_EQ(saved.AlphaLine(top + y)[left + x], original.AlphaLine(y)[x]);
        // Outside the picture: its top-left pixel, which is transparent.
        EXPECT_TRUE(saved.Transparent(0, 0));
        EXPECT_TRUE(saved.Transparent(319, 239));
    }
}

TEST_F(AlignFiles, FailedSaveKeepsTheFileAndTheShift) {
    Write("a.bmp", Picture24(100, 50, 3));
    const std::string before = ReadWholeFile(Native("a.bmp"));
    rows_ = {{1, "", "", "", "a.bmp"}};
    const std::string path = Native("a.bmp");
    const struct {
        bool ReadOnly;
        std::function<void(const TDIB&, const std::string&)> Writer;
        std::string Message;
    } table[] = {
        {true, WritePictureFile, "\"" + path + "\"のオープンに失敗しました"},
        {false, [](const TDIB&, const std::string&) { throw EWriteError("disk full"); },
         "\"" + path + "\"の書き込みに失敗しました"},
    };
    for (const auto& row : table) {
        chmod(Native("a.bmp").c_str(), row.ReadOnly ? 0444 : 0644);
        TMoveModel model = OpenMove();
        model.SetPictureWriter(row.Writer);
        // Up, not down: a shift down would push the bottom row off and ask first.
        model.KeyDown(Letter('Y'), false, messages_);
        messages_.Log.clear();
        model.Save(false, messages_);
        ASSERT_EQ(messages_.Log.size(), size_t(1));
        EXPECT_EQ(messages_.Log[0].Kind, "error");
        EXPECT_EQ(messages_.Log[0].Text, row.Message);
        EXPECT_EQ(messages_.Log[0].Caption, "エラー");
        EXPECT_EQ(ReadWholeFile(Native("a.bmp")), before);
        EXPECT_EQ(model.ShiftY(), -1);
        EXPECT_TRUE(model.SaveEnabled());
        EXPECT_EQ(std::distance(fs::directory_iterator(root_), {}), 1); // no temporary left
    }
}

TEST_F(AlignFiles, OffsetEditingAndApply) {
    Write("a.bmp", Picture24(20, 20, 1));
    rows_ = {
        {1, "3", "", "", "a.bmp"}, {2, "5", "5", "", "a.bmp"}, {3, "abc", "32760", "", "a.bmp"}};
    TOffsetModel model(Inputs(0), rows_);
    model.Open();
    EXPECT_EQ(model.PanelX(), "     3"); // the entry's offsets are shown at once
    EXPECT_EQ(model.PanelY(), "     0");
    // Five steps right from the stored 3 give 8.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(model.KeyDown(Letter('J')).Consumed);
    EXPECT_EQ(model.CurrentX(), 8);
    EXPECT_EQ(model.PanelX(), "     8");
    EXPECT_TRUE(model.ApplyEnabled());
    // Home returns to the stored offset, 3, and not to 0 as in the move window.
    model.KeyDown(Keypad('5'));
    EXPECT_EQ(model.CurrentX(), 3);
    EXPECT_FALSE(model.ApplyEnabled());

    // Y is taken as typed here, without the change of sign the move window makes.
    model.ApplyDirectEntry(0, -12);
    EXPECT_TRUE(model.ApplyEnabled());
    const TAlignKeyResult applied = model.KeyDown(Letter('W', true));
    EXPECT_TRUE(applied.Consumed && applied.Applied);
    // An offset of 0 is stored as an empty text, not as "0".
    EXPECT_EQ(rows_[0].OffsetX, "");
    EXPECT_EQ(rows_[0].OffsetY, "-12");
    EXPECT_EQ(model.StoredY(), -12);
    EXPECT_FALSE(model.ApplyEnabled());

    // A text that is no number counts as 0; Ctrl steps stop at 32767.
    model.ChooseTarget(2);
    EXPECT_EQ(model.CurrentX(), 0);
    EXPECT_EQ(model.PanelY(), " 32760");
    // 32760 + 16 would be 32776, so the value stops at 32767.
    model.KeyDown(Letter('N', true));
    EXPECT_EQ(model.CurrentY(), 32767);

    // Ctrl+X to a layer drops the edits to (0, 0) against the stored offsets.
    model.ChooseTarget(1);
    model.KeyDown(Letter('X', true));
    EXPECT_EQ(model.LayerLine(), 1);
    EXPECT_EQ(model.CurrentX(), 0);
    EXPECT_EQ(model.StoredX(), 5);
    // Apply compares the current offsets with the stored ones; (0, 0) differs from (5, 5), so it
    // is enabled without any move.
    EXPECT_TRUE(model.ApplyEnabled());
    // Another target with the mouse discards the edits.
    model.ChooseTarget(0);
    EXPECT_EQ(model.CurrentY(), -12);
    EXPECT_FALSE(model.ApplyEnabled());
    // The edits on this row were never applied, so its stored text is untouched.
    EXPECT_EQ(rows_[1].OffsetX, "5");
}

// Pixels pushed off the saved picture are gone once it is written: such a save asks first,
// also without the confirmation check box, and No leaves the file as it was.
TEST_F(AlignFiles, SaveThatCropsAsksFirst) {
    Write("a.bmp", Picture24(100, 240, 3));
    const std::string before = ReadWholeFile(Native("a.bmp"));
    rows_ = {{1, "", "", "", "a.bmp"}};
    TMoveModel model = OpenMove();
    model.KeyDown(Letter('Y'), false, messages_); // one pixel up: the top row leaves the picture
    messages_.Answers = {TAnswer::No};
    model.Save(false, messages_);
    ASSERT_EQ(messages_.Log.size(), size_t(1));
    EXPECT_EQ(messages_.Log[0].Text, ModelTexts::SaveCrops());
    EXPECT_EQ(ReadWholeFile(Native("a.bmp")), before);
    messages_.Answers = {TAnswer::Yes};
    model.Save(false, messages_);
    EXPECT_NE(ReadWholeFile(Native("a.bmp")), before);
    model.KeyDown(Letter('M'), false, messages_); // within the picture: no question
    model.Save(false, messages_);
    EXPECT_EQ(messages_.Log.size(), size_t(2));
}
