/*
 * Checks the switch between Japanese and English texts, then scans the program's own sources for
 * texts lacking a translation. The scan walks src, splits each catalogue into runs of string
 * literals with a small hand-written scanner, and expects every non-ASCII run to be the first
 * argument of Tr, with an ASCII run as the second. The helpers feed that scan: positions from
 * TextRuns let it inspect the source around a literal and report the line.
 */
#include "platform/Language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace {

// A run of adjacent string literals of a source ("a" "b" is one text), with its place.
struct TTextRun {
    size_t Start = 0, End = 0; // the first quote, one past the last
    std::string Text;          // the literals' contents joined, escapes as written
};

// Walks the source once, stepping over line comments and character literals so that a quote inside
// them does not start a text.
std::vector<TTextRun> TextRuns(const std::string& source) {
    std::vector<TTextRun> runs;
    size_t i = 0;
    // Takes the position of an opening quote, appends the contents to text and returns the
    // position after the closing quote. A backslash is copied together with the character after
    // it, so \" does not end the literal.
    const auto literal = [&](size_t at, std::string& text) {
        size_t j = at + 1;
        while (j < source.size() && source[j] != '"') {
            if (source[j] == '\\') text += source[j++];
            text += source[j++];
        }
        return j + 1;
    };
    while (i < source.size()) {
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            if (i == std::string::npos) break;
        } else if (source[i] == '\'') {
            // The search for the closing quote starts past the character itself: at offset 2 for
            // 'x', at 3 for an escape, so that the middle quote of '\'' is not taken for the end.
            i = source.find('\'', i + (source[i + 1] == '\\' ? 3 : 2)) + 1;
        } else if (source[i] == '"') {
            TTextRun run;
            run.Start = i;
            size_t end = literal(i, run.Text);
            // Keeps joining while only white space separates one literal from the next, as the
            // language does; end stays at the last closing quote.
            for (;;) {
                size_t next = end;
                while (next < source.size() &&
                       std::isspace(static_cast<unsigned char>(source[next])))
                    ++next;
                if (next >= source.size() || source[next] != '"') break;
                end = literal(next, run.Text);
            }
            run.End = end;
            i = end;
            runs.push_back(run);
            continue;
        } else {
            ++i;
        }
    }
    return runs;
}

bool IsAscii(const std::string& text) {
    // The cast matters where char is signed, since bytes above 127 would otherwise be negative and
    // pass.
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 127) return false;
    return true;
}

// The printf conversions and Qt's %1..%9, in order: the English must fill the same holes.
std::vector<std::string> Placeholders(const std::string& text) {
    static const std::regex hole(R"(%(\d|[-+ 0#]*\d*(?:\.\d+)?(?:ll|l|z|h)?[diouxXeEfgcs%]))");
    std::vector<std::string> holes;
    // The holes are kept in order, so "%s: %d" and "%d: %s" give different lists.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), hole);
         it != std::sregex_iterator(); ++it)
        holes.push_back(it->str());
    return holes;
}

int LineOf(const std::string& source, size_t at) {
    return 1 + static_cast<int>(std::count(source.begin(), source.begin() + at, '\n'));
}

} // namespace

TEST(LanguageTests, TextsFollowTheChosenLanguage) {
    EXPECT_EQ(LanguageOfCode("ja"), TLanguage::Japanese);
    EXPECT_EQ(LanguageOfCode("en"), TLanguage::English);
    EXPECT_EQ(LanguageOfCode("EN"), std::nullopt);
    // Runs before any call to SetTextLanguage and so expects Japanese as the starting language.
    // The test also ends in Japanese, leaving the shared setting as it found it.
    EXPECT_EQ(std::string(Tr("確認", "Confirm")), "確認");
    SetTextLanguage(TLanguage::English);
    EXPECT_EQ(std::string(Tr("確認", "Confirm")), "Confirm");
    SetTextLanguage(TLanguage::Japanese);
    EXPECT_EQ(std::string(Tr("確認", "Confirm")), "確認");
}

// Every Japanese text of the core's catalogues has its English beside it, Tr("…", "…"), with
// the same placeholders in the same order. (The windows' texts are checked in their .ts file.)
TEST(LanguageTests, EveryCatalogueTextHasItsEnglish) {
    const std::filesystem::path src = std::filesystem::path(VZI_SOURCE_DIR) / "src";
    int catalogues = 0, texts = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::filesystem::path& path = entry.path();
        // The generic form uses forward slashes on every system, which the "ui/" test relies on.
        const std::string relative = std::filesystem::relative(path, src).generic_string();
        if (relative.starts_with("ui/") || !relative.ends_with("Texts.h")) continue;
        ++catalogues;
        std::ifstream in(path);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string source = buffer.str();
        const std::vector<TTextRun> runs = TextRuns(source);
        for (size_t r = 0; r < runs.size(); ++r) {
            const TTextRun& run = runs[r];
            // ASCII runs are not texts to translate by themselves; the English ones are checked
            // from their Japanese neighbour.
            if (IsAscii(run.Text)) continue;
            ++texts;
            const std::string where = relative + ":" + std::to_string(LineOf(source, run.Start));
            // "Tr(" must touch the quote directly. The bound on Start keeps the subtraction from
            // wrapping at the top of a source.
            const bool wrapped = run.Start >= 3 && source.compare(run.Start - 3, 3, "Tr(") == 0;
            const TTextRun* english = r + 1 < runs.size() ? &runs[r + 1] : nullptr;
            const std::string between =
                english ? source.substr(run.End, english->Start - run.End) : std::string();
            // Only a comma may stand between the two runs, and a closing bracket must follow the
            // second, so a third argument fails.
            const bool beside =
                english && std::regex_match(between, std::regex(R"(\s*,\s*)")) &&
                source.find_first_not_of(" \n", english->End) != std::string::npos &&
                source[source.find_first_not_of(" \n", english->End)] == ')';
            EXPECT_TRUE(wrapped && beside)
                << where << ": " << run.Text << " has no Tr(..., English)";
            // The checks below read english, which may be null here.
            if (!wrapped || !beside) continue;
            EXPECT_TRUE(IsAscii(english->Text) && !english->Text.empty()) << where;
            EXPECT_EQ(Placeholders(english->Text), Placeholders(run.Text)) << where;
            // Steps over the English run, which has just been checked.
            ++r;
        }
    }
    // Without these two counts, a wrong folder or filter would find nothing and still pass.
    EXPECT_GT(catalogues, 0);
    EXPECT_GT(texts, 0);
}
