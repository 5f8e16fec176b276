#include "document/DocumentTexts.h"
#include "models/ListSession.h"
#include "models/ModelTexts.h"
#include "platform/DibFixtures.h"
#include "stage/Stage.h"
#include "support/RecordedMessages.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// A list folder with a picture and the session over it, as the main window holds them.
class ListSessionTests : public ::testing::Test {
  protected:
    // A one-pixel picture of colour 0xRRGGBB.
    void Picture(const std::string& name, uint32_t rgb, int width = 1) const {
        std::vector<uint8_t> pixels;
        for (int x = 0; x < width; ++x)
            pixels.insert(pixels.end(), {static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8),
                                         static_cast<uint8_t>(rgb >> 16)});
        WriteBinaryFile(folder_.Native(name), MakeBmp24(width, 1, pixels));
    }
    std::string List(const std::string& name, const std::string& text) const {
        WriteBinaryFile(folder_.Native(name), text);
        return ListFilePath(folder_.Native(name));
    }
    // Opened as the main window opens a file.
    void Open(const std::string& path) {
        ASSERT_TRUE(session_.Load(path));
        session_.Opened(path);
        session_.SetCurrentFile(ListFormOf(path));
    }

    TTempFolder folder_;
    TRecorder messages_;
    TMainSettings settings_;
    TListSession session_{messages_, settings_};
};

TEST_F(ListSessionTests, LoadTakesTheRowsKeyColourAndHistoryOrKeepsAllOnFailure) {
    Picture("a.bmp", 0x102030);
    const std::string list = List("s.lst", "  2 a.bmp\r\n  7 a.bmp\r\n  9 gone.bmp\r\n");
    const std::optional<TImageCount> count = session_.Load(list);
    ASSERT_TRUE(count);
    EXPECT_EQ(count->Entries, 3);
    EXPECT_EQ(count->DistinctFiles, 2);
    EXPECT_EQ(session_.Document().Rows.size(), 3u);
    EXPECT_EQ(session_.KeyColor(), ColorTo16(0x302010)); // the platform's colour: red low
    EXPECT_EQ(settings_.History.Entries(), std::vector<std::string>{list});
    EXPECT_TRUE(messages_.Log.empty());

    const std::string bad = List("bad.lst", "  1 a.bmp\r\nno number\r\n");
    EXPECT_FALSE(session_.Load(bad));
    EXPECT_FALSE(session_.Load(folder_.Native("missing.lst")));
    ASSERT_EQ(messages_.Log.size(), 2u);
    // Each names the list it is about.
    EXPECT_EQ(messages_.Log[0].Text, DocumentTexts::LineNumberInvalid(2) + "\r\n\"" + bad + "\"");
    EXPECT_TRUE(messages_.Log[1].Text.ends_with("\r\n\"" + folder_.Native("missing.lst") + "\""));
    for (const TRecorded& message : messages_.Log)
        EXPECT_EQ(message.Kind, "error");
    EXPECT_EQ(session_.Document().Rows.size(), 3u);
    EXPECT_EQ(settings_.History.Entries().size(), 1u);
}

TEST_F(ListSessionTests, AskToSaveAsksOnlyOverChangesAndNamesTheWayToSave) {
    struct TCase {
        bool Modified;
        bool Named;
        TAnswer Answer;
        TSaveChoice Expected;
    };
    const TCase cases[] = {
        {false, true, TAnswer::Cancel, TSaveChoice::Continue},
        {true, true, TAnswer::Yes, TSaveChoice::Save},
        {true, false, TAnswer::Yes, TSaveChoice::SaveAs},
        {true, true, TAnswer::No, TSaveChoice::Continue},
        {true, false, TAnswer::Cancel, TSaveChoice::Cancel},
    };
    for (const TCase& c : cases) {
        TRecorder messages;
        messages.Answers = {c.Answer};
        TMainSettings settings;
        TListSession session(messages, settings);
        session.Document().Modified = c.Modified;
        if (c.Named) session.SetCurrentFile(folder_.Folder() + "s.lst");
        EXPECT_EQ(session.AskToSave(), c.Expected) << c.Modified << c.Named;
        ASSERT_EQ(messages.Log.size(), c.Modified ? 1u : 0u);
        if (c.Modified) {
            EXPECT_EQ(messages.Log[0].Kind, "question3");
            EXPECT_EQ(messages.Log[0].Text, ModelTexts::SaveChangesQuestion());
        }
    }
}

TEST_F(ListSessionTests, SaveRenamesTheRowsAndIsNoOutsideChange) {
    Picture("a.bmp", 0);
    Open(List("s.lst", "  2 a.bmp\r\n"));
    std::filesystem::create_directory(folder_.Path() / "sub");
    const std::string other = ListFilePath((folder_.Path() / "sub" / "t.lst").string());
    ASSERT_TRUE(session_.Save(other));
    EXPECT_EQ(session_.Document().Rows[0].FileName, "..\\a.bmp");
    EXPECT_EQ(session_.OpenFileName(), other);
    EXPECT_EQ(settings_.History.Entries().front(), other);

    // Our own write of the open file is no change by another program.
    session_.SetCurrentFile(ListFormOf(other));
    session_.Document().Rows[0].Number = 5;
    ASSERT_TRUE(session_.Save(other));
    EXPECT_FALSE(session_.ListFileChanged());

    // A write that fails tells why and keeps the history.
    session_.Document().Rows[0].FileName = "";
    EXPECT_FALSE(session_.Save(ListFilePath(folder_.Native("u.lst"))));
    EXPECT_EQ(messages_.Log.size(), 1u);
    EXPECT_TRUE(messages_.LastText().ends_with(folder_.Native("u.lst") + "\""));
    EXPECT_EQ(settings_.History.Entries().front(), other);
}

TEST_F(ListSessionTests, FileDialogsOpenInTheListsFolderWhileItExists) {
    EXPECT_EQ(session_.FolderOnDisk(), ""); // no list named yet
    std::filesystem::create_directory(folder_.Path() / "sub");
    session_.SetCurrentFile(ListFormOf((folder_.Path() / "sub" / "s.lst").string()));
    EXPECT_EQ(session_.FolderOnDisk(), NativeOf(session_.Document().Folder()));
    std::filesystem::remove(folder_.Path() / "sub");
    EXPECT_EQ(session_.FolderOnDisk(), "");
}

TEST_F(ListSessionTests, AnOutsideChangeOfTheListIsOfferedOnceAndNeverOverUnsavedWork) {
    Picture("a.bmp", 0);
    const std::string list = List("s.lst", "  2 a.bmp\r\n");
    Open(list);
    EXPECT_FALSE(session_.ListFileChanged());
    List("s.lst", "  2 a.bmp\r\n  3 a.bmp\r\n");
    std::optional<TFileStamp> now = session_.ListFileChanged();
    ASSERT_TRUE(now);
    messages_.Answers = {TAnswer::No};
    EXPECT_FALSE(session_.AskToReload(*now));
    EXPECT_EQ(messages_.LastText(), ModelTexts::ListChangedReload(list));
    EXPECT_FALSE(session_.ListFileChanged()); // asked once per change
    EXPECT_EQ(session_.Document().Rows.size(), 1u);

    List("s.lst", "  4 a.bmp\r\n");
    session_.Document().Modified = true;
    now = session_.ListFileChanged();
    ASSERT_TRUE(now);
    EXPECT_FALSE(session_.AskToReload(*now));
    EXPECT_EQ(messages_.Log.back().Kind, "notice");
    EXPECT_EQ(messages_.LastText(), ModelTexts::ListChangedOverUnsaved(list));
    EXPECT_FALSE(session_.ListFileChanged()); // told once while the rows stay modified
    // Undone back to the saved rows: the unread change is offered again, then no more.
    session_.Document().Modified = false;
    now = session_.ListFileChanged();
    ASSERT_TRUE(now);
    messages_.Answers = {TAnswer::No};
    EXPECT_FALSE(session_.AskToReload(*now));
    EXPECT_EQ(messages_.LastText(), ModelTexts::ListChangedReload(list));
    EXPECT_FALSE(session_.ListFileChanged());
    // Saved over it instead: nothing is left to offer.
    List("s.lst", "  5 a.bmp\r\n");
    session_.Document().Modified = true;
    EXPECT_FALSE(session_.AskToReload(*session_.ListFileChanged()));
    EXPECT_TRUE(session_.Save(list));
    session_.Document().Modified = false;
    EXPECT_FALSE(session_.ListFileChanged());

    // Gone is no change: an editor saving by rename brings it back a moment later.
    std::filesystem::remove(folder_.Native("s.lst"));
    EXPECT_FALSE(session_.ListFileChanged());
}

TEST_F(ListSessionTests, AChangedPictureIsToldOnceAndGivesTheNewKeyColour) {
    Picture("a.bmp", 0x0000FF);
    Open(List("s.lst", "  2 a.bmp\r\n"));
    const std::vector<std::string> files = session_.WatchedFiles();
    ASSERT_EQ(files.size(), 2u); // the list, then its picture
    EXPECT_EQ(files[0], NativeOf(session_.Document().CurrentFile));
    EXPECT_FALSE(session_.PicturesChanged());
    Picture("a.bmp", 0x00FF00, 2);
    // Watching again before the change is told keeps it to tell.
    session_.WatchedFiles();
    EXPECT_TRUE(session_.PicturesChanged());
    EXPECT_EQ(session_.KeyColor(), ColorTo16(0x00FF00));
    EXPECT_FALSE(session_.PicturesChanged());
}

} // namespace
