#pragma once

/// Every pop-up reports 1; no receiver looks at it.
enum POPUP_TYPE : int {
    POPUP_TYPE_DEFAULT = 1,
};

/// The button that closed a pop-up (3, 5 and 10 are unused).
enum POPUP_BUTTON_TYPE : int {
    POPUP_BUTTON_NONE = 0,
    POPUP_BUTTON_RESTART = 1,
    POPUP_BUTTON_RESUME = 2,
    POPUP_BUTTON_HOME = 4,
    POPUP_BUTTON_SHOP = 6,
    POPUP_BUTTON_RATE = 7,
    POPUP_BUTTON_EXIT = 8,
    POPUP_BUTTON_SETTINGS = 9,
    POPUP_BUTTON_SAVE_ME = 11,
};

/// Told which button closed a pop-up.
class PopUpDelegate {
public:
    virtual ~PopUpDelegate() = default;
    virtual void onPopUpClose(POPUP_TYPE type, POPUP_BUTTON_TYPE button) = 0;
};
