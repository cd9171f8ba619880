#pragma once
// Tells the player, once a run, when the saved progress could not be read or cannot be saved; the
// same pop-up shows every other notice of the queue on a menu screen.
#include <functional>
#include <string>

#include "screens/NoticeView.h"
#include "screens/PopUpLayer.h"
#include "util/NoticeQueue.h"

namespace ve {
class Node;
struct StoreStatus;
namespace ui {
class Button;
}
}  // namespace ve

/// What the notice says about a store: a title, the message, and the file the old progress was
/// kept in ("" when none). An empty title means there is nothing to tell.
using StoreNotice = Notice;
StoreNotice storeNoticeFor(const ve::StoreStatus& status);
/// What the notice says when writes to the store start failing (with the reason) or work again.
Notice storeWriteNoticeFor(bool failing, const std::string& reason);

/// The notice as a pop-up: a dimmed screen, the panel with its title and message, and "OK" (with
/// the notice's own button beside it when it has one).
class StoreNoticePopUp : public PopUpLayer, public NoticeView {
public:
    /// Null when the notice is empty.
    static StoreNoticePopUp* create(const Notice& notice);
    void loadLayer() override;
    /// True once OK was pressed.
    bool isNoticeDone() const override { return answered_; }

private:
    /// A label fitted into the panel's width (shrunk when a long file path would not fit).
    void addFittedLabel(ve::Node* panel, const std::string& text, const char* font, float size, float y);
    void onOk();
    /// The notice's second button: it acts and the pop-up stays until OK.
    void onAction();
    ve::ui::Button* makeBarButton(const std::string& title, float x, float y, std::function<void()> onPress);
    Notice notice_;
    bool answered_ = false;
};

/// Queues the notice about the shared store the first time after it was opened that there is
/// something to tell, and shows the oldest queued notice on screen when none is showing. Null-safe.
void showStoreNoticeOnce(ve::Node* screen);
