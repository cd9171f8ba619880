#pragma once
// One run of the balance report: a level played once by the built-in player.
#include <string>
#include <vector>

#include "gameplay/AutoPlayer.h"

/// What one level played by the built-in player with one seed came to.
struct BalanceRun {
    int seed = 0;
    AutoPlayer::Result result;
};

/// The runs as CSV, a header line first: level,seed,result,stars,seconds,coins,health_left,times_hit.
std::string balanceCsv(const std::vector<BalanceRun>& runs);
