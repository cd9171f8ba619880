/*
 * Loads sprite sheets, property lists that cut one picture into named frames, and hands the frames
 * out by name. Loading reads the list, finds its picture, checks each rectangle in pixels and
 * converts it to points before the frame is stored. One table holds the frames of all sheets by
 * name; the other records which names each loaded sheet added, so that it can be skipped when
 * asked for again or removed as a whole.
 */
#include "engine/scene/SpriteFrameCache.h"
#include "engine/base/ResetRegistry.h"

#include <cstdlib>
#include <vector>

#include "engine/loop/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/base/Value.h"

namespace ve {

namespace {

/// The numbers of a "{{x,y},{w,h}}" or "{x,y}" string, in order; anything else is skipped.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // strtof leaves end at p when no number starts there, and the loop then steps over one
        // character. So "{{2,3},{40,50}}" gives 2, 3, 40, 50.
        if (end != p) {
            numbers.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

bool parseRect(const std::string& text, Rect& out) {
    auto n = numbersIn(text);
    if (n.size() != 4) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

Vec2 parseVec2(const std::string& text) {
    auto n = numbersIn(text);
    // Malformed or absent text gives zero, which frameFrom takes as no offset or no separate
    // source size.
    return n.size() == 2 ? Vec2(n[0], n[1]) : Vec2::ZERO;
}

/// The first key present: newer sheets and older ones name the same fields differently.
const Value& field(const ValueMap& dict, const char* key, const char* olderKey) {
    // The result refers into dict or to the shared null value, so dict must outlive it.
    auto it = dict.find(key);
    if (it == dict.end()) it = dict.find(olderKey);
    return it == dict.end() ? Value::Null : it->second;
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    // The slash is kept so a file name can be appended directly: "a/b/c.plist" gives "a/b/".
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string textureNameFor(const std::string& plist, const ValueMap& root) {
    const ValueMap& metadata = field(root, "metadata", "metadata").asValueMap();
    std::string name = field(metadata, "textureFileName", "realTextureFileName").asString();
    if (!name.empty()) return name;
    // Without a name in the metadata, the picture is taken to be named after the sheet:
    // "ui/menu.plist" gives "menu.png".
    std::string base = plist.substr(folderOf(plist).size());
    auto dot = base.find_last_of('.');
    return (dot == std::string::npos ? base : base.substr(0, dot)) + ".png";
}

/// The sheet's picture: in the folder the plist was found in first, else by bare name.
Texture2D* loadSheetTexture(const std::string& plist, const std::string& textureName) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    FileUtils& files = FileUtils::getInstance();
    std::string folder = folderOf(files.fullPathForFilename(plist));
    if (!folder.empty() && files.isFileExist(folder + textureName)) return cache->addImage(folder + textureName);
    return cache->addImage(textureName);
}

/// One frame of a sheet, or null when its rectangle is malformed or outside the picture.
SpriteFrame* frameFrom(const ValueMap& dict, Texture2D* texture, float scale) {
    Rect pixels;
    if (!parseRect(field(dict, "frame", "textureRect").asString(), pixels)) return nullptr;
    bool rotated = field(dict, "rotated", "textureRotated").asBool();
    // A rotated frame lists its upright size but lies turned in the sheet: one listed as 40 by 20
    // covers 20 by 40 pixels there. Only the bounds test uses the swapped sides; the frame keeps
    // the upright size.
    float w = rotated ? pixels.size.height : pixels.size.width;
    float h = rotated ? pixels.size.width : pixels.size.height;
    bool inside = pixels.origin.x >= 0 && pixels.origin.y >= 0 && w > 0 && h > 0 &&
                  pixels.origin.x + w <= texture->getPixelsWide() && pixels.origin.y + h <= texture->getPixelsHigh();
    if (!inside) return nullptr;
    Vec2 offset = parseVec2(field(dict, "offset", "spriteOffset").asString());
    Vec2 source = parseVec2(field(dict, "sourceSize", "spriteSourceSize").asString());
    Size original = source.x > 0 && source.y > 0 ? Size(source.x, source.y) : pixels.size;
    // At scale 2, a pixel rect at (20, 40) sized 60 by 80 becomes (10, 20) sized 30 by 40 in
    // points. Offset and original size are divided alike, so all three stay in one unit.
    Rect points(pixels.origin / scale, pixels.size * (1 / scale));
    return SpriteFrame::createWithTexture(texture, points, rotated, offset / scale, original * (1 / scale));
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    // Both objects are static, so the reset hooks are registered once, on first use, and can reach
    // the cache without capturing it.
    static SpriteFrameCache cache;
    static const ResetRegistration reset(
        "engine: sprite frame cache", RESET_CACHES, [] { cache.removeAll(); },
        [] { return std::to_string(cache.frames_.size()); });
    return cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // Sheets are told apart by the exact string passed in.
    if (isSpriteFramesWithFileLoaded(plist)) return;
    ValueMap root = FileUtils::getInstance().getValueMapFromFile(plist);
    const ValueMap& frames = field(root, "frames", "frames").asValueMap();
    if (frames.empty()) {
        engineLog("sprite sheet %s: missing or without frames", plist.c_str());
        return;
    }
    std::string textureName = textureNameFor(plist, root);
    Texture2D* texture = loadSheetTexture(plist, textureName);
    if (!texture) {
        engineLog("sprite sheet %s: picture %s not found", plist.c_str(), textureName.c_str());
        return;
    }
    // Frames are cut from the sheet's pixels as they are drawn: they stay in memory.
    texture->setKeepsPixels(true);
    float scale = Director::getInstance()->getContentScaleFactor();
    // The scale is a divisor in frameFrom, so it must be above zero.
    if (scale <= 0) scale = 1;
    // This lookup creates the entry that marks the sheet as loaded, even if every frame below is
    // skipped. The early returns above come before it, so a sheet that failed can be tried again.
    auto& names = framesOfFile_[plist];
    for (const auto& [name, value] : frames) {
        SpriteFrame* frame = frameFrom(value.asValueMap(), texture, scale);
        if (!frame) {
            engineLog("sprite sheet %s: frame %s skipped (bad rectangle)", plist.c_str(), name.c_str());
            continue;
        }
        addSpriteFrame(frame, name);
        names.insert(name);
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return framesOfFile_.count(plist) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) { frames_.insert(name, frame); }

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const { return frames_.find(name); }

// The sheet that added the name still counts as loaded, so adding that sheet again does not bring
// the frame back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = framesOfFile_.find(plist);
    if (it == framesOfFile_.end()) return;
    for (const std::string& name : it->second) removeSpriteFrameByName(name);
    // Erased last, because the loop walks the set of names stored in this entry.
    framesOfFile_.erase(it);
}

void SpriteFrameCache::removeAll() {
    // Both tables must be emptied together: a sheet still listed here would be skipped on its next
    // load although its frames are gone.
    framesOfFile_.clear();
    frames_.clear();
}

}  // namespace ve
