#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/RefMap.h"

namespace ve {

class SpriteFrame;

/// Named sprite frames, filled from sprite-sheet property lists: a "frames" dictionary of
/// frame name -> {frame or textureRect "{{x,y},{w,h}}", offset, rotated, sourceSize} and a
/// "metadata" dictionary whose "textureFileName" (or "realTextureFileName") names the picture.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    /// Reads a sheet; a missing or malformed file adds nothing (debug log line).
    void addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// Null when no frame has this name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeAll();

private:
    SpriteFrameCache() = default;
    RefMap<SpriteFrame> frames_;
    std::unordered_map<std::string, std::unordered_set<std::string>> framesOfFile_;
};

}  // namespace ve
