#pragma once
// One call that returns the engine's shared state to that of a new process.

namespace ve {

/// Runs every registered reset (engine/base/ResetRegistry.h): the director and its scenes first,
/// then the caches, the key-value store, the audio, the file lookup and the logs, and whatever the
/// layers above registered. Open fonts and the renderer's texture bookkeeping follow live
/// objects. For tests and for whatever restarts the engine within one process; the application's
/// name goes back to its default with the rest.
void resetEngineState();

}  // namespace ve
