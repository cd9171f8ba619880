#pragma once
// The look the loading, level-loading and developer screens share: still scenery, fighters,
// a loading bar named "LoadingBar", its percent label and the "Loading..." caption; and the
// start-up the loading and developer screens share.

namespace ve {
class Label;
class Node;
namespace ui {
class LoadingBar;
}
}  // namespace ve

/// What addLoadingScreenLook made.
struct LoadingScreenLook {
    /// The loading screen shows the game title and puts the percent label before the caption;
    /// the level-loading screen has no title and adds the caption first.
    enum LOOK_ORDER { LOOK_ORDER_TITLE_PERCENT_CAPTION, LOOK_ORDER_CAPTION_PERCENT };
    ve::ui::LoadingBar* bar = nullptr;
    ve::Label* percent = nullptr;
    ve::Label* caption = nullptr;
};

/// Adds background, (title,) the four fighters, the bar at 0 %, the percent label and the caption.
LoadingScreenLook addLoadingScreenLook(ve::Node* screen, LoadingScreenLook::LOOK_ORDER order);
/// Sets the bar to percent and the label to its whole-number part followed by "%".
void showLoadingProgress(ve::ui::LoadingBar* bar, ve::Label* label, float percent);

/// The start-up of the first screens: applies the sound switches, gives the player the starting
/// 35 blood and reads the body definitions.
void prepareFirstScreen();
