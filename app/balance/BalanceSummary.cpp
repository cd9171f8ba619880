/*
 * Turns balance runs into one record per level, finds the levels that differ sharply from those
 * near them, and puts both into a Markdown report. The records from balanceByLevel feed the other
 * two functions, and balanceMarkdown calls balanceOutliers itself. Totals turns a level's means
 * back into sums, so a range is weighted by runs, not by levels. A level without runs keeps its
 * place in the list but adds nothing to the figures.
 */
#include "app/balance/BalanceSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr int RANGE_SIZE = 10;
constexpr int NEIGHBOURS = 3;  // on either side
constexpr double WIN_RATE_GAP = 0.5;
constexpr double STARS_GAP = 1.5;

// Sums over several levels. A mean must be multiplied by its run count before adding: 3 stars over
// 1 run and 0 over 3 runs give 0.75, not 1.5.
struct Totals {
    int runs = 0, wins = 0;
    double stars = 0, seconds = 0, hits = 0;
    void add(const LevelBalance& level) {
        runs += level.runs;
        // The win count is recovered from the rate. Rounding matters because 2 wins of 3 are held
        // as 0.666..., and a product just under 2 would be cut to 1 by the cast alone.
        wins += static_cast<int>(std::lround(level.winRate * level.runs));
        stars += level.meanStars * level.runs;
        seconds += level.meanSeconds * level.runs;
        hits += level.meanTimesHit * level.runs;
    }
    double mean(double sum) const { return runs ? sum / runs : 0; }
};

/// The median, so that one odd level does not make its neighbours look odd too.
double median(std::vector<double> values) {
    // An empty list gives 0 here, since the middle index below needs at least one value.
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // An even count has two middle values and takes their mean: 0, 0.5, 1, 1 gives 0.75.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string percent(double rate) { return std::to_string(static_cast<int>(std::lround(rate * 100))) + "%"; }

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}
}  // namespace

std::vector<LevelBalance> balanceByLevel(const std::vector<BalanceRun>& runs, int levelCount) {
    // A negative count gives an empty list; cast directly to size_t it would become a huge size.
    std::vector<LevelBalance> levels(static_cast<size_t>(levelCount > 0 ? levelCount : 0));
    for (int i = 0; i < levelCount; ++i) levels[i].level = i + 1;
    std::vector<int> wins(levels.size(), 0);
    for (const BalanceRun& run : runs) {
        const AutoPlayer::Result& r = run.result;
        // Levels count from 1 and the vector from 0, so this check also guards the index below.
        if (r.level < 1 || r.level > levelCount) continue;
        LevelBalance& level = levels[r.level - 1];
        ++level.runs;
        wins[r.level - 1] += r.won ? 1 : 0;
        // The mean fields hold plain sums until the second loop divides them.
        level.meanStars += r.won ? r.stars : 0;
        level.meanSeconds += r.seconds;
        level.meanTimesHit += r.timesHit;
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        LevelBalance& level = levels[i];
        // Leaves the zeros in place, as dividing by no runs would give NaN.
        if (level.runs == 0) continue;
        level.winRate = static_cast<double>(wins[i]) / level.runs;
        level.meanStars /= level.runs;
        level.meanSeconds /= level.runs;
        level.meanTimesHit /= level.runs;
    }
    return levels;
}

std::vector<BalanceOutlier> balanceOutliers(const std::vector<LevelBalance>& levels) {
    std::vector<BalanceOutlier> outliers;
    const int count = static_cast<int>(levels.size());
    for (int i = 0; i < count; ++i) {
        if (levels[i].runs == 0) continue;
        std::vector<double> winRates, stars;
        // The window shrinks at both ends of the list: level 1 is compared with levels 2 to 4
        // only. Neighbours without runs are skipped, not replaced by ones further away.
        for (int j = i - NEIGHBOURS; j <= i + NEIGHBOURS; ++j) {
            if (j == i || j < 0 || j >= count || levels[j].runs == 0) continue;
            winRates.push_back(levels[j].winRate);
            stars.push_back(levels[j].meanStars);
        }
        // Both lists are filled together, so this covers the stars too.
        if (winRates.empty()) continue;
        const double winRate = median(winRates), meanStars = median(stars);
        if (std::fabs(levels[i].winRate - winRate) >= WIN_RATE_GAP) {
            outliers.push_back({levels[i].level, "win rate " + percent(levels[i].winRate) + " against " +
                                                     percent(winRate) + " around it"});
        } else if (std::fabs(levels[i].meanStars - meanStars) >= STARS_GAP) {
            outliers.push_back({levels[i].level, "mean stars " + fixed(levels[i].meanStars, 1) + " against " +
                                                     fixed(meanStars, 1) + " around it"});
        }
    }
    return outliers;
}

std::string balanceMarkdown(const std::vector<LevelBalance>& levels, int seeds) {
    Totals all;
    for (const LevelBalance& level : levels) all.add(level);
    std::string text = "# Level balance\n\nThe built-in player, " + std::to_string(seeds) + " seed" +
                       (seeds == 1 ? "" : "s") +
                       " a level, a fresh profile at full health each run: " + std::to_string(all.wins) + " of " +
                       std::to_string(all.runs) + " runs won.\n\n";
    text += "| levels | runs | win rate | mean stars | mean time (s) | mean times hit |\n";
    text += "|---|---|---|---|---|---|\n";
    for (size_t first = 0; first < levels.size(); first += RANGE_SIZE) {
        Totals range;
        // The last range may be short: with 25 levels the third starts at index 20 and ends at 24,
        // shown as 21-25.
        const size_t last = std::min(levels.size(), first + RANGE_SIZE) - 1;
        for (size_t i = first; i <= last; ++i) range.add(levels[i]);
        // Drops the row of an unplayed range and keeps the win rate below from dividing by zero.
        if (range.runs == 0) continue;
        text += "| " + std::to_string(levels[first].level) + "-" + std::to_string(levels[last].level) + " | " +
                std::to_string(range.runs) + " | " + percent(static_cast<double>(range.wins) / range.runs) + " | " +
                fixed(range.mean(range.stars), 2) + " | " + fixed(range.mean(range.seconds), 1) + " | " +
                fixed(range.mean(range.hits), 1) + " |\n";
    }
    const std::vector<BalanceOutlier> outliers = balanceOutliers(levels);
    text += "\n## Levels that stand out from their neighbours\n\n";
    if (outliers.empty()) text += "None.\n";
    for (const BalanceOutlier& outlier : outliers) {
        text += "- level " + std::to_string(outlier.level) + ": " + outlier.reason + "\n";
    }
    return text;
}
