#pragma once
// The base of the modal panels: grows into view, shrinks away, then reports the closing button.
#include "engine/scene/Layer.h"
#include "engine/ui/FocusScope.h"
#include "util/PopUpDelegate.h"

/// A pop-up layer. Subclasses build their content in loadLayer(), which ends with appear().
class PopUpLayer : public ve::Layer {
public:
    bool init() override;

    /// Scale 0, then scale to 1 over 0.25 s.
    virtual void appear();
    /// Scale to 1.2 over 0.2 s, fade out over 0.05 s, then tell the delegate, empty and remove itself.
    virtual void disappear();
    /// Builds the content; each pop-up's own.
    virtual void loadLayer() = 0;
    virtual PopUpDelegate* getPopUpDelegate() { return popUpDelegate_; }
    virtual void setPopUpDelegate(PopUpDelegate* delegate) { popUpDelegate_ = delegate; }
    virtual POPUP_TYPE getType() { return type_; }
    virtual void setType(POPUP_TYPE type) { type_ = type; }
    virtual POPUP_BUTTON_TYPE getSelectBtnType() { return selectBtnType_; }
    virtual void setSelectBtnType(POPUP_BUTTON_TYPE type) { selectBtnType_ = type; }

protected:
    /// How the keyboard and controller focus treats this pop-up (its own scope; not modal).
    virtual ve::ui::FocusScopeDef focusScopeDef() { return {}; }
    /// Tells the delegate, removes the children and the pop-up itself (the end of disappear()).
    void finishClosing();
    /// A full-width button of "empty_btn.png" at the bottom left, covering height, that swallows
    /// the touches on it and only logs.
    void addTouchCover(float height);
    /// The button the keyboard and controller focus lands on first (the pop-up's main action).
    void setMainAction(ve::ui::Widget* button);

    float visibleWidth_ = 0;
    float visibleHeight_ = 0;

private:
    PopUpDelegate* popUpDelegate_ = nullptr;
    ve::ui::FocusScope* focusScope_ = nullptr;  ///< a child
    POPUP_TYPE type_ = POPUP_TYPE_DEFAULT;
    POPUP_BUTTON_TYPE selectBtnType_ = POPUP_BUTTON_NONE;
};
