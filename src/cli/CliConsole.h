#pragma once

#include "buildrun/BuildRun.h"
#include "platform/Messages.h"
#include "platform/PlatformTexts.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>

// "\r\n" of the system's texts becomes a plain line break on the console.
std::string ConsoleText(const std::string& text);

// The progress line on stderr, redrawn in place; nothing when it is disabled.
class TConsoleProgress : public TBuildProgress {
  public:
    // stopFlag is set by the SIGINT handler and read at every report.
    TConsoleProgress(bool enabled, const volatile std::sig_atomic_t& stopFlag);
    void BuildStarted(const std::string& headline, int entryCount) override;
    void EntryStarted(int index, const std::string& numberText,
                      const std::string& relativePath) override;
    void CuttingDone() override;
    void ReductionStarted(const std::string& headline) override;
    void ReductionProgress(int percent) override;
    bool CancelRequested() override;
    // Clears the progress line so that a message starts at the left edge.
    void ClearLine();

  private:
    void Draw(int done, int total, const std::string& text);

    bool enabled_;
    const volatile std::sig_atomic_t& stopFlag_;
    int entryCount_ = 0;
    std::string headline_;
    bool lineShown_ = false;
    uint32_t lastDraw_ = 0;
    int lastPercent_ = -1;
};

// Errors and notices word for word on stderr, each followed by a line break; with a transcript,
// appended to it as they would be shown instead (vzi --json).
class TConsoleMessages : public TMessages {
  public:
    explicit TConsoleMessages(TConsoleProgress* progress = nullptr,
                              std::string* transcript = nullptr)
        : progress_(progress), transcript_(transcript) {}
    void Error(const std::string& text,
               const std::string& caption = PlatformTexts::ErrorCaption()) override;
    void Notice(const std::string& text, const std::string& caption) override;
    // The command line never asks: it always goes on.
    bool Question(const std::string& text,
                  const std::string& caption = PlatformTexts::QuestionCaption()) override;

  private:
    void Print(const std::string& text);
    TConsoleProgress* progress_;
    std::string* transcript_;
};
