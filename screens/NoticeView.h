#pragma once
// What the notice shower asks of whatever shows a notice: whether the player is done with it.

/// A node that shows one notice (a pop-up or a note in a level).
class NoticeView {
public:
    virtual ~NoticeView() = default;
    /// True once the notice has been seen to its end (answered, or its time is up).
    virtual bool isNoticeDone() const = 0;
};
