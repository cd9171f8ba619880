#pragma once
// SIGTERM and SIGINT end the run as closing the window does: the loop stops at its next turn and
// the game saves as on quitting.

namespace ve {

/// Catches SIGTERM and SIGINT from now on (a second one of them ends the process at once, should
/// the first not be answered). Call again after anything that may have put its own handlers in.
void catchQuitSignals();
/// Puts back what handled them before catchQuitSignals.
void releaseQuitSignals();
/// Whether one of them has arrived since catchQuitSignals.
bool isQuitRequested();

}  // namespace ve
