#pragma once
// The one budget of picture memory: decoded pixels and the renderer's copies of them together.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace ve {

/// Counts every byte of picture memory against one budget. Decoded pixels are the pictures
/// themselves (or, once let go, their files); a renderer's copy (a picture resampled to the window,
/// a tile of one, the scenery at a size of its own) can always be made again from them, so past the
/// budget the copies drawn least recently are dropped first. A copy made ahead and not drawn yet
/// counts as older than every copy drawn in the frame it was made in, and only what the current
/// frame has drawn is never dropped. A decode that would not fit even with every droppable copy
/// gone is refused.
class PictureMemory {
public:
    /// All picture memory of the process: 512 MiB.
    static constexpr std::size_t DEFAULT_BUDGET = std::size_t{512} << 20;
    using CopyId = std::uint64_t;
    /// What a copy is, so a change of scale can drop those made for the old one.
    struct CopyTag {
        unsigned owner = 0;  ///< the renderer that made it (its generation)
        float scale = 0;     ///< the scale it was made at (0: a part resampled to its quad)
    };

    static PictureMemory& getInstance();
    /// Back to a new process's state (every count zero, the default budget). Copies still
    /// registered are forgotten, not dropped: their owners are gone with the engine.
    static void resetInstance();

    void setBudget(std::size_t bytes) { budget_ = bytes; }
    std::size_t getBudget() const { return budget_; }
    /// Bytes counted now, and the most ever counted at once since the start (or the last reset).
    std::size_t getUsed() const { return decoded_ + copies_; }
    std::size_t getPeak() const { return peak_; }
    std::size_t getDecodedBytes() const { return decoded_; }
    std::size_t getCopyBytes() const { return copies_; }

    /// Decoded pixels about to be kept: makes room by dropping copies and counts them; false
    /// (nothing counted) when they cannot fit.
    bool admitDecoded(std::size_t bytes);
    void releaseDecoded(std::size_t bytes);

    /// A renderer copy about to be made: drops the least recently drawn copies (never one drawn in
    /// the current frame) until it fits, then counts it, as drawn now or as made ahead (not drawn
    /// yet). drop is called if it is dropped later; it must free the copy and must not call back
    /// into this ledger.
    CopyId addCopy(std::size_t bytes, CopyTag tag, std::function<void()> drop, bool drawn = true);
    /// Whether a copy of bytes may be made ahead of its first draw: all picture memory then stays
    /// within half the budget, so what is made ahead never pushes out what is drawn.
    bool hasRoomAheadFor(std::size_t bytes) const { return getUsed() + bytes <= budget_ / 2; }
    /// The copy was drawn in the current frame.
    void touch(CopyId id);
    /// The copy's owner freed it itself.
    void removeCopy(CopyId id);
    /// Drops the copies of this renderer made at a scale other than these two (a window resized).
    void dropOtherScales(unsigned owner, float keep, float alsoKeep);
    /// A new frame begins: copies drawn from now on count as the most recent.
    void nextFrame() { ++frame_; }
    std::size_t copyCount() const { return entries_.size(); }
    /// Pictures decoded again from their files after their pixels were let go.
    void noteDecodedAgain() { ++decodedAgain_; }
    std::size_t getDecodedAgainCount() const { return decodedAgain_; }

private:
    struct Entry {
        std::size_t bytes;
        CopyTag tag;
        std::uint64_t lastUse;  ///< 2 × the frame last drawn in, or 2 × the frame made in − 1
        std::function<void()> drop;
    };
    /// Drops least recently drawn copies until bytes more fit; false when they cannot.
    bool makeRoom(std::size_t bytes);
    void dropEntry(std::unordered_map<CopyId, Entry>::iterator it);
    void notePeak();

    std::size_t budget_ = DEFAULT_BUDGET;
    std::size_t decoded_ = 0, copies_ = 0, peak_ = 0;
    std::uint64_t frame_ = 1;
    std::size_t decodedAgain_ = 0;
    CopyId nextId_ = 1;
    std::unordered_map<CopyId, Entry> entries_;
};

}  // namespace ve
