/*
 * Collects references in a process-wide list and gives each back with one release when drained.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace ve {

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    static const ResetRegistration reset(
        "engine: autorelease pool", RESET_SERVICES, [] { pool.drain(); }, [] { return std::to_string(pool.size()); });
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    if (object) objects_.push_back(object);
}

void AutoreleasePool::drain() {
    // Swap first: releases may delete objects whose destructors autorelease others; those wait.
    std::vector<Ref*> draining;
    draining.swap(objects_);
    // An object added twice is in the list twice and is released twice, matching the two
    // references handed over.
    for (Ref* object : draining) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace ve
