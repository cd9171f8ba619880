#pragma once
#include <vector>

namespace ve {
class Ref;

/// Holds references handed over by Ref::autorelease() until drain() releases them (once per frame).
class AutoreleasePool {
public:
    /// The process-wide pool the director drains at the end of every frame.
    static AutoreleasePool& current();

    /// Takes over one reference to object, released at the next drain (null is ignored).
    void addObject(Ref* object);
    /// Releases every object added since the last drain. Objects added while draining wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace ve
