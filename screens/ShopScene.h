#pragma once
#include <vector>

#include "engine/scene/Layer.h"
#include "util/GameDelegate.h"

namespace ve {
class Label;
class Ref;
class Scene;
class Sprite;
namespace ui {
class Button;
class ScrollView;
enum class ScrollEventType;
}  // namespace ui
}  // namespace ve
class UserModel;

/// How the shop shows and prices item i (what the item does and its id are in ShopStock).
struct ShopOffer {
    const char* icon;
    const char* text;
    int price;
};

/// The shop: ten one-level boosts in a scrolling list, bought with coins.
class ShopScene : public ve::Layer, public GameDelegate {
public:
    static ve::Scene* createScene();
    static ShopScene* create();
    bool init() override;
    void update(float dt) override;
    void onFirstKeyClick() override;
    void onDoubleKey() override;

    /// The ten offers, by item index.
    static const std::vector<ShopOffer>& offers();
    /// Buys item i (what a BUY button does).
    void buyItem(int item);
    /// The stored vertical scroll percentage.
    float getCurrentPercent() const { return currentPercent_; }
    ve::ui::ScrollView* getScrollView() const { return scrollView_; }
    /// The rows' BUY buttons, top row first.
    const std::vector<ve::ui::Button*>& getBuyButtons() const { return buttons_; }

private:
    void loadLayer();
    void loadAllItems();
    void loadPurchasedItem();
    void addItemRow(int item, float previousButtonHeight, float& priceColumnX);
    void markBought(int item);
    /// Moves the focus off a row just bought, to the nearest row still for sale.
    void keepFocusInList(int item);
    /// Makes the list tall enough for its last row, whole.
    void fitListToRows();
    void onScrollEvent(ve::ui::ScrollEventType type);
    void scrollUp();
    void scrollDown();
    void leave();

    ve::Sprite* panel_ = nullptr;
    ve::ui::ScrollView* scrollView_ = nullptr;
    ve::Label* coinLabel_ = nullptr;
    UserModel* user_ = nullptr;
    std::vector<ve::Sprite*> icons_;
    std::vector<ve::ui::Button*> buttons_;
    float currentPercent_ = 0;
};
