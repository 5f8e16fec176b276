// Every folder under tests/golden is one case: its input is copied to a temporary folder, vzi
// builds there, and the messages, the exit status and every output file must match exactly.
#include "CliProcess.h"
#include "cli/CliJson.h"
#include "platform/IntText.h"

#include <set>

namespace {

namespace fs = std::filesystem;

// Taken from the source tree, so the cases are found whatever folder the tests are started in.
const fs::path GoldenRoot = fs::path(VZI_SOURCE_DIR) / "tests" / "golden";

// A newline at the end of the text adds no empty last line, so an args file ending in one gives no
// empty argument.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Without a newline, find returns npos and substr gives the whole text.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// Names are relative to the folder, so sets from different roots can be compared. A missing folder
// counts as empty, which lets a case that writes nothing go without "expected".
std::set<std::string> FilesUnder(const fs::path& folder) {
    std::set<std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& item : fs::recursive_directory_iterator(folder))
        if (item.is_regular_file()) files.insert(fs::relative(item.path(), folder).string());
    return files;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The parameter is the name of a case folder below GoldenRoot, not a path.
class Golden : public ::testing::TestWithParam<std::string> {};

} // namespace

// Builds the case with the given options added and compares everything it gives.
static void CheckCase(const std::string& name, const std::vector<std::string>& options) {
    const fs::path folder = GoldenRoot / name;
    TTempFolder work;
    // Each call works on a fresh copy, so outputs of an earlier job count cannot hide a file that
    // was not written.
    fs::copy(folder / "input", work.Native(), fs::copy_options::recursive);
    std::vector<std::string> args = Lines(ReadBytes((folder / "args").string()));
    // The two words go in front first, because the next insert counts on them: with --jobs 2 the
    // line becomes build --quiet --jobs 2, then the case's own arguments.
    args.insert(args.begin(), {"build", "--quiet"});
    args.insert(args.begin() + 2, options.begin(), options.end());
    const TCliRun run = RunVziProcess(work.Native(), args);

    EXPECT_EQ(run.Status, std::stoi(ReadBytes((folder / "status").string())));
    // Messages name files in the system's own form, through the folder's real path.
    const std::string dir = MessagePath(FromNativePath(fs::canonical(work.Path()).string()) + "\\");
    EXPECT_EQ(run.Err, Replace(ReadBytes((folder / "stderr").string()), "@DIR@", dir));
    // A later line of stdout can give the elapsed time, which differs from run to run.
    EXPECT_EQ(FirstLine(run.Out), FirstLine(ReadBytes((folder / "stdout").string())));

    // What remains after removing the input names is what the build wrote, so a missing file and a
    // surplus one both fail.
    std::set<std::string> written = FilesUnder(work.Native());
    for (const std::string& input : FilesUnder(folder / "input"))
        written.erase(input);
    const std::set<std::string> expected = FilesUnder(folder / "expected");
    EXPECT_EQ(written, expected);
    for (const std::string& name : expected) {
        const std::string actual = ReadBytes(work.Native(name));
        const std::string wanted = ReadBytes((folder / "expected" / name).string());
        // Equal sizes are required before std::mismatch, which gets no end for the second range
        // and would read past a shorter one. A failure leaves CheckCase at once.
        ASSERT_EQ(actual.size(), wanted.size()) << name;
        const auto mismatch = std::mismatch(actual.begin(), actual.end(), wanted.begin());
        EXPECT_TRUE(mismatch.first == actual.end())
            << name << " differs first at byte " << (mismatch.first - actual.begin());
    }
}

TEST_P(Golden, BuildMatchesExpectedBytes) {
    CheckCase(GetParam(), {});
}

// Images are read and cut on several threads; the bytes must not depend on how many.
TEST_P(Golden, AnyJobCountGivesTheExpectedBytes) {
    for (const char* jobs : {"1", "2", "8"}) {
        // Puts the job count into any failure message from CheckCase.
        SCOPED_TRACE(std::string("--jobs ") + jobs);
        CheckCase(GetParam(), {"--jobs", jobs});
    }
}

// vzi build --json: the same status, messages and files as one JSON object on stdout.
TEST_P(Golden, JsonGivesTheSameResult) {
    const fs::path folder = GoldenRoot / GetParam();
    TTempFolder work;
    fs::copy(folder / "input", work.Native(), fs::copy_options::recursive);
    std::vector<std::string> args = Lines(ReadBytes((folder / "args").string()));
    args.insert(args.begin(), {"build", "--json"});
    const TCliRun run = RunVziProcess(work.Native(), args);

    const int status = std::stoi(ReadBytes((folder / "status").string()));
    EXPECT_EQ(run.Status, status);
    EXPECT_EQ(run.Err, "");
    const std::string dir = MessagePath(FromNativePath(fs::canonical(work.Path()).string()) + "\\");
    const auto strings = [](const std::vector<std::string>& items) {
        return JsonArray(items, [](const std::string& item) { return JsonString(item); });
    };
    EXPECT_NE(run.Out.find(Format("\"status\": %d,\n  \"result\": \"%s\"", status,
                                  status ? "failed" : "ok")),
              std::string::npos)
        << run.Out;
    const std::vector<std::string> messages =
        Lines(Replace(ReadBytes((folder / "stderr").string()), "@DIR@", dir));
    EXPECT_NE(run.Out.find("\"messages\": " + strings(messages) + ","), std::string::npos)
        << run.Out;
    std::vector<std::string> files;
    const std::string real = FromNativePath(fs::canonical(work.Path()).string()) + "\\";
    for (const std::string& name : FilesUnder(folder / "expected"))
        files.push_back(ToNativePath(real + name));
    // The pattern file first, then the sheet: the order of the completion message.
    std::partition(files.begin(), files.end(),
                   [](const std::string& file) { return !file.ends_with(".BMP"); });
    EXPECT_NE(run.Out.find("\"files\": " + strings(files) + "\n}"), std::string::npos) << run.Out;
    if (status == 0) {
        const std::string done = FirstLine(ReadBytes((folder / "stdout").string()));
        EXPECT_NE(run.Out.find("\"output\": [" + JsonString(done) + ", "), std::string::npos)
            << run.Out;
    }
}

// The folders are listed at run time, so a new case needs a folder but no code.
INSTANTIATE_TEST_SUITE_P(Cases, Golden, ::testing::ValuesIn([] {
                             std::vector<std::string> names;
                             for (const auto& item : fs::directory_iterator(GoldenRoot))
                                 if (item.is_directory())
                                     names.push_back(item.path().filename().string());
                             // Directory order is unspecified; sorting keeps the test order
                             // stable.
                             std::sort(names.begin(), names.end());
                             return names;
                         }()),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores, so
                             // "mode0-truecolour" becomes "mode0_truecolour". Folder names must
                             // still differ after this.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
