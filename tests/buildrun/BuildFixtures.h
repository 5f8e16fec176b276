#pragma once

#include "buildrun/BuildRun.h"
#include "platform/Dib.h"
#include "platform/FileNames.h"
#include "platform/Messages.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// Red comes first here, while DIB pixels and table entries store blue first; the image makers
// below do the swap.
struct TColor {
    uint8_t Red, Green, Blue;
    bool operator==(const TColor&) const = default;
};

// Colour of pixel (x, y), row 0 at the top.
using TPainter = std::function<TColor(int x, int y)>;

inline TDIB MakeImage24(int width, int height, const TPainter& paint) {
    TDIB dib;
    dib.SetSize(width, height, 24);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = dib.ScanLineWrite(y);
        for (int x = 0; x < width; ++x) {
            const TColor c = paint(x, y);
            row[3 * x] = c.Blue;
            row[3 * x + 1] = c.Green;
            row[3 * x + 2] = c.Red;
        }
    }
    return dib;
}

// 8-bit image: paint gives the index; the table has entry i = (i, 255 - i, 7).
inline TDIB MakeImage8(int width, int height, const std::function<uint8_t(int, int)>& paint) {
    TDIB dib;
    dib.SetSize(width, height, 8);
    // TRGBQuad is filled blue, green, red, reserved. Entry 10 is therefore {7, 245, 10, 0}, that
    // is red 10, green 245, blue 7; each index has its own colour, so a mixed-up index shows.
    for (int i = 0; i < 256; ++i)
        dib.ColorTable()[size_t(i)] = TRGBQuad{7, uint8_t(255 - i), uint8_t(i), 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            dib.ScanLineWrite(y)[x] = paint(x, y);
    return dib;
}

// A file that cannot be opened yields an empty string, just as an empty file does; use
// NativeExists to tell them apart.
inline std::string ReadBytes(const std::string& nativePath) {
    std::ifstream in(nativePath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The temporary stream closes at the end of the statement, so the bytes can be read back by the
// next one. Existing content is replaced, the folder must already exist, and a failed write is not
// reported.
inline void WriteBytes(const std::string& nativePath, const std::string& bytes) {
    std::ofstream(nativePath, std::ios::binary) << bytes;
}

inline bool NativeExists(const std::string& nativePath) {
    return std::filesystem::exists(nativePath);
}

struct TMessageRecord {
    std::string Kind; // "error", "notice", "question"
    std::string Text;
    std::string Caption;
    bool operator==(const TMessageRecord&) const = default;
};

// Lets a failed comparison print the records as readable text.
inline std::ostream& operator<<(std::ostream& out, const TMessageRecord& m) {
    return out << m.Kind << " [" << m.Caption << "] " << m.Text;
}

class TRecordingMessages : public TMessages {
  public:
    std::vector<TMessageRecord> Records;
    bool Answer = true;
    void Error(const std::string& text, const std::string& caption) override {
        Records.push_back({"error", text, caption});
    }
    void Notice(const std::string& text, const std::string& caption) override {
        Records.push_back({"notice", text, caption});
    }
    bool Question(const std::string& text, const std::string& caption) override {
        Records.push_back({"question", text, caption});
        return Answer;
    }
};

// Records what the run shows; Cancel is "pressed" when a call matches CancelWhen.
class TScriptedProgress : public TBuildProgress {
  public:
    std::vector<std::string> Calls;
    // Given the last call's text; true presses Cancel (it stays pressed).
    std::function<bool(const std::string& call)> CancelWhen;
    std::function<void(const std::string& call)> OnCall;

    void BuildStarted(const std::string& headline, int entryCount) override {
        Record("start " + headline + " " + std::to_string(entryCount));
    }
    void EntryStarted(int index, const std::string& numberText,
                      const std::string& relativePath) override {
        Record("entry " + std::to_string(index) + " " + numberText + " " + relativePath);
    }
    void CuttingDone() override { Record("cut"); }
    void ReductionStarted(const std::string& headline) override { Record("reduce " + headline); }
    void ReductionProgress(int percent) override { Record("percent " + std::to_string(percent)); }
    // Polling is not recorded, so Calls does not depend on how often the build asks.
    bool CancelRequested() override { return cancelled_; }

  private:
    // The order matters: the call is stored first, then OnCall may act on it, for example by
    // changing files, and only then is CancelWhen asked. An answer of false never takes back an
    // earlier Cancel.
    void Record(const std::string& call) {
        Calls.push_back(call);
        if (OnCall) OnCall(call);
        if (CancelWhen && CancelWhen(call)) cancelled_ = true;
    }
    bool cancelled_ = false;
};
