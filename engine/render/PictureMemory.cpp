/*
 * Keeps running sums of decoded and copied bytes beside a map of copies, each with its last use
 * and a callback that frees it. Admitting pixels and adding a copy both go through makeRoom, which
 * picks what to drop by last use and leaves the removal to dropEntry.
 */
#include "engine/render/PictureMemory.h"
#include "engine/base/ResetRegistry.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace ve {

namespace {

std::unique_ptr<PictureMemory>& slot() {
    static std::unique_ptr<PictureMemory> instance;
    return instance;
}

}  // namespace

PictureMemory& PictureMemory::getInstance() {
    static const ResetRegistration reset(
        "engine: picture memory", RESET_SERVICES, [] { resetInstance(); }, [] { return madeOrNone(slot().get()); });
    if (!slot()) slot() = std::make_unique<PictureMemory>();
    return *slot();
}

void PictureMemory::resetInstance() { slot().reset(); }

bool PictureMemory::admitDecoded(std::size_t bytes) {
    // The size is tested first so that a request larger than the whole budget fails before
    // makeRoom drops copies for nothing.
    if (bytes > budget_ || !makeRoom(bytes)) return false;
    decoded_ += bytes;
    notePeak();
    return true;
}

void PictureMemory::releaseDecoded(std::size_t bytes) { decoded_ -= std::min(decoded_, bytes); }

PictureMemory::CopyId PictureMemory::addCopy(std::size_t bytes, CopyTag tag, std::function<void()> drop, bool drawn) {
    makeRoom(bytes);  // when even that is not enough, the frame needs it: counted all the same
    const CopyId id = nextId_++;
    // In frame 5 a drawn copy gets 10 and one made ahead 9, which ranks it after copies last drawn
    // in frame 4 (8) yet leaves it droppable at once.
    entries_.emplace(id, Entry{bytes, tag, drawn ? 2 * frame_ : 2 * frame_ - 1, std::move(drop)});
    copies_ += bytes;
    notePeak();
    return id;
}

void PictureMemory::touch(CopyId id) {
    auto it = entries_.find(id);
    if (it != entries_.end()) it->second.lastUse = 2 * frame_;
}

void PictureMemory::removeCopy(CopyId id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    copies_ -= std::min(copies_, it->second.bytes);
    entries_.erase(it);
}

void PictureMemory::dropOtherScales(unsigned owner, float keep, float alsoKeep) {
    std::vector<CopyId> doomed;
    for (const auto& [id, entry] : entries_)
        if (entry.tag.owner == owner && entry.tag.scale != keep && entry.tag.scale != alsoKeep) doomed.push_back(id);
    // Dropping erases from the map, which would invalidate the iterator of the loop above, so the
    // ids are gathered first.
    for (CopyId id : doomed) dropEntry(entries_.find(id));
}

bool PictureMemory::makeRoom(std::size_t bytes) {
    while (getUsed() + bytes > budget_) {
        // The oldest use first, and of those the copy made first (ids only grow).
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            const Entry& entry = it->second;
            if (entry.lastUse >= 2 * frame_) continue;
            if (oldest == entries_.end() || entry.lastUse < oldest->second.lastUse ||
                (entry.lastUse == oldest->second.lastUse && it->first < oldest->first))
                oldest = it;
        }
        // Copies dropped before this point stay dropped, even though the request still does not
        // fit.
        if (oldest == entries_.end()) return false;
        dropEntry(oldest);
    }
    return true;
}

void PictureMemory::dropEntry(std::unordered_map<CopyId, Entry>::iterator it) {
    // The callback is moved out because erasing destroys the entry; it runs last, when the sums
    // and the map already leave the copy out.
    std::function<void()> drop = std::move(it->second.drop);
    copies_ -= std::min(copies_, it->second.bytes);
    entries_.erase(it);
    if (drop) drop();
}

void PictureMemory::notePeak() { peak_ = std::max(peak_, getUsed()); }

}  // namespace ve
