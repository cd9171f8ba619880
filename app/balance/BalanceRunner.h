#pragma once
// Plays every level with the built-in player, one child process a run, on every core.
#include <string>
#include <vector>

#include "app/balance/BalanceRun.h"

/// How the balance runs are made.
struct BalanceRunnerDef {
    /// The game's executable (each run is "EXE --headless --level L --autoplay --seed S --data-dir D").
    std::string executable;
    /// Passed on as --assets when not empty.
    std::string assetsDir;
    /// A fresh data folder per run is made below this one and removed afterwards.
    std::string scratchDir;
    /// The levels played, first to last.
    int firstLevel = 1;
    int lastLevel = 100;
    int seeds = 3;
    /// Runs at the same time; 0 for one a core.
    int workers = 0;
    /// A run that has not ended after this long is stopped and counted as not finished.
    int secondsPerRun = 300;
};

/// Plays every level from first to last for seeds 1 to seeds. Runs come back ordered by level, then seed; a run whose
/// child printed no result line is left out and named in errors.
std::vector<BalanceRun> runBalance(const BalanceRunnerDef& def, std::vector<std::string>& errors);
