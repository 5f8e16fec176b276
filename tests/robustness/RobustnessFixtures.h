#pragma once

// A build set up as the main window does it: bitmaps and a list file on disk, the list opened,
// the build prepared and run; and a child process in which written files may not grow past a
// limit, so a write fails half-way as on a full disk.

#include "buildrun/BuildCommand.h"
#include "buildrun/BuildFixtures.h"
#include "buildrun/BuildRun.h"
#include "document/ListFile.h"
#include "support/TestSystem.h"

#include <gtest/gtest.h>

#include <cstdio>

inline uint64_t FileSize(const std::string& nativePath) {
    return std::filesystem::file_size(nativePath);
}

// 32 x 16: red and blue cells, key colour in the top-left pixel.
inline TDIB TwoCellImage(uint8_t shade = 0) {
    return MakeImage24(32, 16, [shade](int x, int y) {
        if (x == 0 && y == 0) return TColor{255, 0, 255};
        return x < 16 ? TColor{255, shade, 0} : TColor{0, shade, 255};
    });
}

class TListBuild : public ::testing::Test {
  protected:
    // Native path of a file in the test's folder.
    std::string Native(const std::string& name) const { return folder.Native(name); }
    std::string ListName(const std::string& name) const { return folder.Folder() + name; }

    void SaveImage(const std::string& name, const TDIB& image) const {
        image.SaveToFile(Native(name));
    }
    // Writes the list file and opens it as the main window does.
    void OpenList(const std::string& text, const std::string& name = "BMP.LST") {
        WriteBytes(Native(name), text);
        ASSERT_EQ(LoadListFile(document, ListName(name)), "");
        document.CurrentFile = ListName(name);
    }
    // A build of createMode without a reduction.
    TBuildRunSettings Prepare(int createMode) {
        const TBuildChoices choices = {.Mode = static_cast<TCreateMode>(createMode),
                                       .Reduce = false,
                                       .Method = rmGeneralPalette};
        TBuildPreparation preparation = PrepareBuild(document, choices);
        EXPECT_EQ(preparation.Error, "");
        return preparation.Settings;
    }
    TBuildResult Run(const TBuildRunSettings& settings) {
        return RunBuild(settings, progress, messages);
    }
    // Runs the build in a child with a file size limit; 0 when it ended with brAbort and
    // exactly the expected messages.
    int RunLimited(const TBuildRunSettings& settings, uint64_t limit,
                   const std::vector<TMessageRecord>& expected) {
        return RunWithFileSizeLimit(limit, [&] {
            const TBuildResult result = Run(settings);
            for (const TMessageRecord& m : messages.Records)
                std::fprintf(stderr, "child: %s [%s] %s\n", m.Kind.c_str(), m.Caption.c_str(),
                             m.Text.c_str());
            return result == brAbort && messages.Records == expected ? 0 : 1;
        });
    }
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(folder.Native()))
            names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TTempFolder folder;
    TListDocument document;
    TScriptedProgress progress;
    TRecordingMessages messages;
};

using TMessageList = std::vector<TMessageRecord>;
