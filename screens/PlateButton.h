#pragma once
// A word on a light plate: the settings screens' buttons that carry text (a key's name, a volume
// step, a page's name), legible on the panel's blue.
#include <functional>
#include <string>

#include "engine/ui/Button.h"

namespace ve {
class LayerColor;
}

/// How a plate looks and what a press does.
struct PlateDef {
    std::string text;
    /// The title's font size in points; the plate is as high as 1.6 times it.
    float textSize = 20;
    /// The plate's width in points (0: the text's width plus a margin).
    float width = 0;
    ve::Vec2 anchor{0.5f, 0.5f};
    ve::Vec2 position;
    /// Called when a touch ends on the plate, before the button sound.
    std::function<void()> onPress;
};

/// A cream plate edged in dark brown with its word in dark brown (about 10:1); it darkens while
/// held and takes the focus like every button.
class PlateButton : public ve::ui::Button {
public:
    static PlateButton* create(const PlateDef& def);
    bool init(const PlateDef& def);
    /// Changes the word; the plate keeps its width when one was given, else follows the word.
    void setText(const std::string& text);
    /// The height of a plate whose text is this large.
    static float heightFor(float textSize);
    /// A plate that is chosen (the page shown, a key being waited for) shows gold.
    void setIsChosen(bool chosen);

protected:
    void onPressStateChanged(bool pressed) override;

private:
    void layoutPlate();
    void paint();
    PlateDef def_;
    ve::LayerColor* edge_ = nullptr;
    ve::LayerColor* fill_ = nullptr;
    bool chosen_ = false;
    bool held_ = false;
};
