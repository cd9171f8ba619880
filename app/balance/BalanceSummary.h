#pragma once
// What the balance runs say, level by level and range by range.
#include <string>
#include <vector>

#include "app/balance/BalanceRun.h"

/// Every run of one level put together.
struct LevelBalance {
    int level = 0;
    int runs = 0;
    double winRate = 0;    ///< 0 to 1
    double meanStars = 0;  ///< over all runs; a lost run counts 0 stars
    double meanSeconds = 0;
    double meanTimesHit = 0;
};

/// One entry a level from 1 to levelCount, in order; a level with no run has runs == 0.
std::vector<LevelBalance> balanceByLevel(const std::vector<BalanceRun>& runs, int levelCount);

/// A level that stands out from its neighbours (up to three on either side): its win rate differs
/// from their median by at least half, or its mean stars by at least one and a half.
struct BalanceOutlier {
    int level = 0;
    std::string reason;  ///< e.g. "win rate 0% against 100% around it"
};
std::vector<BalanceOutlier> balanceOutliers(const std::vector<LevelBalance>& levels);

/// The report: a table by range of ten levels (win rate, mean stars, mean time, mean times hit) and
/// the levels that stand out.
std::string balanceMarkdown(const std::vector<LevelBalance>& levels, int seeds);
