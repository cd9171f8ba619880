/*
 * Makes the whole balance report: plays the games through runBalance, sums the runs up by level
 * and writes a table, a text and a picture into one folder. A failed run or file is reported on
 * stderr and remembered but does not stop the rest, so what can be written still is. Only a folder
 * that cannot be made ends the work early.
 */
#include "app/balance/BalanceReport.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/balance/BalancePlot.h"
#include "app/balance/BalanceRunner.h"
#include "app/balance/BalanceSummary.h"
#include "data/GameTables.h"

namespace {
constexpr int PLOT_WIDTH = 1600, PLOT_HEIGHT = 700;

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffered text, so a write that fails late, as on a full disk, shows in
    // the stream state tested next. A file that never opened fails the same test.
    file.close();
    if (file) return true;
    std::fprintf(stderr, "velmora: cannot write %s\n", path.c_str());
    return false;
}
}  // namespace

int runBalanceReport(const BalanceReportDef& def) {
    std::error_code error;
    std::filesystem::create_directories(def.dir, error);
    // The folder itself is tested and not the error code, so one that was already there will do.
    if (!std::filesystem::is_directory(def.dir)) {
        std::fprintf(stderr, "velmora: cannot make the balance folder %s\n", def.dir.c_str());
        return 1;
    }
    BalanceRunnerDef runner;
    runner.executable = def.executable;
    runner.assetsDir = def.assetsDir;
    runner.lastLevel = LEVEL_COUNT;
    runner.seeds = def.seeds;
    // The process id keeps two reports running at the same time out of each other's scratch
    // folders.
    runner.scratchDir =
        (std::filesystem::temp_directory_path() / ("velmora-balance-" + std::to_string(getpid()))).string();
    std::vector<std::string> failures;
    const std::vector<BalanceRun> runs = runBalance(runner, failures);
    std::filesystem::remove_all(runner.scratchDir, error);
    for (const std::string& failure : failures) std::fprintf(stderr, "velmora: balance run %s\n", failure.c_str());

    const std::vector<LevelBalance> levels = balanceByLevel(runs, LEVEL_COUNT);
    const std::string base = (std::filesystem::path(def.dir) / "balance").string();
    bool written = writeText(base + ".csv", balanceCsv(runs));
    // writeText stands left of the && so that this file is written even when the CSV failed; the
    // other way round it would be skipped.
    written = writeText(base + ".md", balanceMarkdown(levels, def.seeds)) && written;
    const std::string title = "Velmora level balance: " + std::to_string(def.seeds) + " seeds a level";
    if (!writeBalancePlot(levels, title, base + ".png", PLOT_WIDTH, PLOT_HEIGHT)) {
        std::fprintf(stderr, "velmora: cannot draw %s.png\n", base.c_str());
        written = false;
    }
    int wins = 0;
    for (const BalanceRun& run : runs) wins += run.result.won ? 1 : 0;
    std::printf("balance: %d of %zu runs won; report in %s\n", wins, runs.size(), def.dir.c_str());
    // Lost games do not count against the report; only runs without a result and unwritten files
    // give 1.
    return written && failures.empty() ? 0 : 1;
}
