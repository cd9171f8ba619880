#pragma once
// The developer log lines the entities write.
#include "engine/Log.h"

/// "******** Enter: <signature>" to the platform log under the game's tag.
inline void logEnter(const char* signature) {
    ve::platformLog(ve::LogPriority::DEBUG, "Kovra", "******** Enter: %s", signature);
}
