#pragma once
// The one place that returns all of the game's shared state to that of a new process.

/// Runs every registered reset (engine/base/ResetRegistry.h): each singleton and static of the
/// engine, the host and the game registers its own where it is defined, when it is first made;
/// stage by stage, the host goes first (a recording host takes its place), then the director and
/// its scenes, the caches, the engine's services, and the plain shared values (the game's
/// singletons, the profile writer, launch options, injected hooks). Then names the game again.
/// The test harness calls it when it starts and when it ends, so every fixture starts from here.
void resetGameState();
