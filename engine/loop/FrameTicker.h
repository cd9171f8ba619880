#pragma once
// A per-frame call on the main thread that belongs to no scene, so scene changes do not stop it.
#include <functional>

namespace ve {

class Node;

/// Runs a function once per frame through the director's scheduler, from attach() until detach()
/// or destruction. Not copyable.
class FrameTicker {
public:
    explicit FrameTicker(std::function<void(float dt)> tick);
    ~FrameTicker();
    FrameTicker(const FrameTicker&) = delete;
    FrameTicker& operator=(const FrameTicker&) = delete;

    /// Starts ticking on the current director (again from scratch when called twice, e.g. after the
    /// director was made anew).
    void attach();
    void detach();
    bool isAttached() const { return anchor_ != nullptr; }

private:
    std::function<void(float)> tick_;
    ve::Node* anchor_ = nullptr;
};

}  // namespace ve
