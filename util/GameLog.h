#pragma once
// The game's developer log lines: the platform log at debug priority under the game's tag.
#include "engine/Log.h"

/// The tag of every game line.
constexpr const char* GAME_LOG_TAG = "Kovra";

/// printf-style debug line.
#define GAME_LOG(...) ve::platformLog(ve::LogPriority::DEBUG, GAME_LOG_TAG, __VA_ARGS__)
/// "******** Enter: <signature of the calling function>".
#define GAME_LOG_ENTER() GAME_LOG("******** Enter: %s", __PRETTY_FUNCTION__)

/// "******** Enter: <signature>" under the game's tag, the signature written out by the caller.
inline void logEnter(const char* signature) { GAME_LOG("******** Enter: %s", signature); }
