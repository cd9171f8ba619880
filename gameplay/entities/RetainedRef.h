#pragma once
// Keeping an engine object alive for as long as a pending call-back may need it.
#include <memory>

#include "engine/base/Ref.h"

/// Takes one reference to ref and hands it back when the last copy of the result goes, so a
/// call-back that captures the result keeps ref valid until the call-back (or its action) is gone.
template <class T>
std::shared_ptr<T> retainShared(T* ref) {
    if (!ref) return nullptr;
    ref->retain();
    return std::shared_ptr<T>(ref, [](T* held) { held->release(); });
}
