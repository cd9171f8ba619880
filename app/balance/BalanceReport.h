#pragma once
// The level balance report: every level played by the built-in player, written up in a folder.
#include <string>

/// Where the report goes and how it is made.
struct BalanceReportDef {
    /// The folder for balance.csv, balance.md and balance.png (made when missing).
    std::string dir;
    int seeds = 3;
    /// The game's executable that plays each run.
    std::string executable;
    /// Passed on to each run as --assets when not empty.
    std::string assetsDir;
};

/// Plays every level for every seed on all cores, writes the three files and prints one line
/// saying where they are. Returns the exit code: 0 when every run ended with a result and every
/// file was written, 1 otherwise (with the reasons on stderr).
int runBalanceReport(const BalanceReportDef& def);
