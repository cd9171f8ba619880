#pragma once
// Plays a replay file back: the recorded events reach the game at their frames, the player's own do not.
#include <ctime>
#include <string>

#include "app/replay/ReplayLog.h"

namespace ve {
class Application;
}

/// Feeds a recorded run back into the app tick for tick. While it plays, live input, focus
/// changes and host answers are dropped. A recorded span in the background is played as one: its
/// ticks pass without steps and the input recorded in it is dropped, as it is live. Not copyable.
class ReplayPlayer {
public:
    ReplayPlayer() = default;
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    /// Reads and checks the file. False with the reason ("FILE: line N: ...") when it cannot be used.
    bool load(const std::string& path, std::string& error);
    const ReplayLog& getLog() const { return log_; }
    /// The ticks to run: the recorded run's length, or up to the last whole event when the file
    /// was cut short.
    unsigned getFrameCount() const;
    /// Starts feeding the recorded events into the app and blocks the live ones.
    void attach(ve::Application& app);
    /// Stops feeding and lets live input through again; call before the app goes.
    void detach();

private:
    void feed(unsigned tick);
    std::time_t nextClock();

    ReplayLog log_;
    size_t next_ = 0;       ///< the first event not yet fed
    size_t nextClock_ = 0;  ///< the first clock read not yet answered
    long long lastClock_ = 0;
    ve::Application* app_ = nullptr;
};
