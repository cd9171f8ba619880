#pragma once
// Things the player must be told (the saved game cannot be written, a store set aside, the last run
// ended badly), queued by whoever finds them and shown, one at a time, on whatever screen is up.
#include <deque>
#include <functional>
#include <optional>
#include <string>

/// One notice: a title, the message, and a file the player may want to find ("" when none). An
/// empty title means there is nothing to tell.
struct Notice {
    std::string title;
    std::string message;
    std::string keptFile;
    /// A second button beside OK on a menu screen ("OPEN FOLDER"), and what it does; none when empty.
    std::string actionTitle = {};
    std::function<void()> action = {};
};

/// The queue of notices, main thread only. Posting never shows anything by itself: the screens'
/// notice shower (screens/NoticeShower) takes them in order, a pop-up on a menu screen and a note
/// that does not stop play in a level.
class NoticeQueue {
public:
    static NoticeQueue& getInstance();

    /// Queues a notice behind the others; one with an empty title is ignored.
    void post(Notice notice);
    /// The oldest notice, taken off the queue; none when it is empty.
    std::optional<Notice> take();
    /// The oldest notice, left on the queue; null when it is empty.
    const Notice* front() const;
    bool isEmpty() const { return notices_.empty(); }

private:
    std::deque<Notice> notices_;
};
