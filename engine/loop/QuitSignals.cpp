#include "engine/loop/QuitSignals.h"
#include "engine/base/ResetRegistry.h"

#include <csignal>

namespace ve {
namespace {

volatile std::sig_atomic_t quitRequested = 0;
constexpr int SIGNALS[] = {SIGTERM, SIGINT};
struct sigaction previous[2];
bool caught = false;
// A quit asked for by a signal belongs to the run that got it.
const ResetRegistration quitReset(
    "engine: quit asked by a signal", RESET_STATE, [] { quitRequested = 0; },
    [] { return std::to_string(static_cast<int>(quitRequested)); });

void onQuitSignal(int) { quitRequested = 1; }

}  // namespace

void catchQuitSignals() {
    // A signal that came already is kept when called again.
    if (!caught) quitRequested = 0;
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Once only: a second signal meets the default action and ends a game that did not stop.
    action.sa_flags = SA_RESETHAND;
    for (int i = 0; i < 2; ++i) sigaction(SIGNALS[i], &action, caught ? nullptr : &previous[i]);
    caught = true;
}

void releaseQuitSignals() {
    if (!caught) return;
    for (int i = 0; i < 2; ++i) sigaction(SIGNALS[i], &previous[i], nullptr);
    caught = false;
}

bool isQuitRequested() { return quitRequested != 0; }

}  // namespace ve
