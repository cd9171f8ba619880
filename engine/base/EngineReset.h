#pragma once
// One call that returns the engine's shared state to that of a new process.

namespace ve {

/// Ends the director (and the running scenes with it), closes the key-value store, empties the
/// sprite-frame and animation caches, stops and resets the audio, forgets the fonts found damaged,
/// puts FileUtils back to its defaults and removes the log sink, switching the developer logs off.
/// Open fonts and the renderer's texture bookkeeping stay: they follow live objects. For tests and
/// for whatever restarts the engine within one process; the application's name is kept.
void resetEngineState();

}  // namespace ve
