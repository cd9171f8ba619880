/*
 * Creates the three concrete listeners through createObject; each starts with empty callbacks,
 * which the caller then fills in.
 */
#include "engine/input/EventListener.h"

namespace ve {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return createObject<EventListenerTouchOneByOne>(); }
EventListenerKeyboard* EventListenerKeyboard::create() { return createObject<EventListenerKeyboard>(); }
EventListenerMouse* EventListenerMouse::create() { return createObject<EventListenerMouse>(); }

}  // namespace ve
