/*
 * Checks that arguments are parsed into engine options (launch) and game options (game), and that
 * the help text and the manual page cover the same table of flags. Parsing reports failure through
 * its return value and a message. The last test covers the escaping that the manual page relies
 * on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameManual.h"
#include "engine/base/ManualPage.h"

namespace {

TEST(CommandLine, ReadsEngineAndGameOptions) {
    CommandLine options;
    std::string error;
    ASSERT_TRUE(parseCommandLine({"--headless", "--size", "800x600", "--frames", "120", "--seed", "42", "--level", "7",
                                  "--autoplay", "--renderer", "software", "--data-dir", "/tmp/v", "--stress", "500"},
                                 options, error))
        << error;
    EXPECT_TRUE(options.launch.headless);
    EXPECT_EQ(options.launch.width, 800);
    EXPECT_EQ(options.launch.height, 600);
    EXPECT_EQ(options.launch.frames, 120);
    EXPECT_EQ(options.launch.seed, 42u);
    EXPECT_EQ(options.launch.renderer, "software");
    EXPECT_EQ(options.launch.dataDir, "/tmp/v");
    EXPECT_EQ(options.game.level, 7);
    EXPECT_TRUE(options.game.autoplay);
    EXPECT_EQ(options.game.stress, 500);

    // No arguments at all is valid and leaves the defaults; an absent level is an empty optional,
    // not a number.
    CommandLine defaults;
    ASSERT_TRUE(parseCommandLine({}, defaults, error));
    EXPECT_FALSE(defaults.launch.headless) << "windowed by default";
    EXPECT_FALSE(defaults.game.level.has_value());
    EXPECT_FALSE(defaults.game.autoplay);
    EXPECT_FALSE(defaults.game.version);

    CommandLine version;
    ASSERT_TRUE(parseCommandLine({"--version"}, version, error));
    EXPECT_TRUE(version.game.version);
    EXPECT_EQ(defaults.game.stress, 0);
}

TEST(CommandLine, BadArgumentsAreRefusedWithAReason) {
    // Covers an unknown flag, a missing value, a malformed one and values out of range. Levels 0
    // and 101 lie just outside 1 to 100, and a stress of 0 is refused although 0 is what an absent
    // flag leaves.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},         {"--size"},         {"--size", "800"},
        {"--size", "0x600"}, {"--frames", "-1"}, {"--renderer", "vulkan"},
        {"--level", "0"},    {"--level", "101"}, {"--level", "x"},
        {"--seed", "-4"},    {"--stress", "0"},
    };
    for (const auto& arguments : bad) {
        CommandLine options;
        std::string error;
        EXPECT_FALSE(parseCommandLine(arguments, options, error)) << arguments.front();
        EXPECT_FALSE(error.empty()) << arguments.front();
    }
    // rfind with position 0 can match at the very start alone, so this is a test for a prefix.
    EXPECT_EQ(commandLineUsage().rfind("usage: velmora [--headless]", 0), 0u);
}

}  // namespace

namespace {

// --help and the manual page come from the flag table: a flag without words would show as a bare name.
TEST(CommandLine, HelpAndManualPageDescribeEveryFlag) {
    const std::string help = commandLineHelp();
    const std::string page = gameManualPage();
    EXPECT_EQ(help.rfind(commandLineUsage() + "\n\n", 0), 0u);
    // Walking the table itself means that a newly added flag is checked here without a change to
    // the test.
    for (const ve::LaunchFlagText& flag : commandLineFlagTexts()) {
        EXPECT_FALSE(flag.help.empty()) << flag.name;
        EXPECT_NE(help.find(flag.name), std::string::npos) << flag.name;
        // The name has to be escaped here as the page does it, or its hyphens would not match.
        EXPECT_NE(page.find(".TP\n\\fB" + ve::troffText(flag.name) + "\\fR"), std::string::npos) << flag.name;
    }
    EXPECT_EQ(page.rfind(".TH VELMORA 6 ", 0), 0u);
}

// In troff a line that starts with a dot or a quote is a request, so those get a zero-width \& in
// front. A backslash becomes \e, and a line break becomes a space, since otherwise the text after
// it could start a request.
TEST(ManualPage, TextCannotBeReadAsTroffRequests) {
    const std::pair<const char*, const char*> cases[] = {
        {"--size WxH", "\\-\\-size WxH"}, {".SH hidden", "\\&.SH hidden"}, {"'quoted", "\\&'quoted"},
        {"a\\fBbold", "a\\efBbold"},      {"two\nlines", "two lines"},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(ve::troffText(text), escaped) << text;
}

}  // namespace
