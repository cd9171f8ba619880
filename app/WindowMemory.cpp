/*
 * Keeps the window and the settings in step. rememberWindow applies the stored values and then
 * registers followView as the view's observer; storeWindowState takes a last reading and saves it.
 * In between, only the settings in memory change.
 */
#include "app/WindowMemory.h"

#include "data/GameSettings.h"
#include "engine/render/RenderView.h"
#include "util/GameLog.h"

namespace {

/// The window as the settings keep it (a view that is no window changes nothing).
void followView(ve::RenderView* view) {
    SettingsValues& values = GameSettings::getInstance()->values();
    WindowPlace place;
    if (!view->getWindowPlace(place.x, place.y, place.width, place.height)) return;
    place.known = true;
    values.window = place;
    values.fullscreen = view->isFullscreen();
}

}  // namespace

void rememberWindow(ve::RenderView* view, bool wanted) {
    if (!view || view->isOffscreen()) return;
    const SettingsValues& values = GameSettings::getInstance()->values();
    if (wanted) {
        const WindowPlace& place = values.window;
        if (place.known && !view->restoreWindowPlace(place.x, place.y, place.width, place.height))
            GAME_LOG("Window: the remembered place %dx%d at %d,%d fits no display now; the window opens as new",
                     place.width, place.height, place.x, place.y);
        if (values.fullscreen) view->setFullscreen(true);
    }
    // Set after the restore: followView overwrites values.fullscreen, so a notification during the
    // move could replace the remembered flag before it was read. The observer keeps the raw
    // pointer, so it must not be called once the view is gone.
    view->setWindowObserver([view] { followView(view); });
}

void storeWindowState(ve::RenderView* view) {
    if (!view || view->isOffscreen()) return;
    followView(view);
    GameSettings::getInstance()->save();
}
