#pragma once
// Where each of the game's singletons lives, so that it can be started afresh.
#include <typeinfo>

#include "engine/base/ResetRegistry.h"

/// The one instance of T behind T::getInstance(): made on first use, deliberately never destroyed
/// at exit (other statics' destructors may still reach it), and deleted by reset() so that the next
/// use makes a fresh one. Its first use registers the reset (ve::resetRegistered runs it).
template <class T>
class SingletonSlot {
public:
    /// The instance; make() (returning a new T) is called when there is none.
    template <class Make>
    static T* get(Make make) {
        if (!held()) {
            // Registered after make(): singletons T's making uses are registered first, so they
            // are reset after T, whose destructor may still use them.
            T* made = make();
            registerOnce();
            held() = made;
        }
        return held();
    }
    /// Deletes the instance, if any.
    static void reset() {
        delete held();
        held() = nullptr;
    }

private:
    static T*& held() {
        static T* instance = nullptr;
        return instance;
    }
    /// A singleton that holds engine objects names its earlier stage as T::RESET_STAGE.
    static constexpr ve::ResetStage stage() {
        if constexpr (requires { T::RESET_STAGE; }) return T::RESET_STAGE;
        return ve::RESET_STATE;
    }
    static void registerOnce() {
        static const ve::ResetRegistration registration(
            std::string("game: singleton ") + typeid(T).name(), stage(), [] { reset(); },
            [] { return ve::madeOrNone(held()); });
    }
};
