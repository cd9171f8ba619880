/*
 * Builds the shared frame on a given screen, adding the scenery, the back-key layer, the panel,
 * the back button and the coin box in that order. The panel's size sets the title's offset and the
 * coin box's place, so the panel has to be made before them.
 */
#include "screens/WidePanel.h"

#include "app/HardKeyLayer.h"
#include "engine/scene/Sprite.h"
#include "gameplay/world/BackgroundLayer.h"

WidePanel addWidePanel(ve::Node* screen, GameDelegate* delegate, const std::string& title, int coins,
                       std::function<void()> onBack) {
    WidePanel made;
    // With no screen nothing is built and onBack is dropped; the caller gets a null panel.
    if (!screen) return made;
    const ve::Size visible = uikit::visibleSize();
    BackgroundLayer::addStill(screen);
    HardKeyLayer::addTo(screen, delegate);
    made.panel = uikit::addPanel(screen, "popup_bg_super_width.png", ve::Vec2(0.5f, 1),
                                 ve::Vec2(0.5f * visible.width, 0.99f * visible.height));
    const ve::Size panelSize = made.panel->getContentSize();
    uikit::addPanelTitle(made.panel, title, 0.07f * panelSize.height);
    uikit::addBackButton(screen, std::move(onBack));
    made.coinBox =
        uikit::addCoinBox(screen, ve::Vec2(0, 1),
                          ve::Vec2(0.5f * visible.width + 0.25f * panelSize.width, 0.99f * visible.height), coins);
    return made;
}
