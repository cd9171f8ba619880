#pragma once
// One call that returns the engine's shared state to that of a new process.

namespace ve {

/// Ends the director (and the running scenes with it), closes the key-value store, empties the
/// sprite-frame and animation caches, stops and resets the audio, puts FileUtils back to its defaults and
/// removes the log sink, switching the developer logs off. For tests and for whatever restarts the
/// engine within one process; the application's name is kept.
void resetEngineState();

}  // namespace ve
