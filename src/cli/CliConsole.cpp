#include "cli/CliConsole.h"

#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/IntText.h"

namespace {

constexpr int BarWidth = 20;
constexpr uint32_t RedrawInterval = 50; // ms

bool IsContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Columns a UTF-8 code point takes on a terminal: CJK and full-width forms take two.
int CodePointColumns(const std::string& text, size_t start) {
    const auto lead = static_cast<unsigned char>(text[start]);
    // The lead byte gives the length and the first bits, and each following byte adds six more. E3
    // 81 82 starts with 3, becomes 0xC1, then 0x3042, which takes two columns.
    if (lead < 0x80) return 1;
    uint32_t code = lead & 0x1F;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    if (lead >= 0xE0) code = lead & (lead >= 0xF0 ? 0x07 : 0x0F);
    for (int i = 1; i <= extra && start + i < text.size(); ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[start + i]) & 0x3F);
    const bool halfWidth = code >= 0xFF61 && code <= 0xFF9F;
    return code >= 0x1100 && !halfWidth ? 2 : 1;
}

int TextColumns(const std::string& text) {
    int columns = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (!IsContinuationByte(static_cast<unsigned char>(text[i])))
            columns += CodePointColumns(text, i);
    return columns;
}

// The end of text that fits into columns, leading folders giving way to "...".
std::string ShortenFromLeft(const std::string& text, int columns) {
    if (TextColumns(text) <= columns) return text;
    if (columns <= 3) return "";
    // The three columns of "..." are counted from the start. With 10 columns, "a/bc/def.lst" keeps
    // the 7 of "def.lst"; the slash before it would make 11. Whole code points are taken, so no
    // character is split.
    int used = 3;
    size_t start = text.size();
    while (start > 0) {
        size_t previous = start - 1;
        while (previous > 0 && IsContinuationByte(static_cast<unsigned char>(text[previous])))
            --previous;
        const int width = CodePointColumns(text, previous);
        if (used + width > columns) break;
        used += width;
        start = previous;
    }
    return "..." + text.substr(start);
}

std::string DisplayPath(std::string path) {
    // Going byte by byte is sound in UTF-8, where the bytes of a multi-byte character are all 0x80
    // or above.
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

} // namespace

std::string ConsoleText(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        result += text[i];
    }
    return result;
}

TConsoleProgress::TConsoleProgress(bool enabled, const volatile std::sig_atomic_t& stopFlag)
    : enabled_(enabled), stopFlag_(stopFlag) {}

void TConsoleProgress::BuildStarted(const std::string& headline, int entryCount) {
    headline_ = headline;
    entryCount_ = entryCount;
    Draw(0, entryCount_, headline_);
}

void TConsoleProgress::EntryStarted(int index, const std::string& numberText,
                                    const std::string& relativePath) {
    // Large lists report faster than a terminal can usefully redraw.
    const uint32_t now = MilliSeconds();
    // The first entry is drawn whatever the time. The unsigned difference stays right when the
    // millisecond counter wraps past zero.
    if (index > 0 && now - lastDraw_ < RedrawInterval) return;
    lastDraw_ = now;
    Draw(index, entryCount_, numberText + " " + DisplayPath(relativePath));
}

void TConsoleProgress::CuttingDone() {
    Draw(entryCount_, entryCount_, headline_);
}

void TConsoleProgress::ReductionStarted(const std::string& headline) {
    headline_ = headline;
    Draw(0, 100, headline_);
}

void TConsoleProgress::ReductionProgress(int percent) {
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    Draw(percent, 100, headline_ + " " + std::to_string(percent) + "%");
}

bool TConsoleProgress::CancelRequested() {
    return stopFlag_ != 0;
}

void TConsoleProgress::Draw(int done, int total, const std::string& text) {
    if (!enabled_) return;
    const int filled = total > 0 ? done * BarWidth / total : 0;
    const std::string bar =
        "[" + std::string(filled, '#') + std::string(BarWidth - filled, '.') + "] ";
    // One column short of the width, so the terminal never wraps the line.
    const int room = StderrColumns() - 1 - TextColumns(bar);
    const std::string line = "\r" + bar + ShortenFromLeft(text, room) + "\033[K";
    WriteStderr(line);
    lineShown_ = true;
}

void TConsoleProgress::ClearLine() {
    if (!lineShown_) return;
    WriteStderr("\r\033[K");
    lineShown_ = false;
}

void TConsoleMessages::Error(const std::string& text, const std::string&) {
    Print(text);
}

void TConsoleMessages::Notice(const std::string& text, const std::string&) {
    Print(text);
}

bool TConsoleMessages::Question(const std::string& text, const std::string&) {
    Print(text);
    return true;
}

void TConsoleMessages::Print(const std::string& text) {
    const std::string line = ConsoleText(text) + "\n";
    if (transcript_) {
        *transcript_ += line;
        return;
    }
    if (progress_) progress_->ClearLine();
    WriteStderr(line);
}
