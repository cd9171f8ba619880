/*
 * Formats runs as CSV text, one row each in the order given, with the seed from the run and the
 * other columns from its result.
 */
#include "app/balance/BalanceRun.h"

#include <cstdio>

std::string balanceCsv(const std::vector<BalanceRun>& runs) {
    std::string csv = "level,seed,result,stars,seconds,coins,health_left,times_hit\n";
    char row[160];
    for (const BalanceRun& run : runs) {
        const AutoPlayer::Result& r = run.result;
        std::snprintf(row, sizeof row, "%d,%d,%s,%d,%.1f,%d,%d,%d\n", r.level, run.seed, r.won ? "won" : "lost",
                      r.stars, r.seconds, r.coins, r.healthLeft, r.timesHit);
        csv += row;
    }
    return csv;
}
