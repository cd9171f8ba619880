#pragma once
// Frame animations built once from numbered picture files and kept in the animation cache.
#include <string>

namespace ve {
class Animation;
}

/// The animation cached under name, or a new one of count frames, frame k being the picture
/// prefix + (start + k) + ".png" ("Run_00" + 3 gives "Run_003.png"), delay seconds each, played once
/// per cycle, stored under name. A cached animation is reused whatever prefix is passed later.
ve::Animation* numberedAnimation(const std::string& name, const std::string& prefix, int count, float delay, int start);
