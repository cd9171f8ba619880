#pragma once
// The game's developer log lines: the platform log at debug priority under the game's tag.
#include <string>

#include "engine/base/Log.h"

/// The tag of every game line.
constexpr const char* GAME_LOG_TAG = "Kovra";

/// printf-style debug line under the game's tag.
#define GAME_LOG(...) ve::platformLog(ve::LogPriority::DEBUG, GAME_LOG_TAG, __VA_ARGS__)

/// "******** Enter: <signature>", the line an operation writes when it starts; the caller writes
/// its own signature out (e.g. "void EnemyWaves::loadLevelInfo()").
inline void logEnter(const char* signature) { GAME_LOG("******** Enter: %s", signature); }

/// "virtual Name::~Name()": the signature a table-driven class's destructor logs under its name.
inline std::string destructorSignature(const char* className) {
    return std::string("virtual ") + className + "::~" + className + "()";
}
