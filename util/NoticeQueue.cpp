/*
 * Keeps notices first in, first out: post() appends at the back, while front() and take() both
 * work on the head, so a caller can look before it removes.
 */
#include "util/NoticeQueue.h"

#include <utility>

#include "util/SingletonSlot.h"

NoticeQueue& NoticeQueue::getInstance() {
    return *SingletonSlot<NoticeQueue>::get([] { return new NoticeQueue(); });
}

void NoticeQueue::post(Notice notice) {
    if (notice.title.empty()) return;
    notices_.push_back(std::move(notice));
}

std::optional<Notice> NoticeQueue::take() {
    if (notices_.empty()) return std::nullopt;
    Notice notice = std::move(notices_.front());
    notices_.pop_front();
    return notice;
}

const Notice* NoticeQueue::front() const { return notices_.empty() ? nullptr : &notices_.front(); }
