#pragma once
// The one place that returns all of the game's shared state to that of a new process.

/// Installs a recording host, ends the engine's shared state (ve::resetEngineState: the director
/// and its scenes first), finishes and forgets the profile writer's work, deletes every game
/// singleton (profile and its saved form, level model, game utilities, coin rows, body definitions,
/// resource loader, host bridge helpers) so that each is made afresh on next use, clears the game's
/// function-level statics (launch options, the game scene's test hooks, the autoplayer's failed
/// start, an injected clock) and names the game again. The test harness calls it when it starts
/// and when it ends, so every fixture starts from here.
void resetGameState();
