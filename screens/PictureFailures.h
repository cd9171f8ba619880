#pragma once
// What the game does with a picture it cannot load: one it cannot be played without (see
// util/RequiredPictures) stops the run with a clear message, never a frozen screen; any other is
// named once on stderr and left out.
#include <string>
#include <unordered_set>

#include "engine/loop/FrameTicker.h"

namespace ve {
class Scene;
}

/// The handler of failed picture loads (see above).
class PictureFailures {
public:
    static PictureFailures& getInstance();
    PictureFailures();
    ~PictureFailures();
    PictureFailures(const PictureFailures&) = delete;
    PictureFailures& operator=(const PictureFailures&) = delete;

    /// Becomes the texture caches' failure observer.
    void install();
    /// A picture could not be loaded (file as asked for, reason as the cache gave it).
    void onFailure(const std::string& file, const std::string& reason);
    /// True once a required picture stopped the run (the program then ends with code 1).
    bool hasStoppedTheRun() const { return stopped_; }

private:
    /// Says why on stderr, then ends at once (headless) or shows the message until a key or click.
    void stopTheRun(const std::string& message);
    /// Each frame after the stop: the message stays in front, whatever screen asked to follow.
    void keepMessageInFront();

    std::unordered_set<std::string> named_;
    bool stopped_ = false;
    ve::Scene* message_ = nullptr;  ///< retained
    ve::FrameTicker ticker_;
};
