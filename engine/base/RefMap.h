#pragma once
// Engine objects kept under names (the sprite-frame and animation caches).
#include <string>
#include <unordered_map>

namespace ve {

/// Names to objects, each retained while stored; replacing or removing one releases it.
/// The member functions need T complete, so use them where T's header is included.
template <class T>
class RefMap {
public:
    /// Stores object under name (null is ignored), releasing what was there.
    void insert(const std::string& name, T* object) {
        if (!object) return;
        object->retain();
        auto [it, inserted] = items_.try_emplace(name, object);
        if (inserted) return;
        it->second->release();
        it->second = object;
    }
    /// Null when nothing has this name.
    T* find(const std::string& name) const {
        auto it = items_.find(name);
        return it == items_.end() ? nullptr : it->second;
    }
    void erase(const std::string& name) {
        auto it = items_.find(name);
        if (it == items_.end()) return;
        T* object = it->second;
        items_.erase(it);
        object->release();
    }
    /// Releases everything; objects released may not call back into this map meanwhile.
    std::size_t size() const { return items_.size(); }
    void clear() {
        auto all = std::move(items_);
        items_.clear();
        for (auto& entry : all) entry.second->release();
    }

private:
    std::unordered_map<std::string, T*> items_;
};

}  // namespace ve
