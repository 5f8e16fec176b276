#include "cli/CliOptions.h"

#include "Version.h"
#include "platform/Dib.h"

#include <gtest/gtest.h>

TEST(CliOptions, Defaults) {
    const TCliParseResult parsed = ParseCommandLine({"build", "BMP1.LST"});
    ASSERT_EQ(parsed.Error, "");
    const TCliOptions& o = parsed.Options;
    EXPECT_EQ(o.Command, TCliCommand::Build);
    EXPECT_EQ(o.Choices.Mode, cmXVexa);
    EXPECT_TRUE(o.Choices.Reduce);
    EXPECT_EQ(o.Choices.Method, rmExact);
    EXPECT_EQ(o.Choices.Resolution, 1);
    EXPECT_EQ(o.Choices.PngKeyColor, 0xFF00FFu);
    EXPECT_EQ(o.Choices.Jobs, 0);
    EXPECT_FALSE(o.Quiet);
    EXPECT_EQ(o.ListFile, "BMP1.LST");
}

TEST(CliOptions, EveryOptionInBothSpellings) {
    const TCliParseResult parsed = ParseCommandLine(
        {"build", "--mode", "0", "--reduce=3", "a b.lst", "--resolution", "3", "-q", "--jobs=12"});
    ASSERT_EQ(parsed.Error, "");
    EXPECT_EQ(parsed.Options.Choices.Mode, cmQoro);
    EXPECT_TRUE(parsed.Options.Choices.IsPaletteBuild());
    EXPECT_EQ(parsed.Options.Choices.Resolution, 3);
    EXPECT_TRUE(parsed.Options.Quiet);
    EXPECT_EQ(parsed.Options.Choices.Jobs, 12);
    EXPECT_EQ(parsed.Options.ListFile, "a b.lst");
    EXPECT_EQ(ParseCommandLine({"build", "--jobs", "256", "x.lst"}).Options.Choices.Jobs, 256);

    EXPECT_FALSE(ParseCommandLine({"build", "--reduce", "off", "x.lst"}).Options.Choices.Reduce);
    EXPECT_EQ(ParseCommandLine({"build", "--", "-odd.lst"}).Options.ListFile, "-odd.lst");
    EXPECT_EQ(
        ParseCommandLine({"build", "--png-key", "#00ff80", "x.lst"}).Options.Choices.PngKeyColor,
        0x00FF80u);
    EXPECT_EQ(ParseCommandLine({"build", "--png-key=#123ABC", "x.lst"}).Options.Choices.PngKeyColor,
              0x123ABCu);
}

TEST(CliOptions, HelpAndVersion) {
    EXPECT_EQ(ParseCommandLine({"--help"}).Options.Command, TCliCommand::Help);
    // Help wins over the missing list file, which would otherwise be the error here.
    EXPECT_EQ(ParseCommandLine({"build", "-h"}).Options.Command, TCliCommand::Help);
    EXPECT_EQ(ParseCommandLine({"--version"}).Options.Command, TCliCommand::Version);
    EXPECT_NE(VersionText().find(VZI_VERSION), std::string::npos);
    EXPECT_NE(VersionText().find("\nlibpng " + PngLibraryVersion() + "\n"), std::string::npos);
}

TEST(CliOptions, UsageErrors) {
    // Numbers must be written plainly: "02" is refused although 2 is a valid mode, and "2x" is not
    // cut down to 2.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "missing command"},
        {{"make", "a.lst"}, "unknown command 'make'"},
        {{"build"}, "missing list file"},
        {{"build", "a.lst", "b.lst"}, "too many arguments: 'b.lst'"},
        {{"build", "--mode", "3", "a.lst"}, "invalid value '3' for '--mode'"},
        {{"build", "--mode", "02", "a.lst"}, "invalid value '02' for '--mode'"},
        {{"build", "--reduce", "4", "a.lst"}, "invalid value '4' for '--reduce'"},
        {{"build", "--resolution", "0", "a.lst"}, "invalid value '0' for '--resolution'"},
        {{"build", "a.lst", "--mode"}, "option '--mode' requires a value"},
        {{"build", "--jobs", "0", "a.lst"}, "invalid value '0' for '--jobs'"},
        {{"build", "--jobs", "257", "a.lst"}, "invalid value '257' for '--jobs'"},
        {{"build", "--jobs=2x", "a.lst"}, "invalid value '2x' for '--jobs'"},
        {{"build", "--fast", "a.lst"}, "unrecognized option '--fast'"},
    };
    for (const auto& [args, error] : cases)
        EXPECT_EQ(ParseCommandLine(args).Error, error);
}
