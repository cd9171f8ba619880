/*
 * Shows a picture cut off at a percentage by shrinking the sprite's texture rect, while the widget
 * itself keeps the picture's full size as the measure for the cut.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace ve::ui {

LoadingBar* LoadingBar::create(const std::string& file, float percent) {
    return createObject<LoadingBar>(file, percent);
}

bool LoadingBar::init(const std::string& file, float percent) {
    if (!Widget::init()) return false;
    // Set before loadTexture, whose closing refresh reads it. A picture that isn't found still
    // leaves a valid, empty bar.
    percent_ = std::clamp(percent, 0.f, 100.f);
    loadTexture(file);
    return true;
}

void LoadingBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.f, 100.f);
    refresh();
}

void LoadingBar::loadTexture(const std::string& file) {
    Sprite* bar = file.empty() ? nullptr : Sprite::create(file);
    if (!file.empty() && !bar) {
        engineLog("LoadingBar: picture %s not found", file.c_str());
        return;
    }
    if (bar_) removeChild(bar_, true);
    bar_ = bar;
    if (!bar_) {
        setContentSize(Size::ZERO);
        return;
    }
    bar_->setAnchorPoint(Vec2::ZERO);
    bar_->setPosition(Vec2::ZERO);
    addChild(bar_, -1);
    setContentSize(bar_->getContentSize());
    refresh();
}

/// Cuts the picture's texture rect at the percentage, from the left.
void LoadingBar::refresh() {
    if (!bar_) return;
    const Size& full = getContentSize();
    // A 200-point-wide picture at 25 percent shows its left 50 points. At 0 the sprite is hidden
    // instead of drawn with no width.
    bar_->setTextureRect(Rect(0, 0, full.width * percent_ / 100.f, full.height));
    bar_->setVisible(percent_ > 0);
}

}  // namespace ve::ui
