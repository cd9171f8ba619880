/*
 * Feeds argument lists, without the program's name, to parseCommandLine and checks both halves of
 * the result: launch for the engine and game for the game itself. Good lists must fill the
 * options, and bad ones must return false with a reason in error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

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

    CommandLine defaults;
    ASSERT_TRUE(parseCommandLine({}, defaults, error));
    EXPECT_FALSE(defaults.launch.headless) << "windowed by default";
    // The level is optional, so a level that was not asked for differs from every level number.
    EXPECT_FALSE(defaults.game.level.has_value());
    EXPECT_FALSE(defaults.game.autoplay);
    EXPECT_FALSE(defaults.game.version);

    CommandLine version;
    ASSERT_TRUE(parseCommandLine({"--version"}, version, error));
    EXPECT_TRUE(version.game.version);
    // Zero stands for no stress option at all; given on the command line, "--stress 0" is refused,
    // as the next test checks.
    EXPECT_EQ(defaults.game.stress, 0);
}

TEST(CommandLine, BadArgumentsAreRefusedWithAReason) {
    // Each list has one fault: an unknown option, a missing or malformed value, or a number out of
    // range, with 0 and 101 lying just outside the levels.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--size"}, {"--size", "800"}, {"--size", "0x600"}, {"--frames", "-1"},
        {"--renderer", "vulkan"}, {"--level", "0"}, {"--level", "101"}, {"--level", "x"}, {"--seed", "-4"},
        {"--stress", "0"},
    };
    for (const auto& arguments : bad) {
        CommandLine options;
        std::string error;
        EXPECT_FALSE(parseCommandLine(arguments, options, error)) << arguments.front();
        EXPECT_FALSE(error.empty()) << arguments.front();
    }
    // A search from the end limited to position 0 can match only at the start, so this tests the
    // prefix.
    EXPECT_EQ(commandLineUsage().rfind("usage: velmora [--headless]", 0), 0u);
}

}  // namespace
