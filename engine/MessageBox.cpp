/*
 * Builds an SDL message box from a list of button labels, blocks until it is answered and returns
 * the index of the button pressed, or -1.
 */
#include "engine/MessageBox.h"

#include <SDL.h>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/RenderView.h"

namespace ve {

int showMessageBox(const std::string& title, const std::string& message, const std::vector<std::string>& buttons) {
    if (buttons.empty()) return -1;
    std::vector<SDL_MessageBoxButtonData> data;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Uint32 flags = 0;
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        // With a single button, both flags land on it, so Return and Escape give the same answer.
        if (i + 1 == buttons.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        // The index is the button id that SDL hands back in chosen; the label pointers borrow from
        // buttons, which outlives the blocking call.
        data.push_back({flags, static_cast<int>(i), buttons[i].c_str()});
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    // Modal to the game window when there is one.
    if (RenderView* view = Director::getInstance()->getRenderView()) {
        box.window = static_cast<SDL_Window*>(view->getNativeWindow());
    }
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        engineLog("message box \"%s\" could not be shown: %s", title.c_str(), SDL_GetError());
        return -1;
    }
    // Closing the dialog without a choice leaves no valid index, which becomes -1.
    return chosen >= 0 && chosen < static_cast<int>(buttons.size()) ? chosen : -1;
}

}  // namespace ve
