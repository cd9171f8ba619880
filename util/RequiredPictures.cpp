#include "util/RequiredPictures.h"

#include "util/SingletonSlot.h"

namespace {

/// A run of numbered frames: prefix + n + ".png" for n in [first, last].
struct FrameRun {
    const char* prefix;
    int first, last;
};
/// The player's own animations: running, jumping, dying.
constexpr FrameRun PLAYER_FRAMES[] = {{"Run_00", 0, 7}, {"Jump_00", 0, 5}, {"Die_00", 0, 9}};

std::string bareName(const std::string& fileOrPath) {
    const std::size_t slash = fileOrPath.find_last_of('/');
    return slash == std::string::npos ? fileOrPath : fileOrPath.substr(slash + 1);
}

}  // namespace

RequiredPictures& RequiredPictures::getInstance() {
    return *SingletonSlot<RequiredPictures>::get([] { return new RequiredPictures(); });
}

RequiredPictures::RequiredPictures() {
    for (const FrameRun& run : PLAYER_FRAMES) {
        for (int n = run.first; n <= run.last; ++n) names_.insert(run.prefix + std::to_string(n) + ".png");
    }
}

void RequiredPictures::mark(const std::string& file) {
    if (!file.empty()) names_.insert(bareName(file));
}

bool RequiredPictures::isRequired(const std::string& fileOrPath) const {
    return names_.count(bareName(fileOrPath)) > 0;
}
