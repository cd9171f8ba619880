#pragma once
// A question the desktop host puts to the player (a purchase to confirm, leaving the game).
#include <functional>
#include <string>
#include <vector>

/// What is asked. The first answer is the one that goes ahead; the last is the one the back key
/// gives (cancel, no).
struct HostQuestion {
    std::string title;
    std::string message;
    std::vector<std::string> answers;
};

/// Puts a question to the player without stopping the game, and calls answer exactly once with the
/// index of the chosen answer, or -1 when it could not be asked or went away unanswered.
using AskFunction = std::function<void(const HostQuestion& question, std::function<void(int)> answer)>;
