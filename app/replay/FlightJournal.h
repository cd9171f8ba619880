#pragma once
// A run's replay text kept in memory as it grows, readable by a crash handler at any moment.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

/// Whole lines appended on one thread; a crash handler may write out what is there at any time
/// without allocating or locking. The text never moves once kept: it grows in fixed blocks.
/// Stops keeping lines at its capacity (and says so once it is full). Not copyable.
class FlightJournal {
public:
    /// Keeps up to capacity bytes.
    explicit FlightJournal(size_t capacity);
    ~FlightJournal();
    FlightJournal(const FlightJournal&) = delete;
    FlightJournal& operator=(const FlightJournal&) = delete;

    /// Appends text (whole lines); false, keeping nothing of it, when it would not fit.
    bool append(const std::string& text);
    /// The bytes kept so far.
    size_t size() const { return size_.load(std::memory_order_acquire); }
    bool isFull() const { return full_; }
    /// Writes everything kept to the file descriptor. Async-signal-safe. False when a write fails.
    bool writeTo(int fd) const;
    /// Everything kept, as one text (not for a signal handler).
    std::string text() const;

    static constexpr size_t BLOCK_BYTES = 64 * 1024;

private:
    size_t capacity_;
    size_t blockCount_;
    std::unique_ptr<std::atomic<char*>[]> blocks_;
    std::atomic<size_t> size_{0};
    bool full_ = false;
};
