#pragma once
// Shows the notice queue on whatever screen is up, one notice at a time: a pop-up on a menu
// screen, a note that does not stop play in a level. A notice whose screen goes before the player
// saw it to its end is shown again on the next one.
#include <optional>

#include "engine/base/ResetRegistry.h"
#include "engine/loop/FrameTicker.h"
#include "util/NoticeQueue.h"

namespace ve {
class Node;
}

/// The shower (see above); also turns what the store has to tell into notices.
class NoticeShower {
public:
    /// Notices are drawn above everything else on their screen.
    static constexpr int NOTICE_Z = 1000;
    /// It holds a frame ticker on the director: reset while the director is there.
    static constexpr ve::ResetStage RESET_STAGE = ve::RESET_BEFORE_SCENES;

    static NoticeShower& getInstance();
    NoticeShower();
    ~NoticeShower();
    NoticeShower(const NoticeShower&) = delete;
    NoticeShower& operator=(const NoticeShower&) = delete;

    /// Looks at the queue every frame from now on, on the running scene.
    void install();
    /// Queues the shared store's open-time notice (once per open; opens the store when it is not
    /// yet) and each change in whether its writes work (the disk filled up, or has room again).
    void collectStoreNotices();
    /// Shows the notice in hand, else the oldest queued one, on screen when none is showing.
    void showOn(ve::Node* screen);
    /// The node showing a notice now, or null.
    ve::Node* getShown() const { return shown_; }

private:
    void tick();
    /// Lets go of a shown notice that is done (forgotten) or whose screen went (kept, to show again).
    void checkShown();
    void forgetShown();

    ve::FrameTicker ticker_;
    std::optional<Notice> current_;
    ve::Node* shown_ = nullptr;  ///< retained while held
    bool shownWasRunning_ = false;
};
