/*
 * Forwards to the reset registry, which holds the registered resets.
 */
#include "engine/base/EngineReset.h"

#include "engine/base/ResetRegistry.h"

namespace ve {

void resetEngineState() { resetRegistered(); }

}  // namespace ve
