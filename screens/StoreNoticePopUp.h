#pragma once
// Tells the player, once a run, when the saved progress could not be read or cannot be saved.
#include <string>

#include "screens/PopUpLayer.h"

namespace ve {
class Node;
struct StoreStatus;
}  // namespace ve

/// What the notice says about a store: a title, the message, and the file the old progress was
/// kept in ("" when none). An empty title means there is nothing to tell.
struct StoreNotice {
    std::string title;
    std::string message;
    std::string keptFile;
};
StoreNotice storeNoticeFor(const ve::StoreStatus& status);

/// The notice as a pop-up: a dimmed screen, the panel with its title and message, and "OK".
class StoreNoticePopUp : public PopUpLayer {
public:
    /// Null when the notice is empty.
    static StoreNoticePopUp* create(const StoreNotice& notice);
    void loadLayer() override;

private:
    /// A label fitted into the panel's width (shrunk when a long file path would not fit).
    void addFittedLabel(ve::Node* panel, const std::string& text, const char* font, float size, float y);
    void onOk();
    StoreNotice notice_;
};

/// Adds the notice about the shared store to screen, the first time after the store was opened
/// that there is something to tell; later calls do nothing. Null-safe.
void showStoreNoticeOnce(ve::Node* screen);
