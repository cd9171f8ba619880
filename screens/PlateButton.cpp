/*
 * Draws a text button from two coloured layers, a dark one for the edge and a smaller light one on
 * top, instead of pictures. init() stores the definition, creates the layers and the title, then
 * calls layoutPlate(), which sizes everything from the title; setText() runs the same layout
 * again. Chosen and held states are kept as flags that paint() turns into one colour.
 */
#include "screens/PlateButton.h"

#include <algorithm>

#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "util/UiKit.h"

namespace {

constexpr ve::Color3B PLATE_TEXT{100, 50, 19};
constexpr ve::Color3B PLATE_EDGE{100, 50, 19};
constexpr ve::Color3B PLATE_FILL{250, 243, 224};
constexpr ve::Color3B PLATE_HELD{222, 208, 176};
constexpr ve::Color3B PLATE_CHOSEN{247, 205, 110};
/// The plate's height and the edge's width as shares of the text size.
constexpr float PLATE_HEIGHT = 1.6f;
constexpr float EDGE_WIDTH = 0.12f;
/// Room left and right of the word when the plate follows it.
constexpr float SIDE_MARGIN = 0.9f;

}  // namespace

PlateButton* PlateButton::create(const PlateDef& def) { return ve::createObject<PlateButton>(def); }

bool PlateButton::init(const PlateDef& def) {
    if (!ve::ui::Button::init("", "", "")) return false;
    def_ = def;
    edge_ = ve::LayerColor::create(ve::Color4B(PLATE_EDGE, 255), 1, 1);
    fill_ = ve::LayerColor::create(ve::Color4B(PLATE_FILL, 255), 1, 1);
    // Negative orders put both layers behind the title, the fill above the edge.
    addChild(edge_, -2);
    addChild(fill_, -1);
    setTitleFontName(uikit::TITLE_FONT);
    setTitleFontSize(def.textSize);
    setTitleColor(PLATE_TEXT);
    setTitleText(def.text);
    setAnchorPoint(def.anchor);
    setPosition(def.position);
    setTouchEnabled(true);
    // The sound after the action, so a new effects volume is heard at once.
    uikit::onTouchEnded(this, [this] {
        if (def_.onPress) def_.onPress();
        uikit::playButtonSound();
    });
    layoutPlate();
    return true;
}

float PlateButton::heightFor(float textSize) { return PLATE_HEIGHT * textSize; }

void PlateButton::setText(const std::string& text) {
    def_.text = text;
    setTitleText(text);
    // After the title is set, because the layout measures the label.
    layoutPlate();
}

void PlateButton::setIsChosen(bool chosen) {
    chosen_ = chosen;
    paint();
}

void PlateButton::onPressStateChanged(bool pressed) {
    ve::ui::Button::onPressStateChanged(pressed);
    held_ = pressed;
    paint();
}

void PlateButton::paint() {
    // Chosen wins over held, so a chosen plate does not darken under a press. The null check
    // covers a call made before init() has created the fill.
    if (fill_) fill_->setColor(chosen_ ? PLATE_CHOSEN : (held_ ? PLATE_HELD : PLATE_FILL));
}

void PlateButton::layoutPlate() {
    const ve::Label* title = getTitleLabel();
    const float textWidth = title ? title->getContentSize().width : 0;
    // With text size 20, a word 50 wide and no given width, the plate is 50 + 36 = 86 wide and 32
    // high. The edge is 2.4, leaving a fill of 81.2 by 27.2.
    const float width = def_.width > 0 ? def_.width : textWidth + 2 * SIDE_MARGIN * def_.textSize;
    const ve::Size size(width, heightFor(def_.textSize));
    setContentSize(size);
    // At least one point, so the edge does not thin away on small text.
    const float edge = std::max(1.0f, EDGE_WIDTH * def_.textSize);
    edge_->setContentSize(size);
    fill_->setContentSize(ve::Size(size.width - 2 * edge, size.height - 2 * edge));
    fill_->setPosition(edge, edge);
    paint();
}
