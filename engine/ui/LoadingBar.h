#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace ve {
class Sprite;
}

namespace ve::ui {

/// A picture shown from the left up to a percentage (0 to 100). Anchor (0.5, 0.5).
class LoadingBar : public Widget {
public:
    static LoadingBar* create(const std::string& file, float percent = 0);
    using Widget::init;  // a bar without a picture yet
    bool init(const std::string& file, float percent);
    /// Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    /// Replaces the bar's picture; a file not found keeps the old one.
    void loadTexture(const std::string& file);

private:
    void refresh();
    Sprite* bar_ = nullptr;
    float percent_ = 0;
};

}  // namespace ve::ui
