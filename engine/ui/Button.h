#pragma once
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace ve {
class Label;
class Sprite;
}  // namespace ve

namespace ve::ui {

/// A button with optional normal, pressed and disabled pictures (files found through the file
/// lookup) and an optional title. Grows by the zoom scale while held when pressed-action is on.
/// Anchor (0.5, 0.5); touch enabled from the start.
class Button : public Widget {
public:
    /// Any picture may be ""; a missing pressed picture shows the normal one. A button with no
    /// picture at all is still valid (give it a title or a content size).
    static Button* create(const std::string& normal = "", const std::string& pressed = "",
                          const std::string& disabled = "");
    using Widget::init;  // a button made with no pictures at all
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

    /// Replaces the picture of one state.
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontFile);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    /// Outline around the title text.
    void setTitleOutline(const Color4B& color, int width);
    /// The title label (null until a title is set).
    Label* getTitleLabel() const { return title_; }

    /// Grow while pressed (by zoom scale, default 0.1 = 10 %).
    void setPressedActionEnabled(bool enabled) { zoomOnPress_ = enabled; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    /// Pictures fill a content size once one is set (scale-9 on or not); without one the button
    /// takes the normal picture's size, else its title's.
    void setScale9Enabled(bool enabled);
    void setContentSize(const Size& size) override;
    void setEnabled(bool enabled) override;

protected:
    void onPressStateChanged(bool pressed) override;

private:
    void layoutPictures();
    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
    Label* title_ = nullptr;
    std::string titleFont_ = "fonts/arial.ttf";
    float titleSize_ = 24;
    Color3B titleColor_ = Color3B::WHITE;
    Color4B titleOutline_ = Color4B::BLACK;
    int titleOutlineWidth_ = 0;
    bool zoomOnPress_ = false;
    float zoomScale_ = 0.1f;
    bool stretch_ = false;
    bool sizeSet_ = false;
    float baseScaleX_ = 1, baseScaleY_ = 1;
};

}  // namespace ve::ui
