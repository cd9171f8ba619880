/*
 * Follows played games into a balance report: a result line is written and parsed back, runs are
 * summed by level, the levels that stand out are named, and the figures go to Markdown, CSV and a
 * PNG plot. Made-up runs feed the sums, while one test starts the real executable for each level
 * and seed. Files written to the temporary folder carry the process id, so test processes running
 * side by side do not collide.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/balance/BalancePlot.h"
#include "app/balance/BalanceRun.h"
#include "app/balance/BalanceRunner.h"
#include "app/balance/BalanceSummary.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PngDecoder.h"
#include "gameplay/AutoPlayer.h"

namespace {

// A made-up run of 30 seconds. A lost run gets no stars whatever the caller asks for, and coins
// and health keep their defaults, which the CSV test expects to be 0.
BalanceRun run(int level, int seed, bool won, int stars, int hits = 0) {
    AutoPlayer::Result result;
    result.level = level;
    result.won = won;
    result.stars = won ? stars : 0;
    result.seconds = 30;
    result.timesHit = hits;
    return BalanceRun{seed, result};
}

TEST(Balance, ResultLinesReadBackAsWrittenAndOtherLinesAreRefused) {
    AutoPlayer::Result won;
    won.level = 12;
    won.won = true;
    won.stars = 1;
    won.seconds = 41.25;
    won.coins = 23;
    won.timesHit = 6;
    won.healthLeft = 40;
    AutoPlayer::Result lost = won;
    lost.won = false;
    lost.stars = 0;
    lost.healthLeft = 0;
    for (const AutoPlayer::Result& result : {won, lost}) {
        const std::string line = AutoPlayer::resultLine(result);
        const auto back = AutoPlayer::parseResultLine(line);
        ASSERT_TRUE(back.has_value()) << line;
        EXPECT_EQ(back->level, result.level);
        EXPECT_EQ(back->won, result.won);
        EXPECT_EQ(back->stars, result.stars);
        // The tolerance is half a tenth of a second, to allow for a line that gives seconds to one
        // decimal.
        EXPECT_NEAR(back->seconds, result.seconds, 0.05);
        EXPECT_EQ(back->coins, result.coins);
        EXPECT_EQ(back->timesHit, result.timesHit);
        EXPECT_EQ(back->healthLeft, result.healthLeft);
    }
    // An empty line, a message in place of a result, a line that ends before the hits and the
    // health, and a full line with words after it. The last one shows that the parser has to match
    // to the end of the line.
    for (const char* other : {"", "level 3: cannot start", "level 1: won, 3 stars, 41.2 s, 23 coins",
                              "level 1: lost, 2.0 s, 1 coins, 2 hits, 0 health and more"}) {
        EXPECT_FALSE(AutoPlayer::parseResultLine(other).has_value()) << other;
    }
}

// Twenty runs, two on each of levels 1 to 10. Level 6 loses both and level 3 wins with one star,
// so each of the two stands out for a different reason.
TEST(Balance, LevelsAreSummedAndTheOddOneOutIsNamed) {
    std::vector<BalanceRun> runs;
    for (int level = 1; level <= 10; ++level) {
        for (int seed = 1; seed <= 2; ++seed) runs.push_back(run(level, seed, level != 6, level == 3 ? 1 : 3));
    }
    // Asking for 12 levels leaves 11 and 12 without runs. The result is indexed by level minus
    // one, so levels[5] is level 6.
    const std::vector<LevelBalance> levels = balanceByLevel(runs, 12);
    ASSERT_EQ(levels.size(), 12u);
    EXPECT_EQ(levels[5].runs, 2);
    EXPECT_DOUBLE_EQ(levels[5].winRate, 0.0);
    EXPECT_DOUBLE_EQ(levels[0].winRate, 1.0);
    EXPECT_DOUBLE_EQ(levels[2].meanStars, 1.0);
    EXPECT_EQ(levels[11].runs, 0) << "a level nobody played stays empty";

    // Level 6 has no stars either, yet it is listed once, under its win rate. The empty levels 11
    // and 12 must not count as a 0% win rate.
    const std::vector<BalanceOutlier> outliers = balanceOutliers(levels);
    ASSERT_EQ(outliers.size(), 2u);
    EXPECT_EQ(outliers[0].level, 3);
    EXPECT_NE(outliers[0].reason.find("mean stars"), std::string::npos);
    EXPECT_EQ(outliers[1].level, 6);
    EXPECT_NE(outliers[1].reason.find("win rate 0%"), std::string::npos);

    // Two losses in 20 runs give 18 won, and 18 / 20 is the 90% in the row for levels 1 to 10.
    const std::string report = balanceMarkdown(levels, 2);
    EXPECT_NE(report.find("18 of 20 runs won"), std::string::npos) << report;
    EXPECT_NE(report.find("| 1-10 | 20 | 90% |"), std::string::npos) << report;
    EXPECT_EQ(report.find("| 11-"), std::string::npos) << "a range with no runs has no row";
    EXPECT_NE(report.find("- level 6: win rate 0%"), std::string::npos) << report;
}

TEST(Balance, CsvHasOneRowARunUnderItsHeader) {
    const std::string csv = balanceCsv({run(1, 1, true, 3, 2), run(1, 2, false, 0, 9)});
    EXPECT_EQ(csv,
              "level,seed,result,stars,seconds,coins,health_left,times_hit\n"
              "1,1,won,3,30.0,0,0,2\n"
              "1,2,lost,0,30.0,0,0,9\n");
}

// Two levels with two seeds make four runs, ordered by level and then by seed: runs[1] is level 1
// with seed 2, and runs[3] is level 2 with seed 2.
TEST(Balance, RunsTheGameOncePerLevelAndSeed) {
    BalanceRunnerDef def;
    def.executable = VELMORA_EXECUTABLE;
    def.assetsDir = VELMORA_TEST_ASSET_DIR;
    def.scratchDir =
        (std::filesystem::temp_directory_path() / ("velmora-balance-test-" + std::to_string(::getpid()))).string();
    def.firstLevel = 1;
    def.lastLevel = 2;
    def.seeds = 2;
    std::vector<std::string> errors;
    const std::vector<BalanceRun> runs = runBalance(def, errors);
    // GoogleTest evaluates the message when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].result.level, 1);
    EXPECT_EQ(runs[1].seed, 2);
    EXPECT_EQ(runs[3].result.level, 2);
    for (const BalanceRun& r : runs) EXPECT_GT(r.result.seconds, 1.0);
    EXPECT_FALSE(std::filesystem::exists(def.scratchDir + "/level1-seed1")) << "each run's data folder is removed";

    // A program that cannot start must cost one error for each of the four runs and yield no
    // result.
    def.executable = "/nonexistent/velmora";
    errors.clear();
    EXPECT_TRUE(runBalance(def, errors).empty());
    EXPECT_EQ(errors.size(), 4u) << "every run that could not start is named";
    std::filesystem::remove_all(def.scratchDir);
}

// The plot is read back from its PNG: each level's bar stands as high as its win rate, its dot
// at its mean stars, and a level nobody played has neither.
TEST(Balance, PlotDrawsEachLevelsWinRateAndStarsToScale) {
    constexpr int WIDTH = 800, HEIGHT = 600;
    // The plot's own layout repeated here, to be changed together with it. The plot is 600 - 170 =
    // 430 pixels high and each of the four slots is (800 - 180) / 4 = 155 wide.
    constexpr float LEFT = 90, BOTTOM = 80, PLOT_HEIGHT = HEIGHT - 170.0f, SLOT = (WIDTH - 180.0f) / 4;
    const uint8_t winBar[3] = {70, 130, 200}, starDot[3] = {226, 110, 20};
    struct Level {
        int runs;
        double winRate, meanStars;
    };
    // Level 3 was played and always lost, so it has a dot but no bar; level 4 has no runs and so
    // neither.
    const Level cases[] = {{3, 1.0, 3.0}, {2, 0.5, 1.5}, {3, 0.0, 0.0}, {0, 0.0, 0.0}};
    std::vector<LevelBalance> levels;
    for (const Level& c : cases)
        levels.push_back({static_cast<int>(levels.size()) + 1, c.runs, c.winRate, c.meanStars, 30, 0});

    ve::FileUtils::getInstance().setSearchPaths({VELMORA_TEST_ASSET_DIR});
    const std::string png =
        (std::filesystem::temp_directory_path() / ("velmora-plot-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(writeBalancePlot(levels, "Level balance", png, WIDTH, HEIGHT));
    ve::PixelBuffer pixels;
    std::string error;
    ASSERT_TRUE(ve::PngDecoder::decodeFile(png, pixels, error)) << error;
    // The pixels are in memory by now, so the file can go before a failed size check ends the
    // test.
    std::filesystem::remove(png);
    ASSERT_EQ(pixels.width, WIDTH);
    ASSERT_EQ(pixels.height, HEIGHT);
    auto is = [&](int x, int y, const uint8_t* rgb) {
        // Four bytes a pixel, rows from the top; alpha is not compared.
        const uint8_t* p = &pixels.rgba[(static_cast<size_t>(y) * WIDTH + x) * 4];
        return p[0] == rgb[0] && p[1] == rgb[1] && p[2] == rgb[2];
    };
    for (size_t i = 0; i < levels.size(); ++i) {
        // A column through the bar, clear of the dot in the slot's middle.
        const int barX = static_cast<int>(LEFT + SLOT * (i + 0.3f));
        // Counting the whole column measures the bar's height: 430 pixels for level 1, 215 for
        // level 2 and none for the others.
        int barPixels = 0;
        for (int y = 0; y < HEIGHT; ++y) barPixels += is(barX, y, winBar) ? 1 : 0;
        EXPECT_NEAR(barPixels, PLOT_HEIGHT * cases[i].winRate, 2.0) << "level " << i + 1;

        const int dotX = static_cast<int>(LEFT + SLOT * (i + 0.5f));
        // Picture rows count downwards, hence the subtraction from HEIGHT. Level 2's 1.5 stars
        // give 600 - (80 + 215) = 305, and no stars give row 520.
        const int dotY = static_cast<int>(HEIGHT - (BOTTOM + PLOT_HEIGHT * cases[i].meanStars / 3.0));
        EXPECT_EQ(is(dotX, std::clamp(dotY, 0, HEIGHT - 1), starDot), cases[i].runs > 0) << "level " << i + 1;
    }
}

}  // namespace
