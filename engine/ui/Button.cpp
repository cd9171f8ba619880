/*
 * Builds a button from child nodes: up to three state pictures and a title label made when text is
 * first set. Setters store a style or swap a child, and those that can affect size or appearance
 * end in layoutPictures(), which settles the button's size, picks the visible picture and scales
 * the children. Title style set before a title exists waits in fields until setTitleText() makes
 * the label. Enabled and pressed state come from Widget, whose changes lead back to the same
 * layout step.
 */
#include "engine/ui/Button.h"

#include "engine/text/Label.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace ve::ui {

namespace {

/// Replaces a picture child with one from file ("" or a missing file leaves none).
Sprite* replacePicture(Node* owner, Sprite* old, const std::string& file) {
    // The old child goes first, so callers must store the result over their pointer; it is null
    // when nothing replaced the picture.
    if (old) owner->removeChild(old, true);
    if (file.empty()) return nullptr;
    Sprite* sprite = Sprite::create(file);
    if (!sprite) {
        engineLog("Button: picture %s not found", file.c_str());
        return nullptr;
    }
    owner->addChild(sprite, -1);
    return sprite;
}

}  // namespace

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    return createObject<Button>(normal, pressed, disabled);
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (!Widget::init()) return false;
    normal_ = replacePicture(this, nullptr, normal);
    pressed_ = replacePicture(this, nullptr, pressed);
    disabled_ = replacePicture(this, nullptr, disabled);
    // FocusNavigator takes only widgets that are both touch enabled and focusable, so keys reach
    // the button only with both set.
    setTouchEnabled(true);
    setFocusable(true);
    layoutPictures();
    return true;
}

void Button::loadTextureNormal(const std::string& file) {
    normal_ = replacePicture(this, normal_, file);
    layoutPictures();
}

void Button::loadTexturePressed(const std::string& file) {
    pressed_ = replacePicture(this, pressed_, file);
    layoutPictures();
}

void Button::loadTextureDisabled(const std::string& file) {
    disabled_ = replacePicture(this, disabled_, file);
    layoutPictures();
}

void Button::setTitleText(const std::string& text) {
    if (title_) {
        title_->setString(text);
    } else {
        title_ = Label::createWithTTF(text, titleFont_, titleSize_, Size::ZERO, TextHAlignment::CENTER);
        if (!title_) {
            engineLog("Button: title font %s not found", titleFont_.c_str());
            return;
        }
        // The stored title colour has no alpha, so the label gets it fully opaque.
        title_->setTextColor(Color4B(titleColor_, 255));
        if (titleOutlineWidth_ > 0) title_->enableOutline(titleOutline_, titleOutlineWidth_);
        addChild(title_, 1);
    }
    layoutPictures();
}

std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void Button::setTitleFontName(const std::string& fontFile) {
    titleFont_ = fontFile;
    if (!title_) return;
    // Labels keep their font for life: make a new one with the same text and style.
    std::string text = title_->getString();
    removeChild(title_, true);
    // A null title_ sends setTitleText() down its creating branch, which uses the new font and
    // reapplies size, colour and outline.
    title_ = nullptr;
    setTitleText(text);
}

void Button::setTitleFontSize(float size) {
    titleSize_ = size;
    if (title_) title_->setFontSize(size);
    layoutPictures();
}

void Button::setTitleColor(const Color3B& color) {
    titleColor_ = color;
    if (title_) title_->setTextColor(Color4B(color, 255));
}

void Button::setTitleOutline(const Color4B& color, int width) {
    titleOutline_ = color;
    titleOutlineWidth_ = width;
    if (title_) title_->enableOutline(color, width);
    layoutPictures();
}

void Button::setScale9Enabled(bool enabled) {
    stretch_ = enabled;
    layoutPictures();
}

void Button::setContentSize(const Size& size) {
    sizeSet_ = true;
    Widget::setContentSize(size);
    layoutPictures();
}

void Button::setEnabled(bool enabled) {
    // The base class goes first because layoutPictures() reads isEnabled().
    Widget::setEnabled(enabled);
    layoutPictures();
}

void Button::onPressStateChanged(bool) { layoutPictures(); }

/// The natural size: the normal picture's, else the title's; a set content size wins.
void Button::layoutPictures() {
    if (!sizeSet_) {
        Size natural = normal_ ? normal_->getContentSize() : (title_ ? title_->getContentSize() : Size::ZERO);
        // The base version is called on purpose: this class's override would set sizeSet_ and call
        // layoutPictures() again.
        Widget::setContentSize(natural);
    }
    const Size& size = getContentSize();
    bool held = isHighlighted() && isEnabled();
    Sprite* shown = normal_;
    // A state without its own picture falls back to the normal one, and disabled wins over held.
    if (!isEnabled() && disabled_)
        shown = disabled_;
    else if (held && pressed_)
        shown = pressed_;
    // With zoomScale_ 0.1 a held button is drawn at 1.1 times its size; its content size stays the
    // same.
    float zoom = (held && zoomOnPress_) ? 1 + zoomScale_ : 1;
    for (Sprite* picture : {normal_, pressed_, disabled_}) {
        if (!picture) continue;
        picture->setVisible(picture == shown);
        const Size& own = picture->getContentSize();
        // Pictures fill a set content size; otherwise they keep their own size.
        baseScaleX_ = (sizeSet_ && own.width > 0) ? size.width / own.width : 1;
        baseScaleY_ = (sizeSet_ && own.height > 0) ? size.height / own.height : 1;
        picture->setPosition(size.width / 2, size.height / 2);
        // A 100 x 50 picture in a set size of 200 x 50 gets scales 2 and 1, or 2.2 and 1.1 while
        // held at zoom 1.1.
        picture->setScale(baseScaleX_ * zoom, baseScaleY_ * zoom);
    }
    if (title_) {
        title_->setPosition(size.width / 2, size.height / 2);
        title_->setScale(zoom);
    }
}

}  // namespace ve::ui
