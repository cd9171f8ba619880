#include "util/UiKit.h"

#include "engine/ui/Button.h"

namespace uikit {

void onTouchEnded(ve::ui::Button* button, std::function<void()> onEnded) {
    if (!button) return;
    button->addTouchEventListener([onEnded = std::move(onEnded)](ve::Ref*, ve::ui::TouchEventType type) {
        if (type == ve::ui::TouchEventType::ENDED && onEnded) onEnded();
    });
}

ve::ui::Button* makeButton(const std::string& image, const ve::Vec2& anchor, const ve::Vec2& position,
                           std::function<void()> onEnded) {
    ve::ui::Button* button = ve::ui::Button::create(image);
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    button->setTouchEnabled(true);
    button->setPressedActionEnabled(true);
    onTouchEnded(button, std::move(onEnded));
    return button;
}

}  // namespace uikit
