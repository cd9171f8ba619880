#pragma once
// Intrusive reference counting shared by every engine object.

namespace ve {

/// Base of every reference-counted engine object. A new object starts with one reference;
/// autorelease() hands that reference to the current pool, which releases it at the end of the frame.
class Ref {
public:
    virtual ~Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    /// Adds one reference.
    void retain();
    /// Drops one reference; the object deletes itself when none is left.
    void release();
    /// Queues one release for the end of the current frame; returns this.
    Ref* autorelease();
    /// The number of references held.
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

/// The usual create pattern: construct, init(args...), autorelease. Null when init fails.
template <class T, class... Args>
T* createObject(Args&&... args) {
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

/// Points slot at value, holding one reference to it and dropping the one held on the old object.
/// Retains before releasing, so assigning the object already held (or null) is safe.
template <class T>
void assignRetained(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace ve
